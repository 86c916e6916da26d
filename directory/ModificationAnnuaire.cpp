// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModificationAnnuaire.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

#include "Texte1252.h"
#include "Transaction.h"

namespace vendrelle {
namespace fs = std::filesystem;
namespace {

const char* const MessageNomExistant = "Impossible d'enregistrer ce port car il existe déja un port du même nom.";

// Position (0-based) the insertion rule gives to a new name: before the first record whose
// name sorts after it (ascending, the index) or before it (descending, the data files).
template <class T>
std::size_t PositionInsertion(const std::vector<T>& tous, const std::string& cle, bool croissant) {
    // Compares precomputed keys bytewise. With the ascending rule and keys [B, D, F], cle C stops
    // at D and returns 1. With the descending rule and keys [F, D, B], it stops at B and returns
    // 2. When nothing passes the test, size() means append.
    for (std::size_t i = 0; i < tous.size(); ++i) {
        const int c = CleNom(tous[i].NomPort).compare(cle);
        if (croissant ? c > 0 : c < 0) return i;
    }
    return tous.size();
}

template <class T>
std::optional<T> PremierNomme(const std::vector<T>& tous, std::string_view nom) {
    const std::string cle = CleNom(nom);
    // An empty key never matches, even a record whose own key is empty.
    if (cle.empty()) return std::nullopt;
    for (const T& e : tous)
        if (CleNom(e.NomPort) == cle) return e;
    return std::nullopt;
}

template <class T>
bool RetirePremier(std::vector<T>& tous, std::string_view nom) {
    const std::string cle = CleNom(nom);
    if (cle.empty()) return false;
    for (auto it = tous.begin(); it != tous.end(); ++it)
        if (CleNom(it->NomPort) == cle) {
            tous.erase(it);
            return true;
        }
    return false;
}

// Where each new record lands when a list of new records is inserted one by one with the
// insertion rule, computed in one pass. For the ascending rule a new name n goes before
// the first existing record j whose name sorts after n, that is before the first j where
// the running maximum of the existing names passes n; the new names that share that gap
// end up sorted among themselves (ascending), whatever order they came in. The descending
// rule is the mirror image (running minimum, gap sorted descending). This holds because
// no new name equals another name of the file (checked before).
template <class T>
std::vector<T> FusionneSelonRegle(const std::vector<T>& existants, std::vector<T> nouveaux, bool croissant) {
    if (nouveaux.empty()) return existants;
    std::vector<std::string> extremes;  // running max (ascending) or min (descending) of the keys
    extremes.reserve(existants.size());
    for (const T& e : existants) {
        std::string cle = CleNom(e.NomPort);
        // Caps each key at the running extreme, which makes extremes sorted. Ascending keys [C, A,
        // E] give [C, C, E]. A new D then gets upper_bound index 2 and goes before E, just as
        // one-by-one insertion into [C, A, E] would place it.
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
        // In descending order extremes never increase, so partition_point finds the first m < cle.
        // Existing [E, G, B] give [E, E, B]: a new F lands before index 0 and a new C before index
        // 2.
        const auto it = croissant ? std::upper_bound(extremes.begin(), extremes.end(), cle)
                                  : std::partition_point(extremes.begin(), extremes.end(),
                                                         [&](const std::string& m) { return !(m < cle); });
        places.push_back({std::move(cle), static_cast<std::size_t>(it - extremes.begin()), k});
    }
    // Sorts by gap first, then by key in the rule's direction within a gap. rang keeps the
    // record's place in nouveaux so it can be moved out afterwards.
    std::sort(places.begin(), places.end(), [&](const Nouveau& a, const Nouveau& b) {
        if (a.trou != b.trou) return a.trou < b.trou;
        return croissant ? a.cle < b.cle : a.cle > b.cle;
    });
    std::vector<T> r;
    r.reserve(existants.size() + nouveaux.size());
    std::size_t suivant = 0;
    // j runs to size() inclusive so that the new records whose gap is the end are flushed after
    // the last existing record.
    for (std::size_t j = 0; j <= existants.size(); ++j) {
        while (suivant < places.size() && places[suivant].trou == j) r.push_back(std::move(nouveaux[places[suivant++].rang]));
        if (j < existants.size()) r.push_back(existants[j]);
    }
    return r;
}

}  // namespace

template <class T>
void ModificationAnnuaire::Decode(const Octets& octets, Contenu<T>& c) {
    constexpr std::size_t L = T::Longueur;
    // Splits the bytes into whole records plus a trailing part-record. With L = 10, 25 bytes give
    // 2 records and a 5-byte reste.
    const std::size_t entiers = octets.size() / L * L;
    c.enregistrements.clear();
    c.enregistrements.reserve(octets.size() / L);
    for (std::size_t debut = 0; debut < entiers; debut += L) c.enregistrements.push_back(T::Decode(octets.data() + debut));
    // Keeping reste lets Encode give back exactly the bytes read when no change drops it.
    c.reste.assign(octets.begin() + static_cast<std::ptrdiff_t>(entiers), octets.end());
}

template <class T>
void ModificationAnnuaire::Lit(const fs::path& chemin, Contenu<T>& c, Statut& lecture) {
    // c.lu keeps the raw bytes so later changes can be compared with them. On failure only the
    // first error is kept, because lecture is overwritten only while it is still a success.
    // Decoding is then skipped.
    if (Statut s = LitOctets(chemin, c.lu); !s) {
        if (lecture) lecture = s;
        return;
    }
    Decode(c.lu, c);
}

template <class T>
Octets ModificationAnnuaire::Encode(const Contenu<T>& c) {
    Octets o;
    o.reserve(c.enregistrements.size() * T::Longueur + c.reste.size());
    for (const T& e : c.enregistrements) {
        const auto bloc = e.Encode();
        o.insert(o.end(), bloc.begin(), bloc.end());
    }
    o.insert(o.end(), c.reste.begin(), c.reste.end());
    return o;
}

// All three files are read once here. Every later edit works on these copies until Valide, and a
// read failure kept in lecture_ makes Valide fail.
ModificationAnnuaire::ModificationAnnuaire(Annuaire& annuaire) : annuaire_(annuaire) {
    Lit(annuaire.Principaux().Chemin(), principaux_, lecture_);
    Lit(annuaire.Rattaches().Chemin(), rattaches_, lecture_);
    Lit(annuaire.ListePort().Chemin(), index_, lecture_);
}

std::optional<EntreeListePort> ModificationAnnuaire::TrouveEntree(std::string_view nom) const {
    return PremierNomme(index_.enregistrements, nom);
}
std::optional<PortPrincipal> ModificationAnnuaire::TrouvePrincipal(std::string_view nom) const {
    return PremierNomme(principaux_.enregistrements, nom);
}
std::optional<PortRattache> ModificationAnnuaire::TrouveRattache(std::string_view nom) const {
    return PremierNomme(rattaches_.enregistrements, nom);
}
// Gives a 0-based index, or -1 when nothing matches or the name is empty.
int ModificationAnnuaire::IndexDansListePort(std::string_view nom) const {
    const std::string cle = CleNom(nom);
    if (cle.empty()) return -1;
    const auto& tous = index_.enregistrements;
    for (std::size_t i = 0; i < tous.size(); ++i)
        if (CleNom(tous[i].NomPort) == cle) return static_cast<int>(i);
    return -1;
}
std::optional<EntreeListePort> ModificationAnnuaire::PremiereEntree() const {
    if (index_.enregistrements.empty()) return std::nullopt;
    return index_.enregistrements.front();
}

std::vector<PortRattache> ModificationAnnuaire::RattachesDe(std::string_view nomPrincipal) const {
    std::vector<PortRattache> r;
    // Keeps every secondary port whose reference matches, in data-file order.
    for (const PortRattache& p : rattaches_.enregistrements)
        if (NomsCorrespondent(p.PortReference, nomPrincipal)) r.push_back(p);
    return r;
}

namespace {
template <class Vue>
Statut VerifieNomLibre(const std::string& nom, const Vue& vue) {
    if (nom.empty()) return Statut::Echec("Vous devez entrer le nom du nouveau port !");
    if (vue.TrouveEntree(nom) || vue.TrouvePrincipal(nom) || vue.TrouveRattache(nom)) return Statut::Echec(MessageNomExistant);
    return Statut::Succes();
}
}  // namespace

Statut ModificationAnnuaire::InserePrincipal(PortPrincipal port) {
    // The name is normalised first so that the check, the key and the stored record all use the
    // same form.
    port.NomPort = NomStocke(port.NomPort);
    if (Statut s = VerifieNomLibre(port.NomPort, *this); !s) return s;
    // Drops any harmonic set still stored under this name, so the new principal port starts with
    // none.
    RetireComposantes(port.NomPort);
    const std::string cle = CleNom(port.NomPort);
    const EntreeListePort entree{port.NomPort, PortPrincipalType};
    auto& d = principaux_.enregistrements;
    // The data file keeps the descending rule and the index the ascending one, each with its own
    // position for the same key.
    d.insert(d.begin() + static_cast<std::ptrdiff_t>(PositionInsertion(d, cle, false)), std::move(port));
    auto& i = index_.enregistrements;
    i.insert(i.begin() + static_cast<std::ptrdiff_t>(PositionInsertion(i, cle, true)), entree);
    // An insertion drops a trailing part-record, as rewriting the records one by one would.
    principaux_.reste.clear();
    index_.reste.clear();
    principaux_.modifie = index_.modifie = true;
    return Statut::Succes();
}

Statut ModificationAnnuaire::InsereRattache(PortRattache port) {
    port.NomPort = NomStocke(port.NomPort);
    // The reference is normalised too, so later matches against principal names use the stored
    // form.
    port.PortReference = NomStocke(port.PortReference);
    if (Statut s = VerifieNomLibre(port.NomPort, *this); !s) return s;
    const std::string cle = CleNom(port.NomPort);
    const EntreeListePort entree{port.NomPort, PortRattacheType};
    auto& d = rattaches_.enregistrements;
    d.insert(d.begin() + static_cast<std::ptrdiff_t>(PositionInsertion(d, cle, false)), std::move(port));
    auto& i = index_.enregistrements;
    i.insert(i.begin() + static_cast<std::ptrdiff_t>(PositionInsertion(i, cle, true)), entree);
    rattaches_.reste.clear();
    index_.reste.clear();
    rattaches_.modifie = index_.modifie = true;
    return Statut::Succes();
}

void ModificationAnnuaire::SupprimePort(std::string_view nom) {
    // Marks the index as modified even when nothing matched. Change and Valide still write it only
    // if its encoded bytes differ from those read, for example when a part-record was dropped.
    RetirePremier(index_.enregistrements, nom);
    index_.reste.clear();
    index_.modifie = true;
}

void ModificationAnnuaire::SupprimePrincipal(std::string_view nom) {
    // The harmonic set goes only when a principal record was actually removed. The index entry is
    // removed in any case.
    if (RetirePremier(principaux_.enregistrements, nom)) RetireComposantes(nom);
    principaux_.reste.clear();
    principaux_.modifie = true;
    SupprimePort(nom);
}

void ModificationAnnuaire::SupprimeRattache(std::string_view nom) {
    RetirePremier(rattaches_.enregistrements, nom);
    rattaches_.reste.clear();
    rattaches_.modifie = true;
    SupprimePort(nom);
}

void ModificationAnnuaire::SupprimeRattacheNumero(int n) {
    auto& tous = rattaches_.enregistrements;
    // Outside 1..size() nothing changes, and no file is marked.
    if (n < 1 || static_cast<std::size_t>(n) > tous.size()) return;
    // The name is copied before erase, which invalidates the record it comes from.
    const std::string nom = tous[static_cast<std::size_t>(n - 1)].NomPort;
    tous.erase(tous.begin() + (n - 1));
    rattaches_.reste.clear();
    rattaches_.modifie = true;
    SupprimePort(nom);
}

void ModificationAnnuaire::EcritFuseauLegal(std::string_view nom, float fuseauLegalHeures) {
    const auto entree = TrouveEntree(nom);
    if (!entree) return;
    const std::string cle = CleNom(nom);
    // The index entry's type decides which data file is searched. Only the first matching record
    // changes, and a file is marked only when one does.
    if (entree->TypePort == PortPrincipalType) {
        for (PortPrincipal& p : principaux_.enregistrements)
            if (CleNom(p.NomPort) == cle) {
                p.FuseauLegal = fuseauLegalHeures;
                principaux_.modifie = true;
                return;
            }
    } else if (entree->TypePort == PortRattacheType) {
        for (PortRattache& p : rattaches_.enregistrements)
            if (CleNom(p.NomPort) == cle) {
                p.FuseauLegal = fuseauLegalHeures;
                rattaches_.modifie = true;
                return;
            }
    }
}

std::vector<PortRattache>& ModificationAnnuaire::RattachesEnPlace() {
    // Marked modified up front because the caller may change any record through the reference.
    // reste is kept, so a part-record survives in-place edits.
    rattaches_.modifie = true;
    return rattaches_.enregistrements;
}

Statut ModificationAnnuaire::Importe(std::vector<PortPrincipal> principaux, std::vector<PortRattache> rattaches,
                                     std::vector<ComposantesPort> completes) {
    // Every check below runs before any member changes, so a failed import leaves the pending
    // state as it was.
    if (principaux.empty() && rattaches.empty()) return Statut::Succes();
    // Thousands of ports at once: every name compared by its key, once.
    std::unordered_set<std::string> clesImportees;
    for (const auto& p : principaux) clesImportees.insert(CleNom(p.NomPort));
    // Each complete set must belong to one of the imported principal ports. Its name is normalised
    // in the caller's vector only.
    for (ComposantesPort& jeu : completes) {
        jeu.NomPort = NomStocke(jeu.NomPort);
        if (!clesImportees.count(CleNom(jeu.NomPort)))
            return Statut::Echec("Import impossible : les constantes complètes de « " + jeu.NomPort +
                                 " » ne sont pas celles d'un port principal importé.");
    }
    for (auto& p : principaux) p.NomPort = NomStocke(p.NomPort);
    for (auto& p : rattaches) {
        p.NomPort = NomStocke(p.NomPort);
        p.PortReference = NomStocke(p.PortReference);
    }

    // Every check before anything changes.
    std::unordered_set<std::string> pris;
    // pris gathers the keys of the index and of both data files. references gathers the principal
    // keys alone.
    for (const auto& e : index_.enregistrements) pris.insert(CleNom(e.NomPort));
    for (const auto& e : rattaches_.enregistrements) pris.insert(CleNom(e.NomPort));
    std::unordered_set<std::string> references;  // principal ports a secondary port may name
    for (const auto& e : principaux_.enregistrements) {
        pris.insert(CleNom(e.NomPort));
        references.insert(CleNom(e.NomPort));
    }
    auto verifie = [&](const std::string& nom) {
        if (nom.empty()) return Statut::Echec("Import impossible : un port n'a pas de nom.");
        // Inserting into pris also catches a name repeated within the import itself: the second
        // occurrence fails.
        if (!pris.insert(CleNom(nom)).second)
            return Statut::Echec("Import impossible : le nom « " + nom + " » est déjà utilisé par un autre port.");
        return Statut::Succes();
    };
    for (const auto& p : principaux) {
        if (Statut s = verifie(p.NomPort); !s) return s;
        // Principals are all added before any secondary is checked, so a secondary may name a
        // principal imported in the same call, whatever their order.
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
    // The index entries are built before the vectors are moved into the merges.
    for (const auto& p : principaux) entrees.push_back({p.NomPort, PortPrincipalType});
    for (const auto& p : rattaches) entrees.push_back({p.NomPort, PortRattacheType});

    // Files that receive nothing are not touched, as inserting nothing would leave them.
    if (!principaux.empty()) {
        // Both data files merge with the descending rule and the index with the ascending one, as
        // single insertions would.
        principaux_.enregistrements = FusionneSelonRegle(principaux_.enregistrements, std::move(principaux), false);
        principaux_.reste.clear();
        principaux_.modifie = true;
    }
    if (!rattaches.empty()) {
        rattaches_.enregistrements = FusionneSelonRegle(rattaches_.enregistrements, std::move(rattaches), false);
        rattaches_.reste.clear();
        rattaches_.modifie = true;
    }
    // The index always changes here, since at least one port is imported.
    index_.enregistrements = FusionneSelonRegle(index_.enregistrements, std::move(entrees), true);
    index_.reste.clear();
    index_.modifie = true;
    // The imported ports' sets replace whatever was left under their names.
    LitCompletes();
    // The side file is touched only when sets are given, it has content, or it is already decoded.
    // Otherwise there is nothing to remove from it.
    if (!completes.empty() || !completes_.octets.empty() || completes_.decode) {
        DecodeCompletes();
        const std::size_t avant = completes_.ports.size();
        // Existing sets under imported principal names go even when no new set is given for them.
        // The file is marked only if something was removed.
        std::erase_if(completes_.ports,
                      [&](const ComposantesPort& p) { return clesImportees.count(CleNom(p.NomPort)) > 0; });
        completes_.modifie = completes_.modifie || completes_.ports.size() != avant;
        std::unordered_set<std::string> donnes;  // a port given twice: its last set
        // Walking backwards with donnes keeps the last set given for a name. Given X:a then X:b,
        // only b is added. An empty set adds nothing, so that port ends with no set.
        for (auto it = completes.rbegin(); it != completes.rend(); ++it)
            if (!it->Composantes.empty() && donnes.insert(CleNom(it->NomPort)).second) {
                completes_.ports.push_back({it->NomPort, std::move(it->Composantes), 0});
                completes_.modifie = true;
            }
    }
    return Statut::Succes();
}

void ModificationAnnuaire::RemplaceOctets(const Octets& principaux, const Octets& rattaches, const Octets& index) {
    // Raw bytes replace all three contents, their part-records included in reste.
    Decode(principaux, principaux_);
    Decode(rattaches, rattaches_);
    Decode(index, index_);
    principaux_.modifie = rattaches_.modifie = index_.modifie = true;
}

void ModificationAnnuaire::RemplaceTout(std::vector<PortPrincipal> principaux, std::vector<PortRattache> rattaches,
                                        std::vector<EntreeListePort> index) {
    // Whole records replace all three contents. Any part-records are dropped.
    principaux_.enregistrements = std::move(principaux);
    rattaches_.enregistrements = std::move(rattaches);
    index_.enregistrements = std::move(index);
    principaux_.reste.clear();
    rattaches_.reste.clear();
    index_.reste.clear();
    principaux_.modifie = rattaches_.modifie = index_.modifie = true;
}

void ModificationAnnuaire::AjouteFichier(const fs::path& fichier, Octets contenu) {
    // Extra files are written in the same transaction at Valide, with no comparison against the
    // disk. Any one of them makes Change true.
    autres_.emplace_back(fichier, std::move(contenu));
}

fs::path ModificationAnnuaire::CheminCompletes() const { return annuaire_.Repertoire() / NomFichierComposantes; }

void ModificationAnnuaire::LitCompletes() {
    // Reads once, as guarded by lu. symlink_status makes a dangling link count as present. A read
    // failure is kept in lecture and later blocks writing the file. octets is the working copy and
    // surDisque the reference for comparisons.
    if (completes_.lu) return;
    completes_.lu = true;
    std::error_code ec;
    completes_.present = fs::exists(fs::symlink_status(CheminCompletes(), ec));
    if (completes_.present) completes_.lecture = LitOctets(CheminCompletes(), completes_.surDisque);
    completes_.octets = completes_.surDisque;
}

void ModificationAnnuaire::DecodeCompletes() {
    LitCompletes();
    if (completes_.decode) return;
    int ecartees = 0;
    // Parses once. After this the decoded ports are the only source, so octets is cleared and
    // EncodeCompletes switches to the ports.
    completes_.ports = LitComposantesLisibles(
        std::string_view(reinterpret_cast<const char*>(completes_.octets.data()), completes_.octets.size()), ecartees);
    completes_.octets.clear();
    completes_.decode = true;
}

Octets ModificationAnnuaire::EncodeCompletes() const {
    // Undecoded bytes go back as they are, so an unchanged file round-trips byte for byte.
    if (!completes_.decode) return completes_.octets;
    const std::string texte = TexteCsvComposantes(completes_.ports);
    return Octets(texte.begin(), texte.end());
}

std::optional<std::vector<ComposanteHarmonique>> ModificationAnnuaire::ComposantesDe(std::string_view nom) {
    LitCompletes();
    // Without decoding, only the raw text is searched, which avoids parsing the whole file for one
    // lookup.
    if (!completes_.decode)
        return ComposantesDuPortDansTexte(
            std::string_view(reinterpret_cast<const char*>(completes_.octets.data()), completes_.octets.size()), nom);
    for (const ComposantesPort& p : completes_.ports)
        if (NomsCorrespondent(p.NomPort, nom)) return p.Composantes;
    return std::nullopt;
}

void ModificationAnnuaire::DefinitComposantes(std::string_view nom, std::vector<ComposanteHarmonique> composantes) {
    // The old set is always removed first. An empty set or an empty normalised name then leaves
    // the port with no set.
    RetireComposantes(nom);
    if (composantes.empty() || NomStocke(nom).empty()) return;
    DecodeCompletes();
    completes_.ports.push_back({NomStocke(nom), std::move(composantes), 0});
    completes_.modifie = true;
}

void ModificationAnnuaire::RetireComposantes(std::string_view nom) {
    LitCompletes();
    if (!completes_.decode) {
        // Most ports have no set, or the file none at all: the file is then neither decoded nor rewritten. A port
        // whose lines cannot be read counts as having one, so that its lines go.
        const std::string cle = NomStocke(nom);
        const std::string_view texte(reinterpret_cast<const char*>(completes_.octets.data()), completes_.octets.size());
        // A plain substring test used as a cheap filter. A hit that belongs to another port only
        // leads to a decode and a rewrite in which erase removes nothing.
        if (cle.empty() || texte.find(cle) == std::string_view::npos) return;
        DecodeCompletes();
        // What the decoding set aside is dropped too: the file is rewritten.
        completes_.modifie = true;
    }
    std::erase_if(completes_.ports, [&](const ComposantesPort& p) { return NomsCorrespondent(p.NomPort, nom); });
}

void ModificationAnnuaire::RemplaceComposantes(std::optional<Octets> contenu) {
    LitCompletes();
    // Drops the decoded state. With no content given, octets becomes the text TexteCsvComposantes
    // gives for no ports.
    completes_.decode = false;
    completes_.ports.clear();
    if (contenu) {
        completes_.octets = std::move(*contenu);
    } else {
        const std::string texte = TexteCsvComposantes({});
        completes_.octets.assign(texte.begin(), texte.end());
    }
    completes_.modifie = true;
}

std::optional<Octets> ModificationAnnuaire::CompletesAEcrire() const {
    // When the file exists, identical bytes mean no write. When it does not exist, a write happens
    // only if there are sets to store.
    if (!completes_.modifie) return std::nullopt;
    Octets o = EncodeCompletes();
    if (completes_.present) {
        if (o == completes_.surDisque) return std::nullopt;
    } else {
        // Without a side file and without sets there is nothing to write.
        const std::string vide = TexteCsvComposantes({});
        if (completes_.decode ? completes_.ports.empty() : o == Octets(vide.begin(), vide.end())) return std::nullopt;
    }
    return o;
}

bool ModificationAnnuaire::Change() const {
    // A data file counts only if it is marked and its re-encoded bytes differ from those read.
    // Inserting then deleting the same port can therefore leave no change.
    if (!autres_.empty() || CompletesAEcrire()) return true;
    return (principaux_.modifie && Encode(principaux_) != principaux_.lu) ||
           (rattaches_.modifie && Encode(rattaches_) != rattaches_.lu) || (index_.modifie && Encode(index_) != index_.lu);
}

Statut ModificationAnnuaire::Valide() {
    // A read failure in the constructor stops the operation before any file is queued.
    if (!lecture_) return lecture_;
    Transaction t(annuaire_.Repertoire(), annuaire_.Systeme());
    auto ajoute = [&](const auto& contenu, const fs::path& chemin) {
        // Only files that are both marked and different from what was read go into the
        // transaction.
        if (!contenu.modifie) return;
        Octets o = Encode(contenu);
        if (o != contenu.lu) t.Remplace(chemin, std::move(o));
    };
    ajoute(principaux_, annuaire_.Principaux().Chemin());
    ajoute(rattaches_, annuaire_.Rattaches().Chemin());
    ajoute(index_, annuaire_.ListePort().Chemin());
    // A side file that could not be read is not written over.
    if (completes_.modifie && !completes_.lecture) return completes_.lecture;
    std::optional<Octets> completes = CompletesAEcrire();
    if (completes) t.Remplace(CheminCompletes(), *completes);
    for (auto& [chemin, contenu] : autres_) t.Remplace(chemin, contenu);
    // On failure every member keeps its pending state.
    if (Statut s = t.Valide(); !s) return s;
    if (completes) {
        completes_.present = true;
        completes_.surDisque = std::move(*completes);
    }
    completes_.modifie = false;
    // What is on the disk now is what was read.
    principaux_.lu = Encode(principaux_);
    rattaches_.lu = Encode(rattaches_);
    index_.lu = Encode(index_);
    principaux_.modifie = rattaches_.modifie = index_.modifie = false;
    autres_.clear();
    return Statut::Succes();
}

}  // namespace vendrelle
