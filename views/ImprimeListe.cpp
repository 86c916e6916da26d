/*
 * Prints a list or saves it as a PDF file with a single drawing routine. Both paths open a
 * DocumentImprime, either on the context's printer or at a path asked through the context's
 * dialog. DessineListe then places the title and lines with PlaceListe and draws them, and Termine
 * hands the pages over. Every failure is reported through the context's message box. An empty list
 * does nothing on either path.
 */
#include "ImprimeListe.h"

#include <QFont>
#include <QPainter>

#include "ContexteFenetres.h"
#include <QCursor>  // before CurseurSablier.h, which does not include it itself
#include "CurseurSablier.h"
#include "Impression.h"
#include "Messagerie.h"
#include "MiseEnPageListe.h"

namespace vendrelle {

namespace {

// The title is drawn at 16 points, bold and underlined; the lines are drawn at 10 points, plain.
QFont PoliceTitre() { return DocumentImprime::Police(QString::fromUtf8(PoliceListe), 16, true, true); }
QFont PoliceLignes() { return DocumentImprime::Police(QString::fromUtf8(PoliceListe), 10, false, false); }

// Draws and ends the document; false when the pages could not all be handed over.
bool DessineEtTermine(DocumentImprime& document, const std::vector<std::string>& liste) {
    {
        // The inner scope releases the hourglass once drawing ends, before Termine sends the
        // document.
        CurseurSablier sablier;
        DessineListe(document, liste);
    }
    return document.Termine();
}

}  // namespace

void DessineListe(DocumentImprime& document, const std::vector<std::string>& liste) {
    if (liste.empty()) return;
    QPainter& peintre = document.Peintre();
    peintre.setPen(Qt::black);

    peintre.setFont(PoliceTitre());
    const double hauteurTitre = document.HauteurLigne();
    peintre.setFont(PoliceLignes());
    const double hauteurLigne = document.HauteurLigne();
    // The title height is measured with the title font and the line height with the line font,
    // then both go to PlaceListe.
    const PlanListe plan = PlaceListe(liste.size(), hauteurTitre, hauteurLigne, document.HauteurTwips());

    peintre.setFont(PoliceTitre());
    document.EcritTexte(plan.titre.xTwips, plan.titre.yTwips, QString::fromStdString(TitreListe(liste)));

    peintre.setFont(PoliceLignes());
    int page = 0;
    for (std::size_t i = 0; i < plan.lignes.size(); ++i) {
        const PlaceLigneListe& place = plan.lignes[i];
        // PlaceListe only ever keeps or raises the page number, so new pages are begun one at a
        // time until the painter reaches the page of this line.
        for (; page < place.page; ++page) document.NouvellePage();
        // The plan's line i matches list entry i + 2, because entries 0 and 1 form the title.
        document.EcritTexte(place.xTwips, place.yTwips, QString::fromStdString(liste[i + 2]));
    }
}

void ImprimeListe(ContexteFenetres& contexte, QWidget* parent, const std::vector<std::string>& liste) {
    if (liste.empty()) return;
    std::unique_ptr<DocumentImprime> document =
        contexte.imprimante.OuvreDocument(QString::fromStdString(TitreListe(liste)));
    // A null document means there is no printer or its set-up failed.
    if (!document) {
        contexte.messages.Affiche(parent, QString::fromUtf8(MessagePasDImprimante), IconeMessage::Exclamation,
                                  BoutonsMessage::Ok);
        return;
    }
    if (!DessineEtTermine(*document, liste))
        contexte.messages.Affiche(parent, QString::fromUtf8(MessageImpressionInachevee), IconeMessage::Exclamation,
                                  BoutonsMessage::Ok);
}

void EnregistreListePdf(ContexteFenetres& contexte, QWidget* parent, const std::vector<std::string>& liste,
                        const std::string& sujet) {
    if (liste.empty()) return;
    // The proposed name is built from the subject and the list's first entry. An empty answer
    // means the user cancelled, and nothing is written.
    const QString chemin =
        contexte.dialogues.DemandeFichierPdf(parent, QString::fromStdString(NomFichierPdfListe(sujet, liste)));
    if (chemin.isEmpty()) return;
    std::unique_ptr<DocumentImprime> document = OuvreDocumentPdf(chemin, QString::fromStdString(TitreListe(liste)));
    // A file that cannot be opened and pages that could not all be handed over both give the same
    // message.
    if (!document || !DessineEtTermine(*document, liste))
        contexte.messages.Affiche(parent, QString::fromUtf8(MessagePdfNonEnregistre), IconeMessage::Exclamation,
                                  BoutonsMessage::Ok);
}

}  // namespace vendrelle
