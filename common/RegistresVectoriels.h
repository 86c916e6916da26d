// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's filling routines (QImage::fill, QPainter::fillRect: every grid we draw) use 256-bit AVX
// instructions and leave the upper halves of the vector registers in use. On the Xeon processors we
// measured, every plain SSE instruction then pays for a false dependency, and the scan of a month
// (some 150 000 heights, each 21 cosines) runs about nine times slower: 1.2 s instead of 0.13 s.
// Clearing those halves once before a long computation restores its speed: every list builder does it
// on entry, so no window has to remember. A no-op on processors without AVX and on other architectures.
// Standard C++ with a compiler builtin; no Qt.

namespace vendrelle {

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) inline void VideMoitiesHautesAvx() {
    __builtin_ia32_vzeroupper();
}

inline void LibereRegistresVectoriels() {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) VideMoitiesHautesAvx();
}
#else
inline void LibereRegistresVectoriels() {}
#endif

}  // namespace vendrelle
