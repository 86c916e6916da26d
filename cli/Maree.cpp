// SPDX-License-Identifier: GPL-3.0-or-later
#include "Maree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "Annuaire.h"
#include "AnnuaireLu.h"
#include "BaseDeTemps.h"
#include "Chemins.h"
#include "BornesPort.h"
#include "ComposantesCompletes.h"
#include "ControlesPort.h"
#include "CourbeLignes.h"
#include "CsvPorts.h"
#include "EcrituresAnnuaire.h"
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
#include "Transaction.h"
#include "VerificationAnnuaire.h"
#include "VersionVendrelle.h"

namespace vendrelle {

namespace fs = std::filesystem;

namespace {

// Inside this file only: a bad input (status 2) or a failure while working (status 1).
struct ErreurSaisie {
    // Thrown for anything the user typed wrong; ExecuteMaree prints its message after « maree : »
    // and returns SortieMauvaiseSaisie.
    std::string message;
};
// Thrown when valid input meets a problem while working, such as an inconsistent directory or a
// file that cannot be written; ExecuteMaree returns SortieEchec for it.
struct ErreurTravail {
    std::string message;
};

// A value as a message quotes it: printable, and cut short when it is long.
std::string Cite(const std::string& texte) { return "« " + ExtraitPourMessage(texte, 120) + " »"; }

// ---------------------------------------------------------------- arguments

const std::set<std::string> OptionsAvecValeur = {"--dossier", "--heure-legale", "--increment", "--duree", "--seuil",
                                                 "--jours",   "--port",         "--pdf",       "--composantes"};

// Options that take no value.
const std::set<std::string> OptionsSansValeur = {"--rattaches"};

// The command line split in two: positional words, with the command first and then its operands,
// and named options, each mapped to its value or to an empty string when it takes none.
struct Arguments {
    std::vector<std::string> positionnels;
    // A std::map, so VerifieForme walks the options in name order and reports the first one, by
    // name, that the command does not allow.
    std::map<std::string, std::string> options;
    // Null in a freshly parsed Arguments. ExecuteMaree sets it after parsing, and the repair
    // messages go nowhere while it is null.
    std::ostream* erreurs = nullptr;  // where the repairs of the directory are told

    // Absent gives nullopt. "--port=" gives an empty string, which each caller must refuse itself
    // where empty makes no sense.
    std::optional<std::string> Option(const std::string& nom) const {
        auto it = options.find(nom);
        if (it == options.end()) return std::nullopt;
        return it->second;
    }
};

// Scans left to right. A word of more than two characters starting with "--" is an option. A lone
// "--" and a single-dash word such as "-3.5" are positional, except "-h". Example:
// {"lune","2024-03-05","--heure-legale","-3.5"} gives positionnels {"lune","2024-03-05"} and
// options {"--heure-legale":"-3.5"}, because a value option takes the next word whatever it looks
// like.
Arguments AnalyseArguments(const std::vector<std::string>& args) {
    Arguments a;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            std::string valeur;
            bool valeurJointe = false;
            // The split is at the first '=', so the value may contain '=' or be empty: "--seuil="
            // yields "".
            if (const size_t egal = arg.find('='); egal != std::string::npos) {
                valeur = arg.substr(egal + 1);
                arg = arg.substr(0, egal);
                valeurJointe = true;
            }
            // Help and version are accepted with a joined value, which is dropped, and may be
            // repeated without error.
            if (arg == "--aide" || arg == "--help" || arg == "--version") {
                a.options[arg] = "";
                continue;
            }
            // A flag refuses "--rattaches=x". Given twice, it is simply set again.
            if (OptionsSansValeur.count(arg)) {
                if (valeurJointe) throw ErreurSaisie{"l'option « " + arg + " » ne prend pas de valeur."};
                a.options[arg] = "";
                continue;
            }
            // An unknown name is refused before any value is looked for, so the next word is never
            // taken as its value.
            if (!OptionsAvecValeur.count(arg)) throw ErreurSaisie{"option inconnue " + Cite(arg) + "."};
            if (!valeurJointe) {
                // A value option as the last word has nothing to take.
                if (i + 1 >= args.size()) throw ErreurSaisie{"l'option « " + arg + " » attend une valeur."};
                valeur = args[++i];
            }
            // emplace fails when the name is already there, so "--jours 3 --jours=4" is refused
            // rather than letting the last one win.
            if (!a.options.emplace(arg, valeur).second) throw ErreurSaisie{"l'option « " + arg + " » est donnée deux fois."};
        } else if (arg == "-h") {
            a.options["--aide"] = "";
        } else {
            a.positionnels.push_back(arg);
        }
    }
    return a;
}

// Precondition: positionnels holds at least the command, which ExecuteMaree ensures, so size()-1
// counts the operands. Example: "hauteur BREST 2024-03-05" gives 2 operands where 3 are needed, so
// the usage is shown. --dossier is allowed for every command.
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
    // Returns -1 for an empty text, a sign, any non-digit, or more than six characters. At most
    // 999999 keeps std::stoi from overflowing. The -1 falls below every minimum LitEntierBorne is
    // given, so the input is reported as out of range.
    if (texte.empty() || texte.size() > 6 || texte.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(texte);
}

