// SPDX-License-Identifier: GPL-3.0-or-later
// The directory editor window, driven as a user would: fields left with Tab, buttons clicked,
// message boxes answered from a script. After each operation the three directory files are
// compared byte for byte with the records they should hold.
//
// With VENDRELLE_CAPTURES set to a folder, the window is also saved there as a picture in
// each mode (Saisie_Port-<mode>.png), to be compared with the layout by eye.
#include "Saisie_Port.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "../commun/SystemeFichiersEnPanne.h"
#include "ComposantesCompletes.h"
#include "EssaiEditeur.h"
#include "EtatApplication.h"
#include "ProgrammeDeTest.h"
#include "Ressources.h"

namespace fs = std::filesystem;
using namespace vendrelle;
using vendrelle::test::LitFichier;
using vendrelle::test::ProgrammeDeTest;

namespace {

// The editor open over a fixture folder, its opening message answered with OK.
class Editeur {
public:
    // With ports set, the fixture is filled before the window opens. By the lists checked below,
    // it holds BREST and PORT DIURNE as main ports and LE CONQUET attached to BREST. With false,
    // the directory files start empty, which the creation and refusal tests rely on.
    explicit Editeur(bool ports = true) {
        if (ports) programme.AjoutePortsExemple();
    }

    // Returns false only when the window never becomes active, and OUVRE turns that into a test
    // failure. The window is built over the program's own context, so what it writes lands in the
    // fixture's directory files and variables.
    bool Ouvre() {
        fenetre = std::make_unique<Saisie_Port>(programme.Contexte());
        // Replaces the curve display with a recorder. It notes the name of the port that is
        // current at the moment of the call, and the parent it was given. Tests can then check
        // which port "&Retour" made current, without opening a real curve window.
        fenetre->AfficheCourbe = [this](ContexteFenetres&, QWidget* parent) {
            courbes << QString::fromStdString(programme.Etat().PortCourant.NomPort);
            parentCourbe = parent;
        };
        fenetre->show();
        fenetre->activateWindow();
        // Waits for activation so that later key clicks and focus changes reach this window and no
        // other.
        if (!QTest::qWaitForWindowActive(fenetre.get())) return false;
        QCoreApplication::processEvents();  // the opening message
        return true;
    }

    // Finds a control by its object name, as a QWidget unless another type is asked for.
    template <class T = QWidget>
    T* C(const char* nom) {
        T* c = fenetre->findChild<T*>(QString::fromLatin1(nom));
        // Aborts the whole run instead of returning null, so a renamed control stops the tests at
        // once rather than crashing later on a null pointer.
        if (!c) qFatal("contrôle absent : %s", nom);
        return c;
    }
    QLineEdit* B(const char* nom) { return C<QLineEdit>(nom); }
    QComboBox* L(const char* nom) { return C<QComboBox>(nom); }

    // Puts the focus in the field and types `texte` over what it held.
    void Saisit(const char* nom, const QString& texte) {
        // The focus is given with TabFocusReason, as if the user had tabbed in. The text is then
        // selected, so Delete empties the field before the new text is typed. For an editable
        // combo box, the selection is made in its line edit. Nothing leaves the field here, so no
        // check runs until Tab or a click moves the focus away.
        QWidget* champ = C(nom);
        champ->setFocus(Qt::TabFocusReason);
        if (auto* b = qobject_cast<QLineEdit*>(champ)) b->selectAll();
        if (auto* l = qobject_cast<QComboBox*>(champ)) l->lineEdit()->selectAll();
        QTest::keyClick(champ, Qt::Key_Delete);
        QTest::keyClicks(champ, texte);
    }
    // Leaves the field that has the focus with Tab.
    void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // Types and leaves in one step. This is what makes the editor check the entry, reformat it and
    // possibly show a message.
    void SaisitEtQuitte(const char* nom, const QString& texte) {
        Saisit(nom, texte);
        Tab();
    }
    // The index is set directly, then Tab leaves the list, so any copy or check tied to leaving it
    // still runs.
    void Choisit(const char* liste, int index) {
        QComboBox* l = L(liste);
        l->setFocus(Qt::TabFocusReason);
        l->setCurrentIndex(index);
        Tab();
    }
    // A real mouse click at the control's centre. It moves the focus too, so a field being left
    // can refuse its entry before the button acts (see boutonNAgitPasSurUneSaisieRefusee).
    void Clique(const char* nom) { QTest::mouseClick(C(nom), Qt::LeftButton); }

    // "&Editer" on a name typed in the name box.
    void Edite(const QString& nom) {
        // The name box trims and upper-cases on leave, so "brest" selects BREST. Command5 then
        // loads that port into the window.
        SaisitEtQuitte("Combo2", nom);
        Clique("Command5");
    }

    // The editor's current mode as a string. It is empty when no port is shown. The tests see NP
    // and NR (new main or attached port), EP and ER (editing), and EPM and ERM (editing after a
    // change).
    QString Mode() { return QString::fromStdString(programme.Etat().ControleActif); }
    // The scripted message service. `reponses` queues the answers to give, `affiches` records
    // every message shown, and `entreeSeule` makes a message answer as Return would.
    MessagerieScriptee& Messages() { return programme.messages; }
    // Only the texts of the messages shown, in order, the opening message first.
    QStringList Textes() {
        QStringList t;
        for (const auto& m : programme.messages.affiches) t << m.texte;
        return t;
    }

    // Saves the window to the capture folder, when one is given.
    void Capture(const QString& nom) {
        // Captures are taken only when the variable names a folder. An empty or unset variable
        // skips them. A failed save is not checked.
        const QString dossier = qEnvironmentVariable("VENDRELLE_CAPTURES");
        if (!dossier.isEmpty()) fenetre->grab().save(dossier + "/Saisie_Port-" + nom + ".png");
    }

    // The directory the window edits. The three readers below take its raw files, so each
    // comparison covers the whole bytes and not a parsed view.
    Annuaire& Repertoire() { return programme.Etat().Repertoire(); }
    QByteArray Principaux() { return Lit(Repertoire().Principaux().Chemin()); }
    QByteArray Rattaches() { return Lit(Repertoire().Rattaches().Chemin()); }
    QByteArray Index() { return Lit(Repertoire().ListePort().Chemin()); }
    // Reads a file from the program's variables folder, such as Demarrage or SauvegardeListe.
    QByteArray Variable(const char* nom) { return Lit(programme.Etat().CheminVariables() / nom); }

    // Copies the file's bytes into a QByteArray so QCOMPARE can compare two files and print the
    // difference.
    static QByteArray Lit(const std::filesystem::path& chemin) {
        const test::OctetsFichier o = LitFichier(chemin);
        return QByteArray(reinterpret_cast<const char*>(o.data()), static_cast<qsizetype>(o.size()));
    }

