// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Courbe journalière": the tide curve of the current port for the selected day, its high and low
// waters, the moon, the tide type and reliability, and the read-out of a clicked point.
#include <QDialog>
#include <functional>
#include <optional>

#include "CourbeLignes.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vendrelle {

struct ContexteFenetres;
class GrapheCourbe;

class Courbe : public QDialog {
    Q_OBJECT
public:
    Courbe(ContexteFenetres& contexte, QWidget* parent = nullptr);

    // "&Nouvelle Date": shows the day picker modally over this window. Replaceable by tests.
    std::function<void(Courbe&)> OuvreCalendrier;

    // Draws the whole window for PortCourant and DateCourante.
    void TraceMaree();

    // The drawn cross's x, or W when no cross is drawn.
    double MarqueurCroix() const { return xCroix_; }
    const GrapheCourbe& Graphe() const { return *Picture1; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The extremes' boxes keep the window's font unless their widest possible line needs a smaller one.
    void AjustePoliceExtremes();
    void AfficheNomport(const CourbeJour& jour);
    void ResultatDate(const CourbeJour& jour);
    void AfficheFuseau(const CourbeJour& jour);
    void AfficheLune(const CourbeJour& jour);
    void AfficheExtremes(const CourbeJour& jour);
    void Command1_Click();
    void Command2_Click();
    void Picture1_MouseDown(Qt::MouseButton bouton, double x, double y);
    void Picture1_MouseUp(Qt::MouseButton bouton, double x, double y);
    void EffaceCroix();

    ContexteFenetres& contexte_;
    bool premiereActivation_ = true;
    // Corrected extremes of a secondary port, kept for the read-out.
    std::optional<BasesRattacheResultat> bases_;
    double xCroix_ = 0;
    double yCroix_ = 0;

    GrapheCourbe* Picture1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;  // « 50 composantes »
    QLineEdit* Text12 = nullptr;
    QLineEdit* TextExtremes[4] = {};  // Text4 to Text7
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLineEdit* Text11 = nullptr;
};

// The menu's "Courbe &Journalière" (AfficheCourbe), the selection's and the editor's way in: the
// window modally over `parent`.
void OuvreCourbe(ContexteFenetres& contexte, QWidget* parent);

}  // namespace vendrelle
