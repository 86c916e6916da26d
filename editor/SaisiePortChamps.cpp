// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaisiePortChamps.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Arrondi.h"
#include "BornesPort.h"
#include "ControlesPort.h"
#include "Texte1252.h"

namespace vendrelle {
namespace {

// The characters of a UTF-8 text, each as its bytes (a stray byte counts as one character).
std::vector<std::string> Caracteres(std::string_view texte) {
    std::vector<std::string> r;
    for (unsigned char octet : texte) {
        // A byte that is not a continuation byte (10xxxxxx) starts a new character, and so does
        // the very first byte; for example the two bytes of "é" form one entry, so "é1" gives two
        // characters.
        if (r.empty() || (octet & 0xC0) != 0x80)
            r.emplace_back(1, static_cast<char>(octet));
        else
            r.back() += static_cast<char>(octet);
    }
    return r;
}

std::size_t NombreCaracteres(std::string_view texte) { return Caracteres(texte).size(); }

std::string_view SansEspaces(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// The width counts characters, and a text already at or over the width comes back unchanged: "7"
// at width 3 gives "007", "1234" at width 3 stays "1234".
std::string ZerosAGauche(std::string_view texte, std::size_t largeur) {
    const std::size_t n = NombreCaracteres(texte);
    return std::string(n < largeur ? largeur - n : 0, '0') + std::string(texte);
}

// Same counting as ZerosAGauche but the zeros go after the text: "+3.2" at width 5 gives "+3.20".
std::string ZerosADroite(std::string_view texte, std::size_t largeur) {
    const std::size_t n = NombreCaracteres(texte);
    return std::string(texte) + std::string(n < largeur ? largeur - n : 0, '0');
}

// The first `largeur` characters, as a fixed-width text field of the record keeps them.
std::string Coupe(std::string_view texte, std::size_t largeur) {
    std::vector<std::string> c = Caracteres(texte);
    std::string r;
    for (std::size_t i = 0; i < c.size() && i < largeur; ++i) r += c[i];
    return r;
}

// "Text12" -> 12; nothing for any other name.
std::optional<int> NumeroTexte(std::string_view nom) {
    constexpr std::string_view prefixe = "Text";
    // The name must be longer than "Text" so that at least one character is left for the number.
    if (nom.size() <= prefixe.size() || nom.substr(0, prefixe.size()) != prefixe) return std::nullopt;
    int n = 0;
    const char* debut = nom.data() + prefixe.size();
    const char* fin = nom.data() + nom.size();
    const auto [p, ec] = std::from_chars(debut, fin, n);
    // The rest must be digits only and lie from 1 to 42: "Text7x" stops before "x" and fails the
    // end check, and "Text43" is out of range.
    if (ec != std::errc() || p != fin || n < 1 || n > 42) return std::nullopt;
    return n;
}

bool EstHeureCorrection(int n) { return n == 30 || n == 32 || n == 36 || n == 38; }
bool EstMinuteCorrection(int n) { return n == 31 || n == 33 || n == 37 || n == 39; }
bool EstHauteurCorrection(int n) { return n == 34 || n == 35 || n == 40 || n == 41; }

const char* const MessageDeuxChiffres = "La saisie dans ce champ doit être un nombre à deux chiffres!";
const char* const MessageTroisChiffres = "La saisie dans ce champ doit être un nombre à trois chiffres!";
const char* const MessageQuatreChiffres = "La saisie dans ce champ doit être un nombre à quatre chiffres!";
const char* const MessageHeure =
    "La saisie dans ce champ doit être le signe + ou - suivi d'un chiffre, par exemple +3 ou -2 !";
const char* const MessageHauteur =
    "La saisie dans ce champ doit être le signe + ou le signe - suivi d'un nombre du format suivant 0.00, "
    "par exemple +3.25 ou -0.12 !";

// The spaces line the markers up under the "+++" of the first line in the box's font.
std::string MessageFiabilite() {
    return "La saisie dans ce champ doit être de la forme suivante: +++ :Très mauvaise fiabilité\n" +
           std::string(89, ' ') + "++ :Mauvaise fiabilité\n" + std::string(91, ' ') + "+ :Fiabilité médiocre\n" +
           std::string(94, ' ') + ":Bonne fiabilité";
}

// Hours + minutes / 60, negated when the hour box starts with a hyphen (so "-0" and 30
// minutes give -0.5).
double CorrectionHeure(const std::string& heures, const std::string& minutes) {
    // The absolute value of the hours is taken so that the sign comes only from the text, which
    // keeps "-0" negative; "-1" with "30" gives 1 + 0.5, then -1.5.
    const double v = std::fabs(ValeurTexte(heures)) + ValeurTexte(minutes) / 60.0;
    return !heures.empty() && heures.front() == '-' ? -v : v;
}

// Works on any record with these field names (PortPrincipal and PortRattache here). The degree and
// minute texts are cut to the width their boxes allow, an index of 1 selects S or E and any other
// index selects N or W, and CalculeCoordonnees runs last so that it uses the texts just set.
template <class T>
void PositionDepuisChamps(T& port, const ChampsSaisie& c) {
    port.LatitudeDegres = Coupe(c.Text[22], 2);
    port.LatitudeMinutes = Coupe(c.Text[23], 2);
    port.LatitudeNS = c.Combo3 == 1 ? "S" : "N";
    port.LongitudeDegres = Coupe(c.Text[25], 3);
    port.LongitudeMinutes = Coupe(c.Text[26], 2);
    port.LongitudeEW = c.Combo4 == 1 ? "E" : "W";
    CalculeCoordonnees(port);
}

// The reverse of PositionDepuisChamps, copying the texts without cutting them; any hemisphere
// other than "S" or "E" selects index 0.
template <class T>
void PositionVersChamps(const T& port, ChampsSaisie& c) {
    c.Text[22] = port.LatitudeDegres;
    c.Text[23] = port.LatitudeMinutes;
    c.Text[25] = port.LongitudeDegres;
    c.Text[26] = port.LongitudeMinutes;
    c.Combo3 = port.LatitudeNS == "S" ? 1 : 0;
    c.Combo4 = port.LongitudeEW == "E" ? 1 : 0;
}

}  // namespace

// Boxes not covered here (the position boxes, the unused numbers and Text42) get an empty text.
std::string DefautChamp(int n) {
    if (n == 1) return "000";
    if (n >= PremiereAmplitude && n < PremiereAmplitude + NombreComposantes) return "0000";
    if (n >= PremiereSituation && n < PremiereSituation + NombreComposantes) return "000";
    if (EstHeureCorrection(n)) return "+0";
    if (EstMinuteCorrection(n)) return "00";
    if (EstHauteurCorrection(n)) return "+0.00";
    return {};
}

int LargeurChamp(std::string_view nomControle) {
    if (nomControle == "Combo1" || nomControle == "Combo2") return static_cast<int>(LongueurNom);
    const auto n = NumeroTexte(nomControle);
    if (!n) return 0;
    // An hour-correction box holds a sign and one digit ("+3"), hence 2 characters; Text42 gets 3,
    // as many as the "+++" grade.
    if (*n == 22 || *n == 23 || *n == 26 || EstHeureCorrection(*n) || EstMinuteCorrection(*n)) return 2;
    if (*n == 25 || *n == 42 || *n == 1 || (*n >= PremiereSituation && *n < PremiereSituation + NombreComposantes))
        return 3;
    if (*n >= PremiereAmplitude && *n < PremiereAmplitude + NombreComposantes) return 4;
    if (EstHauteurCorrection(*n)) return 5;
    return 0;
}

void InitialiseChamps(ChampsSaisie& champs) {
    // Text[0] is never touched; boxes with no default, such as the position boxes, become empty.
    for (int n = 1; n <= 42; ++n) champs.Text[n] = DefautChamp(n);
    champs.Combo1.clear();
    champs.Combo2.clear();
}


std::optional<Regle> RegleDuChamp(std::string_view nomControle) {
    if (nomControle == "Combo1") return Regle::R;
    if (nomControle == "Combo2") return Regle::N;
    if (nomControle == "Combo6") return Regle::T;
    const auto n = NumeroTexte(nomControle);
    if (!n) return std::nullopt;
    // The tests follow the widths of LargeurChamp: the 2-, 3- and 4-digit boxes get D2, D3 and D4,
    // the hour boxes get H and the height boxes get M.
    if (*n == 22 || *n == 23 || *n == 26 || EstMinuteCorrection(*n)) return Regle::D2;
    if (*n == 1 || *n == 25 || (*n >= PremiereSituation && *n < PremiereSituation + NombreComposantes)) return Regle::D3;
    if (*n >= PremiereAmplitude && *n < PremiereAmplitude + NombreComposantes) return Regle::D4;
    if (EstHeureCorrection(*n)) return Regle::H;
    if (EstHauteurCorrection(*n)) return Regle::M;
    if (*n == 42) return Regle::F;
    return std::nullopt;
}

bool Chiffrcontrole(std::string_view t) { return t.size() == 1 && t[0] >= '0' && t[0] <= '9'; }

bool PlusMoinsControle(std::string_view t) { return t == "+" || t == "-"; }

bool FiabiliteControle(std::string_view t) {
    // Only the outer spaces are trimmed, so "+ +" is refused while "  ++ " and an empty or
    // all-space text pass.
    for (char c : SansEspaces(t))
        if (c != '+') return false;
    return true;
}

ResultatControle ControleChamp(Regle regle, std::string_view texte) {
    ResultatControle r;
    // Pads with zeros first and checks the padded text, so "5" under D3 is checked and returned as
    // "005"; a refused field still gets the padded text back.
    auto chiffres = [&](std::size_t largeur, const char* message) {
        r.texte = ZerosAGauche(texte, largeur);
        r.accepte = NombreControle(r.texte);
        if (!r.accepte) r.message = message;
    };
    switch (regle) {
        case Regle::D2: chiffres(2, MessageDeuxChiffres); break;
        case Regle::D3: chiffres(3, MessageTroisChiffres); break;
        case Regle::D4: chiffres(4, MessageQuatreChiffres); break;
        case Regle::H: {
            // Padding to two characters makes c[0] and c[1] always exist; a bare "3" becomes "03"
            // and is refused because "0" is not a sign.
            r.texte = ZerosAGauche(texte, 2);
            const auto c = Caracteres(r.texte);
            r.accepte = PlusMoinsControle(c[0]) && NombreControle(c[1]);
            if (!r.accepte) r.message = MessageHeure;
            break;
        }
        case Regle::M: {
            // Right-padding to five characters makes c[0] to c[4] always exist: "+3.2" becomes
            // "+3.20" and passes, while "+1" becomes "+1000" and fails on c[2].
            r.texte = ZerosADroite(texte, 5);
            const auto c = Caracteres(r.texte);
            r.accepte = PlusMoinsControle(c[0]) && Chiffrcontrole(c[1]) && c[2] == "." && NombreControle(c[3] + c[4]);
            if (!r.accepte) r.message = MessageHauteur;
            break;
        }
        // The text is returned as typed, spaces included; ConstruitPrincipal trims it later.
        case Regle::F:
            r.texte = std::string(texte);
            r.accepte = FiabiliteControle(texte);
            if (!r.accepte) r.message = MessageFiabilite();
            break;
        // The returned text is the normalised name even when it is refused, while ProblemeNomPort
        // judges the raw text; accepte stays true unless a problem is found.
        case Regle::N:
        case Regle::R:
            r.texte = NormaliseNom(texte);
            if (auto m = ProblemeNomPort(texte)) {
                r.accepte = false;
                r.message = "Ce nom de port " + *m + " !";
            }
            break;
        case Regle::T: r.texte = std::string(texte); break;
    }
    return r;
}

ResultatControle ControleChampNomme(std::string_view nom, std::string_view texte) {
    const std::optional<Regle> regle = RegleDuChamp(nom);
    // Controls without a rule pass with their text unchanged.
    if (!regle) return ResultatControle{true, std::string(texte), {}};
    ResultatControle r = ControleChamp(*regle, texte);
    // The ranges are checked only after the rule has passed, so r.texte is already zero-padded
    // when ValeurTexte reads it.
    if (!r.accepte) return r;
    const auto borne = [&](double maximum, const char* message) {
        if (ValeurTexte(r.texte) > maximum) {
            r.accepte = false;
            r.message = message;
        }
    };
    const auto n = NumeroTexte(nom);
    // Only the upper bound is tested here; the minutes of the four time corrections share the
    // bound of the position minutes.
    if (nom == "Text22") borne(LatitudeMaxDegres, MessageLatitudeHorsLimites);
    else if (nom == "Text25") borne(LongitudeMaxDegres, MessageLongitudeHorsLimites);
    else if (nom == "Text23" || nom == "Text26" || (n && EstMinuteCorrection(*n))) borne(MinutesArcMax, MessageMinutesHorsLimites);
    return r;
}

PortPrincipal ConstruitPrincipal(const ChampsSaisie& c) {
    PortPrincipal p;
    // The combo selections are list indexes, turned into zone values by FuseauDeIndex.
    p.FuseauTables = static_cast<float>(FuseauDeIndex(c.Combo6));
    p.FuseauLegal = static_cast<float>(FuseauDeIndex(c.Combo5));
    p.Zo = static_cast<float>(ValeurTexte(c.Text[1]));
    // Window column k reads boxes PremiereAmplitude + k and PremiereSituation + k and stores them
    // in record slot SlotDeColonne[k]; for example column 3 (Text5 and Text15) goes to slot K1.
    for (int colonne = 0; colonne < NombreComposantes; ++colonne) {
        const int slot = SlotDeColonne[colonne];
        p.Amplitude[slot] = static_cast<float>(ValeurTexte(c.Text[PremiereAmplitude + colonne]));
        p.Situation[slot] = static_cast<float>(ValeurTexte(c.Text[PremiereSituation + colonne]));
    }
    p.NomPort = NormaliseNom(c.Combo2);
    PositionDepuisChamps(p, c);
    // The grade is the number of characters left after trimming, so "++" gives 2; this step does
    // not check that they are "+".
    p.Fiabilite = static_cast<std::int16_t>(NombreCaracteres(SansEspaces(c.Text[42])));
    return p;
}

Corrections CorrectionsSaisies(const ChampsSaisie& c) {
    Corrections r{};
    for (std::size_t k = 0; k < BoitesCorrections.size(); ++k) {
        const auto [heures, minutes] = BoitesCorrections[k];
        // A time correction joins its hour and minute boxes into decimal hours, while a height
        // correction reads its single box as metres.
        r[k] = minutes ? CorrectionHeure(c.Text[heures], c.Text[minutes]) : ValeurTexte(c.Text[heures]);
    }
    return r;
}

Corrections CorrectionsDe(const PortRattache& p) {
    // This order must match BoitesCorrections and the pointer table of ConstruitRattache, because
    // all three are indexed by the same k.
    return {p.CorHeurePMVE, p.CorHeurePMME, p.CorHautPMVE, p.CorHautPMME,
            p.CorHeureBMVE, p.CorHeureBMME, p.CorHautBMVE, p.CorHautBMME};
}

PortRattache ConstruitRattache(const ChampsSaisie& c, const Corrections& ajout) {
    PortRattache p;
    p.FuseauLegal = static_cast<float>(FuseauDeIndex(c.Combo5));
    p.NomPort = NormaliseNom(c.Combo2);
    p.PortReference = NormaliseNom(c.Combo1);
    PositionDepuisChamps(p, c);
    const Corrections saisies = CorrectionsSaisies(c);
    float* champs[8] = {&p.CorHeurePMVE, &p.CorHeurePMME, &p.CorHautPMVE, &p.CorHautPMME,
                        &p.CorHeureBMVE, &p.CorHeureBMME, &p.CorHautBMVE, &p.CorHautBMME};
    // Each stored correction is the typed value plus ajout[k], added in double and then narrowed
    // to float.
    for (std::size_t k = 0; k < 8; ++k) *champs[k] = static_cast<float>(saisies[k] + ajout[k]);
    return p;
}

double RapportSemiDiurne(const std::array<float, NombreComposantes>& a) {
    const double diurne = double(a[K1]) + double(a[O1]);
    const double semiDiurne = double(a[M2]) + double(a[S2]);
    // The 1000 result avoids a division by zero and stays far above RapportSemiDiurneMaximal; for
    // example K1 0.1, O1 0.1, M2 0.6 and S2 0.2 give 0.2 / 0.8 = 0.25.
    return semiDiurne == 0 ? 1000.0 : diurne / semiDiurne;
}

double RapportSemiDiurne(const ChampsSaisie& c) {
    auto amplitude = [&](int slot) {
        // Reverses SlotDeColonne, finding the window column that shows the given record slot.
        const auto colonne = std::find(SlotDeColonne.begin(), SlotDeColonne.end(), slot) - SlotDeColonne.begin();
        return ValeurTexte(c.Text[PremiereAmplitude + colonne]);
    };
    const double diurne = amplitude(K1) + amplitude(O1);
    const double semiDiurne = amplitude(M2) + amplitude(S2);
    return semiDiurne == 0 ? 1000.0 : diurne / semiDiurne;
}

std::string TexteNombreCourt(float valeur) {
    char tampon[64];
    // std::to_chars without a format writes the shortest text that reads back as the same float;
    // "0" is shown if the conversion fails.
    const auto [fin, ec] = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    return ec == std::errc() ? std::string(tampon, fin) : std::string("0");
}

void TextesHeureCorrection(double heures, std::string& texteHeures, std::string& texteMinutes) {
    if (!std::isfinite(heures)) heures = 0;  // a damaged value shows as no correction
    const double absolue = std::fabs(heures);
    const double entieres = std::floor(absolue);
    // The minutes come from the fraction of the absolute value: 1.5 gives "+1" and "30", and -0.25
    // gives "-0" and "15".
    const long long minutes = ArrondiEntier((absolue - entieres) * 60.0);
    texteHeures = (heures >= 0 ? "+" : "-") + std::to_string(ArrondiEntier(entieres));
    texteMinutes = (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

std::string TexteHauteurCorrection(double metres) {
    if (!std::isfinite(metres)) metres = 0;
    // The metres are rounded to centimetres and padded to at least three digits so that a units
    // digit always exists: 0.05 gives "5", then "005", then "+0.05"; 12.3 gives "+12.30".
    std::string chiffres = std::to_string(ArrondiEntier(std::fabs(metres) * 100.0));
    if (chiffres.size() < 3) chiffres.insert(0, 3 - chiffres.size(), '0');
    return (metres >= 0 ? "+" : "-") + chiffres.substr(0, chiffres.size() - 2) + "." + chiffres.substr(chiffres.size() - 2);
}

std::string RetireEspaces(std::string_view texte) { return std::string(SansEspaces(texte)); }

bool EstBlanc(std::string_view texte) { return SansEspaces(texte).empty(); }

std::string NomComplete(std::string_view nom) {
    const std::size_t n = NombreCaracteres(nom);
    // Pads by characters, not bytes; a name already at or over LongueurNom is kept whole.
    return std::string(nom) + std::string(n < LongueurNom ? LongueurNom - n : 0, ' ');
}

void PortAffiche::RemplitChamps(ChampsSaisie& c) const {
    // Null when no principal record was read; for a secondary port this record is its reference
    // port, whose constants fill the constant boxes.
    const PortPrincipal* reference = principalPort ? &*principalPort : nullptr;

    c.Combo6 = reference ? IndexDeFuseauBorne(reference->FuseauTables) : IndexFuseauZero;
    if (reference) {
        c.Text[1] = TexteNombreCourt(reference->Zo);
        for (int colonne = 0; colonne < NombreComposantes; ++colonne) {
            c.Text[PremiereAmplitude + colonne] = TexteNombreCourt(reference->Amplitude[SlotDeColonne[colonne]]);
            c.Text[PremiereSituation + colonne] = TexteNombreCourt(reference->Situation[SlotDeColonne[colonne]]);
        }
        // Grades beyond "+++" do not exist; a damaged value shows as the worst one.
        c.Text[42] = std::string(static_cast<std::size_t>(std::clamp<int>(reference->Fiabilite, 0, 3)), '+');
    } else {
        // With no reference record, every box from Text1 up to the last situation box returns to
        // its default, and the reliability box is emptied.
        for (int n = 1; n < PremiereSituation + NombreComposantes; ++n) c.Text[n] = DefautChamp(n);
        c.Text[42].clear();
    }

    if (principal) {
        // When no record was read, the name of the index entry is shown instead.
        const std::string nom = reference ? reference->NomPort : nomIndex;
        c.Combo5 = reference ? IndexDeFuseauBorne(reference->FuseauLegal) : IndexFuseauZero;
        c.Combo2 = NomComplete(nom);
        c.Combo1 = c.Combo2;  // a principal port is its own reference
        // With no record, a default PortPrincipal supplies the position shown.
        PositionVersChamps(reference ? *reference : PortPrincipal{}, c);
        return;
    }

    // A missing secondary record shows the values of a default PortRattache, with an empty
    // reference box.
    const PortRattache port = rattache ? *rattache : PortRattache{};
    c.Combo5 = IndexDeFuseauBorne(port.FuseauLegal);
    c.Combo2 = NomComplete(rattache ? port.NomPort : nomIndex);
    c.Combo1 = rattache ? NomComplete(port.PortReference) : std::string();
    PositionVersChamps(port, c);
    const Corrections corrections = CorrectionsDe(port);
    // Each correction goes back to the boxes listed in BoitesCorrections: the hour and minute
    // texts for a time, the single formatted text for a height.
    for (std::size_t k = 0; k < BoitesCorrections.size(); ++k) {
        const auto [heures, minutes] = BoitesCorrections[k];
        if (minutes)
            TextesHeureCorrection(corrections[k], c.Text[heures], c.Text[minutes]);
        else
            c.Text[heures] = TexteHauteurCorrection(corrections[k]);
    }
}

}  // namespace vendrelle
