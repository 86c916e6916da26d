// SPDX-License-Identifier: GPL-3.0-or-later
#include "Extremes.h"

#include <cmath>
#include <limits>

#include "Arrondi.h"
#include "BaseDeTemps.h"
#include "Hauteur.h"
#include "ScanGrille.h"

namespace vendrelle {

float CalculeCoef(const Port& port, int annee, int mois, int jour, double heures, double minutes, double secondes) {
    const double T = SiecleJulien(annee, mois, jour, heures, minutes, secondes);
    const double H = heures + minutes / 60.0 + secondes / 3600.0;
    const double S = SommeTermes(port, T, H, PremierTermeSemiDiurne, DernierTermeSemiDiurne);
    const double m2 = port.Amplitude[M2], n2 = port.Amplitude[N2], s2 = port.Amplitude[S2];
    // D applies to the M2, N2 and S2 amplitudes the same ratios that rows 7..17 of TableTermes
    // give them. S therefore equals D when every semi-diurnal cosine is 1, and the coefficient is
    // then 120.
    const double D = m2 + n2 + s2 + n2 / 7.6 + n2 / 6.3 + n2 / 5.3 - m2 / 35 + s2 / 3.7 + s2 / 17 - m2 / 27 + s2 / 12;
    if (D == 0) return 0.0f;
    return static_cast<float>(120.0 * S / D);
}

float FacteurForme(const Port& port) {
    const float semiDiurne = port.Amplitude[M2] + port.Amplitude[S2];
    // 1000 is far above every threshold in TypeDeMaree, so a port without M2 and S2 reads as
    // diurnal.
    if (semiDiurne == 0) return 1000.0f;
    return (port.Amplitude[K1] + port.Amplitude[O1]) / semiDiurne;
}

std::string TypeDeMaree(const Port& port) {
    const float F = FacteurForme(port);
    std::string texte = "Marée diurne.";
    // The thresholds narrow in turn and the last one that holds wins. Example: F = 1 passes 3 and
    // 1.5 but not 0.25, giving "semi-diurne à inégalité diurne". A port whose amplitudes sum to 0
    // overrides all of them.
    if (F < 3) texte = "Marée mixte.";
    if (F < 1.5) texte = "Marée semi-diurne à inégalité diurne.";
    if (F < 0.25) texte = "Marée semi-diurne.";
    float somme = 0;
    for (float a : port.Amplitude) somme += a;
    if (somme == 0) texte = "Marnage inférieur à 50 cm.";
    return texte;
}

bool AfficheCoefficientsJour(const Port& port) {
    const float F = FacteurForme(port);
    return F > 0 && F < 0.25f;
}

namespace {

int Signe(double x) { return (x > 0) - (x < 0); }

// Memo of the heights on the 20-second grid that the scan settles on after its first turn;
// any other time is computed directly, so results are those of the plain algorithm.
class HauteursMemorisees {
public:
    // Only a reference to f is kept, so the height function must outlive the memo.
    HauteursMemorisees(const FonctionHauteur& f, double fin) : f_(f), fin_(fin) {}

    void FixeGrille(double origine) {
        // Only the first call with a whole-second origin fixes the grid; every later call is
        // ignored.
        if (aGrille_ || !(std::floor(origine) == origine)) return;
        aGrille_ = true;
        origine_ = origine;
        // The grid covers the scan to fin, then six hours of confirmation (1080 steps), plus 4
        // spare slots. Example: origin 0 and fin 86400 give 4320 + 1080 + 4 = 5404 slots.
        const double n = (fin_ - origine) / 20.0 + 21600.0 / 20.0 + 4;
        // Beyond a few years of samples (32 MB) the heights are simply computed again.
        if (n > 0 && n < 4e6) valeurs_.assign(static_cast<size_t>(n), std::numeric_limits<double>::quiet_NaN());
    }

