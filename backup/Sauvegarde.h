// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Backup of the port directory to the root of a removable drive, and its restore.
// A backup is the directory's files (FichiersAnnuaire) copied record for record under their own names,
// with the side file of the complete constants (a backup made before it existed has none).
//
// Both directions are one transaction (Transaction.h): a backup is staged on the drive beside the
// older one and switched in by the journal on the drive, so the drive holds the older backup or
// the new one, whole; a restore switches the program's directory, its saved list of ports and its
// start-up record together, so after a crash the program has its old directory or the loaded one.
// A drive is checked before anything is loaded: whole records, an index that agrees with the data.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "Annuaire.h"
#include "FichierBrut.h"
#include "Statut.h"
#include "SystemeFichiers.h"

namespace vendrelle {

class EtatApplication;

inline constexpr const char* MessageSauvegardeImpossible =
    "Le lecteur est vide ou la disquette est pleine ou protégée en ecriture!";
inline constexpr const char* MessagePasDeListeDePorts = "Le lecteur spécifié ne contient pas de liste de ports!";
inline constexpr const char* MessageLecteurInvalide = "Vous avez spécifié un lecteur invalide ou vide!";
inline constexpr const char* MessageSauvegardeAbimee =
    "La sauvegarde du lecteur spécifié est incomplète ou abîmée ; l'annuaire des ports n'a pas été modifié.";

// Reads a whole file; replaceable so that tests can make a read fail.
using LectureFichier = std::function<Statut(const std::filesystem::path&, Octets&)>;

// Whether the drive's root can be used at all (exists, is a folder, can be listed).
bool LecteurUtilisable(const std::filesystem::path& racineLecteur);

// Copies the whole records of the directory's files to the root of the drive, replacing any older
// (even longer) backup. On failure: MessageSauvegardeImpossible, and the drive keeps its previous backup.
Statut SauvegardeAnnuaire(const std::filesystem::path& repertoire, const std::filesystem::path& racineLecteur,
                          SystemeFichiers& systeme = SystemeFichiersReel());

// What a drive holds, once checked.
struct ComptesSauvegarde {
    std::array<std::size_t, FichiersAnnuaire.size()> enregistrements{};  // records of each file
    std::array<Octets, FichiersAnnuaire.size()> octets;                 // the files as read
    std::optional<Octets> composantes;  // the side file of the complete constants, when the drive has one
    std::size_t portsComplets = 0;      // ports with complete constants in it
    std::size_t NombrePorts() const { return enregistrements[2]; }
};

// A backup interrupted on the drive is finished or undone first. Then: no index entry (missing
// files count as empty) or an unreadable file gives MessagePasDeListeDePorts; a file that is not
// whole records, an index that disagrees with the data, or a side file of complete constants that
// cannot be read whole, gives MessageSauvegardeAbimee and what is wrong.
Statut VerifieSauvegarde(const std::filesystem::path& racineLecteur, ComptesSauvegarde& comptes,
                         const LectureFichier& lecture = {}, SystemeFichiers& systeme = SystemeFichiersReel());

// The question asked before a load replaces the program's directory of `portsActuels` ports; it
// says when the backup has no complete constants (made by an older version).
std::string QuestionChargement(const ComptesSauvegarde& comptes, int portsActuels);

// Checks the drive, then replaces, in one transaction, the program's directory with the drive's,
// "SauvegardeListe" with the new index, and the start-up record with the first port of the new
// index (Reinitialise); PortCourant follows. The side file of the complete constants is the
// drive's, or, from a backup without one, a directory without complete constants. A check failure gives its message and changes nothing;
// a failure of the writes leaves the program's directory as it was and says so.
Statut ChargeAnnuaire(EtatApplication& etat, const std::filesystem::path& racineLecteur,
                      const LectureFichier& lecture = {});

// "SauvegardeListe" rebuilt from the index, and its first port made current (map 1, index 0), together.
Statut Reinitialise(EtatApplication& etat);

}  // namespace vendrelle
