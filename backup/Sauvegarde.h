#pragma once
// Backup of the port directory to the root of a removable drive, and its restore.
// A backup is the three directory files copied record for record under their own names.
//
// Both directions are made safe against a failure halfway: a backup is first written under
// temporary names and only then renamed, so a file that carries a directory name on the drive is
// always complete; a restore reads the three files whole, stages them beside the program's
// files, and swaps them in only when all three are ready, so the program's directory is replaced
// whole or not at all.
#include <array>
#include <filesystem>
#include <functional>

#include "FichierBrut.h"
#include "Statut.h"

namespace vendrelle {

class EtatApplication;

inline constexpr const char* MessageSauvegardeImpossible =
    "Le lecteur est vide ou la disquette est pleine ou protégée en ecriture!";
inline constexpr const char* MessagePasDeListeDePorts = "Le lecteur spécifié ne contient pas de liste de ports!";
inline constexpr const char* MessageLecteurInvalide = "Vous avez spécifié un lecteur invalide ou vide!";

struct FichierAnnuaire {
    const char* nom;
    std::size_t longueurEnregistrement;
};
// In the order every operation takes them.
inline constexpr std::array<FichierAnnuaire, 3> FichiersAnnuaire = {{
    {"PortPrincipaux.dat", 149},
    {"PortRattaches.dat", 127},
    {"ListePort.Dat", 38},
}};

// Reads a whole file; replaceable so that tests can make a read fail halfway.
using LectureFichier = std::function<Statut(const std::filesystem::path&, Octets&)>;

// Whether the drive's root can be used at all (exists, is a folder, can be listed).
bool LecteurUtilisable(const std::filesystem::path& racineLecteur);

// Copies the whole records of the three files of `repertoire` to the root of the drive, replacing any
// older (even longer) backup. On failure: MessageSauvegardeImpossible, and the drive keeps its previous files.
Statut SauvegardeAnnuaire(const std::filesystem::path& repertoire, const std::filesystem::path& racineLecteur);

// Record counts of the drive's three files when each holds more than 4 bytes (a missing file is empty);
// otherwise MessagePasDeListeDePorts.
struct ComptesSauvegarde {
    std::array<std::size_t, 3> enregistrements{};
};
Statut VerifieSauvegarde(const std::filesystem::path& racineLecteur, ComptesSauvegarde& comptes,
                         const LectureFichier& lecture = {});

// Checks the drive, then replaces the program's three directory files with the drive's whole records
// (all three or none), then `Reinitialise`. A check failure gives MessagePasDeListeDePorts; a failure
// after the checks leaves the program's directory as it was and says so.
Statut ChargeAnnuaire(EtatApplication& etat, const std::filesystem::path& racineLecteur,
                      const LectureFichier& lecture = {});

// "SauvegardeListe" rebuilt from the new index, and its first port made current (map 1, index 0).
Statut Reinitialise(EtatApplication& etat);

}  // namespace vendrelle
