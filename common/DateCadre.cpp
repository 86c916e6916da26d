// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateCadre.h"

#include <algorithm>

#include "BaseDeTemps.h"
#include "TextesCommuns.h"

namespace vendrelle {

// The month length comes from the year as well as the month, so a change of either can shorten the
// day bar's range.
int JoursDuMoisCadre(const DateCadre& d) {
    return NombreJoursDuMois(d.Annee, d.Mois);
}

// Only lowers the day, never raises it, and leaves the month and year as given; a day already
// within the month comes back unchanged.
DateCadre BorneJourCadre(DateCadre d) {
    const int maximum = JoursDuMoisCadre(d);
    if (d.Jour > maximum) d.Jour = static_cast<std::int16_t>(maximum);
    return d;
}

DateCadre BorneDateCadre(int jour, int mois, int annee) {
    DateCadre d;
    d.Annee = static_cast<std::int16_t>(std::clamp(annee, AnneeMinimumCadre, AnneeMaximumCadre));
    d.Mois = static_cast<std::int16_t>(std::clamp(mois, 1, 12));
    // Year and month are clamped before the day because the day's maximum depends on both: (0, 13,
    // 1500) gives day 1, month 12, year 1582.
    d.Jour = static_cast<std::int16_t>(std::clamp(jour, 1, JoursDuMoisCadre(d)));
    return d;
}

Date DateDuCadre(const DateCadre& d) {
    return Date{d.Annee, d.Mois, d.Jour};
}

std::string TexteDateCadre(const DateCadre& d) {
    return RogneEspaces(FormateDateLongue(DateDuCadre(d)));
}

std::string TexteNombreCadre(int valeur) {
    return std::to_string(valeur);
}

}  // namespace vendrelle
