// SPDX-License-Identifier: GPL-3.0-or-later
#include "GeometrieCarte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vendrelle {
namespace {

// One minute of arc in degrees. The summation steps by whole minutes, so the tolerances below are
// small multiples of it.
constexpr double UneMinute = 1.0 / 60.0;

// Minutes of arc counted by the summation: the last angle reached.
long MinutesAtteintes(const ResultatIntegrale& r) { return std::lround(r.Angle * 60); }

// Each case pins both the sum and the last minute it reached. For 0.05° (3') the secants of 0',
// 1', 2' and 3' are summed: four terms near 1 give 4.0000. For 1° the terms 0' to 60' are 61
// terms, each slightly above 1, giving 61.0031. The negative latitude must mirror the positive
// one.
TEST(CalculeIntegrale, ReferenceValues) {
    const struct {
        double latitude, integrale;
        long derniereMinute;  // the summation adds the secants of 0' to this minute
    } cas[] = {
        {0.05, 4.0000, 3}, {1, 61.0031, 60}, {30, 1890.6077, 1801}, {45, 3032.5610, 2701}, {-45, -3032.5610, -2701},
    };
    for (const auto& c : cas) {
        const auto r = CalculeIntegrale(c.latitude);
        EXPECT_NEAR(r.Integrale, c.integrale, 0.00005) << c.latitude;
        EXPECT_EQ(MinutesAtteintes(r), c.derniereMinute) << c.latitude;
    }
    // 45 degrees is 2700 whole minutes, yet the accumulated angle falls short and one more term is added.
    EXPECT_LT(CalculeIntegrale(45).Angle, 45 + UneMinute);
    EXPECT_GT(CalculeIntegrale(45).Angle, 45);
}

// The odd symmetry is checked with exact equality, so a negative latitude must give the very same
// sum with its sign flipped, not a value that is merely close.
TEST(CalculeIntegrale, ZeroAtTheEquatorAndOdd) {
    EXPECT_EQ(CalculeIntegrale(0).Integrale, 0);
    for (double latitude : {0.01, 0.5, 12.345, 44.999, 60.0, 72.5, 85.0}) {
        EXPECT_EQ(CalculeIntegrale(-latitude).Integrale, -CalculeIntegrale(latitude).Integrale) << latitude;
        EXPECT_GT(CalculeIntegrale(latitude).Integrale, latitude * 60) << latitude;  // secants exceed 1
    }
}

// 3000 lies between two partial sums. The search stops on the first whole minute whose sum reaches
// it, 44°38', with a sum of 3000.13. That sum must equal CalculeIntegrale of the returned angle
// bit for bit, so both functions must add the same terms in the same order.
TEST(CalculeAngle, ReachesTheTargetOnAWholeMinute) {
    const auto nord = CalculeAngle(3000);
    EXPECT_EQ(MinutesAtteintes(nord), 44 * 60 + 38);
    EXPECT_NEAR(nord.Integrale, 3000.13, 0.005);
    EXPECT_EQ(nord.Integrale, CalculeIntegrale(nord.Angle).Integrale);
    const auto sud = CalculeAngle(-3000);
    EXPECT_EQ(MinutesAtteintes(sud), -(44 * 60 + 38));
    EXPECT_EQ(sud.Integrale, -nord.Integrale);
    const auto zero = CalculeAngle(0);
    EXPECT_EQ(zero.Angle, 0);
    EXPECT_EQ(zero.Integrale, 0);
}

// A target beyond the whole sum, even infinite, must stop near the pole, overshooting by at most
// two minutes, instead of looping. A NaN target gives angle 0.
TEST(CalculeAngle, AnyTargetEndsByThePole) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double cible : {1e6, 1e30, inf, -inf}) {
        const auto r = CalculeAngle(cible);
        EXPECT_LE(std::fabs(r.Angle), 90 + 2 * UneMinute) << cible;
        EXPECT_GT(std::fabs(r.Angle), 89) << cible;
    }
    EXPECT_EQ(CalculeAngle(nan).Angle, 0);
}

