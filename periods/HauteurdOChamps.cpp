// SPDX-License-Identifier: GPL-3.0-or-later
#include "HauteurdOChamps.h"

namespace vendrelle {

DemandeHauteurs ChampsHauteurdO::Demande() const {
    // The request carries the increment in minutes, not the bar position: position 4 becomes 20.
    return DemandeHauteurs{origine, heure, minute, seconde, IncrementMinutes(), dureeHeures};
}

TextesHauteurdO TextesDe(const ChampsHauteurdO& c) {
    // Only the time in words pads with zeros: 8:05:00 gives "08 heure 05 min 00 sec" but "8", "5"
    // and "0" in the three boxes.
    return TextesHauteurdO{TexteHeureEnMots(c.heure, c.minute, c.seconde),
                           std::to_string(c.heure),
                           std::to_string(c.minute),
                           std::to_string(c.seconde),
                           std::to_string(c.IncrementMinutes()),
                           std::to_string(c.dureeHeures)};
}

}  // namespace vendrelle
