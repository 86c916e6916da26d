#include "Annuaire.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vendrelle {
namespace fs = std::filesystem;
namespace {

const char* const MessageNomExistant =
    "Impossible d'enregistrer ce port car il existe déja un port du même nom.";

// Where each new record lands when a list of new records is inserted one by one with the
// insertion rule, computed in one pass. For the ascending rule a new name n goes before
// the first existing record j whose name sorts after n, that is before the first j where
// the running maximum of the existing names passes n; the new names that share that gap
// end up sorted among themselves (ascending), whatever order they came in. The descending
// rule is the mirror image (running minimum, gap sorted descending). This holds because
// no new name equals another name of the file (checked before).
template <class T>
std::vector<T> FusionneSelonRegle(const std::vector<T>& existants, std::vector<T> nouveaux, OrdreInsertion ordre) {
    if (nouveaux.empty()) return existants;
    const bool croissant = ordre == OrdreInsertion::Croissant;

    std::vector<std::string> extremes;  // running max (ascending) or min (descending) of the keys
    extremes.reserve(existants.size());
    for (const T& e : existants) {
        std::string cle = CleNom(e.NomPort);
        if (!extremes.empty() && (croissant ? cle < extremes.back() : cle > extremes.back())) cle = extremes.back();
        extremes.push_back(std::move(cle));
    }

    struct Nouveau {
        std::string cle;
        std::size_t trou;  // index of the existing record it goes before (size() = the end)
        std::size_t rang;  // position in `nouveaux`
    };
    std::vector<Nouveau> places;
    places.reserve(nouveaux.size());
    for (std::size_t k = 0; k < nouveaux.size(); ++k) {
        std::string cle = CleNom(nouveaux[k].NomPort);
        const auto it = croissant
                            ? std::upper_bound(extremes.begin(), extremes.end(), cle)
                            : std::partition_point(extremes.begin(), extremes.end(),
                                                   [&](const std::string& m) { return !(m < cle); });
        places.push_back({std::move(cle), static_cast<std::size_t>(it - extremes.begin()), k});
    }
    std::sort(places.begin(), places.end(), [&](const Nouveau& a, const Nouveau& b) {
        if (a.trou != b.trou) return a.trou < b.trou;
        return croissant ? a.cle < b.cle : a.cle > b.cle;
    });

    std::vector<T> r;
    r.reserve(existants.size() + nouveaux.size());
    std::size_t suivant = 0;
    for (std::size_t j = 0; j <= existants.size(); ++j) {
        while (suivant < places.size() && places[suivant].trou == j) r.push_back(std::move(nouveaux[places[suivant++].rang]));
        if (j < existants.size()) r.push_back(existants[j]);
    }
    return r;
}

}  // namespace

Annuaire::Annuaire(fs::path repertoire)
    : repertoire_(std::move(repertoire)),
      principaux_(repertoire_ / NomFichierPrincipaux, NomProvisoirePrincipaux, OrdreInsertion::Decroissant),
      rattaches_(repertoire_ / NomFichierRattaches, NomProvisoireRattaches, OrdreInsertion::Decroissant),
      listePort_(repertoire_ / NomFichierListePort, NomProvisoirePrincipaux, OrdreInsertion::Croissant) {}

Statut Annuaire::Ouvre() {
    std::error_code ec;
    fs::create_directories(repertoire_, ec);
    if (ec) return Statut::Echec("Impossible de créer le dossier « " + repertoire_.string() + " ».");
    for (Statut s : {principaux_.Ouvre(), rattaches_.Ouvre(), listePort_.Ouvre()})
        if (!s) return s;
    return Statut::Succes();
}

std::optional<EntreeListePort> Annuaire::TrouveEntree(std::string_view nom) const { return listePort_.LitParNom(nom); }

int Annuaire::IndexDansListePort(std::string_view nom) const { return listePort_.Cherche(nom) - 1; }

std::optional<PortPrincipal> Annuaire::TrouvePrincipal(std::string_view nom) const { return principaux_.LitParNom(nom); }

std::optional<PortRattache> Annuaire::TrouveRattache(std::string_view nom) const { return rattaches_.LitParNom(nom); }

