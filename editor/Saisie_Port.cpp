// SPDX-License-Identifier: GPL-3.0-or-later
#include "Saisie_Port.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>

#include "ContexteFenetres.h"
#include "EtatApplication.h"
#include "Messagerie.h"
#include "SaisiePortModes.h"
#include "Twips.h"

namespace vendrelle {
namespace {

// Qt dialog for the port directory editor. It lays out fixed controls in twips, then sends each
// button through a check of the field being left before calling SaisiePortOperations. It then acts
// on the Suite that comes back. Voix turns the operations' questions into the context's message
// boxes. eventFilter runs the field checks when the focus leaves a field; controleEnCours_ blocks
// nested checks, and champEnEchec_ remembers a refused field so that a button press does nothing.
// Edits update the shared mode ControleActif through MarqueChangement, and AdapteAffichage lays
// out the enabled zones from that mode.
QString VersQString(const std::string& texte) { return QString::fromStdString(texte); }

// The client area of a window of 11910 x 8610 twips with a fixed single border and a caption.
constexpr double LargeurClientTwips = 11910 - 120;
constexpr double HauteurClientTwips = 8610 - 405;

// Background of a disabled field, and the darker grey used for its text.
const QColor CouleurGrisee(0xC0, 0xC0, 0xC0);
const QColor CouleurTexteGrise(0x6D, 0x6D, 0x6D);

// Heights in twips of an input control and of a label.
constexpr double HauteurBoite = 315;
constexpr double HauteurLibelle = 255;

// Columns of the constituents: Sa, Q1, O1, K1, N2, M2, S2, MN4, M4, MS4.
constexpr const char* NomsColonnes[10] = {"Sa", "Q1", "O1", "K1", "N2", "M2", "S2", "MN4", "M4", "MS4"};
// Column n starts at 2400 + n × 750 twips. For example, M2 (n = 5) starts at 6150; with width 630,
// a 120-twip gap separates columns.
constexpr double XPremiereColonne = 2400;
constexpr double PasColonne = 750;
constexpr double LargeurColonne = 630;

}  // namespace

// The questions of the operations, as message boxes of the window.
class Saisie_Port::Voix : public Interlocuteur {
public:
    // Holds the dialog by reference. The dialog owns it through voix_ and passes it to its
    // operations.
    explicit Voix(Saisie_Port& fenetre) : fenetre_(fenetre) {}