// Command-line values are read by hand, one character after the other: no pattern matcher whose
// recursion grows with the text, so that thirty thousand digits are refused or read like three.
class Curseur {
public:
    // Holds only a view: the text must outlive the cursor, which every caller here keeps for the
    // whole call. Lit and LitUnDe advance only on a match.
    explicit Curseur(std::string_view texte) : t_(texte) {}
    bool Fin() const { return i_ == t_.size(); }
    size_t Position() const { return i_; }
    // The character c, when it is next.
    bool Lit(char c) {
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // One of the characters of `parmi`, when one is next.
    bool LitUnDe(const char* parmi) {
        // std::strchr also finds the terminator of `parmi`, so without the '\0' test a NUL
        // character in the text would count as a match.
        if (i_ < t_.size() && t_[i_] != '\0' && std::strchr(parmi, t_[i_])) {
            ++i_;
            return true;
        }
        return false;
    }
    // From `min` to `max` digits (as many as there are up to `max`), their value in `v`.
    bool Chiffres(size_t min, size_t max, int& v) {
        // Reads greedily up to `max` digits, so v stays small (at most four digits here) and
        // cannot overflow. Example: in "2024-3-05", Chiffres(1, 2) for the month reads "3" and
        // stops at '-'.
        size_t n = 0;
        v = 0;
        while (n < max && i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') {
            v = v * 10 + (t_[i_++] - '0');
            ++n;
        }
        // The digits read are consumed even on failure. Digits beyond `max` are left for the next
        // step, which then fails: in "2024-123-01" the month reads "12" and Lit('-') meets '3'.
        return n >= min;
    }
    // At least one digit, any number of them (their value is not needed).
    bool SuiteDeChiffres() {
        // Unbounded, since no value is built. It is used for the fractional part of an offset.
        const size_t debut = i_;
        while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
        return i_ > debut;
    }

private:
    std::string_view t_;
    size_t i_ = 0;
};

// Form first, then ranges. Once the form passes, the text is at most ten digits and dashes, so the
// later messages quote it as is. Example: "2024-02-30" passes the form and the month, then day 30
// is checked against NombreJoursDuMois(2024, 2) and refused.
Date LitDate(const std::string& texte) {
    Curseur c(texte);
    Date d;
    if (!(c.Chiffres(4, 4, d.annee) && c.Lit('-') && c.Chiffres(1, 2, d.mois) && c.Lit('-') && c.Chiffres(1, 2, d.jour) &&
          c.Fin()))
        throw ErreurSaisie{"date " + Cite(texte) + " mal formée ; la forme attendue est AAAA-MM-JJ."};
    if (d.annee < 1582 || d.annee > 9999) throw ErreurSaisie{"date « " + texte + " » : l'année va de 1582 à 9999."};
    if (d.mois < 1 || d.mois > 12) throw ErreurSaisie{"date « " + texte + " » : le mois va de 01 à 12."};
    if (d.jour < 1 || d.jour > NombreJoursDuMois(d.annee, d.mois))
        throw ErreurSaisie{"date « " + texte + " » : ce jour n'existe pas dans ce mois."};
    return d;
}

// Same reading as LitDate without the day. "2024-3" is accepted as March.
std::pair<int, int> LitMois(const std::string& texte) {
    Curseur c(texte);
    int annee = 0, mois = 0;
    if (!(c.Chiffres(4, 4, annee) && c.Lit('-') && c.Chiffres(1, 2, mois) && c.Fin()))
        throw ErreurSaisie{"mois " + Cite(texte) + " mal formé ; la forme attendue est AAAA-MM."};
    if (annee < 1582 || annee > 9999) throw ErreurSaisie{"mois « " + texte + " » : l'année va de 1582 à 9999."};
    if (mois < 1 || mois > 12) throw ErreurSaisie{"mois « " + texte + " » : le mois va de 01 à 12."};
    return {annee, mois};
}

// Seconds stay 0 when only HH:MM is given.
struct Heure {
    int h = 0, m = 0, s = 0;
};

Heure LitHeure(const std::string& texte) {
    Curseur c(texte);
    Heure h;
    // The hour takes one or two digits, the minutes exactly two: "7:05" passes and "7:5" does not.
    // With a second colon, exactly two digits of seconds must follow, so "7:05:" is refused.
    bool bonne = c.Chiffres(1, 2, h.h) && c.Lit(':') && c.Chiffres(2, 2, h.m);
    if (bonne && c.Lit(':')) bonne = c.Chiffres(2, 2, h.s);
    if (!(bonne && c.Fin()))
        throw ErreurSaisie{"heure " + Cite(texte) + " mal formée ; la forme attendue est HH:MM ou HH:MM:SS."};
    if (h.h > 23 || h.m > 59 || h.s > 59)
        throw ErreurSaisie{"heure « " + texte + " » : les heures vont de 0 à 23, les minutes et les secondes de 0 à 59."};
    return h;
}

float LitFuseau(const std::string& texte) {
    // [+-] one or two digits, then optionally a point or a comma and any number of digits.
    Curseur c(texte);
    // The whole number part is read only to check the form; the value comes from strtod below.
    int entier = 0;
    // The sign is optional and its result is ignored; strtod reads it again from the text.
    c.LitUnDe("+-");
    bool bonne = c.Chiffres(1, 2, entier);
    // After a separator at least one digit is needed, so "5." and "5," are refused.
    if (bonne && c.LitUnDe(".,")) bonne = c.SuiteDeChiffres();
    if (!(bonne && c.Fin()))
        throw ErreurSaisie{"heure légale " + Cite(texte) +
                           " mal formée ; un décalage en heures est attendu, par exemple 1, -3.5 ou +5.5."};
    // A comma is turned into a point before strtod, so "-3,5" is read as -3.5 like "-3.5".
    std::string t = texte;
    for (char& ch : t)
        if (ch == ',') ch = '.';
    const double v = std::strtod(t.c_str(), nullptr);
    // The form allows values such as 99 or 1.25; EstFuseau judges the parsed value itself.
    if (!EstFuseau(v))
        throw ErreurSaisie{"heure légale " + Cite(texte) + " : un multiple de 0.5 heure entre -13 et 13 est attendu."};
    // A float, the type kept in the port's FuseauLegal, which this value replaces.
    return static_cast<float>(v);
}

// An absent option gives `defaut`, which is not checked against the bounds. Example: "--increment
// 7" lies in 5..120, but 7 % 5 = 2, so the message asks for a multiple of 5. "--jours abc" gives
// -1 from Entier, below the minimum 1.
int LitEntierBorne(const std::optional<std::string>& texte, int defaut, int min, int max, const char* option,
                   int multiple = 1) {
    if (!texte) return defaut;
    const int v = Entier(*texte);
    if (v < min || v > max || v % multiple != 0) {
        std::string attendu = "un entier de " + std::to_string(min) + " à " + std::to_string(max);
        if (multiple > 1) attendu += ", multiple de " + std::to_string(multiple);
        throw ErreurSaisie{std::string("option ") + option + " " + Cite(*texte) + " : " + attendu + " est attendu."};
    }
    return v;
}

// The threshold of the period windows: whole metres 0..15 and a multiple of 5 centimetres.
std::pair<int, int> LitSeuil(const std::optional<std::string>& texte) {
    // No option means a threshold of 0 m.
    if (!texte) return {0, 0};
    const std::string erreur =
        "option --seuil " + Cite(*texte) + " : une hauteur de 0 à 15.95 m par pas de 0.05 m est attendue.";
    // One or two digits of metres, then optionally a point or a comma and one or two digits.
    Curseur c(*texte);
    int metres = 0, centimetres = 0;
    bool bonne = c.Chiffres(1, 2, metres);
    if (bonne && c.LitUnDe(".,")) {
        const size_t debut = c.Position();
        bonne = c.Chiffres(1, 2, centimetres);
        // The digits after the separator are centimetres: "3.05" gives 5 and "3.5" gives 50. A
        // third digit, as in "3.055", is left over and fails at c.Fin().
        if (c.Position() - debut == 1) centimetres *= 10;  // one decimal is tenths: "3.5" is 3.50 m
    }
    if (!(bonne && c.Fin())) throw ErreurSaisie{erreur};
    // Metres run from 0 to 15. The return value is metres and a count of 5 cm steps: "15.95" gives
    // {15, 19}, "3.5" gives {3, 10}, and "3.07" is refused.
    if (metres > 15 || centimetres % 5 != 0) throw ErreurSaisie{erreur};
    return {metres, centimetres / 5};
}

// ---------------------------------------------------------------- folders and ports

struct Dossiers {
    // The folder of delivered data, which holds the starter directory.
    fs::path programme;
    // The user's paths, with CheminRepertoire the directory that commands read and write.
    Chemins chemins;
};

// The error_code form means a path that cannot be examined is reported as not found instead of
// throwing.
Dossiers TrouveDossiers(const Arguments& a, const ContexteMaree& contexte) {
    fs::path executable = contexte.dossierProgramme;
    if (auto dossier = a.Option("--dossier")) {
        std::error_code ec;
        if (!fs::is_directory(*dossier, ec)) throw ErreurSaisie{"dossier " + Cite(*dossier) + " introuvable."};
        executable = *dossier;
    }
    // The same rule as the program: installed or portable.
    Dossiers d;
    d.programme = DossierDonneesLivrees(executable);
    d.chemins = DefinitCheminsProgramme(executable, contexte.dossierDonneesUtilisateur);
    return d;
}

// A directory is taken to exist as soon as any one of its files, or a journal, is present. A
// partly present directory is then checked and repaired rather than replaced by the starter copy.
bool AnnuaireExiste(const fs::path& repertoire) {
    std::error_code ec;
    // A journal alone is a first start stopped after its copy was decided: finishing it makes the directory.
    if (JournalPresent(repertoire)) return true;
    for (const FichierAnnuaire& f : FichiersAnnuaire)
        if (fs::exists(repertoire / f.nom, ec)) return true;
    return false;
}

// Opening the user's directory as the program does: a change interrupted by a crash is finished or
// undone, then the directory is checked and repaired; what was repaired is said on `erreurs`.
// A folder that cannot be written is read as it stands.
void RetablitEtVerifie(const Dossiers& d, std::ostream* erreurs) {
    // With no user folder there is nothing to finish or check, and nothing is created here.
    std::error_code ec;
    if (!fs::is_directory(d.chemins.CheminRepertoire, ec)) return;
    Annuaire annuaire(d.chemins.CheminRepertoire);
    HorlogeSysteme horloge;
    const EtatApplication etat(d.chemins, horloge);
    auto dit = [&](const std::string& texte) {
        if (erreurs && !texte.empty()) *erreurs << "maree : " << texte << '\n';
    };
    // Recovery comes before the check, so the check sees the directory with the interrupted change
    // finished or undone. A recovery failure is only told; reading goes on.
    if (Statut s = RetablitTransaction(d.chemins.CheminRepertoire, annuaire.Systeme(),
                                       {annuaire.ProvisoiresDuRepertoire(), etat.ProvisoiresDesVariables()});
        !s)
        dit(s.message);
    // A first start stopped before its copy was decided leaves only files to remove: nothing to check yet.
    if (!AnnuaireExiste(d.chemins.CheminRepertoire)) return;
    // The diagnostic is told whatever the outcome, before the failure message when there is one.
    // `dit` skips empty texts, so a directory found sound prints nothing.
    DiagnosticAnnuaire diagnostic;
    if (Statut s = VerifieEtRepareAnnuaire(annuaire, diagnostic); !s) {
        dit(diagnostic.Texte());
        dit(s.message);
    } else {
        dit(diagnostic.Texte());
    }
}

// The directory the program would read: its own (opened as the program does), or, before its very
// first start, the starter directory it would copy then, read in place.
fs::path DossierAnnuaireALire(const Dossiers& d, std::ostream* erreurs) {
    // The starter directory inside the delivered data folder.
    const fs::path depart = d.programme / NomDossierAnnuaireDepart;
    std::error_code ec;
    // This runs before the existence test, because finishing a journal can create the directory
    // and change the choice below.
    RetablitEtVerifie(d, erreurs);
    // The starter directory is read only when the user's directory is absent and the starter
    // folder exists; otherwise the user's path is returned, even if absent.
    if (!AnnuaireExiste(d.chemins.CheminRepertoire) && fs::is_directory(depart, ec)) return depart;
    return d.chemins.CheminRepertoire;
}

// The Annuaire form of the same choice, used by exporte, by the import check and by
// AnnuaireAModifier.
Annuaire AnnuaireALire(const Dossiers& d, std::ostream* erreurs) { return Annuaire(DossierAnnuaireALire(d, erreurs)); }

// For the commands that only read: each file of the directory is read once, however many ports they look up.
AnnuaireLu LectureAnnuaire(const Dossiers& d, std::ostream* erreurs) { return AnnuaireLu(DossierAnnuaireALire(d, erreurs)); }

// The user's own directory, to be written: before the program's first start, the folders are set
// up exactly as that start would (starter directory included), so a change joins it.
Annuaire AnnuaireAModifier(const Dossiers& d, std::ostream* erreurs) {
    // With no user directory, OuvreFichiers sets it up from the starter folder, and a failure
    // there is a working error (status 1). The reading that follows then runs recovery and the
    // check on the directory just made.
    if (!AnnuaireExiste(d.chemins.CheminRepertoire)) {
        HorlogeSysteme horloge;
        EtatApplication etat(d.chemins, horloge);
        if (Statut s = etat.OuvreFichiers(d.programme / NomDossierAnnuaireDepart); !s) throw ErreurTravail{s.message};
    }
    return AnnuaireALire(d, erreurs);
}

// The port as ChargePortCourant builds it (a secondary port with its reference port's constants
// and table zone), without writing anything; legal time from its own record.
Port ChargePort(const AnnuaireLu& annuaire, const std::string& nom) {
    // The checks run in this order. An unknown name is bad input; a missing record, a missing
    // reference port, a port that refers to itself, or a damaged record is a working error, since
    // the name itself was valid.
    if (!annuaire.TrouveEntree(nom)) throw ErreurSaisie{"port inconnu " + Cite(nom) + " (la liste : « maree ports »)."};
    Port r;
    // Fills r and returns the port's own offset, or nullopt when the port has no record.
    const std::optional<float> fuseauPropre = RemplitDepuisAnnuaire(annuaire, nom, r);
    if (!fuseauPropre)
        throw ErreurTravail{"l'annuaire est incohérent : le port « " + r.NomPort + " » n'a pas de fiche."};
    if (!r.EstPrincipal() && !annuaire.TrouvePrincipal(r.PortReference))
        throw ErreurTravail{"l'annuaire est incohérent : le port de référence « " + r.PortReference + " » de « " +
                            r.NomPort + " » est introuvable."};
    if (!r.EstPrincipal() && NomsCorrespondent(r.PortReference, r.NomPort))
        throw ErreurTravail{"l'annuaire est incohérent : le port rattaché « " + r.NomPort + " » se donne lui-même pour référence."};
    r.FuseauLegal = *fuseauPropre;
    // A damaged record is refused here rather than scanned: a NaN constant or a correction of a
    // hundred million hours gives nothing sensible and could keep the scan busy for hours.
    if (auto m = ProblemePort(r))
        throw ErreurTravail{"la fiche du port « " + ExtraitPourMessage(r.NomPort) + " » est endommagée : " + *m +
                            " ; aucune prédiction n'est faite pour ce port."};
    return r;
}

// Each call finds the folders and reads the directory anew, with its recovery and repair, then
// applies the command's overrides to the loaded port.
Port PortDeLaCommande(const Arguments& a, const ContexteMaree& contexte, const std::string& nom) {
    // The values first, so that a malformed offset is reported even for an unknown port.
    std::optional<float> fuseau;
    // Parsed before the directory is touched, as are the dates and times in the callers.
    if (auto z = a.Option("--heure-legale")) fuseau = LitFuseau(*z);
    bool dixComposantes = false;
    if (auto c = a.Option("--composantes")) {
        if (*c != "dix" && *c != "toutes")
            throw ErreurSaisie{"--composantes « " + *c + " » : « dix » ou « toutes » attendu."};
        // Only two words are accepted. "toutes" keeps whatever Complet the loaded port has.
        dixComposantes = *c == "dix";
    }
    Port p = ChargePort(LectureAnnuaire(TrouveDossiers(a, contexte), a.erreurs), nom);
    if (fuseau) p.FuseauLegal = *fuseau;
    // A null Complet makes the prediction use the ten constants of the record.
    if (dixComposantes) p.Complet = nullptr;
    return p;
}

// Each line is followed by '\n', the last one included.
void EcritLignes(std::ostream& sortie, const std::vector<std::string>& lignes) {
    for (const std::string& l : lignes) sortie << l << '\n';
}

// Example: v = -0.0004 with 3 digits is below 0.0005, becomes 0, and prints "0.000".
std::string Decimales(double v, int chiffres) {
    if (std::fabs(v) < 0.5 * std::pow(10.0, -chiffres)) v = 0;  // never "-0.000"
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.*f", chiffres, v);
    return texte;
}

// ---------------------------------------------------------------- commands

const std::set<std::string> OptionsPrediction = {"--heure-legale", "--composantes"};

// Prints one tab-separated line per index entry, in index order, with coordinates to five
// decimals. An entry whose record is missing prints only its name and type.
int CommandePorts(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "ports", 0, "ports", {});
    const AnnuaireLu annuaire = LectureAnnuaire(TrouveDossiers(a, c), a.erreurs);
    for (const EntreeListePort& e : annuaire.ListePort()) {
        // Any type other than PortPrincipalType is labelled rattaché.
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

// The date and time are read before the port, so a malformed value is reported even for an unknown
// port and before any directory work.
int CommandeHauteur(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "hauteur", 3, "hauteur PORT AAAA-MM-JJ HH:MM[:SS]", OptionsPrediction);
    const Date d = LitDate(a.positionnels[2]);
    const Heure h = LitHeure(a.positionnels[3]);
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    double hauteur = 0;
    if (p.EstPrincipal()) {
        // A principal port is computed at the exact hour, minute and second.
        hauteur = CalculeHauteur(p, d.annee, d.mois, d.jour, h.h, h.m, h.s);
    } else {
        // The secondary curve is continuous: read it at the exact instant, not at the rounded minute.
        const BasesRattacheResultat bases = BasesRattache(p, d.annee, d.mois, d.jour);
        // Minutes of the day with their fraction: 13:30:30 gives 13*60 + 30 + 0.5 = 810.5.
        const auto valeur = CalculeHauteurRattache(bases, h.h * 60.0 + h.m + h.s / 60.0);
        // nullopt when no high or low water lies on each side of the instant.
        if (!valeur) throw ErreurTravail{"aucune pleine mer ni basse mer n'encadre cet instant pour ce port rattaché."};
        hauteur = *valeur;
    }
    sortie << Decimales(hauteur, 3) << '\n';
    return SortieSucces;
}

// Prints the day's extremes one per line, then Text8, then the moon phase number.
int CommandeJour(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "jour", 2, "jour PORT AAAA-MM-JJ", OptionsPrediction);
    const Date d = LitDate(a.positionnels[2]);
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    const CourbeJour j = CalculeCourbeJour(p, d);
    for (const ExtremeJour& e : j.Extremes) sortie << e.Ligne << '\n';
    sortie << j.Text8 << '\n' << "Phase de la lune : " << j.NumeroPhase << '\n';
    return SortieSucces;
}

