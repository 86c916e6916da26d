// SPDX-License-Identifier: GPL-3.0-or-later
#include "Selection_Port.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "CurseurSablier.h"
#include "EtatApplication.h"
#include "Messagerie.h"
#include "Ressources.h"
#include "Texte1252.h"
#include "Twips.h"


namespace vendrelle {

// The map picture, stretched over its area with a border; a released button reports the point
// in layout units. The icon and the outline frames are its children, so they never spill over
// the controls beside the map.
class ZoneCarte : public QWidget {
public:
    explicit ZoneCarte(QWidget* parent) : QWidget(parent) { setCursor(Qt::CrossCursor); }

    void DefinitImage(const QPixmap& image) {
        image_ = image;
        update();
    }

    std::function<void(double x1, double y1)> relache;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (image_.isNull())
            p.fillRect(rect(), palette().base());
        else
            p.drawPixmap(rect(), image_);
        p.setPen(palette().color(QPalette::Shadow));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (relache) relache(PixelsVersTwips(e->position().x()), PixelsVersTwips(e->position().y()));
    }

private:
    QPixmap image_;
};

namespace {

const char* const TitreFenetre = "Sélection du port et de l'heure";
const char* const MessageRayon = "La saisie dans ce champ doit correspondre à un nombre valide";

QString Texte(const std::string& s) { return QString::fromStdString(s); }

// A size in layout units as whole pixels; a size the map factors cannot give (not a number,
// negative, absurd) shows as nothing rather than as garbage.
int Pixels(double twips) {
    if (!std::isfinite(twips) || twips <= 0) return 0;
    return TwipsVersPixels(std::min(twips, 1.0e6));
}

QRect RectangleTwips(double gauche, double haut, double largeur, double hauteur) {
    if (!std::isfinite(gauche) || !std::isfinite(haut)) return {};
    const int x = TwipsVersPixels(std::clamp(gauche, -1.0e6, 1.0e6));
    const int y = TwipsVersPixels(std::clamp(haut, -1.0e6, 1.0e6));
    return QRect(x, y, Pixels(largeur), Pixels(hauteur));
}

Qt::FocusReason Raison(QEvent* e) { return static_cast<QFocusEvent*>(e)->reason(); }

// The focus leaving for a message box, the daily curve or another program is not a move to
// another control of the window: the control has not been left.
bool EstPerteDeFocus(QEvent* e) {
    const Qt::FocusReason raison = Raison(e);
    return raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason;
}

// A control's entry is validated when the user leaves it (mouse, Tab, access key). The window's own
// moves of the focus, such as the time option taking it after a click on the map, validate nothing:
// otherwise a port chosen on the map would be replaced at once by the one highlighted in the list.
bool EstSortieParUtilisateur(QEvent* e) {
    switch (Raison(e)) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason: return true;
        default: return false;
    }
}

bool EstEntree(QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

int LigneDuNom(QListWidget* liste, const QString& nom) {
    const std::string cle = CleNom(nom.toStdString());
    if (cle.empty()) return -1;
    for (int i = 0; i < liste->count(); ++i)
        if (CleNom(liste->item(i)->text().toStdString()) == cle) return i;
    return -1;
}

}  // namespace

void OuvreSelectionPort(ContexteFenetres& contexte, QWidget* parent, OuvertureCourbe ouvreCourbe) {
    Selection_Port fenetre(contexte, parent, std::move(ouvreCourbe));
    fenetre.exec();
}

