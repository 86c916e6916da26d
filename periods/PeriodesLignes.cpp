// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistresVectoriels.h"
#include "PeriodesLignes.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "BaseDeTemps.h"
#include "Hauteur.h"
#include "HauteursGrille.h"
#include "Rattache.h"
#include "TextesCommuns.h"

namespace vendrelle {

namespace {
// Strict comparisons: a height equal to the threshold fails both conditions.
bool EstSuperieure(float h, float seuil) { return h > seuil; }
bool EstInferieure(float h, float seuil) { return h < seuil; }
}  // namespace

const ConditionPeriodes ConditionSuperieure = {
    EstSuperieure,
    "Détermination des périodes ou la hauteur d'eau est supérieure à une valeur donnée.",
    "Hauteur d'eau supérieure à:",
    "Hauteur d'eau supérieure à ",
    "Hauteur toujours inférieure à",
    "Hauteur toujours supérieure à",
};

const ConditionPeriodes ConditionInferieure = {
    EstInferieure,
    "Détermination des périodes ou la hauteur d'eau est inférieure à une valeur donnée.",
    "Hauteur d'eau inférieure à:",
    "Hauteur d'eau inférieure à ",
    "Hauteur toujours supérieure à",
    "Hauteur toujours inférieure à",
};

// Pads below 10 so that one- and two-digit values keep the same width: 3 gives « 3 m» with a
// leading blank.
std::string TexteSeuilMetres(int metres) { return (metres < 10 ? " " : "") + std::to_string(metres) + " m"; }

std::string TexteSeuilCentimetres(int pas5cm) {
    // Only positions 0 and 1 (0 cm and 5 cm) give a one-digit number, hence the blank below 2.
    return (pas5cm < 2 ? " " : "") + std::to_string(5 * pas5cm) + " cm";
}

// For example, 4 m and position 10 give 4 + 10 / 20 = 4.5.
float SeuilMetres(int metres, int pas5cm) { return float(metres) + float(pas5cm) / 20.0f; }

std::string TexteMinuteDuJour(int minute) {
    char texte[48];
    // %2d pads hours and minutes to width 2: minute 65 gives | 1 h  5 min|, and 1440 gives |24 h
    // 0 min|.
    std::snprintf(texte, sizeof texte, "%2d h %2d min", minute / 60, minute % 60);
    return texte;
}

namespace {

// The state of one day's analysis: its interval lines and the minute its open interval began.
class JourneePeriodes {
public:
    // A true state opens a new line « de … à » and records its start; a false state completes the
    // last line. Since `etat_` starts false and Observe calls this only on a change, the first
    // change is always true, so `lignes_` is never empty here when a line is closed.
    void Change(bool vraie, int minute) {
        if (vraie) {
            lignes_.push_back("de " + TexteMinuteDuJour(minute) + " à ");
            debutOuvert_ = minute;
        } else {
            lignes_.back() += TexteMinuteDuJour(minute);
        }
        etat_ = vraie;
    }
    void Observe(bool vraie, int minute) {
        if (vraie != etat_) Change(vraie, minute);
    }
    // Closes the day: an open interval ends at 24 h 0 min; a day without a change gets one line.
    std::vector<std::string> Termine(const ConditionPeriodes& c, const std::string& seuils) {
        if (lignes_.empty()) {
            lignes_.push_back(std::string(c.JamaisVraie) + " " + seuils);
        } else if (etat_) {
            lignes_.back() += TexteMinuteDuJour(1440);
            // Only a single interval opened at minute 0 and still open at 1440 becomes the all-day
            // line. An interval that closes and reopens keeps its separate lines.
            if (lignes_.size() == 1 && debutOuvert_ == 0) lignes_.back() = std::string(c.ToujoursVraie) + " " + seuils;
        }
        // Moving out empties the object, so a day is closed only once.
        return std::move(lignes_);
    }

private:
    std::vector<std::string> lignes_;
    bool etat_ = false;  // every day starts as if the condition did not hold before minute 0
    int debutOuvert_ = -1;
};

}  // namespace

std::vector<std::string> AnalyseJournee(const std::vector<std::optional<double>>& hauteursParMinute,
                                        const ConditionPeriodes& condition, float seuilMetres,
                                        const std::string& seuils) {
    JourneePeriodes journee;
    int minute = 0;
    // The minute counter advances even for minutes without a value, so each position in the vector
    // stays its minute of the day.
    for (const std::optional<double>& h : hauteursParMinute) {
        if (h) journee.Observe(condition.Verifie(static_cast<float>(*h), seuilMetres), minute);
        ++minute;
    }
    return journee.Termine(condition, seuils);
}

std::vector<std::string> ListePeriodes(const Port& port, const ConditionPeriodes& condition,
                                       const DemandePeriodes& demande) {
    LibereRegistresVectoriels();
    const std::string seuils = TexteSeuilMetres(demande.metres) + " " + TexteSeuilCentimetres(demande.pas5cm);
    const float seuil = SeuilMetres(demande.metres, demande.pas5cm);

    std::vector<std::string> lignes;
    lignes.push_back(NomPortMajuscules(port));
    lignes.push_back(TexteFuseauGMT(port.FuseauLegal));
    lignes.push_back(condition.DebutSeuil + seuils);
    lignes.push_back(" ");

    // 1441 entries: minutes 0 to 1440 inclusive. Both branches rewrite each entry for every day,
    // so no value carries over from the previous day.
    std::vector<std::optional<double>> hauteurs(1441);
    BasesRattacheSuccessives basesSuccessives(port);
    HauteursGrille grille(port);
    std::vector<double> approchees(hauteurs.size());
    // Both conditions compare a height in single precision with the threshold; a height farther from it than
    // the neighbouring single-precision values and twice the batch's bound falls on the same side whether it
    // is the batch's or the exact one, and no nearer height is taken from the batch.
    const bool comparaisonAuSeuil = condition.Verifie == EstSuperieure || condition.Verifie == EstInferieure;
    const double seuilHaut = std::nextafter(seuil, std::numeric_limits<float>::infinity());
    const double seuilBas = std::nextafter(seuil, -std::numeric_limits<float>::infinity());
    const double heuresTables = VersHeureDesTables(port, 0);
    Date jour = demande.debut;
    for (int index = 1; index <= demande.nombreJours; ++index) {
        if (port.EstPrincipal()) {
            // Minute 1440 is the midnight that ends the day.
            double ecart = 0;
            const Date j = jour;
            auto instant = [&](double secondes) { return InstantTables{j.annee, j.mois, j.jour, heuresTables, secondes / 60, 0}; };
            // The batch is used only when Approchees succeeds and reports a bound `ecart` below
            // 1e-3. Otherwise `enLot` is false and every minute is computed exactly.
            const bool enLot = comparaisonAuSeuil &&
                               grille.Approchees(instant, 0, 60, static_cast<long long>(approchees.size()),
                                                 approchees.data(), ecart) &&
                               ecart < 1e-3;
            for (int minute = 0; minute <= 1440; ++minute) {
                const double a = approchees[minute];
                // With a threshold of 4.5 and `ecart` 0.0004, a batch value of 4.502 lies beyond
                // 4.5 plus one single-precision step plus 0.0008 and is kept; 4.5005 falls inside
                // the band and is recomputed exactly.
                if (enLot && (a > seuilHaut + 2 * ecart || a < seuilBas - 2 * ecart))
                    hauteurs[minute] = a;
                else
                    hauteurs[minute] = CalculeHauteur(port, jour.annee, jour.mois, jour.jour, 0, minute, 0);
            }
        } else {
            // A secondary port's heights come from the day's bases and may have no value at some
            // minutes, which AnalyseJournee skips.
            const BasesRattacheResultat bases = basesSuccessives.Jour(jour.annee, jour.mois, jour.jour);
            for (int minute = 0; minute <= 1440; ++minute) hauteurs[minute] = CalculeHauteurRattache(bases, minute);
        }
        lignes.push_back(" ");
        // Written in upper case so that EstEnteteJour recognises it as a day heading when the list
        // is paginated.
        lignes.push_back(MajusculesFrancais(FormateDateLongue(jour)));
        for (std::string& l : AnalyseJournee(hauteurs, condition, seuil, seuils)) lignes.push_back(std::move(l));
        jour = JourSuivant(jour);
    }
    return lignes;
}

}  // namespace vendrelle