    Reponse Demande(const Question& q) override {
        // The defaults are an exclamation icon with a single OK; each kind below changes only what
        // differs from that.
        IconeMessage icone = IconeMessage::Exclamation;
        BoutonsMessage boutons = BoutonsMessage::Ok;
        // A change or a deletion needs a deliberate Yes: Return answers No.
        std::optional<ReponseMessage> parDefaut;
        switch (q.genre) {
            case GenreQuestion::BoiteRecommencer: boutons = BoutonsMessage::RecommencerAnnuler; break;
            case GenreQuestion::Avis:
                icone = IconeMessage::Information;
                boutons = BoutonsMessage::OkAnnuler;
                break;
            case GenreQuestion::Avertissement:
            case GenreQuestion::ErreurEcriture: break;
            case GenreQuestion::Confirmation:
            case GenreQuestion::QuestionSuppression:
                icone = IconeMessage::Question;
                boutons = BoutonsMessage::OuiNon;
                parDefaut = ReponseMessage::Non;
                break;
            case GenreQuestion::QuestionTroisVoies:
                icone = IconeMessage::Aucune;
                boutons = BoutonsMessage::OuiNonAnnuler;
                break;
            case GenreQuestion::QuestionCascade:
                icone = IconeMessage::Aucune;
                boutons = BoutonsMessage::OuiNon;
                parDefaut = ReponseMessage::Non;
                break;
        }
        // The box is shown on the dialog with an empty title argument, and its answer is mapped
        // one to one onto Reponse.
        switch (fenetre_.contexte_.messages.Affiche(&fenetre_, VersQString(q.texte), icone, boutons, QString(),
                                                    parDefaut)) {
            case ReponseMessage::Ok: return Reponse::Ok;
            case ReponseMessage::Annuler: return Reponse::Annuler;
            case ReponseMessage::Recommencer: return Reponse::Recommencer;
            case ReponseMessage::Oui: return Reponse::Oui;
            case ReponseMessage::Non: return Reponse::Non;
        }
        // Reached only for a value outside the cases above, which is then treated as a cancel.
        return Reponse::Annuler;
    }

private:
    Saisie_Port& fenetre_;
};

Saisie_Port::Saisie_Port(ContexteFenetres& contexte, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint),
      contexte_(contexte),
      voix_(std::make_unique<Voix>(*this)),
      operations_(std::make_unique<SaisiePortOperations>(contexte.etat, *voix_)) {
    setObjectName(QStringLiteral("Saisie_Port"));
    setWindowTitle(QStringLiteral("Annuaire des Ports"));
    setFixedSize(TailleTwips(LargeurClientTwips, HauteurClientTwips));
    // Signals are connected only after Charge, so filling the fields at load time does not go
    // through MarqueChangement and change the mode.
    ConstruitControles();
    Charge();
    RelieEvenements();
}

Saisie_Port::~Saisie_Port() = default;

// ---------------------------------------------------------------- layout

void Saisie_Port::ConstruitControles() {
    auto libelle = [this](const QString& texte, double x, double y, double largeur,
                          Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = new QLabel(texte, this);
        l->setGeometry(RectTwips(x, y, largeur, HauteurLibelle));
        l->setAlignment(alignement);
        return l;
    };
    // Stores the box in Text at index n. Its typing limit comes from LargeurChamp, looked up by
    // the object name "Text<n>".
    auto boite = [this](int n, double x, double y, double largeur) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QStringLiteral("Text%1").arg(n));
        b->setGeometry(RectTwips(x, y, largeur, HauteurBoite));
        b->setMaxLength(LargeurChamp(b->objectName().toStdString()));
        Text[static_cast<std::size_t>(n)] = b;
        return b;
    };
    // An editable list never inserts typed text as an item.
    auto liste = [this](const char* nom, bool editable, double x, double y, double largeur) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nom));
        c->setEditable(editable);
        if (editable) {
            c->setInsertPolicy(QComboBox::NoInsert);
            // A name is typed whole: completing "suva" into another port's name would make a creation a
            // duplicate and a rename keep the old name.
            c->setCompleter(nullptr);
        }
        c->setGeometry(RectTwips(x, y, largeur, HauteurBoite));
        return c;
    };
    auto cadre = [this](const QString& titre, double x, double y, double largeur, double hauteur) {
        auto* g = new QGroupBox(titre, this);
        g->setGeometry(RectTwips(x, y, largeur, hauteur));
        return g;
    };

    // Identity: name, kind, position, legal time.
    FrameIdentite = cadre(QString(), 120, 60, 10080, 2040);
    FrameIdentite->setObjectName(QStringLiteral("FrameIdentite"));
    libelle(QStringLiteral("Nom du Port :"), 240, 330, 1200);
    // The port name; Command5 edits the port it names, and Appliquer saves under it.
    Combo2 = liste("Combo2", true, 1440, 300, 4440);
    Combo2->setToolTip(QStringLiteral("Nom du port"));
    FrameGenre = cadre(QString(), 6240, 180, 3840, 600);
    FrameGenre->setObjectName(QStringLiteral("FrameGenre"));
    FrameGenre->setToolTip(QStringLiteral("Port principal ou rattaché."));
    Option1 = new QRadioButton(QStringLiteral("Port &Principal"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(RectTwips(6420, 330, 1680, HauteurBoite));
    Option2 = new QRadioButton(QStringLiteral("Port Ra&ttaché"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(RectTwips(8220, 330, 1780, HauteurBoite));

    libelle(QStringLiteral("Latitude    :"), 240, 990, 1200);
    // Degrees in Text22, minutes in Text23, then the hemisphere in Combo3; longitude follows the
    // same pattern with 25, 26 and Combo4.
    boite(22, 1440, 960, 375);
    libelle(QStringLiteral("°"), 1830, 960, 120);
    boite(23, 1980, 960, 375);
    libelle(QStringLiteral("'"), 2370, 960, 120);
    Combo3 = liste("Combo3", false, 2520, 960, 675);
    libelle(QStringLiteral("Longitude :"), 240, 1530, 1200);
    boite(25, 1440, 1500, 495);
    libelle(QStringLiteral("°"), 1950, 1500, 120);
    boite(26, 2100, 1500, 375);
    libelle(QStringLiteral("'"), 2490, 1500, 120);
    Combo4 = liste("Combo4", false, 2640, 1500, 675);
    libelle(QStringLiteral("Heure légale=G.M.T."), 4560, 1230, 1740, Qt::AlignRight | Qt::AlignVCenter);
    Combo5 = liste("Combo5", false, 6360, 1200, 2160);

    // Reference port and constants.
    FrameConstantes = cadre(QString(), 120, 2160, 10080, 2820);
    FrameConstantes->setObjectName(QStringLiteral("FrameConstantes"));
    libelle(QStringLiteral("Port principal :"), 240, 2430, 1200);
    Combo1 = liste("Combo1", true, 1440, 2400, 4440);
    boite(42, 5940, 2400, 495);
    libelle(QStringLiteral("Zo"), 7080, 2430, 300);
    boite(1, 7440, 2400, 495);
    libelle(QStringLiteral("(cm)"), 8000, 2430, 500);
    // Each constituent column gets its amplitude box (PremiereAmplitude + column) above its
    // situation box (PremiereSituation + column).
    for (int colonne = 0; colonne < 10; ++colonne) {
        const double x = XPremiereColonne + colonne * PasColonne;
        libelle(QString::fromLatin1(NomsColonnes[colonne]), x, 2880, LargeurColonne, Qt::AlignCenter);
        boite(PremiereAmplitude + colonne, x, 3180, LargeurColonne);
        boite(PremiereSituation + colonne, x, 3660, LargeurColonne);
    }
    libelle(QStringLiteral("Amplitude    en mm"), 240, 3210, 2100);
    libelle(QStringLiteral("Situation en degrés"), 240, 3690, 2100);
    libelle(QStringLiteral("Correction pour les tables=G.M.T."), 240, 4320, 2900);
    Combo6 = liste("Combo6", false, 3240, 4290, 2160);

    // Corrections of a secondary port: high waters on the left, low waters on the right.
    FrameCorrections = cadre(QStringLiteral("Corrections pour un port rattaché"), 120, 5040, 10080, 3000);
    FrameCorrections->setObjectName(QStringLiteral("FrameCorrections"));
    struct Moitie {
        const char* titre;
        const char* premierVE;
        double x;
        int heureVE, heureME, hauteurVE, hauteurME;
    };
    auto* separation = new QFrame(this);
    separation->setFrameShape(QFrame::VLine);
    separation->setFrameShadow(QFrame::Sunken);
    separation->setGeometry(RectTwips(5070, 5400, 30, 2520));
    // Each half gives the Text numbers for high water and low water hours, then for the two
    // heights. For example, PLEINES MERS uses 30 and 31, then 32 and 33 for hours and minutes, and
    // 34 and 35 for heights; BASSES MERS uses 36 to 41.
    const Moitie moities[2] = {{"PLEINES MERS", "V.E.", 240, 30, 32, 34, 35}, {"BASSES MERS", "VE.", 5160, 36, 38, 40, 41}};
    for (const Moitie& m : moities) {
        const double b = m.x;
        libelle(QString::fromLatin1(m.titre), b, 5460, 4800, Qt::AlignCenter);
        libelle(QStringLiteral("Correction heures"), b, 5940, 2880, Qt::AlignCenter);
        libelle(QStringLiteral("Correction hauteurs"), b + 2940, 5940, 1860, Qt::AlignCenter);
        libelle(QString::fromLatin1(m.premierVE), b + 120, 6360, 900, Qt::AlignCenter);
        libelle(QStringLiteral("M.E."), b + 1560, 6360, 900, Qt::AlignCenter);
        libelle(QStringLiteral("V.E."), b + 2940, 6360, 780, Qt::AlignCenter);
        libelle(QStringLiteral("M.E."), b + 3900, 6360, 780, Qt::AlignCenter);
        // An hour correction takes two boxes: n for hours and n + 1 for minutes, 480 twips to the
        // right.
        for (auto [n, x] : {std::pair{m.heureVE, b + 120}, std::pair{m.heureME, b + 1560}}) {
            boite(n, x, 6780, 420);
            boite(n + 1, x + 480, 6780, 420);
            libelle(QStringLiteral("h"), x, 7200, 420, Qt::AlignCenter);
            libelle(QStringLiteral("mn"), x + 480, 7200, 420, Qt::AlignCenter);
        }
        for (auto [n, x] : {std::pair{m.hauteurVE, b + 2940}, std::pair{m.hauteurME, b + 3900}}) {
            boite(n, x, 6780, 780);
            libelle(QStringLiteral("m.cm"), x, 7200, 780, Qt::AlignCenter);
        }
    }

    // The buttons, in a column on the right.
    auto bouton = [this](const char* nom, const QString& texte, int rang) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setGeometry(RectTwips(10380, 480 + rang * 840, 1290, 495));
        // No button answers Enter: a field is left only by the user's choice.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    Command1 = bouton("Command1", QStringLiteral("&Nouveau"), 0);
    Command5 = bouton("Command5", QStringLiteral("&Editer"), 1);
    Command2 = bouton("Command2", QStringLiteral("&Appliquer"), 2);
    Command3 = bouton("Command3", QStringLiteral("&Supprimer"), 3);
    Command4 = bouton("Command4", QStringLiteral("&Retour"), 4);

    // The frames stay behind the controls laid over them.
    for (QGroupBox* g : {FrameIdentite, FrameGenre, FrameConstantes, FrameCorrections}) g->lower();
}

void Saisie_Port::RelieEvenements() {
    // Text is indexed by control number, so unused slots are null and skipped.
    for (QLineEdit* b : Text) {
        if (!b) continue;
        b->installEventFilter(this);
        connect(b, &QLineEdit::textChanged, this, [this] { MarqueChangement(); });
    }
    // The filter is installed on both the list and its line edit, so a click into the name text is
    // also seen.
    for (QComboBox* c : {Combo1, Combo2}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);  // the click into the name
        connect(c, &QComboBox::editTextChanged, this, [this] { MarqueChangement(); });
    }
    // Combo6 is the only non-editable list whose focus changes are filtered.
    Combo6->installEventFilter(this);
    for (QComboBox* c : {Combo3, Combo4, Combo5, Combo6}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this] { MarqueChangement(); });
        // activated is connected too because it fires even when the same item is chosen again,
        // which still marks a change.
        connect(c, &QComboBox::activated, this, [this] { MarqueChangement(); });
    }
    // A press or an access key that the check of the field being left refuses does nothing.
    for (QWidget* action : {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2), static_cast<QWidget*>(Command1),
                            static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command3),
                            static_cast<QWidget*>(Command4)})
        action->installEventFilter(this);
    connect(Option1, &QRadioButton::clicked, this, &Saisie_Port::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Saisie_Port::Option2_Click);
    connect(Command1, &QPushButton::clicked, this, &Saisie_Port::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &Saisie_Port::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &Saisie_Port::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Saisie_Port::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Saisie_Port::Command4_Click);
}

