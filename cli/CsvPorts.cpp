// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvPorts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <unordered_map>

#include "BornesPort.h"
#include "ChampCsv.h"
#include "ControlesPort.h"
#include "Extremes.h"
#include "Texte1252.h"

namespace vendrelle {

namespace {

// Suffixes of the constituent columns, in the same order as the `Amplitude` and `Situation`
// arrays. A port's k-th constant goes to column `cAmplitude0 + k` and is read back from it.
const char* const NomsComposantes[NombreComposantes] = {"sa", "k1", "o1", "q1", "m2", "n2", "s2", "mn4", "m4", "ms4"};

// Column numbers of the fixed part.
enum Colonne : int {
    // Each value is the index of a field within a record and must follow the order of
    // `NomsColonnes`. With the ten constituents, `cAmplitude0` is 14, `cSituation0` 24,
    // `cFiabilite` 34, the eight corrections 35 to 42, and `NombreColonnes` 43.
    cType, cNom, cReference, cLatDeg, cLatMin, cLatNS, cLonDeg, cLonMin, cLonEW, cLatitude, cLongitude,
    cFuseauTables, cFuseauLegal, cZo, cAmplitude0,
    cSituation0 = cAmplitude0 + NombreComposantes,
    cFiabilite = cSituation0 + NombreComposantes,
    cCorHeurePMVE, cCorHeurePMME, cCorHautPMVE, cCorHautPMME, cCorHeureBMVE, cCorHeureBMME, cCorHautBMVE, cCorHautBMME,
    NombreColonnes
};

// Header names in exactly the enum's order. `Colonnes()[colonne]` names the field in error
// messages, and the header of a file must equal this list.
std::vector<std::string> NomsColonnes() {
    std::vector<std::string> n = {"type", "nom", "reference", "latitude_degres", "latitude_minutes", "latitude_ns",
                                  "longitude_degres", "longitude_minutes", "longitude_ew", "latitude", "longitude",
                                  "fuseau_tables", "fuseau_legal", "zo_cm"};
    for (const char* c : NomsComposantes) n.push_back(std::string("amplitude_") + c + "_mm");
    for (const char* c : NomsComposantes) n.push_back(std::string("situation_") + c + "_deg");
    n.push_back("fiabilite");
    for (const char* c : {"cor_heure_pm_ve_h", "cor_heure_pm_me_h", "cor_haut_pm_ve_m", "cor_haut_pm_me_m",
                          "cor_heure_bm_ve_h", "cor_heure_bm_me_h", "cor_haut_bm_ve_m", "cor_haut_bm_me_m"})
        n.push_back(c);
    return n;
}

// Built once on first use and shared by the header, the reader's messages and the header check.
const std::vector<std::string>& Colonnes() {
    static const std::vector<std::string> c = NomsColonnes();
    return c;
}

const char* const TypePrincipal = "principal";
// Written with the accent. Reading also accepts "rattache" without it.
const char* const TypeRattache = "rattaché";

// ---- Writing ----

std::string Nombre(float v) {
    // 64 characters hold any float's shortest form, so `to_chars` never runs out of room here.
    char texte[64];
    const auto r = std::to_chars(texte, texte + sizeof texte, v);  // shortest text that reads back the same float
    return std::string(texte, r.ptr);
}

// Fields joined by commas, each passed through `ChampCsv`. No line break is added; the callers
// append '\n'.
std::string Joint(const std::vector<std::string>& champs) {
    std::string ligne;
    for (size_t i = 0; i < champs.size(); ++i) {
        if (i) ligne += ',';
        ligne += ChampCsv(champs[i]);
    }
    return ligne;
}

// Shared by both port types for the name, position and legal time zone. The other columns keep the
// empty strings the vector was made with.
template <class T>
void RemplitPosition(std::vector<std::string>& c, const T& p) {
    c[cNom] = p.NomPort;
    c[cLatDeg] = p.LatitudeDegres;
    c[cLatMin] = p.LatitudeMinutes;
    c[cLatNS] = p.LatitudeNS;
    c[cLonDeg] = p.LongitudeDegres;
    c[cLonMin] = p.LongitudeMinutes;
    c[cLonEW] = p.LongitudeEW;
    c[cLatitude] = Nombre(p.Latitude);
    c[cLongitude] = Nombre(p.Longitude);
    c[cFuseauLegal] = Nombre(p.FuseauLegal);
}

// ---- Reading ----

struct Enregistrement {
    // Physical line where the record begins, counted from 1 and counting line breaks inside quoted
    // fields, used only in messages.
    int ligne = 0;
    std::vector<std::string> champs;
};

// RFC 4180 records: quoted fields may hold commas, doubled quotes and line breaks.
Statut DecoupeCsv(const std::string& texte, std::vector<Enregistrement>& enregistrements) {
    size_t i = 0;
    // A UTF-8 byte order mark at the very start is skipped.
    if (texte.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    int ligne = 1;
    Enregistrement courant{1, {}};
    std::string champ;
    bool guillemets = false, champCommence = false;
    auto finChamp = [&] {
        courant.champs.push_back(std::move(champ));
        champ.clear();
        champCommence = false;
    };
    auto finEnregistrement = [&] {
        finChamp();
        // A record made of one empty field is a blank line and is dropped. So `"a,b\n"` gives one
        // record: the empty field left after the final newline is discarded.
        const bool vide = courant.champs.size() == 1 && courant.champs[0].empty();
        if (!vide) enregistrements.push_back(std::move(courant));
        // `ligne` has already been advanced past the break, so the next record starts on the
        // following line.
        courant = Enregistrement{ligne, {}};
    };
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (guillemets) {
            if (c == '"') {
                // Inside quotes, `""` stands for one quote character.
                if (i + 1 < texte.size() && texte[i + 1] == '"') {
                    champ += '"';
                    ++i;
                } else {
                    // Closing quote. Characters after it, up to the next comma or break, are still
                    // appended to the same field.
                    guillemets = false;
                }
            } else {
                // A newline inside quotes stays in the field but still advances the line count, so
                // later records report their true line.
                if (c == '\n') ++ligne;
                champ += c;
            }
            continue;
        }
        // A quote opens quoting only as a field's first character. In the middle of a field it is
        // kept as ordinary text.
        if (c == '"' && !champCommence) {
            guillemets = champCommence = true;
        } else if (c == ',') {
            finChamp();
        } else if (c == '\n' || c == '\r') {
            // CRLF counts as one break, and a lone CR also ends a record.
            if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
            ++ligne;
            finEnregistrement();
        } else {
            champ += c;
            champCommence = true;
        }
    }
    // An unclosed quote is reported at the line where its record began, not at the end of the
    // text.
    if (guillemets) return Statut::Echec("ligne " + std::to_string(courant.ligne) + " : guillemet non refermé.");
    // Flushes the last record when the text does not end with a line break.
    finEnregistrement();
    return Statut::Succes();
}

// Trims only spaces and tabs at both ends. A field made only of them becomes empty.
std::string Rogne(const std::string& s) {
    const size_t d = s.find_first_not_of(" \t");
    if (d == std::string::npos) return {};
    return s.substr(d, s.find_last_not_of(" \t") - d + 1);
}

// Reads one record's fields by column index. It keeps a reference to the record, and
// `champs[colonne]` is unchecked, so the record must outlive it and have all `NombreColonnes`
// fields.
class LecteurLigne {
public:
    LecteurLigne(const Enregistrement& e) : e_(e) {}