// The same month list as the monthly window, one line per entry.
int CommandeMois(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "mois", 2, "mois PORT AAAA-MM", OptionsPrediction);
    const auto [annee, mois] = LitMois(a.positionnels[2]);
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    std::vector<ExtremeMois> extremes = CalculeExtremesDuMois(p, annee, mois);
    EcritLignes(sortie, AfficheResultats(p, annee, mois, extremes));
    return SortieSucces;
}

// HH:MM:SS appears in the usage, but LitHeure also accepts HH:MM.
int CommandeHauteurs(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "hauteurs", 3, "hauteurs PORT AAAA-MM-JJ HH:MM:SS --increment MIN --duree H",
                 {"--heure-legale", "--composantes", "--increment", "--duree"});
    DemandeHauteurs demande;
    demande.origine = LitDate(a.positionnels[2]);
    const Heure h = LitHeure(a.positionnels[3]);
    demande.heure = h.h;
    demande.minute = h.m;
    demande.seconde = h.s;
    // 5 minutes by default, 5 to 120, in steps of 5.
    demande.incrementMinutes = LitEntierBorne(a.Option("--increment"), 5, 5, 120, "--increment", 5);
    // 1 hour by default, 1 to 48.
    demande.dureeHeures = LitEntierBorne(a.Option("--duree"), 1, 1, 48, "--duree");
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    EcritLignes(sortie, ListeHauteurs(p, demande));
    return SortieSucces;
}

