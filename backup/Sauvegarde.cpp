// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sauvegarde.h"

#include <sstream>
#include <system_error>

#include "ComposantesCompletes.h"

#include "EtatApplication.h"
#include "ModificationAnnuaire.h"
#include "Transaction.h"
#include "VerificationAnnuaire.h"

namespace fs = std::filesystem;

namespace vendrelle {

namespace {

// Adapts LitOctets to the LectureFichier signature. It is used whenever the caller passes an empty
// reader.
Statut LitParDefaut(const fs::path& chemin, Octets& contenu) { return LitOctets(chemin, contenu); }

// Lists the drive's root and the names of each directory file and of the constants side file.
// RetablitTransaction is given this list to finish or undo a backup left halfway on that drive.
Provisoires ProvisoiresDuLecteur(const fs::path& racine) {
    Provisoires p{racine, {}, {}};
    for (const FichierAnnuaire& f : FichiersAnnuaire) p.noms.push_back(f.nom);
    p.noms.push_back(NomFichierComposantes);
    return p;
}

// Uses the singular for 0 and 1 and the plural from 2, so 0 gives "0 port", 1 gives "1 port" and 2
// gives "2 ports".
std::string Pluriel(std::size_t n, const char* singulier, const char* pluriel) {
    return std::to_string(n) + " " + (n > 1 ? pluriel : singulier);
}

// The program's saved list and start-up record for the directory `vue`, joined to the change `m`.
EtatDemarrage AjouteReinitialisation(EtatApplication& etat, ModificationAnnuaire& m) {
    // The saved list is encoded from the new index and added to the same change, so it is
    // committed with the directory files or not at all.
    m.AjouteFichier(etat.SauvegardeListe().Chemin(), FichierEnregistrements<EntreeListePort>::Encode(m.Index()));
    const EtatDemarrage r = etat.DemarrageRestauration(m);
    // An empty index writes no start-up record, but r is still returned to the caller.
    if (!m.Index().empty()) {
        const auto bloc = r.Encode();
        m.AjouteFichier(etat.Demarrage().Chemin(), Octets(bloc.begin(), bloc.end()));
    }
    return r;
}

}  // namespace

// The error_code overloads keep missing or unreadable folders from throwing. An empty path, a
// file, or a folder that cannot be listed all give false.
bool LecteurUtilisable(const fs::path& racine) {
    std::error_code ec;
    if (racine.empty() || !fs::is_directory(racine, ec)) return false;
    fs::directory_iterator it(racine, ec);
    return !ec;
}

Statut SauvegardeAnnuaire(const fs::path& repertoire, const fs::path& racine, SystemeFichiers& systeme) {
    // Every failure of a backup gives the same message, whatever its cause.
    if (!LecteurUtilisable(racine)) return Statut::Echec(MessageSauvegardeImpossible);
    // An older backup stopped halfway is finished or undone before it is replaced.
    if (!RetablitTransaction(racine, systeme, {ProvisoiresDuLecteur(racine)})) return Statut::Echec(MessageSauvegardeImpossible);
    Transaction t(racine, systeme);
    for (const FichierAnnuaire& f : FichiersAnnuaire) {
        Octets contenu;
        // A missing or unreadable directory file ends the backup before t.Valide is reached.
        if (!LitOctets(repertoire / f.nom, contenu)) return Statut::Echec(MessageSauvegardeImpossible);
        // Only whole records travel; a trailing part-record is left behind.
        contenu.resize(contenu.size() / f.longueurEnregistrement * f.longueurEnregistrement);
        t.Remplace(racine / f.nom, std::move(contenu));
    }
    // The complete constants travel with them, as the program can use them; a directory without any writes
    // the header alone, so that no set of an older backup stays on the drive.
    Octets completes;
    std::error_code ec;
    // symlink_status treats a link as present even when its target is gone, so such a link fails
    // the read. A file that exists but cannot be read stops the backup, while an absent file
    // leaves `completes` empty.
    if (fs::exists(fs::symlink_status(repertoire / NomFichierComposantes, ec)) &&
        !LitOctets(repertoire / NomFichierComposantes, completes))
        return Statut::Echec(MessageSauvegardeImpossible);
    int ecartees = 0;
    // The drive receives text rebuilt by TexteCsvComposantes from the lines that
    // LitComposantesLisibles accepts, not the bytes as read. Empty input still yields the header.
    const std::string texte = TexteCsvComposantes(LitComposantesLisibles(
        std::string_view(reinterpret_cast<const char*>(completes.data()), completes.size()), ecartees));
    t.Remplace(racine / NomFichierComposantes, Octets(texte.begin(), texte.end()));
    // All staged files become the drive's backup together here, and a refusal gives the same
    // message as any other failure.
    if (!t.Valide()) return Statut::Echec(MessageSauvegardeImpossible);
    return Statut::Succes();
}

Statut VerifieSauvegarde(const fs::path& racine, ComptesSauvegarde& comptes, const LectureFichier& lecture,
                         SystemeFichiers& systeme) {
    const LectureFichier lit = lecture ? lecture : LectureFichier(LitParDefaut);
    if (!LecteurUtilisable(racine)) return Statut::Echec(MessagePasDeListeDePorts);
    // A write-protected drive cannot be finished: its backup is then refused only if it was left halfway.
    if (!RetablitTransaction(racine, systeme, {ProvisoiresDuLecteur(racine)}) && JournalPresent(racine))
        return Statut::Echec(std::string(MessageSauvegardeAbimee) +
                             "\nLa sauvegarde a été interrompue et le lecteur est protégé en écriture.");
    std::string defauts;
    for (std::size_t i = 0; i < FichiersAnnuaire.size(); ++i) {
        const FichierAnnuaire& f = FichiersAnnuaire[i];
        Octets& contenu = comptes.octets[i];
        if (!lit(racine / f.nom, contenu)) return Statut::Echec(MessagePasDeListeDePorts);
        // The count is rounded down to whole records, and the remainder is reported just below.
        comptes.enregistrements[i] = contenu.size() / f.longueurEnregistrement;
        if (contenu.size() % f.longueurEnregistrement != 0)
            defauts += "\n- " + std::string(f.nom) + " n'est pas fait de fiches entières (" +
                       std::to_string(contenu.size()) + " octets).";
    }
    // The complete constants, absent from a backup made before they existed: the directory loaded then has none.
    comptes.composantes.reset();
    comptes.portsComplets = 0;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(racine / NomFichierComposantes, ec))) {
        Octets contenu;
        std::vector<ComposantesPort> ports;
        if (!lit(racine / NomFichierComposantes, contenu)) {
            defauts += "\n- " + std::string(NomFichierComposantes) + " est illisible.";
        } else {
            std::istringstream texte(std::string(contenu.begin(), contenu.end()));
            if (Statut s = LitCsvComposantes(texte, ports); !s)
                defauts += "\n- " + std::string(NomFichierComposantes) + ", " + s.message;
        }
        // These are set even when the parse failed. In that case `defauts` is not empty and the
        // check fails a few lines further on.
        comptes.portsComplets = ports.size();
        comptes.composantes = std::move(contenu);
    }
    // NombrePorts is the record count of the index file. When it is zero, the drive is "no list"
    // even if other files had defects.
    if (comptes.NombrePorts() == 0) return Statut::Echec(MessagePasDeListeDePorts);
    if (!defauts.empty()) return Statut::Echec(MessageSauvegardeAbimee + defauts);
    // Any repair or warning refuses the drive. With 13 lines, the first 10 are listed and then "et
    // 3 autre(s)." is added.
    const DiagnosticAnnuaire d = DiagnostiqueAnnuaire(comptes.octets[0], comptes.octets[1], comptes.octets[2]);
    if (!d.Entier()) {
        std::vector<std::string> lignes = d.reparations;
        lignes.insert(lignes.end(), d.avertissements.begin(), d.avertissements.end());
        for (std::size_t k = 0; k < lignes.size() && k < 10; ++k) defauts += "\n- " + lignes[k];
        if (lignes.size() > 10) defauts += "\n- et " + std::to_string(lignes.size() - 10) + " autre(s).";
        return Statut::Echec(MessageSauvegardeAbimee + defauts);
    }
    return Statut::Succes();
}

