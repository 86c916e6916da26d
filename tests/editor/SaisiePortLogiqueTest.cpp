// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's logic without a window: checks, time zones, records built from the fields and
// shown back, modes, and the operations on a real directory folder.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "../commun/PanneFichiers.h"
#include "ComposantesCompletes.h"
#include "EcrituresAnnuaire.h"
#include "EssaiEditeur.h"
#include "SaisiePortChamps.h"
#include "SaisiePortModes.h"
#include "SaisiePortOperations.h"

namespace vendrelle {
namespace {

using test::Octets;
using test::LitFichier;

// ---------------------------------------------------------------- checks

struct CasControle {
    Regle regle;
    const char* saisie;
    bool accepte;
    // Holds the field text after padding, which is returned even when the input is refused.
    const char* texte;
};

TEST(ControleChamp, AjouteLesZerosPuisVerifie) {
    // Zeros are added before the check. D4 turns "12" into "0012", and "1a" becomes "001a", which
    // is refused but still returned. For M the zeros go on the right up to five characters, so
    // "+1." gives "+1.00" but "+1" gives "+1000". H wants a sign and one digit. F accepts a run of
    // '+', including none. N and R trim and upper-case. T accepts anything.
    const CasControle cas[] = {
        {Regle::D4, "12", true, "0012"},      {Regle::D4, "", true, "0000"},     {Regle::D4, "1a", false, "001a"},
        {Regle::D2, "5", true, "05"},         {Regle::D2, "99", true, "99"},     {Regle::D3, "999", true, "999"},
        {Regle::D3, "-1", false, "0-1"},      {Regle::H, "3", false, "03"},      {Regle::H, "-2", true, "-2"},
        {Regle::H, "+", false, "0+"},         {Regle::H, "", false, "00"},       {Regle::M, "+1.", true, "+1.00"},
        {Regle::M, "-0.5", true, "-0.50"},    {Regle::M, "+1", false, "+1000"},  {Regle::M, "1.25", false, "1.250"},
        {Regle::M, "+3.25", true, "+3.25"},   {Regle::M, "+.25", false, "+.250"}, {Regle::F, "++", true, "++"},
        {Regle::F, "", true, ""},             {Regle::F, "+-", false, "+-"},     {Regle::N, "  brest ", true, "BREST"},
        {Regle::R, " île d'yeu", true, "ÎLE D'YEU"}, {Regle::T, "x", true, "x"},
    };
    for (const CasControle& c : cas) {
        const ResultatControle r = ControleChamp(c.regle, c.saisie);
        EXPECT_EQ(r.accepte, c.accepte) << c.saisie;
        EXPECT_EQ(r.texte, c.texte) << c.saisie;
        // A message is present exactly when the input is refused, and absent otherwise.
        EXPECT_EQ(r.message.empty(), c.accepte) << c.saisie;
    }
}

// Each rule has its own refusal message. The F message lines up its three later lines with 89, 91
// and 94 spaces.
TEST(ControleChamp, MessagesDesRegles) {
    EXPECT_EQ(ControleChamp(Regle::D2, "a").message, "La saisie dans ce champ doit être un nombre à deux chiffres!");
    EXPECT_EQ(ControleChamp(Regle::D3, "a").message, "La saisie dans ce champ doit être un nombre à trois chiffres!");
    EXPECT_EQ(ControleChamp(Regle::D4, "1a").message, "La saisie dans ce champ doit être un nombre à quatre chiffres!");
    EXPECT_EQ(ControleChamp(Regle::H, "3").message,
              "La saisie dans ce champ doit être le signe + ou - suivi d'un chiffre, par exemple +3 ou -2 !");
    EXPECT_EQ(ControleChamp(Regle::M, "+1").message,
              "La saisie dans ce champ doit être le signe + ou le signe - suivi d'un nombre du format suivant 0.00, "
              "par exemple +3.25 ou -0.12 !");
    EXPECT_EQ(ControleChamp(Regle::F, "+-").message,
              "La saisie dans ce champ doit être de la forme suivante: +++ :Très mauvaise fiabilité\n" +
                  std::string(89, ' ') + "++ :Mauvaise fiabilité\n" + std::string(91, ' ') +
                  "+ :Fiabilité médiocre\n" + std::string(94, ' ') + ":Bonne fiabilité");
}

// Named controls add a range check after the width check. Latitude degrees may go up to 90,
// longitude degrees up to 180, and minutes up to 59. Zo and the four-digit field have no range
// beyond their width.
TEST(ControleChampNomme, PositionsDansLesMemesBornesQueLImport) {
    const struct {
        const char* controle;
        const char* saisie;
        const char* message;  // nullptr when accepted
    } cas[] = {
        {"Text22", "90", nullptr},  {"Text22", "91", MessageLatitudeHorsLimites},
        {"Text22", "96", MessageLatitudeHorsLimites}, {"Text23", "59", nullptr},
        {"Text23", "60", MessageMinutesHorsLimites},  {"Text25", "180", nullptr},
        {"Text25", "181", MessageLongitudeHorsLimites}, {"Text25", "999", MessageLongitudeHorsLimites},
        {"Text26", "99", MessageMinutesHorsLimites},  {"Text31", "59", nullptr},
        {"Text39", "75", MessageMinutesHorsLimites},  {"Text33", "60", MessageMinutesHorsLimites},
        {"Text1", "999", nullptr},                    {"Text2", "9999", nullptr},
        // The digits come first: "9a" keeps the message of the width.
        {"Text22", "9a", "La saisie dans ce champ doit être un nombre à deux chiffres!"},
    };
    for (const auto& c : cas) {
        const ResultatControle r = ControleChampNomme(c.controle, c.saisie);
        // A null expected message means the input is accepted.
        EXPECT_EQ(r.accepte, c.message == nullptr) << c.controle << " " << c.saisie;
        EXPECT_EQ(r.message, c.message ? c.message : "") << c.controle << " " << c.saisie;
    }
}

// For names (rules N and R), the test expects three refusals: more than 36 characters, any control
// character (NUL, ESC, DEL), or a character with no Windows-1252 byte. The 120000-character input
// must also get the length message.
TEST(ControleChamp, UnNomDeCaracteresImprimablesSeulement) {
    const struct {
        Regle regle;
        std::string saisie;
        const char* message;  // nullptr when accepted
    } cas[] = {
        {Regle::N, " brest ", nullptr},
        {Regle::N, std::string(36, 'a'), nullptr},
        {Regle::N, std::string(37, 'a'), "Ce nom de port dépasse 36 caractères !"},
        {Regle::N, std::string(120000, 'a'), "Ce nom de port dépasse 36 caractères !"},
        {Regle::N, std::string("BR\0ST", 5), "Ce nom de port contient un caractère de contrôle !"},
        {Regle::N, "BR\x1BST", "Ce nom de port contient un caractère de contrôle !"},
        {Regle::R, "BREST\x7F", "Ce nom de port contient un caractère de contrôle !"},
        {Regle::R, "\xE2\x98\x83", "Ce nom de port contient un caractère qui ne peut pas être enregistré dans l'annuaire !"},
    };
    for (const auto& c : cas) {
        const ResultatControle r = ControleChamp(c.regle, c.saisie);
        // Only the first 40 characters are printed on failure, which keeps the long case readable.
        EXPECT_EQ(r.accepte, c.message == nullptr) << c.saisie.substr(0, 40);
        EXPECT_EQ(r.message, c.message ? c.message : "") << c.saisie.substr(0, 40);
    }
}

TEST(ControleChamp, UnCaractereAccentueCompteUnCaractere) {
    // "é" is two bytes but one character: it gets one zero, not none, and is refused.
    const ResultatControle r = ControleChamp(Regle::D2, "é");
    EXPECT_EQ(r.texte, "0é");
    EXPECT_FALSE(r.accepte);
}

// Each named control has a rule and a width. Combo5, Text24 and Command2 have neither. Combo6 has
// rule T with width 0, and the name combos have width 36.
TEST(ChampsSaisie, RegleEtLargeurDeChaqueControle) {
    struct Cas {
        const char* nom;
        std::optional<Regle> regle;
        int largeur;
    } cas[] = {{"Text22", Regle::D2, 2}, {"Text23", Regle::D2, 2}, {"Text25", Regle::D3, 3}, {"Text26", Regle::D2, 2},
               {"Text1", Regle::D3, 3},  {"Text2", Regle::D4, 4},  {"Text11", Regle::D4, 4}, {"Text12", Regle::D3, 3},
               {"Text21", Regle::D3, 3}, {"Text30", Regle::H, 2},  {"Text31", Regle::D2, 2}, {"Text34", Regle::M, 5},
               {"Text39", Regle::D2, 2}, {"Text41", Regle::M, 5},  {"Text42", Regle::F, 3},  {"Combo2", Regle::N, 36},
               {"Combo1", Regle::R, 36}, {"Combo6", Regle::T, 0},  {"Combo5", std::nullopt, 0},
               {"Text24", std::nullopt, 0}, {"Command2", std::nullopt, 0}};
    for (const Cas& c : cas) {
        EXPECT_EQ(RegleDuChamp(c.nom), c.regle) << c.nom;
        EXPECT_EQ(LargeurChamp(c.nom), c.largeur) << c.nom;
    }
}

// ---------------------------------------------------------------- time zones

TEST(Fuseaux, ListeDesCinquanteTroisEntrees) {
    // The 53 entries run from +13 h to -13 h in half-hour steps. Index 26 is zero, and negative
    // entries start with a space.
    const std::vector<std::string> l = TextesFuseaux();
    ASSERT_EQ(l.size(), 53u);
    EXPECT_EQ(l[0], "+13Heures 00Min");
    EXPECT_EQ(l[1], "+12Heures 30Min");
    EXPECT_EQ(l[25], "+00Heures 30Min");
    EXPECT_EQ(l[26], "+00Heures 00Min");
    EXPECT_EQ(l[27], " -00Heures 30Min");
    EXPECT_EQ(l[46], " -10Heures 00Min");
    EXPECT_EQ(l[52], " -13Heures 00Min");
}

// The index is 26 minus twice the hours, held within 0..52. Examples: 5.5 h gives 15, and 40 h
// gives 0. A quarter hour gives a half index: 0.25 h gives 25.5, which lands on 26, and 0.75 h
// gives 24.5, which lands on 24. NaN falls on the zero entry.
TEST(Fuseaux, EntreeEtHeures) {
    const std::pair<double, int> cas[] = {{0, 26}, {1, 24}, {-0.5, 27}, {13, 0}, {-13, 52}, {5.5, 15},
                                          {0.25, 26}, {0.75, 24}, {40, 0}, {-40, 52},
                                          {std::numeric_limits<double>::quiet_NaN(), 26}};
    for (auto [heures, index] : cas) EXPECT_EQ(IndexDeFuseauBorne(heures), index) << heures;
    // This is the reverse mapping, 13 minus half the index: index 0 gives +13 and index 27 gives
    // -0.5.
    EXPECT_EQ(FuseauDeIndex(0), 13);
    EXPECT_EQ(FuseauDeIndex(27), -0.5);
    EXPECT_EQ(FuseauDeIndex(-1), 0);  // no entry selected
}

// ---------------------------------------------------------------- records from the fields

ChampsSaisie ChampsPrincipal() {
    // Every field first gets its default, so any field not set below has the value a fresh form
    // would show.
    ChampsSaisie c;
    InitialiseChamps(c);
    // Leading and trailing blanks and lower case check that the stored name is trimmed and
    // upper-cased.
    c.Combo2 = "  port tudy ";
    c.Text[1] = "321";
    // The ten amplitude columns get 1..10 and the matching situations 101..110, so each stored
    // value shows which column it came from.
    for (int colonne = 0; colonne < 10; ++colonne) {
        c.Text[PremiereAmplitude + colonne] = std::to_string(colonne + 1);         // Sa=1, Q1=2, O1=3, K1=4 ...
        c.Text[PremiereSituation + colonne] = std::to_string(100 + colonne + 1);
    }
    // Latitude 47°38' gives 47 + 38/60 = 47.63333; longitude 004°29' gives 4.48333 in size.
    c.Text[22] = "47";
    c.Text[23] = "38";
    c.Combo3 = 0;
    c.Text[25] = "004";
    c.Text[26] = "29";
    // With this choice the record is expected to hold "E" and a longitude of -4.48333.
    c.Combo4 = 1;
    c.Combo5 = 24;  // +1 h
    c.Combo6 = 27;  // -0.5 h
    // The blanks around the two '+' are ignored, and the reliability is expected to be 2.
    c.Text[42] = " ++ ";
    return c;
}

TEST(ConstruitPrincipal, ColonnesVersIndexDuFichier) {
    const PortPrincipal p = ConstruitPrincipal(ChampsPrincipal());
    // Columns Sa, Q1, O1, K1, N2, M2, S2, MN4, M4, MS4 hold 1..10.
    const std::array<float, 10> amplitudes = {1, 4, 3, 2, 6, 5, 7, 8, 9, 10};  // Sa, K1, O1, Q1, M2, N2, S2 ...
    EXPECT_EQ(p.Amplitude, amplitudes);
    // The situations follow the same reordering as the amplitudes, each 100 more than its
    // amplitude.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(p.Situation[i], 100 + amplitudes[i]);
    EXPECT_EQ(p.NomPort, "PORT TUDY");
    EXPECT_EQ(p.Zo, 321);
    EXPECT_EQ(p.FuseauLegal, 1);
    // Combo6 index 27 gives -0.5 h for the tables, and Combo5 index 24 gives legal time +1 h.
    EXPECT_EQ(p.FuseauTables, -0.5);
    EXPECT_EQ(p.LongitudeEW, "E");
    EXPECT_NEAR(p.Longitude, -4.48333, 1e-5);
    EXPECT_NEAR(p.Latitude, 47.63333, 1e-5);
    EXPECT_EQ(p.Fiabilite, 2);
}

TEST(ConstruitPrincipal, ChampsParDefaut) {
    ChampsSaisie c;
    InitialiseChamps(c);
    c.Combo2 = "DEFAUT";
    PortPrincipal attendu;
    attendu.NomPort = "DEFAUT";
    attendu.LatitudeNS = "N";
    attendu.LongitudeEW = "W";
    // A form left at its defaults builds a record that matches a default PortPrincipal byte for
    // byte, apart from the name and the N and W hemispheres.
    EXPECT_EQ(ConstruitPrincipal(c).Encode(), attendu.Encode());
}

// Each correction combines the sign text, the minutes and the adjustment. "-0" with 30 gives -0.5,
// and adding 0.25 gives -0.25. "+1" with 15 gives 1.25. "-2" with 45 gives -2.75. For heights,
// -1.05 plus -0.10 gives -1.15.
TEST(ConstruitRattache, CorrectionsSaisiesPlusAjustement) {
    ChampsSaisie c = ChampsPrincipal();
    c.Combo1 = " brest";
    c.Text[30] = "-0";  // -0 h 30 mn: the sign is read from the text
    c.Text[31] = "30";
    c.Text[32] = "+1";
    c.Text[33] = "15";
    c.Text[34] = "-0.12";
    c.Text[35] = "+3.25";
    c.Text[36] = "+0";
    c.Text[37] = "00";
    c.Text[38] = "-2";
    c.Text[39] = "45";
    c.Text[40] = "+0.00";
    c.Text[41] = "-1.05";
    // Only the first item, added to CorHeurePMVE, and the last, added to CorHautBMME, are nonzero.
    // The other fields keep their typed values.
    const Corrections ajout = {0.25, 0, 0, 0, 0, 0, 0, -0.10};
    const PortRattache r = ConstruitRattache(c, ajout);
    EXPECT_EQ(r.PortReference, "BREST");
    EXPECT_EQ(r.FuseauLegal, 1);
    EXPECT_FLOAT_EQ(r.CorHeurePMVE, -0.25f);
    EXPECT_FLOAT_EQ(r.CorHeurePMME, 1.25f);
    EXPECT_FLOAT_EQ(r.CorHautPMVE, -0.12f);
    EXPECT_FLOAT_EQ(r.CorHautPMME, 3.25f);
    EXPECT_FLOAT_EQ(r.CorHeureBMVE, 0);
    EXPECT_FLOAT_EQ(r.CorHeureBMME, -2.75f);
    EXPECT_FLOAT_EQ(r.CorHautBMVE, 0);
    EXPECT_FLOAT_EQ(r.CorHautBMME, -1.15f);
}

TEST(RapportSemiDiurne, QuartAcceptePlusRefuseZeroMilleFois) {
    // The ratio is (O1+K1)/(M2+S2), so (150+100)/(800+200) is exactly 0.25. One more unit of O1
    // puts it above.
    EXPECT_EQ(RapportSemiDiurne(test::Principal("A", 100, 150, 800, 200).Amplitude), 0.25);
    EXPECT_GT(RapportSemiDiurne(test::Principal("A", 100, 151, 800, 200).Amplitude), 0.25);
    // With M2 and S2 both zero the function returns 1000 instead of dividing by zero.
    EXPECT_EQ(RapportSemiDiurne(test::Principal("A", 1, 1, 0, 0).Amplitude), 1000);
}

// ---------------------------------------------------------------- what is shown

TEST(Affichage, TextesDesCorrections) {
    // Expected hour and minute texts. -0.1667 h shows "-0" and "10", and 2 h 05 keeps its leading
    // zero. NaN shows as "+0" "00".
    struct Cas {
        double heures;
        const char* h;
        const char* mn;
    } heures[] = {{1.5, "+1", "30"}, {-0.5, "-0", "30"}, {-0.1667, "-0", "10"}, {0, "+0", "00"}, {2.0 + 5.0 / 60, "+2", "05"},
                  {std::numeric_limits<double>::quiet_NaN(), "+0", "00"}};
    for (const Cas& c : heures) {
        std::string h, mn;
        TextesHeureCorrection(c.heures, h, mn);
        EXPECT_EQ(h, c.h) << c.heures;
        EXPECT_EQ(mn, c.mn) << c.heures;
    }
    const std::pair<double, const char*> hauteurs[] = {{0.25, "+0.25"}, {-0.12, "-0.12"}, {0, "+0.00"},
                                                       {12.5, "+12.50"}, {double(-0.1f), "-0.10"}, {3, "+3.00"}};
    for (auto [m, t] : hauteurs) EXPECT_EQ(TexteHauteurCorrection(m), t) << m;
    // A whole number prints without a fraction, and 12.5 keeps one decimal.
    EXPECT_EQ(TexteNombreCourt(428), "428");
    EXPECT_EQ(TexteNombreCourt(12.5f), "12.5");
    EXPECT_EQ(TexteNombreCourt(0), "0");
}

// A secondary port is shown in the fields with its reference's constants, then rebuilt from them.
// The rebuilt record must give the same bytes as the original.
TEST(Affichage, UnRattacheRevientTelQuelParLesChamps) {
    PortAffiche a;
    a.principal = false;
    a.rattache = test::Rattache("LE CONQUET", "BREST", -0.5f, 1.25f);
    a.rattache->CorHeureBMME = 2.75f;
    a.principalPort = test::Principal("BREST", 64, 67, 2040, 750);
    ChampsSaisie c;
    InitialiseChamps(c);
    a.RemplitChamps(c);
    // Names are shown padded to 36 characters.
    EXPECT_EQ(c.Combo2, NomComplete("LE CONQUET"));
    EXPECT_EQ(c.Combo2.size(), 36u);
    EXPECT_EQ(c.Combo1, NomComplete("BREST"));
    EXPECT_EQ(c.Text[5], "64");   // K1 column
    EXPECT_EQ(c.Text[7], "2040");  // M2 column
    // The reference has reliability 1, shown as a single '+'.
    EXPECT_EQ(c.Text[42], "+");
    // The secondary's legal time of +1 h is shown as index 24.
    EXPECT_EQ(c.Combo6, 24);
    EXPECT_EQ(c.Text[30], "-0");
    EXPECT_EQ(c.Text[31], "30");
    EXPECT_EQ(c.Text[41], "+1.25");
    EXPECT_EQ(ConstruitRattache(c).Encode(), a.rattache->Encode());
}

TEST(Affichage, EntreeSansEnregistrementMontreSonNom) {
    PortAffiche a;
    a.principal = true;
    // This index entry has no record; only its name is known.
    a.nomIndex = "FANTOME";
    ChampsSaisie c;
    InitialiseChamps(c);
    c.Text[1] = "999";
    a.RemplitChamps(c);
    EXPECT_EQ(c.Combo2, NomComplete("FANTOME"));
    // Fields are reset instead of kept: Zo goes back to "000" over the earlier "999", the latitude
    // is emptied, and the legal zone goes to the zero entry.
    EXPECT_EQ(c.Text[1], "000");
    EXPECT_EQ(c.Text[22], "");
    EXPECT_EQ(c.Combo5, IndexFuseauZero);
}

// ---------------------------------------------------------------- modes

TEST(Modes, RegleDeMarqueEtBoutonsDeGenre) {
    // EP and ER gain an M, the marked modes stay as they are, and NP and the empty mode are
    // untouched. EntreeDate becomes EnM.
    const std::pair<const char*, const char*> marque[] = {{"EP", "EPM"}, {"EPM", "EPM"}, {"ER", "ERM"}, {"ERM", "ERM"},
                                                          {"NP", "NP"},  {"", ""},       {"EntreeDate", "EnM"}};
    for (auto [avant, apres] : marque) EXPECT_EQ(AppliqueRegleMarque(avant), apres) << avant;
    // Option1 turns a mode to its principal form and Option2 to its secondary form, and a marked
    // edit mode loses its mark. The empty mode does not change.
    EXPECT_EQ(ModeApresOption1("NR"), "NP");
    EXPECT_EQ(ModeApresOption1("ERM"), "EP");
    EXPECT_EQ(ModeApresOption1(""), "");
    EXPECT_EQ(ModeApresOption2("NP"), "NR");
    EXPECT_EQ(ModeApresOption2("EP"), "ER");
    EXPECT_EQ(ModeApresOption2("EPM"), "ER");
    // These are the two cases pinned for ModeNouveau: one keeps the current mode, the other gives
    // NR from the empty mode.
    EXPECT_EQ(ModeNouveau(false, false, "EPM"), "EPM");
    EXPECT_EQ(ModeNouveau(false, true, ""), "NR");
}

// For each mode, the test checks which zones are enabled and whether the fields are restored. With
// the empty mode nothing is enabled and the fields stay. The new modes clear the name and reset
// Zo, and the secondary modes set the first correction to "+0".
TEST(Modes, DispositionDeChaqueMode) {
    struct Cas {
        const char* mode;
        bool restaure;
        Zones zones;
        const char* correction;  // Text30 afterwards
        const char* nom;         // Combo2 afterwards
        const char* zo;          // Text1 afterwards
    } cas[] = {
        {"", false, {false, false, false, false, false}, TiretsCorrection, "", "123"},
        {"NP", true, {true, true, false, true, false}, TiretsCorrection, "", "000"},
        {"NR", true, {true, true, true, false, true}, "+0", "", "000"},
        {"EP", true, {true, true, false, true, false}, TiretsCorrection, "BREST", "123"},
        {"ERM", true, {true, true, true, false, true}, "+0", "BREST", "123"},
    };
    for (const Cas& c : cas) {
        ChampsSaisie champs;
        InitialiseChamps(champs);
        champs.Combo2 = "BREST";
        champs.Text[1] = "123";
        champs.Text[22] = "48";
        champs.Combo5 = 3;
        // Every correction field starts as dashes, so the test can see which modes replace them.
        for (int n = PremiereCorrection; n <= DerniereCorrection; ++n) champs.Text[n] = TiretsCorrection;
        const Disposition d = AdapteAffichage(c.mode, champs);
        EXPECT_TRUE(d.connu);
        EXPECT_EQ(d.restaure, c.restaure) << c.mode;
        EXPECT_EQ(d.zones.genre, c.zones.genre) << c.mode;
        EXPECT_EQ(d.zones.position, c.zones.position) << c.mode;
        EXPECT_EQ(d.zones.reference, c.zones.reference) << c.mode;
        EXPECT_EQ(d.zones.constantes, c.zones.constantes) << c.mode;
        EXPECT_EQ(d.zones.corrections, c.zones.corrections) << c.mode;
        EXPECT_EQ(champs.Text[30], c.correction) << c.mode;
        EXPECT_EQ(champs.Combo2, c.nom) << c.mode;
        EXPECT_EQ(champs.Text[1], c.zo) << c.mode;
    }
    // An unknown mode is reported as unknown and leaves every field unchanged.
    ChampsSaisie champs;
    champs.Combo2 = "X";
    const ChampsSaisie avant = champs;
    EXPECT_FALSE(AdapteAffichage("MilieuDate", champs).connu);
    EXPECT_EQ(champs, avant);
}

// ---------------------------------------------------------------- operations

class Operations : public ::testing::Test {
protected:
    // BREST is semi-diurnal: (64+67)/(2040+750) is about 0.05. DIURNE is not: (600+450)/(150+60) =
    // 5. LE CONQUET is a secondary of BREST. Charge then reads this directory into ops.
    void SetUp() override {
        Annuaire& a = programme.Repertoire();
        ASSERT_TRUE(a.InserePrincipal(test::Principal("BREST", 64, 67, 2040, 750)));
        ASSERT_TRUE(a.InserePrincipal(test::Principal("DIURNE", 600, 450, 150, 60)));
        ASSERT_TRUE(a.InsereRattache(test::Rattache("LE CONQUET", "BREST")));
        ops.Charge();
    }

