// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanGrille.h"

#include <cmath>

#include "Arrondi.h"

namespace vendrelle {

long long DernierIndexGrille(double origine, double fin) {
    long long dernier = static_cast<long long>(std::floor((fin - origine) / 20.0));
    while (origine + 20.0 * double(dernier + 1) <= fin) ++dernier;
    while (dernier > 0 && !(origine + 20.0 * double(dernier) <= fin)) --dernier;
    return dernier;
}

std::optional<std::vector<Extreme>> ParcourtGrille(ScanCertifie& scan, double premiere, long long dernier,
                                                   std::optional<double> coupureMinutes) {
    using Valeur = ScanCertifie::Valeur;
    std::vector<Extreme> liste;
    auto tourne = [&](int X, int Z, const Valeur& Y, long long k0) {
        bool accepte = true;
        const char* nature = nullptr;
        if (X == 1 || (X == 0 && Z == -1)) {
            nature = PleineMer;
            for (long long u = k0 + 1; u <= k0 + PasConfirmationGrille; ++u)
                if (scan.Compare({u}, Y) > 0) { accepte = false; break; }
        } else {
            nature = BasseMer;
            for (long long u = k0; u <= k0 + PasConfirmationGrille; ++u)
                if (scan.Compare({u}, Y) < 0) { accepte = false; break; }
        }
        if (!accepte) return;
        const double t0 = scan.Temps(k0);
        Extreme e;
        e.Nature = nature;
        e.TempsSecondes = static_cast<long long>(t0);
        e.TempsMinutes = ArrondiPair(t0 / 60.0);
        e.Hauteur = scan.Exacte(Y);
        liste.push_back(e);
        const size_t n = liste.size();
        if (n > 1 && liste[n - 2].Nature == e.Nature) {
            const bool plusExtreme =
                e.EstPleineMer() ? e.Hauteur > liste[n - 2].Hauteur : e.Hauteur < liste[n - 2].Hauteur;
            if (plusExtreme) liste[n - 2] = e;
            liste.pop_back();
        }
        if (coupureMinutes && !liste.empty() && liste.back().TempsMinutes < *coupureMinutes) liste.pop_back();
    };

    // First sample, off the grid: from the starting height 0 it is a turn unless it is exactly 0 (or NaN).
    const Valeur zero{-1, 0.0};
    int X = 0;
    int Z = scan.Compare(Valeur{-1, premiere}, zero);
    if (Z == X) return std::nullopt;
    tourne(X, Z, zero, 0);
    // The scan goes on from the grid's second sample.
    Valeur Y = zero;
    Valeur h{1};
    Z = scan.Compare(h, Y);
    Y = h;
    X = Z;
    for (long long k = 2; k <= dernier; ++k) {
        h = Valeur{k};
        Z = scan.Compare(h, Y);
        // A turn at the previous sample; the scan then goes on from this same sample, so Z stands.
        if (Z != X) tourne(X, Z, Y, k - 1);
        Y = h;
        X = Z;
    }
    return liste;
}

}  // namespace vendrelle
