#include "Maree.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <system_error>

#include "Annuaire.h"
#include "BaseDeTemps.h"
#include "Chemins.h"
#include "CourbeLignes.h"
#include "CsvPorts.h"
#include "EphemerideLignes.h"
#include "EtatApplication.h"
#include "Hauteur.h"
#include "HauteurdOLignes.h"
#include "Horloge.h"
#include "Lune.h"
#include "PeriodesLignes.h"
#include "Rattache.h"
#include "TextesCommuns.h"
#include "Texte1252.h"
#include "VersionVendrelle.h"

namespace vendrelle {

namespace fs = std::filesystem;

namespace {

// Inside this file only: a bad input (status 2) or a failure while working (status 1).
struct ErreurSaisie {
    std::string message;
};
struct ErreurTravail {
    std::string message;
};

// ---------------------------------------------------------------- arguments

const std::set<std::string> OptionsAvecValeur = {"--dossier", "--heure-legale", "--increment", "--duree",
                                                 "--seuil",   "--jours",         "--port",      "--pdf"};

struct Arguments {
    std::vector<std::string> positionnels;
    std::map<std::string, std::string> options;

    std::optional<std::string> Option(const std::string& nom) const {
        auto it = options.find(nom);
        if (it == options.end()) return std::nullopt;
        return it->second;
    }
};

Arguments AnalyseArguments(const std::vector<std::string>& args) {
    Arguments a;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            std::string valeur;
            bool valeurJointe = false;
            if (const size_t egal = arg.find('='); egal != std::string::npos) {
                valeur = arg.substr(egal + 1);
                arg = arg.substr(0, egal);
                valeurJointe = true;
            }
            if (arg == "--aide" || arg == "--help" || arg == "--version") {
                a.options[arg] = "";
                continue;
            }
            if (!OptionsAvecValeur.count(arg)) throw ErreurSaisie{"option inconnue « " + arg + " »."};
            if (!valeurJointe) {
                if (i + 1 >= args.size()) throw ErreurSaisie{"l'option « " + arg + " » attend une valeur."};
                valeur = args[++i];
            }
            if (!a.options.emplace(arg, valeur).second) throw ErreurSaisie{"l'option « " + arg + " » est donnée deux fois."};
        } else if (arg == "-h") {
            a.options["--aide"] = "";
        } else {
            a.positionnels.push_back(arg);
        }
    }
    return a;
}

void VerifieForme(const Arguments& a, const std::string& commande, size_t nombrePositionnels, const std::string& forme,
                  const std::set<std::string>& optionsPermises) {
    if (a.positionnels.size() - 1 != nombrePositionnels)
        throw ErreurSaisie{"usage : maree " + forme + " (voir « maree --aide »)."};
    for (const auto& [nom, valeur] : a.options)
        if (nom != "--dossier" && !optionsPermises.count(nom))
            throw ErreurSaisie{"l'option « " + nom + " » est sans objet pour la commande « " + commande + " »."};
}

// ---------------------------------------------------------------- values