    // Shows a stored port as "&Editer" does, then marks it changed.
    ChampsSaisie Edite(const std::string& nom, bool principal) {
        // Editer chooses the port by name, and EditionPort returns it, or nothing if it is
        // unknown. The returned port fills the fields.
        ops.Editer(nom);
        ChampsSaisie c;
        InitialiseChamps(c);
        const auto affiche = ops.EditionPort();
        EXPECT_TRUE(affiche);
        if (affiche) affiche->RemplitChamps(c);
        // The two option flags are the principal or secondary choice on the form, and they always
        // differ.
        c.Option1 = principal;
        c.Option2 = !principal;
        programme.Etat().ControleActif = principal ? "EPM" : "ERM";
        return c;
    }

    // The raw bytes of the three directory files, compared before and after to show that an
    // operation wrote nothing.
    struct Instantane {
        test::OctetsFichier principaux, rattaches, liste;
        bool operator==(const Instantane&) const = default;
    };
    Instantane Fichiers() {
        Annuaire& a = programme.Repertoire();
        return {LitFichier(a.Principaux().Chemin()), LitFichier(a.Rattaches().Chemin()), LitFichier(a.ListePort().Chemin())};
    }

    // BREST's complete constants: seven constituents that agree with its record.
    static std::vector<ComposanteHarmonique> JeuDeBrest() {
        // The K1, O1, M2 and S2 amplitudes equal BREST's record (64, 67, 2040, 750). The set
        // therefore agrees with it and counts as in use.
        return {{"K1", 64, 70}, {"O1", 67, 320}, {"M2", 2040, 110}, {"S2", 750, 150}, {"M4", 20, 5}, {"K2", 200, 148}, {"MU2", 40, 12}};
    }
    std::filesystem::path FichierComposantes() { return programme.Repertoire().Repertoire() / NomFichierComposantes; }
    // Replaces the whole components file with one holding only BREST's set.
    void DonneJeuABrest() {
        std::ofstream f(FichierComposantes(), std::ios::binary | std::ios::trunc);
        f << TexteCsvComposantes({{"BREST", JeuDeBrest(), 0}});
    }
    // Returns the set stored under that name, or nothing if there is none.
    std::optional<std::vector<ComposanteHarmonique>> JeuDe(const std::string& nom) {
        return LitComposantesDuPort(programme.Repertoire().Repertoire(), nom);
    }

