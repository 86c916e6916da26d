// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One field of the CSV files that `maree` writes: quoted when it holds a comma, a quote, a line break
// or a space at either end, so that it reads back exactly; a quote inside is doubled.
#include <string>

namespace vendrelle {

inline std::string ChampCsv(const std::string& v) {
    const bool aProteger = v.find_first_of(",\"\r\n") != std::string::npos ||
                           (!v.empty() && (v.front() == ' ' || v.back() == ' '));
    if (!aProteger) return v;
    std::string r = "\"";
    for (char c : v) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

}  // namespace vendrelle
