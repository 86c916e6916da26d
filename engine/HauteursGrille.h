// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Heights of a port on a regular grid of instants, in batches: the scans' 20-second grid, the minutes of the
// period lists. The batch gives approximate heights with a bound on their distance to the heights one call of
// CalculeHauteurDeBase gives for the same instants; the scans settle every close comparison with the exact
// heights (ScanGrille.h), so that what they find is what the one-call-at-a-time scan finds, to the bit.
#include <functional>
#include <memory>
#include <vector>

#include "Port.h"

namespace vendrelle {

// The arguments of CalculeHauteurDeBase for an instant.
struct InstantTables {
    int annee = 0, mois = 0, jour = 0;
    double heures = 0, minutes = 0, secondes = 0;
};

// The caller's instants, seconds from its reference, as CalculeHauteurDeBase receives them. The mapping must
// move one second of time per second of the argument (every caller's does: it splits the seconds into days,
// hours, minutes and seconds, or passes them as they are).
using FonctionInstant = std::function<InstantTables(double secondes)>;

// Exactly CalculeHauteurDeBase at that instant.
double HauteurExacte(const Port& port, const InstantTables& instant);

class HauteursGrille {
public:
    // The port must outlive the object. Keeps small tables between calls: one thread at a time.
    explicit HauteursGrille(const Port& port);
    ~HauteursGrille();
    HauteursGrille(const HauteursGrille&) = delete;
    HauteursGrille& operator=(const HauteursGrille&) = delete;

    const Port& port() const { return port_; }

    // Heights (metres) at origine + pas * i, 0 <= i < n, into sortie[0..n); ecart receives a bound on
    // |sortie[i] - HauteurExacte(instant(origine + pas * i))|. False (sortie undefined) where no bound can be
    // given: a step that is not a whole number of seconds dividing the hour, a grid beyond 1e12 s or of more
    // than 4 million instants, instants whose arithmetic is not exact for the complete constants, values
    // that are not finite. The caller then computes the heights one by one.
    bool Approchees(const FonctionInstant& instant, double origine, double pas, long long n, double* sortie,
                    double& ecart);

private:
    struct Tables;
    bool ApprocheesDixTermes(const FonctionInstant& instant, double origine, double pas, long long n, double* sortie,
                             double& ecart);
    bool ApprocheesCompletes(const FonctionInstant& instant, double origine, double pas, long long n, double* sortie,
                             double& ecart);

    const Port& port_;
    std::unique_ptr<Tables> tables_;
};

}  // namespace vendrelle
