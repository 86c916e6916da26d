// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file of fixed-length records T (PortPrincipal, PortRattache, EntreeListePort,
// EtatDemarrage, ParametresCarte), addressed by record number from 1.
//
// The file is opened for each operation; the bytes on disk after each operation are
// those of the step-by-step procedures of the directory (record moves through a
// temporary copy), but every change reaches the disk by one atomic replacement
// (FichierBrut.h): an interruption leaves the old file or the new one, never a short one.
//
// Count = length / record length, a trailing part-record ignored. A change rewrites the
// file from its whole records: an insertion or a removal drops the trailing part-record,
// exactly as moving the records one by one over it would; an in-place write keeps every
// other byte as it was.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FichierBrut.h"
#include "Statut.h"
#include "Texte1252.h"

namespace vendrelle {

// Direction of the insertion rule. Croissant (ListePort.Dat, A to Z): a new record goes
// before the first record whose name sorts after it. Decroissant (PortPrincipaux.dat,
// PortRattaches.dat, Z to A): before the first record whose name sorts before it.
enum class OrdreInsertion { Croissant, Decroissant };

template <class T>
concept EnregistrementNomme = requires(const T& t) {
    { t.NomPort } -> std::convertible_to<std::string>;
};

template <class T>
class FichierEnregistrements {
public:
    static constexpr std::size_t Longueur = T::Longueur;

    // `nomProvisoire`: name of the temporary file, in the same folder.
    FichierEnregistrements(std::filesystem::path chemin, std::string nomProvisoire,
                           OrdreInsertion ordre = OrdreInsertion::Croissant)
        : chemin_(std::move(chemin)), provisoire_(chemin_.parent_path() / nomProvisoire), ordre_(ordre) {}

    const std::filesystem::path& Chemin() const { return chemin_; }
    const std::filesystem::path& CheminProvisoire() const { return provisoire_; }
    OrdreInsertion Ordre() const { return ordre_; }

    // Creates the file empty when it is missing; an existing file is left as it is.
    Statut Ouvre() const { return CreeSiAbsent(chemin_); }

    // Number of whole records.
    int Compte() const { return static_cast<int>(TailleFichier(chemin_) / Longueur); }

    // Record n (1-based); nothing when n is outside 1..Compte().
    std::optional<T> Lit(int n) const {
        if (n < 1) return std::nullopt;
        Octets o;
        if (!LitOctets(chemin_, static_cast<std::uintmax_t>(n - 1) * Longueur, Longueur, o) || o.size() < Longueur)
            return std::nullopt;
        return T::Decode(o.data());
    }

    // Every whole record, in file order (an unreadable file reads as empty).
    std::vector<T> LitTout() const {
        Octets o;
        std::vector<T> r;
        if (!LitOctets(chemin_, o)) return r;
        r.reserve(o.size() / Longueur);
        for (std::size_t debut = 0; debut + Longueur <= o.size(); debut += Longueur) r.push_back(T::Decode(o.data() + debut));
        return r;
    }

    // Writes record n in place, n in 1..Compte() + 1 (Compte() + 1 extends the file by one
    // record). Every other byte of the file stays as it was.
    Statut Ecrit(int n, const T& enregistrement) {
        Octets o;
        if (Statut s = LitOctets(chemin_, o); !s) return s;
        const std::size_t compte = o.size() / Longueur;
        if (n < 1 || static_cast<std::size_t>(n) > compte + 1)
            return Statut::Echec("Numéro d'enregistrement " + std::to_string(n) + " hors du fichier « " +
                                 chemin_.filename().string() + " ».");
        const std::size_t debut = static_cast<std::size_t>(n - 1) * Longueur;
        if (o.size() < debut + Longueur) o.resize(debut + Longueur);
        const auto bloc = enregistrement.Encode();
        std::copy(bloc.begin(), bloc.end(), o.begin() + static_cast<std::ptrdiff_t>(debut));
        return Remplace(o);
    }

    // Replaces the whole content by these records, in this order (an empty list empties the file).
    Statut EcritTout(const std::vector<T>& enregistrements) { return Remplace(Encode(enregistrements)); }

    // ---- Records with a name (NomPort) ----

    // Position (1-based) of the first record whose name matches `nom`; 0 when none does.
    int Cherche(std::string_view nom) const
        requires EnregistrementNomme<T>
    {
        const std::vector<T> tous = LitTout();
        for (std::size_t i = 0; i < tous.size(); ++i)
            if (NomsCorrespondent(tous[i].NomPort, nom)) return static_cast<int>(i + 1);
        return 0;
    }

    std::optional<T> LitParNom(std::string_view nom) const
        requires EnregistrementNomme<T>
    {
        const int n = Cherche(nom);
        return n ? Lit(n) : std::nullopt;
    }

    // Position p the insertion rule gives to a new record named `nom` (Compte() + 1 when
    // no record passes the test).
    int PositionInsertion(std::string_view nom) const
        requires EnregistrementNomme<T>
    {
        return PositionInsertion(LitTout(), nom);
    }

    // Inserts the record at its place by the insertion rule; its NomPort is stored in its
    // normalised form. `position` receives p.
    Statut Insere(T enregistrement, int* position = nullptr)
        requires EnregistrementNomme<T>
    {
        enregistrement.NomPort = NomStocke(enregistrement.NomPort);
        std::vector<T> tous = LitTout();
        const int p = PositionInsertion(tous, enregistrement.NomPort);
        tous.insert(tous.begin() + (p - 1), std::move(enregistrement));
        if (Statut s = EcritTout(tous); !s) return s;
        if (position) *position = p;
        return Statut::Succes();
    }

    // Removes the first record whose name matches `nom`; the others keep their order.
    // A name not found rewrites the file with all its records. `trouve` says which.
    Statut Supprime(std::string_view nom, bool* trouve = nullptr)
        requires EnregistrementNomme<T>
    {
        std::vector<T> tous = LitTout();
        auto it = std::find_if(tous.begin(), tous.end(), [&](const T& e) { return NomsCorrespondent(e.NomPort, nom); });
        const bool present = it != tous.end();
        if (present) tous.erase(it);
        if (Statut s = EcritTout(tous); !s) return s;
        if (trouve) *trouve = present;
        return Statut::Succes();
    }

    // For tests: stands for an interruption between the temporary file and the rename.
    void DefinitCrochetAvantRenommage(CrochetAvantRenommage crochet) { crochet_ = std::move(crochet); }

    // Rule position p in `tous` for a new name (exposed for bulk insertions).
    int PositionInsertion(const std::vector<T>& tous, std::string_view nom) const
        requires EnregistrementNomme<T>
    {
        for (std::size_t i = 0; i < tous.size(); ++i) {
            const int c = CompareNoms(tous[i].NomPort, nom);
            if (ordre_ == OrdreInsertion::Croissant ? c > 0 : c < 0) return static_cast<int>(i + 1);
        }
        return static_cast<int>(tous.size() + 1);
    }

    static Octets Encode(const std::vector<T>& enregistrements) {
        Octets o;
        o.reserve(enregistrements.size() * Longueur);
        for (const T& e : enregistrements) {
            const auto bloc = e.Encode();
            o.insert(o.end(), bloc.begin(), bloc.end());
        }
        return o;
    }

    // Replaces the whole file by these bytes, atomically.
    Statut Remplace(const Octets& contenu) { return RemplaceAtomiquement(chemin_, provisoire_, contenu, crochet_); }

private:
    std::filesystem::path chemin_;
    std::filesystem::path provisoire_;
    OrdreInsertion ordre_;
    CrochetAvantRenommage crochet_;
};

}  // namespace vendrelle