    // The member order matters: ops is built from programme's state and from voix, so both must be
    // built before it.
    test::ProgrammeEssai programme;
    test::InterlocuteurScripte voix;
    SaisiePortOperations ops{programme.Etat(), voix};
};

// Naming a secondary port as reference moves the new port to that port's principal. Combo1 is
// rewritten to BREST, and LE CONQUET's corrections are added: 1.0 + 0.25 = 1.25 h and -0.20 +
// -0.10 = -0.30 m.
TEST_F(Operations, RattacheNommeCommeReferenceVaASonPrincipal) {
    programme.Etat().ControleActif = "NR";
    ChampsSaisie c = ChampsPrincipal();
    c.Combo2 = "PORTSALL";
    c.Combo1 = "le conquet";
    c.Text[30] = "+1";
    c.Text[31] = "00";
    c.Text[41] = "-0.20";
    const Suite s = ops.Appliquer(c);
    ASSERT_EQ(s.genre, Suite::Genre::Termine);
    ASSERT_EQ(voix.questions.size(), 1u);
    EXPECT_EQ(voix.questions[0].genre, GenreQuestion::Avis);
    EXPECT_EQ(voix.questions[0].texte,
              "LE CONQUET n'est pas un port principal, mais est rattaché à BREST. Le nouveau port sera donc affecté à "
              "ce port de référence et les corrections seront automatiquement ajustées.");
    EXPECT_EQ(c.Combo1, "BREST");
    const auto r = programme.Repertoire().TrouveRattache("PORTSALL");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PortReference, "BREST");
    EXPECT_FLOAT_EQ(r->CorHeurePMVE, 1.25f);
    EXPECT_FLOAT_EQ(r->CorHautBMME, -0.30f);
    EXPECT_EQ(ops.NombreRattaches(), 2);
    // Four ports: BREST, DIURNE, LE CONQUET and the new PORTSALL.
    EXPECT_EQ(ops.NombrePorts(), 4);
    EXPECT_EQ(ops.DernierPortApplique(), "PORTSALL");
    EXPECT_TRUE(ops.AnnuaireModifie());
}

// Cancelling the notice sends the user back to the reference field, keeps the mode NR and leaves
// the files unchanged.
TEST_F(Operations, AnnulerLAvisRevientALaReferenceSansRienEcrire) {
    programme.Etat().ControleActif = "NR";
    ChampsSaisie c = ChampsPrincipal();
    c.Combo1 = "LE CONQUET";
    voix.reponses = {Reponse::Annuler};
    const Instantane avant = Fichiers();
    const Suite s = ops.Appliquer(c);
    EXPECT_EQ(s.genre, Suite::Genre::RetourChamp);
    EXPECT_EQ(s.champ, ChampCible::Combo1);
    EXPECT_EQ(programme.Etat().ControleActif, "NR");
    EXPECT_EQ(Fichiers(), avant);
}

// Four refusals, each answered once with Retry and once with Cancel. The directory stays unchanged
// across all eight runs.
TEST_F(Operations, BoitesRecommencerDeLaCreation) {
    struct Cas {
        const char* reference;
        const char* nom;
        const char* message;
        ChampCible champ;
        bool espaces;
    } cas[] = {
        {"  ", "X", "Vous devez entrer le nom du port de référence !", ChampCible::Combo1, true},
        {"NULLE PART", "X", "Port de référence inconnu!", ChampCible::Combo1, false},
        {"BREST", "", "Vous devez entrer le nom du nouveau port !", ChampCible::Combo2, true},
        {"BREST", " diurne", "Impossible d'enregistrer ce port car il existe déja un port du même nom.", ChampCible::Combo2, false},
    };
    const Instantane avant = Fichiers();
    for (const Cas& k : cas) {
        for (Reponse reponse : {Reponse::Recommencer, Reponse::Annuler}) {
            programme.Etat().ControleActif = "NR";
            voix.questions.clear();
            voix.reponses = {reponse};
            ChampsSaisie c = ChampsPrincipal();
            c.Combo1 = k.reference;
            c.Combo2 = k.nom;
            const Suite s = ops.Appliquer(c);
            ASSERT_EQ(voix.questions.size(), 1u) << k.message;
            EXPECT_EQ(voix.questions[0].genre, GenreQuestion::BoiteRecommencer);
            EXPECT_EQ(voix.questions[0].texte, k.message);
            if (reponse == Reponse::Recommencer) {
                EXPECT_EQ(s.genre, Suite::Genre::RetourChamp);
                EXPECT_EQ(s.champ, k.champ);
                EXPECT_EQ(programme.Etat().ControleActif, "NR");
                // On Retry, a field that was blank or empty is refilled with 36 spaces. A field
                // with a name in it is not checked.
                const std::string& texte = k.champ == ChampCible::Combo1 ? c.Combo1 : c.Combo2;
                if (k.espaces) {
                    EXPECT_EQ(texte, std::string(36, ' '));
                }
            } else {
                // Cancel abandons the creation and clears the mode.
                EXPECT_EQ(s.genre, Suite::Genre::Abandon);
                EXPECT_EQ(programme.Etat().ControleActif, "");
            }
        }
    }
    EXPECT_EQ(Fichiers(), avant);
}

TEST_F(Operations, ReferenceDiurneRefusee) {
    // DIURNE's ratio of 5 is above 0.25, so it cannot serve as a reference.
    programme.Etat().ControleActif = "NR";
    ChampsSaisie c = ChampsPrincipal();
    c.Combo1 = "diurne";
    const Instantane avant = Fichiers();
    const Suite s = ops.Appliquer(c);
    EXPECT_EQ(s.genre, Suite::Genre::RetourChamp);
    EXPECT_EQ(voix.DernierTexte(),
              "Le rattachement d'un port à un port principal n'est possible que si les marées sont de type "
              "semi-diurne, ce qui n'est pas le cas pour DIURNE !");
    EXPECT_EQ(Fichiers(), avant);
}

TEST_F(Operations, ReferenceIntermediaireSansPrincipalRefusee) {
    // A directory not built by the editor: the secondary port named points to nothing.
    ASSERT_TRUE(programme.Repertoire().Rattaches().EcritTout(
        {test::Rattache("LE CONQUET", "BREST"), test::Rattache("ORPHELIN", "DISPARU")}));
    ASSERT_TRUE(programme.Repertoire().ListePort().Insere({"ORPHELIN", PortRattacheType}));
    programme.Etat().ControleActif = "NR";
    ChampsSaisie c = ChampsPrincipal();
    c.Combo1 = "ORPHELIN";
    const Instantane avant = Fichiers();
    const Suite s = ops.Appliquer(c);
    EXPECT_EQ(s.genre, Suite::Genre::RetourChamp);
    EXPECT_EQ(voix.DernierTexte(),
              "ORPHELIN est rattaché à DISPARU, qui ne figure pas parmi les ports principaux de l'annuaire. "
              "Choisissez un autre port de référence.");
    EXPECT_EQ(Fichiers(), avant);
}

TEST_F(Operations, PrincipalDevenuRattacheDeSonPropreRattacheRefuse) {
    ChampsSaisie c = Edite("BREST", false);
    c.Combo1 = "LE CONQUET";  // attached to BREST itself
    const Instantane avant = Fichiers();
    // The first answer confirms the change; the second retries at the refusal, which returns to
    // the reference field.
    voix.reponses = {Reponse::Oui, Reponse::Recommencer};
    const Suite s = ops.Appliquer(c);
    EXPECT_EQ(s.genre, Suite::Genre::RetourChamp);
    EXPECT_EQ(s.champ, ChampCible::Combo1);
    EXPECT_EQ(voix.DernierTexte(),
              "LE CONQUET est rattaché à BREST : un port ne peut pas être rattaché à l'un de ses propres ports "
              "rattachés !");
    // The refusal keeps the marked edit mode, so the user can correct the reference.
    EXPECT_EQ(programme.Etat().ControleActif, "ERM");
    EXPECT_EQ(Fichiers(), avant);
}

TEST_F(Operations, UnPortNePeutNommerNiSonNomNiSonAncienNom) {
    // The port's own name and a lower-case form with a trailing blank are both caught, even while
    // the port is being renamed to LE CONQUET NORD.
    for (const char* reference : {"LE CONQUET", "le conquet "}) {
        ChampsSaisie c = Edite("LE CONQUET", false);
        c.Combo2 = "LE CONQUET NORD";
        c.Combo1 = reference;
        voix.reponses = {Reponse::Oui, Reponse::Annuler};
        EXPECT_EQ(ops.Appliquer(c).genre, Suite::Genre::Abandon);
        EXPECT_EQ(voix.DernierTexte(), "Un port ne peut être rattaché à lui-même !");
        // Cancel ends the edit, so no port remains selected.
        EXPECT_EQ(ops.PortEdite(), "");
    }
}

TEST_F(Operations, PrincipalDevenuRattacheEmmeneSesRattaches) {
    PortPrincipal roscoff = test::Principal("ROSCOFF", 60, 60, 1500, 500);
    // ROSCOFF's tables zone of 3 becomes the legal time of the ports moved under it.
    roscoff.FuseauTables = 3;
    ASSERT_TRUE(programme.Repertoire().InserePrincipal(roscoff));
    ChampsSaisie c = Edite("BREST", false);
    c.Combo1 = "ROSCOFF";
    c.Text[30] = "+0";
    c.Text[31] = "30";
    // The first Yes confirms the change, and the second keeps BREST's secondary ports.
    voix.reponses = {Reponse::Oui, Reponse::Oui};  // modify, keep the secondary ports
    ASSERT_EQ(ops.Appliquer(c).genre, Suite::Genre::Termine);
    // The second question lists the kept ports, each on its own line after 20 spaces and a dash.
    EXPECT_EQ(voix.questions[1].texte, "En modifiant BREST, voulez-vous conserver les ports qui y sont rattachés ?\n"
                                       " A savoir:\n" + std::string(20, ' ') + "-LE CONQUET");
    const auto conquet = programme.Repertoire().TrouveRattache("LE CONQUET");
    ASSERT_TRUE(conquet);
    EXPECT_EQ(conquet->PortReference, "ROSCOFF");
    EXPECT_EQ(conquet->FuseauLegal, 3);  // ROSCOFF's time of the tables
    // LE CONQUET's 0.25 h plus BREST's new +0 h 30 gives 0.75 h, while its height correction stays
    // at -0.10.
    EXPECT_FLOAT_EQ(conquet->CorHeurePMVE, 0.75f);
    EXPECT_FLOAT_EQ(conquet->CorHautBMME, -0.10f);
    const auto brest = programme.Repertoire().TrouveRattache("BREST");
    ASSERT_TRUE(brest);
    EXPECT_FLOAT_EQ(brest->CorHeurePMVE, 0.5f);
    // BREST now exists only as a secondary: no principal record, and a secondary index entry.
    EXPECT_FALSE(programme.Repertoire().TrouvePrincipal("BREST"));
    EXPECT_EQ(programme.Repertoire().TrouveEntree("BREST")->TypePort, PortRattacheType);
}

TEST_F(Operations, ConstantesNonSemiDiurnesAvecRattachesGardes) {
    ChampsSaisie c = Edite("BREST", true);
    // With K1 at 9000, (9000+67)/(2040+750) is far above 0.25.
    c.Text[5] = "9000";  // K1
    const Instantane avant = Fichiers();
    voix.reponses = {Reponse::Oui, Reponse::Oui};
    const Suite s = ops.Appliquer(c);
    EXPECT_EQ(s.genre, Suite::Genre::RetourChamp);
    // Aucun means there is no single field to return to. The mode stays EPM and nothing is
    // written.
    EXPECT_EQ(s.champ, ChampCible::Aucun);
    EXPECT_EQ(programme.Etat().ControleActif, "EPM");
    EXPECT_EQ(voix.DernierTexte(),
              "Le rattachement d'un port à un port principal n'est possible que si les marées sont de type "
              "semi-diurne, ce qui n'est pas le cas pour BREST !\nVérifiez les constantes harmoniques, le rapport "
              "(Ao1+Ak1)/(As2+Am2) doit être inférieur à 0,25.");
    EXPECT_EQ(Fichiers(), avant);

    // Answering No removes the secondary ports, and the constants are then not tested.
    voix.reponses = {Reponse::Oui, Reponse::Non};
    // Answering No drops LE CONQUET, so the semi-diurnal check no longer applies and the new K1 is
    // stored.
    ASSERT_EQ(ops.Appliquer(c).genre, Suite::Genre::Termine);
    EXPECT_FALSE(programme.Repertoire().TrouveEntree("LE CONQUET"));
    EXPECT_EQ(programme.Repertoire().TrouvePrincipal("BREST")->Amplitude[K1], 9000);
}

TEST_F(Operations, RefusDeModifierNEcritRien) {
    ChampsSaisie c = Edite("BREST", true);
    const Instantane avant = Fichiers();
    // No at the first confirmation abandons, clears the mode and writes nothing.
    voix.reponses = {Reponse::Non};
    EXPECT_EQ(ops.Appliquer(c).genre, Suite::Genre::Abandon);
    EXPECT_EQ(voix.questions[0].texte, "Voulez-vous modifier BREST?");
    EXPECT_EQ(voix.questions[0].genre, GenreQuestion::Confirmation);
    EXPECT_EQ(programme.Etat().ControleActif, "");
    EXPECT_EQ(Fichiers(), avant);
}

TEST_F(Operations, SansChangementAppliquerNeFaitRien) {
    // In the unmarked modes, and with none, Appliquer does nothing and asks no question.
    for (const char* mode : {"EP", "ER", "", "EntreeDate"}) {
        programme.Etat().ControleActif = mode;
        ChampsSaisie c = ChampsPrincipal();
        EXPECT_EQ(ops.Appliquer(c).genre, Suite::Genre::RienFait) << mode;
        EXPECT_TRUE(voix.questions.empty());
    }
}

// ---- failed writes

TEST_F(Operations, EcritureEchoueeLaisseLAnnuaireIntact) {
    // The disk refuses the index's new file: nothing of the creation reaches the directory.
    test::SystemeFichiersEnPanne plein(3, test::SystemeFichiersEnPanne::Genre::Unique);
    // The failing file system stays in use until the last line puts the real one back.
    programme.Repertoire().UtiliseSystemeFichiers(plein);
    programme.Etat().ControleActif = "NP";
    ChampsSaisie c = ChampsPrincipal();
    const Instantane avant = Fichiers();
    EXPECT_EQ(ops.Appliquer(c).genre, Suite::Genre::EchecEcriture);
    EXPECT_EQ(Fichiers(), avant);
    EXPECT_EQ(voix.questions.back().genre, GenreQuestion::ErreurEcriture);
    EXPECT_EQ(voix.DernierTexte(),
              "Écriture de « ListePort.Dat.nouveau » impossible (le disque est plein). L'annuaire des ports est resté "
              "tel qu'il était.");
    // A failed write keeps the mode, so the user can try again, and nothing counts as modified.
    // The counts still show two principal ports.
    EXPECT_EQ(programme.Etat().ControleActif, "NP");
    EXPECT_FALSE(ops.AnnuaireModifie());
    EXPECT_EQ(ops.NombrePrincipaux(), 2);
    programme.Repertoire().UtiliseSystemeFichiers(SystemeFichiersReel());
}

// Every write of the editor, stopped at each of its file operations: the directory reads back as
// before or after the operation, never a port half renamed or half deleted.
TEST_F(Operations, ChaqueOperationArreteeAChaqueEtapeLaisseLAncienOuLeNouveau) {
    // Two more secondary ports and a second principal give each operation several records and
    // files to move.
    ASSERT_TRUE(programme.Repertoire().InsereRattache(test::Rattache("ARGENTON", "BREST")));
    ASSERT_TRUE(programme.Repertoire().InsereRattache(test::Rattache("MOLENE", "BREST")));
    ASSERT_TRUE(programme.Repertoire().InserePrincipal(test::Principal("ROSCOFF", 60, 60, 1500, 500)));
    DonneJeuABrest();  // its complete constants follow it, or go, in the same transaction
    struct Cas {
        const char* quoi;
        std::function<Suite()> operation;
    };
    const Cas cas[] = {
        {"création d'un rattaché",
         [&] {
             programme.Etat().ControleActif = "NR";
             ChampsSaisie c = ChampsPrincipal();
             c.Combo1 = "BREST";
             return ops.Appliquer(c);
         }},
        {"renommage d'un principal, rattachés gardés",
         [&] {
             ChampsSaisie c = Edite("BREST", true);
             c.Combo2 = "BREST PORT";
             voix.reponses = {Reponse::Oui, Reponse::Oui};
             return ops.Appliquer(c);
         }},
        {"renommage d'un principal, rattachés supprimés",
         [&] {
             ChampsSaisie c = Edite("BREST", true);
             c.Combo2 = "AAA";
             voix.reponses = {Reponse::Oui, Reponse::Non};
             return ops.Appliquer(c);
         }},
        {"principal devenu rattaché",
         [&] {
             ChampsSaisie c = Edite("BREST", false);
             c.Combo1 = "ROSCOFF";
             voix.reponses = {Reponse::Oui, Reponse::Oui};
             return ops.Appliquer(c);
         }},
        {"constante changée : constantes complètes abandonnées",
         [&] {
             ChampsSaisie c = Edite("BREST", true);
             c.Text[1] = "420";  // Zo
             voix.reponses = {Reponse::Oui, Reponse::Oui};
             return ops.Appliquer(c);
         }},
        {"suppression en cascade",
         [&] {
             Edite("BREST", true);
             programme.Etat().ControleActif = "EP";
             voix.reponses = {Reponse::Oui, Reponse::Oui};
             return ops.Supprimer();
         }},
    };
    Annuaire& a = programme.Repertoire();
    // For each case the helper stops the file system at each of its operations in turn, then
    // reopens the directory with the real file system before checking.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        test::VerifieAChaqueArret(
            a.Repertoire(),
            [&](SystemeFichiers& sf) {
                // Each run starts by putting in the given file system, reloading ops from the
                // files and clearing any answers left from an earlier run.
                a.UtiliseSystemeFichiers(sf);
                ops.Charge();
                voix.reponses.clear();
                const Suite suite = c.operation();
                // Only Termine counts as success. Every other outcome becomes a failed status, so
                // the helper knows the change did not complete.
                return suite.genre == Suite::Genre::Termine ? Statut::Succes() : Statut::Echec("échec");
            },
            [&] {
                a.UtiliseSystemeFichiers(SystemeFichiersReel());
                // Reopening must succeed after every stop.
                ASSERT_TRUE(a.Ouvre());
            });
    }
}

