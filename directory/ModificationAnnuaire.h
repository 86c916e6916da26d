// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A change of the port directory prepared in memory, then written as one transaction.
//
// It reads the three files once, applies the same steps as the files would undergo one by
// one (the insertion and removal rules, the in-place rewrites), and Valide writes every file
// that changed in one transaction (Transaction.h), together with any other file given with
// AjouteFichier (the start-up record, the saved list of ports). Until Valide the disk is
// untouched; after it the directory is the new one, or, on failure, still the old one.
//
// The side file of the complete constants (ComposantesCompletes.h) is part of the directory and
// of the same transaction. It is read only when a change needs it (it can weigh megabytes):
// removing a principal port drops its set; a principal port inserted or imported starts without
// one (a set left under its name by a port of old is never inherited); whoever moves a set to a
// new name (a renamed port) says so with DefinitComposantes. A side file that cannot be decoded
// whole keeps, when a change rewrites it, the ports that the program can still use.
//
// The bytes written are those the step-by-step procedure would leave: records kept are
// copied byte for byte; an insertion or a removal drops a trailing part-record, an in-place
// rewrite keeps it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Annuaire.h"
#include "ComposantesCompletes.h"
#include "Enregistrements.h"
#include "FichierBrut.h"
#include "Statut.h"

namespace vendrelle {

class ModificationAnnuaire : public VueAnnuaire {
public:
    // Reads the three files of `annuaire`; Lecture() says whether that worked.
    explicit ModificationAnnuaire(Annuaire& annuaire);

    const Statut& Lecture() const { return lecture_; }

    // ---- Reading the directory as it now stands in memory ----
    const std::vector<PortPrincipal>& Principaux() const { return principaux_.enregistrements; }
    const std::vector<PortRattache>& Rattaches() const { return rattaches_.enregistrements; }
    const std::vector<EntreeListePort>& Index() const { return index_.enregistrements; }
    std::optional<EntreeListePort> TrouveEntree(std::string_view nom) const override;
    std::optional<PortPrincipal> TrouvePrincipal(std::string_view nom) const override;
    std::optional<PortRattache> TrouveRattache(std::string_view nom) const override;
    int IndexDansListePort(std::string_view nom) const override;
    std::optional<EntreeListePort> PremiereEntree() const override;
    const std::filesystem::path& Repertoire() const override { return annuaire_.Repertoire(); }
    std::vector<PortRattache> RattachesDe(std::string_view nomPrincipal) const;

    // ---- Changes (the rules of Annuaire) ----
    // Refused, with nothing changed, for an empty name or one any port already has.
    Statut InserePrincipal(PortPrincipal port);
    Statut InsereRattache(PortRattache port);
    // Record then index entry; a name missing from a file leaves that file's records as they were.
    void SupprimePrincipal(std::string_view nom);
    void SupprimeRattache(std::string_view nom);
    void SupprimePort(std::string_view nom);
    // Record n (1-based) of PortRattaches.dat, then the index entry of its name.
    void SupprimeRattacheNumero(int n);
    // In place: FuseauLegal of the named port's own record (kind from its index entry).
    void EcritFuseauLegal(std::string_view nom, float fuseauLegalHeures);
    // In place: the records of PortRattaches.dat to rewrite where they stand.
    std::vector<PortRattache>& RattachesEnPlace();
    // Many ports at once, as inserting them one by one would leave the files; checked first.
    // `completes`: the complete constants of some of the imported principal ports.
    Statut Importe(std::vector<PortPrincipal> principaux, std::vector<PortRattache> rattaches,
                   std::vector<ComposantesPort> completes = {});
    // Whole new contents, byte for byte (a restore, the starter directory); the reads above then
    // answer from them.
    void RemplaceOctets(const Octets& principaux, const Octets& rattaches, const Octets& index);
    // Whole new contents (a repaired directory): the files take exactly these records.
    void RemplaceTout(std::vector<PortPrincipal> principaux, std::vector<PortRattache> rattaches,
                      std::vector<EntreeListePort> index);

    // ---- Complete constants ----
    // The set stored under this name, whether or not it agrees with the port's record.
    std::optional<std::vector<ComposanteHarmonique>> ComposantesDe(std::string_view nom);
    // Gives the named port this set, replacing any it had.
    void DefinitComposantes(std::string_view nom, std::vector<ComposanteHarmonique> composantes);
    // Drops the named port's set; nothing when it has none.
    void RetireComposantes(std::string_view nom);
    // The whole side file (a restore, the starter directory): these bytes, or, without any, no set at all.
    void RemplaceComposantes(std::optional<Octets> contenu);

    // Another file to switch in the same transaction (in any folder).
    void AjouteFichier(const std::filesystem::path& fichier, Octets contenu);

    // Whether anything would be written.
    bool Change() const;

    // One transaction for every changed file; nothing written when nothing changed.
    Statut Valide();

private:
    template <class T>
    struct Contenu {
        std::vector<T> enregistrements;
        Octets reste;  // a trailing part-record
        Octets lu;
        bool modifie = false;
    };
    template <class T>
    static void Lit(const std::filesystem::path& chemin, Contenu<T>& c, Statut& lecture);
    template <class T>
    static Octets Encode(const Contenu<T>& c);
    template <class T>
    static void Decode(const Octets& octets, Contenu<T>& c);

    Annuaire& annuaire_;
    Statut lecture_;
    Contenu<PortPrincipal> principaux_;
    Contenu<PortRattache> rattaches_;
    Contenu<EntreeListePort> index_;
    std::vector<std::pair<std::filesystem::path, Octets>> autres_;

    // The side file: its bytes as on the disk, then (once a set must change) its ports.
    struct Completes {
        bool lu = false;
        Statut lecture;
        bool present = false;  // on the disk
        Octets surDisque;
        Octets octets;         // the current content while not decoded
        bool decode = false;
        std::vector<ComposantesPort> ports;
        bool modifie = false;
    };
    Completes completes_;
    std::filesystem::path CheminCompletes() const;
    void LitCompletes();
    void DecodeCompletes();
    Octets EncodeCompletes() const;
    std::optional<Octets> CompletesAEcrire() const;
};

}  // namespace vendrelle
