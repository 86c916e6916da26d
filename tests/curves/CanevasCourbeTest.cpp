// SPDX-License-Identifier: GPL-3.0-or-later
// The grid of the curves and the date of the date frame, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "CanevasCourbe.h"
#include "DateCadre.h"

namespace vendrelle {
namespace {

// The graph of the daily window: 569 x 513 pixels.
constexpr int W = 569;
constexpr int H = 513;

bool ATrait(const Canevas& c, double x1, double y1, double x2, double y2, CouleurRVB couleur) {
    return std::any_of(c.Traits.begin(), c.Traits.end(), [&](const TraitCanevas& t) {
        return t.X1 == x1 && t.Y1 == y1 && t.X2 == x2 && t.Y2 == y2 && t.Couleur == couleur;
    });
}

std::vector<int> IndexMetres(const Canevas& c) {
    std::vector<int> index;
    for (const EtiquetteCanevas& e : c.Metres) index.push_back(e.Index);
    return index;
}

TEST(RepereCourbe, DuTempsEtDeLaHauteurAuxPixels) {
    const RepereCourbe r{W, H, 8, 0};
    EXPECT_EQ(r.LargeurTrace(), 519);
    EXPECT_EQ(r.XHeures(24), 519);
    EXPECT_EQ(r.XSecondes(28800), 173);
    EXPECT_EQ(r.XMinutes(720), 259.5);
    EXPECT_EQ(r.Y(8), 22);
    EXPECT_EQ(r.Y(0), 513);
    // 22 + 491 / 2 = 267.5: an exact half goes to the even pixel.
    EXPECT_EQ(r.Y(4), 268);
    EXPECT_EQ(r.SecondesDeX(173), 28800);
    EXPECT_TRUE(r.DansZoneTrace(518.9, 22.1));
    EXPECT_FALSE(r.DansZoneTrace(519, 300));
    EXPECT_FALSE(r.DansZoneTrace(100, 22));
}

TEST(CalculeCanevas, GrilleDUnPortOrdinaire) {
    const Canevas c = CalculeCanevas(W, H, 8, 0, 428);
    const RepereCourbe& r = c.Repere;
    // Four bands, no area below the datum when Bas is 0.
    ASSERT_EQ(c.Rectangles.size(), 4u);
    EXPECT_EQ(c.Rectangles[1].X1, r.XHeures(6));
    EXPECT_EQ(c.Rectangles[1].X2, r.XHeures(9));
    EXPECT_EQ(c.Rectangles[1].Y1, 22);
    EXPECT_EQ(c.Rectangles[1].Couleur, CouleursCourbe::Bande);

    EXPECT_TRUE(ATrait(c, 0, r.Y(0.25), 519, r.Y(0.25), CouleursCourbe::Quart));
    EXPECT_TRUE(ATrait(c, 0, r.Y(0.5), 519, r.Y(0.5), CouleursCourbe::Demi));
    EXPECT_TRUE(ATrait(c, 0, r.Y(1), W - 45, r.Y(1), CouleursCourbe::Entier));
    EXPECT_TRUE(ATrait(c, 0, r.Y(8), W - 45, 22, CouleursCourbe::Entier));
    EXPECT_TRUE(ATrait(c, r.XHeures(3), 17, r.XHeures(3), H, CouleursCourbe::Entier));
    EXPECT_TRUE(ATrait(c, r.XHeures(2), 23, r.XHeures(2), H, CouleursCourbe::Entier));
    EXPECT_TRUE(ATrait(c, r.XHeures(2.25), 23, r.XHeures(2.25), H, CouleursCourbe::Quart));
    EXPECT_TRUE(ATrait(c, 0, r.Y(4.28), 519, r.Y(4.28), CouleursCourbe::NiveauMoyen));

    // Metres 1 to 7: the scale's bottom line is never drawn, its top (Haut) has no label.
    EXPECT_EQ(IndexMetres(c), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(c.Metres.front().Texte, " 1 m.");
    EXPECT_EQ(c.Metres.front().Gauche, W - 45);
    EXPECT_EQ(c.Metres.front().Haut, r.Y(1) - 8);
    ASSERT_EQ(c.LegendeHeure.size(), 7u);
    EXPECT_EQ(c.LegendeHeure[0].Texte, " 3 h.");
    EXPECT_EQ(c.LegendeHeure[6].Texte, "21 h.");
    EXPECT_EQ(c.LegendeHeure[6].Gauche, r.XHeures(21) - 23);
    EXPECT_EQ(c.LegendeHeure[6].Haut, 0);
}

TEST(CalculeCanevas, ZoneSousLeZeroDesCartes) {
    const Canevas c = CalculeCanevas(W, H, 3, -1, 100);
    ASSERT_EQ(c.Rectangles.size(), 5u);
    const RectangleCanevas& gris = c.Rectangles.back();
    EXPECT_EQ(gris.Couleur, CouleursCourbe::SousZero);
    EXPECT_EQ(gris.Y1, c.Repere.Y(0));
    EXPECT_EQ(gris.X2, 519);
    EXPECT_EQ(gris.Y2, H);
    // 0 m is labelled once Bas is below it; negative heights never are.
    EXPECT_EQ(IndexMetres(c), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c.Metres.front().Texte, " 0 m.");
}

TEST(CalculeCanevas, EchelleAuDelaDeQuinzeMetres) {
    // 22 metres on 491 pixels: one label per metre still fits.
    std::vector<int> attendu;
    for (int v = 0; v < 20; ++v) attendu.push_back(v);
    EXPECT_EQ(IndexMetres(CalculeCanevas(W, H, 20, -2, 900)), attendu);
    EXPECT_EQ(CalculeCanevas(W, H, 20, -2, 900).Metres.back().Texte, "19 m.");

    // 40 metres: 1 to 15 as always, then every other metre so the labels do not overlap.
    attendu.clear();
    for (int v = 1; v < 16; ++v) attendu.push_back(v);
    for (int v = 16; v < 40; v += 2) attendu.push_back(v);
    EXPECT_EQ(IndexMetres(CalculeCanevas(W, H, 40, 0, 2000)), attendu);
}

TEST(CalculeCanevas, EchelleAbsurdeSansBoucleSansFin) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [haut, bas] : {std::pair{nan, 0.0}, std::pair{1e12, -1e12}, std::pair{0.0, 0.0}}) {
        const Canevas c = CalculeCanevas(W, H, haut, bas, 0);
        EXPECT_TRUE(c.Metres.empty());
        EXPECT_EQ(c.LegendeHeure.size(), 7u);  // the hours are still drawn
    }
}

TEST(DateCadre, BornesDesBarres) {
    struct Cas {
        int jour, mois, annee;
        DateCadre attendu;
    };
    const Cas cas[] = {
        {31, 2, 2023, {28, 2, 2023}}, {31, 2, 2024, {29, 2, 2024}}, {29, 2, 1900, {28, 2, 1900}},
        {29, 2, 2000, {29, 2, 2000}}, {5, 3, 1500, {5, 3, 1582}},   {5, 3, 12000, {5, 3, 9999}},
        {0, 13, 2024, {1, 12, 2024}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(BorneDateCadre(c.jour, c.mois, c.annee), c.attendu) << c.jour << "/" << c.mois << "/" << c.annee;
    EXPECT_EQ(TexteDateCadre({5, 3, 2024}), "mardi, 05 mars 2024");
}

}  // namespace
}  // namespace vendrelle