// The same writes through the entry points of `maree`.
TEST_F(Operations, SupprimeEtRenommeEnLigneArretesAChaqueEtape) {
    ASSERT_TRUE(programme.Repertoire().InsereRattache(test::Rattache("ARGENTON", "BREST")));
    DonneJeuABrest();
    Annuaire& a = programme.Repertoire();
    // The same kind of check for the deletion and rename entry points, on a principal port and on
    // a secondary port.
    const std::function<ResultatOperation()> operations[] = {
        [&] { return SupprimePortAnnuaire(a, "BREST", true); },
        [&] { return RenommePortAnnuaire(a, "BREST", "PORT DE BREST"); },
        [&] { return RenommePortAnnuaire(a, "ARGENTON", "ABER ILDUT"); },
    };
    for (const auto& operation : operations)
        test::VerifieAChaqueArret(
            a.Repertoire(),
            [&](SystemeFichiers& sf) {
                a.UtiliseSystemeFichiers(sf);
                return operation().statut;
            },
            [&] {
                a.UtiliseSystemeFichiers(SystemeFichiersReel());
                ASSERT_TRUE(a.Ouvre());
            });
}

// ---- complete constants

// They follow their port through a change of anything but what they were computed from: its ten constants,
// Zo and FuseauTables. Such a change drops them, and the confirmation says so first.
TEST_F(Operations, ConstantesCompletesGardeesOuAbandonneesSelonLeChangement) {
    const std::string question = "Voulez-vous modifier BREST?";
    // This is the confirmation text when the set is dropped: the plain question plus the notice
    // with the number of components.
    const std::string avecAbandon =
        question + "\n\nLes constantes complètes de ce port (7 composantes) seront abandonnées.";
    struct Cas {
        const char* quoi;
        std::function<void(ChampsSaisie&)> change;
        bool abandon;
    };
    // Position, legal time and reliability keep the set. The M4 amplitude (column index 8), the Sa
    // situation, Zo and the tables zone drop it.
    const Cas cas[] = {
        {"aucun changement", [](ChampsSaisie&) {}, false},
        {"position", [](ChampsSaisie& c) { c.Text[23] = "40"; }, false},
        {"heure légale", [](ChampsSaisie& c) { c.Combo5 = IndexFuseauGMT + 4; }, false},
        {"fiabilité", [](ChampsSaisie& c) { c.Text[42] = "+++"; }, false},
        {"amplitude de M4", [](ChampsSaisie& c) { c.Text[PremiereAmplitude + 8] = "21"; }, true},
        {"situation de Sa", [](ChampsSaisie& c) { c.Text[PremiereSituation] = "12"; }, true},
        {"Zo", [](ChampsSaisie& c) { c.Text[1] = "401"; }, true},
        {"heure des tables", [](ChampsSaisie& c) { c.Combo6 = IndexFuseauGMT; }, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        // The set is written again before each case, because the previous case may have dropped
        // it.
        DonneJeuABrest();
        ChampsSaisie c = Edite("BREST", true);
        k.change(c);
        voix.questions.clear();
        // No: nothing changes, the set stays.
        voix.reponses = {Reponse::Non};
        // Answering No abandons. The question text alone shows whether the set would be dropped,
        // and the set is still there.
        ASSERT_EQ(ops.Appliquer(c).genre, Suite::Genre::Abandon);
        EXPECT_EQ(voix.questions.at(0).texte, k.abandon ? avecAbandon : question);
        EXPECT_EQ(voix.questions.at(0).genre, GenreQuestion::Confirmation);
        EXPECT_TRUE(JeuDe("BREST"));
        // Yes (and keep LE CONQUET): written, the set kept or dropped with it.
        c = Edite("BREST", true);
        k.change(c);
        // The first Yes confirms, and the second keeps LE CONQUET.
        voix.reponses = {Reponse::Oui, Reponse::Oui};
        ASSERT_EQ(ops.Appliquer(c).genre, Suite::Genre::Termine);
        EXPECT_EQ(JeuDe("BREST").has_value(), !k.abandon);
        EXPECT_TRUE(programme.Repertoire().TrouveEntree("LE CONQUET"));
    }

    // A new name: the set goes with the port, none stays under the old name.
    DonneJeuABrest();
    ChampsSaisie c = Edite("BREST", true);
    // Only the name changes, and the default answers are Yes. The question carries no notice, the
    // seven components move to BREST PORT, and LE CONQUET follows the new name.
    c.Combo2 = "brest port";
    voix.questions.clear();
    ASSERT_EQ(ops.Appliquer(c).genre, Suite::Genre::Termine);
    EXPECT_EQ(voix.questions.at(0).texte, question);
    ASSERT_TRUE(JeuDe("BREST PORT"));
    EXPECT_EQ(JeuDe("BREST PORT")->size(), 7u);
    EXPECT_FALSE(JeuDe("BREST"));
    EXPECT_EQ(programme.Repertoire().TrouveRattache("LE CONQUET")->PortReference, "BREST PORT");

    // A new name and a new constant together: dropped.
    c = Edite("BREST PORT", true);
    c.Combo2 = "BREST";
    // A new name together with a new Zo drops the set.
    c.Text[1] = "399";
    voix.questions.clear();
    ASSERT_EQ(ops.Appliquer(c).genre, Suite::Genre::Termine);
    EXPECT_EQ(voix.questions.at(0).texte,
              "Voulez-vous modifier BREST PORT?\n\nLes constantes complètes de ce port (7 composantes) seront abandonnées.");
    EXPECT_FALSE(JeuDe("BREST"));
    EXPECT_FALSE(JeuDe("BREST PORT"));
    // The components file must now hold exactly the text of an empty list.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(FichierComposantes()).rdbuf()), {}),
              TexteCsvComposantes({}));
}

