// SPDX-License-Identifier: GPL-3.0-or-later
#include "Arrondi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vendrelle {
namespace {

// Only exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.4999999 and
// 2.5000001 go to their nearest whole number, and negative values mirror the positive ones.
TEST(Arrondi, HalvesGoToTheEvenNeighbour) {
    const struct {
        double x, attendu;
    } cas[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
               {2.4999999, 2}, {2.5000001, 3}, {-2.5000001, -3}, {7, 7}};
    for (const auto& c : cas) EXPECT_EQ(ArrondiPair(c.x), c.attendu) << c.x;
}

TEST(Arrondi, WholeNumberNeverUndefined) {
    EXPECT_EQ(ArrondiEntier(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_GT(ArrondiEntier(1e30), 0);
    EXPECT_LT(ArrondiEntier(-std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(ArrondiEntier(-7.5), -8);
}

TEST(Arrondi, CentimetreHalvesToEven) {
    EXPECT_DOUBLE_EQ(ArrondiCentimetre(0.125), 0.12);
    EXPECT_DOUBLE_EQ(ArrondiCentimetre(0.375), 0.38);
    EXPECT_DOUBLE_EQ(ArrondiCentimetre(-1.234), -1.23);
}

TEST(Arrondi, IntegerDivisionTruncatesTowardZero) {
    EXPECT_EQ(DivisionEntiere(7, 2), 3);
    EXPECT_EQ(DivisionEntiere(-7, 2), -3);
}

}  // namespace
}  // namespace vendrelle
