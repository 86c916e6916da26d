// SPDX-License-Identifier: GPL-3.0-or-later
#include "Selection_PortHeure.h"

#include <cmath>
#include <cstdlib>

#include "Arrondi.h"
#include "Port.h"

namespace vendrelle {

OptionHeure ChoisitOptionHeure(float fuseauChoisi, std::optional<float> fuseauTables) {
    // The tables' offset is tested first, so an offset that equals it is the usual time even when
    // it is 0. For example, tables at 1 and a chosen 1 give Usuelle, a chosen 0 gives GMT, and 5.5
    // gives Utilisateur.
    if (fuseauTables && fuseauChoisi == *fuseauTables) return OptionHeure::Usuelle;
    if (fuseauChoisi == 0) return OptionHeure::GMT;
    return OptionHeure::Utilisateur;
}

FuseauxPort ChercheFuseauxPort(const Annuaire& annuaire, const EntreeListePort& entree) {
    FuseauxPort f;
    // An entry of any other TypePort, or a name without a record, leaves both offsets empty.
    if (entree.TypePort == PortPrincipalType) {
        if (auto p = annuaire.TrouvePrincipal(entree.NomPort)) {
            f.FuseauLegal = p->FuseauLegal;
            f.FuseauTables = p->FuseauTables;
        }
    } else if (entree.TypePort == PortRattacheType) {
        if (auto r = annuaire.TrouveRattache(entree.NomPort)) {
            f.FuseauLegal = r->FuseauLegal;
            // A secondary port takes its tables' offset from its PortReference, so a missing
            // reference leaves FuseauTables empty while FuseauLegal is set.
            if (auto p = annuaire.TrouvePrincipal(r->PortReference)) f.FuseauTables = p->FuseauTables;
        }
    }
    return f;
}

}  // namespace vendrelle