Selection_Port::Selection_Port(ContexteFenetres& contexte, QWidget* parent, OuvertureCourbe ouvreCourbe)
    : QDialog(parent), contexte_(contexte), etat_(contexte.etat), ouvreCourbe_(std::move(ouvreCourbe)) {
    setObjectName(QStringLiteral("Selection_Port"));
    setWindowTitle(QString::fromUtf8(TitreFenetre));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(PoliceEcran(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(TailleTwips(11910, 8610));
    ConstruitControles();
    Charge();
}

Selection_Port::~Selection_Port() = default;

// ---------------------------------------------------------------------------------------------
// Controls

void Selection_Port::ConstruitControles() {
    auto nomme = [](QWidget* w, const char* nom) { w->setObjectName(QString::fromLatin1(nom)); };
    auto etiquette = [&](const char* nom, const char* texte, QRect place, Qt::Alignment alignement) {
        auto* l = new QLabel(QString::fromUtf8(texte), this);
        nomme(l, nom);
        l->setGeometry(place);
        l->setAlignment(alignement | Qt::AlignTop);
        return l;
    };
    auto bouton = [&](const char* nom, const char* texte, QRect place) {
        auto* b = new QPushButton(QString::fromUtf8(texte), this);
        nomme(b, nom);
        b->setGeometry(place);
        // Enter belongs to the lists here: no button is clicked by it behind their back.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    QFont gras = font();
    gras.setBold(true);

    Image1 = new ZoneCarte(this);
    nomme(Image1, "Image1");
    Image1->relache = [this](double x1, double y1) { Image1Relache(x1, y1); };

    Image3 = new QFrame(Image1);
    Image4 = new QFrame(Image1);
    nomme(Image3, "Image3");
    nomme(Image4, "Image4");
    for (QFrame* cadre : {Image3, Image4}) {
        cadre->setFrameShape(QFrame::Box);
        cadre->setLineWidth(1);
        QPalette p = cadre->palette();
        p.setColor(QPalette::WindowText, QColor(200, 0, 0));
        cadre->setPalette(p);
        cadre->setAttribute(Qt::WA_TransparentForMouseEvents);
        cadre->hide();
    }
    Image2 = new QLabel(Image1);
    nomme(Image2, "Image2");
    Image2->setScaledContents(true);
    Image2->resize(TailleTwips(CoteIcone, CoteIcone));
    Image2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image2->hide();

    Label4 = etiquette("Label4", "Port sélectionné", RectTwips(8640, 120, 3255, 255), Qt::AlignHCenter);
    Text1 = new QLineEdit(this);
    nomme(Text1, "Text1");
    Text1->setGeometry(RectTwips(8640, 480, 3255, 285));
    Text1->setFont(gras);
    // The only place that names the port "&Valider" confirms: set by the program, but drawn as plain
    // text that reads at full contrast and can be selected and copied.
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::ClickFocus);

    Label3 = etiquette("Label3", "Ports figurant sur la carte", RectTwips(8640, 900, 3255, 255), Qt::AlignHCenter);
    Text3 = new QLineEdit(this);
    nomme(Text3, "Text3");
    Text3->setGeometry(RectTwips(8640, 1170, 3255, 285));
    Text3->setPlaceholderText(QString::fromUtf8("Chercher un port par son nom"));
    Text3->setClearButtonEnabled(true);
    List2 = new QListWidget(this);
    nomme(List2, "List2");
    List2->setGeometry(RectTwips(8640, 1500, 3255, 1215));

    // The fonts standing in for the layout's own are a little wider: the label keeps its place and
    // ends against the radius, growing leftwards if it must.
    Label1 = etiquette("Label1", "Ports dans un rayon de", RectTwips(8640, 2795, 1980, 255), Qt::AlignRight);
    Text2 = new QLineEdit(QString::fromLatin1(RayonParDefaut), this);
    nomme(Text2, "Text2");
    Text2->setGeometry(RectTwips(10680, 2760, 615, 285));
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setMaxLength(4);
    Label2 = etiquette("Label2", "miles", RectTwips(11325, 2795, 585, 255), Qt::AlignLeft);

    Command1 = bouton("Command1", "Afficher la &Liste", RectTwips(9240, 3120, 2295, 255));
    List1 = new QListWidget(this);
    nomme(List1, "List1");
    List1->setGeometry(RectTwips(8640, 3480, 3255, 1425));
    List1->hide();

    Label51 = etiquette("Label51", "Heure=G.M.T.", RectTwips(8640, 5120, 1215, 255), Qt::AlignLeft);
    Label51->setFont(gras);
    Combo5 = new QComboBox(this);
    nomme(Combo5, "Combo5");
    Combo5->setGeometry(RectTwips(9960, 5040, 1935, 315));
    Combo5->setFont(gras);
    Combo5->setEditable(false);
    Combo5->setEnabled(false);
    Combo5->setFocusPolicy(Qt::NoFocus);

    Frame1 = new QGroupBox(this);
    nomme(Frame1, "Frame1");
    Frame1->setGeometry(RectTwips(8640, 5520, 3255, 1335));
    Option2 = new QRadioButton(QString::fromUtf8("Heure légale couramment en usage"), Frame1);
    Option1 = new QRadioButton(QString::fromUtf8("Heure G.M.T."), Frame1);
    Option3 = new QRadioButton(QString::fromUtf8("Heure définie par l'utilisateur"), Frame1);
    nomme(Option2, "Option2");
    nomme(Option1, "Option1");
    nomme(Option3, "Option3");
    Option2->setGeometry(RectTwips(120, 180, 3015, 285));
    Option1->setGeometry(RectTwips(120, 540, 3015, 285));
    Option3->setGeometry(RectTwips(120, 900, 3015, 285));

    Command2 = bouton("Command2", "Afficher la &Carte", RectTwips(8640, 6960, 3015, 255));
    Command3 = bouton("Command3", "&Valider", RectTwips(8760, 7440, 1335, 495));
    Command4 = bouton("Command4", "&Annuler", RectTwips(10320, 7440, 1215, 495));

    List3 = new QListWidget(this);
    nomme(List3, "List3");
    List3->setGeometry(RectTwips(360, 6960, 7695, 255));
    List3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    List3->hide();

    for (QListWidget* l : {List1, List2, List3}) {
        l->setUniformItemSizes(true);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
    }

    // The list of ports of the map is where the window starts.
    setTabOrder(Text3, List2);
    setTabOrder(List2, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, List1);
    setTabOrder(List1, Combo5);
    setTabOrder(Combo5, Option2);
    setTabOrder(Option2, Option1);
    setTabOrder(Option1, Option3);
    setTabOrder(Option3, Command2);
    setTabOrder(Command2, List3);
    setTabOrder(List3, Command3);
    setTabOrder(Command3, Command4);

    // Events of the lists: a click, a move by the keyboard and a selection by the program all
    // reach the same handler, as a click would.
    connect(List2, &QListWidget::currentRowChanged, this, [this](int) { List2Click(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2Click(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3Change(); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { List2DoubleClic(); });
    connect(List2->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { List2Click(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this](int ligne) {
        if (!miseAJourListes_ && ligne >= 0) ChoisitPort(List1->item(ligne)->text(), true);
    });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1DoubleClic(); });
    connect(List1->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int) { DefinitControleActif("list1Scroll"); });
    connect(List3, &QListWidget::currentRowChanged, this, [this](int) { List3Click(); });
    connect(List3, &QListWidget::itemClicked, this, [this] { List3Click(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1Change(); });
    // Stepping through the offsets keeps the focus in the list: only the option shown follows.
    connect(Combo5, &QComboBox::activated, this, [this](int) { ValideFuseau(true); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2Click(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Option3Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { reject(); });

    for (QObject* o : std::initializer_list<QObject*>{List1, List2, List3, Text2, Text3, Command1, List1->viewport()})
        o->installEventFilter(this);
}

bool Selection_Port::eventFilter(QObject* objet, QEvent* e) {
    const QEvent::Type type = e->type();
    if (objet == List2) {
        if (type == QEvent::FocusIn) List2Focus();
        if (type == QEvent::FocusOut && EstSortieParUtilisateur(e)) List2Validation();
        if (type == QEvent::KeyPress) {
            auto* touche = static_cast<QKeyEvent*>(e);
            if (EstEntree(touche)) {
                List2DoubleClic();
                return true;
            }
            if (touche->key() == Qt::Key_Escape) {
                List2Echap();
                return true;
            }
        }
    } else if (objet == List1) {
        if (type == QEvent::FocusIn) DefinitControleActif("list1Scroll");
        if (type == QEvent::FocusOut && EstPerteDeFocus(e)) {
            if (EstSortieParUtilisateur(e)) List1Validation();
            VideList1();
        }
        if (type == QEvent::KeyPress) {
            auto* touche = static_cast<QKeyEvent*>(e);
            if (EstEntree(touche)) {
                List1Entree();
                return true;
            }
            if (touche->key() == Qt::Key_Escape) {
                VideList1();
                return true;
            }
        }
    } else if (objet == List1->viewport()) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) DefinitControleActif("list1");
    } else if (objet == List3) {
        if (type == QEvent::KeyPress && EstEntree(static_cast<QKeyEvent*>(e))) {
            List3Entree();
            return true;
        }
    } else if (objet == Text2) {
        if (type == QEvent::FocusIn) {
            Text2->selectAll();
            DefinitControleActif("Text2");
        }
        if (type == QEvent::MouseButtonPress) DefinitControleActif("Text2");
        if (type == QEvent::FocusOut && EstPerteDeFocus(e)) {
            Text2->deselect();
            if (EstSortieParUtilisateur(e)) Text2Validation();
        }
    } else if (objet == Text3) {
        if (type == QEvent::KeyPress) {
            auto* touche = static_cast<QKeyEvent*>(e);
            if (EstEntree(touche) || touche->key() == Qt::Key_Down) {
                Text3Entree();
                return true;
            }
        }
    } else if (objet == Command1) {
        if (type == QEvent::FocusIn) DefinitControleActif("command1");
    }
    return QDialog::eventFilter(objet, e);
}

void Selection_Port::keyPressEvent(QKeyEvent* e) {
    // Escape has its own meaning in the lists; elsewhere it does not close the window, which
    // "&Annuler" does.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Opening

void Selection_Port::Charge() {
    if (Statut s = ChargeParametres(etat_); !s) contexte_.messages.Affiche(this, Texte(s.message));
    DefinitControleActif("Start");
    nombreCartes_ = etat_.ParametresCartes().Compte();
    icone_ = ChargeImage(CheminImages(), QStringLiteral("Point.bmp"));
    Image2->setPixmap(icone_);
    AfficheHeure();
    liste_ = LitListe(etat_);
    ChangeCarte(NumeroCarteValide(etat_.PortCourant.NumeroCarte, nombreCartes_));
    VideList1();
    if (List2->count() > 0) {
        const int index = std::clamp<int>(etat_.PortCourant.IndexListe, 0, List2->count() - 1);
        ChoisitPort(List2->item(index)->text());
    }
    DefinitControleActif("");
    // The window opens on the list of ports; the time can be changed from there.
    List2->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Maps and lists

void Selection_Port::ChangeCarte(int numeroCarte) {
    DefinitNumeroCarte(numeroCarte);
    if (numeroCarte == 1) {
        Command2->setText(QString::fromUtf8("Afficher la &Carte"));
        List3->show();
        AfficheListe3();
        modeCarte_ = ModeGeneral;
    } else {
        Command2->setText(QString::fromUtf8("Afficher le &Planisphère"));
        List3->hide();
        modeCarte_ = ModeDetail;
    }
    const ParametresCarte parametres = etat_.ParametresCartes().Lit(numeroCarte).value_or(ParametresCarte{});
    const TailleCarte taille = TailleAffichageCarte(parametres.RapportCarte);
    Image1->setGeometry(0, 0, Pixels(taille.largeur), Pixels(taille.hauteur));
    carte_ = GeometrieDe(parametres, PixelsVersTwips(Image1->width()), PixelsVersTwips(Image1->height()));
    AfficheCarte(numeroCarte);
    List2Rafraichir();
}

void Selection_Port::AfficheCarte(int numeroCarte) {
    Image1->DefinitImage(ChargeImage(CheminImages(), Texte(NomImageCarte(numeroCarte))));
    Image2->hide();
}

void Selection_Port::AfficheListe3() {
    List3->clear();
    for (const ParametresCarte& carte : etat_.ParametresCartes().LitTout()) List3->addItem(Texte(carte.TitreCarte));
    SelectionneLigne(List3, 0);
}

void Selection_Port::List2Rafraichir() {
    // The search box narrows the ports of the planisphere only.
    const std::string recherche = numeroCarte_ == 1 ? Text3->text().toStdString() : std::string();
    QStringList noms;
    noms.reserve(static_cast<qsizetype>(liste_.size()));
    for (const PortListe& p : liste_)
        if (NomCorrespond(p.Entree.NomPort, recherche)) noms.push_back(Texte(p.Entree.NomPort));
    miseAJourListes_ = true;
    List2->clear();
    List2->addItems(noms);
    miseAJourListes_ = false;
    // The selected port stays selected when the list shows it; otherwise the first port shown
    // becomes the selected one. With no port shown, the selection stays as it was and the icon,
    // which marks a port of this map, is hidden.
    const QString choisi = Text1->text();
    if (LigneDuNom(List2, choisi) >= 0) ChoisitPort(choisi);
    else if (List2->count() > 0) ChoisitPort(List2->item(0)->text());
    else Image2->hide();
}

void Selection_Port::SelectionnePortCarte(int numeroCarte) {
    CurseurSablier sablier;
    if (Statut s = SelectionnePort(etat_, numeroCarte, carte_, liste_); !s) {
        // "Liste" kept its former content: the window goes on showing what the file holds.
        liste_ = LitListe(etat_);
        contexte_.messages.Affiche(this, Texte(s.message));
    }
}

void Selection_Port::PlaceIconeSurPort(const QString& nom, bool rameneDansCarte) {
    const auto index = ChercheDansListe(liste_, nom.toStdString());
    if (!index || !liste_[*index].Position) return;
    const PlaceIcone place = CalculePlaceIcone(carte_, *liste_[*index].Position, rameneDansCarte);
    if (!std::isfinite(place.Gauche) || !std::isfinite(place.Haut)) return;
    Image2->move(RectangleTwips(place.Gauche, place.Haut, 0, 0).topLeft());
    Image2->show();
    Image2->raise();
}

void Selection_Port::ChoisitPort(const QString& nom, bool depuisList1) {
    if (nom.trimmed().isEmpty()) return;
    miseAJourListes_ = true;
    const int ligne = LigneDuNom(List2, nom);
    if (List2->currentRow() != ligne) List2->setCurrentRow(ligne);
    if (!depuisList1 && List1->isVisible()) {
        const int ligne1 = LigneDuNom(List1, nom);
        if (ligne1 >= 0 && List1->currentRow() != ligne1) List1->setCurrentRow(ligne1);
    }
    miseAJourListes_ = false;
    choixDepuisList1_ = depuisList1;
    if (Text1->text() != nom) Text1->setText(nom);  // its change sets the legal time
    choixDepuisList1_ = false;
    PlaceIconeSurPort(nom, true);
}

void Selection_Port::PlaceIcone2() {
    if (QListWidgetItem* entree = List2->currentItem()) PlaceIconeSurPort(entree->text(), true);
}

void Selection_Port::PlaceIcone1() {
    // A port east of the 180° meridian on a map that spans it is brought back onto the map here
    // too: the same port must not vanish because it was chosen from the other list.
    if (QListWidgetItem* entree = List1->currentItem()) PlaceIconeSurPort(entree->text(), true);
}

void Selection_Port::CacheCadres() {
    Image3->hide();
    Image4->hide();
}

void Selection_Port::DessineContour(int numeroCarte) {
    const auto parametres = etat_.ParametresCartes().Lit(numeroCarte);
    if (!parametres) return;
    const std::vector<CadreContour> cadres = CadresContour(CalculeContour(carte_, *parametres), carte_.W);
    QFrame* images[] = {Image3, Image4};
    for (std::size_t i = 0; i < cadres.size() && i < 2; ++i) {
        const CadreContour& c = cadres[i];
        images[i]->setGeometry(RectangleTwips(c.Gauche, c.Haut, c.Largeur, c.Hauteur));
        images[i]->show();
        images[i]->raise();
    }
}

void Selection_Port::CarteClique(double x1, double y1) {
    DefinitControleActif("Image1");
    CurseurSablier sablier;
    const PositionPort clic{carte_.CalculeLatitude(static_cast<float>(y1)), carte_.CalculeLongitude(static_cast<float>(x1))};
    const auto meilleure = ChercheCarteLaPlusProche(carte_, etat_.ParametresCartes().LitTout(), clic);
    // No regional map near enough: what was outlined stays outlined.
    if (!meilleure) return;
    CacheCadres();
    AfficheCarte(1);
    DessineContour(*meilleure);
    SelectionneLigne(List3, *meilleure - 1);
}

void Selection_Port::PortClique(double x1, double y1) {
    VideList1();
    DefinitControleActif("Image1");
    CurseurSablier sablier;
    const PositionPort clic{carte_.CalculeLatitude(static_cast<float>(y1)), carte_.CalculeLongitude(static_cast<float>(x1))};
    const auto meilleur = CherchePortLePlusProche(liste_, clic);
    // No port on this map, or none near enough: the selected port stays selected.
    if (!meilleur) return;
    ChoisitPort(Texte(liste_[*meilleur].Entree.NomPort));
}

void Selection_Port::AffichePortsProches() { List1->setFocus(Qt::OtherFocusReason); }

void Selection_Port::VideList1() {
    List1->clear();
    List1->hide();
}

void Selection_Port::Image1Relache(double x1, double y1) {
    if (NumeroCarte() == 1)
        CarteClique(x1, y1);
    else
        PortClique(x1, y1);
}

void Selection_Port::List3Click() {
    if (modeCarte_ != ModeGeneral && NumeroCarte() != 1) return;
    const int ligne = List3->currentRow();
    if (ligne < 0) return;
    CacheCadres();
    AfficheCarte(1);
    if (ligne >= 1) DessineContour(ligne + 1);
}

void Selection_Port::List3Entree() {
    const int ligne = List3->currentRow();
    if (ligne < 0) return;
    const int numero = ligne + 1;
    DefinitNumeroCarte(numero);
    CacheCadres();
    List3->hide();
    // The search narrows the planisphere only; on a regional map the box is emptied (its change does
    // nothing there).
    if (numero != 1) Text3->clear();
    ChangeCarte(numero);
    SelectionnePortCarte(numero);
    List2Rafraichir();
}

void Selection_Port::Command2Click() {
    DefinitControleActif("Command2");
    if (modeCarte_ == ModeDetail) {
        AffichePlanisphere();
        return;
    }
    const int numero = std::max(List3->currentRow(), 0) + 1;
    DefinitNumeroCarte(numero);
    CacheCadres();
    List3->hide();
    // The search narrows the planisphere only; on a regional map the box is emptied (its change does
    // nothing there).
    if (numero != 1) Text3->clear();
    ChangeCarte(numero);
    SelectionnePortCarte(numero);
    List2Rafraichir();
}

void Selection_Port::AffichePlanisphere() {
    DefinitNumeroCarte(1);
    AfficheListe3();
    ChangeCarte(1);
    SelectionnePortCarte(1);
    List2Rafraichir();
}

void Selection_Port::Text3Change() {
    // A search runs over every port: the planisphere lists them all.
    if (numeroCarte_ != 1) {
        if (Text3->text().isEmpty()) return;
        AffichePlanisphere();
    } else {
        List2Rafraichir();
    }
}

void Selection_Port::Text3Entree() {
    if (List2->count() == 0) return;
    if (QListWidgetItem* entree = List2->currentItem()) ChoisitPort(entree->text());
    List2->setFocus(Qt::OtherFocusReason);
}

void Selection_Port::Command1Click() {
    DefinitControleActif("command1");
    VideList1();
    const float rayon = ValeurRayon(Text2->text().toStdString());
    CurseurSablier sablier;
    const auto proches = CherchePortsDansRayon(liste_, Text1->text().toStdString(), rayon);
    // The selected port is not on the displayed map: there is nothing to measure from.
    if (!proches) return;
    QStringList noms;
    for (std::size_t i : *proches) noms.push_back(Texte(liste_[i].Entree.NomPort));
    miseAJourListes_ = true;
    List1->addItems(noms);
    List1->show();
    // The list opens on the selected port itself (always within the radius): opening it changes
    // nothing of the selection.
    List1->setCurrentRow(std::max(LigneDuNom(List1, Text1->text()), 0));
    miseAJourListes_ = false;
    PlaceIcone1();
    AffichePortsProches();
}

void Selection_Port::List2Click() {
    if (miseAJourListes_) return;
    // Whatever highlights an entry (a click, the arrows, the first letters typed, the program)
    // makes it the selected port.
    if (QListWidgetItem* entree = List2->currentItem()) ChoisitPort(entree->text());
}

void Selection_Port::List2DoubleClic() {
    QListWidgetItem* entree = List2->currentItem();
    if (!entree) return;
    ChoisitPort(entree->text());
    Text2->setFocus(Qt::OtherFocusReason);
    DefinitControleActif("");
}

void Selection_Port::List2Echap() {
    const std::string cle = CleNom(Text1->text().toStdString());
    if (cle.empty()) return;
    for (int i = 0; i < List2->count(); ++i) {
        if (CleNom(List2->item(i)->text().toStdString()) == cle) {
            SelectionneLigne(List2, i);
            DefinitControleActif("");
            return;
        }
    }
}

void Selection_Port::List2Validation() {
    if (QListWidgetItem* entree = List2->currentItem()) ChoisitPort(entree->text());
}

void Selection_Port::List2Focus() {
    if (ControleActifEst("Start")) {
        if (List2->count() > 0)
            SelectionneLigne(List2, std::clamp<int>(etat_.PortCourant.IndexListe, 0, List2->count() - 1));
        DefinitControleActif("List2");
    } else if (ControleActifEst("")) {
        DefinitControleActif("List2");
        if (Option3->isChecked()) {
            Combo5->setEnabled(true);
            Combo5->setFocusPolicy(Qt::StrongFocus);
        }
    }
}

void Selection_Port::Text2Validation() {
    if (!NombreControle(Text2->text().toStdString())) {
        Text2->setText(QString::fromLatin1(RayonParDefaut));
        // The box comes once the focus has settled, so that it never interrupts a click under way.
        messageRayonEnAttente_ = true;
        QTimer::singleShot(0, this, [this] { AfficheMessageRayon(); });
    }
    VideList1();
}

void Selection_Port::AfficheMessageRayon() {
    if (!messageRayonEnAttente_) return;
    messageRayonEnAttente_ = false;
    contexte_.messages.Affiche(this, QString::fromUtf8(MessageRayon));
}

void Selection_Port::List1Click() {
    if (QListWidgetItem* entree = List1->currentItem()) ChoisitPort(entree->text(), true);
}

void Selection_Port::List1DoubleClic() {
    if (QListWidgetItem* entree = List1->currentItem()) ChoisitPort(entree->text(), true);
    VideList1();
}

void Selection_Port::List1Entree() {
    if (QListWidgetItem* entree = List1->currentItem()) ChoisitPort(entree->text(), true);
    VideList1();
    List2->setFocus(Qt::OtherFocusReason);
}

void Selection_Port::List1Validation() {
    // The port highlighted in the list is already the selected one: leaving the list only closes it.
    if (List1->currentItem()) ChoisitPort(List1->currentItem()->text(), true);
    if (ControleActifEst("list1Scroll")) DefinitControleActif("list1");
}

void Selection_Port::Text1Change() {
    // A port chosen elsewhere leaves the list of ports around the former one behind.
    if (!choixDepuisList1_) VideList1();
    ChercheFuseauDuPort();
}

// ---------------------------------------------------------------------------------------------
// Legal time

void Selection_Port::AfficheHeure() {
    Combo5->clear();
    for (const std::string& texte : TextesFuseaux()) Combo5->addItem(Texte(texte));
    // Until a port's own time is found the list shows the current legal time, never a blank.
    const int index = IndexDeFuseau(etat_.PortCourant.FuseauLegal).value_or(IndexFuseauGMT);
    Combo5->setCurrentIndex(index);
    fuseauChoisi_ = FuseauDeIndex(index);
}

std::optional<FuseauxPort> Selection_Port::FuseauxDuPortSelectionne() const {
    const auto index = ChercheDansListe(liste_, Text1->text().toStdString());
    if (!index) return std::nullopt;
    return ChercheFuseauxPort(etat_.Repertoire(), liste_[*index].Entree);
}

void Selection_Port::ChercheFuseauDuPort() {
    const auto fuseaux = FuseauxDuPortSelectionne();
    if (fuseaux && fuseaux->FuseauLegal) {
        if (const auto index = IndexDeFuseau(*fuseaux->FuseauLegal)) {
            SelectionneCombo5(*index);
            fuseauChoisi_ = *fuseaux->FuseauLegal;
        }
    }
    ValideFuseau();
}

void Selection_Port::ValideFuseau(bool depuisCombo5) {
    const int index = Combo5->currentIndex();
    if (index < 0) return;
    fuseauChoisi_ = FuseauDeIndex(index);
    const auto fuseaux = FuseauxDuPortSelectionne();
    const OptionHeure option = ChoisitOptionHeure(fuseauChoisi_, fuseaux ? fuseaux->FuseauTables : std::nullopt);
    if (depuisCombo5) {
        // The offset comes from the list itself: the option only shows what it is, and the list
        // stays usable under the user's keys.
        BoutonOption(option)->setChecked(true);
        return;
    }
    // The focus follows the option only when the user is among the options; it never leaves a list
    // that the user is stepping through.
    const bool focusDansOptions = Frame1->isAncestorOf(focusWidget());
    SelectionneOption(option);
    if (!ControleActifEst("Start") && focusDansOptions) BoutonOption(option)->setFocus(Qt::OtherFocusReason);
}

void Selection_Port::Option1Click() {
    Combo5->setEnabled(false);
    Combo5->setFocusPolicy(Qt::NoFocus);
    SelectionneCombo5(IndexFuseauGMT);
    fuseauChoisi_ = 0;
}

void Selection_Port::Option2Click() {
    Combo5->setEnabled(false);
    Combo5->setFocusPolicy(Qt::NoFocus);
    const auto fuseaux = FuseauxDuPortSelectionne();
    if (!fuseaux || !fuseaux->FuseauTables) return;
    fuseauChoisi_ = *fuseaux->FuseauTables;
    if (const auto index = IndexDeFuseau(*fuseaux->FuseauTables)) SelectionneCombo5(*index);
}

void Selection_Port::Option3Click(bool parUtilisateur) {
    if (ControleActifEst("Start") || !Option3->isChecked()) return;
    Combo5->setEnabled(true);
    Combo5->setFocusPolicy(Qt::StrongFocus);
    // A port selected with the user's own offset makes the list usable, but the focus stays where
    // the user is choosing ports.
    if (parUtilisateur) Combo5->setFocus(Qt::OtherFocusReason);
}

void Selection_Port::Command3Click() {
    // A wrong radius typed just before is reported before the daily curve takes over.
    AfficheMessageRayon();
    // The port confirmed is the one shown as selected, and its place in "Liste" is remembered with it.
    const auto index = ChercheDansListe(liste_, Text1->text().toStdString());
    const Statut s = ConfirmeSelection(etat_, Text1->text().toStdString(), fuseauChoisi_, NumeroCarte(),
                                       index ? static_cast<int>(*index) : -1);
    if (!s) {
        contexte_.messages.Affiche(this, Texte(s.message));
        return;
    }
    if (ouvreCourbe_) ouvreCourbe_(contexte_, this);
    accept();
}

// ---------------------------------------------------------------------------------------------
// Selections by the program

void Selection_Port::SelectionneLigne(QListWidget* liste, int ligne) {
    if (ligne < 0 || ligne >= liste->count()) return;
    if (liste->currentRow() != ligne) {
        liste->setCurrentRow(ligne);  // its currentRowChanged runs the click handler
        return;
    }
    if (liste == List2) List2Click();
    else if (liste == List1) List1Click();
    else if (liste == List3) List3Click();
}

void Selection_Port::SelectionneCombo5(int index) {
    if (Combo5->currentIndex() == index) return;
    Combo5->setCurrentIndex(index);
    ValideFuseau();
}

void Selection_Port::SelectionneOption(OptionHeure option) {
    QRadioButton* bouton = BoutonOption(option);
    if (bouton->isChecked()) return;
    bouton->setChecked(true);
    switch (option) {
        case OptionHeure::Usuelle: Option2Click(); break;
        case OptionHeure::GMT: Option1Click(); break;
        case OptionHeure::Utilisateur: Option3Click(false); break;
    }
}

QRadioButton* Selection_Port::BoutonOption(OptionHeure option) const {
    switch (option) {
        case OptionHeure::Usuelle: return Option2;
        case OptionHeure::GMT: return Option1;
        case OptionHeure::Utilisateur: break;
    }
    return Option3;
}

// ---------------------------------------------------------------------------------------------

int Selection_Port::NumeroCarte() const { return numeroCarte_; }

void Selection_Port::DefinitNumeroCarte(int numeroCarte) { numeroCarte_ = numeroCarte; }

bool Selection_Port::ControleActifEst(const char* valeur) const { return etat_.ControleActif == valeur; }

void Selection_Port::DefinitControleActif(const char* valeur) { etat_.ControleActif = valeur; }

QString Selection_Port::CheminImages() const { return QString::fromStdString(etat_.CheminImages().string()); }

}  // namespace vendrelle
