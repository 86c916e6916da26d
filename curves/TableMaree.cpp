// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableMaree.h"

#include <QCoreApplication>
#include <QCursor>  // before CurseurSablier.h, which does not include it itself
#include <QFont>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <memory>

#include "ContexteFenetres.h"
#include "CurseurSablier.h"
#include "EtatApplication.h"
#include "Impression.h"
#include "Messagerie.h"
#include "Ressources.h"

namespace vendrelle {

namespace {

QString VersQString(const std::string& texte) {
    return QString::fromStdString(texte);
}
// Every text of the table uses the one table font, PoliceTableMaree; only the size, the weight and
// the underline vary from call to call.
QFont Police(double points, bool gras, bool souligne = false) {
    return DocumentImprime::Police(QString::fromUtf8(PoliceTableMaree), points, gras, souligne);
}

// Twips of five dots of the device the page is drawn on (a printer's dots, or the PDF's resolution).
double EpaisseurTraits(DocumentImprime& document) {
    // The width comes from the device's horizontal logical resolution: at 600 dots per inch, five
    // dots give 5 × 1440 / 600 = 12 twips. With no device, or a resolution of zero, 1 twip is used
    // instead of dividing by zero.
    const QPaintDevice* support = document.Peintre().device();
    const int pointsParPouce = support ? support->logicalDpiX() : 0;
    return pointsParPouce > 0 ? EpaisseurTraitsPointsDispositif * 1440.0 / pointsParPouce : 1.0;
}

void Avertit(ContexteFenetres& contexte, QWidget* parent, const char* message) {
    contexte.messages.Affiche(parent, QString::fromUtf8(message), IconeMessage::Exclamation, BoutonsMessage::Ok);
}

}  // namespace

void ImpressionCanevas(DocumentImprime& document, const PageTableMaree& page) {
    // The width is computed once per page, and every frame line of the layout is drawn with it.
    const double epaisseur = EpaisseurTraits(document);
    for (const TraitTable& t : page.Traits) document.TraceLigne(t.X1, t.Y1, t.X2, t.Y2, epaisseur);
}

void ImpressionTitre(DocumentImprime& document, const PageTableMaree& page) {
    QPainter& peintre = document.Peintre();
    const QString titre = VersQString(page.Titre);
    // The title is first measured at its full size, bold and underlined. TailleTitreTable may
    // return a smaller size for that width and the page width, and only then is the font set again
    // and the title measured anew, so that AbscisseTitreTable places the width actually drawn.
    peintre.setFont(Police(TitreTablePoints, true, true));
    double largeur = document.LargeurTexte(titre);
    const double points = TailleTitreTable(document.LargeurTwips(), largeur);
    if (points != TitreTablePoints) {
        peintre.setFont(Police(points, true, true));
        largeur = document.LargeurTexte(titre);
    }
    peintre.setPen(Qt::black);
    document.EcritTexte(AbscisseTitreTable(document.LargeurTwips(), largeur), TitreTableY, titre);
    peintre.setFont(Police(points, true, false));
}

void ImpressionLune(DocumentImprime& document, const PageTableMaree& page, const QString& dossierImages) {
    QPainter& peintre = document.Peintre();
    // save and restore confine the smooth scaling hint to the moon pictures; whatever is drawn
    // after them gets the painter's state as it was.
    peintre.save();
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const LuneTable& l : page.Lunes) {
        const QPixmap image = ChargeImage(dossierImages, VersQString(l.NomFichier));
        // Each picture is scaled whole into the square of side Cote at (X, Y), whatever its own
        // size; a picture that failed to load is skipped.
        if (!image.isNull()) peintre.drawPixmap(QRectF(l.X, l.Y, l.Cote, l.Cote), image, QRectF(image.rect()));
    }
    peintre.restore();
}

void ImpressionResultats(DocumentImprime& document, const PageTableMaree& page) {
    QPainter& peintre = document.Peintre();
    peintre.setPen(Qt::black);
    for (const TexteTable& t : page.Textes) {
        // The font is set for each text because the layout's texts differ in size and weight; the
        // pen is set only once, above.
        peintre.setFont(Police(t.Points, t.Gras));
        document.EcritTexte(t.X, t.Y, VersQString(t.Texte));
    }
}

