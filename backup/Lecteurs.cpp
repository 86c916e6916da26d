#include "Lecteurs.h"

#include <QStorageInfo>

namespace vendrelle {

namespace {
bool EstAmovible(const QStorageInfo& volume) {
    const QString racine = volume.rootPath();
    return racine.startsWith(QStringLiteral("/media/")) || racine.startsWith(QStringLiteral("/run/media/")) ||
           racine.startsWith(QStringLiteral("/mnt/"));
}

Lecteur VersLecteur(const QStorageInfo& volume, bool amovible) {
    QString nom = volume.displayName();
    if (nom.isEmpty() || nom == volume.rootPath()) nom = volume.rootPath();
    else nom = nom + QStringLiteral(" (") + volume.rootPath() + QLatin1Char(')');
    return {nom, volume.rootPath(), amovible};
}
}  // namespace

Lecteur LecteursSysteme::LecteurCourant() const {
    const QStorageInfo volume(dossierDonnees_);
    return VersLecteur(volume, EstAmovible(volume));
}

std::vector<Lecteur> LecteursSysteme::Lecteurs() const {
    std::vector<Lecteur> liste;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && EstAmovible(volume)) liste.push_back(VersLecteur(volume, true));
    const Lecteur courant = LecteurCourant();
    bool present = false;
    for (const Lecteur& l : liste) present = present || l.racine == courant.racine;
    if (!present) liste.push_back(courant);
    return liste;
}

}  // namespace vendrelle