// A NaN latitude gives a sum of 0. A latitude of 90, beyond 90 or infinite must still end with an
// angle within two minutes of the pole.
TEST(CalculeIntegrale, AbsurdLatitudesEnd) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(CalculeIntegrale(nan).Integrale, 0);
    for (double latitude : {90.0, 1e30, -1e30, std::numeric_limits<double>::infinity()})
        EXPECT_LE(std::fabs(CalculeIntegrale(latitude).Angle), 90 + 2 * UneMinute) << latitude;
}

// A planisphere and a regional map, north up and west on the left (both scales negative).
GeometrieCarte Planisphere() {
    GeometrieCarte g;
    // Size of the drawing in map units, which the origins and scales below multiply.
    g.W = 11775;
    g.H = 7935;
    g.OrigineY = 0.5f;
    g.EchelleY = -0.5f / 9000;
    g.OrigineX = 0.5f;
    // With x = (OrigineX + EchelleX · longitude) · W, as the half-turn test computes it, longitude
    // 180 lands at x 0 and -180 at x W. A negative scale puts west, which is positive here, on the
    // left.
    g.EchelleX = -1.0f / 360;
    return g;
}

GeometrieCarte Regionale() {
    GeometrieCarte g;
    g.W = 8535;
    g.H = 6100;
    g.OrigineY = 4.0f;
    // Its EchelleY is below -0.001, while the planisphere's -0.5/9000 is about -0.000056. The
    // inverse test uses this to tell the two maps apart.
    g.EchelleY = -0.0012f;
    g.OrigineX = 0.5f;
    g.EchelleX = -0.05f;
    return g;
}

TEST(GeometrieCarte, EquatorAndPrimeMeridianSitOnTheOrigins) {
    const GeometrieCarte g = Planisphere();
    // At latitude 0 the sum is 0, so only the origin times the height remains.
    EXPECT_EQ(g.ProjetteY(0), float(g.OrigineY * g.H));
    EXPECT_EQ(g.calculeX1(0), float(g.OrigineX * g.W));
    EXPECT_LT(g.ProjetteY(48), g.ProjetteY(0));  // north is up
    EXPECT_LT(g.calculeX1(60), g.calculeX1(0));  // west is left
}

TEST(GeometrieCarte, InverseOfTheProjectionWithinAboutTwoMinutes) {
    for (const GeometrieCarte& g : {Planisphere(), Regionale()}) {
        // Each map is checked only over the latitudes it actually shows: 43° to 49° on the
        // regional map, ±80° on the planisphere.
        const bool regionale = g.EchelleY < -0.001f;
        const double debut = regionale ? 43 : -80, fin = regionale ? 49 : 80;
        for (double latitude = debut; latitude <= fin; latitude += 0.137) {
            const float retour = g.CalculeLatitude(g.ProjetteY(latitude));
            // The inverse of the projection lands on whole minutes, hence two minutes plus a
            // little float slack. Longitude is linear and is checked to 1e-3.
            EXPECT_NEAR(retour, latitude, 2 * UneMinute + 1e-4) << latitude;
        }
        for (float longitude = -9.5f; longitude <= 9.5f; longitude += 0.73f)
            EXPECT_NEAR(g.CalculeLongitude(g.calculeX1(longitude)), longitude, 1e-3) << longitude;
    }
}

TEST(GeometrieCarte, LongitudeBroughtIntoHalfTurn) {
    const GeometrieCarte g = Planisphere();
    const struct {
        float brute, attendue;
    } cas[] = {{-200, 160}, {190, -170}, {-180, -180}, {180, 180}, {-179, -179}, {45, 45}};
    for (const auto& c : cas) {
        // The x is computed in double straight from the raw longitude, so the only wrapping tested
        // is the one inside CalculeLongitude. For example, -200 must come back as 160 and 190 as
        // -170, while ±180 are kept as given.
        const float x = float((double(g.OrigineX) + double(g.EchelleX) * c.brute) * g.W);
        EXPECT_NEAR(g.CalculeLongitude(x), c.attendue, 1e-3) << c.brute;
    }
}

// With a zero size or zero scale the inverses must still return. With W at 0 the longitude is NaN,
// and a zero EchelleY still bounds the latitude by the pole.
TEST(GeometrieCarte, DegenerateMapsDoNotHang) {
    GeometrieCarte g = Planisphere();
    g.H = 0;
    g.W = 0;
    (void)g.CalculeLatitude(0);
    (void)g.CalculeLatitude(100);
    EXPECT_TRUE(std::isnan(g.CalculeLongitude(0)));
    g = Planisphere();
    g.EchelleY = 0;
    EXPECT_LE(std::fabs(g.CalculeLatitude(10)), 90 + 2 * UneMinute);
}

