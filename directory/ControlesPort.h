// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What may enter the directory: port names, and the numbers of a record within the ranges of
// BornesPort.h. Used by the import, the editor's checks and whoever opens a record to predict.
#include <optional>
#include <string>
#include <string_view>

#include "BornesPort.h"
#include "Enregistrements.h"

namespace vendrelle {

// Why this text cannot be a port name, or nothing when it can. A name is at most 36 characters
// once its outer spaces are removed (the width of every name field), and every character is a
// printable one that Windows-1252 can store: no control byte, no NUL, no DEL, nothing of
// U+0080..U+009F, no malformed UTF-8. Its length is checked first, so that a name of a hundred
// thousand characters is refused at once. An empty name is not refused here.
std::optional<std::string> ProblemeNomPort(std::string_view nom);

// A short and printable form of a text for a message: control bytes as '?', cut after
// `caracteres` characters with "…".
std::string ExtraitPourMessage(std::string_view texte, std::size_t caracteres = 40);

// The first number of a record outside its range (BornesPort.h), in French; nothing when all are
// sound. Only what a prediction reads is checked: the decimal position, the time zones, the
// constants or the corrections. The texts of the position are the import's and the editor's business.
std::optional<std::string> ProblemePrincipal(const PortPrincipal& port);
std::optional<std::string> ProblemeRattache(const PortRattache& port);

// Position typed as texts of digits: degrees and minutes each within their range (latitude 0..90,
// longitude 0..180, minutes 0..59) and degrees + minutes / 60 as well. `champ` receives the text
// at fault: 0 latitude degrees, 1 latitude minutes, 2 longitude degrees, 3 longitude minutes.
std::optional<std::string> ProblemePositionTexte(std::string_view latitudeDegres, std::string_view latitudeMinutes,
                                                 std::string_view longitudeDegres,
                                                 std::string_view longitudeMinutes, int& champ);

}  // namespace vendrelle
