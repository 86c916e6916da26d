// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1252 text of the data files and the UTF-8 text of memory, and the name rule.
//
// Conversions happen at the file boundary only. Every one of the 256 bytes has a UTF-8
// form (the five bytes Windows-1252 leaves undefined, 0x81 0x8D 0x8F 0x90 0x9D, become the
// control characters U+0081...), so bytes -> UTF-8 -> bytes gives back the same bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace vendrelle {

// Bytes of Windows-1252 -> UTF-8. Never fails.
std::string VersUtf8(std::string_view octets1252);

// UTF-8 -> Windows-1252 bytes, one byte per character. A character with no Windows-1252
// byte, and every byte of a malformed UTF-8 sequence, becomes '?'.
std::string VersWindows1252(std::string_view utf8);

// Upper case inside Windows-1252 (a-z, à-þ except ÷, š œ ž ÿ); other bytes unchanged.
std::string Majuscules1252(std::string_view octets1252);

// The name rule, on UTF-8: leading and trailing spaces removed, upper-cased, accented
// letters too (« é » -> « É »). "  brest " -> "BREST".
std::string NormaliseNom(std::string_view nom);

// The width of a name field in every record, in Windows-1252 bytes.
inline constexpr std::size_t LongueurNom = 36;

// The name as it will read back once stored: normalised, cut to 36 Windows-1252 bytes,
// trailing spaces left by the cut removed; characters with no Windows-1252 byte are '?'.
std::string NomStocke(std::string_view nom);

// The key by which names are matched and ordered: the Windows-1252 bytes of the
// normalised name.
std::string CleNom(std::string_view nom);

// Two names match when their normalised forms are equal. An empty name matches nothing,
// not even another empty name.
bool NomsCorrespondent(std::string_view a, std::string_view b);

// Order of names: Windows-1252 byte codes of the normalised forms, first character first,
// a proper prefix before the longer name. Negative, 0 or positive like strcmp.
int CompareNoms(std::string_view a, std::string_view b);

}  // namespace vendrelle