void Saisie_Port::Charge() {
    // The fields are reset before the lists are filled; the time zone lists then start on
    // IndexFuseauZero.
    InitialiseChamps();
    QStringList fuseaux;
    for (const std::string& f : TextesFuseaux()) fuseaux << VersQString(f);
    for (QComboBox* c : {Combo5, Combo6}) {
        c->addItems(fuseaux);
        c->setCurrentIndex(IndexFuseauZero);
    }
    Combo3->addItems({QStringLiteral("N"), QStringLiteral("S")});
    Combo4->addItems({QStringLiteral("W"), QStringLiteral("E")});
    Combo3->setCurrentIndex(0);
    Combo4->setCurrentIndex(0);
    operations_->Charge();  // the counters, and nothing shown, applied or changed yet
    MiseAJourCombo();
}

void Saisie_Port::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    // Only the first showing posts the message. It is queued so that the box opens after the
    // dialog is on screen.
    if (premiereActivation_) {
        premiereActivation_ = false;
        QMetaObject::invokeMethod(this, &Saisie_Port::MessageOuverture, Qt::QueuedConnection);
    }
}

void Saisie_Port::MessageOuverture() {
    const ReponseMessage r = contexte_.messages.Affiche(this, VersQString(TexteAccueilEditeur()),
                                                        IconeMessage::Exclamation, BoutonsMessage::OkAnnuler);
    // Cancel closes the editor at once, without checking the field that has the focus.
    if (r == ReponseMessage::Annuler) {
        controleEnCours_ = true;  // leaving: no field is checked any more
        reject();
    }
}

