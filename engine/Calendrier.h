// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Calendar dates and their French texts (fixed tables: the program speaks French whatever the system).
#include <string>

namespace vendrelle {

struct Date {
    int annee = 2000;
    int mois = 1;
    int jour = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

// Brings a day past the end of its month (or below 1) into the neighbouring months.
Date NormaliseDate(int annee, int mois, int jour);
Date JourSuivant(const Date& d);

// 0 = lundi ... 6 = dimanche.
int JourDeLaSemaine(const Date& d);

const std::string& NomJour(int jourSemaine);   // "lundi"
const std::string& NomMois(int mois);          // "janvier"

// "dddd, dd mmmm yyyy": « mardi, 05 mars 2024 ».
std::string FormateDateLongue(const Date& d);
// "MMMM yyyy": « mars 2024 ».
std::string FormateMoisAnnee(int annee, int mois);

// Upper case of UTF-8 French text, accented letters included (é -> É).
std::string MajusculesFrancais(const std::string& texte);
// First letter upper-cased (« lundi » -> « Lundi »).
std::string PremiereMajuscule(const std::string& texte);

// "+01Heures 00Min" / "-03Heures 30Min": the offset of legal time from G.M.T.
std::string TexteDecalage(double fuseauLegal);

}  // namespace vendrelle
