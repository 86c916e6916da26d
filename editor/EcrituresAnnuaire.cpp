// SPDX-License-Identifier: GPL-3.0-or-later
#include "EcrituresAnnuaire.h"

#include <algorithm>

#include "Texte1252.h"

namespace vendrelle {

void RepointeRattaches(ModificationAnnuaire& m, std::string_view ancienneReference, std::string_view nouvelleReference,
                       float fuseauLegalHeures, const Corrections& ajout) {
    bool trouve = false;
    // The first pass only looks. Records are reached through RattachesEnPlace only when at least
    // one port will change.
    for (const PortRattache& p : m.Rattaches()) trouve = trouve || NomsCorrespondent(p.PortReference, ancienneReference);
    if (!trouve) return;
    for (PortRattache& p : m.RattachesEnPlace()) {
        if (!NomsCorrespondent(p.PortReference, ancienneReference)) continue;
        p.PortReference = NomStocke(nouvelleReference);
        p.FuseauLegal = fuseauLegalHeures;
        // The eight corrections, in the order of the indices of `ajout`.
        float* corrections[8] = {&p.CorHeurePMVE, &p.CorHeurePMME, &p.CorHautPMVE, &p.CorHautPMME,
                                 &p.CorHeureBMVE, &p.CorHeureBMME, &p.CorHautBMVE, &p.CorHautBMME};
        // The sum is done in double and rounded once to float.
        for (std::size_t k = 0; k < 8; ++k) *corrections[k] = static_cast<float>(double(*corrections[k]) + ajout[k]);
    }
}

Statut RepointeRattaches(Annuaire& annuaire, std::string_view ancienneReference, std::string_view nouvelleReference,
                         float fuseauLegalHeures, const Corrections& ajout) {
    ModificationAnnuaire m(annuaire);
    // A failed read is returned as it is, and nothing is written.
    if (!m.Lecture()) return m.Lecture();
    RepointeRattaches(m, ancienneReference, nouvelleReference, fuseauLegalHeures, ajout);
    return m.Valide();
}

void SupprimeRattachesDe(ModificationAnnuaire& m, std::string_view nomPrincipal) {
    // Each pass removes one record, so it ends.
    for (;;) {
        // The list is taken again on each pass, because each removal changes it.
        const auto& tous = m.Rattaches();
        const auto it = std::find_if(tous.begin(), tous.end(),
                                     [&](const PortRattache& p) { return NomsCorrespondent(p.PortReference, nomPrincipal); });
        if (it == tous.end()) return;
        // SupprimeRattacheNumero counts from 1: the first record of the list is number 1.
        m.SupprimeRattacheNumero(static_cast<int>(it - tous.begin()) + 1);
    }
}

bool ChangeConstantesCompletes(const PortPrincipal& avant, const PortPrincipal& apres) {
    // Exact comparison: the boxes show each Single in its shortest exact text, so a box left alone
    // gives back the same value.
    return avant.Amplitude != apres.Amplitude || avant.Situation != apres.Situation || avant.Zo != apres.Zo ||
           avant.FuseauTables != apres.FuseauTables;
}

std::string PhraseAbandonComposantes(std::size_t nombre) {
    return "Les constantes complètes de ce port (" + std::to_string(nombre) + " composantes) seront abandonnées.";
}

Statut AppliqueModification(ModificationAnnuaire& m, const PlanModification& plan) {
    const bool ciblePrincipal = plan.principal.has_value();
    // Removing the record drops the set: it is taken first when it follows the port.
    std::optional<std::vector<ComposanteHarmonique>> completes;
    // The complete constants are taken before SupprimePrincipal, which drops them with the record.
    // A principal port turned secondary never takes them, so it loses them.
    if (plan.stockePrincipal && ciblePrincipal && !plan.abandonneComposantes) completes = m.ComposantesDe(plan.portEdite);
    // Secondary ports not kept are removed while they still name the old port.
    if (plan.aRattaches && !plan.conserveRattaches) SupprimeRattachesDe(m, plan.portEdite);
    if (plan.stockePrincipal && ciblePrincipal) {
        // The ports kept follow the new name, in the time of its tables.
        if (plan.aRattaches && plan.conserveRattaches)
            RepointeRattaches(m, plan.portEdite, plan.principal->NomPort, plan.fuseauTablesHeures);
        m.SupprimePrincipal(plan.portEdite);
        // An insertion refused leaves the prepared directory half changed. The caller returns the
        // failure and does not call Valide, so nothing is written.
        if (Statut s = m.InserePrincipal(*plan.principal); !s) return s;
        // The saved set is attached under the new name, after the new record exists.
        if (completes) m.DefinitComposantes(plan.principal->NomPort, std::move(*completes));
        return Statut::Succes();
    }
    if (plan.stockePrincipal) {
        m.SupprimePrincipal(plan.portEdite);
        // The kept secondary ports are re-pointed only after the new secondary record is in place.
        // They take its reference and its corrections added to theirs.
        if (Statut s = m.InsereRattache(*plan.rattache); !s) return s;
        // The ports kept go to the new reference port, their corrections increased by those of the
        // port that now stands between them.
        if (plan.aRattaches && plan.conserveRattaches)
            RepointeRattaches(m, plan.portEdite, plan.rattache->PortReference, plan.fuseauTablesHeures,
                              plan.ajoutRattachesConserves);
        return Statut::Succes();
    }
    // A secondary port is removed by its shown name, then inserted again as whichever kind the
    // plan holds.
    m.SupprimeRattache(plan.portEdite);
    return ciblePrincipal ? m.InserePrincipal(*plan.principal) : m.InsereRattache(*plan.rattache);
}

void AppliqueSuppression(ModificationAnnuaire& m, std::string_view nom, bool cascade) {
    // An unknown name removes nothing.
    const auto entree = m.TrouveEntree(nom);
    if (!entree) return;
    // Any kind other than secondary is treated as principal.
    if (entree->TypePort != PortRattacheType) {
        if (cascade) SupprimeRattachesDe(m, nom);
        m.SupprimePrincipal(nom);
    } else {
        m.SupprimeRattache(nom);
    }
}

namespace {

// Marks the failure as bad input. A read or write failure is returned without this mark.
ResultatOperation Refus(std::string message) { return {Statut::Echec(std::move(message)), true}; }

std::string Guillemets(std::string_view nom) { return "« " + std::string(nom) + " »"; }

}  // namespace

ResultatOperation SupprimePortAnnuaire(Annuaire& annuaire, std::string_view nom, bool avecRattaches) {
    ModificationAnnuaire m(annuaire);
    if (!m.Lecture()) return {m.Lecture()};
    const auto entree = m.TrouveEntree(nom);
    if (!entree) return Refus("port inconnu " + Guillemets(NormaliseNom(nom)) + " (la liste : « maree ports »).");
    const bool principal = entree->TypePort != PortRattacheType;
    // Only a principal port can have secondary ports to count.
    const std::vector<PortRattache> rattaches = principal ? m.RattachesDe(entree->NomPort) : std::vector<PortRattache>{};
    if (!rattaches.empty() && !avecRattaches) {
        std::string liste;
        for (const PortRattache& p : rattaches) liste += "\n  " + p.NomPort;
        return Refus(Guillemets(entree->NomPort) + " a " + std::to_string(rattaches.size()) +
                     " port(s) rattaché(s), qui seraient supprimés avec lui ; ajoutez --rattaches pour le confirmer :" +
                     liste);
    }
    // The stored name is used, not the typed one. Cascading is asked only when there are secondary
    // ports.
    AppliqueSuppression(m, entree->NomPort, !rattaches.empty());
    return {m.Valide()};
}

ResultatOperation RenommePortAnnuaire(Annuaire& annuaire, std::string_view ancien, std::string_view nouveau) {
    ModificationAnnuaire m(annuaire);
    if (!m.Lecture()) return {m.Lecture()};
    const auto entree = m.TrouveEntree(ancien);
    if (!entree) return Refus("port inconnu " + Guillemets(NormaliseNom(ancien)) + " (la liste : « maree ports »).");
    // The new name in its stored form. A name that is empty once normalised is refused.
    const std::string nom = NomStocke(nouveau);
    if (nom.empty()) return Refus("Vous devez entrer le nouveau nom du port !");
    // The port may keep its own name (a change of case or spaces); any other port's name is taken,
    // as typed or once cut to its 36 characters.
    const int position = m.IndexDansListePort(entree->NomPort);
    for (int i = 0; i < static_cast<int>(m.Index().size()); ++i) {
        if (i == position) continue;
        const std::string& autre = m.Index()[static_cast<std::size_t>(i)].NomPort;
        // Both forms are checked: the name as typed, and the name cut to its stored length. A long
        // new name cannot then hide behind a cut that matches another port.
        if (NomsCorrespondent(autre, nouveau) || NomsCorrespondent(autre, nom))
            return Refus("Impossible d'enregistrer ce port car il existe déja un port du même nom.");
    }

    PlanModification plan;
    plan.portEdite = entree->NomPort;
    plan.stockePrincipal = entree->TypePort != PortRattacheType;
    if (plan.stockePrincipal) {
        auto p = m.TrouvePrincipal(entree->NomPort);
        if (!p) return {Statut::Echec("l'annuaire est incohérent : le port " + Guillemets(entree->NomPort) + " n'a pas de fiche.")};
        p->NomPort = nom;
        plan.fuseauTablesHeures = p->FuseauTables;
        plan.principal = std::move(p);
        // Looked up under the old name, before anything changes.
        plan.aRattaches = !m.RattachesDe(entree->NomPort).empty();
    } else {
        auto p = m.TrouveRattache(entree->NomPort);
        if (!p) return {Statut::Echec("l'annuaire est incohérent : le port " + Guillemets(entree->NomPort) + " n'a pas de fiche.")};
        // A secondary port cannot take the name of its own reference port.
        if (NomsCorrespondent(p->PortReference, nom)) return Refus("Un port ne peut être rattaché à lui-même !");
        p->NomPort = nom;
        plan.rattache = std::move(p);
    }
    // A failed insertion is reported as refused input. Valide is not reached, so nothing is
    // written.
    if (Statut s = AppliqueModification(m, plan); !s) return Refus(s.message);
    return {m.Valide()};
}

}  // namespace vendrelle
