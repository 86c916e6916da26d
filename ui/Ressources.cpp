#include "Ressources.h"

#include <QFileInfo>

namespace vendrelle {

QString TrouveFichierSansCasse(const QString& dossier, const QString& nom) {
    const QDir repertoire(dossier);
    const QString exact = repertoire.filePath(nom);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entrees = repertoire.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entree : entrees)
        if (entree.compare(nom, Qt::CaseInsensitive) == 0) return repertoire.filePath(entree);
    return exact;
}

QPixmap ChargeImage(const QString& dossierImages, const QString& nom) {
    QPixmap image;
    image.load(TrouveFichierSansCasse(dossierImages, nom));
    return image;
}

void InstallePolicesDeSubstitution() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
}

QFont PoliceEcran(const QString& famille, double points, bool gras) {
    QFont police(famille);
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}

}  // namespace vendrelle