int Entier(const std::string& texte) {
    if (texte.empty() || texte.size() > 6 || texte.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(texte);
}

Date LitDate(const std::string& texte) {
    static const std::regex forme(R"((\d{4})-(\d{1,2})-(\d{1,2}))");
    std::smatch m;
    if (!std::regex_match(texte, m, forme))
        throw ErreurSaisie{"date « " + texte + " » mal formée ; la forme attendue est AAAA-MM-JJ."};
    const Date d{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
    if (d.annee < 1582 || d.annee > 9999) throw ErreurSaisie{"date « " + texte + " » : l'année va de 1582 à 9999."};
    if (d.mois < 1 || d.mois > 12) throw ErreurSaisie{"date « " + texte + " » : le mois va de 01 à 12."};
    if (d.jour < 1 || d.jour > NombreJoursDuMois(d.annee, d.mois))
        throw ErreurSaisie{"date « " + texte + " » : ce jour n'existe pas dans ce mois."};
    return d;
}

std::pair<int, int> LitMois(const std::string& texte) {
    static const std::regex forme(R"((\d{4})-(\d{1,2}))");
    std::smatch m;
    if (!std::regex_match(texte, m, forme))
        throw ErreurSaisie{"mois « " + texte + " » mal formé ; la forme attendue est AAAA-MM."};
    const int annee = std::stoi(m[1]), mois = std::stoi(m[2]);
    if (annee < 1582 || annee > 9999) throw ErreurSaisie{"mois « " + texte + " » : l'année va de 1582 à 9999."};
    if (mois < 1 || mois > 12) throw ErreurSaisie{"mois « " + texte + " » : le mois va de 01 à 12."};
    return {annee, mois};
}

struct Heure {
    int h = 0, m = 0, s = 0;
};

Heure LitHeure(const std::string& texte) {
    static const std::regex forme(R"((\d{1,2}):(\d{2})(?::(\d{2}))?)");
    std::smatch m;
    if (!std::regex_match(texte, m, forme))
        throw ErreurSaisie{"heure « " + texte + " » mal formée ; la forme attendue est HH:MM ou HH:MM:SS."};
    Heure h{std::stoi(m[1]), std::stoi(m[2]), m[3].matched ? std::stoi(m[3]) : 0};
    if (h.h > 23 || h.m > 59 || h.s > 59)
        throw ErreurSaisie{"heure « " + texte + " » : les heures vont de 0 à 23, les minutes et les secondes de 0 à 59."};
    return h;
}

float LitFuseau(const std::string& texte) {
    static const std::regex forme(R"([+-]?\d{1,2}([.,]\d+)?)");
    if (!std::regex_match(texte, forme))
        throw ErreurSaisie{"heure légale « " + texte + " » mal formée ; un décalage en heures est attendu, par exemple 1, -3.5 ou +5.5."};
    std::string t = texte;
    for (char& c : t)
        if (c == ',') c = '.';
    const double v = std::strtod(t.c_str(), nullptr);
    if (std::fabs(v) > 13 || std::fmod(v * 2, 1.0) != 0)
        throw ErreurSaisie{"heure légale « " + texte + " » : un multiple de 0.5 heure entre -13 et 13 est attendu."};
    return static_cast<float>(v);
}

int LitEntierBorne(const std::optional<std::string>& texte, int defaut, int min, int max, const char* option,
                   int multiple = 1) {
    if (!texte) return defaut;
    const int v = Entier(*texte);
    if (v < min || v > max || v % multiple != 0) {
        std::string attendu = "un entier de " + std::to_string(min) + " à " + std::to_string(max);
        if (multiple > 1) attendu += ", multiple de " + std::to_string(multiple);
        throw ErreurSaisie{std::string("option ") + option + " « " + *texte + " » : " + attendu + " est attendu."};
    }
    return v;
}

// The threshold of the period windows: whole metres 0..15 and a multiple of 5 centimetres.
std::pair<int, int> LitSeuil(const std::optional<std::string>& texte) {
    if (!texte) return {0, 0};
    static const std::regex forme(R"((\d{1,2})(?:[.,](\d{1,2}))?)");
    std::smatch m;
    const std::string erreur = "option --seuil « " + *texte + " » : une hauteur de 0 à 15.95 m par pas de 0.05 m est attendue.";
    if (!std::regex_match(*texte, m, forme)) throw ErreurSaisie{erreur};
    const int metres = std::stoi(m[1]);
    int centimetres = 0;
    if (m[2].matched) centimetres = std::stoi(m[2]) * (m[2].length() == 1 ? 10 : 1);
    if (metres > 15 || centimetres % 5 != 0) throw ErreurSaisie{erreur};
    return {metres, centimetres / 5};
}

// ---------------------------------------------------------------- folders and ports

struct Dossiers {
    fs::path programme;
    Chemins chemins;
};

Dossiers TrouveDossiers(const Arguments& a, const ContexteMaree& contexte) {
    fs::path executable = contexte.dossierProgramme;
    if (auto dossier = a.Option("--dossier")) {
        std::error_code ec;
        if (!fs::is_directory(*dossier, ec)) throw ErreurSaisie{"dossier « " + *dossier + " » introuvable."};
        executable = *dossier;
    }
    // The same rule as the program: installed or portable.
    Dossiers d;
    d.programme = DossierDonneesLivrees(executable);
    d.chemins = DefinitCheminsProgramme(executable, contexte.dossierDonneesUtilisateur);
    return d;
}

bool AnnuaireExiste(const fs::path& repertoire) {
    std::error_code ec;
    for (const char* f : {NomFichierPrincipaux, NomFichierRattaches, NomFichierListePort})
        if (fs::exists(repertoire / f, ec)) return true;
    return false;
}

// The directory the program would read: its own, or, before its very first start, the starter
// directory it would copy then. Read in place; nothing is created or copied.
Annuaire AnnuaireALire(const Dossiers& d) {
    const fs::path depart = d.programme / NomDossierAnnuaireDepart;
    std::error_code ec;
    if (!AnnuaireExiste(d.chemins.CheminRepertoire) && fs::is_directory(depart, ec)) return Annuaire(depart);
    return Annuaire(d.chemins.CheminRepertoire);
}

// The port as ChargePortCourant builds it (a secondary port with its reference port's constants
// and table zone), without writing anything; legal time from its own record.
Port ChargePort(const Annuaire& annuaire, const std::string& nom) {
    if (!annuaire.TrouveEntree(nom)) throw ErreurSaisie{"port inconnu « " + nom + " » (la liste : « maree ports »)."};
    Port r;
    const std::optional<float> fuseauPropre = RemplitDepuisAnnuaire(annuaire, nom, r);
    if (!fuseauPropre)
        throw ErreurTravail{"l'annuaire est incohérent : le port « " + r.NomPort + " » n'a pas de fiche."};
    if (!r.EstPrincipal() && !annuaire.TrouvePrincipal(r.PortReference))
        throw ErreurTravail{"l'annuaire est incohérent : le port de référence « " + r.PortReference + " » de « " +
                            r.NomPort + " » est introuvable."};
    r.FuseauLegal = *fuseauPropre;
    return r;
}

Port PortDeLaCommande(const Arguments& a, const ContexteMaree& contexte, const std::string& nom) {
    // The values first, so that a malformed offset is reported even for an unknown port.
    std::optional<float> fuseau;
    if (auto z = a.Option("--heure-legale")) fuseau = LitFuseau(*z);
    Port p = ChargePort(AnnuaireALire(TrouveDossiers(a, contexte)), nom);
    if (fuseau) p.FuseauLegal = *fuseau;
    return p;
}

void EcritLignes(std::ostream& sortie, const std::vector<std::string>& lignes) {
    for (const std::string& l : lignes) sortie << l << '\n';
}

std::string Decimales(double v, int chiffres) {
    if (std::fabs(v) < 0.5 * std::pow(10.0, -chiffres)) v = 0;  // never "-0.000"
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.*f", chiffres, v);
    return texte;
}

// ---------------------------------------------------------------- commands

const std::set<std::string> OptionsPrediction = {"--heure-legale"};

int CommandePorts(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "ports", 0, "ports", {});
    const Annuaire annuaire = AnnuaireALire(TrouveDossiers(a, c));
    for (const EntreeListePort& e : annuaire.ListePort().LitTout()) {
        std::string ligne = e.NomPort + '\t' + (e.TypePort == PortPrincipalType ? "principal" : "rattaché");
        if (e.TypePort == PortPrincipalType) {
            if (auto p = annuaire.TrouvePrincipal(e.NomPort))
                ligne += '\t' + Decimales(p->Latitude, 5) + '\t' + Decimales(p->Longitude, 5);
        } else if (auto p = annuaire.TrouveRattache(e.NomPort)) {
            ligne += '\t' + Decimales(p->Latitude, 5) + '\t' + Decimales(p->Longitude, 5) + '\t' + p->PortReference;
        }
        sortie << ligne << '\n';
    }
    return SortieSucces;
}

int CommandeHauteur(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "hauteur", 3, "hauteur PORT AAAA-MM-JJ HH:MM[:SS]", OptionsPrediction);
    const Date d = LitDate(a.positionnels[2]);
    const Heure h = LitHeure(a.positionnels[3]);
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    double hauteur = 0;
    if (p.EstPrincipal()) {
        hauteur = CalculeHauteur(p, d.annee, d.mois, d.jour, h.h, h.m, h.s);
    } else {
        // The secondary curve is continuous: read it at the exact instant, not at the rounded minute.
        const BasesRattacheResultat bases = BasesRattache(p, d.annee, d.mois, d.jour);
        const auto valeur = CalculeHauteurRattache(bases, h.h * 60.0 + h.m + h.s / 60.0);
        if (!valeur) throw ErreurTravail{"aucune pleine mer ni basse mer n'encadre cet instant pour ce port rattaché."};
        hauteur = *valeur;
    }
    sortie << Decimales(hauteur, 3) << '\n';
    return SortieSucces;
}