// Serves both "superieure" and "inferieure"; only `condition` differs.
int CommandePeriodes(const Arguments& a, const ContexteMaree& c, std::ostream& sortie, const ConditionPeriodes& condition) {
    // The command's own word, reused in the usage and in option messages.
    const std::string commande = a.positionnels[0];
    VerifieForme(a, commande, 2, commande + " PORT AAAA-MM-JJ --seuil M.CC --jours N", {"--heure-legale", "--composantes", "--seuil", "--jours"});
    DemandePeriodes demande;
    demande.debut = LitDate(a.positionnels[2]);
    // Splits LitSeuil's pair into whole metres and 5 cm steps.
    std::tie(demande.metres, demande.pas5cm) = LitSeuil(a.Option("--seuil"));
    demande.nombreJours = LitEntierBorne(a.Option("--jours"), 1, 1, 50, "--jours");
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    EcritLignes(sortie, ListePeriodes(p, condition, demande));
    return SortieSucces;
}

// Operand: the date only.
int CommandeLune(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "lune", 1, "lune AAAA-MM-JJ [--port PORT]", {"--heure-legale", "--port"});
    const Date d = LitDate(a.positionnels[1]);
    float fuseau = 0;
    // With --port, the offset is the port's own, or --heure-legale when given, because
    // PortDeLaCommande applies that override. Without --port, --heure-legale or 0 is used.
    if (auto port = a.Option("--port"))
        fuseau = PortDeLaCommande(a, c, *port).FuseauLegal;
    else if (auto z = a.Option("--heure-legale"))
        fuseau = LitFuseau(*z);
    sortie << PhaseDeLaLune(d.annee, d.mois, d.jour, fuseau) << '\n';
    return SortieSucces;
}

