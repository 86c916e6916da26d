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
}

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
    const double p = std::fabs(latitude);
    if (p == 0) return 0;
    auto n = std::size_t(std::lower_bound(angles_.begin(), angles_.end(), p) - angles_.begin());
    n = std::min(n, angles_.size() - 1);
    // Corners: (0, 0) then (a(n), S(n)) for n >= 1, so the line is continuous and odd through the equator.
    const double a0 = n >= 2 ? angles_[n - 1] : 0.0;
    const double s0 = n >= 2 ? sommes_[n - 1] : 0.0;
    const double a1 = angles_[n], s1 = sommes_[n];
    const double valeur = a1 > a0 ? s0 + (s1 - s0) * (std::min(p, a1) - a0) / (a1 - a0) : s1;
    return latitude > 0 ? valeur : -valeur;
}

double TableIntegrale::LatitudeLissee(double integrale) const {
    if (std::isnan(integrale) || integrale == 0) return 0;
    const double v = std::fabs(integrale);
    auto n = std::size_t(std::lower_bound(sommes_.begin() + 1, sommes_.end(), v) - sommes_.begin());
    n = std::min(n, sommes_.size() - 1);
    const double a0 = n >= 2 ? angles_[n - 1] : 0.0;
    const double s0 = n >= 2 ? sommes_[n - 1] : 0.0;
    const double a1 = angles_[n], s1 = sommes_[n];
    const double latitude = s1 > s0 ? a0 + (a1 - a0) * (std::min(v, s1) - s0) / (s1 - s0) : a1;
    return integrale > 0 ? latitude : -latitude;
}

const TableIntegrale& Table() {
    static const TableIntegrale table;
    return table;
}

}  // namespace vendrelle::outils
