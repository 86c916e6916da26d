// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListesPorts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "BaseDeTemps.h"
#include "Calendrier.h"
#include "CourbeLignes.h"
#include "EphemerideLignes.h"
#include "HauteurdOLignes.h"
#include "PeriodesLignes.h"

namespace vendrelle {

namespace {

// Joins the lines into one text with each line followed by '\n', as `maree` prints them; an empty
// vector gives an empty string.
std::string Texte(const std::vector<std::string>& lignes) {
    std::string t;
    for (const std::string& l : lignes) t += l + '\n';
    return t;
}

// Zero-pads to AAAA-MM-JJ, so (2026, 6, 1) gives "2026-06-01".
std::string DateTexte(int annee, int mois, int jour) {
    char t[32];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", annee, mois, jour);
    return t;
}

// A threshold near the port's mean level, on the 5-centimetre steps of the windows (0 to 15.95 m).
DemandePeriodes SeuilPres(const Port& port, double decalageMetres, const Date& debut, int jours) {
    // Zo is divided by 100, which puts it in metres before the offset in metres is added.
    const double niveau = double(port.Zo) / 100.0 + decalageMetres;
    // The level is counted in 5 cm steps, 20 per metre, rounded down and clamped to 0..319, which
    // is 0 to 15.95 m. For example, Zo 412 with an offset of -0.5 gives 3.62 m, which is 72.4
    // steps, floored to 72, so metres 3 and pas5cm 12.
    const long long pas = std::clamp<long long>(static_cast<long long>(std::floor(niveau * 20.0)), 0, 15 * 20 + 19);
    DemandePeriodes d;
    d.debut = debut;
    d.metres = static_cast<int>(pas / 20);
    d.pas5cm = static_cast<int>(pas % 20);
    d.nombreJours = jours;
    return d;
}

std::string TexteSeuil(const DemandePeriodes& d) {
    char t[64];
    // Rebuilds the threshold from its steps, so metres 3, pas5cm 12 and 7 days print as " seuil
    // 3.60 m, 7 jours".
    std::snprintf(t, sizeof t, " seuil %d.%02d m, %d jours", d.metres, 5 * d.pas5cm, d.nombreJours);
    return t;
}

}  // namespace

// For each month, in this order: the month table, each valid day curve, the two height series,
// then the periods above and below. Each list goes to `recoit` as soon as it is computed.
void CalculeListesPort(const Port& port, const ChoixListes& choix,
                       const std::function<void(const ListeProduite&)>& recoit) {
    for (const auto& [annee, mois] : choix.mois) {
        char m[16];
        std::snprintf(m, sizeof m, "%04d-%02d", annee, mois);
        recoit({"mois", m, Texte(CalculeEphemeride(port, annee, mois).Lignes)});

        for (int jour : choix.joursCourbe) {
            // Days the month lacks, such as 31 in June, are skipped, so one list of days serves
            // every month.
            if (jour < 1 || jour > NombreJoursDuMois(annee, mois)) continue;
            const CourbeJour j = CalculeCourbeJour(port, {annee, mois, jour});
            std::string t;
            for (const ExtremeJour& e : j.Extremes) t += e.Ligne + '\n';
            // A day's text is each extreme's line, then Text8, then the moon phase number.
            t += j.Text8 + '\n' + "Phase de la lune : " + std::to_string(j.NumeroPhase) + '\n';
            recoit({"jour", DateTexte(annee, mois, jour), t});
        }

        // Two series of heights: one across two midnights at an odd origin, one a whole day at 5 minutes.
        const DemandeHauteurs longue{{annee, mois, 1}, 21, 17, 45, 40, 48};
        // The parameters label repeats the request's values by hand, so it must be changed
        // together with `longue` and `fine`.
        recoit({"hauteurs", DateTexte(annee, mois, 1) + " 21:17:45, 40 min, 48 h", Texte(ListeHauteurs(port, longue))});
        const DemandeHauteurs fine{{annee, mois, 15}, 0, 0, 0, 5, 24};
        recoit({"hauteurs", DateTexte(annee, mois, 15) + " 00:00:00, 5 min, 24 h", Texte(ListeHauteurs(port, fine))});

        const Date debut{annee, mois, 1};
        const DemandePeriodes haut = SeuilPres(port, 0.0, debut, choix.joursPeriodes);
        recoit({"superieure", DateTexte(annee, mois, 1) + TexteSeuil(haut),
                Texte(ListePeriodes(port, ConditionSuperieure, haut))});
        // The lower threshold sits 0.5 m under the mean level and the upper one at it; both start
        // on the 1st and run for joursPeriodes days.
        const DemandePeriodes bas = SeuilPres(port, -0.5, debut, choix.joursPeriodes);
        recoit({"inferieure", DateTexte(annee, mois, 1) + TexteSeuil(bas),
                Texte(ListePeriodes(port, ConditionInferieure, bas))});
    }
}

std::string EmpreinteTexte(const std::string& texte) {
    // This is FNV-1a: each byte is XORed in and then multiplied, wrapping modulo 2^64. Iterating
    // as unsigned char keeps bytes above 127 from sign-extending. An empty text gives the starting
    // constant itself.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : texte) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char t[24];
    // Always 16 lowercase hexadecimal digits, zero-padded.
    std::snprintf(t, sizeof t, "%016llx", static_cast<unsigned long long>(h));
    return t;
}

}  // namespace vendrelle