// Operands: the port and the month. --pdf is required.
int CommandeTable(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "table", 2, "table PORT AAAA-MM --pdf FICHIER", {"--heure-legale", "--composantes", "--pdf"});
    const auto [annee, mois] = LitMois(a.positionnels[2]);
    const auto pdf = a.Option("--pdf");
    // "--pdf=" counts as missing.
    if (!pdf || pdf->empty()) throw ErreurSaisie{"usage : maree table PORT AAAA-MM --pdf FICHIER (le fichier PDF manque)."};
    // Found separately because the module needs the user's paths; PortDeLaCommande finds them
    // again for itself.
    const Dossiers dossiers = TrouveDossiers(a, c);
    const Port p = PortDeLaCommande(a, c, a.positionnels[1]);
    // Null when the PDF module is not available. It is tested after the port is loaded, so input
    // errors are reported first.
    if (!c.imprimeTablePdf)
        throw ErreurTravail{"l'impression du tableau de marée en PDF n'est pas disponible dans cette version de maree."};
    if (Statut s = c.imprimeTablePdf(p, annee, mois, dossiers.chemins, *pdf); !s) throw ErreurTravail{s.message};
    // On success the path of the written PDF is echoed.
    sortie << *pdf << '\n';
    return SortieSucces;
}

// With one operand, the complete constants also go to that file; the ports CSV always goes to
// `sortie`.
int CommandeExporte(const Arguments& a, const ContexteMaree& c, std::ostream& sortie, std::ostream& erreurs) {
    // Example: "exporte c.csv" gives 2 positionals, so 1 operand is expected. With three or more,
    // 0 is expected and the usage is shown.
    const bool avecCompletes = a.positionnels.size() == 2;
    VerifieForme(a, "exporte", avecCompletes ? 1 : 0, "exporte [COMPOSANTES.csv]", {});
    const Annuaire annuaire = AnnuaireALire(TrouveDossiers(a, c), a.erreurs);
    if (avecCompletes) {
        // The complete constants of the ports still in the directory, in the side file's order.
        std::vector<ComposantesPort> completes;
        // Read from the side file kept in the directory's folder.
        if (Statut s = LitFichierComposantes(annuaire.Repertoire(), completes); !s) throw ErreurTravail{s.message};
        // Sets for names that are no longer principal ports of the directory are dropped.
        std::erase_if(completes, [&](const ComposantesPort& p) { return !annuaire.TrouvePrincipal(p.NomPort); });
        const fs::path fichier = a.positionnels[1];
        // Binary mode, so line ends are written exactly as TexteCsvComposantes makes them.
        std::ofstream f(fichier, std::ios::binary | std::ios::trunc);
        f << TexteCsvComposantes(std::move(completes));
        f.close();
        // Tested after close, so a failed final flush also counts. On that failure nothing has yet
        // been written to `sortie`.
        if (!f) throw ErreurTravail{"impossible d'écrire le fichier « " + fichier.string() + " »."};
    }
    std::vector<std::string> avertissements;
    // Written after the side file, so a side-file failure leaves the standard output empty.
    EcritCsvPorts(sortie, annuaire, avertissements);
    // A skipped index entry is only a warning; the exit status stays success.
    for (const std::string& m : avertissements) erreurs << "maree : " << m << '\n';
    return SortieSucces;
}

