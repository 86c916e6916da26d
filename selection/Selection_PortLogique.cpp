// SPDX-License-Identifier: GPL-3.0-or-later
#include "Selection_PortLogique.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Port.h"
#include "Texte1252.h"

namespace vendrelle {

// ---- Maps ----

std::string NomImageCarte(int numeroCarte) {
    // Map 3 gives "02" and "Carte 02.BMP"; map 12 gives "11" and needs no padding.
    std::string numero = std::to_string(numeroCarte - 1);
    if (numero.size() < 2) numero.insert(numero.begin(), '0');
    return "Carte " + numero + ".BMP";
}

int NumeroCarteValide(int numeroCarte, int nombreCartes) {
    return numeroCarte >= 1 && numeroCarte <= nombreCartes ? numeroCarte : 1;
}

GeometrieCarte GeometrieDe(const ParametresCarte& carte, double largeur, double hauteur) {
    GeometrieCarte g;
    g.W = largeur;
    g.H = hauteur;
    g.OrigineY = carte.OrigineY;
    g.EchelleY = carte.EchelleY;
    g.OrigineX = carte.OrigineX;
    g.EchelleX = carte.EchelleX;
    return g;
}

BordsCarte CalculeBordsCarte(const GeometrieCarte& carte) {
    BordsCarte b;
    // Rows 0 and H are the picture's top and bottom, and columns 0 and W are its sides, converted
    // by the map's own factors.
    b.LatitudeHaut = carte.CalculeLatitude(0);
    b.LatitudeBas = carte.CalculeLatitude(static_cast<float>(carte.H));
    b.LongitudeGauche = carte.CalculeLongitude(0);
    b.LongitudeDroite = carte.CalculeLongitude(static_cast<float>(carte.W));
    return b;
}

bool EstDansCarte(const BordsCarte& b, PositionPort port) {
    // The latitude band is tested first, so a port above or below the map is rejected on either
    // branch.
    if (!(b.LatitudeBas <= port.Latitude && port.Latitude <= b.LatitudeHaut)) return false;
    // Longitudes are west positive, so a plain map has its left edge greater. For example, left 10
    // and right -20 keep a port at 5.
    if (b.LongitudeGauche > b.LongitudeDroite)
        return b.LongitudeDroite <= port.Longitude && port.Longitude <= b.LongitudeGauche;
    // This is the span across 180°. For example, left -170 and right 170 keep 175 and -175, and
    // reject 0.
    if (b.LongitudeDroite > b.LongitudeGauche)
        return port.Longitude <= b.LongitudeGauche || port.Longitude >= b.LongitudeDroite;
    return false;
}

// ---- Positions of the ports ----

namespace {
template <class Enregistrement>
void IndexePositions(const std::vector<Enregistrement>& enregistrements,
                     std::unordered_map<std::string, PositionPort>& index) {
    index.reserve(enregistrements.size());
    for (const Enregistrement& e : enregistrements) {
        // The same CleNom key is used by Position and ChercheDansListe, so names are matched by
        // that key and not by their raw text.
        std::string cle = CleNom(e.NomPort);
        // An empty name matches nothing; a later record of a name already seen is never the first match.
        if (!cle.empty()) index.try_emplace(std::move(cle), PositionPort{e.Latitude, e.Longitude});
    }
}
}  // namespace

// Both data files are read in full here, once; each Position call is then a hash lookup instead of
// a scan of a file.
PositionsAnnuaire::PositionsAnnuaire(const Annuaire& annuaire) {
    IndexePositions(annuaire.Principaux().LitTout(), principaux_);
    IndexePositions(annuaire.Rattaches().LitTout(), rattaches_);
}

std::optional<PositionPort> PositionsAnnuaire::Position(const EntreeListePort& entree) const {
    const std::unordered_map<std::string, PositionPort>* index = nullptr;
    if (entree.TypePort == PortPrincipalType) index = &principaux_;
    else if (entree.TypePort == PortRattacheType) index = &rattaches_;
    // A TypePort other than the two known kinds has no index, so it gets no position.
    if (!index) return std::nullopt;
    const auto it = index->find(CleNom(entree.NomPort));
    if (it == index->end()) return std::nullopt;
    return it->second;
}

std::vector<PortListe> AssociePositions(const std::vector<EntreeListePort>& liste, const PositionsAnnuaire& positions) {
    std::vector<PortListe> r;
    r.reserve(liste.size());
    // There is one element per entry, in the same order, so indices into the result are indices
    // into "Liste".
    for (const EntreeListePort& e : liste) r.push_back({e, positions.Position(e)});
    return r;
}

std::vector<EntreeListePort> FiltrePortsCarte(int numeroCarte, const BordsCarte& bords,
                                              const std::vector<EntreeListePort>& listePort,
                                              const PositionsAnnuaire& positions) {
    // The planisphere keeps even entries with no record, so their positions stay empty in the
    // list.
    if (numeroCarte == 1) return listePort;
    std::vector<EntreeListePort> r;
    for (const EntreeListePort& e : listePort) {
        const auto position = positions.Position(e);
        if (position && EstDansCarte(bords, *position)) r.push_back(e);
    }
    return r;
}

Statut SelectionnePort(EtatApplication& etat, int numeroCarte, const GeometrieCarte& carte,
                       std::vector<PortListe>& liste) {
    // The position index is rebuilt from the whole directory on every call.
    const PositionsAnnuaire positions(etat.Repertoire());
    const std::vector<EntreeListePort> ports =
        FiltrePortsCarte(numeroCarte, CalculeBordsCarte(carte), etat.Repertoire().ListePort().LitTout(), positions);
    // "Liste" is written before `liste` is assigned, so a failed write leaves the caller's vector
    // untouched as well.
    if (Statut s = etat.Liste().EcritTout(ports); !s) return s;
    liste = AssociePositions(ports, positions);
    return Statut::Succes();
}

// SauvegardeListe holds the list written by ConfirmeSelection, so this restores the list of the
// last confirmed visit.
Statut ChargeParametres(EtatApplication& etat) { return etat.Liste().EcritTout(etat.SauvegardeListe().LitTout()); }

std::vector<PortListe> LitListe(EtatApplication& etat) {
    return AssociePositions(etat.Liste().LitTout(), PositionsAnnuaire(etat.Repertoire()));
}

std::optional<std::size_t> ChercheDansListe(const std::vector<PortListe>& liste, std::string_view nom) {
    const std::string cle = CleNom(nom);
    // An empty key is refused, so a name made only of signs never matches an entry whose key is
    // also empty.
    if (cle.empty()) return std::nullopt;
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (CleNom(liste[i].Entree.NomPort) == cle) return i;
    return std::nullopt;
}

// ---- Outline of a regional map on the planisphere ----

PositionPort ContourCarte::Centre() const {
    // This is a plain average of the edges as stored. For example, longitudes 50 and -50 give a
    // centre at 0.
    return {static_cast<float>((LatitudeHaut + LatitudeBas) / 2), static_cast<float>((LongitudeGauche + LongitudeDroite) / 2)};
}

ContourCarte CalculeContour(const GeometrieCarte& planisphere, const ParametresCarte& carte) {
    // The edges of the map are those of its whole picture, as the map itself is shown (fractions 0
    // and 1 of its own size), so that the outline frames exactly the area whose ports the map lists.
    ContourCarte c;
    // The picture's top is fraction 0 and its bottom fraction 1. CalculeAngle turns each fraction
    // into a latitude and the value that the planisphere's CalculeY1 places as a row.
    const ResultatIntegrale haut = CalculeAngle((0.0 - carte.OrigineY) / carte.EchelleY);
    c.LatitudeHaut = haut.Angle;
    c.Haut = planisphere.CalculeY1(haut.Integrale);
    const ResultatIntegrale bas = CalculeAngle((1.0 - carte.OrigineY) / carte.EchelleY);
    c.LatitudeBas = bas.Angle;
    c.Bas = planisphere.CalculeY1(bas.Integrale);
    // Longitude equals (fraction - origin) / scale. For example, OrigineX 0.5 and EchelleX -0.01
    // give a left edge of 50 and a right edge of -50.
    c.LongitudeGauche = static_cast<float>((0.0 - carte.OrigineX) / carte.EchelleX);
    c.Gauche = planisphere.calculeX1(static_cast<float>(c.LongitudeGauche));
    c.LongitudeDroite = static_cast<float>((1.0 - carte.OrigineX) / carte.EchelleX);
    c.Droite = planisphere.calculeX1(static_cast<float>(c.LongitudeDroite));
    return c;
}

std::vector<CadreContour> CadresContour(const ContourCarte& c, double largeurPlanisphere) {
    const double hauteur = c.Bas - c.Haut;
    // Take a width of 10000, Gauche -300 and Droite 700: the frames are (0, width 700) and (9700,
    // width 300). A Gauche of exactly 0 also takes this branch, with a second frame of width 0.
    if (c.Gauche <= 0)
        return {{0, c.Haut, c.Droite, hauteur}, {c.Gauche + largeurPlanisphere, c.Haut, -c.Gauche, hauteur}};
    // Take Gauche 9500 and Droite 10400 on a width of 10000: the frames are (9500, width 500) and
    // (0, width 400).
    if (c.Droite > largeurPlanisphere)
        return {{c.Gauche, c.Haut, largeurPlanisphere - c.Gauche, hauteur}, {0, c.Haut, c.Droite - largeurPlanisphere, hauteur}};
    return {{c.Gauche, c.Haut, c.Droite - c.Gauche, hauteur}};
}

std::optional<int> ChercheCarteLaPlusProche(const GeometrieCarte& planisphere,
                                            const std::vector<ParametresCarte>& cartes, PositionPort clic) {
    float plusPetite = DistanceMaximaleClic;
    std::optional<int> meilleure;
    // Record 0 is the planisphere and is skipped; record m is map m + 1. The strict < keeps the
    // earliest map on a tie, and no distance of 5400 or more is chosen.
    for (std::size_t m = 1; m < cartes.size(); ++m) {
        // Each map's outline is recomputed on every click.
        const PositionPort centre = CalculeContour(planisphere, cartes[m]).Centre();
        const float d = DistanceMilles(clic.Latitude, clic.Longitude, centre.Latitude, centre.Longitude);
        if (d < plusPetite) {
            plusPetite = d;
            meilleure = static_cast<int>(m + 1);
        }
    }
    return meilleure;
}

// ---- Ports near a point ----

std::optional<std::size_t> CherchePortLePlusProche(const std::vector<PortListe>& liste, PositionPort clic) {
    float plusPetite = DistanceMaximaleClic;
    std::optional<std::size_t> meilleur;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        // Entries without a position can never be chosen by a click.
        if (!liste[i].Position) continue;
        const PositionPort& p = *liste[i].Position;
        const float d = DistanceMilles(clic.Latitude, clic.Longitude, p.Latitude, p.Longitude);
        if (d < plusPetite) {
            plusPetite = d;
            meilleur = i;
        }
    }
    return meilleur;
}

