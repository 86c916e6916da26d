// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComposantesCompletes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "ChampCsv.h"
#include "FichierBrut.h"
#include "Texte1252.h"

namespace vendrelle {

namespace fs = std::filesystem;

namespace {

// The header's column names, in order; error messages also use them to name the faulty field by
// its index.
const char* const Colonnes[] = {"nom", "composante", "amplitude_mm", "situation_deg"};
constexpr int NombreColonnes = 4;

// Trims spaces and tabs at both ends; a string made only of blanks becomes empty.
std::string Rogne(std::string_view s) {
    const size_t d = s.find_first_not_of(" \t");
    if (d == std::string_view::npos) return {};
    return std::string(s.substr(d, s.find_last_not_of(" \t") - d + 1));
}

// One line of CSV: quoted fields may hold commas and doubled quotes (names hold no line break).
bool DecoupeLigne(std::string_view ligne, std::vector<std::string>& champs) {
    // The result always holds at least one field: an empty line gives one empty field, and n
    // commas outside quotes give n + 1 fields.
    champs.clear();
    std::string champ;
    bool guillemets = false, commence = false;
    for (size_t i = 0; i < ligne.size(); ++i) {
        const char c = ligne[i];
        if (guillemets) {
            // Inside quotes, a doubled quote stands for one quote and a single quote closes the
            // quoted part. For example, "a,""b""",1 splits into the fields a,"b" and 1.
            if (c != '"') champ += c;
            else if (i + 1 < ligne.size() && ligne[i + 1] == '"') champ += '"', ++i;
            else guillemets = false;
        } else if (c == '"' && !commence) {
            // A quote opens a quoted part only as the first character of a field. Later in the
            // field, including after a closing quote, a quote is kept as plain text.
            guillemets = commence = true;
        } else if (c == ',') {
            champs.push_back(std::move(champ));
            champ.clear();
            commence = false;
        } else {
            champ += c;
            commence = true;
        }
    }
    champs.push_back(std::move(champ));
    // False when the line ends inside quotes.
    return !guillemets;
}

std::string Nombre(double v) {
    char texte[64];
    // to_chars gives the shortest text that reads back as the same double, with a point as the
    // decimal mark whatever the locale: 12.5 stays 12.5 and 100.0 becomes 100.
    const auto r = std::to_chars(texte, texte + sizeof texte, v);
    return std::string(texte, r.ptr);
}

bool LitReel(const std::string& t, double& v) {
    if (t.empty()) return false;
    const char* debut = t.data();
    // from_chars does not accept a leading plus sign, so the sign is stepped over.
    if (*debut == '+') ++debut;
    const auto r = std::from_chars(debut, t.data() + t.size(), v);
    // The whole text must be one number; inf and nan, which from_chars accepts, are refused by
    // isfinite.
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(v);
}

}  // namespace

const std::string& EnteteCsvComposantes() {
    static const std::string e = "nom,composante,amplitude_mm,situation_deg";
    return e;
}

namespace {

// The reading of the whole text. Strict: the first bad line stops it with its message. Tolerant (`ecartees`
// given): a bad line is counted and skipped, and every port with a bad line is left out whole, as the reader
// of one port leaves it out (ComposantesDuPortDansTexte): nothing is kept that the program would not use.
Statut LitTexteComposantes(std::string_view texte, std::vector<ComposantesPort>& ports, int* ecartees) {
    // A UTF-8 byte order mark at the very start is skipped.
    size_t debut = texte.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Keyed by CleNom; the lines of a port usually follow each other, so the name of the line before is kept
    // to spare the conversions of the name rule (a file of the delivered ports has 100 000 lines).
    std::map<std::string, size_t> indices;
    // champPrecedent is the trimmed name field of the last accepted line, nomPrecedent is its
    // stored name, and indicePrecedent is its port's position in ports.
    std::string champPrecedent, nomPrecedent;
    size_t indicePrecedent = 0;
    std::vector<std::string> champs;
    std::vector<std::string> douteux;  // ports with a bad line (tolerant reading)
    bool entete = false;
    // numero counts every line, blank ones included, so each message gives the line's place in the
    // file.
    for (int numero = 1; debut < texte.size(); ++numero) {
        size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        std::string_view ligne(texte.data() + debut, fin - debut);
        debut = fin + 1;
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        if (Rogne(ligne).empty()) continue;
        const std::string prefixe = "ligne " + std::to_string(numero);
        std::string nom;
        // In strict reading, a refusal becomes the status to return. In tolerant reading, it is
        // counted, the line's port name is remembered, and the loop goes on.
        auto refuse = [&](std::string message) -> std::optional<Statut> {
            if (!ecartees) return Statut::Echec(std::move(message));
            ++*ecartees;
            if (!nom.empty()) douteux.push_back(nom);
            return std::nullopt;
        };
        const bool decoupee = DecoupeLigne(ligne, champs);
        const std::string champNom = champs.empty() ? std::string() : Rogne(champs[0]);
        // The name rule is applied again only when the name field differs from that of the last
        // accepted line.
        const bool memeNom = !champPrecedent.empty() && champNom == champPrecedent;
        // Until the header has been handled, nom stays empty, so a refused header line excludes no
        // port.
        if (entete && !champs.empty()) nom = memeNom ? nomPrecedent : NomStocke(champNom);
        if (!decoupee) {
            if (auto s = refuse(prefixe + " : guillemet non refermé.")) return *s;
            continue;
        }
        if (!entete) {
            for (std::string& c : champs) c = Rogne(c);
            entete = true;
            // The first non-blank line that splits cleanly is taken as the header and compared
            // field by field after trimming. In tolerant reading a wrong header is counted, and
            // the lines after it are read as data.
            if (champs == std::vector<std::string>(Colonnes, Colonnes + NombreColonnes)) continue;
            if (auto s = refuse(prefixe + " : en-tête inattendu ; la première ligne doit être :\n" +
                                EnteteCsvComposantes()))
                return *s;
            continue;
        }
        if (champs.size() != NombreColonnes) {
            if (auto s = refuse(prefixe + " : 4 champs attendus, " + std::to_string(champs.size()) + " trouvés."))
                return *s;
            continue;
        }
        auto erreur = [&](int colonne, const std::string& quoi) {
            return refuse(prefixe + ", champ « " + Colonnes[colonne] + " » : " + quoi);
        };
        const std::string composante = Rogne(champs[1]);
        ComposanteHarmonique c{composante, 0, 0};
        const std::string amplitude = Rogne(champs[2]), situation = Rogne(champs[3]);
        std::optional<Statut> defaut;
        // Checks run in column order, and only the first failure is reported for the line. The
        // amplitude must lie in 0 to 99999 and the situation in -360 to 720, both written with a
        // decimal point.
        if (nom.empty()) defaut = erreur(0, "nom de port manquant.");
        else if (composante.empty()) defaut = erreur(1, "nom de composante manquant.");
        else if (!LitReel(amplitude, c.AmplitudeMm) || c.AmplitudeMm < 0 || c.AmplitudeMm > 99999)
            defaut = erreur(2, "nombre de 0 à 99999 attendu (point décimal), « " + amplitude + " » trouvé.");
        else if (!LitReel(situation, c.SituationDegres) || c.SituationDegres < -360 || c.SituationDegres > 720)
            defaut = erreur(3, "nombre de -360 à 720 attendu (point décimal), « " + situation + " » trouvé.");
        else {
            if (!memeNom) {
                // Ports are merged by CleNom, so the lines of one port need not follow each other.
                // A new port keeps its stored name and the number of its first accepted line.
                auto [it, nouveau] = indices.emplace(CleNom(nom), ports.size());
                if (nouveau) ports.push_back({nom, {}, numero});
                champPrecedent = champNom;
                nomPrecedent = nom;
                indicePrecedent = it->second;
            }
            auto& liste = ports[indicePrecedent].Composantes;
            // Component names are compared exactly as trimmed, so the same name given twice for
            // one port is refused.
            const bool double_ = std::any_of(liste.begin(), liste.end(), [&](const ComposanteHarmonique& k) {
                return k.Nom == composante;
            });
            if (double_) defaut = erreur(1, "la composante « " + composante + " » est déjà donnée pour ce port.");
            else liste.push_back(std::move(c));
        }
        if (defaut) return *defaut;
    }
    if (!entete) {
        if (!ecartees) return Statut::Echec("fichier vide : la ligne d'en-tête manque.");
        ++*ecartees;
    }
    if (!douteux.empty()) {
        std::set<std::string> cles;
        for (const std::string& n : douteux) cles.insert(CleNom(n));
        std::erase_if(ports, [&](const ComposantesPort& p) { return cles.count(CleNom(p.NomPort)) > 0; });
    }
    return Statut::Succes();
}

}  // namespace

Statut LitCsvComposantes(std::istream& entree, std::vector<ComposantesPort>& ports) {
    const std::string texte((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>());
    // Strict reading: the message of the first bad line is returned.
    return LitTexteComposantes(texte, ports, nullptr);
}

std::vector<ComposantesPort> LitComposantesLisibles(std::string_view texte, int& lignesEcartees) {
    std::vector<ComposantesPort> ports;
    lignesEcartees = 0;
    (void)LitTexteComposantes(texte, ports, &lignesEcartees);
    return ports;
}

std::string TexteCsvComposantes(std::vector<ComposantesPort> ports) {
    // The order of names (CompareNoms), each key computed once.
    std::vector<std::pair<std::string, size_t>> ordre;
    ordre.reserve(ports.size());
    // Each key is computed once and paired with its index. stable_sort keeps ports with equal keys
    // in their given order, and each port's components stay in their stored order.
    for (size_t i = 0; i < ports.size(); ++i) ordre.emplace_back(CleNom(ports[i].NomPort), i);
    std::stable_sort(ordre.begin(), ordre.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string texte = EnteteCsvComposantes() + "\n";
    for (const auto& [cle, i] : ordre)
        for (const ComposanteHarmonique& c : ports[i].Composantes)
            texte += ChampCsv(ports[i].NomPort) + ',' + ChampCsv(c.Nom) + ',' + Nombre(c.AmplitudeMm) + ',' +
                     Nombre(c.SituationDegres) + '\n';
    return texte;
}

Statut LitFichierComposantes(const fs::path& repertoire, std::vector<ComposantesPort>& ports) {
    ports.clear();
    const fs::path chemin = repertoire / NomFichierComposantes;
    std::error_code ec;
    // A missing file means no complete constants: the result is success with an empty list.
    if (!fs::exists(chemin, ec)) return Statut::Succes();
    std::ifstream entree(chemin, std::ios::binary);
    if (!entree) return Statut::Echec("Impossible de lire le fichier « " + chemin.string() + " ».");
    if (Statut s = LitCsvComposantes(entree, ports); !s)
        return Statut::Echec("Le fichier « " + chemin.string() + " » est endommagé : " + s.message);
    return Statut::Succes();
}

std::optional<std::vector<ComposanteHarmonique>> ComposantesDuPortDansTexte(std::string_view texte,
                                                                             std::string_view nom) {
    // Called on every change of the current port: only the lines of this port are taken apart.
    const std::string cle = NomStocke(nom);
    // The search key is the stored form of the name; an empty key or an empty text gives nothing.
    if (cle.empty() || texte.empty()) return std::nullopt;
    std::vector<ComposanteHarmonique> composantes;
    std::vector<std::string> champs;
    // Starting at the first line feed skips the header line.
    size_t debut = texte.find('\n');  // after the header
    while (debut != std::string_view::npos && debut + 1 < texte.size()) {
        ++debut;
        size_t fin = texte.find('\n', debut);
        std::string_view ligne = texte.substr(debut, fin == std::string_view::npos ? fin : fin - debut);
        debut = fin;
        // A cheap filter runs before splitting. A line is split only if it starts with the stored
        // name followed by a comma, or with a quote, since a quoted name can be compared only
        // after splitting.
        const bool candidate = (ligne.size() > cle.size() && ligne.compare(0, cle.size(), cle) == 0 &&
                                ligne[cle.size()] == ',') || (!ligne.empty() && ligne.front() == '"');
        if (!candidate) continue;
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        ComposanteHarmonique c;
        // A bad line of another port does not stop this one's.
        const bool decoupee = DecoupeLigne(ligne, champs);
        // A line of another port is passed over before any check, so a fault in it does not affect
        // this port.
        if (!NomsCorrespondent(Rogne(champs[0]), cle)) continue;
        // A bad line of this port makes the whole port unreadable, as the tolerant reader also
        // leaves such a port out.
        if (!decoupee || champs.size() != NombreColonnes) return std::nullopt;
        c.Nom = Rogne(champs[1]);
        if (!LitReel(Rogne(champs[2]), c.AmplitudeMm) || !LitReel(Rogne(champs[3]), c.SituationDegres))
            return std::nullopt;
        composantes.push_back(std::move(c));
    }
    // A port with no line in the file gives nothing, not an empty list.
    if (composantes.empty()) return std::nullopt;
    return composantes;
}

std::optional<std::vector<ComposanteHarmonique>> LitComposantesDuPort(const fs::path& repertoire,
                                                                       std::string_view nom) {
    // An empty stored name gives nothing without reading the file, and so does an unreadable file.
    if (NomStocke(nom).empty()) return std::nullopt;
    Octets contenu;
    if (!LitOctets(repertoire / NomFichierComposantes, contenu)) return std::nullopt;
    return ComposantesDuPortDansTexte(
        std::string_view(reinterpret_cast<const char*>(contenu.data()), contenu.size()), nom);
}

bool CompleteCorrespond(const std::vector<ComposanteHarmonique>& composantes,
                        const std::array<float, NombreComposantes>& amplitudesDix) {
    // Only these five components are compared; any others in the complete set are not checked.
    const std::pair<const char*, Composante> verifiees[] = {{"K1", K1}, {"O1", O1}, {"M2", M2}, {"N2", N2}, {"S2", S2}};
    for (const auto& [nom, slot] : verifiees) {
        double a = 0;
        // Two names count as the same component when TrouveDefinition gives the same result for
        // both. The last matching line wins, and a component absent from the set counts as 0.
        for (const ComposanteHarmonique& c : composantes)
            if (TrouveDefinition(c.Nom) == TrouveDefinition(nom)) a = c.AmplitudeMm;
        // Each amplitude must lie within 1.0 of the value at its slot in amplitudesDix: 1234.4
        // against 1235 passes, while 1233.9 against 1235 fails. The negated test also refuses a
        // NaN.
        if (!(std::fabs(a - double(amplitudesDix[slot])) <= 1.0)) return false;
    }
    return true;
}

}  // namespace vendrelle
