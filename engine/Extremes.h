// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tidal coefficient, search for high and low waters, type of tide.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HauteursGrille.h"
#include "Port.h"

namespace vendrelle {

inline constexpr const char* PleineMer = "P.M.";
inline constexpr const char* BasseMer = "B.M.";

// Coefficient of a high water at a time in the zone of the tables: 120 x the semi-diurnal part
// of the tide / the signed sum of its amplitudes. 0 when M2, N2 and S2 are all 0.
float CalculeCoef(const Port& port, int annee, int mois, int jour, double heures, double minutes, double secondes);

// (K1 + O1) / (M2 + S2) in single precision; 1000 when M2 + S2 is 0.
float FacteurForme(const Port& port);

// One of "Marée diurne.", "Marée mixte.", "Marée semi-diurne à inégalité diurne.",
// "Marée semi-diurne.", "Marnage inférieur à 50 cm.".
std::string TypeDeMaree(const Port& port);

// Coefficients are shown on the daily curve only when 0 < F < 0.25.
bool AfficheCoefficientsJour(const Port& port);

struct Extreme {
    std::string Nature;      // "P.M." or "B.M."
    double TempsMinutes = 0; // whole minutes from the caller's reference midnight
    long long TempsSecondes = 0;  // the sample's time, whole seconds from the same midnight
    double Hauteur = 0;      // metres, height of the sample taken as the extreme
    bool EstPleineMer() const { return Nature == PleineMer; }
};

// The longest scan: the monthly window's month with a day on each side and a day of corrections
// either way, rounded up (about 150 000 samples).
inline constexpr double DureeScanMaxSecondes = 36.0 * 86400.0;

// Height at a time in seconds from the caller's reference midnight.
using FonctionHauteur = std::function<double(double secondes)>;
// Called with every scan sample (seconds, metres), for drawing.
using ActionEchantillon = std::function<void(double secondes, double hauteur)>;

// Scans [debutSecondes, finSecondes] in 20 s steps. A turn is kept when no higher (for a high water)
// or lower (low water) sample follows within six hours; two successive extremes of the same kind merge
// into the more extreme one; with a cut-off, an extreme earlier than coupureMinutes is dropped.
// Heights already computed on the scan's 20-second grid are reused by the six-hour confirmation.
// Bounds that are not finite, beyond 1e12 s, or further apart than DureeScanMaxSecondes give an empty
// list: whatever a damaged record holds, a scan never runs longer than the longest one a window asks for.
std::vector<Extreme> RechercheExtremes(double debutSecondes, double finSecondes, const FonctionHauteur& hauteur,
                                       const ActionEchantillon& echantillon = {},
                                       std::optional<double> coupureMinutes = std::nullopt);

// The same scan of the port's heights at the caller's instants (HauteurExacte of instant(t)), computed in
// batches on the grid (HauteursGrille, ScanGrille.h): the same list to the bit, several times faster. Without a
// sample action: a caller that draws every sample wants every height exact and calls the scan above.
std::vector<Extreme> RechercheExtremes(double debutSecondes, double finSecondes, HauteursGrille& hauteurs,
                                       const FonctionInstant& instant,
                                       std::optional<double> coupureMinutes = std::nullopt);

}  // namespace vendrelle
