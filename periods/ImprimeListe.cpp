// SPDX-License-Identifier: GPL-3.0-or-later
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

// Title and lines use the same font family, at 16 and 10 points, with the two flags set only for
// the title.
QFont PoliceTitre() { return DocumentImprime::Police(QString::fromUtf8(PoliceListe), 16, true, true); }
QFont PoliceLignes() { return DocumentImprime::Police(QString::fromUtf8(PoliceListe), 10, false, false); }

// Draws and ends the document; false when the pages could not all be handed over.
bool DessineEtTermine(DocumentImprime& document, const std::vector<std::string>& liste) {
    {
        // The hourglass covers the drawing only; Termine runs after it is gone.
        CurseurSablier sablier;
        DessineListe(document, liste);
    }
    return document.Termine();
}

}  // namespace

void DessineListe(DocumentImprime& document, const std::vector<std::string>& liste) {
    // An empty list draws nothing; both callers reject an empty list before opening a document.
    if (liste.empty()) return;
    QPainter& peintre = document.Peintre();
    peintre.setPen(Qt::black);

    // Each font is set before HauteurLigne is read, since the height measured is that of the
    // painter's current font; pagination needs both heights and the page height.
    peintre.setFont(PoliceTitre());
    const double hauteurTitre = document.HauteurLigne();
    peintre.setFont(PoliceLignes());
    const double hauteurLigne = document.HauteurLigne();
    const PagesListe pages = PaginationListe(liste, hauteurTitre, hauteurLigne, document.HauteurTwips());
    const QString titre = QString::fromStdString(TitreListe(liste));

    // Each page: its header (the title, and on the pages after the first the lines repeated under it),
    // its page number, then its lines.
    auto ouvrePage = [&](int page) {
        // Page 0 opens no new page: the document already stands on its first one.
        if (page > 0) document.NouvellePage();
        peintre.setFont(PoliceTitre());
        if (page == 0) {
            document.EcritTexte(pages.plan.titre.xTwips, pages.plan.titre.yTwips, titre);
        } else {
            // entetes holds one entry per page after the first, hence page - 1.
            const EnTetePage& entete = pages.entetes[std::size_t(page - 1)];
            document.EcritTexte(MargeGaucheListeTwips, entete.yTitre, titre);
            peintre.setFont(PoliceLignes());
            for (const LigneRepetee& l : entete.lignes)
                document.EcritTexte(MargeGaucheListeTwips, l.yTwips, QString::fromStdString(liste[l.indexListe]));
        }
        // The line font is restored here for the page numbers and for the lines drawn after
        // ouvrePage returns.
        peintre.setFont(PoliceLignes());
        for (const PiedDePage& pied : pages.pieds) {
            if (pied.page != page) continue;
            const QString texte = QString::fromStdString(pied.texte);
            // Page numbers are right-aligned: page width minus the margin minus the text's own
            // width.
            document.EcritTexte(document.LargeurTwips() - MargeGaucheListeTwips - document.LargeurTexte(texte), pied.yTwips,
                                texte);
        }
    };

    int page = 0;
    ouvrePage(0);
    // The plan's place i is for liste[i + 2]: its lines start at the list's third entry, so place
    // 0 draws liste[2].
    for (std::size_t i = 0; i < pages.plan.lignes.size(); ++i) {
        const PlaceLigneListe& place = pages.plan.lignes[i];
        while (page < place.page) ouvrePage(++page);
        document.EcritTexte(place.xTwips, place.yTwips, QString::fromStdString(liste[i + 2]));
    }
}

void ImprimeListe(ContexteFenetres& contexte, QWidget* parent, const std::vector<std::string>& liste) {
    // Asked before anything is opened: a document opened on a real printer leaves a blank page.
    if (liste.empty()) {
        // With an empty list the message depends only on whether a printer is available.
        const char* message = contexte.imprimante.EstDisponible() ? MessageRienAImprimer : MessagePasDImprimante;
        contexte.messages.Affiche(parent, QString::fromUtf8(message), IconeMessage::Exclamation, BoutonsMessage::Ok);
        return;
    }
    std::unique_ptr<DocumentImprime> document =
        contexte.imprimante.OuvreDocument(QString::fromStdString(TitreListe(liste)));
    // A null document is reported as no printer.
    if (!document) {
        contexte.messages.Affiche(parent, QString::fromUtf8(MessagePasDImprimante), IconeMessage::Exclamation,
                                  BoutonsMessage::Ok);
        return;
    }
    // A document opened but not completed gets its own message.
    if (!DessineEtTermine(*document, liste))
        contexte.messages.Affiche(parent, QString::fromUtf8(MessageImpressionInachevee), IconeMessage::Exclamation,
                                  BoutonsMessage::Ok);
}

void EnregistreListePdf(ContexteFenetres& contexte, QWidget* parent, const std::vector<std::string>& liste,
                        const std::string& nomPropose) {
    // An empty list is refused before the file dialog appears.
    if (liste.empty()) {
        contexte.messages.Affiche(parent, QString::fromUtf8(MessageRienAEnregistrer), IconeMessage::Exclamation,
                                  BoutonsMessage::Ok);
        return;
    }
    const QString chemin = contexte.dialogues.DemandeFichierPdf(parent, QString::fromStdString(nomPropose));
    // An empty path means the dialog was cancelled: nothing is written and no message is shown.
    if (chemin.isEmpty()) return;
    std::unique_ptr<DocumentImprime> document = OuvreDocumentPdf(chemin, QString::fromStdString(TitreListe(liste)));
    // A failure to open the file and a failure to finish the pages both end in the same message.
    if (!document || !DessineEtTermine(*document, liste))
        contexte.messages.Affiche(parent, QString::fromUtf8(MessagePdfNonEnregistre), IconeMessage::Exclamation,
                                  BoutonsMessage::Ok);
}

}  // namespace vendrelle
