// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fuzz targets' entry points: each feeds its bytes to the program's own readers, through the
// code the program runs, and says which invariant broke, if any. The fuzzers (built with
// libFuzzer and the sanitizers by scripts/fuzz.sh) and the regression test over the stored
// corpora (CorpusTest.cpp, a normal build) call the same functions.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vendrelle::fuzz {

// What went wrong, in words, or nothing. Memory errors are for the sanitizers to report.
using Faute = std::optional<std::string>;
using Essai = Faute (*)(const std::uint8_t* octets, std::size_t taille);

struct Cible {
    const char* nom;  // also the name of the corpus folder and of the fuzzer, fuzz_<nom>
    Essai essai;
};

// Every target, in a fixed order.
const std::vector<Cible>& Cibles();
// The target of that name; nullptr when none.
Essai TrouveCible(const std::string& nom);

}  // namespace vendrelle::fuzz
