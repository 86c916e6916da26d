#include "Sauvegarde.h"

#include <system_error>

#include "EtatApplication.h"

namespace fs = std::filesystem;

namespace vendrelle {

namespace {

Statut LitParDefaut(const fs::path& chemin, Octets& contenu) { return LitOctets(chemin, contenu); }

// Only whole records travel; a trailing part-record is left behind.
void GardeEnregistrementsEntiers(Octets& contenu, std::size_t longueur) {
    contenu.resize(contenu.size() / longueur * longueur);
}

fs::path NomProvisoire(const fs::path& dossier, const char* nom, const char* suffixe) {
    return dossier / (std::string(nom) + suffixe);
}

void SupprimeSansErreur(const fs::path& chemin) {
    std::error_code ec;
    fs::remove(chemin, ec);
}

}  // namespace

bool LecteurUtilisable(const fs::path& racine) {
    std::error_code ec;
    if (racine.empty() || !fs::is_directory(racine, ec)) return false;
    fs::directory_iterator it(racine, ec);
    return !ec;
}

Statut SauvegardeAnnuaire(const fs::path& repertoire, const fs::path& racine) {
    if (!LecteurUtilisable(racine)) return Statut::Echec(MessageSauvegardeImpossible);
    std::array<fs::path, 3> prets;
    auto abandonne = [&]() {
        for (const fs::path& p : prets)
            if (!p.empty()) SupprimeSansErreur(p);
        return Statut::Echec(MessageSauvegardeImpossible);
    };
    for (std::size_t i = 0; i < FichiersAnnuaire.size(); ++i) {
        const FichierAnnuaire& f = FichiersAnnuaire[i];
        Octets contenu;
        if (!LitOctets(repertoire / f.nom, contenu)) return abandonne();
        GardeEnregistrementsEntiers(contenu, f.longueurEnregistrement);
        // Complete on the drive under a temporary name first: a name of the directory never holds half a file.
        const fs::path pret = NomProvisoire(racine, f.nom, ".nouveau");
        if (!RemplaceAtomiquement(pret, NomProvisoire(racine, f.nom, ".provisoire"), contenu)) return abandonne();
        prets[i] = pret;
    }
    for (std::size_t i = 0; i < FichiersAnnuaire.size(); ++i) {
        std::error_code ec;
        fs::rename(prets[i], racine / FichiersAnnuaire[i].nom, ec);
        if (ec) return abandonne();
        prets[i].clear();
    }
    return Statut::Succes();
}

Statut VerifieSauvegarde(const fs::path& racine, ComptesSauvegarde& comptes, const LectureFichier& lecture) {
    const LectureFichier lit = lecture ? lecture : LectureFichier(LitParDefaut);
    if (!LecteurUtilisable(racine)) return Statut::Echec(MessagePasDeListeDePorts);
    for (std::size_t i = 0; i < FichiersAnnuaire.size(); ++i) {
        const FichierAnnuaire& f = FichiersAnnuaire[i];
        Octets contenu;
        if (!lit(racine / f.nom, contenu)) return Statut::Echec(MessagePasDeListeDePorts);
        if (contenu.size() <= 4) return Statut::Echec(MessagePasDeListeDePorts);
        comptes.enregistrements[i] = contenu.size() / f.longueurEnregistrement;
    }
    return Statut::Succes();
}

Statut ChargeAnnuaire(EtatApplication& etat, const fs::path& racine, const LectureFichier& lecture) {
    const LectureFichier lit = lecture ? lecture : LectureFichier(LitParDefaut);
    ComptesSauvegarde comptes;
    if (Statut s = VerifieSauvegarde(racine, comptes, lit); !s) return s;

    const fs::path repertoire = etat.CheminRepertoire();
    const std::string echec =
        "Le chargement de l'annuaire a échoué ; l'annuaire du programme est resté tel qu'il était.";
    std::array<Octets, 3> nouveaux;
    std::array<Octets, 3> anciens;
    for (std::size_t i = 0; i < FichiersAnnuaire.size(); ++i) {
        const FichierAnnuaire& f = FichiersAnnuaire[i];
        if (!lit(racine / f.nom, nouveaux[i])) return Statut::Echec(echec);
        nouveaux[i].resize(std::min(nouveaux[i].size(), comptes.enregistrements[i] * f.longueurEnregistrement));
        if (!LitOctets(repertoire / f.nom, anciens[i])) return Statut::Echec(echec);
    }

    std::array<fs::path, 3> prets;
    auto nettoie = [&]() {
        for (const fs::path& p : prets)
            if (!p.empty()) SupprimeSansErreur(p);
    };
    for (std::size_t i = 0; i < FichiersAnnuaire.size(); ++i) {
        const FichierAnnuaire& f = FichiersAnnuaire[i];
        const fs::path pret = NomProvisoire(repertoire, f.nom, ".charge");
        if (Statut s = RemplaceAtomiquement(pret, NomProvisoire(repertoire, f.nom, ".provisoire"), nouveaux[i]); !s) {
            nettoie();
            return Statut::Echec(echec + "\n" + s.message);
        }
        prets[i] = pret;
    }
    for (std::size_t i = 0; i < FichiersAnnuaire.size(); ++i) {
        std::error_code ec;
        fs::rename(prets[i], repertoire / FichiersAnnuaire[i].nom, ec);
        if (ec) {
            // Put back the files already swapped, so the three stay together.
            for (std::size_t j = 0; j < i; ++j) {
                const FichierAnnuaire& f = FichiersAnnuaire[j];
                RemplaceAtomiquement(repertoire / f.nom, NomProvisoire(repertoire, f.nom, ".provisoire"), anciens[j]);
            }
            nettoie();
            return Statut::Echec(echec);
        }
        prets[i].clear();
    }
    return Reinitialise(etat);
}

Statut Reinitialise(EtatApplication& etat) {
    const std::vector<EntreeListePort> index = etat.Repertoire().ListePort().LitTout();
    if (Statut s = etat.SauvegardeListe().EcritTout(index); !s) return s;
    if (index.empty()) return Statut::Succes();
    return etat.ChargePortCourantRestauration();
}

}  // namespace vendrelle
