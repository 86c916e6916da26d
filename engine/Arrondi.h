// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two rounding rules of the program, each in one place.
#include <cmath>
#include <cstdint>

namespace vendrelle {

// Nearest integer, exact halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0).
// Independent of the floating-point rounding mode.
inline double ArrondiPair(double x) {
    if (!std::isfinite(x)) return x;
    double entier = std::floor(x);
    double reste = x - entier;
    if (reste > 0.5) return entier + 1;
    if (reste < 0.5) return entier;
    return std::fmod(entier, 2.0) == 0 ? entier : entier + 1;
}

// ArrondiPair to a whole number held as an integer; NaN and values out of range give 0
// or the nearest bound instead of undefined behaviour.
inline long long ArrondiEntier(double x) {
    if (std::isnan(x)) return 0;
    double r = ArrondiPair(x);
    if (r >= 9.2e18) return 9200000000000000000LL;
    if (r <= -9.2e18) return -9200000000000000000LL;
    return static_cast<long long>(r);
}

// Integer division of whole numbers: truncation toward zero (as C++ does).
inline long long DivisionEntiere(long long a, long long b) { return a / b; }

// Metres rounded to the centimetre, halves to even.
inline double ArrondiCentimetre(double metres) { return ArrondiPair(metres * 100.0) / 100.0; }

}  // namespace vendrelle
