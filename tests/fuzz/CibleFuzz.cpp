// SPDX-License-Identifier: GPL-3.0-or-later
// One libFuzzer target: VENDRELLE_CIBLE_FUZZ names the entry point of CiblesFuzz.h.
#include <cstdio>
#include <cstdlib>

#include "CiblesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
    static const vendrelle::fuzz::Essai essai = vendrelle::fuzz::TrouveCible(VENDRELLE_CIBLE_FUZZ);
    if (!essai) std::abort();
    if (const vendrelle::fuzz::Faute faute = essai(octets, taille)) {
        std::fprintf(stderr, "fuzz_%s : %s\n", VENDRELLE_CIBLE_FUZZ, faute->c_str());
        std::abort();
    }
    return 0;
}
