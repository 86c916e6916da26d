// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cover window: the presentation picture over the whole window, without border or caption,
// until the user presses a character key or clicks; then the warning, and the window closes.
#include <QDialog>

class QLabel;
class QLineEdit;

namespace vendrelle {

struct ContexteFenetres;

class Page_de_garde : public QDialog {
    Q_OBJECT
public:
    Page_de_garde(ContexteFenetres& contexte, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    // A key that produces a character (letters, digits, Enter, Escape...), not an arrow or F-key.
    static bool EstToucheCaractere(const QKeyEvent* e);
    void Avertit(bool apresClic);

    ContexteFenetres& contexte_;
    bool avertissementAffiche_ = false;
    QLabel* Image1 = nullptr;
    QLineEdit* Text1 = nullptr;
};

}  // namespace vendrelle