bool Chiffrcontrole(char caractere) { return caractere >= '0' && caractere <= '9'; }

float ValeurRayon(std::string_view texte) {
    std::size_t i = 0;
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
    double valeur = 0;
    for (; i < texte.size() && Chiffrcontrole(texte[i]); ++i) valeur = valeur * 10 + (texte[i] - '0');
    // The value is built in double and capped at the largest float, so a long run of digits
    // narrows to that cap instead of to infinity.
    return static_cast<float>(std::min(valeur, double(std::numeric_limits<float>::max())));
}

std::optional<std::vector<std::size_t>> CherchePortsDansRayon(const std::vector<PortListe>& liste,
                                                              std::string_view nomReference, float rayon) {
    const auto reference = ChercheDansListe(liste, nomReference);
    // No reference, or one without a position, gives nothing. Otherwise a vector is returned,
    // which may be empty.
    if (!reference || !liste[*reference].Position) return std::nullopt;
    const PositionPort r = *liste[*reference].Position;
    std::vector<std::size_t> proches;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (!liste[i].Position) continue;
        const PositionPort& p = *liste[i].Position;
        // The test is strictly below the radius, and the indices come out in list order.
        if (DistanceMilles(r.Latitude, r.Longitude, p.Latitude, p.Longitude) < rayon) proches.push_back(i);
    }
    return proches;
}

