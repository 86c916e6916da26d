// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaisiePortOperations.h"

#include "ComposantesCompletes.h"
#include "EcrituresAnnuaire.h"
#include "SaisiePortModes.h"
#include "Texte1252.h"

namespace vendrelle {
namespace {

// Runs the port directory editor's operations for the window, with no widgets involved. Each
// operation asks its questions through the Interlocuteur and checks the fields. It then makes all
// its writes through one ModificationAnnuaire: Lecture, then the inserts or changes, then Valide.
// Finally it returns a Suite that tells the window what to show. The operations share the mode
// string etat_.ControleActif, the port being edited with its 1-based index, the last applied name
// and the modified flag. Charge comes first, Editer comes before EditionPort, and Retour comes
// before FinRetour.
const char* const MessageNomExistant = "Impossible d'enregistrer ce port car il existe déja un port du même nom.";
const char* const MessageReferenceInconnue = "Port de référence inconnu!";
const char* const MessagePortInconnu = "Port Sélectionné inconnu!";

// Used for a reference port whose tides are not semi-diurnal, and also for a principal port whose
// new constants fail the same test while it keeps its secondary ports.
std::string MessageNonSemiDiurne(const std::string& nom) {
    return "Le rattachement d'un port à un port principal n'est possible que si les marées sont de type "
           "semi-diurne, ce qui n'est pas le cas pour " +
           nom + " !";
}

// The comparison is <=, so a ratio equal to RapportSemiDiurneMaximal still counts as semi-diurnal.
bool EstSemiDiurne(double rapport) { return rapport <= RapportSemiDiurneMaximal; }  // false for NaN too

}  // namespace

// Both paragraphs start with eight spaces and end with a blank line.
std::string TexteAccueilEditeur() {
    const std::string retrait(8, ' ');
    return retrait +
           "Cette partie du logiciel permet de modifier les constantes harmoniques des ports principaux et de "
           "définir de nouveaux ports rattachés.\n\n" +
           retrait + "Si les données saisies sont inexactes, cela entraînera des erreurs de calcul.\n\n";
}

// annuaire_ is bound once to etat.Repertoire() and kept by reference, so etat must outlive these
// operations.
SaisiePortOperations::SaisiePortOperations(EtatApplication& etat, Interlocuteur& interlocuteur)
    : etat_(etat), annuaire_(etat.Repertoire()), interlocuteur_(interlocuteur) {}

// A failed Retablit is only reported: loading goes on, and the counters are read after it so that
// they match whatever state it left.
void SaisiePortOperations::Charge() {
    // A change interrupted earlier in this run is finished (or undone) before anything is read.
    if (Statut s = annuaire_.Retablit(); !s) Demande(GenreQuestion::ErreurEcriture, s.message);
    RecompteCompteurs();
    dernierPortApplique_.clear();
    portEdite_.clear();
    indexPortEdite_ = 0;
    annuaireModifie_ = false;
}

// Called after every write attempt, whether it succeeded or failed, so the counts shown always
// come from the directory as it now stands.
void SaisiePortOperations::RecompteCompteurs() {
    nombrePrincipaux_ = annuaire_.NombrePrincipaux();
    nombreRattaches_ = annuaire_.NombreRattaches();
    nombrePorts_ = annuaire_.NombrePorts();
}

std::vector<std::string> SaisiePortOperations::NomsDesPorts() const {
    std::vector<std::string> noms;
    // Names come in the order LitTout gives them, each passed through NomComplete.
    for (const EntreeListePort& e : annuaire_.ListePort().LitTout()) noms.push_back(NomComplete(e.NomPort));
    return noms;
}

// ModeNouveau gets the current mode as well, so it can keep that mode when neither kind is chosen.
void SaisiePortOperations::Nouveau(bool option1, bool option2) {
    portEdite_.clear();
    indexPortEdite_ = 0;
    etat_.ControleActif = ModeNouveau(option1, option2, etat_.ControleActif);
}

void SaisiePortOperations::Editer(const std::string& texteCombo2) {
    portEdite_ = texteCombo2;
    // When Cherche gives 0, portEdite_ changes but indexPortEdite_ keeps its previous value.
    if (const int n = annuaire_.ListePort().Cherche(texteCombo2)) indexPortEdite_ = n;
}

// Looks the entry up in the index, then the record itself. A secondary port also brings the
// principal record of its PortReference. Either lookup may come back empty inside the PortAffiche.
std::optional<PortAffiche> SaisiePortOperations::EditionPort() {
    const auto entree = annuaire_.TrouveEntree(portEdite_);
    if (!entree) {
        Demande(GenreQuestion::Avertissement, MessagePortInconnu);
        etat_.ControleActif.clear();
        return std::nullopt;
    }
    PortAffiche a;
    a.nomIndex = entree->NomPort;
    a.principal = entree->TypePort != PortRattacheType;
    if (a.principal) {
        a.principalPort = annuaire_.TrouvePrincipal(entree->NomPort);
    } else {
        a.rattache = annuaire_.TrouveRattache(entree->NomPort);
        if (a.rattache) a.principalPort = annuaire_.TrouvePrincipal(a.rattache->PortReference);
    }
    return a;
}

// ---- Answers that end a check ----

Suite SaisiePortOperations::Abandonne() {
    // Empties the mode and the edited port, and returns Abandon; nothing is written.
    etat_.ControleActif.clear();
    portEdite_.clear();
    indexPortEdite_ = 0;
    return {Suite::Genre::Abandon};
}

Suite SaisiePortOperations::RetourChamp(ChampCible champ, const std::string& mode) {
    // The mode is restored to `mode` because the answers given so far may have changed it.
    etat_.ControleActif = mode;
    return {Suite::Genre::RetourChamp, champ};
}

Suite SaisiePortOperations::Recommence(const std::string& texte, ChampsSaisie& c, ChampCible champ, bool espaces,
                                       const std::string& modeCible) {
    // Any answer other than Recommencer, including a closed box, abandons the whole operation.
    if (Demande(GenreQuestion::BoiteRecommencer, texte) != Reponse::Recommencer) return Abandonne();
    // With `espaces`, the blank name box is refilled with LongueurNom spaces before the focus goes
    // back to it.
    if (espaces) (champ == ChampCible::Combo1 ? c.Combo1 : c.Combo2) = std::string(LongueurNom, ' ');
    return RetourChamp(champ, modeCible);
}

Suite SaisiePortOperations::Termine(bool videEdition) {
    etat_.ControleActif.clear();
    if (videEdition) {
        portEdite_.clear();
        indexPortEdite_ = 0;
    }
    // This flag is what makes Retour later save the index and reload a current port.
    annuaireModifie_ = true;
    RecompteCompteurs();
    return {Suite::Genre::Termine};
}

Suite SaisiePortOperations::EchoueEcriture(const Statut& echec) {
    // The transaction failed, yet the counters are still re-read. The mode is left as it was so
    // that the user can try again.
    RecompteCompteurs();
    Demande(GenreQuestion::ErreurEcriture, echec.message);
    return {Suite::Genre::EchecEcriture};
}

// positionIgnoree is 1-based, and 0 skips no entry because i + 1 is never 0. For example, renaming
// the port at position 3 skips entry 3, so keeping its own name is not a duplicate.
bool SaisiePortOperations::NomDejaPris(const std::string& nom, int positionIgnoree) const {
    // The name as typed, and as it would be stored once cut to 36 characters.
    const std::string stocke = NomStocke(nom);
    const std::vector<EntreeListePort> entrees = annuaire_.ListePort().LitTout();
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        if (static_cast<int>(i + 1) == positionIgnoree) continue;
        if (NomsCorrespondent(entrees[i].NomPort, nom) || NomsCorrespondent(entrees[i].NomPort, stocke)) return true;
    }
    return false;
}