bool Imprime(DocumentImprime& document) {
    return document.Termine();
}

bool Impression(DocumentImprime& document, const Ephemeride& mois, const QString& dossierImages) {
    // The layout is computed once from the month, and the four steps only read it. Later steps
    // paint over earlier ones, so the frame lines lie under the title, the pictures and the texts;
    // Imprime then finishes the document.
    const PageTableMaree page = MiseEnPageTableMaree(mois);
    ImpressionCanevas(document, page);
    ImpressionTitre(document, page);
    ImpressionLune(document, page, dossierImages);
    ImpressionResultats(document, page);
    return Imprime(document);
}

void ImprimeTableMaree(ContexteFenetres& contexte, QWidget* parent, const Ephemeride& mois) {
    std::unique_ptr<DocumentImprime> document = contexte.imprimante.OuvreDocument(VersQString(mois.TitreImpression));
    // A null document means no printer could be opened: the user is warned and nothing is drawn.
    if (!document) {
        Avertit(contexte, parent, MessagePasDImprimante);
        return;
    }
    bool termine = false;
    {
        // The hourglass lives only in this block, so it is gone before any warning is shown.
        CurseurSablier sablier;
        termine = Impression(*document, mois, QString::fromStdString(contexte.etat.CheminImages().string()));
    }
    // A page that never reached the printer must not pass for printed.
    if (!termine) Avertit(contexte, parent, MessageTableInachevee);
}

void EnregistreTableMareePdf(ContexteFenetres& contexte, QWidget* parent, const Ephemeride& mois) {
    const Port& port = contexte.etat.PortCourant;
    const QString chemin =
        contexte.dialogues.DemandeFichierPdf(parent, VersQString(NomFichierPdfTable(port, mois.Annee, mois.Mois)));
    // An empty path means the file dialog was cancelled: no file is written and no warning is
    // shown.
    if (chemin.isEmpty()) return;
    bool ecrit = false;
    {
        CurseurSablier sablier;
        std::unique_ptr<DocumentImprime> document = OuvreDocumentPdf(chemin, VersQString(mois.TitreImpression));
        // The && skips the drawing when the PDF could not be opened; that case and an unfinished
        // document end in the same warning.
        ecrit = document && Impression(*document, mois, QString::fromStdString(contexte.etat.CheminImages().string()));
    }
    if (!ecrit) Avertit(contexte, parent, MessageTablePdfNonEnregistree);
}

Statut ImprimeTableMareePdf(const Port& port, int annee, int mois, const Chemins& chemins,
                            const std::filesystem::path& fichierPdf) {
    // Fonts and PDF files need a Qt application; the command line has none of its own.
    int argc = 3;
    // argc and argv are declared before `application`, so they are destroyed after it, as Qt
    // needs; Qt keeps a reference to argc for the application's whole life, and the arrays are
    // writable because the constructor takes `char**`.
    char programme[] = "maree", option[] = "-platform", plateforme[] = "offscreen";
    char* argv[] = {programme, option, plateforme, nullptr};
    std::unique_ptr<QGuiApplication> application;
    // An application that already exists is reused. Only when there is none is one made here, and
    // it is destroyed when this function returns.
    if (!QCoreApplication::instance()) application = std::make_unique<QGuiApplication>(argc, argv);
    // An application without a GUI cannot draw fonts or paint a page, so the call fails rather
    // than drawing.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Statut::Echec("Impossible de dessiner la table des marées sans interface graphique.");
    InstallePolicesDeSubstitution();

    const Ephemeride calcul = CalculeEphemeride(port, annee, mois);
    const QString chemin = QString::fromStdString(fichierPdf.string());
    // `document` is declared after `application`, so it is destroyed first, while the Qt
    // application still exists.
    std::unique_ptr<DocumentImprime> document = OuvreDocumentPdf(chemin, VersQString(calcul.TitreImpression));
    const bool ecrit = document && Impression(*document, calcul, QString::fromStdString(chemins.CheminImages.string()));
    // The message names the file that the command line asked for.
    if (!ecrit) return Statut::Echec(std::string(MessageTablePdfNonEnregistree) + " (" + fichierPdf.string() + ")");
    return Statut::Succes();
}

}  // namespace vendrelle