// ---- The icon ----

PlaceIcone CalculePlaceIcone(const GeometrieCarte& carte, PositionPort port, bool rameneDansCarte) {
    const float demiCote = CoteIcone / 2;
    const float y1 = carte.ProjetteY(port.Latitude);
    float x1 = carte.calculeX1(port.Longitude);
    // The icon is 100 units wide, so a port at (1000, 400) gives the corner (950, 350).
    PlaceIcone place{x1 - demiCote, y1 - demiCote};
    // Only a corner beyond the right edge is moved. Adding 360 to a west-positive longitude moves
    // it one turn west, and the top stays as it was.
    if (rameneDansCarte && place.Gauche > carte.W) {
        x1 = carte.calculeX1(port.Longitude + 360.0f);
        place.Gauche = x1 - demiCote;
    }
    return place;
}

// ---- Confirmation ----

Statut ConfirmeSelection(EtatApplication& etat, std::string_view nomPort, float fuseauChoisi, int numeroCarte,
                         int indexListe) {
    // Checked before anything is written: a name that is not a port would leave a current port
    // made of the previous one's fields under a new name.
    if (indexListe < 0 || !etat.Repertoire().TrouveEntree(nomPort)) return Statut::Echec(MessageAucunPort);
    // The list is saved first, and a failed save returns before the current port changes. A later
    // ChargeParametres brings back exactly this list.
    if (Statut s = etat.SauvegardeListe().EcritTout(etat.Liste().LitTout()); !s) return s;
    // The map number is clamped to 0..32767, while the index is only capped, since a negative
    // index was refused above. For example, an index of 40000 is stored as 32767.
    constexpr int maximum = std::numeric_limits<std::int16_t>::max();
    return etat.ChargePortCourantSelection(nomPort, fuseauChoisi, static_cast<std::int16_t>(std::clamp(numeroCarte, 0, maximum)),
                                           static_cast<std::int16_t>(std::min(indexListe, maximum)));
}