int CommandeJour(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "jour", 2, "jour PORT AAAA-MM-JJ", OptionsPrediction);
    const Date d = LitDate(a.positionnels[2]);
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    const CourbeJour j = CalculeCourbeJour(p, d);
    for (const ExtremeJour& e : j.Extremes) sortie << e.Ligne << '\n';
    sortie << j.Text8 << '\n' << "Phase de la lune : " << j.NumeroPhase << '\n';
    return SortieSucces;
}

int CommandeMois(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "mois", 2, "mois PORT AAAA-MM", OptionsPrediction);
    const auto [annee, mois] = LitMois(a.positionnels[2]);
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    std::vector<ExtremeMois> extremes = CalculeExtremesDuMois(p, annee, mois);
    EcritLignes(sortie, AfficheResultats(p, annee, mois, extremes));
    return SortieSucces;
}

int CommandeHauteurs(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "hauteurs", 3, "hauteurs PORT AAAA-MM-JJ HH:MM:SS --increment MIN --duree H",
                 {"--heure-legale", "--increment", "--duree"});
    DemandeHauteurs demande;
    demande.origine = LitDate(a.positionnels[2]);
    const Heure h = LitHeure(a.positionnels[3]);
    demande.heure = h.h;
    demande.minute = h.m;
    demande.seconde = h.s;
    demande.incrementMinutes = LitEntierBorne(a.Option("--increment"), 5, 5, 120, "--increment", 5);
    demande.dureeHeures = LitEntierBorne(a.Option("--duree"), 1, 1, 48, "--duree");
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    EcritLignes(sortie, ListeHauteurs(p, demande));
    return SortieSucces;
}

