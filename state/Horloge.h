// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today's date and the time of day, behind an interface so that a test can fix "today".
#include "Calendrier.h"

namespace vendrelle {

struct HeureDuJour {
    int heures = 0;    // 0..23
    int minutes = 0;   // 0..59
    int secondes = 0;  // 0..59
    friend bool operator==(const HeureDuJour&, const HeureDuJour&) = default;
};

class Horloge {
public:
    virtual ~Horloge() = default;
    virtual Date Aujourdhui() const = 0;          // local date of the system
    virtual HeureDuJour Maintenant() const = 0;   // local time of day
};

// The machine's clock, local time.
class HorlogeSysteme final : public Horloge {
public:
    Date Aujourdhui() const override;
    HeureDuJour Maintenant() const override;
};

// A clock that shows what it is told.
class HorlogeFixe final : public Horloge {
public:
    explicit HorlogeFixe(Date date, HeureDuJour heure = {}) : date_(date), heure_(heure) {}
    void Regle(Date date, HeureDuJour heure = {}) { date_ = date; heure_ = heure; }
    Date Aujourdhui() const override { return date_; }
    HeureDuJour Maintenant() const override { return heure_; }

private:
    Date date_;
    HeureDuJour heure_;
};

}  // namespace vendrelle
