#pragma once
// The drives the directory can be saved to: the removable media mounted on the machine (USB keys,
// cards) and the drive that holds the program's directory.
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
    // The drive that is current when the window opens (the one holding the program's data).
    virtual Lecteur LecteurCourant() const = 0;
};

// Mounted volumes: those under /media, /run/media or /mnt count as removable.
class LecteursSysteme : public FournisseurLecteurs {
public:
    explicit LecteursSysteme(QString dossierDonnees) : dossierDonnees_(std::move(dossierDonnees)) {}
    std::vector<Lecteur> Lecteurs() const override;
    Lecteur LecteurCourant() const override;

private:
    QString dossierDonnees_;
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