// Each name goes on a new line, after `espaces` spaces and a hyphen. The result is empty when the
// port has no secondary ports, and callers test exactly that.
std::string SaisiePortOperations::ListeRattaches(const std::string& nomPrincipal, int espaces) const {
    std::string liste;
    for (const PortRattache& p : annuaire_.RattachesDe(nomPrincipal))
        liste += "\n" + std::string(static_cast<std::size_t>(espaces), ' ') + "-" + RetireEspaces(p.NomPort);
    return liste;
}

// ---- "&Appliquer" ----

Suite SaisiePortOperations::Appliquer(ChampsSaisie& c) {
    // The mode is copied because the operations below rewrite etat_.ControleActif.
    const std::string mode = etat_.ControleActif;
    if (CommencePar(mode, 'N')) {
        dernierPortApplique_ = NormaliseNom(c.Combo2);
        return EnregistreNouveauPort(c);
    }
    // Any other mode starting with E, except EP and ER, records the name but writes nothing unless
    // it is EPM or ERM.
    if (CommencePar(mode, 'E') && mode != "EP" && mode != "ER") {
        dernierPortApplique_ = NormaliseNom(c.Combo2);
        if (mode == "EPM" || mode == "ERM") return Modification(c);
    }
    return {};
}

// Returns nothing when every check passes, otherwise the Suite the caller must return at once.
std::optional<Suite> SaisiePortOperations::VerifieReference(ChampsSaisie& c, bool modification,
                                                             const std::string& modeCible) {
    using enum ChampCible;
    // Reset first, so a refused reference or a principal one leaves no stale corrections behind.
    ajustementCorrections_ = {};
    if (EstBlanc(c.Combo1))
        return Recommence("Vous devez entrer le nom du port de référence !", c, Combo1, true, modeCible);
    // Its name as it was shown is the port too: naming it would attach the port to itself.
    if (modification && (NomsCorrespondent(c.Combo1, c.Combo2) || NomsCorrespondent(c.Combo1, portEdite_)))
        return Recommence("Un port ne peut être rattaché à lui-même !", c, Combo1, false, modeCible);
    const auto entree = annuaire_.TrouveEntree(c.Combo1);
    if (!entree) return Recommence(MessageReferenceInconnue, c, Combo1, false, modeCible);

    // Example: the user types B, which is secondary and attached to A. The reference becomes A,
    // and B's corrections are kept in ajustementCorrections_.
    const std::string nomDonne = NormaliseNom(c.Combo1);
    std::string reference = nomDonne;
    if (entree->TypePort == PortRattacheType) {
        // A secondary port named as reference: its own principal port is taken instead,
        // with its corrections added to those typed.
        const auto intermediaire = annuaire_.TrouveRattache(nomDonne);
        if (!intermediaire) return Recommence(MessageReferenceInconnue, c, Combo1, false, modeCible);
        reference = NormaliseNom(intermediaire->PortReference);
        // Catches the case where the intermediate's principal port is the very port being changed,
        // so the chain would loop back to it.
        if (modification && (NomsCorrespondent(reference, portEdite_) || NomsCorrespondent(reference, c.Combo2)))
            return Recommence(nomDonne + " est rattaché à " + reference +
                                  " : un port ne peut pas être rattaché à l'un de ses propres ports rattachés !",
                              c, Combo1, false, modeCible);
        if (!annuaire_.TrouvePrincipal(reference)) {
            // Attaching the port there would leave it without constants.
            Demande(GenreQuestion::Avertissement,
                    nomDonne + " est rattaché à " + reference +
                        ", qui ne figure pas parmi les ports principaux de l'annuaire. Choisissez un autre port de "
                        "référence.");
            // Unlike the retry boxes, this does not offer an abandon: the focus simply returns to
            // the reference box.
            return RetourChamp(Combo1, modeCible);
        }
        // Kept before the question. If the user then cancels, the next call resets it at the start
        // anyway.
        ajustementCorrections_ = CorrectionsDe(*intermediaire);
        if (Demande(GenreQuestion::Avis, nomDonne + " n'est pas un port principal, mais est rattaché à " + reference +
                                             ". Le nouveau port sera donc affecté à ce port de référence et les "
                                             "corrections seront automatiquement ajustées.") != Reponse::Ok)
            return RetourChamp(Combo1, modeCible);
    }

    // The second lookup serves a principal port typed directly as well as one reached through an
    // intermediate.
    const auto principal = annuaire_.TrouvePrincipal(reference);
    if (!principal) return Recommence(MessageReferenceInconnue, c, Combo1, false, modeCible);
    if (!EstSemiDiurne(RapportSemiDiurne(principal->Amplitude))) {
        Demande(GenreQuestion::Avertissement, MessageNonSemiDiurne(reference));
        return RetourChamp(Combo1, modeCible);
    }
    // The stored secondary port always points straight at a principal port, never at another
    // secondary one.
    c.Combo1 = reference;
    if (modification) c.Combo6 = IndexDeFuseauBorne(principal->FuseauTables);
    return std::nullopt;
}

