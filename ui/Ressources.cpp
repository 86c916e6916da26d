// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ressources.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vendrelle {

// Tries the exact path first. Otherwise it takes the first file entry, hidden ones included, whose
// name equals the one asked for when case is ignored.
QString TrouveFichierSansCasse(const QString& dossier, const QString& nom) {
    const QDir repertoire(dossier);
    const QString exact = repertoire.filePath(nom);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entrees = repertoire.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entree : entrees)
        if (entree.compare(nom, Qt::CaseInsensitive) == 0) return repertoire.filePath(entree);
    // The unmatched exact path is returned, so a caller's load simply fails and gives a null
    // pixmap.
    return exact;
}

QPixmap ChargeImage(const QString& dossierImages, const QString& nom) {
    QPixmap image;
    image.load(TrouveFichierSansCasse(dossierImages, nom));
    return image;
}

void InstallePolicesDeSubstitution() {
    // When a layout names a family the system lacks, Qt tries these substitutes in the order
    // listed.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
}

bool InstalleTraductionsQt() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    const QLocale francais(QLocale::French, QLocale::France);
    // The default locale becomes French before the load is tried, so it stays French even when
    // this function then returns false.
    QLocale::setDefault(francais);
    // The translator is parented to the application so that it lives as long as the application
    // does. A translator that fails to load is deleted here instead, because it would never be
    // installed.
    auto* traducteur = new QTranslator(application);
    if (!traducteur->load(francais, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducteur;
        return false;
    }
    return QCoreApplication::installTranslator(traducteur);
}

QFont PoliceEcran(const QString& famille, double points, bool gras) {
    QFont police(famille);
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}

}  // namespace vendrelle
