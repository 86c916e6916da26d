// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The on-line help: French pages shipped inside the program, shown in a browser window on F1.
// F1 opens the page of the window in front (the main window's page otherwise).
#include <QDialog>
#include <QObject>
#include <QString>

class QTextBrowser;

namespace vendrelle {

class Aide : public QDialog {
    Q_OBJECT
public:
    // `page`: a page name such as "courbe.html"; the contents page when empty or unknown.
    explicit Aide(const QString& page = QString(), QWidget* parent = nullptr);
    QTextBrowser* Navigateur() const { return navigateur_; }

private:
    QTextBrowser* navigateur_ = nullptr;
};

// The page that explains a window, from the window's objectName ("Courbe" -> "courbe.html").
QString PageAidePour(const QString& nomFenetre);

// Installed on the application: F1 anywhere opens the help over the window in front.
class RaccourciAide : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool ouverte_ = false;
};

}  // namespace vendrelle