TEST_F(Operations, ConstantesCompletesDUnPrincipalDevenuRattacheOuSupprime) {
    PortPrincipal roscoff = test::Principal("ROSCOFF", 60, 60, 1500, 500);
    ASSERT_TRUE(programme.Repertoire().InserePrincipal(roscoff));

    // Turned secondary: a secondary port has no constants of its own.
    DonneJeuABrest();
    ChampsSaisie c = Edite("BREST", false);
    c.Combo1 = "ROSCOFF";
    // The confirmation announces the drop, because the port stops being principal.
    voix.reponses = {Reponse::Oui, Reponse::Oui};
    ASSERT_EQ(ops.Appliquer(c).genre, Suite::Genre::Termine);
    EXPECT_EQ(voix.questions.at(0).texte,
              "Voulez-vous modifier BREST?\n\nLes constantes complètes de ce port (7 composantes) seront abandonnées.");
    EXPECT_FALSE(JeuDe("BREST"));

    // Deleted with its secondary ports.
    ASSERT_TRUE(programme.Repertoire().InserePrincipal(test::Principal("VANNES", 64, 67, 2040, 750)));
    ASSERT_TRUE(programme.Repertoire().InsereRattache(test::Rattache("PORT-NAVALO", "VANNES")));
    {
        std::ofstream f(FichierComposantes(), std::ios::binary | std::ios::trunc);
        // VANNES gets BREST's set, and ROSCOFF gets a set of two components.
        f << TexteCsvComposantes({{"VANNES", JeuDeBrest(), 0}, {"ROSCOFF", {{"M2", 1500, 1}, {"S2", 500, 2}}, 0}});
    }
    // The records were inserted directly, so ops is reloaded before editing.
    ops.Charge();
    Edite("VANNES", true);
    programme.Etat().ControleActif = "EP";
    voix.reponses = {Reponse::Oui, Reponse::Oui};
    // The cascade removes PORT-NAVALO and VANNES's set, while ROSCOFF's set is left in place.
    ASSERT_EQ(ops.Supprimer().genre, Suite::Genre::Termine);
    EXPECT_FALSE(programme.Repertoire().TrouveEntree("PORT-NAVALO"));
    EXPECT_FALSE(JeuDe("VANNES"));
    EXPECT_TRUE(JeuDe("ROSCOFF"));

    // A set that no longer agrees with its record is not in use: no word of it, and it goes with the change.
    PortPrincipal p = *programme.Repertoire().TrouvePrincipal("ROSCOFF");
    c = Edite("ROSCOFF", true);
    c.Text[PremiereAmplitude + 8] = "3";
    voix.questions.clear();
    {
        std::ofstream f(FichierComposantes(), std::ios::binary | std::ios::trunc);
        // ROSCOFF's stored M2 of 1200 does not match its record's 1500, so the set is not in use.
        // The question has no notice, yet the set is removed when the change is applied.
        f << TexteCsvComposantes({{"ROSCOFF", {{"M2", 1200, 1}}, 0}});
    }
    ASSERT_EQ(ops.Appliquer(c).genre, Suite::Genre::Termine);
    EXPECT_EQ(voix.questions.at(0).texte, "Voulez-vous modifier ROSCOFF?");
    EXPECT_FALSE(JeuDe("ROSCOFF"));
}

