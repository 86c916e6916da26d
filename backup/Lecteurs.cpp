// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lecteurs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace vendrelle {

namespace {

// /sys/block/<disk>/removable for the device of a volume ("/dev/sdb1" -> sdb).
bool PeripheriqueAmovible(const QByteArray& peripherique) {
    // Only the last path component is kept, so "/dev/sdb1" gives "sdb1". A device outside /dev/,
    // such as a network or pseudo filesystem, counts as not removable.
    QString nom = QFileInfo(QString::fromLocal8Bit(peripherique)).fileName();
    if (!QString::fromLocal8Bit(peripherique).startsWith(QStringLiteral("/dev/")) || nom.isEmpty()) return false;
    // The first try reads the name as given and the second reads the disk name derived from it.
    // For example, "sdb1" becomes "sdb", and "nvme0n1p2" loses its digits to give "nvme0n1p", then
    // its 'p' (which follows a digit) to give "nvme0n1".
    for (int essai = 0; essai < 2; ++essai) {
        QFile f(QStringLiteral("/sys/block/") + nom + QStringLiteral("/removable"));
        // Only the content "1" counts as removable. Any other content, once trimmed, counts as
        // fixed.
        if (f.open(QIODevice::ReadOnly)) return f.readAll().trimmed() == "1";
        // A partition: its disk is the name without the trailing digits (and a "p" before them).
        while (!nom.isEmpty() && nom.back().isDigit()) nom.chop(1);
        if (nom.endsWith(QLatin1Char('p')) && nom.size() > 1 && nom[nom.size() - 2].isDigit()) nom.chop(1);
    }
    return false;
}

}  // namespace

Lecteur LecteurPersonnel(const QString& dossierPersonnel) {
    return {QStringLiteral("Dossier personnel (") + dossierPersonnel + QLatin1Char(')'), dossierPersonnel, false};
}

std::vector<Lecteur> LecteursProposes(const std::vector<VolumeMonte>& volumes, const QString& dossierPersonnel) {
    std::vector<Lecteur> liste;
    for (const VolumeMonte& v : volumes) {
        // The path is cleaned so that a trailing slash or a doubled separator does not hide the
        // root "/" from the test below.
        const QString racine = QDir::cleanPath(v.racine);
        if (racine.isEmpty() || racine == QStringLiteral("/")) continue;
        const bool monteParLeBureau =
            racine.startsWith(QStringLiteral("/media/")) || racine.startsWith(QStringLiteral("/run/media/"));
        // A fixed disk mounted outside /media and /run/media is dropped, while one the desktop
        // mounted for the user is kept even when the kernel says it is fixed.
        if (!monteParLeBureau && !v.peripheriqueAmovible) continue;
        // A volume named "KEY" mounted at /media/u/KEY is shown as "KEY (/media/u/KEY)". A volume
        // with no name, or with its root as its name, shows the root alone.
        const QString nom = v.nom.isEmpty() || v.nom == racine ? racine : v.nom + QStringLiteral(" (") + racine + QLatin1Char(')');
        // Every listed volume is marked removable, and that is why Gestion opens on the first of
        // them.
        liste.push_back({nom, racine, true});
    }
    if (!dossierPersonnel.isEmpty()) liste.push_back(LecteurPersonnel(dossierPersonnel));
    return liste;
}

// This is built by the same LecteurPersonnel as the last entry of Lecteurs, so the roots match and
// Gestion adds no duplicate.
Lecteur LecteursSysteme::LecteurCourant() const { return LecteurPersonnel(QDir::homePath()); }

std::vector<Lecteur> LecteursSysteme::Lecteurs() const {
    std::vector<VolumeMonte> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            volumes.push_back({volume.rootPath(), volume.displayName(), PeripheriqueAmovible(volume.device())});
    return LecteursProposes(volumes, QDir::homePath());
}

}  // namespace vendrelle
