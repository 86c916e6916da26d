// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnnuaireLu.h"

#include "FichierBrut.h"
#include "Texte1252.h"

namespace vendrelle {

AnnuaireLu::AnnuaireLu(std::filesystem::path repertoire) : repertoire_(std::move(repertoire)) {}

template <class T>
const AnnuaireLu::Fichier<T>& AnnuaireLu::Charge(Fichier<T>& f, const char* nomFichier) const {
    // lu is set before the read, so a missing or unreadable file is tried only once and reads as
    // empty from then on.
    if (f.lu) return f;
    f.lu = true;
    Octets o;
    if (!LitOctets(repertoire_ / nomFichier, o)) return f;
    // Whole records only, as the record files count them.
    f.enregistrements.reserve(o.size() / T::Longueur);
    for (std::size_t debut = 0; debut + T::Longueur <= o.size(); debut += T::Longueur)
        f.enregistrements.push_back(T::Decode(o.data() + debut));
    f.index.reserve(f.enregistrements.size());
    for (std::size_t i = 0; i < f.enregistrements.size(); ++i) {
        std::string cle = CleNom(f.enregistrements[i].NomPort);
        // try_emplace keeps the first record for each key, so a later record with the same name is
        // never found by name. An empty key is not indexed, so an empty name matches nothing.
        if (!cle.empty()) f.index.try_emplace(std::move(cle), i);
    }
    return f;
}

template <class T>
std::optional<T> AnnuaireLu::Trouve(Fichier<T>& f, const char* nomFichier, std::string_view nom) const {
    const Fichier<T>& charge = Charge(f, nomFichier);
    // The name asked for goes through the same CleNom as the stored names, so the look-up follows
    // the name rule.
    const auto it = charge.index.find(CleNom(nom));
    if (it == charge.index.end()) return std::nullopt;
    return charge.enregistrements[it->second];
}

const std::vector<EntreeListePort>& AnnuaireLu::ListePort() const {
    return Charge(listePort_, NomFichierListePort).enregistrements;
}
const std::vector<PortPrincipal>& AnnuaireLu::Principaux() const {
    return Charge(principaux_, NomFichierPrincipaux).enregistrements;
}
const std::vector<PortRattache>& AnnuaireLu::Rattaches() const {
    return Charge(rattaches_, NomFichierRattaches).enregistrements;
}

std::optional<EntreeListePort> AnnuaireLu::TrouveEntree(std::string_view nom) const {
    return Trouve(listePort_, NomFichierListePort, nom);
}
std::optional<PortPrincipal> AnnuaireLu::TrouvePrincipal(std::string_view nom) const {
    return Trouve(principaux_, NomFichierPrincipaux, nom);
}
std::optional<PortRattache> AnnuaireLu::TrouveRattache(std::string_view nom) const {
    return Trouve(rattaches_, NomFichierRattaches, nom);
}
int AnnuaireLu::IndexDansListePort(std::string_view nom) const {
    const Fichier<EntreeListePort>& charge = Charge(listePort_, NomFichierListePort);
    const auto it = charge.index.find(CleNom(nom));
    // The map holds each record's position in file order, counted from 0, which is also its
    // position in ListePort.Dat.
    return it == charge.index.end() ? -1 : static_cast<int>(it->second);
}
std::optional<EntreeListePort> AnnuaireLu::PremiereEntree() const {
    const std::vector<EntreeListePort>& index = ListePort();
    if (index.empty()) return std::nullopt;
    return index.front();
}

}  // namespace vendrelle
