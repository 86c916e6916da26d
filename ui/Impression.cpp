// SPDX-License-Identifier: GPL-3.0-or-later
#include "Impression.h"

#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <cmath>

namespace vendrelle {

DocumentImprime::DocumentImprime(std::unique_ptr<QPagedPaintDevice> support) : support_(std::move(support)) {
    // A device that cannot be opened (a file that cannot be written) is left alone: the caller sees an
    // inactive painter and says so in its own words.
    if (!peintre_.begin(support_.get())) {
        termine_ = true;
        return;
    }
    // The painter is scaled so that one unit is a twip, 1/1440 inch. At 1200 dpi that is about
    // 0.833 device units per twip, so a width of 9921 units gives 11906 twips.
    const double pointsParTwip = support_->logicalDpiX() / 1440.0;
    peintre_.scale(pointsParTwip, support_->logicalDpiY() / 1440.0);
    largeurTwips_ = support_->width() / pointsParTwip;
    hauteurTwips_ = support_->height() / (support_->logicalDpiY() / 1440.0);
    peintre_.setRenderHint(QPainter::Antialiasing);
    peintre_.setRenderHint(QPainter::TextAntialiasing);
}

DocumentImprime::~DocumentImprime() {
    // Painting is ended when the document goes out of scope, if Termine was not called first.
    if (!termine_) Termine();
}

QFont DocumentImprime::Police(const QString& famille, double points, bool gras, bool souligne) {
    QFont police(famille);
    // The painter works in twips, so the size is given in twips to stay independent of the device.
    police.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
    police.setBold(gras);
    police.setUnderline(souligne);
    return police;
}

double DocumentImprime::EcritTexte(double x, double y, const QString& texte) {
    const QFontMetricsF mesure(peintre_.font());
    // y is the top of the line while drawText expects the baseline, hence the added ascent. The
    // returned height lets the caller move down one line.
    peintre_.drawText(QPointF(x, y + mesure.ascent()), texte);
    return mesure.height();
}

double DocumentImprime::LargeurTexte(const QString& texte) const {
    return QFontMetricsF(peintre_.font()).horizontalAdvance(texte);
}

double DocumentImprime::HauteurLigne() const { return QFontMetricsF(peintre_.font()).height(); }

void DocumentImprime::TraceLigne(double x1, double y1, double x2, double y2, double epaisseur) {
    QPen crayon(Qt::black);
    crayon.setWidthF(epaisseur);
    crayon.setCapStyle(Qt::SquareCap);
    // The black pen stays set after the call, so later drawing uses it too.
    peintre_.setPen(crayon);
    peintre_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

bool DocumentImprime::NouvellePage() { return support_->newPage(); }

bool DocumentImprime::Termine() {
    // Only the first call ends the painter; later calls return true without ending it again.
    if (termine_) return true;
    termine_ = true;
    return peintre_.end();
}

namespace {
void PrepareA4(QPagedPaintDevice& support) {
    support.setPageSize(QPageSize(QPageSize::A4));
    support.setPageOrientation(QPageLayout::Portrait);
}
}  // namespace

std::unique_ptr<DocumentImprime> ImprimanteSysteme::OuvreDocument(const QString& nomDocument) {
    const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
    // With no default printer, or an invalid one, there is no document.
    if (defaut.isNull()) return nullptr;
    auto imprimante = std::make_unique<QPrinter>(defaut, QPrinter::HighResolution);
    if (!imprimante->isValid()) return nullptr;
    imprimante->setDocName(nomDocument);
    PrepareA4(*imprimante);
    auto document = std::make_unique<DocumentImprime>(std::move(imprimante));
    // A device whose painter could not begin gives no document.
    if (!document->Peintre().isActive()) return nullptr;
    return document;
}

bool ImprimanteSysteme::EstDisponible() const { return !QPrinterInfo::defaultPrinter().isNull(); }

std::unique_ptr<DocumentImprime> OuvreDocumentPdf(const QString& chemin, const QString& titre) {
    auto pdf = std::make_unique<QPdfWriter>(chemin);
    // Zero margins make the page the whole A4 sheet at 1200 dots per inch.
    pdf->setResolution(1200);
    pdf->setTitle(titre);
    pdf->setCreator(QStringLiteral("Vendrelle"));
    PrepareA4(*pdf);
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    auto document = std::make_unique<DocumentImprime>(std::move(pdf));
    if (!document->Peintre().isActive()) return nullptr;
    return document;
}

std::unique_ptr<DocumentImprime> ImprimantePdf::OuvreDocument(const QString& nomDocument) {
    // With no path set, there is no document.
    if (chemin_.isEmpty()) return nullptr;
    return OuvreDocumentPdf(chemin_, nomDocument);
}

QString DialogueFichierQt::DemandeFichierPdf(QWidget* parent, const QString& nomPropose) {
    // The user's documents folder, or the home folder where there is none.
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents folder is missing.
    if (dossier.isEmpty() || !QDir(dossier).exists()) dossier = QDir::homePath();
    QString chemin = QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer en PDF"),
                                                  dossier + QLatin1Char('/') + nomPropose,
                                                  QStringLiteral("Document PDF (*.pdf)"));
    // Appends ".pdf" unless the name already ends with it in any case; a cancelled dialog's empty
    // string is returned as it is.
    if (!chemin.isEmpty() && !chemin.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) chemin += QStringLiteral(".pdf");
    return chemin;
}

}  // namespace vendrelle
