// SPDX-License-Identifier: GPL-3.0-or-later
// Where the printed tide table puts its lines, texts and moons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MiseEnPageTableMaree.h"
#include "PortsListes.h"

using namespace vendrelle;
using namespace vendrelle::essai;

namespace {

// A month whose days are built by hand: day d has `extremes(d)` lines.
Ephemeride MoisFictif(int nombreJours, int extremesDuJour1) {
    // Every day is named "lun" and its phase is d % 29. Day 1 gets extremesDuJour1 lines and every
    // other day gets 4. Lines alternate between high and low water, and a low water has a
    // three-space coefficient.
    Ephemeride m;
    m.Annee = 2024;
    m.Mois = 3;
    m.NombreJoursMois = nombreJours;
    m.TitreImpression = "BREST; MARS 2024 G.M.T.+01Heures 00Min";
    for (int d = 1; d <= nombreJours; ++d) {
        CelluleImpression c;
        c.Jour = d;
        c.NomJour = "lun";
        c.NumeroJour = std::to_string(d);
        c.NumeroPhase = d % 29;
        // For example, MoisFictif(30, 6) gives day 1 six lines and days 2 to 30 four lines each.
        const int n = d == 1 ? extremesDuJour1 : 4;
        for (int k = 0; k < n; ++k)
            c.Lignes.push_back(
                {k % 2 ? "B.M." : "P.M.", "0" + std::to_string(k) + " h 05", " 03,35 m", k % 2 ? "   " : " 95"});
        m.Cellules.push_back(c);
    }
    return m;
}

// Returns the text that is the occurrence-th match (counting from 0) at exactly x, or nullptr if
// there is none. The counter drops only on matches, so occurrence 2 skips the first two matches.
// Exact comparison works here because the layout uses whole twips.
const TexteTable* Texte(const PageTableMaree& page, double x, const std::string& texte, int occurrence = 0) {
    for (const TexteTable& t : page.Textes)
        if (t.X == x && t.Texte == texte && occurrence-- == 0) return &t;
    return nullptr;
}

TEST(TableMaree, LesDeuxBlocsDeLignes) {
    // 15 rows on the left whatever the month; on the right as many as the days beyond the 15th.
    const struct {
        int jours;
        double basDroit;
    } cas[] = {{28, 13320}, {29, 14280}, {30, 15240}, {31, 16200}};
    for (const auto& c : cas) {
        std::set<double> horizontalesGauche, horizontalesDroite;
        for (const TraitTable& t : CanevasTableMaree(c.jours)) {
            // Horizontal lines must span exactly one block. Vertical lines start at 840 and end at
            // 15240 on the left, or at the month's own bottom on the right.
            if (t.Y1 == t.Y2) {
                EXPECT_TRUE((t.X1 == 960 && t.X2 == 5695) || (t.X1 == 6120 && t.X2 == 10855)) << t.X1;
                (t.X1 == 960 ? horizontalesGauche : horizontalesDroite).insert(t.Y1);
            } else {
                ASSERT_EQ(t.X1, t.X2);
                EXPECT_EQ(t.Y1, 840);
                EXPECT_EQ(t.Y2, t.X1 < 6000 ? 15240 : c.basDroit) << c.jours << " x " << t.X1;
            }
        }
        std::set<double> attenduesGauche, attenduesDroite;
        // From 840 to 15240 in steps of 960 gives 16 lines, bounding 15 rows.
        for (double y = 840; y <= 15240; y += 960) attenduesGauche.insert(y);
        // For 28 days this gives 14 lines on the right, bounding the 13 rows of days 16 to 28.
        for (double y = 840; y <= c.basDroit; y += 960) attenduesDroite.insert(y);
        EXPECT_EQ(horizontalesGauche, attenduesGauche) << c.jours;
        EXPECT_EQ(horizontalesDroite, attenduesDroite) << c.jours;
    }
}

TEST(TableMaree, ColonnesVerticales) {
    std::set<double> x;
    for (const TraitTable& t : CanevasTableMaree(31))
        if (t.X1 == t.X2) x.insert(t.X1);
    // Seven columns per block; the right block is the left one shifted by 5160 twips (960 to 6120,
    // 5695 to 10855).
    EXPECT_EQ(x,
              (std::set<double>{960, 1740, 2460, 3315, 4140, 4740, 5695, 6120, 6900, 7620, 8475, 9300, 9900, 10855}));
}

TEST(TableMaree, JoursEtLunesAleurPlace) {
    const PageTableMaree page = MiseEnPageTableMaree(MoisFictif(31, 4));
    const struct {
        int jour;
        double xNom, xNumero, haut, xLune;
    } cas[] = {
        {1, 1160, 1265, 840, 4748},    {7, 1160, 1265, 6600, 4748}, {10, 1160, 1200, 9480, 4748},
        {15, 1160, 1200, 14280, 4748}, {16, 6320, 6360, 840, 9906}, {23, 6320, 6360, 7560, 9906},
        {31, 6320, 6360, 15240, 9906},
    };
    for (const auto& c : cas) {
        const std::string numero = std::to_string(c.jour);
        const TexteTable* t = Texte(page, c.xNumero, numero);
        ASSERT_NE(t, nullptr) << c.jour;
        EXPECT_EQ(t->Y, c.haut + 460) << c.jour;
        EXPECT_EQ(t->Points, 14);
        EXPECT_TRUE(t->Gras);
        // Every name is "lun", so the occurrence picks the row; day 23 is the eighth match at x
        // 6320, occurrence 7.
        const TexteTable* nom = Texte(page, c.xNom, "lun", c.jour <= 15 ? c.jour - 1 : c.jour - 16);
        ASSERT_NE(nom, nullptr) << c.jour;
        EXPECT_EQ(nom->Y, c.haut + 60) << c.jour;
        EXPECT_EQ(nom->Points, 12);
        // Moons are indexed by day − 1 and sit 8 twips below the row top, as 945-twip squares.
        const LuneTable& lune = page.Lunes[size_t(c.jour - 1)];
        EXPECT_EQ(lune.X, c.xLune) << c.jour;
        EXPECT_EQ(lune.Y, c.haut + 8) << c.jour;
        EXPECT_EQ(lune.Cote, 945);
    }
    // The file name carries the phase in two digits: day 7 has phase 7, which gives Lune07.bmp.
    EXPECT_EQ(page.Lunes[6].NomFichier, "Lune07.bmp");
    EXPECT_EQ(page.Lunes[27].NomFichier, "Lune28.bmp");
    EXPECT_EQ(page.Titre, "BREST; MARS 2024 G.M.T.+01Heures 00Min");
}

TEST(TableMaree, QuatreExtremesDuPremierJour) {
    const PageTableMaree page = MiseEnPageTableMaree(MoisFictif(28, 4));
    // Lines start 30 twips below the row top and are 240 twips apart: 870 + 240 × k.
    const double y[4] = {870, 1110, 1350, 1590};
    for (int k = 0; k < 4; ++k) {
        const std::string nature = k % 2 ? "B.M." : "P.M.";
        const TexteTable* t = Texte(page, 1950, nature, k / 2);
        ASSERT_NE(t, nullptr) << k;
        EXPECT_EQ(t->Y, y[k]);
        EXPECT_TRUE(t->Gras);
        EXPECT_EQ(t->Points, 8);
        // The hour, height and coefficient columns sit on the same baseline as the nature, and are
        // not bold.
        for (double x : {2650.0, 3410.0, 4310.0}) {
            const auto meme = std::find_if(page.Textes.begin(), page.Textes.end(),
                                           [&](const TexteTable& u) { return u.X == x && u.Y == y[k]; });
            ASSERT_NE(meme, page.Textes.end()) << k << " " << x;
            EXPECT_FALSE(meme->Gras);
            EXPECT_EQ(meme->Points, 8);
        }
    }
    // A low water keeps its empty coefficient column.
    const auto coefBasseMer = std::find_if(page.Textes.begin(), page.Textes.end(),
                                           [](const TexteTable& u) { return u.X == 4310 && u.Y == 1110; });
    EXPECT_EQ(coefBasseMer->Texte, "   ");
}

TEST(TableMaree, PlusDeQuatreExtremesRestentDansLeurRangee) {
    // Four lines end at 1590 + one line of 8 points inside a row ending at 1800; more lines share the
    // same span, smaller only when 8 points no longer fit between them.
    const struct {
        int n;
        double ecart;
        double points;
    } cas[] = {{5, 180, 8}, {6, 144, 6.4}, {8, 720.0 / 7, 720.0 / 7 / 22.5}};
    for (const auto& c : cas) {
        const PageTableMaree page = MiseEnPageTableMaree(MoisFictif(30, c.n));
        std::vector<const TexteTable*> natures;
        for (const TexteTable& t : page.Textes)
            if (t.X == 1950 && t.Y < 1800) natures.push_back(&t);
        ASSERT_EQ(int(natures.size()), c.n);
        for (int k = 0; k < c.n; ++k) {
            EXPECT_DOUBLE_EQ(natures[size_t(k)]->Y, 870 + c.ecart * k) << c.n;
            EXPECT_DOUBLE_EQ(natures[size_t(k)]->Points, c.points) << c.n;
        }
        // The next day is untouched.
        const TexteTable* jour2 = nullptr;
        for (const TexteTable& t : page.Textes)
            if (t.X == 1950 && t.Y >= 1800 && !jour2) jour2 = &t;
        ASSERT_NE(jour2, nullptr);
        // Day 2 stays at 1800 + 30 with 8 points, whatever day 1 holds.
        EXPECT_EQ(jour2->Y, 1830);
        EXPECT_EQ(jour2->Points, 8);
    }
}

// Centred on its printed width; a title wider than the space between the margins starts at the margin.
TEST(TableMaree, TitreCentreSurSaLargeurJamaisAGaucheDeLaMarge) {
    // (11904 − 6000) / 2 = 2952. A width of 0 gives the page centre, 5952. A title exactly as wide
    // as the space between the margins, or wider, starts at the margin.
    EXPECT_DOUBLE_EQ(AbscisseTitreTable(11904, 6000), 2952);
    EXPECT_DOUBLE_EQ(AbscisseTitreTable(11904, 0), 5952);
    EXPECT_DOUBLE_EQ(AbscisseTitreTable(11904, 11904 - 2 * MargeTitreTableTwips), MargeTitreTableTwips);
    EXPECT_DOUBLE_EQ(AbscisseTitreTable(11904, 15000), MargeTitreTableTwips);
}

// 14 points while the title fits between the margins; smaller for a long port name, never below 8.
TEST(TableMaree, TailleDuTitre) {
    const double place = 11904 - 2 * MargeTitreTableTwips;
    EXPECT_EQ(TailleTitreTable(11904, 6000), TitreTablePoints);
    EXPECT_EQ(TailleTitreTable(11904, place), TitreTablePoints);
    // A title 1.5 times the space gets about 14 / 1.5 ≈ 9.33 points, no more than 0.6 below
    // proportional, and its scaled width fits between the margins.
    const double reduite = TailleTitreTable(11904, place * 1.5);
    EXPECT_LT(reduite, TitreTablePoints);
    EXPECT_LE(place * 1.5 * reduite / TitreTablePoints, place);
    EXPECT_GT(reduite, TitreTablePoints / 1.5 - 0.6);
    // Ten times the space would need a size below the minimum, so the minimum is returned.
    EXPECT_EQ(TailleTitreTable(11904, place * 10), TitreTablePointsMinimum);
}

TEST(TableMaree, PageDuMoisCalcule) {
    // The texts of the page are those of the month's cells, in their columns.
    const Ephemeride m = CalculeEphemeride(PortSemiDiurne(), 2024, 2);
    const PageTableMaree page = MiseEnPageTableMaree(m);
    // February 2024 gives 29 cells, so 29 moons, each carrying its cell's phase.
    ASSERT_EQ(page.Lunes.size(), 29u);
    for (const CelluleImpression& c : m.Cellules) {
        EXPECT_EQ(page.Lunes[size_t(c.Jour - 1)].NumeroPhase, c.NumeroPhase);
        const double haut = 840 + 960 * (c.Jour <= 15 ? c.Jour - 1 : c.Jour - 16);
        // 7110 is 1950 shifted by the 5160 between blocks. Adding 700, 1460 and 2360 gives the
        // columns 2650, 3410 and 4310 used above.
        const double gauche = c.Jour <= 15 ? 1950 : 7110;
        for (size_t k = 0; k < c.Lignes.size(); ++k) {
            const double y = haut + 30 + 240 * double(k);
            const auto texte = [&](double x) {
                const auto it = std::find_if(page.Textes.begin(), page.Textes.end(),
                                             [&](const TexteTable& t) { return t.X == x && t.Y == y; });
                // A missing text returns "?", so a failure shows a mismatch instead of
                // dereferencing end().
                return it == page.Textes.end() ? std::string("?") : it->Texte;
            };
            EXPECT_EQ(texte(gauche), c.Lignes[k].Nature) << c.Jour;
            EXPECT_EQ(texte(gauche + 700), c.Lignes[k].Heure) << c.Jour;
            EXPECT_EQ(texte(gauche + 1460), c.Lignes[k].Hauteur) << c.Jour;
            EXPECT_EQ(texte(gauche + 2360), c.Lignes[k].Coef) << c.Jour;
        }
    }
    // Under the left block, which model the table comes from.
    const auto pied = std::find_if(page.Textes.begin(), page.Textes.end(),
                                   [](const TexteTable& t) { return t.X == 960 && t.Y == 840 + 960 * 15 + 120; });
    ASSERT_NE(pied, page.Textes.end());
    EXPECT_EQ(pied->Texte, "Prédiction calculée sur 10 composantes harmoniques");
    EXPECT_LT(pied->Points, 8);
}

TEST(TableMaree, NomDuFichierPdf) {
    Port p = PortSemiDiurne();
    // The name is built as "Marées", the port, the month in lower case, then the year.
    EXPECT_EQ(NomFichierPdfTable(p, 2024, 3), "Marées BREST mars 2024.pdf");
    p.NomPort = "  ÎLE D'YEU/PORT JOINVILLE ";
    // The port name is trimmed and a slash becomes a hyphen, while accents are kept.
    EXPECT_EQ(NomFichierPdfTable(p, 2024, 8), "Marées ÎLE D'YEU-PORT JOINVILLE août 2024.pdf");
}

}  // namespace