// A negative current count is shown as 0 ports.
std::string QuestionChargement(const ComptesSauvegarde& c, int portsActuels) {
    return "Le lecteur contient un annuaire de " + Pluriel(c.NombrePorts(), "port", "ports") + " (" +
           Pluriel(c.enregistrements[0], "port principal", "ports principaux") + " et " +
           Pluriel(c.enregistrements[1], "port rattaché", "ports rattachés") +
           ").\n\nIl remplacera l'annuaire actuel de " +
           Pluriel(static_cast<std::size_t>(std::max(portsActuels, 0)), "port", "ports") +
           ", qui sera perdu s'il n'a pas été sauvegardé.\n\n" +
           // A backup of an older version: its ports lose the accuracy of their complete constants.
           (c.composantes ? std::string()
                          : std::string("Cette sauvegarde ne contient pas de constantes complètes : ses ports seront "
                                        "calculés sur leurs dix composantes.\n\n")) +
           "Voulez-vous charger l'annuaire du lecteur ?";
}

Statut ChargeAnnuaire(EtatApplication& etat, const fs::path& racine, const LectureFichier& lecture) {
    ComptesSauvegarde comptes;
    if (Statut s = VerifieSauvegarde(racine, comptes, lecture, etat.Repertoire().Systeme()); !s) return s;

    const std::string echec = "Le chargement de l'annuaire a échoué ; l'annuaire du programme est resté tel qu'il était.";
    // A read failure here comes before anything is written, so the directory is untouched.
    ModificationAnnuaire m(etat.Repertoire());
    if (!m.Lecture()) return Statut::Echec(echec + "\n" + m.Lecture().message);
    m.RemplaceOctets(comptes.octets[0], comptes.octets[1], comptes.octets[2]);
    // The side file replaced too, even by nothing: the program's own sets belong to the directory replaced.
    m.RemplaceComposantes(comptes.composantes);
    const EtatDemarrage r = AjouteReinitialisation(etat, m);
    if (Statut s = m.Valide(); !s) return Statut::Echec(echec + "\n" + s.message);
    // The start-up state is adopted only after the commit, so the state in memory never runs ahead
    // of the files.
    etat.AdopteDemarrage(r);
    return Statut::Succes();
}

// Rebuilds the list and the start-up record from the current index in one change, without touching
// the directory files. An empty index leaves the start-up state as it was.
Statut Reinitialise(EtatApplication& etat) {
    ModificationAnnuaire m(etat.Repertoire());
    if (!m.Lecture()) return m.Lecture();
    const EtatDemarrage r = AjouteReinitialisation(etat, m);
    if (Statut s = m.Valide(); !s) return s;
    if (!m.Index().empty()) etat.AdopteDemarrage(r);
    return Statut::Succes();
}

}  // namespace vendrelle
