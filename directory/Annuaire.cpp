// SPDX-License-Identifier: GPL-3.0-or-later
#include "Annuaire.h"

#include <algorithm>

#include "ModificationAnnuaire.h"

namespace vendrelle {
namespace fs = std::filesystem;
// The file members are built from repertoire_ and not from the moved-from parameter, which works
// only because repertoire_ is declared before them. The data files insert in descending order and
// the index in ascending order; ListePort.Dat shares the temporary name of PortPrincipaux.dat.
Annuaire::Annuaire(fs::path repertoire)
    : repertoire_(std::move(repertoire)),
      principaux_(repertoire_ / NomFichierPrincipaux, NomProvisoirePrincipaux, OrdreInsertion::Decroissant),
      rattaches_(repertoire_ / NomFichierRattaches, NomProvisoireRattaches, OrdreInsertion::Decroissant),
      listePort_(repertoire_ / NomFichierListePort, NomProvisoirePrincipaux, OrdreInsertion::Croissant) {}

Provisoires Annuaire::ProvisoiresDuRepertoire() const {
    // Besides the three temporary names, noms gets the three record files of FichiersAnnuaire and
    // then the complete-constants file, so a recovery covers every file a transaction may touch.
    Provisoires p{repertoire_, {}, {NomProvisoirePrincipaux, NomProvisoireRattaches, NomProvisoireComposantes}};
    for (const FichierAnnuaire& f : FichiersAnnuaire) p.noms.push_back(f.nom);
    p.noms.push_back(NomFichierComposantes);
    return p;
}

Statut Annuaire::Retablit(BilanRetablissement* bilan) const {
    std::error_code ec;
    // A missing folder means nothing was written there, so there is nothing to finish or undo.
    if (!fs::is_directory(repertoire_, ec)) return Statut::Succes();
    return RetablitTransaction(repertoire_, *systeme_, {ProvisoiresDuRepertoire()}, bilan);
}

Statut Annuaire::Ouvre() {
    std::error_code ec;
    // An existing folder is no error; ec is set only when the folder could not be made.
    fs::create_directories(repertoire_, ec);
    if (ec) return Statut::Echec("Impossible de créer le dossier « " + repertoire_.string() + " ».");
    // Recovery runs before the files are opened, so they are opened as the completed or undone
    // change left them.
    if (Statut s = Retablit(); !s) return s;
    // All three Ouvre calls run while the list is built, before any result is checked; the status
    // returned is the first failure in list order.
    for (Statut s : {principaux_.Ouvre(), rattaches_.Ouvre(), listePort_.Ouvre()})
        if (!s) return s;
    return Statut::Succes();
}

std::optional<EntreeListePort> Annuaire::TrouveEntree(std::string_view nom) const { return listePort_.LitParNom(nom); }

// Cherche counts from 1 and gives 0 when the name is absent, so subtracting one yields the 0-based
// position or -1.
int Annuaire::IndexDansListePort(std::string_view nom) const { return listePort_.Cherche(nom) - 1; }

std::optional<PortPrincipal> Annuaire::TrouvePrincipal(std::string_view nom) const { return principaux_.LitParNom(nom); }

std::optional<PortRattache> Annuaire::TrouveRattache(std::string_view nom) const { return rattaches_.LitParNom(nom); }

std::vector<PortRattache> Annuaire::RattachesDe(std::string_view nomPrincipal) const {
    std::vector<PortRattache> r;
    // The whole data file is read, and each record whose reference port matches is moved out of
    // the temporary vector.
    for (PortRattache& p : rattaches_.LitTout())
        if (NomsCorrespondent(p.PortReference, nomPrincipal)) r.push_back(std::move(p));
    return r;
}

std::optional<float> Annuaire::FuseauLegalDe(std::string_view nom) const {
    const auto entree = TrouveEntree(nom);
    if (!entree) return std::nullopt;
    // The index entry decides which data file to read. An entry of another type, or a port whose
    // data record is missing, gives nothing.
    if (entree->TypePort == PortPrincipalType) {
        if (auto p = TrouvePrincipal(nom)) return p->FuseauLegal;
    } else if (entree->TypePort == PortRattacheType) {
        if (auto p = TrouveRattache(nom)) return p->FuseauLegal;
    }
    return std::nullopt;
}

namespace {

// One change, one transaction.
template <class Operation>
Statut Modifie(Annuaire& annuaire, Operation operation) {
    ModificationAnnuaire m(annuaire);
    // A failed read of the current files stops before the operation runs, and its status is
    // returned as it is.
    if (!m.Lecture()) return m.Lecture();
    // When the operation refuses the change, Valide is not called, so the change is not written.
    if (Statut s = operation(m); !s) return s;
    return m.Valide();
}

}  // namespace

Statut Annuaire::InserePrincipal(PortPrincipal port) {
    return Modifie(*this, [&](ModificationAnnuaire& m) { return m.InserePrincipal(std::move(port)); });
}

Statut Annuaire::InsereRattache(PortRattache port) {
    return Modifie(*this, [&](ModificationAnnuaire& m) { return m.InsereRattache(std::move(port)); });
}

Statut Annuaire::SupprimePrincipal(std::string_view nom) {
    return Modifie(*this, [&](ModificationAnnuaire& m) {
        // Removal reports no outcome, so a name absent from the files still ends in a validated
        // transaction.
        m.SupprimePrincipal(nom);
        return Statut::Succes();
    });
}

Statut Annuaire::SupprimeRattache(std::string_view nom) {
    return Modifie(*this, [&](ModificationAnnuaire& m) {
        m.SupprimeRattache(nom);
        return Statut::Succes();
    });
}

Statut Annuaire::SupprimePort(std::string_view nom) {
    return Modifie(*this, [&](ModificationAnnuaire& m) {
        m.SupprimePort(nom);
        return Statut::Succes();
    });
}

Statut Annuaire::EcritFuseauLegal(std::string_view nom, float fuseauLegalHeures) {
    return Modifie(*this, [&](ModificationAnnuaire& m) {
        m.EcritFuseauLegal(nom, fuseauLegalHeures);
        return Statut::Succes();
    });
}

Statut Annuaire::ImportePorts(const std::vector<PortPrincipal>& principaux, const std::vector<PortRattache>& rattaches,
                              const std::vector<ComposantesPort>& completes) {
    // With no port to add, no transaction is opened and nothing is read or written.
    if (principaux.empty() && rattaches.empty()) return Statut::Succes();
    return Modifie(*this, [&](ModificationAnnuaire& m) { return m.Importe(principaux, rattaches, completes); });
}

}  // namespace vendrelle
