// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistresVectoriels.h"
#include "EphemerideLignes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "Arrondi.h"
#include "BaseDeTemps.h"
#include "Calendrier.h"
#include "Extremes.h"
#include "Hauteur.h"
#include "Lune.h"
#include "Rattache.h"
#include "TextesCommuns.h"

namespace vendrelle {

namespace {

// The month's scan splits some 140 000 instants; these two helpers give exactly the results of
// ArrondiPair and of the integer division, at a fraction of their cost, within the bounds below.
constexpr double LimiteRapide = 2147483648.0;  // 2^31

// Nearest whole number, halves to even: adding and removing 1.5 x 2^52 leaves no fraction bit, so
// the sum is rounded by the processor itself. The result is checked against the rule, which also
// covers a rounding mode other than to-nearest; a mismatch falls back to ArrondiPair.
double ArrondiPairRapide(double x) {
    constexpr double Decaleur = 6755399441055744.0;
    const double r = (x + Decaleur) - Decaleur;
    const double ecart = std::fabs(x - r);
    // Example: 2.5 + 1.5 x 2^52 rounds to its even neighbour, so r = 2 with ecart 0.5 and r even,
    // and 2 is returned; 3.5 gives 4. Adding 0.0 turns a -0.0 result, from -0.4 say, into +0.0.
    if (ecart < 0.5 || (ecart == 0.5 && std::fmod(r, 2.0) == 0)) return r + 0.0;
    return ArrondiPair(x);
}

// Quotient truncated toward zero of a whole number below 2^31 in magnitude by 60, 3600 or 86400:
// the rounded double quotient stays more than 1e-5 away from the next whole number, so converting
// it to an integer (which truncates) gives exactly the integer division.
double QuotientTronque(double entier, double diviseur) {
    // Truncation is toward zero: -90 / 60 = -1.5 gives -1, and 90 / 60 gives 1.
    return static_cast<double>(static_cast<long long>(entier / diviseur));
}

}  // namespace

InstantDecompose DecomposeInstant(double M) {
    InstantDecompose r;
    // NaN fails the comparison and lands here too.
    if (!(std::fabs(M) < LimiteRapide)) {
        // Far outside any scan: the plain integer rules (NaN and infinities included).
        r.jour = static_cast<int>(DivisionEntiere(ArrondiEntier(M), 86400) + 1);
        const double dansLeJour = M - double(r.jour - 1) * 86400.0;
        const long long heures = DivisionEntiere(ArrondiEntier(dansLeJour), 3600);
        const double dansLHeure = dansLeJour - double(heures) * 3600.0;
        const long long minutes = DivisionEntiere(ArrondiEntier(dansLHeure), 60);
        r.heures = double(heures);
        r.minutes = double(minutes);
        r.secondes = dansLHeure - double(minutes) * 60.0;
        return r;
    }
    // Negative M stays in day 1 with negative parts: -84000 gives a quotient of 0, so day 1, -23
    // h, -20 min, 0 s.
    r.jour = static_cast<int>(QuotientTronque(ArrondiPairRapide(M), 86400.0)) + 1;
    const double dansLeJour = M - double(r.jour - 1) * 86400.0;
    r.heures = QuotientTronque(ArrondiPairRapide(dansLeJour), 3600.0);
    const double dansLHeure = dansLeJour - r.heures * 3600.0;
    r.minutes = QuotientTronque(ArrondiPairRapide(dansLHeure), 60.0);
    r.secondes = dansLHeure - r.minutes * 60.0;
    return r;
}

// A NaN form factor leaves coefficients shown.
bool AfficheCoefficientsMois(const Port& port) { return !(FacteurForme(port) > 0.25f); }

std::vector<ExtremeMois> CalculeExtremesDuMois(const Port& port, int annee, int mois, const PointsCourbeMois* points) {
    const int nombreJours = NombreJoursDuMois(annee, mois);
    const double D = port.DecalageTablesMoinsLegal();
    double minCor = 0, maxCor = 0;
    if (!port.EstPrincipal()) {
        std::tie(minCor, maxCor) = BornesCorrectionsHeures(port);
    }
    auto instant = [&](double M) {
        const InstantDecompose i = DecomposeInstant(M);
        return InstantTables{annee, mois, i.jour, i.heures, i.minutes, i.secondes};
    };
    ActionEchantillon echantillon;
    if (points && points->Echantillon) {
        echantillon = [&](double M, double h) {
            // Samples move from the tables' clock to legal time by D hours, and those before the
            // month's legal start are dropped. Example with D = 1: M = 90000 becomes 86400 and is
            // sent as day 2 at 0 s.
            const double legale = M - D * 3600.0;
            if (legale < 0) return;
            const double jours = std::floor(legale / 86400.0);
            points->Echantillon(static_cast<int>(jours) + 1, legale - 86400.0 * jours, h);
        };
    }
    // The correction bounds are hours multiplied by 60, not 3600: the scan has always started there.
    const double debut = D * 3600.0 + 60.0 * minCor - 84000.0;
    const double fin = double(nombreJours + 1) * 86400.0 + 60.0 * maxCor + D * 3600.0;
    std::vector<Extreme> trouves;
    if (echantillon) {
        trouves = RechercheExtremes(debut, fin, [&](double M) { return HauteurExacte(port, instant(M)); }, echantillon);
    } else {
        HauteursGrille grille(port);
        trouves = RechercheExtremes(debut, fin, grille, instant);
    }

    // Merges are already settled by the search: each slot holds the later of two merged extremes,
    // so a low water's coefficient is that of the slot before it in the final list.
    std::vector<ExtremeMois> extremes;
    extremes.reserve(trouves.size());
    for (const Extreme& e : trouves) {
        ExtremeMois x;
        x.NatureExtreme = e.Nature;
        const double tables = double(e.TempsSecondes);
        // Day and minute are taken in legal time, with the minute rounded halves to even; a high
        // water's coefficient is computed at the tables' instant instead.
        const InstantDecompose legal = DecomposeInstant(tables - D * 3600.0);
        x.JourExtreme = static_cast<float>(legal.jour);
        x.HeureExtreme = ArrondiPair(legal.secondes / 60.0 + legal.minutes + legal.heures * 60.0);
        x.HauteurExtreme = static_cast<float>(e.Hauteur);
        if (e.EstPleineMer()) {
            const InstantDecompose t = DecomposeInstant(tables);
            x.CoefExtreme = CalculeCoef(port, annee, mois, t.jour, t.heures, t.minutes, t.secondes);
        } else {
            // A low water at the head of the list gets 75. Secondary ports use this value to pick
            // a low water's corrections.
            x.CoefExtreme = extremes.empty() ? 75.0f : extremes.back().CoefExtreme;
        }
        extremes.push_back(std::move(x));
    }
    if (port.EstPrincipal()) return extremes;

    for (ExtremeMois& x : extremes) {
        const bool pm = x.NatureExtreme == PleineMer;
        const float corHaut = pm ? CorHautPM(port, x.CoefExtreme) : CorHautBM(port, x.CoefExtreme);
        const float corHeure = pm ? CorHeurePM(port, x.CoefExtreme) : CorHeureBM(port, x.CoefExtreme);
        // The height correction is in metres and is rounded with the height to the centimetre; the
        // time correction is in hours, hence the factor 60.
        x.HauteurExtreme = static_cast<float>(ArrondiCentimetre(double(x.HauteurExtreme) + double(corHaut)));
        x.HeureExtreme += 60.0 * double(corHeure);
        // A correction across midnight moves the extreme to the neighbouring day.
        const double total = x.HeureExtreme + 1440.0 * double(x.JourExtreme);
        // Example: day 3 at 1430 min plus 0.5 h gives 1460, a total of 5780, and so day 4 at
        // minute 20; day 3 at -10 min gives a total of 4310, so day 2 at 1430. Counting
        // JourExtreme as whole days keeps the quotient 1-based.
        const long long jour = DivisionEntiere(ArrondiEntier(total), 1440);
        x.JourExtreme = static_cast<float>(jour);
        x.HeureExtreme = total - 1440.0 * double(jour);
    }

    if (points && points->Rattache) {
        // Half cosines join successive corrected extremes, with V and X in minutes from 00:00 of
        // day 1, in quarter-minute steps counted from V. A pair starting after the month ends the
        // loop; a pair ending before day 1, or whose end is not later than its start, is skipped.
        for (size_t i = 0; i + 1 < extremes.size(); ++i) {
            const ExtremeMois& a = extremes[i];
            const ExtremeMois& b = extremes[i + 1];
            if (a.JourExtreme > nombreJours) break;
            if (b.JourExtreme < 1) continue;
            const double V = a.HeureExtreme + (double(a.JourExtreme) - 1) * 1440.0;
            const double X = b.HeureExtreme + (double(b.JourExtreme) - 1) * 1440.0;
            if (!(X > V)) continue;
            const double delta = double(b.HauteurExtreme) - double(a.HauteurExtreme);
            for (long long k = 0;; ++k) {
                const double m = V + 0.25 * double(k);
                if (m > X) break;
                // h is a's height at m = V and b's height at m = X.
                const double h = double(a.HauteurExtreme) + delta * 0.5 * (1 - std::cos(PI * (m - V) / (X - V)));
                const long long q = DivisionEntiere(ArrondiEntier(m), 1440);
                const double d = m - 1440.0 * double(q);
                // The day comes from the rounded minute: 1439.6 rounds to 1440, so q = 1 and d =
                // -0.4, and that point is dropped.
                if (d >= 0) points->Rattache(static_cast<int>(q) + 1, d, h);
            }
        }
    }
    return extremes;
}

std::string EnteteJourMois(int annee, int mois, int jour) {
    const Date d{annee, mois, jour};
    char numero[8];
    std::snprintf(numero, sizeof numero, "%02d", jour);
    // Day 5 becomes "05"; the colon is added after PremiereMajuscule.
    return PremiereMajuscule(NomJour(JourDeLaSemaine(d)) + ", " + numero + " " + NomMois(mois) + " ") + ":";
}

namespace {
// The three characters of the coefficient, or blanks where none is shown.
std::string CoefTroisCaracteres(const ExtremeMois& e, bool avecCoef) {
    const long long k = ArrondiEntier(e.CoefExtreme);
    // Blanks are used when the coefficient rounds to 0, when coefficients are hidden, or when the
    // extreme is a low water.
    if (k == 0 || !avecCoef || e.NatureExtreme != PleineMer) return "   ";
    char texte[32];
    std::snprintf(texte, sizeof texte, "%3lld", k);
    return texte;
}

bool EstListable(const ExtremeMois& e) { return e.NatureExtreme == PleineMer || e.NatureExtreme == BasseMer; }

std::string HeureMois(const ExtremeMois& e) { return FormateHeureMinutes(ArrondiEntier(e.HeureExtreme)); }
std::string HauteurMois(const ExtremeMois& e) { return FormateHauteur(e.HauteurExtreme, ',') + " m"; }
}  // namespace

std::string FormateLigneMois(const ExtremeMois& e, bool avecCoef) {
    if (!EstListable(e)) return {};
    std::string coef = CoefTroisCaracteres(e, avecCoef);
    // Without a coefficient the line ends in three blanks, with no label.
    if (coef != "   ") coef = "Coef: " + coef;
    return "  " + e.NatureExtreme + ": " + HeureMois(e) + "  " + HauteurMois(e) + "  " + coef;
}

std::vector<std::string> AfficheResultats(const Port& port, int annee, int mois, std::vector<ExtremeMois>& extremes) {
    const bool avecCoef = AfficheCoefficientsMois(port);
    const int nombreJours = NombreJoursDuMois(annee, mois);
    std::vector<std::string> lignes;
    for (int d = 1; d <= nombreJours; ++d) {
        lignes.push_back(EnteteJourMois(annee, mois, d));
        for (ExtremeMois& e : extremes) {
            // The `!(>= 0)` test also leaves out a NaN minute. Each matching extreme's height is
            // rounded to the centimetre in `extremes` itself, listable or not, so later readers
            // see rounded values.
            if (e.JourExtreme != float(d) || !(e.HeureExtreme >= 0)) continue;
            e.HauteurExtreme = static_cast<float>(ArrondiCentimetre(e.HauteurExtreme));
            if (EstListable(e)) lignes.push_back(FormateLigneMois(e, avecCoef));
        }
        lignes.push_back(" ");
    }
    return lignes;
}

std::string TitreMois(const Port& port, int annee, int mois) {
    // The name is trimmed before joining, and the whole title is trimmed again after uppercasing.
    return RogneEspaces(MajusculesFrancais(RogneEspaces(port.NomPort) + "; " + FormateMoisAnnee(annee, mois)));
}

std::string TitreImpressionMois(const Port& port, int annee, int mois) {
    return RogneEspaces(TitreMois(port, annee, mois) + " " + TexteFuseauGMT(port.FuseauLegal));
}

std::vector<CelluleImpression> CellulesImpression(const Port& port, int annee, int mois,
                                                  const std::vector<ExtremeMois>& extremes) {
    const bool avecCoef = AfficheCoefficientsMois(port);
    const int nombreJours = NombreJoursDuMois(annee, mois);
    std::vector<CelluleImpression> cellules;
    for (int d = 1; d <= nombreJours; ++d) {
        CelluleImpression c;
        c.Jour = d;
        c.NomJour = NomJour(JourDeLaSemaine({annee, mois, d})).substr(0, 3);
        c.NumeroJour = std::to_string(d);
        c.NumeroPhase = PhaseDeLaLune(annee, mois, d, port.FuseauLegal);
        for (const ExtremeMois& e : extremes) {
            if (e.JourExtreme != float(d) || !(e.HeureExtreme >= 0) || !EstListable(e)) continue;
            // Heights are rounded on a copy, leaving `extremes` as given, and the coefficient
            // column is read from the original.
            ExtremeMois arrondi = e;
            arrondi.HauteurExtreme = static_cast<float>(ArrondiCentimetre(e.HauteurExtreme));
            c.Lignes.push_back({e.NatureExtreme, HeureMois(arrondi), HauteurMois(arrondi), CoefTroisCaracteres(e, avecCoef)});
        }
        cellules.push_back(std::move(c));
    }
    return cellules;
}

Ephemeride CalculeEphemeride(const Port& port, int annee, int mois, const PointsCourbeMois* points) {
    LibereRegistresVectoriels();
    Ephemeride r;
    r.Annee = annee;
    r.Mois = mois;
    r.NombreJoursMois = NombreJoursDuMois(annee, mois);
    r.Text1 = TitreMois(port, annee, mois);
    r.Text2 = TexteFuseauGMT(port.FuseauLegal);
    r.TitreImpression = TitreImpressionMois(port, annee, mois);
    r.Modele = TexteModele(port);
    r.ExtremesDuMois = CalculeExtremesDuMois(port, annee, mois, points);
    // Order matters: AfficheResultats rounds heights inside r.ExtremesDuMois before
    // CellulesImpression reads them, and the stored extremes keep those rounded heights.
    r.Lignes = AfficheResultats(port, annee, mois, r.ExtremesDuMois);
    r.Cellules = CellulesImpression(port, annee, mois, r.ExtremesDuMois);
    return r;
}

}  // namespace vendrelle