    // Owns the fixture state and the scripted messages. It is declared before `fenetre`, so it is
    // destroyed after the window that uses its context.
    ProgrammeDeTest programme;
    std::unique_ptr<Saisie_Port> fenetre;
    // One entry for each call of the curve hook. It stays empty when "&Retour" shows no curve.
    QStringList courbes;
    // The parent given to the last curve call, checked to be the editor itself.
    QWidget* parentCourbe = nullptr;
};

// The bytes a file holding these records should have.
template <class T>
QByteArray Attendu(const std::vector<T>& enregistrements) {
    // The records are serialised by the test helper, and its bytes are wrapped for QCOMPARE like
    // Lit's.
    const test::OctetsFichier o = test::Octets(enregistrements);
    return QByteArray(reinterpret_cast<const char*>(o.data()), static_cast<qsizetype>(o.size()));
}

// Builds the expected index file from (name, kind) pairs in the order given, so callers list them
// in the file's order. Kind 1 marks a main port and 0 an attached one, as with BREST 1 and LE
// CONQUET 0.
QByteArray Entrees(std::initializer_list<std::pair<const char*, int>> l) {
    std::vector<EntreeListePort> r;
    // The kind is narrowed to the 16-bit field of an index entry.
    for (auto [nom, type] : l) r.push_back({nom, static_cast<std::int16_t>(type)});
    return Attendu(r);
}

// The name lists show names padded with spaces to 36 characters. "BREST" becomes BREST followed by
// 31 spaces.
QString Nom36(const char* nom) { return QString::fromLatin1(nom).leftJustified(36, ' '); }

}  // namespace

// Used with Editeur objects. It fails the slot as soon as the window cannot be activated.
#define OUVRE(e) QVERIFY((e).Ouvre())
// The explicit bool accepts values that only convert explicitly, such as the results of the Insere
// calls.
#define ASSERT_OK(x) QVERIFY(bool(x))