// ---- Search by name ----

namespace {

// The next code point of UTF-8 text; a malformed byte stands for itself and is skipped as a sign.
char32_t LitCaractere(std::string_view texte, std::size_t& i) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    const unsigned char c = octet(i);
    int suite = 0;
    char32_t valeur = c;
    // A lead byte F0..F7 needs 3 continuation bytes, E0.. needs 2 and C0.. needs 1. A lone byte
    // 80..BF gives U+FFFD and consumes one byte.
    if (c >= 0xF0 && c < 0xF8) { suite = 3; valeur = c & 0x07; }
    else if (c >= 0xE0) { suite = 2; valeur = c & 0x0F; }
    else if (c >= 0xC0) { suite = 1; valeur = c & 0x1F; }
    else if (c >= 0x80) { ++i; return 0xFFFD; }
    // The continuation bytes are at i+1..i+suite, so i+suite must be below the size. A truncated
    // sequence consumes only its lead byte, and the following bytes are read again.
    if (i + static_cast<std::size_t>(suite) >= texte.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= suite; ++k) {
        const unsigned char s = octet(i + static_cast<std::size_t>(k));
        // A byte that is not 10xxxxxx ends the sequence; only the lead byte is consumed.
        if ((s & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        // Six bits are added per continuation byte. For example, C3 89 gives (0x03 << 6) | 0x09 =
        // 0xC9, which is the table's index 9, "E".
        valeur = (valeur << 6) | (s & 0x3F);
    }
    i += static_cast<std::size_t>(suite) + 1;
    return valeur;
}

// The base letters of the accented letters the directory's names can hold (Windows-1252).
const char* LettresDeBase(char32_t c) {
    // There are 64 entries, one for each code point from U+00C0 to U+00FF. The two empty entries
    // add nothing to a key.
    static const char* const latin1[] = {
        // U+00C0 .. U+00FF
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
        "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "SS",
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
        "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "Y"};
    if (c >= 0xC0 && c <= 0xFF) return latin1[c - 0xC0];
    // Outside the table only these code points have base letters; nullptr makes CleRecherche drop
    // the character.
    switch (c) {
        case 0x152: case 0x153: return "OE";
        case 0x160: case 0x161: return "S";
        case 0x17D: case 0x17E: return "Z";
        case 0x178: return "Y";
        default: return nullptr;
    }
}

}  // namespace

std::string CleRecherche(std::string_view texte) {
    std::string cle;
    cle.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const char32_t c = LitCaractere(texte, i);
        // ASCII lower case is raised to upper case. Upper case and digits are kept. Anything else
        // with no base letters is dropped, U+FFFD included.
        if (c >= 'a' && c <= 'z') cle.push_back(static_cast<char>(c - 'a' + 'A'));
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) cle.push_back(static_cast<char>(c));
        else if (const char* base = LettresDeBase(c)) cle += base;
    }
    return cle;
}

bool NomCorrespond(std::string_view nomPort, std::string_view saisie) {
    const std::string cherche = CleRecherche(saisie);
    // Both sides go through CleRecherche, and the name's key is recomputed on every call. For
    // example, "malo" matches "Saint-Malo" through "MALO" within "SAINTMALO".
    return cherche.empty() || CleRecherche(nomPort).find(cherche) != std::string::npos;
}

}  // namespace vendrelle
