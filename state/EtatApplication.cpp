// SPDX-License-Identifier: GPL-3.0-or-later
#include "EtatApplication.h"

#include "ModificationAnnuaire.h"
#include "VerificationAnnuaire.h"

#include <algorithm>
#include <array>
#include <limits>
#include <system_error>

#include "BornesPort.h"
#include "ComposantesCompletes.h"
#include "ControlesPort.h"
#include "HauteurComplete.h"

namespace vendrelle {
namespace fs = std::filesystem;

EtatApplication::EtatApplication(Chemins chemins, const Horloge& horloge)
    : chemins_(std::move(chemins)),
      horloge_(horloge),
      annuaire_(chemins_.CheminRepertoire),
      parametresCarte_(chemins_.CheminImages / NomFichierParametresCarte, "Parametres carte provisoire"),
      liste_(chemins_.CheminVariables / NomFichierListe, "ListeProvisoire"),
      sauvegardeListe_(chemins_.CheminVariables / NomFichierSauvegardeListe, "SauvegardeListeProvisoire"),
      demarrage_(chemins_.CheminVariables / NomFichierDemarrage, "DemarrageProvisoire") {}

Provisoires EtatApplication::ProvisoiresDesVariables() const {
    Provisoires p{chemins_.CheminVariables, {NomFichierListe, NomFichierSauvegardeListe, NomFichierDemarrage}, {}};
    for (const fs::path& f : {liste_.CheminProvisoire(), sauvegardeListe_.CheminProvisoire(), demarrage_.CheminProvisoire()})
        p.autres.push_back(f.filename().string());
    return p;
}

Statut EtatApplication::AmorceAnnuaire(const fs::path& annuaireDeDepart) {
    std::error_code ec;
    // Only a directory that never existed is filled: a user who emptied theirs keeps it empty.
    for (const FichierAnnuaire& f : FichiersAnnuaire) {
        const fs::path p = chemins_.CheminRepertoire / f.nom;
        if (fs::exists(p, ec) || fs::is_symlink(p, ec)) return Statut::Succes();
    }
    if (annuaireDeDepart.empty() || !fs::is_directory(annuaireDeDepart, ec)) return Statut::Succes();

    std::array<Octets, FichiersAnnuaire.size()> octets;
    for (std::size_t k = 0; k < FichiersAnnuaire.size(); ++k) {
        const fs::path source = annuaireDeDepart / FichiersAnnuaire[k].nom;
        if (!fs::is_regular_file(source, ec)) continue;
        if (Statut s = LitOctets(source, octets[k]); !s) return s;
    }
    // The copy, the saved list of ports (the whole starter index: the first visit of the selection
    // window lists every port), the starting port made current and the starter ports' complete
    // constants, as one change.
    ModificationAnnuaire m(annuaire_);
    if (!m.Lecture()) return m.Lecture();
    m.RemplaceOctets(octets[0], octets[1], octets[2]);
    m.AjouteFichier(sauvegardeListe_.Chemin(), FichierEnregistrements<EntreeListePort>::Encode(m.Index()));
    if (const fs::path completes = annuaireDeDepart / NomFichierComposantes; fs::is_regular_file(completes, ec)) {
        Octets contenu;
        if (Statut s = LitOctets(completes, contenu); !s) return s;
        m.RemplaceComposantes(std::move(contenu));
    }
    std::optional<EtatDemarrage> demarrage;
    if (m.TrouveEntree(PortDeDepart)) {
        demarrage = DemarrageEditeur(m, PortDeDepart);
        const auto bloc = demarrage->Encode();
        m.AjouteFichier(demarrage_.Chemin(), Octets(bloc.begin(), bloc.end()));
    }
    return m.Valide();
}

Statut EtatApplication::OuvreFichiers(const fs::path& annuaireDeDepart) {
    std::error_code ec;
    rapportOuverture_.clear();
    for (const fs::path& dossier : {chemins_.CheminVariables, chemins_.CheminRepertoire}) {
        fs::create_directories(dossier, ec);
        if (ec) return Statut::Echec("Impossible de créer le dossier « " + dossier.string() + " ».");
    }
    // A change stopped by a crash is finished or undone before anything is read.
    if (Statut s = RetablitTransaction(chemins_.CheminRepertoire, annuaire_.Systeme(),
                                       {annuaire_.ProvisoiresDuRepertoire(), ProvisoiresDesVariables()});
        !s)
        return s;
    if (Statut s = AmorceAnnuaire(annuaireDeDepart); !s) return s;

    // Files 1, 2, 3, 10, 11, 12, 20, in that order.
    if (Statut s = annuaire_.Ouvre(); !s) return s;
    // The pictures' folder may be read-only once installed: the map parameters are only
    // read, and a missing file then simply reads as empty.
    if (fs::is_directory(chemins_.CheminImages, ec)) (void)parametresCarte_.Ouvre();
    for (Statut s : {liste_.Ouvre(), sauvegardeListe_.Ouvre(), demarrage_.Ouvre()})
        if (!s) return s;

    // An older crash or a copy made by hand: repaired now, told once.
    DiagnosticAnnuaire diagnostic;
    if (Statut s = VerifieEtRepareAnnuaire(annuaire_, diagnostic); !s)
        rapportOuverture_ = s.message;
    else
        rapportOuverture_ = diagnostic.Texte();
    return LitDemarrage();
}

std::optional<std::string> EtatApplication::ProblemeDemarrage() const {
    const std::uintmax_t taille = TailleFichier(demarrage_.Chemin());
    if (taille == 0) return std::nullopt;
    if (taille != EtatDemarrage::Longueur)
        return "le fichier « Demarrage » fait " + std::to_string(taille) + " octets au lieu de " +
               std::to_string(EtatDemarrage::Longueur);
    const auto r = demarrage_.Lit(1);
    if (!r) return "le fichier « Demarrage » est illisible";
    if (auto m = ProblemePort(*r)) return *m;
    for (const std::string* nom : {&r->NomPort, &r->PortReference})
        if (auto m = ProblemeNomPort(*nom)) return "le nom « " + ExtraitPourMessage(*nom) + " » " + *m;
    // The empty name is that of a first start, before any port was chosen.
    if (r->NomPort.empty()) return std::nullopt;
    const auto entree = annuaire_.TrouveEntree(r->NomPort);
    if (!entree) return "le port « " + r->NomPort + " » n'est pas dans l'annuaire";
    if (entree->TypePort != r->TypePort) return "le port « " + r->NomPort + " » n'est pas de ce genre dans l'annuaire";
    return std::nullopt;
}

EtatDemarrage EtatApplication::LitEtatDemarrage() const {
    if (ProblemeDemarrage()) return EtatDemarrage{};
    if (auto r = demarrage_.Lit(1)) return *r;
    return EtatDemarrage{};
}

Statut EtatApplication::LitDemarrage() {
    PortCourant = static_cast<const Port&>(LitEtatDemarrage());
    PortCourant.Complet = JeuCompletDuPort(annuaire_, PortCourant);
    return Statut::Succes();
}

void EtatApplication::DateDuJour() {
    DateCourante = horloge_.Aujourdhui();
    DecomposeDateCourante();
}

void EtatApplication::DecomposeDateCourante() {
    AnneeCourante = DateCourante.annee;
    MoisCourant = static_cast<std::int16_t>(DateCourante.mois);
    JourCourant = static_cast<std::int16_t>(DateCourante.jour);
}

std::shared_ptr<const JeuComplet> JeuCompletDuPort(const VueAnnuaire& annuaire, const Port& port) {
    // A secondary port's heights are its reference port's, corrected afterwards.
    const std::string& nom = port.EstPrincipal() ? port.NomPort : port.PortReference;
    auto composantes = LitComposantesDuPort(annuaire.Repertoire(), nom);
    if (!composantes || !CompleteCorrespond(*composantes, port.Amplitude)) return nullptr;
    auto jeu = std::make_shared<const JeuComplet>(std::move(*composantes));
    if (jeu->NombreUtilisees() == 0) return nullptr;
    return jeu;
}

std::optional<float> RemplitDepuisAnnuaire(const VueAnnuaire& annuaire, std::string_view nom, Port& r) {
    r.NomPort = NomStocke(nom);
    if (auto entree = annuaire.TrouveEntree(r.NomPort)) r.TypePort = entree->TypePort;

    std::optional<float> fuseauPropre;  // FuseauLegal of the port's own record
    if (r.TypePort == PortPrincipalType) {
        // A principal port: its own constants, no corrections.
        if (auto p = annuaire.TrouvePrincipal(r.NomPort)) {
            r.PortReference = p->NomPort;
            r.Longitude = p->Longitude;
            r.Latitude = p->Latitude;
            r.Fiabilite = p->Fiabilite;
            r.FuseauTables = p->FuseauTables;
            r.Zo = p->Zo;
            r.Amplitude = p->Amplitude;
            r.Situation = p->Situation;
            r.CorHeurePMVE = r.CorHeurePMME = r.CorHautPMVE = r.CorHautPMME = 0;
            r.CorHeureBMVE = r.CorHeureBMME = r.CorHautBMVE = r.CorHautBMME = 0;
            fuseauPropre = p->FuseauLegal;
        }
    } else if (r.TypePort == PortRattacheType) {
        // A secondary port: its own position and corrections, its reference's constants.
        if (auto p = annuaire.TrouveRattache(r.NomPort)) {
            r.PortReference = p->PortReference;
            r.Longitude = p->Longitude;
            r.Latitude = p->Latitude;
            r.CorHeurePMVE = p->CorHeurePMVE;
            r.CorHeurePMME = p->CorHeurePMME;
            r.CorHautPMVE = p->CorHautPMVE;
            r.CorHautPMME = p->CorHautPMME;
            r.CorHeureBMVE = p->CorHeureBMVE;
            r.CorHeureBMME = p->CorHeureBMME;
            r.CorHautBMVE = p->CorHautBMVE;
            r.CorHautBMME = p->CorHautBMME;
            fuseauPropre = p->FuseauLegal;
        }
        if (auto reference = annuaire.TrouvePrincipal(r.PortReference)) {
            r.FuseauTables = reference->FuseauTables;
            r.Fiabilite = reference->Fiabilite;
            r.Zo = reference->Zo;
            r.Amplitude = reference->Amplitude;
            r.Situation = reference->Situation;
        }
    }
    r.Complet = fuseauPropre ? JeuCompletDuPort(annuaire, r) : nullptr;
    return fuseauPropre;
}

namespace {

// Records that hold absurd values never become the current port: every window would show them.
Statut ControlePortCourant(const Port& r) {
    for (const std::string* texte : {&r.NomPort, &r.PortReference})
        if (auto m = ProblemeNomPort(*texte))
            return Statut::Echec("La fiche du port « " + ExtraitPourMessage(r.NomPort) + " » est endommagée : le nom « " +
                                 ExtraitPourMessage(*texte) + " » " + *m + ". Le port courant n'est pas changé.");
    if (auto m = ProblemePort(r))
        return Statut::Echec("La fiche du port « " + ExtraitPourMessage(r.NomPort) + " » est endommagée : " + *m +
                             ". Le port courant n'est pas changé.");
    return Statut::Succes();
}

}  // namespace

EtatDemarrage EtatApplication::Prepare(const VueAnnuaire& vue, std::string_view nom, Appelant appelant,
                                       float fuseauLegalHeures, std::int16_t numeroCarte, std::int16_t indexListe) const {
    // 1. The stored record first: Reserve and whatever is not found below keep their values.
    EtatDemarrage r = LitEtatDemarrage();

    // 2 to 4. The name, the kind and the constants from the directory.
    const std::optional<float> fuseauPropre = RemplitDepuisAnnuaire(vue, nom, r);

    // 5. The three values that depend on the caller.
    switch (appelant) {
        case Appelant::Selection:
            r.FuseauLegal = fuseauLegalHeures;
            r.NumeroCarte = numeroCarte;
            r.IndexListe = indexListe;
            break;
        case Appelant::Editeur: {
            if (fuseauPropre) r.FuseauLegal = *fuseauPropre;
            r.NumeroCarte = 1;
            const int index = vue.IndexDansListePort(r.NomPort);
            if (index >= 0) r.IndexListe = static_cast<std::int16_t>(std::min(index, int(std::numeric_limits<std::int16_t>::max())));
            break;
        }
        case Appelant::Restauration:
            if (fuseauPropre) r.FuseauLegal = *fuseauPropre;
            r.NumeroCarte = 1;
            r.IndexListe = 0;
            break;
    }
    return r;
}

void EtatApplication::AdopteDemarrage(const EtatDemarrage& r) {
    // PortCourant takes the values as they read back from the record (a name cut to its 36 bytes).
    const auto octets = r.Encode();
    PortCourant = static_cast<const Port&>(EtatDemarrage::Decode(octets.data()));
    PortCourant.Complet = r.Complet;
}

EtatDemarrage EtatApplication::DemarrageEditeur(const VueAnnuaire& vue, std::string_view nom) const {
    return Prepare(vue, nom, Appelant::Editeur, 0, 1, 0);
}

EtatDemarrage EtatApplication::DemarrageRestauration(const VueAnnuaire& vue) const {
    const auto premiere = vue.PremiereEntree();
    return Prepare(vue, premiere ? std::string_view(premiere->NomPort) : std::string_view(), Appelant::Restauration, 0, 1, 0);
}

Statut EtatApplication::Charge(std::string_view nom, Appelant appelant, float fuseauLegalHeures,
                               std::int16_t numeroCarte, std::int16_t indexListe) {
    const EtatDemarrage r = Prepare(annuaire_, nom, appelant, fuseauLegalHeures, numeroCarte, indexListe);
    if (Statut s = ControlePortCourant(r); !s) return s;
    // 6. Record 1 and PortCourant together. The file is written whole, one record, so that a damaged
    // file of another length is replaced, not patched.
    if (Statut s = demarrage_.EcritTout({r}); !s) return s;
    AdopteDemarrage(r);
    return Statut::Succes();
}

Statut EtatApplication::ChargePortCourant(std::string_view nom, float fuseauLegalHeures, std::int16_t numeroCarte,
                                          std::int16_t indexListe) {
    return Charge(nom, Appelant::Selection, fuseauLegalHeures, numeroCarte, indexListe);
}

Statut EtatApplication::ChargePortCourantSelection(std::string_view nom, float fuseauChoisiHeures,
                                                   std::int16_t numeroCarte, std::int16_t indexListe) {
    // A damaged port is refused before its record is touched.
    Port essai = LitEtatDemarrage();
    (void)RemplitDepuisAnnuaire(annuaire_, nom, essai);
    essai.FuseauLegal = fuseauChoisiHeures;
    if (Statut s = ControlePortCourant(essai); !s) return s;
    if (Statut s = annuaire_.EcritFuseauLegal(nom, fuseauChoisiHeures); !s) return s;
    return Charge(nom, Appelant::Selection, fuseauChoisiHeures, numeroCarte, indexListe);
}

Statut EtatApplication::ChargePortCourantEditeur(std::string_view nom) {
    return Charge(nom, Appelant::Editeur, 0, 1, 0);
}

Statut EtatApplication::ChargePortCourantRestauration() {
    const auto premiere = annuaire_.ListePort().Lit(1);
    return Charge(premiere ? std::string_view(premiere->NomPort) : std::string_view(), Appelant::Restauration, 0, 1, 0);
}

}  // namespace vendrelle
