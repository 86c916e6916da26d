// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistresVectoriels.h"
#include "HauteurdOLignes.h"

#include <cstdio>
#include <optional>

#include "Arrondi.h"
#include "BaseDeTemps.h"
#include "Hauteur.h"
#include "Rattache.h"
#include "TextesCommuns.h"

namespace vendrelle {

int NombrePas(int incrementMinutes, int dureeHeures) {
    if (incrementMinutes <= 0) return 0;
    const float pas = float(dureeHeures) * 60.0f / float(incrementMinutes);
    const long long n = ArrondiEntier(pas);
    return n > 0 ? static_cast<int>(n) : 0;
}

std::string TexteHeureEnMots(int heure, int minute, int seconde) {
    char texte[64];
    std::snprintf(texte, sizeof texte, "%02d heure %02d min %02d sec", heure, minute, seconde);
    return texte;
}

namespace {

// The time shown for a step: rounded to the minute by the second, carried into the hour and the day.
struct HeureAffichee {
    bool jourSuivant = false;
    int heure = 0, minute = 0;
};

HeureAffichee ArrondiAffichage(int heure, int minute, int seconde) {
    HeureAffichee a{false, heure, minute + (seconde >= 31 ? 1 : 0)};
    if (a.minute >= 60) {
        a.minute -= 60;
        ++a.heure;
    }
    if (a.heure >= 24) {
        a.heure -= 24;
        a.jourSuivant = true;
    }
    return a;
}

std::string LigneHauteur(const HeureAffichee& a, double hauteurMetres) {
    char debut[32];
    std::snprintf(debut, sizeof debut, "  %02d h %02d ", a.heure, a.minute);
    return debut + FormateHauteur(hauteurMetres, '.') + "m";
}

std::string DateMajuscules(const Date& d) { return MajusculesFrancais(FormateDateLongue(d)); }

}  // namespace

std::string TraceHauteur(int heure, int minute, int seconde, double hauteurMetres) {
    return LigneHauteur(ArrondiAffichage(heure, minute, seconde), hauteurMetres);
}

std::vector<std::string> ListeHauteurs(const Port& port, const DemandeHauteurs& demande) {
    LibereRegistresVectoriels();
    std::vector<std::string> lignes;
    lignes.push_back(NomPortMajuscules(port));
    lignes.push_back(TexteFuseauGMT(port.FuseauLegal));
    lignes.push_back(" ");
    lignes.push_back(DateMajuscules(demande.origine));
    lignes.push_back(" ");

    const int n = NombrePas(demande.incrementMinutes, demande.dureeHeures);
    const bool rattache = !port.EstPrincipal();
    Date jour = demande.origine;
    int heure = demande.heure, minute = demande.minute, seconde = demande.seconde;
    Date jourEnTete = jour;  // the day whose heading was written last
    double hauteur = 0;      // kept when a secondary port's minute is not bracketed
    std::optional<BasesRattacheResultat> bases;
    BasesRattacheSuccessives basesSuccessives(port);
    if (rattache) bases = basesSuccessives.Jour(jour.annee, jour.mois, jour.jour);

    for (int pas = 1; pas <= n; ++pas) {
        if (rattache) {
            const double minutes = ArrondiPair(heure * 60.0 + minute + seconde / 60.0);
            if (auto h = CalculeHauteurRattache(*bases, minutes)) hauteur = *h;
        } else {
            hauteur = CalculeHauteur(port, jour.annee, jour.mois, jour.jour, heure, minute, seconde);
        }
        hauteur = ArrondiCentimetre(hauteur);

        // Each calendar day opens with its date. Headings are written when a line needs one, which
        // places them exactly where the day changes, never after the last height, and also under the
        // right day when 23:59:31 and later are shown as 00 h 00 of the next day.
        const HeureAffichee affichee = ArrondiAffichage(heure, minute, seconde);
        const Date jourAffiche = affichee.jourSuivant ? JourSuivant(jour) : jour;
        if (!(jourAffiche == jourEnTete)) {
            lignes.insert(lignes.end(), {" ", " ", DateMajuscules(jourAffiche), " "});
            jourEnTete = jourAffiche;
        }
        lignes.push_back(LigneHauteur(affichee, hauteur));

        // Advance one increment.
        seconde += demande.incrementMinutes * 60;
        minute += seconde / 60;
        seconde %= 60;
        heure += minute / 60;
        minute %= 60;
        const int joursPasses = heure / 24;
        heure %= 24;
        if (joursPasses > 0) {
            jour = NormaliseDate(jour.annee, jour.mois, jour.jour + joursPasses);
            if (rattache && pas < n) bases = basesSuccessives.Jour(jour.annee, jour.mois, jour.jour);
        }
    }
    return lignes;
}

}  // namespace vendrelle