// Each slot builds its own Editeur, so no slot sees the window or the files left by another.
class Saisie_PortTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every slot. Standard paths are put in test mode. The substitute fonts and a
    // fixed application font give the window the same font wherever it runs.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InstallePolicesDeSubstitution();
        QApplication::setFont(PoliceEcran(QStringLiteral("MS Sans Serif"), 8.25));
    }

    // The opening warning is the only message until the user acts, and it offers OK and Cancel.
    void ouverture() {
        Editeur e;
        OUVRE(e);
        QCOMPARE(e.fenetre->windowTitle(), QStringLiteral("Annuaire des Ports"));
        QCOMPARE(int(e.Messages().affiches.size()), 1);
        const auto& m = e.Messages().affiches[0];
        QCOMPARE(m.texte, QString("        Cette partie du logiciel permet de modifier les constantes harmoniques des "
                                  "ports principaux et de définir de nouveaux ports rattachés.\n\n        Si les "
                                  "données saisies sont inexactes, cela entraînera des erreurs de calcul.\n\n"));
        QVERIFY(m.boutons == BoutonsMessage::OkAnnuler);
        QVERIFY(m.icone == IconeMessage::Exclamation);
        // Every field enabled and at its default, neither kind chosen, the names listed A to Z.
        QCOMPARE(e.B("Text1")->text(), QString("000"));
        QCOMPARE(e.B("Text2")->text(), QString("0000"));
        QCOMPARE(e.B("Text30")->text(), QString("+0"));
        QCOMPARE(e.B("Text34")->text(), QString("+0.00"));
        QVERIFY(e.B("Text30")->isEnabled());
        QVERIFY(!e.C<QRadioButton>("Option1")->isChecked() && !e.C<QRadioButton>("Option2")->isChecked());
        // 53 time offsets. By the rows used in these tests, index 24 is +1 h, index 25 is +0.5 h
        // and index 27 is -0.5 h, which puts half-hour steps around a zero at index 26.
        QCOMPARE(e.L("Combo5")->count(), 53);
        QCOMPARE(e.L("Combo5")->currentText(), QString("+00Heures 00Min"));
        QCOMPARE(e.L("Combo6")->itemText(27), QString(" -00Heures 30Min"));
        // The example directory gives three names, sorted, and none is chosen at opening.
        QCOMPARE(e.L("Combo2")->count(), 3);
        QCOMPARE(e.L("Combo2")->itemText(0), Nom36("BREST"));
        QCOMPARE(e.L("Combo2")->itemText(2), Nom36("PORT DIURNE"));
        QCOMPARE(e.L("Combo2")->currentText(), QString());
        QCOMPARE(e.C<QPushButton>("Command2")->text(), QString("&Appliquer"));
        e.Capture("chargement");
    }

    // Cancel on the opening message must reject the dialog without any curve being shown.
    void ouvertureAnnulee() {
        Editeur e;
        e.Messages().reponses = {ReponseMessage::Annuler};
        // The result of Ouvre is ignored, because the window may close before it ever becomes
        // active.
        e.Ouvre();  // Cancel closes the window, possibly before it becomes active
        // QTRY_VERIFY keeps polling and processing events until the window is hidden, or until its
        // timeout.
        QTRY_VERIFY(!e.fenetre->isVisible());
        QCOMPARE(e.fenetre->result(), int(QDialog::Rejected));
        QVERIFY(e.courbes.isEmpty());
    }

    // ---- checks on leaving a field

    void controles_data() {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("apres");
        QTest::addColumn<QString>("message");  // empty when accepted
        const QString quatre = "La saisie dans ce champ doit être un nombre à quatre chiffres!";
        const QString heure = "La saisie dans ce champ doit être le signe + ou - suivi d'un chiffre, par exemple +3 ou -2 !";
        const QString hauteur = "La saisie dans ce champ doit être le signe + ou le signe - suivi d'un nombre du format "
                                "suivant 0.00, par exemple +3.25 ou -0.12 !";
        const QString fiabilite = QString("La saisie dans ce champ doit être de la forme suivante: +++ :Très mauvaise "
                                          "fiabilité\n") + QString(89, ' ') + "++ :Mauvaise fiabilité\n" +
                                  QString(91, ' ') + "+ :Fiabilité médiocre\n" + QString(94, ' ') + ":Bonne fiabilité";
        QTest::newRow("amplitude 12") << "Text2" << "12" << "0012" << "";
        QTest::newRow("amplitude vide") << "Text7" << "" << "0000" << "";
        QTest::newRow("amplitude 1a") << "Text2" << "1a" << "001a" << quatre;
        QTest::newRow("minutes 7") << "Text23" << "7" << "07" << "";
        QTest::newRow("situation 45") << "Text15" << "45" << "045" << "";
        // Without a sign the hour is refused, though the digit is still padded to "03".
        QTest::newRow("heure 3") << "Text30" << "3" << "03" << heure;
        QTest::newRow("heure -2") << "Text36" << "-2" << "-2" << "";
        // A height gets two decimals: "+1." becomes "+1.00" and "-0.5" becomes "-0.50".
        QTest::newRow("hauteur +1.") << "Text34" << "+1." << "+1.00" << "";
        QTest::newRow("hauteur -0.5") << "Text41" << "-0.5" << "-0.50" << "";
        QTest::newRow("hauteur +1") << "Text34" << "+1" << "+1000" << hauteur;
        QTest::newRow("fiabilité ++") << "Text42" << "++" << "++" << "";
        // An empty reliability is accepted as it is.
        QTest::newRow("fiabilité vide") << "Text42" << "" << "" << "";
        QTest::newRow("fiabilité +-") << "Text42" << "+-" << "+-" << fiabilite;
        // The name is trimmed and upper-cased on leave: "  le conquet " becomes "LE CONQUET".
        QTest::newRow("nom") << "Combo2" << "  le conquet " << "LE CONQUET" << "";
        // No impossible position reaches the directory.
        const QString latitude = "La latitude doit être comprise entre 0 et 90 degrés!";
        const QString longitude = "La longitude doit être comprise entre 0 et 180 degrés!";
        const QString minutes = "Les minutes doivent être comprises entre 00 et 59!";
        // The limits are inclusive: 90 degrees of latitude and 180 of longitude are taken, while
        // 99, 181 and 999 are refused. The minutes of either coordinate stop at 59.
        QTest::newRow("latitude 99") << "Text22" << "99" << "99" << latitude;
        QTest::newRow("latitude 90") << "Text22" << "90" << "90" << "";
        QTest::newRow("longitude 999") << "Text25" << "999" << "999" << longitude;
        QTest::newRow("longitude 181") << "Text25" << "181" << "181" << longitude;
        QTest::newRow("longitude 180") << "Text25" << "180" << "180" << "";
        QTest::newRow("minutes de latitude 60") << "Text23" << "60" << "60" << minutes;
        QTest::newRow("minutes de longitude 99") << "Text26" << "99" << "99" << minutes;
        QTest::newRow("minutes de longitude 59") << "Text26" << "59" << "59" << "";
    }

    // A name is typed whole: the box never completes it into another port's name.
    void nomSansCompletion() {
        Editeur e;
        OUVRE(e);
        for (const char* nom : {"Combo1", "Combo2"}) QVERIFY(e.L(nom)->completer() == nullptr);
        e.Saisit("Combo2", "bre");
        QCOMPARE(e.L("Combo2")->currentText(), QStringLiteral("bre"));
        e.Tab();
        QCOMPARE(e.L("Combo2")->currentText(), QStringLiteral("BRE"));
    }

    // A click into a box selects its whole text, so what is typed replaces it.
    void unClicSelectionneLeTexte() {
        Editeur e;
        OUVRE(e);
        QLineEdit* amplitude = e.B("Text2");
        // The click lands near the right edge, where a plain line edit would only place the
        // cursor. The whole "0000" must still be selected, so "12" replaces it and Tab pads it to
        // "0012".
        QTest::mouseClick(amplitude, Qt::LeftButton, {}, QPoint(amplitude->width() - 3, amplitude->height() / 2));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(amplitude));
        QCOMPARE(amplitude->selectedText(), QStringLiteral("0000"));
        QTest::keyClicks(amplitude, QStringLiteral("12"));
        QCOMPARE(amplitude->text(), QStringLiteral("12"));
        e.Tab();
        QCOMPARE(amplitude->text(), QStringLiteral("0012"));
        QComboBox* nom = e.L("Combo2");
        nom->setEditText(QStringLiteral("BREST"));
        // The combo's line edit is clicked near its left edge and must also select the whole name.
        QTest::mouseClick(nom->lineEdit(), Qt::LeftButton, {}, QPoint(5, nom->lineEdit()->height() / 2));
        QCOMPARE(nom->lineEdit()->selectedText(), QStringLiteral("BREST"));
    }

    // A stored value the editor would not type (a situation of 166.9 degrees) is shown, left and saved as
    // it is; once the user changes it, the usual check applies.
    void valeurDecimaleConservee() {
        Editeur e;
        PortPrincipal decimal = ProgrammeDeTest::PortBrest();
        decimal.NomPort = "DECIMAL";
        decimal.Situation[M2] = 166.9f;
        QVERIFY(e.Repertoire().InserePrincipal(decimal));
        OUVRE(e);
        e.Edite("DECIMAL");
        QLineEdit* m2 = e.B("Text17");
        QCOMPARE(m2->text(), QStringLiteral("166.9"));
        // The field is entered and left unchanged. This must raise no message, even though 166.9
        // would fail the three-digit check.
        m2->setFocus(Qt::TabFocusReason);
        e.Tab();
        QCOMPARE(m2->text(), QStringLiteral("166.9"));
        QCOMPARE(int(e.Messages().affiches.size()), 1);  // the opening message only
        // Another field is changed so that "&Appliquer" has something to save. The stored 166.9
        // must come back untouched beside the new Zo of 151.
        e.SaisitEtQuitte("Text1", "151");
        e.Clique("Command2");
        const auto lu = e.Repertoire().TrouvePrincipal("DECIMAL");
        QVERIFY(lu);
        QCOMPARE(lu->Zo, 151.0f);
        QCOMPARE(lu->Situation[M2], 166.9f);
        e.Edite("DECIMAL");
        // Once the situation itself is typed, the three-digit check applies and refuses "16.5".
        e.SaisitEtQuitte("Text17", "16.5");
        QCOMPARE(e.Messages().DernierTexte(), QStringLiteral("La saisie dans ce champ doit être un nombre à trois chiffres!"));
    }

    // "&Nouveau" before a kind is chosen asks for one, and leaves the kind buttons there to answer.
    void nouveauSansGenreLeDemande() {
        // An empty directory, so nothing is loaded and "&Nouveau" has neither kind to go on.
        Editeur e(false);
        OUVRE(e);
        e.Clique("Command1");
        QCOMPARE(e.Messages().DernierTexte(),
                 QStringLiteral("Choisissez d'abord le genre du nouveau port : « Port Principal » ou « Port Rattaché »."));
        for (const char* option : {"Option1", "Option2"}) QVERIFY(e.C<QRadioButton>(option)->isEnabled());
        // Choosing the attached kind and pressing "&Nouveau" again opens the NR mode, with its
        // hour field enabled.
        e.Clique("Option2");
        e.Clique("Command1");
        QCOMPARE(e.Mode(), QStringLiteral("NR"));
        QVERIFY(e.B("Text30")->isEnabled());
    }

    // The body of the rows in controles_data.
    void controles() {
        QFETCH(QString, champ);
        QFETCH(QString, saisie);
        QFETCH(QString, apres);
        QFETCH(QString, message);
        Editeur e;
        OUVRE(e);
        // The Latin-1 copy is kept in a local, so its constData stays valid for both calls below.
        const QByteArray nom = champ.toLatin1();
        e.SaisitEtQuitte(nom.constData(), saisie);
        QWidget* w = e.C(nom.constData());
        auto* boite = qobject_cast<QLineEdit*>(w);
        // Line edits are read by text() and the name combo by currentText(). Every row with a
        // message names a line edit, so `boite` is not null in the refused branch.
        QCOMPARE(boite ? boite->text() : qobject_cast<QComboBox*>(w)->currentText(), apres);
        if (message.isEmpty()) {
            // Accepted: no message beyond the opening one, and Tab really moved the focus on.
            QCOMPARE(int(e.Messages().affiches.size()), 1);  // the opening message only
            QVERIFY(QApplication::focusWidget() != w);
        } else {
            QCOMPARE(e.Messages().DernierTexte(), message);
            QVERIFY(e.Messages().affiches.back().icone == IconeMessage::Exclamation);
            QVERIFY(e.Messages().affiches.back().boutons == BoutonsMessage::Ok);
            // Refused: the focus stays in the field with its text selected, so the user's next
            // keys replace the wrong entry.
            QCOMPARE(QApplication::focusWidget(), w);  // the focus stays
            QCOMPARE(boite->selectedText(), apres);
        }
    }

    // The entry is typed without leaving the field. The refusal must therefore come from the click
    // on "&Appliquer", which pulls the focus out of the box.
    void boutonNAgitPasSurUneSaisieRefusee() {
        Editeur e;
        OUVRE(e);
        e.Clique("Option1");
        e.Clique("Command1");
        QCOMPARE(e.Mode(), QString("NP"));
        e.Saisit("Combo2", "ROSCOFF");
        e.Saisit("Text3", "1a");
        const auto avant = e.Index();
        e.Clique("Command2");  // the click takes the focus out of the box, and is refused there
        // The opening message plus one refusal. The mode and the index file are unchanged, so the
        // port was not saved.
        QCOMPARE(int(e.Messages().affiches.size()), 2);
        QCOMPARE(QApplication::focusWidget(), e.C("Text3"));
        QCOMPARE(e.Mode(), QString("NP"));
        QCOMPARE(e.Index(), avant);
        // Nor does its access key, nor a kind button.
        QTest::keyClick(e.C("Text3"), Qt::Key_A, Qt::AltModifier);
        QTest::qWait(300);
        e.Clique("Option2");
        // Four texts: the opening one and three refusals, from the click, from Alt+A and from
        // Option2. The kind must stay the main one.
        QCOMPARE(e.Textes().size(), 4);
        QCOMPARE(e.Textes().back(), QString("La saisie dans ce champ doit être un nombre à quatre chiffres!"));
        QCOMPARE(QApplication::focusWidget(), e.C("Text3"));
        QCOMPARE(e.Mode(), QString("NP"));
        QVERIFY(e.C<QRadioButton>("Option1")->isChecked());
        QCOMPARE(e.Index(), avant);
        // Once corrected, the same click saves the port.
        e.Saisit("Text3", "15");
        e.Clique("Command2");
        QVERIFY(e.Repertoire().TrouvePrincipal("ROSCOFF"));
        QCOMPARE(e.Repertoire().TrouvePrincipal("ROSCOFF")->Amplitude[Q1], 15.0f);
    }

    // The same name entry is made under each kind. Only the NP row expects copies.
    void copiesDuModeNP_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<bool>("copie");
        QTest::newRow("NP") << "Option1" << true;
        QTest::newRow("NR") << "Option2" << false;
    }

    // A new main port is its own reference. Its name is copied into Combo1 on leave, and the time
    // zone chosen in Combo6 is copied into Combo5.
    void copiesDuModeNP() {
        QFETCH(QString, genre);
        QFETCH(bool, copie);
        Editeur e;
        OUVRE(e);
        e.Clique(genre.toLatin1().constData());
        e.Clique("Command1");
        e.SaisitEtQuitte("Combo2", " port-louis ");
        QCOMPARE(e.L("Combo2")->currentText(), QString("PORT-LOUIS"));
        QCOMPARE(e.L("Combo1")->currentText(), copie ? QString("PORT-LOUIS") : QString());
        if (copie) {  // in NR the tables' zone is greyed
            // Index 22 is chosen in one list and must appear in the other.
            e.Choisit("Combo6", 22);
            QCOMPARE(e.L("Combo5")->currentIndex(), 22);
        }
    }

    // ---- modes

    void modes() {
        Editeur e;
        OUVRE(e);
        // With neither kind chosen, "&Nouveau" keeps the mode; with none, nothing changes.
        e.Clique("Command1");
        QCOMPARE(e.Mode(), QString());
        e.Capture("aucun-mode");

        // Typed in lower case. The name box upper-cases it, and the port is found and shown in EP.
        e.Edite("brest");
        QCOMPARE(e.Mode(), QString("EP"));
        QCOMPARE(e.L("Combo2")->currentText(), Nom36("BREST"));
        QCOMPARE(e.L("Combo1")->currentText(), Nom36("BREST"));
        QVERIFY(!e.L("Combo1")->isEnabled());
        QCOMPARE(e.B("Text1")->text(), QString("428"));
        QCOMPARE(e.B("Text5")->text(), QString("64"));    // K1
        QCOMPARE(e.B("Text3")->text(), QString("21"));    // Q1
        QCOMPARE(e.B("Text17")->text(), QString("138"));  // M2 situation
        QCOMPARE(e.B("Text42")->text(), QString("+"));
        QCOMPARE(e.B("Text22")->text(), QString("48"));
        QCOMPARE(e.L("Combo5")->currentIndex(), 24);
        // Fields of the attached kind are dashed and greyed in EP, with a (C0, C0, C0) base
        // colour.
        QCOMPARE(e.B("Text30")->text(), QString("------------"));
        QVERIFY(!e.B("Text30")->isEnabled());
        QCOMPARE(e.B("Text30")->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        QVERIFY(e.C<QRadioButton>("Option1")->isChecked());
        e.Capture("EP");

        // Any changed field moves EP to EPM, and the attached fields stay dashed.
        e.SaisitEtQuitte("Text1", "430");
        QCOMPARE(e.Mode(), QString("EPM"));
        QCOMPARE(e.B("Text30")->text(), QString("------------"));
        QVERIFY(!e.B("Text30")->isEnabled());

        // Switching kind while editing gives ERM. The attached fields get their defaults, the main
        // port's fields are greyed, and Zo keeps the 430 just typed.
        e.Clique("Option2");
        QCOMPARE(e.Mode(), QString("ERM"));
        QCOMPARE(e.B("Text30")->text(), QString("+0"));
        QCOMPARE(e.B("Text31")->text(), QString("00"));
        QCOMPARE(e.B("Text34")->text(), QString("+0.00"));
        QVERIFY(e.B("Text30")->isEnabled());
        QVERIFY(e.L("Combo1")->isEnabled());
        QVERIFY(!e.B("Text1")->isEnabled());
        QCOMPARE(e.B("Text1")->text(), QString("430"));
        e.Capture("ERM");

        // "&Appliquer" with nothing changed does nothing; "&Supprimer" then No shows the port again.
        e.Edite("LE CONQUET");
        // Loading LE CONQUET shows its reference, BREST, and its corrections: an hour of -0 with
        // 10 minutes, and a height of -0.40.
        QCOMPARE(e.Mode(), QString("ER"));
        QCOMPARE(e.L("Combo1")->currentText(), Nom36("BREST"));
        QCOMPARE(e.B("Text30")->text(), QString("-0"));
        QCOMPARE(e.B("Text31")->text(), QString("10"));
        QCOMPARE(e.B("Text34")->text(), QString("-0.40"));
        e.Capture("ER");
        // The count is kept so the apply with nothing changed can be checked to show no message.
        const int avant = int(e.Messages().affiches.size());
        e.Clique("Command2");
        QCOMPARE(int(e.Messages().affiches.size()), avant);

        e.Clique("Option1");
        // New main port: the name is emptied and the fields are back at their defaults, with the
        // attached zone greyed.
        e.Clique("Command1");
        QCOMPARE(e.Mode(), QString("NP"));
        QCOMPARE(e.L("Combo2")->currentText(), QString());
        QCOMPARE(e.B("Text1")->text(), QString("000"));
        QVERIFY(!e.B("Text30")->isEnabled());
        e.Capture("NP");
        e.Clique("Option2");
        QCOMPARE(e.Mode(), QString("NR"));
        // Switching to NR greys the main port's amplitude but keeps its default "0000".
        QVERIFY(!e.B("Text2")->isEnabled());
        QCOMPARE(e.B("Text2")->text(), QString("0000"));
        QCOMPARE(e.B("Text30")->text(), QString("+0"));
        e.Capture("NR");

        // "&Supprimer" with no port shown only empties and greys the window.
        e.Clique("Command3");
        QCOMPARE(e.Mode(), QString());
        QVERIFY(!e.C<QRadioButton>("Option1")->isEnabled());
        QVERIFY(e.L("Combo2")->isEnabled());
        QVERIFY(!e.B("Text22")->isEnabled());
        QCOMPARE(e.B("Text30")->text(), QString("------------"));
    }

    // ---- creating

    void creationDansFichiersVides() {
        Editeur e(false);
        OUVRE(e);
        e.Clique("Option1");
        e.Clique("Command1");
        e.SaisitEtQuitte("Combo2", "brest");
        e.SaisitEtQuitte("Text22", "48");
        e.SaisitEtQuitte("Text23", "23");
        // "4" is padded to three digits and stored as "004".
        e.SaisitEtQuitte("Text25", "4");
        e.SaisitEtQuitte("Text26", "29");
        e.Choisit("Combo4", 1);
        // Choosing the tables' zone in NP also sets the legal zone, so both are 1 in the record.
        e.Choisit("Combo6", 24);  // +1 h, and so the legal time
        e.SaisitEtQuitte("Text42", "++");
        e.SaisitEtQuitte("Text1", "428");
        e.SaisitEtQuitte("Text7", "2040");  // M2
        e.SaisitEtQuitte("Text5", "64");    // K1
        e.SaisitEtQuitte("Text17", "138");  // M2 situation
        e.Clique("Command2");

        PortPrincipal brest;
        brest.NomPort = "BREST";
        brest.FuseauTables = brest.FuseauLegal = 1;
        brest.Zo = 428;
        brest.Amplitude[M2] = 2040;
        brest.Amplitude[K1] = 64;
        brest.Situation[M2] = 138;
        brest.LatitudeDegres = "48";
        brest.LatitudeMinutes = "23";
        brest.LatitudeNS = "N";
        brest.LongitudeDegres = "004";
        brest.LongitudeMinutes = "29";
        brest.LongitudeEW = "E";
        // "++" is stored as reliability 2.
        brest.Fiabilite = 2;
        // The derived coordinates are computed the same way here as by the editor. This keeps the
        // expected bytes in step with the typed degrees and minutes.
        CalculeCoordonnees(brest);
        QCOMPARE(e.Principaux(), Attendu(std::vector{brest}));
        QCOMPARE(e.Rattaches(), QByteArray());
        QCOMPARE(e.Index(), (Entrees({{"BREST", 1}})));
        // The editor's own counts follow the files: one main port and one port in all.
        QCOMPARE(e.fenetre->Operations().NombrePrincipaux(), 1);
        QCOMPARE(e.fenetre->Operations().NombrePorts(), 1);
        // After a successful save, the window leaves the mode and clears the name. The list now
        // has the one new port.
        QCOMPARE(e.Mode(), QString());
        QCOMPARE(e.L("Combo2")->count(), 1);
        QCOMPARE(e.L("Combo2")->currentText(), QString());

        // A secondary port of it, as the first record of its file. The kind buttons are greyed
        // until "&Nouveau" is pressed.
        e.Clique("Command1");
        e.Clique("Option2");
        e.SaisitEtQuitte("Combo2", "le conquet");
        e.SaisitEtQuitte("Combo1", "brest");
        e.SaisitEtQuitte("Text30", "-0");
        e.SaisitEtQuitte("Text31", "30");
        e.SaisitEtQuitte("Text35", "-0.2");
        e.Clique("Command2");
        PortRattache conquet;
        conquet.NomPort = "LE CONQUET";
        conquet.PortReference = "BREST";
        // Leaving the name box runs the checks of the fields between it and the reference box, so
        // the latitude degrees become "00".
        conquet.LatitudeDegres = "00";  // left on the way from the name to the reference port
        conquet.LatitudeNS = "N";
        conquet.LongitudeEW = "E";  // the fixed lists keep their last choice
        CalculeCoordonnees(conquet);
        // "-0" hours and "30" minutes give -(0 + 30/60) = -0.5 h.
        conquet.CorHeurePMVE = -0.5f;
        conquet.CorHautPMME = -0.2f;
        QCOMPARE(e.Rattaches(), Attendu(std::vector{conquet}));
        // The index stays sorted by name. The main file is untouched by adding an attached port.
        QCOMPARE(e.Index(), (Entrees({{"BREST", 1}, {"LE CONQUET", 0}})));
        QCOMPARE(e.Principaux(), Attendu(std::vector{brest}));
    }

    // BREST already exists as a port attached to QUIMPER. Creating a main port of the same name
    // must be refused, whatever the kind.
    void nomDejaPrisParUnPortDeLAutreGenre() {
        Editeur e(false);
        ASSERT_OK(e.Repertoire().InserePrincipal(test::Principal("QUIMPER", 64, 67, 2040, 750)));
        ASSERT_OK(e.Repertoire().InsereRattache(test::Rattache("BREST", "QUIMPER")));
        OUVRE(e);
        const auto principaux = e.Principaux(), rattaches = e.Rattaches(), index = e.Index();
        e.Clique("Option1");
        e.Clique("Command1");
        e.SaisitEtQuitte("Combo2", "brest");
        e.Clique("Command2");
        QCOMPARE(e.Messages().DernierTexte(),
                 QString("Impossible d'enregistrer ce port car il existe déja un port du même nom."));
        // The refusal offers Retry and Cancel. The scripted answer leads back to the name box with
        // the mode kept and the three files unchanged.
        QVERIFY(e.Messages().affiches.back().boutons == BoutonsMessage::RecommencerAnnuler);
        // Retry: back in the name box, its text selected, the mode kept.
        QCOMPARE(QApplication::focusWidget(), e.C("Combo2"));
        QCOMPARE(e.L("Combo2")->lineEdit()->selectedText(), QString("BREST"));
        QCOMPARE(e.Mode(), QString("NP"));
        QCOMPARE(e.Principaux(), principaux);
        QCOMPARE(e.Rattaches(), rattaches);
        QCOMPARE(e.Index(), index);
    }

    // A port can only be attached to a main port whose (K1 + O1) / (M2 + S2) ratio stays within
    // 0.25. With K1 100, M2 800 and S2 200, an O1 of 150 gives 250 / 1000 = 0.25, which is
    // accepted. An O1 of 151 gives 0.251, which is refused.
    void rapportSemiDiurne_data() {
        QTest::addColumn<float>("o1");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("exactement 0.25") << 150.0f << true;
        QTest::newRow("au-dessus") << 151.0f << false;
    }

    void rapportSemiDiurne() {
        QFETCH(float, o1);
        QFETCH(bool, accepte);
        Editeur e(false);
        const PortPrincipal reference = test::Principal("REF", 100, o1, 800, 200);  // (K1 + O1) / (M2 + S2)
        ASSERT_OK(e.Repertoire().InserePrincipal(reference));
        OUVRE(e);
        e.Clique("Option2");
        e.Clique("Command1");
        e.SaisitEtQuitte("Combo2", "annexe");
        e.SaisitEtQuitte("Combo1", "ref");
        e.Clique("Command2");
        // The reference port's record is never changed by attaching to it.
        QCOMPARE(e.Principaux(), Attendu(std::vector{reference}));
        if (accepte) {
            PortRattache annexe;
            annexe.NomPort = "ANNEXE";
            annexe.PortReference = "REF";
            // Same as in the creation test: leaving the name box fills the latitude degrees with
            // "00".
            annexe.LatitudeDegres = "00";  // left on the way from the name to the reference port
            annexe.LatitudeNS = "N";
            annexe.LongitudeEW = "W";
            QCOMPARE(e.Rattaches(), Attendu(std::vector{annexe}));
            QCOMPARE(e.Index(), (Entrees({{"ANNEXE", 0}, {"REF", 1}})));
        } else {
            QCOMPARE(e.Messages().DernierTexte(),
                     QString("Le rattachement d'un port à un port principal n'est possible que si les marées sont "
                             "de type semi-diurne, ce qui n'est pas le cas pour REF !"));
            // On refusal the focus goes to the reference box, the NR mode is kept, and no attached
            // record is written.
            QCOMPARE(QApplication::focusWidget(), e.C("Combo1"));
            QCOMPARE(e.Mode(), QString("NR"));
            QCOMPARE(e.Rattaches(), QByteArray());
            QCOMPARE(e.Index(), (Entrees({{"REF", 1}})));
        }
    }

    // The reference typed is itself attached to BREST. The new port goes to BREST, with LE
    // CONQUET's corrections added to the ones typed.
    void rattacheNommeCommeReference() {
        Editeur e;
        OUVRE(e);
        e.Clique("Option2");
        e.Clique("Command1");
        e.SaisitEtQuitte("Combo2", "portsall");
        e.SaisitEtQuitte("Combo1", "le conquet");
        e.SaisitEtQuitte("Text30", "+1");
        e.SaisitEtQuitte("Text31", "05");
        e.SaisitEtQuitte("Text41", "+0.25");
        e.Clique("Command2");
        QCOMPARE(e.Messages().DernierTexte(),
                 QString("LE CONQUET n'est pas un port principal, mais est rattaché à BREST. Le nouveau port sera "
                         "donc affecté à ce port de référence et les corrections seront automatiquement ajustées."));
        QVERIFY(e.Messages().affiches.back().boutons == BoutonsMessage::OkAnnuler);
        QVERIFY(e.Messages().affiches.back().icone == IconeMessage::Information);

        const PortRattache conquet = ProgrammeDeTest::PortConquet();
        PortRattache portsall;
        portsall.NomPort = "PORTSALL";
        portsall.PortReference = "BREST";
        portsall.LatitudeDegres = "00";  // left on the way from the name to the reference port
        portsall.LatitudeNS = "N";
        portsall.LongitudeEW = "W";
        // +1 h and 05 min give 1 + 5/60 h, added to LE CONQUET's own high-water correction. It is
        // summed in double before narrowing to float, like the record field.
        portsall.CorHeurePMVE = static_cast<float>(1.0 + 5.0 / 60 + double(conquet.CorHeurePMVE));
        portsall.CorHeurePMME = conquet.CorHeurePMME;
        portsall.CorHautPMVE = conquet.CorHautPMVE;
        portsall.CorHautPMME = conquet.CorHautPMME;
        portsall.CorHeureBMVE = conquet.CorHeureBMVE;
        portsall.CorHeureBMME = conquet.CorHeureBMME;
        portsall.CorHautBMVE = conquet.CorHautBMVE;
        // The +0.25 typed in Text41 is added to LE CONQUET's low-water height correction. The
        // other corrections are LE CONQUET's as they are.
        portsall.CorHautBMME = static_cast<float>(0.25 + double(conquet.CorHautBMME));
        // The attached file gets PORTSALL ahead of LE CONQUET. The main file keeps its order, with
        // PORT DIURNE first.
        QCOMPARE(e.Rattaches(), Attendu(std::vector{portsall, conquet}));
        QCOMPARE(e.Index(),
                 (Entrees({{"BREST", 1}, {"LE CONQUET", 0}, {"PORT DIURNE", 1}, {"PORTSALL", 0}})));
        QCOMPARE(e.Principaux(), Attendu(std::vector{ProgrammeDeTest::PortDiurne(), ProgrammeDeTest::PortBrest()}));
    }

    // ---- changing

    void renommerUnPrincipal_data() {
        QTest::addColumn<bool>("garde");
        QTest::newRow("rattachés gardés") << true;
        QTest::newRow("rattachés supprimés") << false;
    }

    // Renames BREST to ROSCOFF and changes its tables' zone. The second scripted answer either
    // keeps its attached port under the new name or deletes it.
    void renommerUnPrincipal() {
        QFETCH(bool, garde);
        Editeur e;
        OUVRE(e);
        e.Edite("BREST");
        e.SaisitEtQuitte("Combo2", "roscoff");
        e.Choisit("Combo6", 25);  // tables at +0.5 h
        // Two answers, in order: Yes to the change, then the `garde` choice to the question about
        // attached ports.
        e.Messages().reponses = {ReponseMessage::Oui, garde ? ReponseMessage::Oui : ReponseMessage::Non};
        e.Clique("Command2");
        const auto& textes = e.Messages().affiches;
        QCOMPARE(textes[textes.size() - 2].texte, QString("Voulez-vous modifier BREST?"));
        QCOMPARE(textes.back().texte, QString("En modifiant BREST, voulez-vous conserver les ports qui y sont "
                                              "rattachés ?\n A savoir:\n") +
                                          QString(20, ' ') + "-LE CONQUET");
        // Yes, No and Cancel. Yes keeps the attached ports and No deletes them.
        QVERIFY(textes.back().boutons == BoutonsMessage::OuiNonAnnuler);

        PortPrincipal roscoff = ProgrammeDeTest::PortBrest();
        roscoff.NomPort = "ROSCOFF";
        roscoff.FuseauTables = 0.5f;
        QCOMPARE(e.Principaux(), Attendu(std::vector{roscoff, ProgrammeDeTest::PortDiurne()}));
        if (garde) {
            PortRattache conquet = ProgrammeDeTest::PortConquet();
            // A kept attached port follows the rename, and its legal zone takes the new 0.5 of the
            // tables.
            conquet.PortReference = "ROSCOFF";
            conquet.FuseauLegal = 0.5f;
            QCOMPARE(e.Rattaches(), Attendu(std::vector{conquet}));
            QCOMPARE(e.Index(), (Entrees({{"LE CONQUET", 0}, {"PORT DIURNE", 1}, {"ROSCOFF", 1}})));
        } else {
            QCOMPARE(e.Rattaches(), QByteArray());
            QCOMPARE(e.Index(), (Entrees({{"PORT DIURNE", 1}, {"ROSCOFF", 1}})));
        }
        QCOMPARE(e.Mode(), QString());
        // The last port applied is what "&Retour" will make current.
        QCOMPARE(QString::fromStdString(e.fenetre->Operations().DernierPortApplique()), QString("ROSCOFF"));

        // "&Retour" makes it current and shows its curve over the editor.
        e.Clique("Command4");
        QCOMPARE(e.courbes, QStringList{"ROSCOFF"});
        QCOMPARE(e.parentCourbe, static_cast<QWidget*>(e.fenetre.get()));
        // The index after the rename, counted from 0. With LE CONQUET kept, ROSCOFF is third, at
        // 2. Without it, ROSCOFF is second, at 1.
        QCOMPARE(e.programme.Etat().PortCourant.IndexListe, garde ? 2 : 1);
        // The saved list variable holds the same bytes as the index file.
        QCOMPARE(e.Variable("SauvegardeListe"), e.Index());
        QCOMPARE(e.fenetre->result(), int(QDialog::Accepted));
        QCOMPARE(e.Mode(), QString());
    }

    void modifierSansRenommer() {
        // The port's own entry is no duplicate; its record goes out and back to the same place.
        Editeur e;
        OUVRE(e);
        // Only the main file may change here. The port's own index entry must not count as a
        // duplicate name.
        const auto rattaches = e.Rattaches(), index = e.Index();
        e.Edite("PORT DIURNE");
        e.SaisitEtQuitte("Text1", "151");
        e.Clique("Command2");
        QCOMPARE(e.Messages().DernierTexte(), QString("Voulez-vous modifier PORT DIURNE?"));
        PortPrincipal diurne = ProgrammeDeTest::PortDiurne();
        diurne.Zo = 151;
        // PORT DIURNE keeps its place ahead of BREST with the new Zo of 151.
        QCOMPARE(e.Principaux(), Attendu(std::vector{diurne, ProgrammeDeTest::PortBrest()}));
        QCOMPARE(e.Rattaches(), rattaches);
        QCOMPARE(e.Index(), index);
    }

    // A change of BREST's constants says, in the confirmation (No by default), that its complete constants go;
    // a change of its name keeps them.
    void constantesCompletesAbandonneesApresConfirmation() {
        Editeur e;
        OUVRE(e);
        const PortPrincipal brest = ProgrammeDeTest::PortBrest();
        std::vector<ComposanteHarmonique> jeu;
        for (const auto& [nom, slot] : {std::pair{"K1", K1}, {"O1", O1}, {"M2", M2}, {"N2", N2}, {"S2", S2}})
            jeu.push_back({nom, brest.Amplitude[slot], brest.Situation[slot]});
        jeu.push_back({"M4", 30, 12});
        jeu.push_back({"K2", 210, 150});
        const fs::path repertoire = e.programme.Etat().CheminRepertoire();
        {
            // The CSV is written and closed in its own block, before the window reads it.
            std::ofstream f(repertoire / NomFichierComposantes, std::ios::binary | std::ios::trunc);
            f << TexteCsvComposantes({{"BREST", jeu, 0}});
        }
        const auto principaux = e.Principaux();
        e.Edite("BREST");
        // Changing any harmonic field counts as a change of constants.
        e.SaisitEtQuitte("Text12", "1");  // the phase of Sa
        // Return answers the confirmation. Its default is No, so nothing is written and the
        // component file still holds BREST.
        e.Messages().entreeSeule = true;
        e.Clique("Command2");
        const QString question = QStringLiteral(
            "Voulez-vous modifier BREST?\n\nLes constantes complètes de ce port (7 composantes) seront abandonnées.");
        QCOMPARE(e.Messages().affiches.back().texte, question);
        QVERIFY(e.Messages().affiches.back().parDefaut == ReponseMessage::Non);
        QCOMPARE(e.Principaux(), principaux);
        QVERIFY(LitComposantesDuPort(repertoire, "BREST"));

        // The name alone: nothing said, the set follows the port.
        e.Messages().entreeSeule = false;
        e.Edite("BREST");
        e.SaisitEtQuitte("Combo2", "BREST PORT");
        e.Messages().reponses = {ReponseMessage::Oui, ReponseMessage::Oui};
        e.Clique("Command2");
        QCOMPARE(e.Messages().affiches[e.Messages().affiches.size() - 2].texte, QString("Voulez-vous modifier BREST?"));
        QVERIFY(!LitComposantesDuPort(repertoire, "BREST"));
        QCOMPARE(LitComposantesDuPort(repertoire, "BREST PORT")->size(), std::size_t(7));

        // Yes to the change of a constant: dropped with it.
        e.Edite("BREST PORT");
        // Zo is a constant too. With Yes, the complete set is dropped and the new Zo of 999 is
        // stored.
        e.SaisitEtQuitte("Text1", "999");
        e.Messages().reponses = {ReponseMessage::Oui, ReponseMessage::Oui};
        e.Clique("Command2");
        QCOMPARE(e.Messages().affiches[e.Messages().affiches.size() - 2].texte,
                 QStringLiteral("Voulez-vous modifier BREST PORT?\n\nLes constantes complètes de ce port "
                                "(7 composantes) seront abandonnées."));
        QVERIFY(!LitComposantesDuPort(repertoire, "BREST PORT"));
        QCOMPARE(e.programme.Etat().Repertoire().TrouvePrincipal("BREST PORT")->Zo, 999.0f);
    }

    void suppressionRefuseeMontreLePortTelQuIlEst() {
        Editeur e;
        OUVRE(e);
        e.Edite("BREST");
        e.SaisitEtQuitte("Text1", "999");
        QCOMPARE(e.Mode(), QString("EPM"));
        e.Messages().reponses = {ReponseMessage::Non};
        // No to the deletion reloads the stored port. The 999 just typed goes back to 428, and EPM
        // goes back to EP.
        e.Clique("Command3");
        QCOMPARE(e.Messages().DernierTexte(), QString("Voulez-vous supprimer BREST?"));
        QCOMPARE(e.B("Text1")->text(), QString("428"));
        QCOMPARE(e.Mode(), QString("EP"));
        QVERIFY(e.Repertoire().TrouvePrincipal("BREST"));
    }

    // BREST is turned into an attached port of LE CONQUET, which is attached to BREST itself. This
    // must be refused with the focus in the reference box, the ERM mode kept and no file touched.
    void principalDevenuRattacheDeSonRattache() {
        Editeur e;
        OUVRE(e);
        const auto principaux = e.Principaux(), rattaches = e.Rattaches(), index = e.Index();
        e.Edite("BREST");
        e.Clique("Option2");
        e.SaisitEtQuitte("Combo1", "LE CONQUET");
        e.Clique("Command2");
        QCOMPARE(e.Messages().DernierTexte(), QString("LE CONQUET est rattaché à BREST : un port ne peut pas être "
                                                      "rattaché à l'un de ses propres ports rattachés !"));
        QCOMPARE(QApplication::focusWidget(), e.C("Combo1"));
        QCOMPARE(e.Mode(), QString("ERM"));
        QCOMPARE(e.Principaux(), principaux);
        QCOMPARE(e.Rattaches(), rattaches);
        QCOMPARE(e.Index(), index);
    }

    // ---- deleting

    // Return on every question: nothing is deleted or overwritten. The two deletion questions and the
    // change's confirmation default to No; the cascade question is checked behind a deliberate Yes.
    void entreeSurChaqueQuestionNeSupprimeNiNEcraseRien() {
        Editeur e;
        OUVRE(e);
        const auto principaux = e.Principaux(), rattaches = e.Rattaches(), index = e.Index();
        e.Messages().entreeSeule = true;
        e.Edite("BREST");
        // Both deletion attempts are answered by Return, whose default is No. The port stays shown
        // in EP.
        e.Clique("Command3");
        e.Clique("Command3");
        QCOMPARE(e.Messages().affiches.back().texte, QString("Voulez-vous supprimer BREST?"));
        QVERIFY(e.Messages().affiches.back().parDefaut == ReponseMessage::Non);
        QCOMPARE(e.Mode(), QString("EP"));

        e.SaisitEtQuitte("Text1", "999");
        e.Clique("Command2");
        QCOMPARE(e.Messages().affiches.back().texte, QString("Voulez-vous modifier BREST?"));
        QVERIFY(e.Messages().affiches.back().parDefaut == ReponseMessage::Non);
        QCOMPARE(e.Principaux(), principaux);
        QCOMPARE(e.Rattaches(), rattaches);
        QCOMPARE(e.Index(), index);

        e.Messages().entreeSeule = false;
        // Reloaded, so that the next questions concern the stored BREST.
        e.Edite("BREST");
        // The queued Yes answers the first deletion question. Return then answers the cascade
        // question, and its default is No.
        e.Messages().reponses = {ReponseMessage::Oui};
        e.Messages().entreeSeule = true;
        e.Clique("Command3");
        QVERIFY(e.Messages().affiches.back().texte.startsWith(QStringLiteral("La suppression de BREST")));
        QVERIFY(e.Messages().affiches.back().parDefaut == ReponseMessage::Non);
        QCOMPARE(e.Principaux(), principaux);
        QCOMPARE(e.Rattaches(), rattaches);
        QCOMPARE(e.Index(), index);
    }

    // The real box: Return presses the button named as the default, not the first one.
    void entreeDansUneVraieBoitePresseLeBoutonParDefaut() {
        // The real message box is used, not the scripted one. Each case checks which button Return
        // presses for a given set of buttons and default. Without a default, the cases expect Yes.
        MessagerieQt messagerie;
        const struct {
            BoutonsMessage boutons;
            std::optional<ReponseMessage> parDefaut;
            ReponseMessage attendue;
        } cas[] = {{BoutonsMessage::OuiNon, ReponseMessage::Non, ReponseMessage::Non},
                   {BoutonsMessage::OuiNon, std::nullopt, ReponseMessage::Oui},
                   {BoutonsMessage::OuiNonAnnuler, std::nullopt, ReponseMessage::Oui},
                   {BoutonsMessage::OuiNonAnnuler, ReponseMessage::Annuler, ReponseMessage::Annuler}};
        for (const auto& c : cas) {
            // The timer is armed again for each case, because singleShot fires once. It runs
            // inside the modal loop of Affiche and presses Return in the box that is then active.
            QTimer::singleShot(50, [] {
                if (QWidget* boite = QApplication::activeModalWidget()) QTest::keyClick(boite, Qt::Key_Return);
            });
            QCOMPARE(messagerie.Affiche(nullptr, QStringLiteral("Question ?"), IconeMessage::Question, c.boutons,
                                        QString(), c.parDefaut),
                     c.attendue);
        }
    }

    void suppressionEnCascade_data() {
        QTest::addColumn<bool>("confirme");
        QTest::newRow("oui") << true;
        QTest::newRow("non") << false;
    }

    // Deleting BREST with three attached ports, confirmed or not.
    void suppressionEnCascade() {
        QFETCH(bool, confirme);
        Editeur e;
        // Two more copies of LE CONQUET, renamed, so BREST has three attached ports to list.
        PortRattache argenton = ProgrammeDeTest::PortConquet(), molene = ProgrammeDeTest::PortConquet();
        argenton.NomPort = "ARGENTON";
        molene.NomPort = "MOLENE";
        ASSERT_OK(e.Repertoire().InsereRattache(argenton));
        ASSERT_OK(e.Repertoire().InsereRattache(molene));
        OUVRE(e);
        const auto principaux = e.Principaux(), rattaches = e.Rattaches(), index = e.Index();
        e.Edite("BREST");
        e.Messages().reponses = {ReponseMessage::Oui, confirme ? ReponseMessage::Oui : ReponseMessage::Non};
        e.Clique("Command3");
        const auto& m = e.Messages().affiches;
        QCOMPARE(m[m.size() - 2].texte, QString("Voulez-vous supprimer BREST?"));
        QVERIFY(m[m.size() - 2].icone == IconeMessage::Question);
        // Each attached port is listed on its own line, indented by 55 spaces and led by a dash.
        const QString retrait = "\n" + QString(55, ' ') + "-";
        QCOMPARE(m.back().texte, "La suppression de BREST va entraîner la suppression des ports suivants qui y sont "
                                 "rattachés:" + retrait + "MOLENE" + retrait + "LE CONQUET" + retrait + "ARGENTON" +
                                     "\nConfirmez-vous la suppression?");
        QVERIFY(m.back().boutons == BoutonsMessage::OuiNon);
        // The cascade question has no icon and offers only Yes and No.
        QVERIFY(m.back().icone == IconeMessage::Aucune);
        if (confirme) {
            QCOMPARE(e.Principaux(), Attendu(std::vector{ProgrammeDeTest::PortDiurne()}));
            QCOMPARE(e.Rattaches(), QByteArray());
            QCOMPARE(e.Index(), (Entrees({{"PORT DIURNE", 1}})));
            QCOMPARE(e.Mode(), QString());
            QCOMPARE(e.L("Combo2")->count(), 1);
            // A confirmed cascade leaves only PORT DIURNE in the files and in the list. No
            // PortProvisoire.dat remains in the directory folder.
            QVERIFY(!std::filesystem::exists(e.Repertoire().Repertoire() / "PortProvisoire.dat"));
        } else {
            QCOMPARE(e.Principaux(), principaux);
            QCOMPARE(e.Rattaches(), rattaches);
            QCOMPARE(e.Index(), index);
            // Declined: the files are unchanged and BREST is still shown for editing.
            QCOMPARE(e.Mode(), QString("EP"));
            QCOMPARE(e.L("Combo2")->currentText(), Nom36("BREST"));
        }
    }

    // ---- closing

    void retourSansChangement() {
        Editeur e;
        // LE CONQUET is made current before opening, and Demarrage is read then, so the variables
        // can be checked as untouched.
        e.programme.RendCourant("LE CONQUET");
        const auto demarrage = e.Variable("Demarrage");
        OUVRE(e);
        e.Edite("BREST");
        e.Clique("Command4");
        QVERIFY(e.courbes.isEmpty());
        QCOMPARE(e.Variable("Demarrage"), demarrage);
        QCOMPARE(e.Variable("SauvegardeListe"), QByteArray());
        QCOMPARE(QString::fromStdString(e.programme.Etat().PortCourant.NomPort), QString("LE CONQUET"));
        QCOMPARE(e.fenetre->result(), int(QDialog::Accepted));
    }

    // Only a deletion is made, so no port was applied. "&Retour" shows the current port, PORT
    // DIURNE, which is still in the directory.
    void retourApresSuppressionsSeulement() {
        // No port applied: the current port, still in the directory, is shown again.
        Editeur e;
        e.programme.RendCourant("PORT DIURNE");
        OUVRE(e);
        e.Edite("LE CONQUET");
        e.Clique("Command3");
        e.Clique("Command4");
        QCOMPARE(e.courbes, QStringList{"PORT DIURNE"});
        // After LE CONQUET is deleted, the index holds BREST and PORT DIURNE, so PORT DIURNE is at
        // 1, counted from 0.
        QCOMPARE(e.programme.Etat().PortCourant.IndexListe, 1);
    }

    // A rename whose save fails on the disk. The message names the file that could not be written,
    // and all three files stay as they were.
    void ecritureImpossible() {
        Editeur e;
        OUVRE(e);
        const auto principaux = e.Principaux(), rattaches = e.Rattaches(), index = e.Index();
        // The disk refuses the third operation of the save: the index's new file.
        test::SystemeFichiersEnPanne plein(3, test::SystemeFichiersEnPanne::Genre::Unique);
        e.Repertoire().UtiliseSystemeFichiers(plein);
        e.Edite("LE CONQUET");
        e.SaisitEtQuitte("Combo2", "le conquet nord");
        e.Clique("Command2");
        // The real file system is put back right after the click, so that later uses of this
        // directory work normally.
        e.Repertoire().UtiliseSystemeFichiers(SystemeFichiersReel());
        QCOMPARE(e.Messages().DernierTexte(), QString("Écriture de « ListePort.Dat.nouveau » impossible (le disque est "
                                                      "plein). L'annuaire des ports est resté tel qu'il était."));
        QCOMPARE(e.Principaux(), principaux);
        QCOMPARE(e.Rattaches(), rattaches);
        QCOMPARE(e.Index(), index);
        // The window stays in ERM with the new name typed, so the user can press "&Appliquer"
        // again.
        QCOMPARE(e.Mode(), QString("ERM"));  // "&Appliquer" can be tried again
        QCOMPARE(e.L("Combo2")->currentText(), QString("LE CONQUET NORD"));
    }
};

// Creates the QApplication and runs every private slot in order, each _data slot feeding its test.
// The moc output for this file's Q_OBJECT class is included after it.
QTEST_MAIN(Saisie_PortTest)
#include "Saisie_PortTest.moc"
