// SPDX-License-Identifier: GPL-3.0-or-later
#include "Transaction.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

namespace vendrelle {
namespace fs = std::filesystem;
namespace {

// Every journal starts with this line; LitJournal refuses any file that does not.
constexpr const char* EnTeteJournal = "JOURNAL VENDRELLE 1\n";

std::uint64_t Empreinte(const std::uint8_t* octets, std::size_t n) {
    // FNV-1a, 64 bits: enough to tell a complete file from a torn or foreign one.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    // Each byte is XORed in, then the hash is multiplied by the 64-bit FNV prime; unsigned
    // arithmetic wraps modulo 2^64.
    for (std::size_t i = 0; i < n; ++i) {
        h ^= octets[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}
std::uint64_t Empreinte(const Octets& o) { return Empreinte(o.data(), o.size()); }
std::uint64_t Empreinte(const std::string& s) {
    return Empreinte(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// When the path cannot be made absolute it is kept as given; lexical normalisation makes "d/./f"
// and "d/f" compare equal in Remplace and in the sets of folders.
fs::path Absolu(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// The staged copy is the live path with SuffixePrepare appended, so it stays in the same folder
// and its later rename never crosses folders.
fs::path Prepare(const fs::path& vivant) { return fs::path(vivant.string() + SuffixePrepare); }

struct EntreeJournal {
    fs::path chemin;  // absolute
    std::uintmax_t taille = 0;
    std::uint64_t empreinte = 0;
};

// Layout: header, count, then for each file "length:relative-path" on one line and "size
// hex-fingerprint" on the next, then "FIN" and the fingerprint of everything before it. For
// "a.dat" the first line is "5:a.dat". The length prefix lets a path holding ':' or a newline be
// read back.
std::string TexteJournal(const fs::path& dossier, const std::vector<EntreeJournal>& entrees) {
    std::ostringstream t;
    t << EnTeteJournal << entrees.size() << '\n';
    for (const EntreeJournal& e : entrees) {
        const std::string relatif = e.chemin.lexically_relative(dossier).generic_string();
        t << relatif.size() << ':' << relatif << '\n' << e.taille << ' ' << std::hex << e.empreinte << std::dec << '\n';
    }
    std::string corps = t.str();
    std::ostringstream fin;
    // The trailer covers the whole body, so a journal cut short or altered fails the check in
    // LitJournal.
    fin << "FIN " << std::hex << Empreinte(corps) << '\n';
    return corps + fin.str();
}

// Nothing when the journal is torn, damaged or of another kind.
std::optional<std::vector<EntreeJournal>> LitJournal(const fs::path& dossier, const Octets& octets) {
    const std::string texte(octets.begin(), octets.end());
    // The last "FIN " is taken, since a file path inside the body may itself contain those
    // letters.
    const std::size_t fin = texte.rfind("FIN ");
    if (fin == std::string::npos || texte.compare(0, std::string(EnTeteJournal).size(), EnTeteJournal) != 0)
        return std::nullopt;
    const std::string corps = texte.substr(0, fin);
    std::istringstream queue(texte.substr(fin + 4));
    std::uint64_t attendue = 0;
    if (!(queue >> std::hex >> attendue) || attendue != Empreinte(corps)) return std::nullopt;

    std::istringstream l(corps.substr(std::string(EnTeteJournal).size()));
    std::size_t nombre = 0;
    // Counts above 1000 files or 4096-byte paths are refused before any buffer is allocated.
    if (!(l >> nombre) || l.get() != '\n' || nombre > 1000) return std::nullopt;
    std::vector<EntreeJournal> entrees;
    for (std::size_t k = 0; k < nombre; ++k) {
        std::size_t longueur = 0;
        if (!(l >> longueur) || l.get() != ':' || longueur > 4096) return std::nullopt;
        std::string relatif(longueur, '\0');
        if (!l.read(relatif.data(), static_cast<std::streamsize>(longueur)) || l.get() != '\n') return std::nullopt;
        EntreeJournal e;
        if (!(l >> e.taille >> std::hex >> e.empreinte >> std::dec) || l.get() != '\n') return std::nullopt;
        // Paths are rebuilt against the folder handed to LitJournal, the same folder that
        // TexteJournal wrote them relative to.
        e.chemin = (dossier / fs::path(relatif)).lexically_normal();
        entrees.push_back(std::move(e));
    }
    return entrees;
}

// symlink_status makes a dangling link count as present; with the error_code overload, an error
// reads as absent instead of throwing.
bool Existe(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool Correspond(const fs::path& fichier, const EntreeJournal& e) {
    // The size is checked first, so a file of the wrong length is refused without being read.
    if (TailleFichier(fichier) != e.taille) return false;
    Octets o;
    return LitOctets(fichier, o) && o.size() == e.taille && Empreinte(o) == e.empreinte;
}

}  // namespace

Transaction::Transaction(fs::path dossierJournal, SystemeFichiers& systeme)
    : dossierJournal_(Absolu(dossierJournal)), systeme_(systeme) {}

// Giving the same file twice keeps a single entry holding the last content; paths are compared
// after Absolu.
void Transaction::Remplace(const fs::path& fichier, Octets contenu) {
    const fs::path chemin = Absolu(fichier);
    for (Fichier& f : fichiers_)
        if (f.chemin == chemin) {
            f.contenu = std::move(contenu);
            return;
        }
    fichiers_.push_back({chemin, std::move(contenu)});
}

Statut Transaction::Abandonne(const Statut& cause) {
    // Best effort: whatever stays behind has no journal and is removed at the next opening.
    (void)systeme_.Supprime(dossierJournal_ / NomJournalProvisoire);
    // Only staged copies and the provisional journal are removed; no live file has been touched
    // yet, which is what the message below states.
    for (const Fichier& f : fichiers_) (void)systeme_.Supprime(Prepare(f.chemin));
    return Statut::Echec(cause.message + " L'annuaire des ports est resté tel qu'il était.");
}

Statut Transaction::Valide() {
    if (fichiers_.empty()) return Statut::Succes();
    // An earlier decided transaction is finished, and leftovers are cleared, before this one
    // writes any staged file.
    if (Statut s = RetablitTransaction(dossierJournal_, systeme_); !s) return s;

    // 1. Every new file complete and on the disk beside its live file.
    for (const Fichier& f : fichiers_) {
        if (Statut s = systeme_.Ecrit(Prepare(f.chemin), f.contenu); !s) return Abandonne(s);
        if (Statut s = systeme_.Vide(Prepare(f.chemin)); !s) return Abandonne(s);
    }
    std::set<fs::path> dossiers;
    for (const Fichier& f : fichiers_) dossiers.insert(f.chemin.parent_path());

    // With one file the rename alone switches it in one step, so no journal is written; a failed
    // folder flush is ignored because the new file is already live.
    if (fichiers_.size() == 1) {
        const Fichier& f = fichiers_.front();
        if (Statut s = systeme_.Renomme(Prepare(f.chemin), f.chemin); !s) return Abandonne(s);
        (void)systeme_.VideDossier(f.chemin.parent_path());
        return Statut::Succes();
    }

    // 2. The decision.
    std::vector<EntreeJournal> entrees;
    // The size and fingerprint of each file let recovery tell a complete staged copy from a torn
    // one.
    for (const Fichier& f : fichiers_) entrees.push_back({f.chemin, f.contenu.size(), Empreinte(f.contenu)});
    const std::string texte = TexteJournal(dossierJournal_, entrees);
    const fs::path journal = dossierJournal_ / NomJournal;
    const fs::path provisoire = dossierJournal_ / NomJournalProvisoire;
    // The staged files must be visible in their folders before the journal that names them.
    for (const fs::path& d : dossiers)
        if (d != dossierJournal_)
            if (Statut s = systeme_.VideDossier(d); !s) return Abandonne(s);
    // The journal is written under a provisional name, flushed, then renamed, so under its final
    // name it is always complete. Any failure up to that rename leaves the old directory.
    if (Statut s = systeme_.Ecrit(provisoire, Octets(texte.begin(), texte.end())); !s) return Abandonne(s);
    if (Statut s = systeme_.Vide(provisoire); !s) return Abandonne(s);
    if (Statut s = systeme_.Renomme(provisoire, journal); !s) return Abandonne(s);

    // From here on the change is decided: should anything fail, it is finished by RetablitTransaction,
    // now or at the next opening.
    auto acheve = [&](const Statut& cause) {
        // Recovery is tried at once; if it finishes the switch, the call reports success.
        if (RetablitTransaction(dossierJournal_, systeme_)) return Statut::Succes();
        return Statut::Echec(cause.message +
                             " La modification de l'annuaire des ports est enregistrée mais n'a pas pu être achevée ;"
                             " elle le sera à sa prochaine ouverture.");
    };
    // The journal's rename must reach the disk before any live file is replaced; otherwise a crash
    // could leave some files switched and no journal to finish the rest.
    if (Statut s = systeme_.VideDossier(dossierJournal_); !s) return acheve(s);

    // 3. The switch.
    for (const Fichier& f : fichiers_)
        if (Statut s = systeme_.Renomme(Prepare(f.chemin), f.chemin); !s) return acheve(s);
    // The renames are made durable before the journal is removed.
    for (const fs::path& d : dossiers)
        if (Statut s = systeme_.VideDossier(d); !s) return acheve(s);

    // 4. Done. Its removal need not wait for the disk: a journal found again would only be found
    // already carried out.
    (void)systeme_.Supprime(journal);
    return Statut::Succes();
}

// A journal under its final name marks a decided change that may not be finished yet.
bool JournalPresent(const fs::path& dossier) { return Existe(dossier / NomJournal); }

Statut RetablitTransaction(const fs::path& dossierDonne, SystemeFichiers& systeme,
                           const std::vector<Provisoires>& nettoyage, BilanRetablissement* bilan) {
    BilanRetablissement local;
    // The caller's report is optional; without one, the counts go to a local value that is thrown
    // away.
    BilanRetablissement& b = bilan ? *bilan : local;
    const fs::path dossier = Absolu(dossierDonne);
    const fs::path journal = dossier / NomJournal;

    if (Existe(journal)) {
        Octets octets;
        std::optional<std::vector<EntreeJournal>> entrees;
        if (LitOctets(journal, octets)) entrees = LitJournal(dossier, octets);
        // An unreadable journal is deleted and flagged in the report, and its files are left as
        // they stand.
        if (!entrees) {
            // Only ever renamed into place complete: a damaged journal is a damaged disk. The check of
            // the directory that follows an opening repairs what it can.
            b.journalIllisible = true;
            if (Statut s = systeme.Supprime(journal); !s) return s;
        } else {
            std::set<fs::path> dossiers;
            for (const EntreeJournal& e : *entrees) {
                const fs::path prepare = Prepare(e.chemin);
                dossiers.insert(e.chemin.parent_path());
                // A staged copy that matches its entry is renamed in, which rolls the change
                // forward. One that does not match is flagged and deleted. With no staged copy,
                // the rename has already happened, and the live file is checked against the entry
                // instead.
                if (Existe(prepare)) {
                    if (Correspond(prepare, e)) {
                        if (Statut s = systeme.Renomme(prepare, e.chemin); !s) return s;
                    } else {
                        b.fichiersDouteux.push_back(e.chemin.filename().string());
                        if (Statut s = systeme.Supprime(prepare); !s) return s;
                    }
                } else if (!Correspond(e.chemin, e)) {
                    b.fichiersDouteux.push_back(e.chemin.filename().string());
                }
            }
            // Folders are flushed before the journal is removed, so the renames are durable while
            // the journal still exists to redo them.
            for (const fs::path& d : dossiers)
                if (Statut s = systeme.VideDossier(d); !s) return s;
            if (Statut s = systeme.Supprime(journal); !s) return s;
            if (Statut s = systeme.VideDossier(dossier); !s) return s;
            b.acheve = true;
        }
    }

    // Removes one leftover if present and counts it; removing a staged copy means a transaction
    // was abandoned before its decision, which sets `annule`.
    auto supprime = [&](const fs::path& p, bool prepare) -> Statut {
        if (!Existe(p)) return Statut::Succes();
        if (Statut s = systeme.Supprime(p); !s) return s;
        ++b.provisoiresSupprimes;
        if (prepare) b.annule = true;
        return Statut::Succes();
    };
    // A provisional journal that was never renamed belongs to an undecided change and is simply
    // dropped.
    if (Statut s = supprime(dossier / NomJournalProvisoire, false); !s) return s;
    for (const Provisoires& p : nettoyage) {
        for (const std::string& nom : p.noms) {
            // For each name given, the staged copy and the ".provisoire" and ".charge" files
            // beside it are removed; names in `autres` are removed as written.
            if (Statut s = supprime(p.dossier / (nom + SuffixePrepare), true); !s) return s;
            for (const char* suffixe : {".provisoire", ".charge"})
                if (Statut s = supprime(p.dossier / (nom + suffixe), false); !s) return s;
        }
        for (const std::string& nom : p.autres)
            if (Statut s = supprime(p.dossier / nom, false); !s) return s;
    }
    return Statut::Succes();
}

}  // namespace vendrelle
