// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drives the directory can be saved to: the removable media mounted on the machine (USB keys,
// cards), and the user's home folder. The root of the system and the fixed disks mounted on it are
// never offered: a backup there would land among the system's files.
#include <QString>
#include <vector>

namespace vendrelle {

struct Lecteur {
    QString designation;  // what the list shows
    QString racine;       // root folder of the drive
    bool amovible = false;
};

class FournisseurLecteurs {
public:
    virtual ~FournisseurLecteurs() = default;
    virtual std::vector<Lecteur> Lecteurs() const = 0;
    // The drive the window comes back to: the user's home folder.
    virtual Lecteur LecteurCourant() const = 0;
};

// One mounted volume as the system describes it.
struct VolumeMonte {
    QString racine;
    QString nom;
    bool peripheriqueAmovible = false;  // the kernel says the device is removable
};

// The removable volumes among `volumes`, then the home folder: a volume counts when the desktop
// mounted it for the user (/media, /run/media) or its device is removable; the system's root never.
std::vector<Lecteur> LecteursProposes(const std::vector<VolumeMonte>& volumes, const QString& dossierPersonnel);
Lecteur LecteurPersonnel(const QString& dossierPersonnel);

// Mounted volumes of this machine.
class LecteursSysteme : public FournisseurLecteurs {
public:
    std::vector<Lecteur> Lecteurs() const override;
    Lecteur LecteurCourant() const override;
};

// For tests: folders standing for drives.
class LecteursFixes : public FournisseurLecteurs {
public:
    std::vector<Lecteur> liste;
    Lecteur courant;
    std::vector<Lecteur> Lecteurs() const override { return liste; }
    Lecteur LecteurCourant() const override { return courant; }
};

}  // namespace vendrelle