// `maree renomme` and `maree supprime` go through the same steps.
TEST_F(Operations, ConstantesCompletesRenommeesEtSupprimeesEnLigne) {
    DonneJeuABrest();
    Annuaire& a = programme.Repertoire();
    // The new name is stored upper-cased, and the set moves from BREST to BREST PORT.
    ASSERT_TRUE(RenommePortAnnuaire(a, "BREST", "Brest Port").statut);
    EXPECT_FALSE(JeuDe("BREST"));
    ASSERT_TRUE(JeuDe("BREST PORT"));
    EXPECT_EQ(JeuDe("BREST PORT")->size(), 7u);
    // A secondary port computes with its reference's set, under the reference's new name too; renamed itself,
    // it leaves that set alone.
    ASSERT_TRUE(programme.Etat().ChargePortCourantEditeur("LE CONQUET"));
    ASSERT_TRUE(programme.Etat().PortCourant.Complet);
    ASSERT_TRUE(RenommePortAnnuaire(a, "LE CONQUET", "CONQUET").statut);
    EXPECT_TRUE(JeuDe("BREST PORT"));
    ASSERT_TRUE(programme.Etat().ChargePortCourantEditeur("CONQUET"));
    EXPECT_TRUE(programme.Etat().PortCourant.Complet);
    // Deleting BREST PORT removes its set.
    ASSERT_TRUE(SupprimePortAnnuaire(a, "BREST PORT", true).statut);
    EXPECT_FALSE(JeuDe("BREST PORT"));
}