// The second file of an import: complete constants of principal ports of the same import, agreeing with
// their ten constants.
std::vector<ComposantesPort> LitCompletesImport(const fs::path& fichier, const PortsCsv& ports) {
    // The same door as the first file: a regular file of sane size, nothing else.
    std::string texte;
    // The same size and file-type gate as the first file, with its refusal treated as bad input.
    if (Statut s = LitFichierCsv(fichier, texte); !s) throw ErreurSaisie{s.message};
    std::istringstream entree(texte);
    std::vector<ComposantesPort> completes;
    // Messages are prefixed with the file name, as for the first file.
    if (Statut s = LitCsvComposantes(entree, completes); !s) throw ErreurSaisie{fichier.filename().string() + ", " + s.message};
    // Thousands of ports: each name converted to its key once.
    std::unordered_map<std::string, const PortPrincipal*> parCle;
    // For a name given twice, emplace keeps the first port.
    for (const PortPrincipal& p : ports.principaux) parCle.emplace(CleNom(p.NomPort), &p);
    for (const ComposantesPort& jeu : completes) {
        // Lookup by CleNom, so two spellings of a name that share a key match each other.
        const auto trouve = parCle.find(CleNom(jeu.NomPort));
        const PortPrincipal* port = trouve == parCle.end() ? nullptr : trouve->second;
        const std::string ou = fichier.filename().string() + ", ligne " + std::to_string(jeu.Ligne) + ", champ « nom » : ";
        // A set for a secondary port or a name absent from the first file is refused.
        if (!port)
            throw ErreurSaisie{ou + "« " + jeu.NomPort + " » n'est pas un port principal du premier fichier."};
        // The set must agree with the amplitudes of the port's own ten constants in the first
        // file.
        if (!CompleteCorrespond(jeu.Composantes, port->Amplitude))
            throw ErreurSaisie{ou + "les amplitudes de K1, O1, M2, N2 et S2 de « " + jeu.NomPort +
                               " » diffèrent de plus d'un millimètre de celles du premier fichier."};
    }
    return completes;
}

