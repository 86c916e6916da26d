// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aide.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "Twips.h"

// The pages are compiled into a static library: their registration must be asked for by name,
// from outside any namespace.
static void ChargePagesAide() {
    // Q_INIT_RESOURCE registers the help pages' resource tree. It is called from the Aide
    // constructor each time a help window is built, before the constructor checks for a page under
    // ":/aide/".
    Q_INIT_RESOURCE(Aide);
}

namespace vendrelle {

namespace {
// URL form of the resource folder. The constructor's existence check uses the path form ":/aide/"
// of the same folder, so both must name the same prefix.
const QString RacineAide = QStringLiteral("qrc:/aide/");
}

QString PageAidePour(const QString& nomFenetre) {
    // Exact, case-sensitive match on the window's objectName against a fixed table. Several
    // windows share a page: "Superieure" and "Inferieure" both give "periodes.html". Any name not
    // listed, including an empty one, gives "index.html".
    static const std::pair<const char*, const char*> pages[] = {
        {"frmMain", "principale.html"},       {"Page_de_garde", "principale.html"}, {"Courbe", "courbe.html"},
        {"Calendrier", "dates.html"},         {"Selection_Mois", "dates.html"},     {"Ephemeride", "ephemeride.html"},
        {"HauteurdO", "hauteurs.html"},       {"Superieure", "periodes.html"},      {"Inferieure", "periodes.html"},
        {"Selection_Port", "selection.html"}, {"Saisie_Port", "annuaire.html"},     {"Gestion", "gestion.html"},
    };
    for (const auto& [fenetre, page] : pages)
        if (nomFenetre == QLatin1String(fenetre)) return QString::fromLatin1(page);
    return QStringLiteral("index.html");
}

Aide::Aide(const QString& page, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint) {
    ChargePagesAide();
    setObjectName(QStringLiteral("Aide"));
    setWindowTitle(QStringLiteral("Aide de Vendrelle"));
    navigateur_ = new QTextBrowser(this);
    navigateur_->setObjectName(QStringLiteral("Navigateur"));
    navigateur_->setOpenExternalLinks(true);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(navigateur_);
    resize(TailleTwips(9000, 8000));

    // An empty name, or one with no file in the resources, shows the contents page instead of
    // leaving the browser blank.
    QString nom = page.isEmpty() ? QStringLiteral("index.html") : page;
    if (!QFile::exists(QStringLiteral(":/aide/") + nom)) nom = QStringLiteral("index.html");
    navigateur_->setSource(QUrl(RacineAide + nom));
}

bool RaccourciAide::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evenement)->key() != Qt::Key_F1)
        return QObject::eventFilter(objet, evenement);
    // The same key press reaches the filter once per widget it travels through; the help opens once.
    if (ouverte_) return true;
    // The modal window in front comes before the active window, so F1 in a dialog opens that
    // dialog's page. With neither window, the help has no parent and the empty name leads to
    // "index.html".
    QWidget* devant = QApplication::activeModalWidget();
    if (!devant) devant = QApplication::activeWindow();
    // Set before exec(), whose nested event loop passes an F1 pressed inside the help back through
    // this filter. There it is swallowed instead of opening a second window.
    ouverte_ = true;
    {
        // The dialog lives only in this block, so it is destroyed before the flag is cleared.
        Aide aide(PageAidePour(devant ? devant->objectName() : QString()), devant);
        aide.exec();
    }
    ouverte_ = false;
    return true;
}

}  // namespace vendrelle
