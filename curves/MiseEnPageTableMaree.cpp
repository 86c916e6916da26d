// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lune.h"
#include "MiseEnPageTableMaree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Calendrier.h"
#include "TextesCommuns.h"

namespace vendrelle {

namespace {

// The columns of one block; the right block is the same table moved across the page, except for the
// moon, which the printed layout has always placed two twips short of that move.
struct ColonnesBloc {
    double Gauche, Droite;       // outer vertical lines
    double Verticales[7];        // every vertical line, left to right
    double NomJour, NumeroJour;  // x of the day name; x of a one-digit number is NumeroJour - 65
    double Nature, Heure, Hauteur, Coef;
    double Lune;
};

constexpr ColonnesBloc BlocGauche{960,  5695, {960, 1740, 2460, 3315, 4140, 4740, 5695}, 1160, 1330, 1950, 2650, 3410,
                                  4310, 4748};
constexpr ColonnesBloc BlocDroit{6120, 10855, {6120, 6900, 7620, 8475, 9300, 9900, 10855}, 6320, 6490, 7110, 7810, 8570,
                                 9470, 9906};

constexpr double DecalageNomJour = 60;  // below the top of the row
constexpr double DecalageNumeroJour = 460;
constexpr double DecalageExtremes = 30;
constexpr double DecalageLune = 8;
constexpr double DecalageNumeroParChiffre = 65;
constexpr double PointsNomJour = 12;
constexpr double PointsNumeroJour = 14;
constexpr double PointsExtremes = 8;
constexpr double PointsPied = 7;
// Twips of line height per point of font that the extremes need to stay apart.
constexpr double TwipsParPointInterligne = 22.5;

const ColonnesBloc& BlocDuJour(int jour) {
    return jour <= JoursBlocGauche ? BlocGauche : BlocDroit;
}
int RangeeDuJour(int jour) {
    return jour <= JoursBlocGauche ? jour - 1 : jour - JoursBlocGauche - 1;
}
double HautRangee(int rangee) {
    return HautTableTwips + HauteurRangeeTwips * rangee;
}

void AjouteBloc(std::vector<TraitTable>& traits, const ColonnesBloc& bloc, int rangees) {
    for (int k = 0; k <= rangees; ++k) traits.push_back({bloc.Gauche, HautRangee(k), bloc.Droite, HautRangee(k)});
    const double bas = HautRangee(rangees);
    for (double x : bloc.Verticales) traits.push_back({x, HautTableTwips, x, bas});
}

}  // namespace

std::vector<TraitTable> CanevasTableMaree(int nombreJours) {
    std::vector<TraitTable> traits;
    AjouteBloc(traits, BlocGauche, JoursBlocGauche);
    // A month always has more than 15 days; the guard keeps a bad count from drawing upwards.
    AjouteBloc(traits, BlocDroit, std::max(0, nombreJours - JoursBlocGauche));
    return traits;
}

double AbscisseTitreTable(double largeurPage, double largeurTitre) {
    return std::max(MargeTitreTableTwips, (largeurPage - largeurTitre) / 2.0);
}

double TailleTitreTable(double largeurPage, double largeurA14Points) {
    const double place = largeurPage - 2 * MargeTitreTableTwips;
    if (largeurA14Points <= place || largeurA14Points <= 0) return TitreTablePoints;
    // Text widths grow in proportion to the size; a quarter point less keeps clear of rounding.
    const double points = std::floor(TitreTablePoints * place / largeurA14Points * 4.0) / 4.0 - 0.25;
    return std::max(TitreTablePointsMinimum, points);
}

double OrdonneeLigneExtreme(int rangee, int k, int nombreLignes) {
    const double ecart = nombreLignes <= LignesExtremesOrdinaires
                             ? EcartLignesExtremesTwips
                             : EcartLignesExtremesTwips * (LignesExtremesOrdinaires - 1) / (nombreLignes - 1);
    return HautRangee(rangee) + DecalageExtremes + ecart * k;
}

double TailleLignesExtremes(int nombreLignes) {
    if (nombreLignes <= LignesExtremesOrdinaires) return PointsExtremes;
    const double ecart = OrdonneeLigneExtreme(0, 1, nombreLignes) - OrdonneeLigneExtreme(0, 0, nombreLignes);
    return std::min(PointsExtremes, ecart / TwipsParPointInterligne);
}

PageTableMaree MiseEnPageTableMaree(const Ephemeride& mois) {
    PageTableMaree page;
    page.Titre = mois.TitreImpression;
    page.Traits = CanevasTableMaree(mois.NombreJoursMois);
    for (const CelluleImpression& c : mois.Cellules) {
        const ColonnesBloc& bloc = BlocDuJour(c.Jour);
        const int r = RangeeDuJour(c.Jour);
        const double haut = HautRangee(r);

        page.Lunes.push_back({bloc.Lune, haut + DecalageLune, CoteLuneTwips, c.NumeroPhase, NomImageLune(c.NumeroPhase)});

        page.Textes.push_back({bloc.NomJour, haut + DecalageNomJour, c.NomJour, PointsNomJour, true});
        const double chiffres = double(c.NumeroJour.size());
        page.Textes.push_back({bloc.NumeroJour - DecalageNumeroParChiffre * chiffres, haut + DecalageNumeroJour,
                               c.NumeroJour, PointsNumeroJour, true});

        const int n = int(c.Lignes.size());
        const double points = TailleLignesExtremes(n);
        for (int k = 0; k < n; ++k) {
            const LigneImpression& l = c.Lignes[size_t(k)];
            const double y = OrdonneeLigneExtreme(r, k, n);
            page.Textes.push_back({bloc.Nature, y, l.Nature, points, true});
            page.Textes.push_back({bloc.Heure, y, l.Heure, points, false});
            page.Textes.push_back({bloc.Hauteur, y, l.Hauteur, points, false});
            page.Textes.push_back({bloc.Coef, y, l.Coef, points, false});
        }
    }
    // Under the left block, which always has the fewer rows: which model the heights come from.
    if (!mois.Modele.empty())
        page.Textes.push_back({BlocGauche.Gauche, HautRangee(JoursBlocGauche) + 120,
                               "Prédiction calculée sur " + mois.Modele + " harmoniques", PointsPied, false});
    return page;
}

std::string NomFichierPdfTable(const Port& port, int annee, int mois) {
    std::string nom = "Marées " + NomPortMajuscules(port) + " " + FormateMoisAnnee(annee, mois);
    for (char& c : nom)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            c = '-';
    return RogneEspaces(nom) + ".pdf";
}

}  // namespace vendrelle