void Saisie_Port::closeEvent(QCloseEvent* evenement) {
    controleEnCours_ = true;  // closed by its title bar: no field is checked any more
    QDialog::closeEvent(evenement);
}

void Saisie_Port::keyPressEvent(QKeyEvent* evenement) {
    // The editor has no cancelling button: Escape does not close it.
    if (evenement->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(evenement);
}

// ---------------------------------------------------------------- fields

ChampsSaisie Saisie_Port::LitChamps() const {
    // Lists give their index and name lists their text; only Text slots that exist are read.
    ChampsSaisie c;
    c.Combo1 = Combo1->currentText().toStdString();
    c.Combo2 = Combo2->currentText().toStdString();
    c.Combo3 = Combo3->currentIndex();
    c.Combo4 = Combo4->currentIndex();
    c.Combo5 = Combo5->currentIndex();
    c.Combo6 = Combo6->currentIndex();
    c.Option1 = Option1->isChecked();
    c.Option2 = Option2->isChecked();
    for (std::size_t n = 0; n < Text.size(); ++n)
        if (Text[n]) c.Text[n] = Text[n]->text().toStdString();
    return c;
}

void Saisie_Port::PoseTexte(QLineEdit* boite, const std::string& texte) {
    const QString q = VersQString(texte);
    // An unchanged text is not set again, so no textChanged fires and texteDuProgramme_ keeps its
    // entry.
    if (boite->text() == q) return;
    // The width limits what is typed, never what is shown: a stored value longer than the
    // box (hyphens, summed corrections) is shown whole rather than cut.
    boite->setMaxLength(std::max<int>(LargeurChamp(boite->objectName().toStdString()), static_cast<int>(q.size())));
    boite->setText(q);
    // Remembers what the program itself put there, so that ControleSortie lets it through
    // unchanged.
    texteDuProgramme_[boite] = q;
}

void Saisie_Port::PoseTexteNom(QComboBox* liste, const std::string& texte) {
    const QString q = VersQString(texte);
    // setEditText only when the text differs, so no editTextChanged fires for nothing.
    if (liste->currentText() != q) liste->setEditText(q);
}

void Saisie_Port::EcritChamps(const ChampsSaisie& c) {
    for (std::size_t n = 0; n < Text.size(); ++n)
        if (Text[n]) PoseTexte(Text[n], c.Text[n]);
    PoseTexteNom(Combo1, c.Combo1);
    PoseTexteNom(Combo2, c.Combo2);
    const std::pair<QComboBox*, int> listes[] = {{Combo3, c.Combo3}, {Combo4, c.Combo4}, {Combo5, c.Combo5}, {Combo6, c.Combo6}};
    // Only indexes that differ are set, to avoid needless currentIndexChanged signals and the
    // marks they trigger.
    for (auto [liste, index] : listes)
        if (liste->currentIndex() != index) liste->setCurrentIndex(index);
}

void Saisie_Port::InitialiseChamps() {
    ChampsSaisie c = LitChamps();
    // vendrelle::InitialiseChamps fills the values; writing them back and restoring the layout
    // follow from here.
    vendrelle::InitialiseChamps(c);
    EcritChamps(c);
    RestaureParametresAffichage();
}

namespace {

void Colore(QWidget* w, bool actif) {
    QPalette p = w->palette();
    // An active field takes the platform's normal base colour. A list also gets its button colour,
    // so the closed list looks the same.
    const QColor couleur = actif ? QApplication::palette(w).color(QPalette::Active, QPalette::Base) : CouleurGrisee;
    for (QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(groupe, QPalette::Base, couleur);
        if (qobject_cast<QComboBox*>(w)) p.setColor(groupe, QPalette::Button, couleur);
    }
    // What a greyed field holds stays readable on the grey.
    p.setColor(QPalette::Disabled, QPalette::Text, CouleurTexteGrise);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, CouleurTexteGrise);
    w->setPalette(p);
}

}  // namespace

