// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stand-in for the disk that stops at its N-th file operation (write, flush, rename, unlink).
#include <climits>
#include <filesystem>

#include "SystemeFichiers.h"

namespace vendrelle::test {

class SystemeFichiersEnPanne : public SystemeFichiers {
public:
    enum class Genre {
        Arret,   // the N-th operation and every later one fail: the process died there
        Unique,  // only the N-th fails (a full disk for one write), the later ones work
    };
    explicit SystemeFichiersEnPanne(int arret = INT_MAX, Genre genre = Genre::Arret) : arret_(arret), genre_(genre) {}

    int Operations() const { return operations_; }
    bool Atteint() const { return operations_ >= arret_; }

    Statut Ecrit(const std::filesystem::path& f, const Octets& contenu) override {
        if (Panne()) {
            // A write cut short leaves what reached the disk: the first half.
            if (operations_ == arret_) {
                Octets moitie(contenu.begin(), contenu.begin() + static_cast<std::ptrdiff_t>(contenu.size() / 2));
                (void)SystemeFichiersReel().Ecrit(f, moitie);
            }
            return Echec(f);
        }
        return SystemeFichiersReel().Ecrit(f, contenu);
    }
    Statut Vide(const std::filesystem::path& f) override { return Panne() ? Echec(f) : SystemeFichiersReel().Vide(f); }
    Statut VideDossier(const std::filesystem::path& d) override {
        return Panne() ? Echec(d) : SystemeFichiersReel().VideDossier(d);
    }
    Statut Renomme(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return Panne() ? Echec(b) : SystemeFichiersReel().Renomme(a, b);
    }
    Statut Supprime(const std::filesystem::path& f) override {
        return Panne() ? Echec(f) : SystemeFichiersReel().Supprime(f);
    }

private:
    bool Panne() {
        ++operations_;
        return genre_ == Genre::Arret ? operations_ >= arret_ : operations_ == arret_;
    }
    static Statut Echec(const std::filesystem::path& f) {
        return Statut::Echec("Écriture de « " + f.filename().string() + " » impossible (le disque est plein).");
    }
    int operations_ = 0;
    int arret_;
    Genre genre_;
};

}  // namespace vendrelle::test