    double operator()(double t) {
        if (aGrille_) {
            const double pas = (t - origine_) / 20.0;
            // Only exact grid times inside the vector use the memo. Any other time is computed
            // afresh.
            if (pas >= 0 && std::floor(pas) == pas && pas < double(valeurs_.size())) {
                double& v = valeurs_[static_cast<size_t>(pas)];
                if (std::isnan(v)) v = f_(t);
                return v;
            }
        }
        return f_(t);
    }

private:
    const FonctionHauteur& f_;
    double fin_;
    bool aGrille_ = false;
    double origine_ = 0;
    std::vector<double> valeurs_;  // NaN: not computed yet
};

}  // namespace

std::vector<Extreme> RechercheExtremes(double debutSecondes, double finSecondes, const FonctionHauteur& hauteur,
                                       const ActionEchantillon& echantillon, std::optional<double> coupureMinutes) {
    std::vector<Extreme> liste;
    // Bounds read from a damaged record (NaN, infinite, 1e30 hours of correction) must not hang the scan:
    // beyond this magnitude a 20-second step no longer moves a double, so such a scan is refused.
    constexpr double BorneSecondes = 1e12;
    if (!(std::fabs(debutSecondes) < BorneSecondes && std::fabs(finSecondes) < BorneSecondes)) return liste;
    // Reversed bounds pass this test, and the loop then runs no sample at all.
    if (!(finSecondes - debutSecondes <= DureeScanMaxSecondes)) return liste;
    HauteursMemorisees H(hauteur, finSecondes);
    int X = 0;
    double Y = 0;
    // X is the direction of the last step (1 up, -1 down, 0 flat or not yet known) and Y the
    // previous sample's height. Both start at 0, so the first sample is compared with a height of
    // 0.
    for (double t = debutSecondes; t <= finSecondes; t += 20) {
        double h = H(t);
        if (echantillon) echantillon(t, h);
        int Z = Signe(h - Y);
        if (Z != X) {
            // A change of direction makes the previous sample the candidate turn, and its time is
            // rounded by ArrondiPair.
            const double t0 = ArrondiPair(t - 20);
            H.FixeGrille(t0);
            bool accepte = true;
            const char* nature = nullptr;
            // A change after a rise, or a first fall from the start, makes a high-water candidate;
            // any other change makes a low-water candidate. Either one is rejected if a sample
            // within the next 21600 s (1080 steps) goes beyond Y.
            if (X == 1 || (X == 0 && Z == -1)) {
                nature = PleineMer;
                for (double u = t0 + 20; u <= t0 + 21600; u += 20)
                    if (H(u) > Y) { accepte = false; break; }
            } else {
                nature = BasseMer;
                for (double u = t0; u <= t0 + 21600; u += 20)
                    if (H(u) < Y) { accepte = false; break; }
            }
            if (accepte) {
                Extreme e;
                e.Nature = nature;
                e.TempsSecondes = static_cast<long long>(t0);
                e.TempsMinutes = ArrondiPair(t0 / 60.0);
                e.Hauteur = Y;
                liste.push_back(e);
                const size_t n = liste.size();
                // When two extremes of the same kind follow each other, the earlier slot keeps the
                // more extreme one and the newer entry is removed. A tie keeps the earlier
                // extreme.
                if (n > 1 && liste[n - 2].Nature == e.Nature) {
                    const bool plusExtreme = e.EstPleineMer() ? e.Hauteur > liste[n - 2].Hauteur
                                                              : e.Hauteur < liste[n - 2].Hauteur;
                    if (plusExtreme) liste[n - 2] = e;
                    liste.pop_back();
                }
                // With a cut-off, the last kept extreme is dropped when its whole minute falls
                // before coupureMinutes.
                if (coupureMinutes && !liste.empty() && liste.back().TempsMinutes < *coupureMinutes) liste.pop_back();
            }
            // The scan restarts one step after the rounded turn, so later samples stay on the grid
            // fixed at t0. h and Z are recomputed for that time.
            t = t0 + 20;
            h = H(t);
            Z = Signe(h - Y);
        }
        Y = h;
        X = Z;
    }
    return liste;
}

std::vector<Extreme> RechercheExtremes(double debutSecondes, double finSecondes, HauteursGrille& hauteurs,
                                       const FonctionInstant& instant, std::optional<double> coupureMinutes) {
    const Port& port = hauteurs.port();
    auto exacte = [&port, &instant](double t) { return HauteurExacte(port, instant(t)); };
    auto plain = [&] { return RechercheExtremes(debutSecondes, finSecondes, exacte, {}, coupureMinutes); };
    constexpr double BorneSecondes = 1e12;
    // Every case the batched path cannot handle goes to the plain scan: bad or reversed bounds, a
    // grid with fewer than 2 points, approximate heights that fail or have a bound of 1 mm or
    // more, and a ParcourtGrille with no result.
    if (!(std::fabs(debutSecondes) < BorneSecondes && std::fabs(finSecondes) < BorneSecondes) ||
        !(finSecondes - debutSecondes <= DureeScanMaxSecondes) || !(debutSecondes <= finSecondes))
        return plain();
    const double origine = ArrondiPair(debutSecondes - 20);
    const long long dernier = DernierIndexGrille(origine, finSecondes);
    if (dernier < 1) return plain();
    // The approximate heights run past the last scan index by the confirmation steps and 2 more.
    const long long taille = dernier + PasConfirmationGrille + 2;
    std::vector<double> approchees(static_cast<size_t>(taille));
    double ecart = 0;
    // A bound of a millimetre would mean a port out of all measure: every comparison would be made twice.
    if (!hauteurs.Approchees(instant, origine, 20, taille, approchees.data(), ecart) || !(ecart < 1e-3))
        return plain();
    ScanCertifie scan(exacte, origine, ecart, std::move(approchees));
    std::optional<std::vector<Extreme>> liste = ParcourtGrille(scan, exacte(debutSecondes), dernier, coupureMinutes);
    return liste ? std::move(*liste) : plain();
}

}  // namespace vendrelle