std::vector<PortRattache> Annuaire::RattachesDe(std::string_view nomPrincipal) const {
    std::vector<PortRattache> r;
    for (PortRattache& p : rattaches_.LitTout())
        if (NomsCorrespondent(p.PortReference, nomPrincipal)) r.push_back(std::move(p));
    return r;
}

std::optional<float> Annuaire::FuseauLegalDe(std::string_view nom) const {
    const auto entree = TrouveEntree(nom);
    if (!entree) return std::nullopt;
    if (entree->TypePort == PortPrincipalType) {
        if (auto p = TrouvePrincipal(nom)) return p->FuseauLegal;
    } else if (entree->TypePort == PortRattacheType) {
        if (auto p = TrouveRattache(nom)) return p->FuseauLegal;
    }
    return std::nullopt;
}

namespace {

// A name may be added when it is not empty and no port of either kind has it.
template <class Fichiers>
Statut VerifieNomLibre(const std::string& nom, const Fichiers& annuaire) {
    if (nom.empty()) return Statut::Echec("Vous devez entrer le nom du nouveau port !");
    if (annuaire.ListePort().Cherche(nom) || annuaire.Principaux().Cherche(nom) || annuaire.Rattaches().Cherche(nom))
        return Statut::Echec(MessageNomExistant);
    return Statut::Succes();
}

}  // namespace

Statut Annuaire::InserePrincipal(PortPrincipal port) {
    port.NomPort = NomStocke(port.NomPort);
    if (Statut s = VerifieNomLibre(port.NomPort, *this); !s) return s;
    Octets avant;
    if (Statut s = LitOctets(principaux_.Chemin(), avant); !s) return s;
    const std::string nom = port.NomPort;
    if (Statut s = principaux_.Insere(std::move(port)); !s) return s;
    if (Statut s = listePort_.Insere({nom, PortPrincipalType}); !s) {
        principaux_.Remplace(avant);  // a data record without its index entry is not left behind
        return s;
    }
    return Statut::Succes();
}

Statut Annuaire::InsereRattache(PortRattache port) {
    port.NomPort = NomStocke(port.NomPort);
    port.PortReference = NomStocke(port.PortReference);
    if (Statut s = VerifieNomLibre(port.NomPort, *this); !s) return s;
    Octets avant;
    if (Statut s = LitOctets(rattaches_.Chemin(), avant); !s) return s;
    const std::string nom = port.NomPort;
    if (Statut s = rattaches_.Insere(std::move(port)); !s) return s;
    if (Statut s = listePort_.Insere({nom, PortRattacheType}); !s) {
        rattaches_.Remplace(avant);
        return s;
    }
    return Statut::Succes();
}

Statut Annuaire::SupprimePrincipal(std::string_view nom) {
    if (Statut s = principaux_.Supprime(nom); !s) return s;
    return SupprimePort(nom);
}

Statut Annuaire::SupprimeRattache(std::string_view nom) {
    if (Statut s = rattaches_.Supprime(nom); !s) return s;
    return SupprimePort(nom);
}

Statut Annuaire::SupprimePort(std::string_view nom) { return listePort_.Supprime(nom); }

Statut Annuaire::EcritFuseauLegal(std::string_view nom, float fuseauLegalHeures) {
    const auto entree = TrouveEntree(nom);
    if (!entree) return Statut::Succes();
    if (entree->TypePort == PortPrincipalType) {
        if (const int n = principaux_.Cherche(nom)) {
            PortPrincipal p = *principaux_.Lit(n);
            p.FuseauLegal = fuseauLegalHeures;
            return principaux_.Ecrit(n, p);
        }
    } else if (entree->TypePort == PortRattacheType) {
        if (const int n = rattaches_.Cherche(nom)) {
            PortRattache p = *rattaches_.Lit(n);
            p.FuseauLegal = fuseauLegalHeures;
            return rattaches_.Ecrit(n, p);
        }
    }
    return Statut::Succes();
}