TEST(DistanceMilles, IdenticalPointsAreNearerThanAnything) {
    const struct {
        float latitude, longitude;
    } points[] = {{0, 0}, {48.38f, 4.49f}, {-33.9f, -151.2f}, {45, 180}, {89.5f, -10}};
    for (const auto& p : points) {
        const float d = DistanceMilles(p.latitude, p.longitude, p.latitude, p.longitude);
        // Identical points do not give 0 but a large negative value, about -18558433. A point
        // compared with itself therefore ranks nearer than any real distance.
        EXPECT_NEAR(d, -18558433.0f, 2.0f) << p.latitude << " " << p.longitude;
        EXPECT_LE(d, 0.0f);
    }
}

TEST(DistanceMilles, ArcsInMinutes) {
    const struct {
        float latR, lonR, latP, lonP, milles, tolerance;
    } cas[] = {
        {45, 3, 46, 3, 60, 0.01f},          // one degree along a meridian
        {0, 0, 0, 1, 60, 0.01f},            // one degree along the equator
        {0, 0, 0, 90, 5400, 0.01f},         // a quarter of the equator
        {60, 10, 60, 12, 60, 0.05f},        // two degrees of longitude at 60 degrees: about one degree of arc
        {10, 20, -10, -160, 10800, 2},      // antipodes
        {0, 0, 90, 0, 5400, 0.01f},
    };
    // Distances are nautical miles, one per minute of arc: one degree is 60 and a quarter of the
    // equator is 5400. Swapping the two points must give the same result.
    for (const auto& c : cas) {
        EXPECT_NEAR(DistanceMilles(c.latR, c.lonR, c.latP, c.lonP), c.milles, c.tolerance)
            << c.latR << " " << c.lonR << " " << c.latP << " " << c.lonP;
        EXPECT_NEAR(DistanceMilles(c.latP, c.lonP, c.latR, c.lonR), c.milles, c.tolerance);
    }
}

// Points a hair apart: single-precision q rounds to 1 (the identical-point value) or just off it,
// even above 1, and the root of 1 - q squared must never turn into NaN.
TEST(DistanceMilles, PointsAHairApart) {
    for (float latitude = -80; latitude < 80; latitude += 1.37f)
        for (float longitude = -170; longitude < 170; longitude += 7.1f)
            for (float ecart : {1e-4f, 3e-3f, 0.01f}) {
                const float d = DistanceMilles(latitude, longitude, latitude + ecart, longitude + ecart);
                ASSERT_FALSE(std::isnan(d)) << latitude << " " << longitude << " " << ecart;
                // Either the identical-point value or a true small distance is accepted. Even the
                // largest offset of 0.01° in both coordinates is under 1.3 miles.
                EXPECT_TRUE(d < -1.8e7f || (d >= 0 && d < 1.3f)) << latitude << " " << longitude << " " << ecart;
            }
}

TEST(DistanceMilles, AbsurdInputsReturn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN comes back as NaN. Huge coordinates only need to return.
    EXPECT_TRUE(std::isnan(DistanceMilles(nan, 0, 10, 10)));
    (void)DistanceMilles(1e30f, 0, 10, 10);
    (void)DistanceMilles(10, -1e30f, 10, 1e30f);
}

TEST(TailleAffichageCarte, LargerSideIs8535) {
    const struct {
        float rapport;
        double largeur, hauteur;
    } cas[] = {{2, 8535, 4267.5}, {0.5f, 4267.5, 8535}, {1, 8535, 8535}};
    for (const auto& c : cas) {
        // The larger side is always 8535 and the other is divided or multiplied by the ratio.
        // Ratio 2 gives 8535 × 4267.5, and ratio 0.5 gives the reverse.
        const TailleCarte t = TailleAffichageCarte(c.rapport);
        EXPECT_DOUBLE_EQ(t.largeur, c.largeur) << c.rapport;
        EXPECT_DOUBLE_EQ(t.hauteur, c.hauteur) << c.rapport;
    }
}

}  // namespace
}  // namespace vendrelle