void Saisie_Port::RestaureParametresAffichage() {
    std::vector<QWidget*> champs;
    // Every field is made active again and its typing limit reset, though never below the text it
    // already holds.
    for (QLineEdit* b : Text)
        if (b) champs.push_back(b);
    for (QComboBox* c : {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6}) champs.push_back(c);
    for (QWidget* w : champs) Colore(w, true);
    for (QLineEdit* b : Text) {
        if (!b) continue;
        const int largeur = LargeurChamp(b->objectName().toStdString());
        b->setMaxLength(std::max<int>(largeur, static_cast<int>(b->text().size())));
    }

    // Tab order follows the form: kind, name, position, legal time, reference and Text42, Text1 to
    // Text21, Combo6, the corrections, then the buttons.
    std::vector<QWidget*> ordre = {Option1, Option2, Combo2, Text[22], Text[23], Combo3, Text[25], Text[26],
                                   Combo4,  Combo5,  Combo1, Text[42]};
    for (int n = 1; n <= 21; ++n) ordre.push_back(Text[static_cast<std::size_t>(n)]);
    ordre.push_back(Combo6);
    for (int n = PremiereCorrection; n <= DerniereCorrection; ++n) ordre.push_back(Text[static_cast<std::size_t>(n)]);
    for (QWidget* b : {Command1, Command5, Command2, Command3, Command4}) ordre.push_back(b);
    for (std::size_t i = 0; i + 1 < ordre.size(); ++i) QWidget::setTabOrder(ordre[i], ordre[i + 1]);

    // Undoes whatever AdapteAffichage switched off last time.
    for (QWidget* w : ordre) {
        w->setEnabled(true);
        w->setFocusPolicy(Qt::StrongFocus);
    }
}

