// SPDX-License-Identifier: GPL-3.0-or-later
#include "VerificationAnnuaire.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "ModificationAnnuaire.h"
#include "Texte1252.h"

namespace vendrelle {
namespace {

// Cuts the bytes into whole records of T::Longueur bytes each, in file order. A tail shorter than
// one record is never decoded: with a record length of 100, 250 bytes give two records and the
// last 50 bytes are skipped. DiagnostiqueAnnuaire reports that tail separately.
template <class T>
std::vector<T> Decode(const Octets& o) {
    std::vector<T> r;
    r.reserve(o.size() / T::Longueur);
    for (std::size_t debut = 0; debut + T::Longueur <= o.size(); debut += T::Longueur) r.push_back(T::Decode(o.data() + debut));
    return r;
}

std::string Guillemets(const std::string& nom) { return "« " + nom + " »"; }

// A name no port has yet: NAME (2), NAME (3)... cut so that the whole fits the name field.
std::string NomLibre(const std::string& base, const std::unordered_set<std::string>& pris) {
    // Tries " (2)", " (3)"… in turn and returns the first candidate whose key is not in `pris`.
    // The loop has no other exit. The caller adds the returned name to `pris`, so the next clash
    // gets the next free number.
    for (int k = 2;; ++k) {
        const std::string suffixe = " (" + std::to_string(k) + ")";
        // The base is measured and cut in Windows-1252 bytes, one byte per character, so the cut
        // never splits a UTF-8 sequence.
        std::string debut = VersWindows1252(base);
        // The base is shortened only as far as the suffix needs. With a four-byte suffix " (2)"
        // and a base already LongueurNom long, the first LongueurNom − 4 characters are kept.
        if (debut.size() + suffixe.size() > LongueurNom) debut.resize(LongueurNom - suffixe.size());
        // The candidate is built in its stored form and compared by CleNom, the same key `pris`
        // holds, so a free name cannot match a taken name under a different case or spacing.
        const std::string nom = NomStocke(VersUtf8(debut) + suffixe);
        if (!pris.count(CleNom(nom))) return nom;
    }
}

}  // namespace

std::string DiagnosticAnnuaire::Texte() const {
    if (Entier()) return {};
    // Each list shows at most 15 lines. With 20 repairs, 15 are listed, then "et 5 autre(s).".
    constexpr std::size_t MaximumLignes = 15;
    auto liste = [](const std::vector<std::string>& lignes) {
        std::string t;
        for (std::size_t i = 0; i < lignes.size() && i < MaximumLignes; ++i) t += "\n- " + lignes[i];
        if (lignes.size() > MaximumLignes) t += "\n- et " + std::to_string(lignes.size() - MaximumLignes) + " autre(s).";
        return t;
    };
    std::string t;
    if (!reparations.empty())
        t = "L'annuaire des ports était incohérent (une écriture interrompue ou une copie faite à la main). "
            "Il a été réparé sans perdre aucun port :" +
            liste(reparations);
    if (!avertissements.empty()) {
        // The blank line goes between the two parts only when both are present.
        if (!t.empty()) t += "\n\n";
        t += "À corriger dans l'annuaire des ports :" + liste(avertissements);
    }
    return t;
}

DiagnosticAnnuaire DiagnostiqueAnnuaire(const Octets& octetsPrincipaux, const Octets& octetsRattaches,
                                        const Octets& octetsIndex) {
    DiagnosticAnnuaire d;
    auto& rep = d.reparations;
    const struct {
        const Octets& o;
        const char* nom;
        std::size_t longueur;
    } fichiers[] = {{octetsPrincipaux, NomFichierPrincipaux, PortPrincipal::Longueur},
                    {octetsRattaches, NomFichierRattaches, PortRattache::Longueur},
                    {octetsIndex, NomFichierListePort, EntreeListePort::Longueur}};
    // The remainder is only reported here. Decode already skips it, so a file of 250 bytes with
    // records of 100 is read as two records and "50 octet(s)" is reported.
    for (const auto& f : fichiers)
        if (const std::size_t reste = f.o.size() % f.longueur)
            rep.push_back(std::string(f.nom) + " : " + std::to_string(reste) +
                          " octet(s) d'une fiche incomplète retirés à la fin du fichier.");

    // 1. The records: each name once, every record kept unless it repeats another exactly.
    // Each file decoded once (every maree command checks the directory): the names first, then the records.
    std::vector<PortPrincipal> principaux = Decode<PortPrincipal>(octetsPrincipaux);
    std::vector<PortRattache> rattaches = Decode<PortRattache>(octetsRattaches);
    // Every name of both files goes in before any renaming. A name generated for an early record
    // therefore cannot collide with a record read later.
    std::unordered_set<std::string> pris;
    for (const auto& p : principaux) pris.insert(CleNom(p.NomPort));
    for (const auto& p : rattaches) pris.insert(CleNom(p.NomPort));
    // Names seen so far across both kinds. A secondary port bearing a principal port's name is
    // renamed, never dropped, because exact duplicates are looked for only among records of its
    // own kind.
    std::unordered_set<std::string> vus;
    // The record kept under each name, by kind: its place in the kept list. A name holds at most one record of
    // each kind (a second one is dropped or renamed), whose bytes are compared only when another one comes.
    std::unordered_map<std::string, std::size_t> gardeP, gardeR;
    // Returns false only for a byte-for-byte repeat of the record already kept under that name in
    // the same kind. Otherwise it makes the name unique: an empty name becomes "PORT SANS NOM", or
    // the next free variant when that name is taken. It then records the name, and the caller
    // keeps the port.
    auto nomme = [&](auto& port, auto& dejaVus, const auto& gardes, const char* genre) -> bool {
        std::string cle = CleNom(port.NomPort);
        if (cle.empty()) {
            const std::string nouveau = pris.count(CleNom("PORT SANS NOM")) ? NomLibre("PORT SANS NOM", pris) : "PORT SANS NOM";
            rep.push_back(std::string("Un port ") + genre + " sans nom a été nommé " + Guillemets(nouveau) + ".");
            port.NomPort = nouveau;
            cle = CleNom(nouveau);
            pris.insert(cle);
        } else if (vus.count(cle)) {
            const auto meme = dejaVus.find(cle);
            // Compared through Encode, so every field counts. A second "X" that differs in any
            // field is kept as "X (2)".
            if (meme != dejaVus.end() && gardes[meme->second].Encode() == port.Encode()) {
                rep.push_back(Guillemets(port.NomPort) + " : fiche en double, le double a été retiré.");
                return false;
            }
            const std::string nouveau = NomLibre(port.NomPort, pris);
            rep.push_back(Guillemets(port.NomPort) + " : deux ports portaient ce nom, le second (" + genre +
                          ") a été renommé " + Guillemets(nouveau) + ".");
            port.NomPort = nouveau;
            cle = CleNom(nouveau);
            pris.insert(cle);
        }
        vus.insert(cle);
        dejaVus[cle] = gardes.size();  // the caller keeps the port at the end of its list
        return true;
    };
    // These key sets hold the final names, after renaming, so the index and reference checks below
    // match the records as repaired.
    std::unordered_set<std::string> clesPrincipaux, clesRattaches;
    for (auto& p : principaux)
        if (nomme(p, gardeP, d.principaux, "principal")) {
            clesPrincipaux.insert(CleNom(p.NomPort));
            d.principaux.push_back(std::move(p));
        }
    for (auto& p : rattaches)
        if (nomme(p, gardeR, d.rattaches, "rattaché")) {
            clesRattaches.insert(CleNom(p.NomPort));
            d.rattaches.push_back(std::move(p));
        }

    // 2. The index: one entry per record, of the record's kind.
    std::unordered_set<std::string> indexes;
    // Each entry is a copy, so its kind can be corrected before it is kept.
    for (EntreeListePort e : Decode<EntreeListePort>(octetsIndex)) {
        const std::string cle = CleNom(e.NomPort);
        const bool principal = clesPrincipaux.count(cle) > 0;
        const bool rattache = clesRattaches.count(cle) > 0;
        if (cle.empty() || (!principal && !rattache)) {
            rep.push_back(cle.empty() ? std::string("Une entrée sans nom de la liste des ports a été retirée.")
                                      : Guillemets(e.NomPort) + " : entrée de la liste des ports sans fiche, retirée.");
            continue;
        }
        // The first entry for a name is kept and later ones are dropped.
        if (!indexes.insert(cle).second) {
            rep.push_back(Guillemets(e.NomPort) + " : entrée en double dans la liste des ports, le double a été retiré.");
            continue;
        }
        // A key cannot be in both sets, because the records were made unique across kinds above.
        // The kind therefore follows the one record bearing the name.
        const std::int16_t type = principal ? PortPrincipalType : PortRattacheType;
        if (e.TypePort != type) {
            rep.push_back(Guillemets(e.NomPort) + " : l'entrée de la liste des ports n'indiquait pas le bon genre de port, "
                                                  "elle a été corrigée.");
            e.TypePort = type;
        }
        d.index.push_back(std::move(e));
    }
    // Principal ports are restored first, then secondary ports, each in record order.
    std::vector<EntreeListePort> manquantes;
    for (const auto& p : d.principaux)
        if (!indexes.count(CleNom(p.NomPort))) manquantes.push_back({p.NomPort, PortPrincipalType});
    for (const auto& p : d.rattaches)
        if (!indexes.count(CleNom(p.NomPort))) manquantes.push_back({p.NomPort, PortRattacheType});
    for (EntreeListePort& e : manquantes) {
        rep.push_back(Guillemets(e.NomPort) + " : fiche sans entrée dans la liste des ports, son entrée a été rétablie.");
        const std::string cle = CleNom(e.NomPort);
        // The new entry goes before the first entry whose key sorts after its own, or at the end.
        // In a list A, C, the entry B lands between them.
        auto it = std::find_if(d.index.begin(), d.index.end(),
                               [&](const EntreeListePort& x) { return CleNom(x.NomPort) > cle; });
        d.index.insert(it, std::move(e));
    }

    // 3. The references, which only the user can mend.
    for (const auto& p : d.rattaches)
        if (!clesPrincipaux.count(CleNom(p.PortReference)))
            d.avertissements.push_back(Guillemets(p.NomPort) + " est rattaché à " + Guillemets(p.PortReference) +
                                       ", qui n'est pas un port principal de l'annuaire : choisissez-lui un autre port "
                                       "de référence dans l'annuaire des ports.");
    return d;
}

Statut VerifieEtRepareAnnuaire(Annuaire& annuaire, DiagnosticAnnuaire& d) {
    Octets principaux, rattaches, index;
    for (auto [chemin, o] : {std::pair{annuaire.Principaux().Chemin(), &principaux},
                             std::pair{annuaire.Rattaches().Chemin(), &rattaches},
                             std::pair{annuaire.ListePort().Chemin(), &index}})
        if (Statut s = LitOctets(chemin, *o); !s) return s;
    d = DiagnostiqueAnnuaire(principaux, rattaches, index);
    // Warnings alone write nothing. `d` is already filled, so the caller can still show them.
    if (!d.AReparer()) return Statut::Succes();
    ModificationAnnuaire m(annuaire);
    if (!m.Lecture()) return m.Lecture();
    // The whole content of the three files is replaced by the repaired lists. Valide writes them
    // together.
    m.RemplaceTout(d.principaux, d.rattaches, d.index);
    if (Statut s = m.Valide(); !s)
        return Statut::Echec("L'annuaire des ports est incohérent et n'a pas pu être réparé : " + s.message);
    return Statut::Succes();
}

}  // namespace vendrelle
