// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Secondary ports: the reference port's high and low waters moved by corrections interpolated in
// the coefficient (neap value at 45, spring value at 95, no clamping), joined by half cosines.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Extremes.h"
#include "Port.h"

namespace vendrelle {

// Corrections for a coefficient: hours for the times, metres for the heights.
float CorHeurePM(const Port& port, float coef);
float CorHeureBM(const Port& port, float coef);
float CorHautPM(const Port& port, float coef);
float CorHautBM(const Port& port, float coef);

// The smallest and the largest time correction over coefficients 10 and 130 (hours), each held within
// +-CorrectionHeureMaxHeures: a damaged record cannot stretch the scan around a day beyond a few days.
// A NaN stays NaN, and the scan then refuses to run.
std::pair<double, double> BornesCorrectionsHeures(const Port& port);

inline constexpr int SlotsRattache = 12;
inline constexpr float TempsCorrigeVide = -160000.0f;

struct ExtremeCorrige {
    std::string Nature;                  // empty for a slot that was not corrected
    float TempsMinutes = TempsCorrigeVide;  // minutes from legal midnight of the day, may be negative
    double Hauteur = 0;                  // metres
    float Coef = 0;                      // coefficient used for the correction
};

struct BasesRattacheResultat {
    int annee = 0, mois = 0, jour = 0;
    std::vector<Extreme> Brutes;                            // the reference port's extremes, at most 12
    std::array<ExtremeCorrige, SlotsRattache> Corrigees{};  // indexed like Brutes, filled from the first P.M.
};

// Extremes around the given day (legal midnight), scanned from about 23 h before to 36 h after it.
// The sample action receives the reference port's scan (seconds from legal midnight, metres).
BasesRattacheResultat BasesRattache(const Port& port, int annee, int mois, int jour,
                                    const ActionEchantillon& echantillon = {});

// BasesRattache for day after day (the period lists, the heights over two days) without scanning again,
// for every day, the 60 hours that consecutive days share. Each day gives exactly what BasesRattache
// gives for it, to the last bit: the shared heights only locate the turns and rule out what is clearly
// higher or lower; every height that is kept or that decides a close comparison is computed again as
// BasesRattache computes it for that day. Any day may be asked, in any order; consecutive days are the
// fast case. The port must outlive the object.
class BasesRattacheSuccessives {
public:
    explicit BasesRattacheSuccessives(const Port& port);
    ~BasesRattacheSuccessives();
    BasesRattacheSuccessives(const BasesRattacheSuccessives&) = delete;
    BasesRattacheSuccessives& operator=(const BasesRattacheSuccessives&) = delete;

    BasesRattacheResultat Jour(int annee, int mois, int jour);

private:
    struct Etat;
    const Port& port_;
    std::unique_ptr<Etat> etat_;
};

// Height at a minute from legal midnight of the constructed day, between the two corrected extremes that
// bracket it (T(i) <= minute < T(i+1)); no value when none do. Only corrected slots bracket a minute.
std::optional<double> CalculeHauteurRattache(const BasesRattacheResultat& bases, double minute);

}  // namespace vendrelle
