// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loop of RechercheExtremes on its 20-second grid, run on approximate heights whose distance to the exact
// ones is bounded. A comparison whose two sides are farther apart than twice the bound (each side may be off
// by one bound; twice that again for safety) is decided by the approximate heights; any closer one is made
// again with both heights computed exactly, and every height kept as an extreme is an exact one. The
// decisions, hence the list, are those of the plain scan to the bit. RechercheExtremes and the secondary
// ports' successive days both run this one loop.
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "Extremes.h"

namespace vendrelle {

inline constexpr int PasConfirmationGrille = 21600 / 20;  // the six hours after a turn, in steps

// The last index i with origine + 20 i <= fin (counted as the scan compares, rather than trusted to one
// division); 0 or less when the grid has no second sample.
long long DernierIndexGrille(double origine, double fin);

class ScanCertifie {
public:
    // approchees[i]: height at origine + 20 i, within `ecart` of exacte(origine + 20 i).
    ScanCertifie(std::function<double(double)> exacte, double origine, double ecart, std::vector<double> approchees)
        : exacte_(std::move(exacte)), origine_(origine), seuil_(4 * ecart), approchees_(std::move(approchees)),
          exactes_(approchees_.size(), 0) {}

    // An index of the grid, or a fixed value (the scan's starting height 0).
    struct Valeur {
        long long index = -1;
        double fixe = 0;
    };

    double Exacte(const Valeur& v) {
        if (v.index < 0) return v.fixe;
        const size_t i = static_cast<size_t>(v.index);
        if (!exactes_[i]) {
            approchees_[i] = exacte_(Temps(v.index));
            exactes_[i] = 1;
        }
        return approchees_[i];
    }

    // Signe(a - b) as the plain scan computes it from exact heights. (Called for every sample: kept inline.)
#if defined(__GNUC__)
    [[gnu::always_inline]]
#endif
    int Compare(const Valeur& a, const Valeur& b) {
        const bool exacteA = a.index < 0 || exactes_[static_cast<size_t>(a.index)];
        const bool exacteB = b.index < 0 || exactes_[static_cast<size_t>(b.index)];
        if (!(exacteA && exacteB)) {
            const double d = Approchee(a) - Approchee(b);
            if (std::fabs(d) > seuil_) return (d > 0) - (d < 0);  // false for NaN: decided below
        }
        const double d = Exacte(a) - Exacte(b);
        return (d > 0) - (d < 0);
    }

    double Temps(long long index) const { return origine_ + 20.0 * double(index); }
    long long Taille() const { return static_cast<long long>(approchees_.size()); }

private:
    double Approchee(const Valeur& v) const { return v.index < 0 ? v.fixe : approchees_[static_cast<size_t>(v.index)]; }

    std::function<double(double)> exacte_;
    double origine_;
    double seuil_;
    std::vector<double> approchees_;  // exact where exactes_ says so
    std::vector<char> exactes_;
};

// RechercheExtremes from its first sample (exact height `premiere`, taken at debut) with the grid
// origine = ArrondiPair(debut - 20) the scan settles on, over grid indices up to `dernier`; the scan must
// hold dernier + PasConfirmationGrille + 2 heights. No value when the first sample is no turn (a height of
// exactly 0, or NaN): the caller then runs the plain scan.
std::optional<std::vector<Extreme>> ParcourtGrille(ScanCertifie& scan, double premiere, long long dernier,
                                                   std::optional<double> coupureMinutes);

}  // namespace vendrelle
