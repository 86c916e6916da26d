// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistresVectoriels.h"
#include "CourbeLignes.h"

#include <cmath>
#include <cstdio>

#include "Arrondi.h"
#include "Hauteur.h"
#include "Lune.h"
#include "TextesCommuns.h"

namespace vendrelle {

// Bounds in whole metres around 10 Zo, taken as millimetres like the amplitudes. Example: Zo 350,
// amplitudes summing to 2800, CorHautPMVE 0.2 and CorHautBMVE 0.1 give Haut = floor(6.3 + 0.2) + 1
// = 7 and Bas = floor(0.7 + 0.1) = 0.
EchelleHauteurs CalculeEchelle(const Port& port) {
    double somme = 0;
    for (float a : port.Amplitude) somme += a;
    const double zoMm = 10.0 * double(port.Zo);
    EchelleHauteurs e;
    e.Haut = std::floor((zoMm + somme) / 1000.0 + double(port.CorHautPMVE)) + 1;
    e.Bas = std::floor((zoMm - somme) / 1000.0 + double(port.CorHautBMVE));
    return e;
}

std::string PartieCoef(float coef) {
    char texte[48];
    // 94.6 gives " Coef : 95"; a three-digit coefficient fills the field, as in " Coef :120".
    std::snprintf(texte, sizeof texte, " Coef :%3lld", ArrondiEntier(coef));
    return texte;
}

std::string FormateLigneExtreme(const std::string& nature, double tempsMinutes, double hauteurMetres,
                                const std::string& partieCoef) {
    return nature + " " + FormateHeureMinutes(ArrondiEntier(tempsMinutes)) + "  " +
           FormateHauteur(hauteurMetres, '.') + "m" + partieCoef;
}

namespace {
// The low-water blanks stand where the coefficient would be; the two kinds of port have always
// differed by one blank here, and the lines are kept as users know them.
const char* const BlancsCoefPrincipal = " Coef :    ";
const char* const BlancsCoefRattache = " Coef :     ";
}  // namespace

// The instant passes the tables' offset as hours, 0 minutes and t as seconds, so t counts from
// legal midnight; the scan starts ten hours (36000 s) before it. With a point receiver every
// sample is an exact height; without one a HauteursGrille drives the search.
std::vector<ExtremeJour> TraceCourbePrincipal(const Port& port, const Date& date, const PointsCourbeJour* points) {
    const double decalage = port.DecalageTablesMoinsLegal();
    auto instant = [&](double t) { return InstantTables{date.annee, date.mois, date.jour, decalage, 0, t}; };
    ActionEchantillon echantillon;
    if (points && points->Reference) {
        echantillon = [&](double t, double h) {
            // The ten hours before midnight are scanned but not drawn.
            if (t >= 0) points->Reference(t, h);
        };
    }
    std::vector<Extreme> trouves;
    if (echantillon) {
        auto hauteur = [&](double t) { return HauteurExacte(port, instant(t)); };
        trouves = RechercheExtremes(-36000, 86400, hauteur, echantillon, 0.0);
    } else {
        HauteursGrille grille(port);
        trouves = RechercheExtremes(-36000, 86400, grille, instant, 0.0);
    }

    const bool avecCoef = AfficheCoefficientsJour(port);
    std::vector<ExtremeJour> liste;
    for (const Extreme& e : trouves) {
        // The list is read in order, so the first extreme past minute 1440 ends the day. An
        // extreme exactly at minute 0 is skipped and one at 1440 is kept.
        if (e.TempsMinutes > 1440) break;
        if (e.TempsMinutes == 0) continue;
        ExtremeJour x;
        x.Nature = e.Nature;
        x.TempsMinutes = e.TempsMinutes;
        x.Hauteur = e.Hauteur;
        std::string partie;
        if (avecCoef) {
            if (e.EstPleineMer()) {
                // The coefficient is computed with the tables' offset as hours plus the extreme's
                // minute. Low waters get blanks so the columns line up, and with coefficients
                // hidden the line ends at "m".
                x.Coef = CalculeCoef(port, date.annee, date.mois, date.jour, decalage, e.TempsMinutes, 0);
                partie = PartieCoef(*x.Coef);
            } else {
                partie = BlancsCoefPrincipal;
            }
        }
        x.Ligne = FormateLigneExtreme(x.Nature, x.TempsMinutes, x.Hauteur, partie);
        liste.push_back(std::move(x));
    }
    return liste;
}

std::vector<ExtremeJour> TraceCourbeRattache(const Port& port, const Date& date, BasesRattacheResultat& bases,
                                             const PointsCourbeJour* points) {
    ActionEchantillon echantillon;
    if (points && points->Reference) {
        echantillon = [&](double t, double h) {
            if (t >= 0 && t < 86400) points->Reference(t, h);
        };
    }
    // `bases` is filled here and kept by the caller for LectureCourbeRattache; reference samples
    // reach the receiver only inside [0, 86400).
    bases = BasesRattache(port, date.annee, date.mois, date.jour, echantillon);
    const auto& c = bases.Corrigees;
    // The curve and the list both start at the first raw high water and index Corrigees from
    // there, so a leading low water is never shown.
    size_t premier = 0;
    while (premier < bases.Brutes.size() && !bases.Brutes[premier].EstPleineMer()) ++premier;

    // The secondary curve: half cosines between successive corrected extremes, every quarter minute.
    if (points && points->Rattache) {
        for (size_t j = premier; j + 1 < c.size(); ++j) {
            // An empty Nature ends the corrected list. A pair starting at or after midnight ends
            // the curve, and one ending before midnight is skipped.
            if (c[j].Nature.empty() || c[j + 1].Nature.empty()) break;
            if (c[j].TempsMinutes >= 1440) break;
            if (c[j + 1].TempsMinutes < 0) continue;
            const double debut = c[j].TempsMinutes, fin = c[j + 1].TempsMinutes;
            for (long long k = 0;; ++k) {
                // Counted from the start rather than accumulated, so the last step lands on the end.
                const double m = debut + 0.25 * double(k);
                // The end is drawn when it lies a whole number of quarter minutes from the start:
                // 100.0 to 100.5 gives 100.0, 100.25 and 100.5. Minutes outside the day, or where
                // CalculeHauteurRattache gives nothing, are not drawn.
                if (m > fin) break;
                if (m < 0 || m >= 1440) continue;
                if (auto h = CalculeHauteurRattache(bases, m)) points->Rattache(m, *h);
            }
        }
    }

    std::vector<ExtremeJour> liste;
    for (size_t i = premier; i < c.size(); ++i) {
        if (c[i].Nature.empty()) break;
        if (c[i].TempsMinutes >= 1440) break;
        if (c[i].TempsMinutes < 0) continue;
        ExtremeJour x;
        x.Nature = c[i].Nature;
        x.TempsMinutes = c[i].TempsMinutes;
        x.Hauteur = c[i].Hauteur;
        std::string partie;
        // There is no AfficheCoefficientsJour test here, so a secondary port's low water always
        // gets the blanks.
        if (x.Nature == PleineMer) {
            x.Coef = c[i].Coef;
            partie = PartieCoef(c[i].Coef);
        } else {
            partie = BlancsCoefRattache;
        }
        x.Ligne = FormateLigneExtreme(x.Nature, x.TempsMinutes, x.Hauteur, partie);
        liste.push_back(std::move(x));
    }
    return liste;
}

CourbeJour CalculeCourbeJour(const Port& port, const Date& date, const PointsCourbeJour* points) {
    LibereRegistresVectoriels();
    CourbeJour r;
    r.Text1 = RogneEspaces(port.NomPort);
    r.Text2 = FormateDateLongue(date);
    r.Text3 = TexteDecalage(port.FuseauLegal);
    r.Text12 = TexteFiabilite(port.Fiabilite);
    r.Modele = TexteModele(port);
    r.NumeroPhase = PhaseDeLaLune(date.annee, date.mois, date.jour, port.FuseauLegal);
    r.Echelle = CalculeEchelle(port);
    // The texts common to both kinds of port are set first; only a secondary port keeps `bases` in
    // the result, for the click read-out.
    if (port.EstPrincipal()) {
        r.Text9 = "Port de référence";
        r.Text8 = TypeDeMaree(port);
        r.Extremes = TraceCourbePrincipal(port, date, points);
    } else {
        r.Text9 = "Port rattaché à:";
        r.Text10 = RogneEspaces(port.PortReference);
        // A reference port of a secondary port is always semi-diurnal.
        r.Text8 = "Marée semi-diurne.";
        BasesRattacheResultat bases;
        r.Extremes = TraceCourbeRattache(port, date, bases, points);
        r.Bases = std::move(bases);
    }
    return r;
}

std::string FormateLecture(long long minute, double hauteurMetres) {
    return FormateHeureMinutes(minute) + "  " + FormateHauteur(hauteurMetres, '.') + "m";
}

LectureCourbe LectureCourbePrincipal(const Port& port, const Date& date, double secondes) {
    LectureCourbe l;
    // Nearest minute, an exact half minute going down.
    l.Minute = static_cast<long long>(std::ceil(secondes / 60.0 - 0.5));
    // Example of the rounding above: 90 s gives ceil(1.0) = 1 and 91 s gives ceil(1.017) = 2. The
    // tables' offset is added to the hours, and the text shows the height already rounded.
    const long long heures = l.Minute / 60;
    const long long minutes = l.Minute - 60 * heures;
    const double h = CalculeHauteurDeBase(port, date.annee, date.mois, date.jour,
                                          double(heures) + port.DecalageTablesMoinsLegal(), double(minutes), 0);
    l.Hauteur = ArrondiCentimetre(h);
    l.Texte = FormateLecture(l.Minute, l.Hauteur);
    return l;
}

std::optional<LectureCourbe> LectureCourbeRattache(const BasesRattacheResultat& bases, double minutes) {
    LectureCourbe l;
    // The height is interpolated at the rounded minute, so it belongs to the time shown.
    l.Minute = ArrondiEntier(minutes);
    const std::optional<double> h = CalculeHauteurRattache(bases, double(l.Minute));
    if (!h) return std::nullopt;
    l.Hauteur = ArrondiCentimetre(*h);
    l.Texte = FormateLecture(l.Minute, l.Hauteur);
    return l;
}

}  // namespace vendrelle
