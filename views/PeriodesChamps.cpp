/*
 * Turns the period fields into their display texts and takes the PDF subject from the condition's
 * trimmed start threshold.
 */
#include "PeriodesChamps.h"

#include "TextesCommuns.h"

namespace vendrelle {

TextesPeriodes TextesDe(const ChampsPeriodes& c) {
    return TextesPeriodes{TexteSeuilMetres(c.metres), TexteSeuilCentimetres(c.pas5cm), std::to_string(c.nombreJours)};
}

std::string SujetPdfPeriodes(const ConditionPeriodes& condition) { return RogneEspaces(condition.DebutSeuil); }

}  // namespace vendrelle