Suite SaisiePortOperations::EnregistreNouveauPort(ChampsSaisie& c) {
    using enum ChampCible;
    ajustementCorrections_ = {};
    const std::string mode = etat_.ControleActif;
    const bool principal = mode == "NP";
    // Reference checks come before the name checks, so a bad reference is reported first.
    if (!principal)
        if (auto s = VerifieReference(c, false, mode)) return *s;
    if (EstBlanc(c.Combo2)) return Recommence("Vous devez entrer le nom du nouveau port !", c, Combo2, true, mode);
    // Position 0: a new port has no entry of its own to skip.
    if (NomDejaPris(c.Combo2, 0)) return Recommence(MessageNomExistant, c, Combo2, false, mode);

    ModificationAnnuaire m(annuaire_);
    Statut s = m.Lecture();
    // Each step runs only if the previous one succeeded, so `s` holds the first failure.
    if (s) s = principal ? m.InserePrincipal(ConstruitPrincipal(c)) : m.InsereRattache(ConstruitRattache(c, ajustementCorrections_));
    if (s) s = m.Valide();
    if (!s) return EchoueEcriture(s);
    return Termine(true);
}

Suite SaisiePortOperations::Modification(ChampsSaisie& c) {
    using enum ChampCible;
    // The port's stored kind and the kind it is saved as give four combinations, which are the
    // "four procedures" below.
    const std::string mode = etat_.ControleActif;  // "EPM" or "ERM": the kind to save as
    const auto entree = annuaire_.TrouveEntree(portEdite_);
    if (!entree) {
        Demande(GenreQuestion::Avertissement, MessagePortInconnu);
        return Abandonne();
    }
    const bool stockePrincipal = entree->TypePort != PortRattacheType;
    const bool ciblePrincipal = mode == "EPM";
    const std::string nomEdite = RetireEspaces(portEdite_);

    // A principal port's complete constants hold only with its ten constants, Zo and FuseauTables, and
    // only for a principal port: the user is told before they go.
    bool abandonneComposantes = false;
    std::string question = "Voulez-vous modifier " + nomEdite + "?";
    if (stockePrincipal) {
        const auto stocke = annuaire_.TrouvePrincipal(entree->NomPort);
        const auto completes = LitComposantesDuPort(annuaire_.Repertoire(), entree->NomPort);
        if (stocke && completes) {
            // The complete constants are dropped when the port becomes secondary, or when
            // ChangeConstantesCompletes finds a change between the stored record and the fields.
            abandonneComposantes = !ciblePrincipal || ChangeConstantesCompletes(*stocke, ConstruitPrincipal(c));
            // A set that no longer agrees with the record is not in use: it goes without a word.
            if (abandonneComposantes && CompleteCorrespond(*completes, stocke->Amplitude))
                question += "\n\n" + PhraseAbandonComposantes(completes->size());
        }
    }

    // Checks shared by the four procedures.
    if (Demande(GenreQuestion::Confirmation, question) != Reponse::Oui) return Abandonne();
    // The confirmation is asked before the field checks, so a No skips them entirely.
    if (EstBlanc(c.Combo2)) return Recommence("Vous devez entrer le nouveau nom du port !", c, Combo2, true, mode);
    // The port's own position is skipped, so keeping its current name is allowed.
    if (NomDejaPris(c.Combo2, indexPortEdite_)) return Recommence(MessageNomExistant, c, Combo2, false, mode);

    ajustementCorrections_ = {};
    if (!ciblePrincipal)
        if (auto s = VerifieReference(c, true, mode)) return *s;

    // The secondary ports of a principal port: kept (and re-pointed) or removed.
    bool conserve = true;
    bool aRattaches = false;
    if (stockePrincipal) {
        const std::string liste = ListeRattaches(portEdite_, 20);
        aRattaches = !liste.empty();
        if (aRattaches) {
            const Reponse r = Demande(GenreQuestion::QuestionTroisVoies,
                                      "En modifiant " + nomEdite +
                                          ", voulez-vous conserver les ports qui y sont rattachés ?\n A savoir:" + liste);
            if (r == Reponse::Annuler) return Abandonne();
            conserve = r == Reponse::Oui;
            // Secondary ports that stay attached need their principal port's new constants to
            // remain semi-diurnal. If they do not, the mode is forced back to EPM and no box gets
            // the focus.
            if (conserve && ciblePrincipal && !EstSemiDiurne(RapportSemiDiurne(c))) {
                Demande(GenreQuestion::Avertissement,
                        MessageNonSemiDiurne(nomEdite) +
                            "\nVérifiez les constantes harmoniques, le rapport (Ao1+Ak1)/(As2+Am2) doit être "
                            "inférieur à 0,25.");
                return RetourChamp(Aucun, "EPM");
            }
        }
    }

    // Every check has passed: the writes, in the order of the procedure, as one transaction.
    PlanModification plan;
    plan.portEdite = portEdite_;
    plan.stockePrincipal = stockePrincipal;
    plan.aRattaches = aRattaches;
    plan.conserveRattaches = conserve;
    // The index chosen in Combo6 is turned into hours and stored as a float.
    plan.fuseauTablesHeures = static_cast<float>(FuseauDeIndex(c.Combo6));
    plan.abandonneComposantes = abandonneComposantes;
    if (ciblePrincipal) {
        plan.principal = ConstruitPrincipal(c);
    } else {
        plan.rattache = ConstruitRattache(c, ajustementCorrections_);
        if (stockePrincipal) {
            // Kept ports of a principal port turned secondary: the corrections as typed, added to theirs.
            ajustementCorrections_ = CorrectionsSaisies(c);
            plan.ajoutRattachesConserves = ajustementCorrections_;
        }
    }
    ModificationAnnuaire m(annuaire_);
    Statut s = m.Lecture();
    if (s) s = AppliqueModification(m, plan);
    if (s) s = m.Valide();
    if (!s) return EchoueEcriture(s);
    return Termine(true);
}

