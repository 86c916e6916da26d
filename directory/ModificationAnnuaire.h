#pragma once
// A change of the port directory prepared in memory, then written as one transaction.
//
// It reads the three files once, applies the same steps as the files would undergo one by
// one (the insertion and removal rules, the in-place rewrites), and Valide writes every file
// that changed in one transaction (Transaction.h), together with any other file given with
// AjouteFichier (the start-up record, the saved list of ports). Until Valide the disk is
// untouched; after it the directory is the new one, or, on failure, still the old one.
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
    Statut Importe(std::vector<PortPrincipal> principaux, std::vector<PortRattache> rattaches);
    // Whole new contents, byte for byte (a restore, the starter directory); the reads above then
    // answer from them.
    void RemplaceOctets(const Octets& principaux, const Octets& rattaches, const Octets& index);
    // Whole new contents (a repaired directory): the files take exactly these records.
    void RemplaceTout(std::vector<PortPrincipal> principaux, std::vector<PortRattache> rattaches,
                      std::vector<EntreeListePort> index);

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
};

}  // namespace vendrelle