void Saisie_Port::AdapteAffichage() {
    ChampsSaisie c = LitChamps();
    // The layout rule may change the fields as well as choose the zones, which is why they are
    // written back.
    const Disposition d = vendrelle::AdapteAffichage(contexte_.etat.ControleActif, c);
    // An unknown mode leaves the screen untouched.
    if (!d.connu) return;
    if (d.restaure) RestaureParametresAffichage();
    EcritChamps(c);

    // A switched-off field can neither be tabbed to nor clicked into, and it is painted grey.
    auto eteint = [](QWidget* w) {
        w->setEnabled(false);
        w->setFocusPolicy(Qt::NoFocus);
        Colore(w, false);
    };
    if (!d.zones.genre)
        for (QWidget* w : {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2)}) eteint(w);
    if (!d.zones.position)
        for (QWidget* w : {static_cast<QWidget*>(Text[22]), static_cast<QWidget*>(Text[23]), static_cast<QWidget*>(Combo3),
                           static_cast<QWidget*>(Text[25]), static_cast<QWidget*>(Text[26]), static_cast<QWidget*>(Combo4),
                           static_cast<QWidget*>(Combo5)})
            eteint(w);
    if (!d.zones.reference) eteint(Combo1);
    if (!d.zones.constantes) {
        for (int n = 1; n <= 21; ++n) eteint(Text[static_cast<std::size_t>(n)]);
        eteint(Text[42]);
        eteint(Combo6);
    }
    if (!d.zones.corrections)
        for (int n = PremiereCorrection; n <= DerniereCorrection; ++n) eteint(Text[static_cast<std::size_t>(n)]);
}

void Saisie_Port::MiseAJourCombo() {
    QStringList noms;
    for (const std::string& nom : operations_->NomsDesPorts()) noms << VersQString(nom);
    for (QComboBox* c : {Combo1, Combo2}) {
        // The typed text is saved before clear() and put back afterwards, so refilling keeps what
        // the user typed.
        const QString texte = c->currentText();
        c->clear();
        c->addItems(noms);
        // Refilling the list does not choose a name for the user.
        c->setCurrentIndex(-1);
        c->setEditText(texte);
    }
}

void Saisie_Port::SelectionneTout(QWidget* champ) {
    if (auto* b = qobject_cast<QLineEdit*>(champ)) {
        // Selects LargeurChamp characters, at least one; a name list selects LongueurNom
        // characters.
        b->setSelection(0, std::max(1, LargeurChamp(b->objectName().toStdString())));
    } else if (auto* c = qobject_cast<QComboBox*>(champ); c && c->lineEdit()) {
        c->lineEdit()->setSelection(0, static_cast<int>(LongueurNom));
    }
}

void Saisie_Port::DonneFocus(QWidget* champ) {
    // The previous guard value is restored rather than cleared, so a focus move made during a
    // check does not end that check.
    const bool avant = controleEnCours_;
    controleEnCours_ = true;  // a focus moved by the window checks nothing
    champ->setFocus(Qt::OtherFocusReason);
    SelectionneTout(champ);
    controleEnCours_ = avant;
}

// ---------------------------------------------------------------- checks

