// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Height from every constituent a port's station has (its complete constants), where the ten-term model of
// Hauteur.h keeps ten. Amplitudes are millimetres and phases Greenwich phase lags in degrees referred to
// universal time, whatever zone the port's ten constants use: the caller gives universal time.
//
// Height above mean level = sum of f A cos(V0 + u - G), V0 from the constituent's Doodson numbers at the
// instant, f and u from the IHO nodal formulas.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CatalogueComposantes.h"

namespace vendrelle {

struct ComposanteHarmonique {
    std::string Nom;             // as the database spells it (M2, MU2, 2MK5...)
    double AmplitudeMm = 0;
    double SituationDegres = 0;  // Greenwich phase lag, universal time
};

// The mean longitudes of the Doodson arguments, degrees, at Julian centuries T from 2000 January 1, 12 h
// (universal time): tau (mean lunar time), s, h, p, N' = -N, p', and 90.
std::array<double, 7> ArgumentsDoodson(double T);
// Their rates, degrees per hour (taken at 2000.0; the drift over centuries is below 1e-9 degree per hour).
const std::array<double, 7>& VitessesDoodson();
// Speed of a constituent, degrees per hour.
double VitesseDegresParHeure(const DefinitionComposante& d);
// f and u (degrees) of a constituent at T, from the fundamentals at that instant.
void FacteursNodaux(const DefinitionComposante& d, double T, double& f, double& uDegres);

// Seconds of universal time from 2000 January 1, 0 h, of a date and a time of day in a zone that is
// `fuseauHeures` ahead of G.M.T. Days past the end of the month run on, as everywhere in the engine.
double SecondesDepuis2000(int annee, int mois, int jour, double heures, double minutes, double secondes,
                          double fuseauHeures);

// A port's complete constants, ready to be summed. Built once when the port is loaded and shared, read only,
// by every copy of the port. Evaluation keeps per-hour values in a small cache: one thread at a time.
class JeuComplet {
public:
    // Constituents the catalogue does not know are kept (Composantes) but not summed.
    explicit JeuComplet(std::vector<ComposanteHarmonique> composantes);

    const std::vector<ComposanteHarmonique>& Composantes() const { return composantes_; }
    // The constituents that enter the height.
    int NombreUtilisees() const { return static_cast<int>(termes_.size()); }

    // Height above mean level, millimetres, at `t` seconds of universal time from 2000 January 1, 0 h.
    // A pure function of t: heights on the 20-second grid of the scans come from precomputed rotations,
    // any other instant is computed directly, with the same result to a few nanometres.
    double HauteurMm(double t) const;

    // The hour's rotating amplitudes HauteurMm sums: f A e^{i(V0 + u - G)} of every term at `debutHeure`, a whole
    // hour (seconds of universal time from 2000 January 1, 0 h), and the terms' speeds in radians per second.
    // HauteurMm(debutHeure + e) = sum of Re(phaseur e^{i vitesse e}) for 0 <= e < 3600, in the terms' order.
    void PhaseursHeure(double debutHeure, std::vector<double>& reel, std::vector<double>& imaginaire) const;
    double VitesseRadiansParSeconde(int terme) const { return termes_[static_cast<size_t>(terme)].vitesseRadiansParSeconde; }
    // cos and sin of every term's turn over the offsets decalage + pas * r in the hour, r < 3600 / pas, as
    // HauteurMm computes them (its 20-second table where the offset is a multiple of 20 s, its direct product
    // elsewhere); row-major by term ([terme * (3600 / pas) + r]). pas must divide 3600, 0 <= decalage < pas.
    // Kept for the last step and offset asked; valid until the next call.
    void RotationsGrille(double pas, double decalage, const double*& reel, const double*& imaginaire) const;

private:
    struct Terme {
        const DefinitionComposante* definition;
        double amplitudeMm;
        double situationRadians;
        double vitesseRadiansParSeconde;
    };
    struct Heure {
        double debut = std::numeric_limits<double>::quiet_NaN();
        std::vector<double> reel, imaginaire;  // f A e^{i(V0 + u - G)} at the start of the hour
    };
    void PrepareHeure(double debut, Heure& h) const;
    double Somme(const Heure& h, double ecart) const;

    std::vector<ComposanteHarmonique> composantes_;
    std::vector<Terme> termes_;
    static constexpr int SlotsCache = 8;
    mutable std::array<Heure, SlotsCache> cache_;
    // e^{i w 20 k}, k = 0..179, for every term: row k, column term.
    mutable std::vector<double> rotationReel_, rotationImaginaire_;
    // RotationsGrille's table and its step and offset.
    mutable double pasGrille_ = 0, decalageGrille_ = std::numeric_limits<double>::quiet_NaN();
    mutable std::vector<double> grilleReel_, grilleImaginaire_;
};

}  // namespace vendrelle