    // Messages read "ligne N, champ « name » : ...", with the record's starting line and the
    // column's header name.
    Statut Erreur(int colonne, const std::string& quoi) const {
        return Statut::Echec("ligne " + std::to_string(e_.ligne) + ", champ « " + Colonnes()[colonne] + " » : " + quoi);
    }
    // Every accessor trims, so " 12 " reads as "12" and a blank field counts as empty.
    std::string Texte(int colonne) const { return Rogne(e_.champs[colonne]); }
    bool Vide(int colonne) const { return Texte(colonne).empty(); }

    // `from_chars` refuses a leading '+', so one is skipped first: "+2.5" reads 2.5. The whole
    // text must be consumed and the value finite, so "1,5", "12abc", "inf" and "nan" are all
    // refused.
    Statut Reel(int colonne, float& v) const {
        std::string t = Texte(colonne);
        if (t.empty()) return Erreur(colonne, "valeur manquante.");
        const char* debut = t.data();
        if (*debut == '+') ++debut;
        const auto r = std::from_chars(debut, t.data() + t.size(), v);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
            return Erreur(colonne, "nombre attendu (point décimal), « " + ExtraitPourMessage(t) + " » trouvé.");
        return Statut::Succes();
    }
    // Both limits are inclusive.
    Statut ReelBorne(int colonne, float& v, float min, float max) const {
        if (Statut s = Reel(colonne, v); !s) return s;
        if (v < min || v > max)
            return Erreur(colonne, "« " + ExtraitPourMessage(Texte(colonne)) + " » hors des limites " + Nombre(min) + " à " + Nombre(max) + ".");
        return Statut::Succes();
    }
    Statut Fuseau(int colonne, float& v) const {
        // The zone must lie within ±`FuseauMaxHeures` and pass `EstFuseau`.
        if (Statut s = ReelBorne(colonne, v, -FuseauMaxHeures, FuseauMaxHeures); !s) return s;
        if (!EstFuseau(v)) return Erreur(colonne, "un fuseau est un multiple de 0.5 heure.");
        return Statut::Succes();
    }
    // An empty field passes, having no characters beyond the width. With width 2, "5" and "05"
    // pass and "123" or "-5" fail.
    Statut Chiffres(int colonne, size_t largeur, std::string& v) const {
        v = Texte(colonne);
        if (v.size() > largeur || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return Erreur(colonne, "au plus " + std::to_string(largeur) + " chiffres attendus, « " + ExtraitPourMessage(v) + " » trouvé.");
        return Statut::Succes();
    }
    Statut Lettre(int colonne, const char* permises, std::string& v) const {
        v = Texte(colonne);
        // A single lowercase letter is raised to uppercase before the check, so "n" is stored as
        // "N". The message quotes the text as written.
        if (v.size() == 1 && v[0] >= 'a' && v[0] <= 'z') v[0] = static_cast<char>(v[0] - 'a' + 'A');
        if (v.size() != 1 || !std::strchr(permises, v[0]))
            return Erreur(colonne, std::string("une lettre parmi ") + permises + " attendue, « " + ExtraitPourMessage(Texte(colonne)) + " » trouvé.");
        return Statut::Succes();
    }
    // A port name: printable, storable, at most 36 characters (ControlesPort.h).
    Statut Nom(int colonne) const {
        // `ProblemePortNom` returns a message only when the name is refused.
        if (auto m = ProblemeNomPort(Texte(colonne)))
            return Erreur(colonne, "le nom « " + ExtraitPourMessage(Texte(colonne)) + " » " + *m + ".");
        return Statut::Succes();
    }
    // Whitespace alone counts as empty.
    Statut DoitEtreVide(int colonne, const char* raison) const {
        if (!Vide(colonne)) return Erreur(colonne, std::string("doit rester vide ") + raison + ".");
        return Statut::Succes();
    }

private:
    const Enregistrement& e_;
};

template <class T>
Statut LitPosition(const LecteurLigne& l, T& p) {
    p.NomPort = l.Texte(cNom);
    // An empty name is caught here with its own message before `Nom` examines it.
    if (p.NomPort.empty()) return l.Erreur(cNom, "nom manquant.");
    if (Statut s = l.Nom(cNom); !s) return s;
    if (Statut s = l.Chiffres(cLatDeg, 2, p.LatitudeDegres); !s) return s;
    if (Statut s = l.Chiffres(cLatMin, 2, p.LatitudeMinutes); !s) return s;
    if (Statut s = l.Lettre(cLatNS, "NS", p.LatitudeNS); !s) return s;
    if (Statut s = l.Chiffres(cLonDeg, 3, p.LongitudeDegres); !s) return s;
    if (Statut s = l.Chiffres(cLonMin, 2, p.LongitudeMinutes); !s) return s;
    if (Statut s = l.Lettre(cLonEW, "EW", p.LongitudeEW); !s) return s;
    // The texts are what the editor shows again: they keep to the editor's ranges, whatever the
    // decimal columns say, so that every exported line reads back.
    int champ = 0;
    // `champ` is set to 0 to 3 and picks the matching column from `colonnes` for the message.
    if (auto m = ProblemePositionTexte(p.LatitudeDegres, p.LatitudeMinutes, p.LongitudeDegres, p.LongitudeMinutes, champ)) {
        const int colonnes[] = {cLatDeg, cLatMin, cLonDeg, cLonMin};
        return l.Erreur(colonnes[champ], "« " + l.Texte(colonnes[champ]) + " » refusé : " + *m + ".");
    }
    // The decimal position, when given, is kept as it is; otherwise it is derived as the editor does.
    CalculeCoordonnees(p);
    // This must follow `CalculeCoordonnees`: a given decimal value overwrites the derived one. In
    // the reverse order the derived value would replace what the file says.
    if (!l.Vide(cLatitude))
        if (Statut s = l.ReelBorne(cLatitude, p.Latitude, -LatitudeMaxDegres, LatitudeMaxDegres); !s) return s;
    if (!l.Vide(cLongitude))
        if (Statut s = l.ReelBorne(cLongitude, p.Longitude, -LongitudeMaxDegres, LongitudeMaxDegres); !s) return s;
    // The legal zone is required for both port types.
    return l.Fuseau(cFuseauLegal, p.FuseauLegal);
}

// A principal line must leave the reference and the eight correction columns empty.
Statut LitPrincipal(const LecteurLigne& l, PortPrincipal& p) {
    if (Statut s = l.DoitEtreVide(cReference, "pour un port principal"); !s) return s;
    if (Statut s = LitPosition(l, p); !s) return s;
    if (Statut s = l.Fuseau(cFuseauTables, p.FuseauTables); !s) return s;
    if (Statut s = l.ReelBorne(cZo, p.Zo, 0, ZoMaxCm); !s) return s;
    // Amplitude and situation are read in turn for each constituent, so a bad situation of Sa is
    // reported before a bad amplitude of K1.
    for (int k = 0; k < NombreComposantes; ++k) {
        if (Statut s = l.ReelBorne(cAmplitude0 + k, p.Amplitude[k], 0, AmplitudeMaxMm); !s) return s;
        if (Statut s = l.ReelBorne(cSituation0 + k, p.Situation[k], 0, SituationMaxDegres); !s) return s;
    }
    float fiabilite = 0;
    if (Statut s = l.ReelBorne(cFiabilite, fiabilite, 0, FiabiliteMax); !s) return s;
    // Read as a float and bounded, then it must be whole: "2" and "2.0" give 2, "2.5" is refused.
    if (fiabilite != std::floor(fiabilite)) return l.Erreur(cFiabilite, "un entier de 0 à 3 est attendu.");
    p.Fiabilite = static_cast<std::int16_t>(fiabilite);
    // Relies on the eight correction columns having consecutive enum values.
    for (int c = cCorHeurePMVE; c <= cCorHautBMME; ++c)
        if (Statut s = l.DoitEtreVide(c, "pour un port principal"); !s) return s;
    return Statut::Succes();
}

// A secondary line needs a valid reference name and its own position. Every column of the
// principal's constants must stay empty.
Statut LitRattache(const LecteurLigne& l, PortRattache& p) {
    p.PortReference = l.Texte(cReference);
    if (p.PortReference.empty()) return l.Erreur(cReference, "le port de référence manque.");
    if (Statut s = l.Nom(cReference); !s) return s;
    if (Statut s = LitPosition(l, p); !s) return s;
    for (int c : {int(cFuseauTables), int(cZo), int(cFiabilite)})
        if (Statut s = l.DoitEtreVide(c, "pour un port rattaché"); !s) return s;
    for (int k = 0; k < NombreComposantes; ++k)
        for (int c : {cAmplitude0 + k, cSituation0 + k})
            if (Statut s = l.DoitEtreVide(c, "pour un port rattaché"); !s) return s;
    // Pointer order must match the column order from `cCorHeurePMVE`, since index k is read from
    // column `cCorHeurePMVE + k`.
    float* corrections[] = {&p.CorHeurePMVE, &p.CorHeurePMME, &p.CorHautPMVE, &p.CorHautPMME,
                            &p.CorHeureBMVE, &p.CorHeureBMME, &p.CorHautBMVE, &p.CorHautBMME};
    for (int k = 0; k < 8; ++k) {
        // Time corrections at the even places, height corrections at the odd pairs.
        const double max = (k / 2) % 2 == 0 ? CorrectionHeureMaxHeures : CorrectionHauteurMaxMetres;
        // `(k / 2) % 2` gives 0, 0, 1, 1, 0, 0, 1, 1 for k = 0 to 7. So `CorHeurePMVE` and
        // `CorHeurePMME` take the hour limit, `CorHautPMVE` and `CorHautPMME` the metre limit, and
        // so on.
        if (Statut s = l.ReelBorne(cCorHeurePMVE + k, *corrections[k], float(-max), float(max)); !s) return s;
    }
    return Statut::Succes();
}

// A name that holds a character with no Windows-1252 byte would be stored with a '?' in its place.
bool EstEnregistrable(const std::string& nom) {
    // Counts '?' before and after conversion to Windows-1252. Only characters the conversion
    // replaces add to the count, so a name like "A?B" with its own '?' gives 1 and 1 and passes.
    const std::string normal = NormaliseNom(nom);
    return std::count(normal.begin(), normal.end(), '?') ==
           [&] { const std::string b = VersWindows1252(normal); return std::count(b.begin(), b.end(), '?'); }();
}

// `FacteurForme` takes a `Port`, so one is built carrying only the amplitudes.
float FacteurFormePrincipal(const PortPrincipal& p) {
    Port port;
    port.Amplitude = p.Amplitude;
    return FacteurForme(port);
}

}  // namespace

// Built once from `Colonnes()`.
const std::string& EnteteCsvPorts() {
    static const std::string entete = Joint(Colonnes());
    return entete;
}

// The reference and correction columns stay empty, as `LitPrincipal` demands. `Fiabilite` is
// written as a whole number.
std::string LigneCsv(const PortPrincipal& p) {
    std::vector<std::string> c(NombreColonnes);
    c[cType] = TypePrincipal;
    RemplitPosition(c, p);
    c[cFuseauTables] = Nombre(p.FuseauTables);
    c[cZo] = Nombre(p.Zo);
    for (int k = 0; k < NombreComposantes; ++k) {
        c[cAmplitude0 + k] = Nombre(p.Amplitude[k]);
        c[cSituation0 + k] = Nombre(p.Situation[k]);
    }
    c[cFiabilite] = std::to_string(p.Fiabilite);
    return Joint(c);
}

// The zone, Zo, constants and reliability columns stay empty, which is exactly what `LitRattache`
// requires.
std::string LigneCsv(const PortRattache& p) {
    std::vector<std::string> c(NombreColonnes);
    c[cType] = TypeRattache;
    RemplitPosition(c, p);
    c[cReference] = p.PortReference;
    const float corrections[] = {p.CorHeurePMVE, p.CorHeurePMME, p.CorHautPMVE, p.CorHautPMME,
                                 p.CorHeureBMVE, p.CorHeureBMME, p.CorHautBMVE, p.CorHautBMME};
    for (int k = 0; k < 8; ++k) c[cCorHeurePMVE + k] = Nombre(corrections[k]);
    return Joint(c);
}

// Distinct messages for a missing path, a folder and a device or pipe come before any reading. The
// size is checked twice: from the file system, then while reading.
Statut LitFichierCsv(const std::filesystem::path& fichier, std::string& texte) {
    namespace fs = std::filesystem;
    const std::string nom = "« " + ExtraitPourMessage(fichier.string(), 200) + " »";
    std::error_code ec;
    const fs::file_status etat = fs::status(fichier, ec);
    // The error-code overloads are used, so a failing `status` or `file_size` gives a message
    // instead of an exception.
    if (ec || !fs::exists(etat)) return Statut::Echec("fichier " + nom + " illisible ou introuvable.");
    if (fs::is_directory(etat)) return Statut::Echec(nom + " est un dossier ; un fichier CSV est attendu.");
    if (!fs::is_regular_file(etat))
        return Statut::Echec(nom + " n'est pas un fichier ordinaire (périphérique, tube ou socket) ; un fichier CSV est attendu.");
    const std::uintmax_t taille = fs::file_size(fichier, ec);
    if (ec) return Statut::Echec("fichier " + nom + " illisible ou introuvable.");
    // `>> 20` turns the byte limit into whole mebibytes for the message.
    if (taille > TailleMaxCsvOctets)
        return Statut::Echec("fichier " + nom + " trop grand (" + std::to_string(taille) + " octets) ; au plus " +
                             std::to_string(TailleMaxCsvOctets >> 20) + " Mio sont lus.");
    std::ifstream entree(fichier, std::ios::binary);
    if (!entree) return Statut::Echec("fichier " + nom + " illisible ou introuvable.");
    // Read by pieces, and never beyond the limit: a file that grows meanwhile is refused, not read forever.
    texte.clear();
    // Only a hint: the file may have changed since `file_size`, and the loop below enforces the
    // limit itself.
    texte.reserve(static_cast<size_t>(taille));
    char morceau[1 << 16];
    // The last, partial chunk makes `read` fail, yet `gcount()` is still positive, so it is
    // appended. The loop stops once a read returns nothing.
    while (entree.read(morceau, sizeof morceau) || entree.gcount() > 0) {
        texte.append(morceau, static_cast<size_t>(entree.gcount()));
        if (texte.size() > TailleMaxCsvOctets)
            return Statut::Echec("fichier " + nom + " trop grand ; au plus " + std::to_string(TailleMaxCsvOctets >> 20) +
                                 " Mio sont lus.");
    }
    // Reaching the end sets eof and fail, which are expected. Only `bad` marks a read error.
    if (entree.bad()) return Statut::Echec("fichier " + nom + " illisible.");
    return Statut::Succes();
}

// Reads the whole stream into memory with no size limit; `LitFichierCsv` is the bounded path.
Statut LitCsvPorts(std::istream& entree, PortsCsv& ports) {
    const std::string texte((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>());
    return LitCsvPorts(std::string_view(texte), ports);
}

// Ports are appended to `ports` without clearing it. When a line fails, the ports read from
// earlier lines stay in it.
Statut LitCsvPorts(std::string_view vue, PortsCsv& ports) {
    const std::string texte(vue);
    std::vector<Enregistrement> enregistrements;
    if (Statut s = DecoupeCsv(texte, enregistrements); !s) return s;
    // Empty text, or text of blank lines only, yields no record.
    if (enregistrements.empty()) return Statut::Echec("fichier vide : la ligne d'en-tête manque.");
    std::vector<std::string> entete = enregistrements.front().champs;
    // Header names are trimmed, then must match `Colonnes()` exactly, in the same order and case.
    for (std::string& c : entete) c = Rogne(c);
    if (entete != Colonnes())
        return Statut::Echec("ligne " + std::to_string(enregistrements.front().ligne) +
                             " : en-tête inattendu ; la première ligne doit être :\n" + EnteteCsvPorts());
    for (size_t i = 1; i < enregistrements.size(); ++i) {
        const Enregistrement& e = enregistrements[i];
        // Checking the count first makes every column index used by `LecteurLigne` valid.
        if (e.champs.size() != size_t(NombreColonnes))
            return Statut::Echec("ligne " + std::to_string(e.ligne) + " : " + std::to_string(int(NombreColonnes)) +
                                 " champs attendus, " + std::to_string(e.champs.size()) + " trouvés.");
        const LecteurLigne l(e);
        const std::string type = l.Texte(cType);
        if (type == TypePrincipal) {
            PortPrincipal p;
            if (Statut s = LitPrincipal(l, p); !s) return s;
            ports.principaux.push_back(std::move(p));
            // Line numbers go in parallel vectors, index for index with the ports, so
            // `VerifieImport` can cite the line.
            ports.lignesPrincipaux.push_back(e.ligne);
        } else if (type == TypeRattache || type == "rattache") {
            PortRattache p;
            if (Statut s = LitRattache(l, p); !s) return s;
            ports.rattaches.push_back(std::move(p));
            ports.lignesRattaches.push_back(e.ligne);
        } else {
            return l.Erreur(cType, "« principal » ou « rattaché » attendu, « " + ExtraitPourMessage(type) + " » trouvé.");
        }
    }
    return Statut::Succes();
}

// Gathers the name keys of every stored port and the form factor of every stored principal. It
// then checks the file's names and references against them and against each other, stopping at the
// first problem.
Statut VerifieImport(const PortsCsv& ports, const Annuaire& annuaire) {
    std::unordered_map<std::string, std::string> pris;  // key of a stored name -> where it is
    // `emplace` keeps the first entry for a key, so a name listed in several stored files is
    // counted once.
    for (const auto& e : annuaire.ListePort().LitTout()) pris.emplace(CleNom(e.NomPort), "l'annuaire");
    for (const auto& e : annuaire.Rattaches().LitTout()) pris.emplace(CleNom(e.NomPort), "l'annuaire");
    std::unordered_map<std::string, float> references;  // principal ports and their form factor
    for (const auto& p : annuaire.Principaux().LitTout()) {
        pris.emplace(CleNom(p.NomPort), "l'annuaire");
        references.emplace(CleNom(p.NomPort), FacteurFormePrincipal(p));
    }
    auto verifieNom = [&](const std::string& nom, int ligne) {
        const std::string ici = "ligne " + std::to_string(ligne);
        if (!EstEnregistrable(nom))
            return Statut::Echec(ici + ", champ « nom » : « " + nom +
                                 " » contient un caractère qui ne peut pas être enregistré dans l'annuaire.");
        // The key is taken from the name as it will be stored. Two names that become the same once
        // stored therefore collide.
        const std::string stocke = NomStocke(nom);
        // On a duplicate, `emplace` returns the existing entry, whose value says where the first
        // holder is: "l'annuaire" or its line.
        auto [it, nouveau] = pris.emplace(CleNom(stocke), ici);
        if (!nouveau)
            return Statut::Echec(ici + ", champ « nom » : le nom « " + stocke + " » est déjà pris (" + it->second + ").");
        return Statut::Succes();
    };
    // All principal lines are registered before any secondary line is checked, so a secondary port
    // may refer to a principal further down the file.
    for (size_t i = 0; i < ports.principaux.size(); ++i) {
        if (Statut s = verifieNom(ports.principaux[i].NomPort, ports.lignesPrincipaux[i]); !s) return s;
        references.emplace(CleNom(NomStocke(ports.principaux[i].NomPort)), FacteurFormePrincipal(ports.principaux[i]));
    }
    for (size_t i = 0; i < ports.rattaches.size(); ++i) {
        const PortRattache& p = ports.rattaches[i];
        if (Statut s = verifieNom(p.NomPort, ports.lignesRattaches[i]); !s) return s;
        const std::string ici = "ligne " + std::to_string(ports.lignesRattaches[i]) + ", champ « reference » : ";
        // Looked up with the same stored-name key as above. The test written as `!(f <= 0.25f)`
        // also refuses a reference whose form factor is NaN.
        const auto ref = references.find(CleNom(NomStocke(p.PortReference)));
        if (ref == references.end())
            return Statut::Echec(ici + "« " + p.PortReference + " » n'est pas un port principal de l'annuaire ni du fichier.");
        // Secondary ports hang only on semi-diurnal ports: their corrections depend on the coefficient.
        if (!(ref->second <= 0.25f))
            return Statut::Echec(ici + "le port de référence « " + p.PortReference +
                                 " » n'a pas une marée semi-diurne ; on ne peut pas lui rattacher de port.");
    }
    return Statut::Succes();
}

// Lines follow the order of `ListePort`. Principal and secondary records are found through their
// `CleNom` key.
void EcritCsvPorts(std::ostream& sortie, const Annuaire& annuaire, std::vector<std::string>& avertissements) {
    std::unordered_map<std::string, PortPrincipal> principaux;
    for (auto& p : annuaire.Principaux().LitTout()) principaux.emplace(CleNom(p.NomPort), std::move(p));
    std::unordered_map<std::string, PortRattache> rattaches;
    for (auto& p : annuaire.Rattaches().LitTout()) rattaches.emplace(CleNom(p.NomPort), std::move(p));
    sortie << EnteteCsvPorts() << '\n';
    // Only lines that `importe` reads back are written: a record damaged on disk (a NaN, a correction
    // of a hundred million hours, a name of control bytes) is named on the error stream instead.
    const std::string entete = EnteteCsvPorts() + "\n";
    // Each line is reread alone after the header, as a two-record file, so a failure message
    // always begins "ligne 2, " or "ligne 2 : ".
    auto ecrit = [&](const std::string& ligne, const std::string& nom) {
        PortsCsv relu;
        if (Statut s = LitCsvPorts(entete + ligne + "\n", relu); !s) {
            std::string raison = s.message;
            // "ligne 2, " is 9 characters, and they are dropped because that line number means
            // nothing in the exported file.
            if (raison.rfind("ligne 2, ", 0) == 0) raison.erase(0, 9);
            // The final period is dropped because the reason is placed inside parentheses.
            if (!raison.empty() && raison.back() == '.') raison.pop_back();
            avertissements.push_back("la fiche du port « " + ExtraitPourMessage(nom) + " » est endommagée (" + raison +
                                     ") ; elle n'est pas exportée.");
            return;
        }
        sortie << ligne << '\n';
    };
    for (const EntreeListePort& e : annuaire.ListePort().LitTout()) {
        const std::string cle = CleNom(e.NomPort);
        // A principal entry missing from `Principaux` is not looked up among the secondary ports.
        // It falls through to the warning below.
        if (e.TypePort == PortPrincipalType) {
            if (auto it = principaux.find(cle); it != principaux.end()) {
                ecrit(LigneCsv(it->second), e.NomPort);
                continue;
            }
        } else if (auto it = rattaches.find(cle); it != rattaches.end()) {
            ecrit(LigneCsv(it->second), e.NomPort);
            continue;
        }
        // Reached for every entry whose record was not found; entries whose line was refused
        // returned earlier with their own warning.
        avertissements.push_back("le port « " + ExtraitPourMessage(e.NomPort) +
                                 " » de ListePort.Dat n'a pas de fiche ; il n'est pas exporté.");
    }
}

}  // namespace vendrelle