// ---- "&Supprimer" ----

Suite SaisiePortOperations::Supprimer() {
    // Deletion only applies to a port being edited, that is, in a mode starting with E. Otherwise
    // the mode is emptied and the window is laid out with no mode.
    if (!CommencePar(etat_.ControleActif, 'E')) {
        etat_.ControleActif.clear();
        return {Suite::Genre::Abandon};
    }
    // No answer means nothing was deleted, so the window shows the port again as stored.
    if (Demande(GenreQuestion::QuestionSuppression, "Voulez-vous supprimer " + RetireEspaces(portEdite_) + "?") !=
        Reponse::Oui)
        return {Suite::Genre::Reaffiche};
    return SuppressionPort();
}

Suite SaisiePortOperations::SuppressionPort() {
    const auto entree = annuaire_.TrouveEntree(portEdite_);
    const bool principal = entree && entree->TypePort != PortRattacheType;
    bool cascade = false;
    // Only a principal port that has secondary ports needs the cascade question. A No there also
    // keeps everything.
    if (principal) {
        const std::string liste = ListeRattaches(portEdite_, 55);
        if (!liste.empty()) {
            if (Demande(GenreQuestion::QuestionCascade,
                        "La suppression de " + RetireEspaces(portEdite_) +
                            " va entraîner la suppression des ports suivants qui y sont rattachés:" + liste +
                            "\nConfirmez-vous la suppression?") != Reponse::Oui)
                return {Suite::Genre::Reaffiche};
            cascade = true;
        }
    }
    // When the entry is already gone nothing is written. The Suite is returned directly, without
    // setting annuaireModifie_ or recounting.
    if (!entree) {
        etat_.ControleActif.clear();
        return {Suite::Genre::Termine};
    }

    // Secondary ports first, each its record then its entry; then the port itself; one transaction.
    ModificationAnnuaire m(annuaire_);
    Statut s = m.Lecture();
    if (s) {
        AppliqueSuppression(m, portEdite_, cascade);
        s = m.Valide();
    }
    if (!s) return EchoueEcriture(s);
    // Termine(false) leaves portEdite_ holding the deleted name. PortARendreCourant then finds it
    // missing and falls back.
    return Termine(false);
}

