// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every list the program prints (day, month, heights, periods above and below) for one port, as
// text, so that two builds can be compared byte for byte (tools/compare-listes.sh) and a sample kept
// in the tests. The lists are those of the windows and of `maree`, built by the same code.
#include <functional>
#include <string>
#include <vector>

#include "Port.h"

namespace vendrelle {

struct ChoixListes {
    std::vector<std::pair<int, int>> mois = {{2026, 1}, {2026, 6}, {2027, 3}};  // (year, month)
    std::vector<int> joursCourbe = {1, 11, 21};  // days of each month whose daily list is computed
    int joursPeriodes = 7;                      // length of the two period lists, from the 1st
};

// One list: its name (« mois », « jour »...), what it was asked with, and its text, every line
// ended by '\n' as `maree` prints it.
struct ListeProduite {
    std::string liste;
    std::string parametres;
    std::string texte;
};

// The lists of one port, in a fixed order, handed one by one to `recoit`.
void CalculeListesPort(const Port& port, const ChoixListes& choix,
                       const std::function<void(const ListeProduite&)>& recoit);

// The digest of a text: 64-bit FNV-1a, 16 hexadecimal digits.
std::string EmpreinteTexte(const std::string& texte);

}  // namespace vendrelle