Statut Annuaire::ImportePorts(const std::vector<PortPrincipal>& principauxDonnes,
                              const std::vector<PortRattache>& rattachesDonnes) {
    if (principauxDonnes.empty() && rattachesDonnes.empty()) return Statut::Succes();

    std::vector<PortPrincipal> principaux = principauxDonnes;
    std::vector<PortRattache> rattaches = rattachesDonnes;
    for (auto& p : principaux) p.NomPort = NomStocke(p.NomPort);
    for (auto& p : rattaches) {
        p.NomPort = NomStocke(p.NomPort);
        p.PortReference = NomStocke(p.PortReference);
    }

    const std::vector<PortPrincipal> principauxAvant = principaux_.LitTout();
    const std::vector<PortRattache> rattachesAvant = rattaches_.LitTout();
    const std::vector<EntreeListePort> indexAvant = listePort_.LitTout();

    // Every check before anything is written.
    std::unordered_set<std::string> pris;
    for (const auto& e : indexAvant) pris.insert(CleNom(e.NomPort));
    for (const auto& e : rattachesAvant) pris.insert(CleNom(e.NomPort));
    std::unordered_set<std::string> references;  // principal ports a secondary port may name
    for (const auto& e : principauxAvant) {
        pris.insert(CleNom(e.NomPort));
        references.insert(CleNom(e.NomPort));
    }
    auto verifie = [&](const std::string& nom) {
        if (nom.empty()) return Statut::Echec("Import impossible : un port n'a pas de nom.");
        if (!pris.insert(CleNom(nom)).second)
            return Statut::Echec("Import impossible : le nom « " + nom + " » est déjà utilisé par un autre port.");
        return Statut::Succes();
    };
    for (const auto& p : principaux) {
        if (Statut s = verifie(p.NomPort); !s) return s;
        references.insert(CleNom(p.NomPort));
    }
    for (const auto& p : rattaches) {
        if (Statut s = verifie(p.NomPort); !s) return s;
        if (!references.count(CleNom(p.PortReference)))
            return Statut::Echec("Import impossible : le port de référence « " + p.PortReference + " » de " +
                                 p.NomPort + " n'est pas un port principal.");
    }

    std::vector<EntreeListePort> entrees;
    entrees.reserve(principaux.size() + rattaches.size());
    for (const auto& p : principaux) entrees.push_back({p.NomPort, PortPrincipalType});
    for (const auto& p : rattaches) entrees.push_back({p.NomPort, PortRattacheType});

    // Files that receive nothing are not touched, as inserting nothing would leave them.
    struct Ecriture {
        std::function<Statut()> ecrit;
        fs::path chemin;
        std::function<Statut(const Octets&)> restaure;
    };
    std::vector<Ecriture> ecritures;
    if (!principaux.empty()) {
        auto contenu = FichierEnregistrements<PortPrincipal>::Encode(
            FusionneSelonRegle(principauxAvant, std::move(principaux), principaux_.Ordre()));
        ecritures.push_back({[this, c = std::move(contenu)] { return principaux_.Remplace(c); }, principaux_.Chemin(),
                             [this](const Octets& o) { return principaux_.Remplace(o); }});
    }
    if (!rattaches.empty()) {
        auto contenu = FichierEnregistrements<PortRattache>::Encode(
            FusionneSelonRegle(rattachesAvant, std::move(rattaches), rattaches_.Ordre()));
        ecritures.push_back({[this, c = std::move(contenu)] { return rattaches_.Remplace(c); }, rattaches_.Chemin(),
                             [this](const Octets& o) { return rattaches_.Remplace(o); }});
    }
    {
        auto contenu = FichierEnregistrements<EntreeListePort>::Encode(
            FusionneSelonRegle(indexAvant, std::move(entrees), listePort_.Ordre()));
        ecritures.push_back({[this, c = std::move(contenu)] { return listePort_.Remplace(c); }, listePort_.Chemin(),
                             [this](const Octets& o) { return listePort_.Remplace(o); }});
    }

    // Each file is replaced atomically; should a later one fail, the earlier ones get their
    // old bytes back so that the import leaves nothing half done.
    std::vector<Octets> anciens(ecritures.size());
    for (std::size_t k = 0; k < ecritures.size(); ++k)
        if (Statut s = LitOctets(ecritures[k].chemin, anciens[k]); !s) return s;
    for (std::size_t k = 0; k < ecritures.size(); ++k) {
        if (Statut s = ecritures[k].ecrit(); !s) {
            for (std::size_t j = 0; j < k; ++j) ecritures[j].restaure(anciens[j]);
            return s;
        }
    }
    return Statut::Succes();
}

}  // namespace vendrelle