// ---- "&Retour" ----

std::string SaisiePortOperations::PortARendreCourant() const {
    // The port applied last; when it is gone (or none was applied, after deletions only),
    // the current port again so that what changed about it is taken in; when that is gone
    // too, the first port of the directory. Never a name the directory does not hold.
    if (annuaire_.TrouveEntree(dernierPortApplique_)) return dernierPortApplique_;
    if (annuaire_.TrouveEntree(etat_.PortCourant.NomPort)) return etat_.PortCourant.NomPort;
    // Lit takes a 1-based position, so 1 is the first entry of the index.
    if (const auto premiere = annuaire_.ListePort().Lit(1)) return premiere->NomPort;
    return {};
}

bool SaisiePortOperations::Retour() {
    // When nothing changed during the visit, there is nothing to save or reload.
    if (!annuaireModifie_) return false;
    // A failed save of the index is reported, but the current port is still reloaded.
    if (Statut s = etat_.SauvegardeListe().EcritTout(annuaire_.ListePort().LitTout()); !s)
        Demande(GenreQuestion::ErreurEcriture, s.message);
    const std::string nom = PortARendreCourant();
    if (nom.empty()) return false;  // the directory is empty: the current port stays as it was
    if (Statut s = etat_.ChargePortCourantEditeur(nom); !s) {
        Demande(GenreQuestion::ErreurEcriture, s.message);
        return false;
    }
    return true;
}

void SaisiePortOperations::FinRetour() {
    // Resets everything the visit set, so the next opening starts from Charge's state.
    annuaireModifie_ = false;
    dernierPortApplique_.clear();
    portEdite_.clear();
    etat_.ControleActif.clear();
    indexPortEdite_ = 0;
}

}  // namespace vendrelle
