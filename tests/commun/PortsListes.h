// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small synthetic ports for the list tests, and a way to place a high or low water at a chosen
// instant by turning the phase of M2.
#include <cmath>
#include <stdexcept>
#include <string>

#include "Calendrier.h"
#include "Extremes.h"
#include "Hauteur.h"
#include "Port.h"

namespace vendrelle::essai {

// Zo 400 cm, M2 1000 mm at 0 deg, S2 400 mm at 30 deg; legal time G.M.T.+1, tables in G.M.T.
inline Port PortSemiDiurne() {
    Port p;
    p.NomPort = "BREST";
    p.PortReference = "BREST";
    p.TypePort = PortPrincipalType;
    p.FuseauTables = 0;
    p.FuseauLegal = 1;
    p.Zo = 400;
    p.Amplitude[M2] = 1000;
    p.Amplitude[S2] = 400;
    p.Situation[S2] = 30;
    p.Fiabilite = 2;
    return p;
}

// Only M2: one high and one low water every 12 h 25 min.
inline Port PortM2() {
    Port p = PortSemiDiurne();
    p.Amplitude[S2] = 0;
    return p;
}

// The same constants seen through a secondary port with the given corrections (hours, metres).
inline Port PortRattacheA(const Port& reference, float heurePM, float heureBM, float hautPM = 0, float hautBM = 0) {
    Port p = reference;
    p.NomPort = "LE CONQUET";
    p.PortReference = reference.NomPort;
    p.TypePort = PortRattacheType;
    p.CorHeurePMVE = p.CorHeurePMME = heurePM;
    p.CorHeureBMVE = p.CorHeureBMME = heureBM;
    p.CorHautPMVE = p.CorHautPMME = hautPM;
    p.CorHautBMVE = p.CorHautBMME = hautBM;
    return p;
}

// The first extreme of `nature` found in [debut, fin] seconds from legal midnight of `date`,
// scanned as the daily curve scans (time of the tables = legal time + FuseauTables - FuseauLegal).
inline const Extreme* PremierExtreme(const std::vector<Extreme>& liste, const std::string& nature, double apresSecondes) {
    for (const Extreme& e : liste)
        if (e.Nature == nature && double(e.TempsSecondes) >= apresSecondes) return &e;
    return nullptr;
}

// Turns M2's phase until the first `nature` at or after `cibleSecondes - 3 h` sits at exactly
// `cibleSecondes` from legal midnight of `date` (the 20-second sample of the scan).
inline Port PlaceExtreme(Port p, const Date& date, const std::string& nature, double cibleSecondes) {
    const double vitesseM2DegresParHeure = 28.9841042;
    for (int essai = 0; essai < 60; ++essai) {
        const double decalage = p.DecalageTablesMoinsLegal();
        auto h = [&](double t) { return CalculeHauteurDeBase(p, date.annee, date.mois, date.jour, decalage, 0, t); };
        const auto liste = RechercheExtremes(cibleSecondes - 40000, cibleSecondes + 40000, h);
        const Extreme* e = PremierExtreme(liste, nature, cibleSecondes - 3 * 3600);
        if (!e) throw std::runtime_error("extrême introuvable");
        const double ecart = cibleSecondes - double(e->TempsSecondes);
        if (ecart == 0) return p;
        // A larger phase lag delays the tide; near the target, move by single samples.
        double pas = ecart / 3600.0 * vitesseM2DegresParHeure;
        if (std::fabs(ecart) <= 60) pas = (ecart > 0 ? 1 : -1) * 20.0 / 3600.0 * vitesseM2DegresParHeure * 0.5;
        p.Situation[M2] = static_cast<float>(p.Situation[M2] + pas);
    }
    throw std::runtime_error("phase introuvable");
}

}  // namespace vendrelle::essai
