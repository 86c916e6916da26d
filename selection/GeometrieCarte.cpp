// SPDX-License-Identifier: GPL-3.0-or-later
#include "GeometrieCarte.h"

#include <cmath>

#include "BaseDeTemps.h"

namespace vendrelle {

namespace {
// Gives -1, 0 or +1, so the summations below step south, north, or not at all; latitude 0 makes
// one pass that adds 0 and returns {0, 0}.
double Signe(double x) { return double((x > 0) - (x < 0)); }
}  // namespace

ResultatIntegrale CalculeIntegrale(double latitude) {
    if (std::isnan(latitude)) latitude = 0;
    if (latitude > 90) latitude = 90;
    if (latitude < -90) latitude = -90;
    const double s = Signe(latitude);
    // Starting one minute before zero makes the first pass add sec(0') = 1; one minute of latitude
    // therefore sums to about 2.
    double angle = (-1.0 / 60.0) * s;
    double somme = 0;
    do {
        angle = angle + (1.0 / 60.0) * s;
        // The sign in the numerator makes southern integrals negative, mirroring northern ones.
        somme = somme + s / std::cos(angle * PI / 180);
    } while (!(std::fabs(angle) >= std::fabs(latitude)));
    return {somme, angle};
}

ResultatIntegrale CalculeAngle(double cible) {
    // A NaN target (a zero scale or picture height) would never be reached: it stands for the equator.
    if (std::isnan(cible)) cible = 0;
    const double s = Signe(cible);
    double angle = (-1.0 / 60.0) * s;
    double somme = 0;
    do {
        angle = angle + (1.0 / 60.0) * s;
        // The loop stops at 90 degrees, so a target beyond the pole still ends.
        somme = somme + s / std::cos(angle * PI / 180);
    } while (!(std::fabs(somme) >= std::fabs(cible)) && std::fabs(angle) < 90);
    return {somme, angle};
}

float DistanceMilles(float latR, float lonR, float latP, float lonP) {
    // Each assigned intermediate is stored in single precision; the sines and cosines themselves are not.
    auto rad = [](double degres) { return degres * PI / 180; };
    float q = static_cast<float>(std::cos(rad(latR)) * std::cos(rad(latP)));
    q = static_cast<float>(q * std::cos(rad(double(lonR) - double(lonP))));
    q = static_cast<float>(q + std::sin(rad(latR)) * std::sin(rad(latP)));
    float a;
    // q equal to 1 would divide by zero, so a takes 5400 instead, which gives the large negative
    // result.
    if (q != 1) {
        // Never the square root of a negative number, whatever the rounding.
        const double reste = std::fmax(0.0, 1.0 - double(q) * double(q));
        a = static_cast<float>(std::atan(q / std::sqrt(reste)));
    } else {
        a = 5400;
    }
    // a is asin(q) in radians; 90 minus it in degrees is the central angle, and 60 minutes make
    // the miles: q = 0 gives 5400.
    return static_cast<float>(60 * (90 - a * 180 / PI));
}

float GeometrieCarte::CalculeY1(double integrale) const {
    const float rapport = static_cast<float>(OrigineY + EchelleY * integrale);
    return static_cast<float>(rapport * H);
}

float GeometrieCarte::calculeX1(float longitude) const {
    const float rapport = static_cast<float>(OrigineX + EchelleX * longitude);
    return static_cast<float>(rapport * W);
}

float GeometrieCarte::CalculeLatitude(float y) const {
    // T is the Mercator integral that CalculeY1 would have turned into y.
    const double T = (y / H - OrigineY) / EchelleY;
    return static_cast<float>(CalculeAngle(T).Angle);
}

float GeometrieCarte::CalculeLongitude(float x) const {
    float lambda = static_cast<float>((x / W - OrigineX) / EchelleX);
    // Wraps only once: 190 becomes -170, but 600 stays outside the range.
    if (lambda < -180) lambda += 360;
    if (lambda > 180) lambda -= 360;
    return lambda;
}

TailleCarte TailleAffichageCarte(float r) {
    // The longer side gets 8535: r = 2 gives 8535 by 4267.5.
    if (r > 1) return {8535.0, 8535.0 / r};
    return {8535.0 * r, 8535.0};
}

}  // namespace vendrelle