QWidget* Saisie_Port::ChampControle(QWidget* widget) const {
    // Walks up the parents, so a list's inner line edit resolves to the list. Returns the first
    // widget whose name has a rule, or null.
    for (QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (RegleDuChamp(w->objectName().toStdString())) return w;
    return nullptr;
}

bool Saisie_Port::ControleSortie(QWidget* champ) {
    const auto regle = RegleDuChamp(champ->objectName().toStdString());
    // The guard also covers the message box and setFocus below, whose own focus events would
    // otherwise start the check again.
    if (!regle || controleEnCours_) return true;
    controleEnCours_ = true;

    auto* boite = qobject_cast<QLineEdit*>(champ);
    auto* liste = qobject_cast<QComboBox*>(champ);
    const std::string texte = boite ? boite->text().toStdString() : liste->currentText().toStdString();
    ResultatControle r = ControleChampNomme(champ->objectName().toStdString(), texte);
    // A stored value the editor would not have typed (a situation of 166.9 degrees) goes through as it
    // is until the user changes it.
    if (!r.accepte && boite) {
        const auto affiche = texteDuProgramme_.find(boite);
        if (affiche != texteDuProgramme_.end() && affiche->second == boite->text()) r = {true, texte, {}};
    }
    // A check may give back a corrected or padded text. That text is written in, and for a box it
    // counts as the user's own entry.
    if (r.texte != texte) {
        if (boite) {
            PoseTexte(boite, r.texte);
            texteDuProgramme_.erase(boite);  // the user's entry, only padded: checked as typed
        }
        else if (liste->isEditable()) PoseTexteNom(liste, r.texte);
    }

    bool accepte = r.accepte;
    if (!accepte) {
        contexte_.messages.Affiche(this, VersQString(r.message), IconeMessage::Exclamation, BoutonsMessage::Ok);
        champ->setFocus(Qt::OtherFocusReason);
        SelectionneTout(champ);
        // Remembered so that ValideChampCourant and button presses refuse to act until the user
        // changes the entry.
        champEnEchec_ = champ;
    } else {
        if (champEnEchec_ == champ) champEnEchec_ = nullptr;
        // In modes where CopieVersLegalEtReference holds, an accepted name (rule N) is copied into
        // Combo1, and an accepted zone (rule T) into Combo5.
        if (CopieVersLegalEtReference(contexte_.etat.ControleActif)) {
            if (*regle == Regle::N) PoseTexteNom(Combo1, r.texte);
            if (*regle == Regle::T) Combo5->setCurrentIndex(Combo6->currentIndex());
        }
    }
    controleEnCours_ = false;
    return accepte;
}

bool Saisie_Port::ValideChampCourant() {
    // The field is found from the focus widget. Nothing needs checking when the focus is on no
    // checked field.
    QWidget* champ = ChampControle(QApplication::focusWidget());
    if (!champ) return true;
    // Refused as the focus tried to leave for this button: the message has been shown.
    if (champ == champEnEchec_) return false;
    return ControleSortie(champ);
}

bool Saisie_Port::eventFilter(QObject* objet, QEvent* evenement) {
    auto* champ = qobject_cast<QWidget*>(objet);
    if (!champ) return QDialog::eventFilter(objet, evenement);
    // A click into a box selects its whole text once the click is over (the press itself places the cursor).
    if (evenement->type() == QEvent::MouseButtonRelease && qobject_cast<QLineEdit*>(champ)) {
        QWidget* clique = ChampControle(champ);
        if (clique && clique == selectionApresClic_) {
            selectionApresClic_ = nullptr;
            SelectionneTout(clique);
        }
        return QDialog::eventFilter(objet, evenement);
    }
    // The inner line edit of a list gets only the click selection above; its focus events are left
    // to the list itself.
    if (champ->parentWidget() && qobject_cast<QComboBox*>(champ->parentWidget()) && qobject_cast<QLineEdit*>(champ))
        return QDialog::eventFilter(objet, evenement);
    if (qobject_cast<QAbstractButton*>(champ)) {
        QWidget* enCours = ChampControle(QApplication::focusWidget());
        switch (evenement->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // The press tried to take the focus and the field refused it (message shown).
                if (enCours && enCours == champEnEchec_) return true;
                break;
            // An access key does not take the focus, so the current field is checked here; if it
            // is refused, the key is swallowed.
            case QEvent::Shortcut:
                if (enCours && !ControleSortie(enCours)) return true;
                break;
            default: break;
        }
        return QDialog::eventFilter(objet, evenement);
    }
    if (evenement->type() == QEvent::FocusIn) {
        const auto raison = static_cast<QFocusEvent*>(evenement)->reason();
        // Focus that returns from a popup or another window leaves the selection as it was.
        if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason) SelectionneTout(champ);
        // For a mouse focus the selection waits until the release; any other focus clears the
        // pending one.
        selectionApresClic_ = raison == Qt::MouseFocusReason ? champ : nullptr;
    } else if (evenement->type() == QEvent::FocusOut) {
        const auto raison = static_cast<QFocusEvent*>(evenement)->reason();
        // Opening a list's popup, another window or a message box is not leaving the field.
        const bool quitte = raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason ||
                            raison == Qt::MouseFocusReason || raison == Qt::ShortcutFocusReason ||
                            raison == Qt::OtherFocusReason;
        // A refused entry keeps the focus: the field never learns it was about to lose it.
        if (quitte && isVisible() && !controleEnCours_ && !ControleSortie(champ)) return true;
    } else if (evenement->type() == QEvent::KeyPress && champ == champEnEchec_) {
        champEnEchec_ = nullptr;  // the user is changing the entry
    }
    return QDialog::eventFilter(objet, evenement);
}

// ---------------------------------------------------------------- events

void Saisie_Port::MarqueChangement() {
    // AppliqueRegleMarque derives the mode for a changed field from the current one.
    contexte_.etat.ControleActif = AppliqueRegleMarque(contexte_.etat.ControleActif);
}

void Saisie_Port::Option1_Click() {
    std::string& mode = contexte_.etat.ControleActif;
    // The kind's own mode change comes first, then the mark for a change, then the layout.
    mode = AppliqueRegleMarque(ModeApresOption1(mode));
    AdapteAffichage();
}