// Everything is read and checked before anything is written.
int CommandeImporte(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    // Example: "importe p.csv c.csv" gives 3 positionals, so 2 operands are expected.
    const bool avecCompletes = a.positionnels.size() == 3;
    VerifieForme(a, "importe", avecCompletes ? 2 : 1, "importe FICHIER.csv [COMPOSANTES.csv]", {});
    const fs::path fichier = a.positionnels[1];
    std::string texte;
    // A refused file is bad input, as is any parse error on the next line.
    if (Statut s = LitFichierCsv(fichier, texte); !s) throw ErreurSaisie{s.message};
    PortsCsv ports;
    if (Statut s = LitCsvPorts(texte, ports); !s) throw ErreurSaisie{fichier.filename().string() + ", " + s.message};
    std::vector<ComposantesPort> completes;
    if (avecCompletes) completes = LitCompletesImport(a.positionnels[2], ports);

    // Every check against the directory the ports go into, before anything is written.
    const Dossiers dossiers = TrouveDossiers(a, c);
    // Checked against the directory as it would be read (the starter one before a first start) and
    // before AnnuaireAModifier, so a refused import never sets up the user's folders.
    if (Statut s = VerifieImport(ports, AnnuaireALire(dossiers, a.erreurs)); !s)
        throw ErreurSaisie{fichier.filename().string() + ", " + s.message};

    // The imported ports join the starter directory before the program's first start.
    Annuaire annuaire = AnnuaireAModifier(dossiers, a.erreurs);
    // The records and the complete constants in one transaction: after a crash, both or neither.
    if (Statut s = annuaire.ImportePorts(ports.principaux, ports.rattaches, completes); !s)
        throw ErreurTravail{s.message};
    // Counts of what was imported; the complete sets are mentioned only when a second file was
    // given.
    sortie << ports.principaux.size() << " port(s) principal(aux) et " << ports.rattaches.size()
           << " port(s) rattaché(s) importés";
    if (avecCompletes) sortie << ", dont " << completes.size() << " avec leurs constantes complètes";
    sortie << ".\n";
    return SortieSucces;
}

// With --rattaches, a principal port is removed together with its secondary ports.
int CommandeSupprime(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "supprime", 1, "supprime NOM [--rattaches]", {"--rattaches"});
    Annuaire annuaire = AnnuaireAModifier(TrouveDossiers(a, c), a.erreurs);
    // Normalised once, so the count, the type test, the removal and the message all use the same
    // name.
    const std::string nom = NormaliseNom(a.positionnels[1]);
    // Counted before removal, since the secondary ports are gone afterwards.
    const std::size_t rattaches = annuaire.RattachesDe(nom).size();
    // Principal means present in the index and not of the secondary type.
    const bool principal = annuaire.TrouveEntree(nom) && annuaire.TrouveEntree(nom)->TypePort != PortRattacheType;
    const ResultatOperation r = SupprimePortAnnuaire(annuaire, nom, a.options.count("--rattaches") > 0);
    if (!r.statut) {
        // `mauvaiseSaisie` separates refusals of the request (status 2) from failures while
        // writing (status 1).
        if (r.mauvaiseSaisie) throw ErreurSaisie{r.statut.message};
        throw ErreurTravail{r.statut.message};
    }
    sortie << nom << " supprimé";
    // The count is told only for a principal port that had secondary ports.
    if (principal && rattaches) sortie << ", avec " << rattaches << " port(s) rattaché(s)";
    sortie << ".\n";
    return SortieSucces;
}

