// SPDX-License-Identifier: GPL-3.0-or-later
#include "Horloge.h"

#include <ctime>

namespace vendrelle {
namespace {

std::tm HeureLocale() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    return local;
}

}  // namespace

Date HorlogeSysteme::Aujourdhui() const {
    const std::tm t = HeureLocale();
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

HeureDuJour HorlogeSysteme::Maintenant() const {
    const std::tm t = HeureLocale();
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    return {t.tm_hour, t.tm_min, t.tm_sec > 59 ? 59 : t.tm_sec};
}

}  // namespace vendrelle