int CommandePeriodes(const Arguments& a, const ContexteMaree& c, std::ostream& sortie, const ConditionPeriodes& condition) {
    const std::string commande = a.positionnels[0];
    VerifieForme(a, commande, 2, commande + " PORT AAAA-MM-JJ --seuil M.CC --jours N", {"--heure-legale", "--seuil", "--jours"});
    DemandePeriodes demande;
    demande.debut = LitDate(a.positionnels[2]);
    std::tie(demande.metres, demande.pas5cm) = LitSeuil(a.Option("--seuil"));
    demande.nombreJours = LitEntierBorne(a.Option("--jours"), 1, 1, 50, "--jours");
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    EcritLignes(sortie, ListePeriodes(p, condition, demande));
    return SortieSucces;
}

int CommandeLune(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "lune", 1, "lune AAAA-MM-JJ [--port PORT]", {"--heure-legale", "--port"});
    const Date d = LitDate(a.positionnels[1]);
    float fuseau = 0;
    if (auto port = a.Option("--port"))
        fuseau = PortDeLaCommande(a, c, *port).FuseauLegal;
    else if (auto z = a.Option("--heure-legale"))
        fuseau = LitFuseau(*z);
    sortie << PhaseDeLaLune(d.annee, d.mois, d.jour, fuseau) << '\n';
    return SortieSucces;
}

