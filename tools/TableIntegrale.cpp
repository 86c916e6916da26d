// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableIntegrale.h"

#include <algorithm>
#include <cmath>

#include "BaseDeTemps.h"

namespace vendrelle::outils {

namespace {
double LatitudeBornee(double latitude) {
    if (std::isnan(latitude)) return 0;
    return std::clamp(latitude, -90.0, 90.0);
}
}  // namespace

TableIntegrale::TableIntegrale() {
    // The northward summation of CalculeIntegrale, written the same way so every partial sum is the
    // same double; southern latitudes are its exact negation (the steps and the cosine are symmetric).
    const double s = 1.0;
    double angle = (-1.0 / 60.0) * s;
    double somme = 0;
    do {
        angle = angle + (1.0 / 60.0) * s;
        somme = somme + s / std::cos(angle * PI / 180);
        angles_.push_back(angle);
        sommes_.push_back(somme);
    } while (!(std::fabs(angle) >= 90.0));
    milieux_.push_back(0);
    valeurs_.push_back(0);
    for (std::size_t n = 1; n < angles_.size(); ++n) {
        milieux_.push_back((angles_[n - 1] + angles_[n]) / 2);
        valeurs_.push_back(sommes_[n]);
    }
}

namespace {
// The value at `x` of the broken line through the corners (xs[i], ys[i]), xs increasing from 0;
// constant beyond the last corner.
double Interpole(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
    const auto i = std::size_t(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin());
    if (i >= xs.size()) return ys.back();
    if (i == 0) return ys.front();
    return ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
}
}  // namespace

double TableIntegrale::Integrale(double latitude) const {
    latitude = LatitudeBornee(latitude);
    if (latitude == 0) return 0;
    const double p = std::fabs(latitude);
    const auto n = std::size_t(std::lower_bound(angles_.begin(), angles_.end(), p) - angles_.begin());
    const double valeur = sommes_[std::min(n, sommes_.size() - 1)];
    return latitude > 0 ? valeur : -valeur;
}

double TableIntegrale::IntegraleLissee(double latitude) const {
    latitude = LatitudeBornee(latitude);
    const double valeur = Interpole(milieux_, valeurs_, std::fabs(latitude));
    return latitude < 0 ? -valeur : valeur;
}

double TableIntegrale::LatitudeLissee(double integrale) const {
    if (std::isnan(integrale)) return 0;
    const double latitude = Interpole(valeurs_, milieux_, std::fabs(integrale));
    return integrale < 0 ? -latitude : latitude;
}

const TableIntegrale& Table() {
    static const TableIntegrale table;
    return table;
}

}  // namespace vendrelle::outils
