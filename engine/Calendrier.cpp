// SPDX-License-Identifier: GPL-3.0-or-later
#include "Calendrier.h"

#include <cmath>
#include <cstdio>

#include "Arrondi.h"
#include "BaseDeTemps.h"

namespace vendrelle {

// Months are brought into 1..12 first, so NombreJoursDuMois is only ever asked about a valid
// month. Then days past the month's end roll forward and days below 1 borrow from earlier months.
// Example: (2023, 14, 0) becomes (2024, 2, 0), and borrowing January's 31 days gives (2024, 1,
// 31). Each loop turns once per month crossed, so a very large jour costs time in proportion.
Date NormaliseDate(int annee, int mois, int jour) {
    while (mois > 12) { mois -= 12; ++annee; }
    while (mois < 1) { mois += 12; --annee; }
    while (jour > NombreJoursDuMois(annee, mois)) {
        jour -= NombreJoursDuMois(annee, mois);
        if (++mois > 12) { mois = 1; ++annee; }
    }
    while (jour < 1) {
        if (--mois < 1) { mois = 12; --annee; }
        jour += NombreJoursDuMois(annee, mois);
    }
    return {annee, mois, jour};
}

Date JourSuivant(const Date& d) { return NormaliseDate(d.annee, d.mois, d.jour + 1); }

int JourDeLaSemaine(const Date& d) {
    // Days from civil (proleptic Gregorian); 1970-01-01 was a Thursday.
    int y = d.annee - (d.mois <= 2);
    // The division floors toward minus infinity for negative years, so yoe always stays in 0..399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Months are counted from March (March 0, February 11), so a leap day falls at the end of the
    // counted year. The expression (153 * mp + 2) / 5 then gives the day offset of each month:
    // April, with mp 1, gives 155 / 5 = 31.
    const int mp = (d.mois + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + d.jour - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long jours = static_cast<long long>(era) * 146097 + doe - 719468;
    // jours is 0 on 1970-01-01. Adding 3 gives that Thursday index 3 when Monday is 0.
    long long r = (jours + 3) % 7;  // 0 = Monday
    // Dates before 1970 give a negative remainder, which is brought back into 0..6 here.
    if (r < 0) r += 7;
    return static_cast<int>(r);
}

const std::string& NomJour(int jourSemaine) {
    static const std::string noms[7] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
    // The double modulo maps any int, negatives included, into 0..6: -1 gives dimanche.
    return noms[((jourSemaine % 7) + 7) % 7];
}

const std::string& NomMois(int mois) {
    static const std::string noms[12] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                         "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    // The same folding for months: 13 gives janvier and 0 gives décembre.
    return noms[((mois - 1) % 12 + 12) % 12];
}

std::string FormateDateLongue(const Date& d) {
    char jour[8];
    std::snprintf(jour, sizeof jour, "%02d", d.jour);
    char annee[8];
    std::snprintf(annee, sizeof annee, "%04d", d.annee);
    return NomJour(JourDeLaSemaine(d)) + ", " + jour + " " + NomMois(d.mois) + " " + annee;
}

std::string FormateMoisAnnee(int annee, int mois) {
    char a[8];
    std::snprintf(a, sizeof a, "%04d", annee);
    return NomMois(mois) + " " + a;
}

std::string MajusculesFrancais(const std::string& texte) {
    std::string r;
    r.reserve(texte.size());
    for (size_t i = 0; i < texte.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(texte[i]);
        // ASCII bytes change only for a..z; the letter is moved 32 code points down to its
        // capital.
        if (c < 0x80) {
            r += static_cast<char>((c >= 'a' && c <= 'z') ? c - 32 : c);
        } else if (c == 0xC3 && i + 1 < texte.size()) {
            // Latin-1 supplement: lower case U+00E0..U+00FE (except U+00F7) map to U+00C0..U+00DE.
            unsigned char c2 = static_cast<unsigned char>(texte[i + 1]);
            // 0xBF (ÿ) is outside this range and is copied unchanged, because its capital lies
            // outside this two-byte block; the pass after the loop rewrites it.
            if (c2 >= 0xA0 && c2 <= 0xBE && c2 != 0xB7) c2 -= 0x20;
            r += static_cast<char>(c);
            r += static_cast<char>(c2);
            ++i;
        } else if (c == 0xC5 && i + 1 < texte.size() &&
                   (static_cast<unsigned char>(texte[i + 1]) == 0x93 || static_cast<unsigned char>(texte[i + 1]) == 0xA1 ||
                    static_cast<unsigned char>(texte[i + 1]) == 0xBE)) {
            r += static_cast<char>(c);  // œ š ž -> Œ Š Ž
            // The capitals of œ, š and ž sit one code point below them, so only the second byte
            // drops by one.
            r += static_cast<char>(static_cast<unsigned char>(texte[i + 1]) - 1);
            ++i;
        } else {
            // Other bytes pass through unchanged, including lead and continuation bytes of
            // sequences not handled above.
            r += static_cast<char>(c);
        }
    }
    // ÿ (U+00FF) -> Ÿ (U+0178)
    for (size_t p = r.find("\xC3\xBF"); p != std::string::npos; p = r.find("\xC3\xBF", p)) r.replace(p, 2, "\xC5\xB8");
    return r;
}

std::string PremiereMajuscule(const std::string& texte) {
    if (texte.empty()) return texte;
    // The first character is taken as one byte if it is ASCII and two otherwise, which is the
    // length of every accented letter MajusculesFrancais changes.
    size_t longueur = (static_cast<unsigned char>(texte[0]) < 0x80) ? 1 : 2;
    return MajusculesFrancais(texte.substr(0, longueur)) + texte.substr(longueur);
}

std::string TexteDecalage(double fuseauLegal) {
    // A damaged record may hold NaN or an absurd offset: no conversion to an integer may overflow.
    double absolu = std::fabs(fuseauLegal);
    // NaN becomes 0, and an infinite or huge offset is capped at 1e6 hours, so the casts below
    // stay in range.
    if (!(absolu < 1e6)) absolu = std::isnan(absolu) ? 0 : 1e6;
    long long heures = static_cast<long long>(std::trunc(absolu));
    long long minutes = ArrondiEntier(60.0 * (absolu - double(heures)));
    // A fraction within half a minute of the next hour reads as that hour, never as "60Min".
    if (minutes == 60) {
        ++heures;
        minutes = 0;
    }
    char texte[48];
    // The sign comes from the original value, so NaN and -0.0 both print '+'. Example: -3.5 gives
    // "-03Heures 30Min".
    std::snprintf(texte, sizeof texte, "%c%02lldHeures %02lldMin", fuseauLegal < 0 ? '-' : '+', heures, minutes);
    return texte;
}

}  // namespace vendrelle