int CommandeTable(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "table", 2, "table PORT AAAA-MM --pdf FICHIER", {"--heure-legale", "--pdf"});
    const auto [annee, mois] = LitMois(a.positionnels[2]);
    const auto pdf = a.Option("--pdf");
    if (!pdf || pdf->empty()) throw ErreurSaisie{"usage : maree table PORT AAAA-MM --pdf FICHIER (le fichier PDF manque)."};
    const Dossiers dossiers = TrouveDossiers(a, c);
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    if (!c.imprimeTablePdf)
        throw ErreurTravail{"l'impression du tableau de marée en PDF n'est pas disponible dans cette version de maree."};
    if (Statut s = c.imprimeTablePdf(p, annee, mois, dossiers.chemins, *pdf); !s) throw ErreurTravail{s.message};
    sortie << *pdf << '\n';
    return SortieSucces;
}

int CommandeExporte(const Arguments& a, const ContexteMaree& c, std::ostream& sortie, std::ostream& erreurs) {
    VerifieForme(a, "exporte", 0, "exporte", {});
    std::vector<std::string> avertissements;
    EcritCsvPorts(sortie, AnnuaireALire(TrouveDossiers(a, c)), avertissements);
    for (const std::string& m : avertissements) erreurs << "maree : " << m << '\n';
    return SortieSucces;
}

int CommandeImporte(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "importe", 1, "importe FICHIER.csv", {});
    const fs::path fichier = a.positionnels[1];
    std::ifstream entree(fichier, std::ios::binary);
    if (!entree) throw ErreurSaisie{"fichier « " + fichier.string() + " » illisible ou introuvable."};
    PortsCsv ports;
    if (Statut s = LitCsvPorts(entree, ports); !s) throw ErreurSaisie{fichier.filename().string() + ", " + s.message};

    // Every check against the directory the ports go into, before anything is written.
    const Dossiers dossiers = TrouveDossiers(a, c);
    if (Statut s = VerifieImport(ports, AnnuaireALire(dossiers)); !s)
        throw ErreurSaisie{fichier.filename().string() + ", " + s.message};

    Annuaire annuaire(dossiers.chemins.CheminRepertoire);
    if (!AnnuaireExiste(dossiers.chemins.CheminRepertoire)) {
        // Before the program's first start: set the folders up exactly as that start would
        // (starter directory included), so the imported ports join it instead of replacing it.
        HorlogeSysteme horloge;
        EtatApplication etat(dossiers.chemins, horloge);
        if (Statut s = etat.OuvreFichiers(dossiers.programme / NomDossierAnnuaireDepart); !s) throw ErreurTravail{s.message};
    }
    if (Statut s = annuaire.ImportePorts(ports.principaux, ports.rattaches); !s) throw ErreurTravail{s.message};
    sortie << ports.principaux.size() << " port(s) principal(aux) et " << ports.rattaches.size()
           << " port(s) rattaché(s) importés.\n";
    return SortieSucces;
}

}  // namespace

