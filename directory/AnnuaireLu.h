// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The port directory read for looking up only: each of its three files is read once, when first
// needed, and every look-up after that is a search in memory. For whatever lists or loads many
// ports (the command line's port list, a port and its reference port): the per-call look-ups of
// Annuaire read a whole file at each call. Nothing here writes; a change made to the files after
// a file was read is not seen.
//
// Look-ups follow the same rule as Annuaire: the first record, in file order, whose name matches
// by the name rule (an empty name matches nothing).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Annuaire.h"
#include "Enregistrements.h"

namespace vendrelle {

class AnnuaireLu : public VueAnnuaire {
public:
    // The folder "Repertoire ports"; files missing or unreadable read as empty.
    explicit AnnuaireLu(std::filesystem::path repertoire);
    // The same folder as this directory's.
    explicit AnnuaireLu(const Annuaire& annuaire) : AnnuaireLu(annuaire.Repertoire()) {}

    const std::filesystem::path& Repertoire() const override { return repertoire_; }

    const std::vector<EntreeListePort>& ListePort() const;
    const std::vector<PortPrincipal>& Principaux() const;
    const std::vector<PortRattache>& Rattaches() const;

    std::optional<EntreeListePort> TrouveEntree(std::string_view nom) const override;
    std::optional<PortPrincipal> TrouvePrincipal(std::string_view nom) const override;
    std::optional<PortRattache> TrouveRattache(std::string_view nom) const override;
    int IndexDansListePort(std::string_view nom) const override;
    std::optional<EntreeListePort> PremiereEntree() const override;

private:
    template <class T>
    struct Fichier {
        bool lu = false;
        std::vector<T> enregistrements;
        std::unordered_map<std::string, std::size_t> index;  // name key -> first record with it
    };
    template <class T>
    const Fichier<T>& Charge(Fichier<T>& f, const char* nomFichier) const;
    template <class T>
    std::optional<T> Trouve(Fichier<T>& f, const char* nomFichier, std::string_view nom) const;

    std::filesystem::path repertoire_;
    mutable Fichier<EntreeListePort> listePort_;
    mutable Fichier<PortPrincipal> principaux_;
    mutable Fichier<PortRattache> rattaches_;
};

}  // namespace vendrelle
