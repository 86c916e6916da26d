// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The port directory: the three files of the folder "Repertoire ports" and the
// operations that keep them together.
//
//   PortPrincipaux.dat  PortPrincipal, 149 bytes, data order Z to A
//   PortRattaches.dat   PortRattache,  127 bytes, data order Z to A
//   ListePort.Dat       EntreeListePort, 38 bytes, index A to Z, one entry per port
//
// Names follow the name rule (Texte1252.h). Every change, whatever number of files it
// touches, is one transaction (Transaction.h): after a failure or a crash the files are all
// old or all new, and a failure returns a French message.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ComposantesCompletes.h"
#include "Enregistrements.h"
#include "FichierEnregistrements.h"
#include "Statut.h"
#include "SystemeFichiers.h"
#include "Transaction.h"

namespace vendrelle {

inline constexpr const char* NomFichierPrincipaux = "PortPrincipaux.dat";
inline constexpr const char* NomFichierRattaches = "PortRattaches.dat";
inline constexpr const char* NomFichierListePort = "ListePort.Dat";
inline constexpr const char* NomProvisoirePrincipaux = "PortProvisoire.dat";   // also for ListePort.Dat
inline constexpr const char* NomProvisoireRattaches = "PortRattachesProvisoire.dat";

// The record files of the folder "Repertoire ports", in the order every operation takes them. A
// backup, a restore, the cleaning of temporary files and the transactions go through this
// list: a new record file of the directory is one more line here. The side file of the
// complete constants (ComposantesCompletes.h) is CSV text, not records: it goes with them in
// every transaction (ModificationAnnuaire), backup, restore and cleaning, named on its own.
struct FichierAnnuaire {
    const char* nom;
    std::size_t longueurEnregistrement;
};
inline constexpr std::array<FichierAnnuaire, 3> FichiersAnnuaire = {{
    {NomFichierPrincipaux, 149},
    {NomFichierRattaches, 127},
    {NomFichierListePort, 38},
}};

// What reading a port needs, whether the directory is on the disk (Annuaire) or a change
// being prepared in memory (ModificationAnnuaire).
class VueAnnuaire {
public:
    virtual ~VueAnnuaire() = default;
    virtual std::optional<EntreeListePort> TrouveEntree(std::string_view nom) const = 0;
    virtual std::optional<PortPrincipal> TrouvePrincipal(std::string_view nom) const = 0;
    virtual std::optional<PortRattache> TrouveRattache(std::string_view nom) const = 0;
    // 0-based position of the port's entry in ListePort.Dat, or -1.
    virtual int IndexDansListePort(std::string_view nom) const = 0;
    virtual std::optional<EntreeListePort> PremiereEntree() const = 0;
    // The folder "Repertoire ports" (its side files are read from the disk).
    virtual const std::filesystem::path& Repertoire() const = 0;
};

class Annuaire : public VueAnnuaire {
public:
    // `repertoire`: the folder "Repertoire ports" (CheminRepertoire).
    explicit Annuaire(std::filesystem::path repertoire);

    const std::filesystem::path& Repertoire() const override { return repertoire_; }

    // Where the writes go: the disk, or a test's stand-in that stops at a chosen operation.
    void UtiliseSystemeFichiers(SystemeFichiers& systeme) { systeme_ = &systeme; }
    SystemeFichiers& Systeme() const { return *systeme_; }

    // Finishes or undoes a change interrupted by a crash, and removes leftover temporary files.
    Statut Retablit(BilanRetablissement* bilan = nullptr) const;
    // The temporary files a write of the directory may leave in its folder.
    Provisoires ProvisoiresDuRepertoire() const;

    // Creates the folder and the three files, empty, where they are missing, after Retablit.
    Statut Ouvre();

    FichierEnregistrements<PortPrincipal>& Principaux() { return principaux_; }
    FichierEnregistrements<PortRattache>& Rattaches() { return rattaches_; }
    FichierEnregistrements<EntreeListePort>& ListePort() { return listePort_; }
    const FichierEnregistrements<PortPrincipal>& Principaux() const { return principaux_; }
    const FichierEnregistrements<PortRattache>& Rattaches() const { return rattaches_; }
    const FichierEnregistrements<EntreeListePort>& ListePort() const { return listePort_; }

    // The counters of the editor: records of each file.
    int NombrePrincipaux() const { return principaux_.Compte(); }
    int NombreRattaches() const { return rattaches_.Compte(); }
    int NombrePorts() const { return listePort_.Compte(); }

    // ---- Looking up (first match by the name rule; nothing when absent) ----
    std::optional<EntreeListePort> TrouveEntree(std::string_view nom) const override;
    // 0-based position of the port's entry in ListePort.Dat, or -1.
    int IndexDansListePort(std::string_view nom) const override;
    std::optional<PortPrincipal> TrouvePrincipal(std::string_view nom) const override;
    std::optional<PortRattache> TrouveRattache(std::string_view nom) const override;
    std::optional<EntreeListePort> PremiereEntree() const override { return listePort_.Lit(1); }
    // The secondary ports whose PortReference matches `nomPrincipal`, in file order.
    std::vector<PortRattache> RattachesDe(std::string_view nomPrincipal) const;
    // FuseauLegal of the port's own record (kind taken from its index entry).
    std::optional<float> FuseauLegalDe(std::string_view nom) const;

    // ---- Changes ----
    // A new port: its data record by the data file's rule, then its index entry by the
    // index rule (TypePort 1 or 0). NomPort (and PortReference) are stored normalised.
    // Refused, with nothing written, for an empty name or a name any port already has.
    Statut InserePrincipal(PortPrincipal port);
    Statut InsereRattache(PortRattache port);

    // Removal of a port: its data record, then its index entry (SupprimePort); a principal
    // port's complete constants go with its record.
    // A name missing from a file leaves that file's records as they were.
    Statut SupprimePrincipal(std::string_view nom);
    Statut SupprimeRattache(std::string_view nom);
    Statut SupprimePort(std::string_view nom);

    // Rewrites FuseauLegal (hours) of the named port in its own record, in place; the kind
    // comes from its index entry. Nothing is written when the port is not found.
    Statut EcritFuseauLegal(std::string_view nom, float fuseauLegalHeures);

    // Adds many ports at once. The files end exactly as inserting the ports one by one
    // (InserePrincipal, InsereRattache) would leave them, but each file is written once.
    // Everything is checked first and nothing is written when a check fails: empty name,
    // a name given twice or already in the directory (either kind), a secondary port whose
    // PortReference names no principal port (of the directory or of the import), a set of
    // complete constants that is not an imported principal port's. The complete constants are
    // written in the same transaction.
    Statut ImportePorts(const std::vector<PortPrincipal>& principaux, const std::vector<PortRattache>& rattaches,
                        const std::vector<ComposantesPort>& completes = {});

private:
    std::filesystem::path repertoire_;
    SystemeFichiers* systeme_ = &SystemeFichiersReel();
    FichierEnregistrements<PortPrincipal> principaux_;
    FichierEnregistrements<PortRattache> rattaches_;
    FichierEnregistrements<EntreeListePort> listePort_;
};

}  // namespace vendrelle