std::string AideMaree() {
    return R"(maree : prédictions de marée en ligne de commande.

Usage : maree COMMANDE [ARGUMENTS] [OPTIONS]

Commandes :
  ports                                  les ports de l'annuaire : nom, principal ou rattaché,
                                         latitude (nord positive), longitude (ouest positive),
                                         port de référence d'un port rattaché
  hauteur PORT AAAA-MM-JJ HH:MM[:SS]     la hauteur d'eau en mètres à cette heure légale
  jour PORT AAAA-MM-JJ                   les pleines et basses mers du jour, le type de marée
                                         et la phase de la lune (0 à 28)
  mois PORT AAAA-MM                      la liste du mois, comme la fenêtre mensuelle
  hauteurs PORT AAAA-MM-JJ HH:MM:SS [--increment MIN] [--duree H]
                                         la liste des hauteurs (incrément 5 à 120 minutes,
                                         multiple de 5, 5 par défaut ; durée 1 à 48 heures, 1
                                         par défaut)
  superieure PORT AAAA-MM-JJ [--seuil M.CC] [--jours N]
  inferieure PORT AAAA-MM-JJ [--seuil M.CC] [--jours N]
                                         les périodes où la hauteur d'eau est supérieure
                                         (inférieure) au seuil (0 à 15.95 m par pas de 0.05 m,
                                         0 par défaut), pendant 1 à 50 jours (1 par défaut)
  lune AAAA-MM-JJ [--port PORT]          le numéro de phase de la lune (0 à 28)
  table PORT AAAA-MM --pdf FICHIER       le tableau de marée du mois en PDF
  importe FICHIER.csv                    ajoute les ports du fichier à l'annuaire (tout ou rien)
  exporte                                écrit tous les ports de l'annuaire en CSV sur la
                                         sortie standard (format : FORMAT-CSV.md)

Options :
  --heure-legale Z   décalage de l'heure légale sur G.M.T., multiple de 0.5 entre -13 et 13
                     (par défaut celui du port ; 0 pour « lune » sans port)
  --dossier DIR      le dossier du programme dont on lit l'annuaire (par défaut celui de maree)
  --aide, -h         cette aide
  --version          la version de maree

Un nom de port qui contient des espaces s'écrit entre guillemets : maree jour "LE CONQUET" 2024-03-05.
maree ne modifie ni l'annuaire ni le port courant du programme, sauf la commande « importe ».
Code de sortie : 0 réussi, 1 échec pendant le travail, 2 saisie incorrecte.
)";
}

int ExecuteMaree(const std::vector<std::string>& arguments, const ContexteMaree& contexte, std::ostream& sortie,
                 std::ostream& erreurs) {
    try {
        const Arguments a = AnalyseArguments(arguments);
        if (a.options.count("--version")) {
            sortie << "maree " << VersionVendrelle << '\n';
            return SortieSucces;
        }
        if (a.options.count("--aide") || a.options.count("--help") ||
            (a.positionnels.size() == 1 && a.positionnels[0] == "aide")) {
            sortie << AideMaree();
            return SortieSucces;
        }
        if (a.positionnels.empty()) {
            erreurs << "maree : une commande est attendue.\n\n" << AideMaree();
            return SortieMauvaiseSaisie;
        }
        const std::string& commande = a.positionnels[0];
        if (commande == "ports") return CommandePorts(a, contexte, sortie);
        if (commande == "hauteur") return CommandeHauteur(a, contexte, sortie);
        if (commande == "jour") return CommandeJour(a, contexte, sortie);
        if (commande == "mois") return CommandeMois(a, contexte, sortie);
        if (commande == "hauteurs") return CommandeHauteurs(a, contexte, sortie);
        if (commande == "superieure") return CommandePeriodes(a, contexte, sortie, ConditionSuperieure);
        if (commande == "inferieure") return CommandePeriodes(a, contexte, sortie, ConditionInferieure);
        if (commande == "lune") return CommandeLune(a, contexte, sortie);
        if (commande == "table") return CommandeTable(a, contexte, sortie);
        if (commande == "importe") return CommandeImporte(a, contexte, sortie);
        if (commande == "exporte") return CommandeExporte(a, contexte, sortie, erreurs);
        throw ErreurSaisie{"commande inconnue « " + commande + " » (voir « maree --aide »)."};
    } catch (const ErreurSaisie& e) {
        erreurs << "maree : " << e.message << '\n';
        return SortieMauvaiseSaisie;
    } catch (const ErreurTravail& e) {
        erreurs << "maree : " << e.message << '\n';
        return SortieEchec;
    } catch (const std::exception& e) {
        erreurs << "maree : erreur inattendue : " << e.what() << '\n';
        return SortieEchec;
    }
}

}  // namespace vendrelle