void Saisie_Port::Option2_Click() {
    std::string& mode = contexte_.etat.ControleActif;
    mode = AppliqueRegleMarque(ModeApresOption2(mode));
    AdapteAffichage();
}

void Saisie_Port::EditionPort() {
    const auto affiche = operations_->EditionPort();
    // When the port is not found, the fields return to their initial values with the now-empty
    // mode.
    if (!affiche) {
        InitialiseChamps();
        AdapteAffichage();
        return;
    }
    // The kind is chosen first, as a click would, then the fields are filled.
    QRadioButton* option = affiche->principal ? Option1 : Option2;
    option->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to get the mode a click
    // would give.
    affiche->principal ? Option1_Click() : Option2_Click();
    ChampsSaisie c = LitChamps();
    affiche->RemplitChamps(c);
    EcritChamps(c);
    // Filling the fields marked the port as changed; it is shown as stored.
    contexte_.etat.ControleActif = ModeEdition(Option1->isChecked());
    AdapteAffichage();
    contexte_.etat.ControleActif = ModeEdition(Option1->isChecked());
}

void Saisie_Port::TraiteSuite(const Suite& suite, const ChampsSaisie& champs) {
    switch (suite.genre) {
        case Suite::Genre::RienFait: break;
        case Suite::Genre::Abandon: AdapteAffichage(); break;
        case Suite::Genre::RetourChamp: {
            // Writing the fields fires change signals that would alter the mode, so the mode is
            // saved and put back.
            const std::string mode = contexte_.etat.ControleActif;
            EcritChamps(champs);
            contexte_.etat.ControleActif = mode;
            if (suite.champ == ChampCible::Combo1) DonneFocus(Combo1);
            if (suite.champ == ChampCible::Combo2) DonneFocus(Combo2);
            break;
        }
        case Suite::Genre::Termine:
            EcritChamps(champs);
            // After a write the name lists are refilled from the index, then the window is laid
            // out with the emptied mode.
            MiseAJourCombo();
            AdapteAffichage();
            break;
        case Suite::Genre::Reaffiche: EditionPort(); break;
        case Suite::Genre::EchecEcriture: {
            const std::string mode = contexte_.etat.ControleActif;
            EcritChamps(champs);
            contexte_.etat.ControleActif = mode;
            break;
        }
    }
}

void Saisie_Port::Command1_Click() {
    if (!ValideChampCourant()) return;
    if (!Option1->isChecked() && !Option2->isChecked()) {
        // Nothing says which kind of port to create: the user is asked, and the kind buttons are there to answer.
        contexte_.messages.Affiche(this, VersQString(MessageGenreAChoisir), IconeMessage::Exclamation, BoutonsMessage::Ok);
        // The kind buttons may have been switched off, so they are enabled again for the answer.
        for (QRadioButton* option : {Option1, Option2}) {
            option->setEnabled(true);
            option->setFocusPolicy(Qt::StrongFocus);
        }
        DonneFocus(Option1);
        return;
    }
    operations_->Nouveau(Option1->isChecked(), Option2->isChecked());
    AdapteAffichage();
}

void Saisie_Port::Command5_Click() {
    if (!ValideChampCourant()) return;
    operations_->Editer(Combo2->currentText().toStdString());
    EditionPort();
}

void Saisie_Port::Command2_Click() {
    if (!ValideChampCourant()) return;
    ChampsSaisie c = LitChamps();
    // The checks may rewrite Combo1, Combo2 or Combo6 in c, and TraiteSuite writes them back to
    // the screen.
    const Suite suite = operations_->Appliquer(c);
    TraiteSuite(suite, c);
}

void Saisie_Port::Command3_Click() {
    if (!ValideChampCourant()) return;
    TraiteSuite(operations_->Supprimer(), LitChamps());
}

void Saisie_Port::Command4_Click() {
    if (!ValideChampCourant()) return;
    // The curve is shown only when a port was made current and a display function was given.
    // FinRetour runs in every case.
    if (operations_->Retour() && AfficheCourbe) AfficheCourbe(contexte_, this);
    operations_->FinRetour();
    AdapteAffichage();
    // The guard stops the focus loss caused by closing from checking a field.
    controleEnCours_ = true;  // leaving: no field is checked any more
    accept();
}

void OuvreSaisiePort(ContexteFenetres& contexte, QWidget* parent,
                     std::function<void(ContexteFenetres&, QWidget*)> afficheCourbe) {
    // The dialog lives on the stack and runs modally; it is destroyed when exec returns.
    Saisie_Port fenetre(contexte, parent);
    fenetre.AfficheCourbe = std::move(afficheCourbe);
    fenetre.exec();
}

}  // namespace vendrelle
