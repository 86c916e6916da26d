// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operations of the port directory editor without the window: showing a port,
// creating, changing and deleting ports, and the closing sequence of "&Retour".
//
// An operation asks the user through an Interlocuteur (the window turns each question into
// a message box; a test answers from a script), changes the directory, ControleActif and
// the fields it is given, and returns a Suite telling the window what to do on screen.
//
// Writes: all the writes of one operation are prepared in memory and reach the disk as one
// transaction (ModificationAnnuaire): should it fail, or the program stop, the directory is
// the old one or the new one, never half of each, and the user is told.
#include <optional>
#include <string>
#include <vector>

#include "EtatApplication.h"
#include "SaisiePortChamps.h"

namespace vendrelle {

// The boxes the editor shows, by the buttons and icon they have in the window:
//   BoiteRecommencer     Retry, Cancel; exclamation
//   Avis                 OK, Cancel; information
//   Avertissement        OK; exclamation
//   Confirmation         Yes, No; question (before a change)
//   QuestionTroisVoies   Yes, No, Cancel; no icon (keeping the secondary ports of a changed port)
//   QuestionSuppression  Yes, No; question
//   QuestionCascade      Yes, No; no icon (deleting the secondary ports too)
//   ErreurEcriture       OK; exclamation (a file could not be written)
enum class GenreQuestion {
    BoiteRecommencer,
    Avis,
    Avertissement,
    Confirmation,
    QuestionTroisVoies,
    QuestionSuppression,
    QuestionCascade,
    ErreurEcriture
};
enum class Reponse { Ok, Annuler, Recommencer, Oui, Non };

struct Question {
    GenreQuestion genre;
    std::string texte;
};

class Interlocuteur {
public:
    virtual ~Interlocuteur() = default;
    virtual Reponse Demande(const Question& question) = 0;
};

enum class ChampCible { Aucun, Combo1, Combo2 };

// What the window does once an operation returns.
struct Suite {
    enum class Genre {
        RienFait,       // nothing
        Abandon,        // ControleActif emptied: lay the window out with no mode
        RetourChamp,    // the fields (possibly changed) shown again, the focus in `champ` with its text selected
        Termine,        // the directory changed: refill the name lists, lay out with no mode
        Reaffiche,      // show the port again as stored (EditionPort)
        EchecEcriture,  // a write failed and the directory is as it was; the message has been shown
    };
    Genre genre = Genre::RienFait;
    ChampCible champ = ChampCible::Aucun;
};

class SaisiePortOperations {
public:
    SaisiePortOperations(EtatApplication& etat, Interlocuteur& interlocuteur);

    // The window's load: the three counters from the files, no port shown or applied, no change.
    void Charge();

    // ---- State ----
    const std::string& ControleActif() const { return etat_.ControleActif; }
    const std::string& PortEdite() const { return portEdite_; }
    int IndexPortEdite() const { return indexPortEdite_; }  // 1-based position in ListePort.Dat, 0 for none
    const std::string& DernierPortApplique() const { return dernierPortApplique_; }
    bool AnnuaireModifie() const { return annuaireModifie_; }
    const Corrections& AjustementCorrections() const { return ajustementCorrections_; }
    int NombrePrincipaux() const { return nombrePrincipaux_; }
    int NombreRattaches() const { return nombreRattaches_; }
    int NombrePorts() const { return nombrePorts_; }

    // The items of the two name lists: every name of ListePort.Dat in file order, padded to 36.
    std::vector<std::string> NomsDesPorts() const;

    // ---- Buttons ----

    // "&Nouveau": no port shown any more, mode "NP" or "NR" by the kind chosen (kept when none is).
    void Nouveau(bool option1, bool option2);

    // "&Editer": PortEdite := the name box as it stands, IndexPortEdite := the position of its
    // entry (kept when none matches). The window then calls EditionPort.
    void Editer(const std::string& texteCombo2);

    // The port named PortEdite as stored. Nothing, after the warning "Port Sélectionné
    // inconnu!" and with the mode emptied, when the index has no such port.
    std::optional<PortAffiche> EditionPort();

    // "&Appliquer": creation in the modes "N…", change in "EPM" and "ERM", nothing otherwise.
    // A changed principal port keeps its complete constants (under its new name) unless any of its
    // ten constants, Zo or FuseauTables changes or it becomes secondary: they are then dropped, and
    // the confirmation says so when they were in use.
    // `champs` are the window's fields; the checks may change Combo1, Combo2 and Combo6.
    Suite Appliquer(ChampsSaisie& champs);

    // "&Supprimer".
    Suite Supprimer();

    // "&Retour", step 1: when the directory changed during this visit, saves the index to
    // "SauvegardeListe" and makes a port current. True when a port was made current: the
    // window then shows its daily curve before FinRetour.
    bool Retour();
    // "&Retour", step 2: no change, no port applied or shown, no mode.
    void FinRetour();

private:
    Suite EnregistreNouveauPort(ChampsSaisie& champs);
    Suite Modification(ChampsSaisie& champs);
    Suite SuppressionPort();

    // The reference port checks: on success Combo1 := the principal port R and the
    // corrections of an intermediate secondary port are in AjustementCorrections.
    // `modification`: the checks of a change (a port cannot name itself; Combo6 shows R's
    // time zone; Cancel in a retry box abandons the change).
    std::optional<Suite> VerifieReference(ChampsSaisie& champs, bool modification, const std::string& modeCible);

    // A retry box: Retry goes back to the box (filled with 36 spaces first when `espaces`),
    // in `modeCible`; Cancel abandons.
    Suite Recommence(const std::string& texte, ChampsSaisie& champs, ChampCible champ, bool espaces,
                     const std::string& modeCible);
    Suite RetourChamp(ChampCible champ, const std::string& mode);
    // No mode, no port shown; nothing has been written.
    Suite Abandonne();
    // After a failed write: the user told (the transaction left the directory whole).
    Suite EchoueEcriture(const Statut& echec);
    // The directory changed: no mode (and no port shown when `videEdition`).
    Suite Termine(bool videEdition);

    std::string ListeRattaches(const std::string& nomPrincipal, int espaces) const;
    bool NomDejaPris(const std::string& nom, int positionIgnoree) const;
    std::string PortARendreCourant() const;
    void RecompteCompteurs();
    Reponse Demande(GenreQuestion genre, const std::string& texte) { return interlocuteur_.Demande({genre, texte}); }

    EtatApplication& etat_;
    Annuaire& annuaire_;
    Interlocuteur& interlocuteur_;

    std::string portEdite_;
    int indexPortEdite_ = 0;
    std::string dernierPortApplique_;
    bool annuaireModifie_ = false;
    Corrections ajustementCorrections_{};
    int nombrePrincipaux_ = 0;
    int nombreRattaches_ = 0;
    int nombrePorts_ = 0;
};

// The message shown when the editor opens (OK goes on, Cancel closes the editor).
std::string TexteAccueilEditeur();

}  // namespace vendrelle
