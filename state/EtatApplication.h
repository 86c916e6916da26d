// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state every window shares, one object per process, handed to each window:
// the folders, the open files, the current port and its start-up record, the selected
// date and the last control entered. No window keeps a copy of its own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Annuaire.h"
#include "AnnuaireLu.h"
#include "Transaction.h"
#include "Calendrier.h"
#include "Chemins.h"
#include "Enregistrements.h"
#include "FichierEnregistrements.h"
#include "Horloge.h"
#include "Port.h"
#include "Statut.h"

namespace vendrelle {

inline constexpr const char* NomFichierListe = "Liste";
inline constexpr const char* NomFichierSauvegardeListe = "SauvegardeListe";
inline constexpr const char* NomFichierDemarrage = "Demarrage";
inline constexpr const char* NomFichierParametresCarte = "Parametres carte";
// The starter directory delivered beside the program, copied on the very first start.
inline constexpr const char* NomDossierAnnuaireDepart = "Annuaire de depart";
// The port made current after that first copy, when the starter directory has it.
inline constexpr const char* PortDeDepart = "BREST";

// The directory part of making a port current: the kind from the first matching index entry, then a
// principal port's own constants (corrections 0) or a secondary port's position and corrections with its
// reference port's constants. Fields whose record is not found keep their values in `port`. Returns the
// FuseauLegal of the port's own record when that record exists. Writes nothing: `maree` uses it as is.
// The complete constants are those of the side file (ComposantesCompletes.h) for the port, or for a secondary
// port its reference port, when they agree with the ten constants; else none (ten-term model).
std::optional<float> RemplitDepuisAnnuaire(const VueAnnuaire& annuaire, std::string_view nom, Port& port);

// The complete constants that go with `port` (a principal port's own, a secondary port's reference port's),
// from the directory's side file; none when it has none for that port or they do not agree with its ten.
std::shared_ptr<const JeuComplet> JeuCompletDuPort(const VueAnnuaire& annuaire, const Port& port);

class EtatApplication {
public:
    // `horloge` must outlive the state.
    EtatApplication(Chemins chemins, const Horloge& horloge);

    // ---- Shared state (read and written by the windows) ----
    Port PortCourant;             // replaced only by ChargePortCourant* (and LitDemarrage at start)
    Date DateCourante;            // the selected day
    std::int32_t AnneeCourante = 0;
    std::int16_t MoisCourant = 0;  // 1..12
    std::int16_t JourCourant = 0;  // day of month
    double NombreJoursMois = 0;    // days of the month shown by the monthly window
    std::string ControleActif;     // control or mode entered last

    const Chemins& Dossiers() const { return chemins_; }
    const std::filesystem::path& CheminImages() const { return chemins_.CheminImages; }
    const std::filesystem::path& CheminVariables() const { return chemins_.CheminVariables; }
    const std::filesystem::path& CheminRepertoire() const { return chemins_.CheminRepertoire; }
    const Horloge& HorlogeCourante() const { return horloge_; }

    // ---- Files ----
    Annuaire& Repertoire() { return annuaire_; }                       // files 1, 2, 3
    const Annuaire& Repertoire() const { return annuaire_; }
    const FichierEnregistrements<ParametresCarte>& ParametresCartes() const { return parametresCarte_; }  // 10, read only
    FichierEnregistrements<EntreeListePort>& Liste() { return liste_; }                 // 11
    FichierEnregistrements<EntreeListePort>& SauvegardeListe() { return sauvegardeListe_; }  // 12
    FichierEnregistrements<EtatDemarrage>& Demarrage() { return demarrage_; }           // 20

    // Start-up: creates the folders Variables and Repertoire ports if needed; finishes or
    // undoes a change of the directory interrupted by a crash and removes leftover temporary
    // files; when the three directory files are all missing, copies them from
    // `annuaireDeDepart` (if that folder exists), together with the saved list of ports and,
    // when the copied index holds BREST, the start-up record making it current as the editor
    // would: one transaction, so a copy stopped halfway is simply made again at the next
    // start. Then opens the seven files in the order 1, 2, 3, 10, 11, 12, 20, creating the
    // missing ones empty ("Parametres carte" only where Images can be written); checks the
    // directory and repairs it (RapportOuverture says what was found); reads record 1 of
    // "Demarrage" into PortCourant.
    Statut OuvreFichiers(const std::filesystem::path& annuaireDeDepart = {});