int CommandeRenomme(const Arguments& a, const ContexteMaree& c, std::ostream& sortie) {
    VerifieForme(a, "renomme", 2, "renomme ANCIEN NOUVEAU", {});
    Annuaire annuaire = AnnuaireAModifier(TrouveDossiers(a, c), a.erreurs);
    // The raw names are passed; the operation normalises them itself.
    const ResultatOperation r = RenommePortAnnuaire(annuaire, a.positionnels[1], a.positionnels[2]);
    if (!r.statut) {
        if (r.mauvaiseSaisie) throw ErreurSaisie{r.statut.message};
        throw ErreurTravail{r.statut.message};
    }
    // The old name is echoed normalised and the new one in its stored form.
    sortie << NormaliseNom(a.positionnels[1]) << " renommé " << NomStocke(a.positionnels[2]) << ".\n";
    return SortieSucces;
}

}  // namespace

// Shown on the standard output for help, and on the error output when no command is given. The
// bounds it states match those passed to LitEntierBorne and LitSeuil.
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
  importe FICHIER.csv [COMPOSANTES.csv]  ajoute les ports du fichier à l'annuaire (tout ou rien),
                                         avec les constantes complètes du second fichier
  exporte [COMPOSANTES.csv]              écrit tous les ports de l'annuaire en CSV sur la
                                         sortie standard, et leurs constantes complètes dans
                                         COMPOSANTES.csv (format : FORMAT-CSV.md)
  supprime NOM [--rattaches]             supprime un port ; un port principal qui a des ports
                                         rattachés n'est supprimé qu'avec --rattaches, et eux avec
  renomme ANCIEN NOUVEAU                 renomme un port ; les ports rattachés à un port principal
                                         suivent son nouveau nom

Options :
  --heure-legale Z   décalage de l'heure légale sur G.M.T., multiple de 0.5 entre -13 et 13
                     (par défaut celui du port ; 0 pour « lune » sans port)
  --composantes dix  calcule avec les dix composantes de la fiche du port, même quand il a ses
                     constantes complètes (« toutes », par défaut : toutes celles du port)
  --dossier DIR      le dossier du programme dont on lit l'annuaire (par défaut celui de maree)
  --aide, -h         cette aide
  --version          la version de maree

Un nom de port qui contient des espaces s'écrit entre guillemets : maree jour "LE CONQUET" 2024-03-05.
Seules « importe », « supprime » et « renomme » modifient l'annuaire, chacune tout ou rien, même
interrompue ; maree ne change jamais le port courant du programme. Avant tout, maree achève une
modification de l'annuaire interrompue et répare un annuaire incohérent (il le dit sur la sortie
d'erreur).
Code de sortie : 0 réussi, 1 échec pendant le travail, 2 saisie incorrecte.
)";
}

// Turns every error into an exit status and a message on `erreurs`. Only an exception not derived
// from std::exception can leave it.
int ExecuteMaree(const std::vector<std::string>& arguments, const ContexteMaree& contexte, std::ostream& sortie,
                 std::ostream& erreurs) {
    try {
        Arguments a = AnalyseArguments(arguments);
        // Set before any command runs, so the directory repairs are told on the same stream as the
        // errors.
        a.erreurs = &erreurs;
        // --version wins over help: "maree --version --aide" prints only the version.
        if (a.options.count("--version")) {
            sortie << "maree " << VersionVendrelle << '\n';
            return SortieSucces;
        }
        // "maree aide" alone shows help; "maree aide x" falls through to an unknown command.
        if (a.options.count("--aide") || a.options.count("--help") ||
            (a.positionnels.size() == 1 && a.positionnels[0] == "aide")) {
            sortie << AideMaree();
            return SortieSucces;
        }
        // No command at all: the help goes to `erreurs` and the status is bad input.
        if (a.positionnels.empty()) {
            erreurs << "maree : une commande est attendue.\n\n" << AideMaree();
            return SortieMauvaiseSaisie;
        }
        // Matched exactly; "Jour" or "jours" is an unknown command.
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
        if (commande == "supprime") return CommandeSupprime(a, contexte, sortie);
        if (commande == "renomme") return CommandeRenomme(a, contexte, sortie);
        throw ErreurSaisie{"commande inconnue " + Cite(commande) + " (voir « maree --aide »)."};
    } catch (const ErreurSaisie& e) {
        // Bad input: status SortieMauvaiseSaisie.
        erreurs << "maree : " << e.message << '\n';
        return SortieMauvaiseSaisie;
    } catch (const ErreurTravail& e) {
        // Failure while working: status SortieEchec.
        erreurs << "maree : " << e.message << '\n';
        return SortieEchec;
    } catch (const std::exception& e) {
        // Any other standard exception, such as one thrown by std::stoi or by a filesystem call,
        // is also a working failure.
        erreurs << "maree : erreur inattendue : " << e.what() << '\n';
        return SortieEchec;
    }
}

}  // namespace vendrelle
