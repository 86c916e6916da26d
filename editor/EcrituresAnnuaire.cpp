#include "EcrituresAnnuaire.h"

#include <algorithm>

#include "Texte1252.h"

namespace vendrelle {

CopieAnnuaire::CopieAnnuaire(const Annuaire& annuaire, Statut& statut) {
    statut = LitOctets(annuaire.Principaux().Chemin(), principaux_);
    if (statut) statut = LitOctets(annuaire.Rattaches().Chemin(), rattaches_);
    if (statut) statut = LitOctets(annuaire.ListePort().Chemin(), listePort_);
}

namespace {

template <class T>
Statut RemetSiChange(FichierEnregistrements<T>& fichier, const Octets& ancien) {
    Octets actuel;
    if (LitOctets(fichier.Chemin(), actuel) && actuel == ancien) return Statut::Succes();
    return fichier.Remplace(ancien);
}

}  // namespace

Statut CopieAnnuaire::Restaure(Annuaire& annuaire) const {
    Statut resultat = Statut::Succes();
    // Every file is tried, even after one fails, so that as much as possible is put back.
    for (Statut s : {RemetSiChange(annuaire.ListePort(), listePort_), RemetSiChange(annuaire.Rattaches(), rattaches_),
                     RemetSiChange(annuaire.Principaux(), principaux_)})
        if (!s && resultat) resultat = s;
    return resultat;
}

Statut RepointeRattaches(Annuaire& annuaire, std::string_view ancienneReference, std::string_view nouvelleReference,
                         float fuseauLegalHeures, const Corrections& ajout) {
    auto& fichier = annuaire.Rattaches();
    Octets octets;
    if (Statut s = LitOctets(fichier.Chemin(), octets); !s) return s;
    constexpr std::size_t L = PortRattache::Longueur;
    bool change = false;
    for (std::size_t debut = 0; debut + L <= octets.size(); debut += L) {
        PortRattache p = PortRattache::Decode(octets.data() + debut);
        if (!NomsCorrespondent(p.PortReference, ancienneReference)) continue;
        p.PortReference = NomStocke(nouvelleReference);
        p.FuseauLegal = fuseauLegalHeures;
        float* corrections[8] = {&p.CorHeurePMVE, &p.CorHeurePMME, &p.CorHautPMVE, &p.CorHautPMME,
                                 &p.CorHeureBMVE, &p.CorHeureBMME, &p.CorHautBMVE, &p.CorHautBMME};
        for (std::size_t k = 0; k < 8; ++k) *corrections[k] = static_cast<float>(double(*corrections[k]) + ajout[k]);
        const auto bloc = p.Encode();
        std::copy(bloc.begin(), bloc.end(), octets.begin() + static_cast<std::ptrdiff_t>(debut));
        change = true;
    }
    return change ? fichier.Remplace(octets) : Statut::Succes();
}

Statut SupprimeRattacheNumero(Annuaire& annuaire, int n) {
    auto& fichier = annuaire.Rattaches();
    std::vector<PortRattache> tous = fichier.LitTout();
    if (n < 1 || static_cast<std::size_t>(n) > tous.size()) return Statut::Succes();
    const std::string nom = tous[static_cast<std::size_t>(n - 1)].NomPort;
    tous.erase(tous.begin() + (n - 1));
    if (Statut s = fichier.EcritTout(tous); !s) return s;
    return annuaire.SupprimePort(nom);
}

}  // namespace vendrelle