    // What the check of the directory at start found and repaired, in French; empty when the
    // directory was whole. The main window tells it once.
    const std::string& RapportOuverture() const { return rapportOuverture_; }

    // The temporary files a write may leave in the folder Variables.
    Provisoires ProvisoiresDesVariables() const;

    // Record 1 of "Demarrage" (a blank record when the file is empty or damaged) into PortCourant.
    Statut LitDemarrage();
    // Record 1 of "Demarrage" as stored, Reserve included; blank when the file is empty or damaged,
    // exactly as on a first start, so that nothing of a damaged record reaches a window or is
    // carried into the next one.
    EtatDemarrage LitEtatDemarrage() const;
    // Why "Demarrage" is damaged, in French; nothing when it is sound or empty. Damaged: a length
    // other than one record, a number outside its range (BornesPort.h: NaN, 1e30 hours...), a name
    // that is not printable, or a name with no entry of that kind in ListePort.Dat.
    std::optional<std::string> ProblemeDemarrage() const;

    // DateCourante := today (HorlogeCourante), then its parts.
    void DateDuJour();
    // AnneeCourante, MoisCourant, JourCourant from DateCourante, without the clock.
    void DecomposeDateCourante();

    // Makes the named port current: record 1 of "Demarrage" is read (Reserve and any field
    // not found keep their stored values), filled from the directory (a secondary port gets
    // its reference port's FuseauTables, Fiabilite, Zo, amplitudes and situations), given
    // these three values, written back atomically, and copied into PortCourant. On a
    // failed write neither "Demarrage" nor PortCourant changes. A port whose records hold a value
    // out of range (BornesPort.h) is refused with a French message, and nothing changes either.
    Statut ChargePortCourant(std::string_view nom, float fuseauLegalHeures, std::int16_t numeroCarte,
                             std::int16_t indexListe);

    // Port selection, "&Valider": the chosen legal time is also written into the port's own
    // directory record, then ChargePortCourant.
    Statut ChargePortCourantSelection(std::string_view nom, float fuseauChoisiHeures, std::int16_t numeroCarte,
                                      std::int16_t indexListe);
    // Editor, "&Retour": FuseauLegal of the port's own record, map 1, the 0-based position
    // of its entry in ListePort.Dat (both kept as stored when the port is not found).
    Statut ChargePortCourantEditeur(std::string_view nom);
    // After a restore: the first entry of ListePort.Dat, its own FuseauLegal, map 1, index 0.
    Statut ChargePortCourantRestauration();

    // The start-up record these callers would write, read from `vue` (the directory on the disk,
    // or a change not yet written), so that it can join the change's transaction. Nothing is written.
    EtatDemarrage DemarrageEditeur(const VueAnnuaire& vue, std::string_view nom) const;
    EtatDemarrage DemarrageRestauration(const VueAnnuaire& vue) const;
    // PortCourant := the record, once it is on the disk.
    void AdopteDemarrage(const EtatDemarrage& r);

private:
    // Who asks decides where FuseauLegal, NumeroCarte and IndexListe come from.
    enum class Appelant { Selection, Editeur, Restauration };
    Statut Charge(std::string_view nom, Appelant appelant, float fuseauLegalHeures, std::int16_t numeroCarte,
                  std::int16_t indexListe);
    EtatDemarrage Prepare(const VueAnnuaire& vue, std::string_view nom, Appelant appelant, float fuseauLegalHeures,
                          std::int16_t numeroCarte, std::int16_t indexListe) const;
    Statut AmorceAnnuaire(const std::filesystem::path& annuaireDeDepart);

    Chemins chemins_;
    const Horloge& horloge_;
    Annuaire annuaire_;
    FichierEnregistrements<ParametresCarte> parametresCarte_;
    FichierEnregistrements<EntreeListePort> liste_;
    FichierEnregistrements<EntreeListePort> sauvegardeListe_;
    FichierEnregistrements<EtatDemarrage> demarrage_;
    std::string rapportOuverture_;
};

}  // namespace vendrelle