// ---- deletion

TEST_F(Operations, SupprimerSansPortMontreNeFaitQueVider) {
    // With no port shown, Supprimer abandons in every mode, clears the mode and asks nothing.
    for (const char* mode : {"", "NP", "NR"}) {
        programme.Etat().ControleActif = mode;
        EXPECT_EQ(ops.Supprimer().genre, Suite::Genre::Abandon);
        EXPECT_EQ(programme.Etat().ControleActif, "");
        EXPECT_TRUE(voix.questions.empty());
    }
}

TEST_F(Operations, DernierPortSupprimeLaisseTroisFichiersVides) {
    // The secondary port goes first, then both principal ports, until the directory is empty.
    for (const char* nom : {"LE CONQUET", "DIURNE", "BREST"}) {
        Edite(nom, true);
        programme.Etat().ControleActif = "EP";
        ASSERT_EQ(ops.Supprimer().genre, Suite::Genre::Termine);
    }
    EXPECT_EQ(Fichiers(), (Instantane{{}, {}, {}}));
    EXPECT_TRUE(ops.NomsDesPorts().empty());
    EXPECT_EQ(ops.NombrePorts(), 0);
    // No provisional port file is left behind once everything is deleted.
    EXPECT_FALSE(std::filesystem::exists(programme.Repertoire().Repertoire() / "PortProvisoire.dat"));
    EXPECT_FALSE(std::filesystem::exists(programme.Repertoire().Repertoire() / "PortRattachesProvisoire.dat"));
}

