// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A change to several files that reaches the disk whole or not at all.
//
//   1. every new file is written complete beside its live file ("<name>.nouveau") and flushed;
//   2. the journal, listing each file with the size and checksum of its new content, is
//      written under a temporary name, flushed, renamed "Annuaire.journal" and the folder
//      flushed: from this instant the change is decided;
//   3. each new file is renamed over its live file, and the folders flushed;
//   4. the journal is removed.
//
// Whoever opens the folder next calls RetablitTransaction first: a journal in place means
// step 3 may have stopped halfway, and it is finished (every new file still waiting is
// renamed, after its checksum is found right); no journal means the change never happened,
// and the new files are removed. After a crash at any instant, the files are therefore all
// old or all new. A change to a single file skips the journal: its rename alone is atomic.
//
// The files may lie in other folders than the journal (the start-up record and the saved
// list of ports join the restore of a backup): the journal names them relative to its own
// folder.
#include <filesystem>
#include <string>
#include <vector>

#include "FichierBrut.h"
#include "Statut.h"
#include "SystemeFichiers.h"

namespace vendrelle {

inline constexpr const char* NomJournal = "Annuaire.journal";
inline constexpr const char* NomJournalProvisoire = "Annuaire.journal.provisoire";
// The new content of "X" waits as "X.nouveau" until it is switched in.
inline constexpr const char* SuffixePrepare = ".nouveau";

class Transaction {
public:
    explicit Transaction(std::filesystem::path dossierJournal, SystemeFichiers& systeme = SystemeFichiersReel());

    // The whole new content of `fichier` (given again, the later content wins).
    void Remplace(const std::filesystem::path& fichier, Octets contenu);
    bool EstVide() const { return fichiers_.empty(); }
    std::size_t NombreFichiers() const { return fichiers_.size(); }

    // An interrupted earlier change is finished or undone first; then the protocol above.
    // On failure before the decision the files are as they were and the message says so;
    // after it, the change is completed at once if the disk allows, or else at the next
    // opening, and the message says that.
    Statut Valide();

private:
    struct Fichier {
        std::filesystem::path chemin;
        Octets contenu;
    };
    Statut Abandonne(const Statut& cause);

    std::filesystem::path dossierJournal_;
    SystemeFichiers& systeme_;
    std::vector<Fichier> fichiers_;
};

// What RetablitTransaction found.
struct BilanRetablissement {
    bool acheve = false;         // a journal was found and the change finished
    bool annule = false;         // new files without a journal were removed (a change that never happened)
    bool journalIllisible = false;  // a damaged journal was set aside
    std::vector<std::string> fichiersDouteux;  // files whose new content could not be verified
    int provisoiresSupprimes = 0;  // leftover temporary files removed
};

// Temporary files left in a folder by an interrupted write: for each name, "<name>.nouveau",
// "<name>.provisoire", "<name>.charge", plus the names of `autres` as they are.
struct Provisoires {
    std::filesystem::path dossier;
    std::vector<std::string> noms;
    std::vector<std::string> autres;
};

// Finishes or undoes an interrupted change whose journal lives in `dossierJournal`, then removes
// the leftover temporary files of `nettoyage` and the journal's own. Fails only when the disk
// refuses a write; the files are then left for the next attempt.
Statut RetablitTransaction(const std::filesystem::path& dossierJournal, SystemeFichiers& systeme,
                           const std::vector<Provisoires>& nettoyage = {}, BilanRetablissement* bilan = nullptr);

// True when `dossier` holds a journal (a change decided but perhaps not finished).
bool JournalPresent(const std::filesystem::path& dossier);

}  // namespace vendrelle
