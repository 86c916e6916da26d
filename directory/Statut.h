// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Result of an operation that can fail: the core never throws across its API, it says
// what went wrong in French so that the window can show it as it stands.
#include <string>
#include <utility>

namespace vendrelle {

struct Statut {
    bool ok = true;
    std::string message;  // empty when ok

    static Statut Succes() { return {}; }
    static Statut Echec(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace vendrelle