TEST_F(Operations, EntreeSansEnregistrementSeMontreEtSeSupprime) {
    ASSERT_TRUE(programme.Repertoire().ListePort().Insere({"FANTOME", PortPrincipalType}));
    // The lookup ignores case: "fantome" finds the FANTOME entry, which has no record and is shown
    // without a reference port.
    ops.Editer("fantome");
    const auto affiche = ops.EditionPort();
    ASSERT_TRUE(affiche);
    EXPECT_FALSE(affiche->principalPort);
    ChampsSaisie c;
    affiche->RemplitChamps(c);
    EXPECT_EQ(RetireEspaces(c.Combo2), "FANTOME");
    programme.Etat().ControleActif = "EP";
    ASSERT_EQ(ops.Supprimer().genre, Suite::Genre::Termine);
    EXPECT_FALSE(programme.Repertoire().TrouveEntree("FANTOME"));
    // Only the entry is removed, leaving the three ports of SetUp.
    EXPECT_EQ(ops.NombrePorts(), 3);
}

TEST_F(Operations, PortInconnuALEdition) {
    ops.Editer("NULLE PART");
    programme.Etat().ControleActif = "EPM";
    // The unknown port shows nothing, tells the user and clears the mode.
    EXPECT_FALSE(ops.EditionPort());
    EXPECT_EQ(voix.DernierTexte(), "Port Sélectionné inconnu!");
    EXPECT_EQ(programme.Etat().ControleActif, "");
}

// ---- "&Retour"

TEST_F(Operations, RetourSansChangementNeTouchePasAuPortCourant) {
    programme.Etat().ChargePortCourantEditeur("DIURNE");
    const auto demarrage = LitFichier(programme.Etat().CheminVariables() / "Demarrage");
    // Retour without any change returns false, leaves the Demarrage file unchanged and writes
    // nothing to SauvegardeListe.
    EXPECT_FALSE(ops.Retour());
    EXPECT_EQ(LitFichier(programme.Etat().CheminVariables() / "Demarrage"), demarrage);
    EXPECT_TRUE(LitFichier(programme.Etat().CheminVariables() / "SauvegardeListe").empty());
}

TEST_F(Operations, RetourChoisitToujoursUnPortQuiExiste) {
    // The current port is DIURNE; LE CONQUET is applied, then deleted; then DIURNE too.
    ASSERT_TRUE(programme.Etat().ChargePortCourantEditeur("DIURNE"));
    ChampsSaisie c = Edite("LE CONQUET", false);
    c.Text[31] = "45";
    ASSERT_EQ(ops.Appliquer(c).genre, Suite::Genre::Termine);
    EXPECT_EQ(ops.DernierPortApplique(), "LE CONQUET");
    Edite("LE CONQUET", false);
    programme.Etat().ControleActif = "ER";
    ASSERT_EQ(ops.Supprimer().genre, Suite::Genre::Termine);
    // After a change, Retour returns true and keeps DIURNE as the current port. It also saves the
    // current index into SauvegardeListe.
    EXPECT_TRUE(ops.Retour());
    EXPECT_EQ(programme.Etat().PortCourant.NomPort, "DIURNE");
    EXPECT_EQ(LitFichier(programme.Etat().CheminVariables() / "SauvegardeListe"),
              LitFichier(programme.Repertoire().ListePort().Chemin()));

    Edite("DIURNE", true);
    programme.Etat().ControleActif = "EP";
    ASSERT_EQ(ops.Supprimer().genre, Suite::Genre::Termine);
    EXPECT_TRUE(ops.Retour());
    // When the current port has been deleted, Retour falls back to the first port left, at index
    // 0.
    EXPECT_EQ(programme.Etat().PortCourant.NomPort, "BREST");  // the first port left
    EXPECT_EQ(programme.Etat().PortCourant.IndexListe, 0);

    Edite("BREST", true);
    programme.Etat().ControleActif = "EP";
    ASSERT_EQ(ops.Supprimer().genre, Suite::Genre::Termine);
    EXPECT_FALSE(ops.Retour());  // nothing left to show: the current port stays as it was
    EXPECT_EQ(programme.Etat().PortCourant.NomPort, "BREST");
    EXPECT_TRUE(LitFichier(programme.Etat().CheminVariables() / "SauvegardeListe").empty());
}

// ---- the in-place rewrite of the ports kept

TEST(RepointeRattaches, ReecritEnPlaceEtGardeLeReste) {
    test::ProgrammeEssai programme;
    Annuaire& a = programme.Repertoire();
    // C points to P and A to " p ", which names the same port, while B points to AUTRE.
    ASSERT_TRUE(a.Rattaches().EcritTout(
        {test::Rattache("C", "P"), test::Rattache("B", "AUTRE"), test::Rattache("A", " p ")}));
    // A trailing part-record is kept by an in-place write.
    auto octets = LitFichier(a.Rattaches().Chemin());
    // These three extra bytes form an incomplete trailing record after the last whole one.
    octets.insert(octets.end(), {1, 2, 3});
    {
        std::ofstream f(a.Rattaches().Chemin(), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    }
    // Ports that point to P are pointed to "q", stored as Q. Their legal time becomes 5.5,
    // CorHeurePMVE goes from 0.25 to 1.25, and CorHautBMME gains 0.5. B and the record order stay
    // unchanged.
    ASSERT_TRUE(RepointeRattaches(a, "P", "q", 5.5f, {1, 0, 0, 0, 0, 0, 0, 0.5}));
    PortRattache c = test::Rattache("C", "Q"), b = test::Rattache("B", "AUTRE"), d = test::Rattache("A", "Q");
    for (PortRattache* p : {&c, &d}) {
        p->FuseauLegal = 5.5f;
        p->CorHeurePMVE = 1.25f;
        // The expected value repeats the same double addition and float narrowing, so the bytes
        // compare exactly.
        p->CorHautBMME = static_cast<float>(double(-0.10f) + 0.5);
    }
    auto attendu = Octets(std::vector<PortRattache>{c, b, d});
    // The trailing partial record must still be there after the in-place rewrite.
    attendu.insert(attendu.end(), {1, 2, 3});
    EXPECT_EQ(LitFichier(a.Rattaches().Chemin()), attendu);
}

}  // namespace
}  // namespace vendrelle
