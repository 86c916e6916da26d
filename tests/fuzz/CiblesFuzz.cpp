// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiblesFuzz.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Annuaire.h"
#include "BornesPort.h"
#include "ControlesPort.h"
#include "CourbeLignes.h"
#include "CsvPorts.h"
#include "Enregistrements.h"
#include "EtatApplication.h"
#include "FichierEnregistrements.h"
#include "Hauteur.h"
#include "Maree.h"
#include "Rattache.h"
#include "Selection_PortLogique.h"
#include "Texte1252.h"

namespace vendrelle::fuzz {

namespace fs = std::filesystem;

namespace {

// One folder per process, emptied before each input and removed at the end.
class DossierDeTravail {
public:
    // Creates a fresh folder under the system temporary directory. mkdtemp rewrites the trailing
    // six X characters in place inside the string's own buffer, which is why the string is
    // non-const and passed by data(). If mkdtemp fails, chemin_ stays empty and the destructor
    // removes nothing.
    DossierDeTravail() {
        std::string modele = (fs::temp_directory_path() / "vendrelle-fuzz-XXXXXX").string();
        if (::mkdtemp(modele.data())) chemin_ = modele;
    }
    // The only instance is the function-local static in DossierVide, so this runs once at process
    // exit and deletes the folder with everything left in it.
    ~DossierDeTravail() {
        std::error_code ec;
        if (!chemin_.empty()) fs::remove_all(chemin_, ec);
    }
    // The folder, empty.
    const fs::path& Vide() const {
        // The error_code overloads keep an unreadable or vanished entry from throwing inside the
        // fuzz loop. Only the entries are removed; the folder itself stays, so the returned path
        // remains valid.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(chemin_, ec)) fs::remove_all(e.path(), ec);
        return chemin_;
    }

private:
    // Empty when mkdtemp failed.
    fs::path chemin_;
};

// The folder is created on the first call and kept for the whole process. Every call empties it,
// so anything written after an earlier call in the same input is gone once this is called again.
const fs::path& DossierVide() {
    static DossierDeTravail dossier;
    return dossier.Vide();
}

// Opens in binary mode with trunc, so the file holds exactly these bytes and nothing left from a
// previous input.
void Ecrit(const fs::path& fichier, const std::uint8_t* octets, std::size_t taille) {
    std::ofstream f(fichier, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(octets), static_cast<std::streamsize>(taille));
}

// The input cut into pieces: the first bytes give the lengths of the first pieces, the last piece
// takes the rest. A few fixed lengths keep the seeds readable.
std::vector<std::vector<std::uint8_t>> Decoupe(const std::uint8_t* o, std::size_t n, std::size_t pieces) {
    // The header takes two bytes per length, one length for each piece but the last. With pieces 3
    // and input {5,0,2,0, then 16 more bytes}, n is 20 and the header is 4 bytes. Piece 0 gets
    // bytes 4 to 8, piece 1 gets bytes 9 and 10, and piece 2 gets bytes 11 to 19. An input shorter
    // than the header leaves every piece empty.
    std::vector<std::vector<std::uint8_t>> r(pieces);
    const std::size_t entete = 2 * (pieces - 1);
    if (n < entete) return r;
    std::size_t debut = entete;
    for (std::size_t k = 0; k + 1 < pieces; ++k) {
        // The low byte comes first, so a piece can ask for up to 65535 bytes.
        const std::size_t voulu = o[2 * k] | (std::size_t(o[2 * k + 1]) << 8);
        // Clamping to what remains keeps debut at most n. A length that asks too much only
        // shortens this piece and leaves the later pieces empty.
        const std::size_t longueur = std::min(voulu, n - debut);
        r[k].assign(o + debut, o + debut + longueur);
        debut += longueur;
    }
    r[pieces - 1].assign(o + debut, o + n);
    return r;
}

// The file read by the program's record reader: counts, each record by number and all of them,
// and every whole record encoded back to its very bytes.
template <class T>
Faute LitFichierDe(const std::uint8_t* o, std::size_t n, std::vector<T>& tous) {
    // The input becomes the whole record file. Trailing bytes short of a full record must be
    // ignored by both Compte and LitTout.
    const fs::path f = DossierVide() / "enregistrements";
    Ecrit(f, o, n);
    FichierEnregistrements<T> fichier(f, "provisoire");
    if (fichier.Compte() != static_cast<int>(n / T::Longueur)) return "Compte ne suit pas la longueur";
    tous = fichier.LitTout();
    if (tous.size() != n / T::Longueur) return "LitTout ne rend pas tous les enregistrements entiers";
    // Records are numbered from 1, so position 0 and one past the last record must both come back
    // empty.
    if (fichier.Lit(0) || fichier.Lit(static_cast<int>(tous.size()) + 1)) return "Lit hors du fichier rend un enregistrement";
    for (std::size_t k = 0; k < tous.size(); ++k) {
        const auto bloc = tous[k].Encode();
        // Record k starts at byte k times Longueur of the input, so decoding then encoding must
        // reproduce that slice exactly.
        if (!std::equal(bloc.begin(), bloc.end(), o + k * T::Longueur)) return "Decode puis Encode change des octets";
        // Reading by number is compared for the first four records only. The full LitTout
        // comparison above already covers every record.
        if (k < 4) {
            const auto lu = fichier.Lit(static_cast<int>(k + 1));
            if (!lu || lu->Encode() != bloc) return "Lit(n) diffère de LitTout";
        }
    }
    // An empty Faute means the input showed no fault.
    return std::nullopt;
}

// Declared ahead because the lambda in EcritPetitAnnuaire calls it before its definition.
void ConstruitPetitAnnuaire(const fs::path& repertoire);

// A fixed semi-diurnal principal port with M2, S2 and N2 amplitudes. CalculeCoordonnees is called
// once all six text coordinate fields are set.
PortPrincipal Reference() {
    PortPrincipal p;
    p.NomPort = "BREST";
    p.FuseauTables = 0;
    p.FuseauLegal = 1;
    p.Zo = 430;
    p.Amplitude[M2] = 2050;
    p.Amplitude[S2] = 750;
    p.Amplitude[N2] = 420;
    p.Situation[M2] = 140;
    p.Situation[S2] = 180;
    p.LatitudeDegres = "48", p.LatitudeMinutes = "23", p.LatitudeNS = "N";
    p.LongitudeDegres = "004", p.LongitudeMinutes = "29", p.LongitudeEW = "W";
    CalculeCoordonnees(p);
    return p;
}

// Copies the principal record into an engine Port, using its own name as PortReference. Fields a
// principal record does not carry, such as the eight corrections, keep Port's defaults.
Port PortDePrincipal(const PortPrincipal& r) {
    Port p;
    p.TypePort = PortPrincipalType;
    p.NomPort = p.PortReference = r.NomPort;
    p.FuseauTables = r.FuseauTables;
    p.FuseauLegal = r.FuseauLegal;
    p.Zo = r.Zo;
    p.Amplitude = r.Amplitude;
    p.Situation = r.Situation;
    p.Latitude = r.Latitude;
    p.Longitude = r.Longitude;
    p.Fiabilite = r.Fiabilite;
    return p;
}

// A port judged sound gives finite heights.
Faute HauteurFinie(const Port& p) {
    // One fixed instant only: 2024-03-15 at 12:00:00.
    const double h = CalculeHauteur(p, 2024, 3, 15, 12, 0, 0);
    if (!std::isfinite(h)) return "un port dans ses bornes donne une hauteur non finie";
    return std::nullopt;
}

// ---------------------------------------------------------------- the five records

Faute EssaiPrincipal(const std::uint8_t* o, std::size_t n) {
    std::vector<PortPrincipal> tous;
    if (Faute f = LitFichierDe(o, n, tous)) return f;
    // Only records that ProblemePrincipal accepts are held to the finite-height rule; rejected
    // ones merely had to survive decoding.
    for (const PortPrincipal& r : tous)
        if (!ProblemePrincipal(r))
            if (Faute f = HauteurFinie(PortDePrincipal(r))) return f;
    return std::nullopt;
}

// The fuzzed secondary's legal time zone and eight corrections are laid over the fixed BREST
// reference. Its tables zone and constituents therefore come from Reference().
Faute EssaiRattache(const std::uint8_t* o, std::size_t n) {
    std::vector<PortRattache> tous;
    if (Faute f = LitFichierDe(o, n, tous)) return f;
    // The first sound one, on a semi-diurnal reference: its whole construction around a day.
    for (const PortRattache& r : tous) {
        if (ProblemeRattache(r)) continue;
        Port p = PortDePrincipal(Reference());
        p.TypePort = PortRattacheType;
        p.NomPort = r.NomPort;
        p.FuseauLegal = r.FuseauLegal;
        p.CorHeurePMVE = r.CorHeurePMVE, p.CorHeurePMME = r.CorHeurePMME;
        p.CorHautPMVE = r.CorHautPMVE, p.CorHautPMME = r.CorHautPMME;
        p.CorHeureBMVE = r.CorHeureBMVE, p.CorHeureBMME = r.CorHeureBMME;
        p.CorHautBMVE = r.CorHautBMVE, p.CorHautBMME = r.CorHautBMME;
        const BasesRattacheResultat b = BasesRattache(p, 2024, 3, 15);
        // Samples every 180 minutes, at 0, 180 and so on up to 1260. A missing height is accepted;
        // only a height that is present and not finite is a fault.
        for (int m = 0; m < 1440; m += 180)
            if (auto h = CalculeHauteurRattache(b, m); h && !std::isfinite(*h))
                return "un port rattaché dans ses bornes donne une hauteur non finie";
        // Only the first record that ProblemeRattache accepts is built, which keeps one input to
        // one day's scan.
        break;
    }
    return std::nullopt;
}

Faute EssaiEntree(const std::uint8_t* o, std::size_t n) {
    std::vector<EntreeListePort> tous;
    if (Faute f = LitFichierDe(o, n, tous)) return f;
    // The name rule on whatever the names hold.
    const fs::path f = DossierVide() / "ListePort.Dat";
    Ecrit(f, o, n);
    const FichierEnregistrements<EntreeListePort> liste(f, "provisoire");
    for (const EntreeListePort& e : tous) {
        // Cherche returns a position counted from 1. The position check comes first in the
        // short-circuit, so tous is indexed only when position is at least 1.
        const int position = liste.Cherche(e.NomPort);
        if (!CleNom(e.NomPort).empty() && (position < 1 || !NomsCorrespondent(tous[position - 1].NomPort, e.NomPort)))
            return "Cherche ne retrouve pas un nom de la liste";
        if (CompareNoms(e.NomPort, e.NomPort) != 0) return "un nom ne se compare pas égal à lui-même";
        // For an insertion position, size plus one means after the last record; anything outside 1
        // to size plus one is a fault.
        const int p = liste.PositionInsertion(tous, e.NomPort);
        if (p < 1 || p > static_cast<int>(tous.size()) + 1) return "position d'insertion hors du fichier";
        (void)ProblemeNomPort(e.NomPort);
    }
    return std::nullopt;
}

// Each record's map parameters are projected and inverted at latitudes that include out-of-range
// values (-95 and 1e30). Results are discarded; only a crash or a sanitizer report counts.
Faute EssaiParametresCarte(const std::uint8_t* o, std::size_t n) {
    std::vector<ParametresCarte> tous;
    if (Faute f = LitFichierDe(o, n, tous)) return f;
    for (const ParametresCarte& c : tous) {
        const TailleCarte t = TailleAffichageCarte(c.RapportCarte);
        const GeometrieCarte g = GeometrieDe(c, t.largeur, t.hauteur);
        for (double latitude : {-95.0, -45.5, 0.0, 48.38, 89.99, 1e30}) {
            const float y = g.ProjetteY(latitude);
            (void)g.CalculeLatitude(y);
        }
        (void)g.CalculeLongitude(g.calculeX1(-4.48f));
    }
    return std::nullopt;
}

// A small directory beside the start-up record: BREST, principal, and LE CONQUET, its secondary port.
// Its bytes are made once; each input only copies them.
void EcritPetitAnnuaire(const fs::path& repertoire) {
    // Built once per process. The model directory is constructed under DossierVide()/modele and
    // its three files are read into memory. Later DossierVide calls delete the model folder, but
    // these bytes live on in the static.
    static const std::vector<std::pair<std::string, Octets>> fichiers = [] {
        const fs::path modele = DossierVide() / "modele";
        ConstruitPetitAnnuaire(modele);
        std::vector<std::pair<std::string, Octets>> r;
        for (const char* nom : {NomFichierPrincipaux, NomFichierRattaches, NomFichierListePort}) {
            Octets o;
            (void)LitOctets(modele / nom, o);
            r.emplace_back(nom, std::move(o));
        }
        return r;
    }();
    // The folder may not exist yet, since DossierVide has just emptied its parent.
    fs::create_directories(repertoire);
    for (const auto& [nom, octets] : fichiers) Ecrit(repertoire / nom, octets.data(), octets.size());
}

// BREST goes in first, so it already exists when LE CONQUET names it as reference. The statuses
// are ignored because any failure here would show up in the checks of each input.
void ConstruitPetitAnnuaire(const fs::path& repertoire) {
    fs::create_directories(repertoire);
    Annuaire a(repertoire);
    (void)a.Ouvre();
    (void)a.InserePrincipal(Reference());
    PortRattache r;
    r.NomPort = "LE CONQUET";
    r.PortReference = "BREST";
    r.FuseauLegal = 1;
    r.LatitudeDegres = "48", r.LatitudeMinutes = "21", r.LatitudeNS = "N";
    r.LongitudeDegres = "004", r.LongitudeMinutes = "47", r.LongitudeEW = "W";
    CalculeCoordonnees(r);
    // The only non-zero correction; the other seven keep their defaults.
    r.CorHeurePMVE = -0.25f;
    (void)a.InsereRattache(r);
}

// What a window may be given: a sound port whose name, when it has one, is in the directory.
Faute PortCourantSain(const EtatApplication& etat) {
    // An empty name is allowed and means no current port, so it skips the directory lookup.
    const Port& p = etat.PortCourant;
    if (auto m = ProblemePort(p)) return "PortCourant hors de ses bornes : " + *m;
    if (auto m = ProblemeNomPort(p.NomPort)) return "PortCourant porte un nom illisible : " + *m;
    if (!p.NomPort.empty() && !etat.Repertoire().TrouveEntree(p.NomPort)) return "PortCourant n'est pas dans l'annuaire";
    return std::nullopt;
}

// The input is the whole start-up record, beside a fixed two-port directory. The clock is fixed at
// 2024-03-15, so the outcome does not depend on the day of the run. A damaged record must leave no
// current port. Choosing LE CONQUET afterwards must rewrite the file to exactly one record and
// clear the damage.
Faute EssaiDemarrage(const std::uint8_t* o, std::size_t n) {
    const fs::path programme = DossierVide();
    // All the program's paths are derived from the emptied folder, so nothing outside it is read
    // or written.
    const Chemins chemins = DefinitChemins(programme);
    EcritPetitAnnuaire(chemins.CheminRepertoire);
    fs::create_directories(chemins.CheminVariables);
    Ecrit(chemins.CheminVariables / NomFichierDemarrage, o, n);

    HorlogeFixe horloge({2024, 3, 15});
    EtatApplication etat(chemins, horloge);
    if (Statut s = etat.OuvreFichiers(); !s) return "OuvreFichiers : " + s.message;
    if (Faute f = PortCourantSain(etat)) return f;
    if (etat.ProblemeDemarrage() && !etat.PortCourant.NomPort.empty()) return "un Demarrage endommagé n'est pas remplacé par le vide";
    // The next choice of a port always leaves one whole, sound record.
    if (Statut s = etat.ChargePortCourantEditeur("LE CONQUET"); !s) return "ChargePortCourant : " + s.message;
    if (TailleFichier(chemins.CheminVariables / NomFichierDemarrage) != EtatDemarrage::Longueur)
        return "Demarrage n'a pas la longueur d'un enregistrement après ChargePortCourant";
    if (etat.ProblemeDemarrage()) return "Demarrage endommagé après ChargePortCourant : " + *etat.ProblemeDemarrage();
    return PortCourantSain(etat);
}

// ---------------------------------------------------------------- a whole directory folder

Faute EssaiAnnuaire(const std::uint8_t* o, std::size_t n) {
    // The three pieces from Decoupe become the principal, secondary and list files, in that order.
    // The directory is then opened as the program opens it, and up to its first three listed names
    // are made current, each one checked.
    const auto pieces = Decoupe(o, n, 3);
    const fs::path programme = DossierVide();
    const Chemins chemins = DefinitChemins(programme);
    fs::create_directories(chemins.CheminRepertoire);
    Ecrit(chemins.CheminRepertoire / NomFichierPrincipaux, pieces[0].data(), pieces[0].size());
    Ecrit(chemins.CheminRepertoire / NomFichierRattaches, pieces[1].data(), pieces[1].size());
    Ecrit(chemins.CheminRepertoire / NomFichierListePort, pieces[2].data(), pieces[2].size());

    // As the program opens it, then as it makes ports current.
    HorlogeFixe horloge({2024, 3, 15});
    EtatApplication etat(chemins, horloge);
    if (Statut s = etat.OuvreFichiers(); !s) return "OuvreFichiers : " + s.message;
    const std::vector<EntreeListePort> entrees = etat.Repertoire().ListePort().LitTout();
    for (std::size_t k = 0; k < entrees.size() && k < 3; ++k) {
        (void)etat.ChargePortCourantEditeur(entrees[k].NomPort);
        if (Faute f = PortCourantSain(etat)) return f;
    }
    // As `maree` reads it: the list, the export, and one day of the first port.
    ContexteMaree contexte;
    contexte.dossierProgramme = programme;
    contexte.dossierDonneesUtilisateur = programme / "donnees-utilisateur";
    std::ostringstream sortie, erreurs;
    for (const std::vector<std::string>& commande :
         {std::vector<std::string>{"ports"}, std::vector<std::string>{"exporte"}}) {
        // Cleared before each command, so after the loop sortie holds only the export that is
        // parsed below. erreurs keeps both commands' text.
        sortie.str({});
        if (ExecuteMaree(commande, contexte, sortie, erreurs) != SortieSucces) return "maree " + commande[0] + " échoue";
    }
    // What the export wrote reads back.
    PortsCsv relus;
    if (Statut s = LitCsvPorts(sortie.str(), relus); !s) return "l'export ne se relit pas : " + s.message;
    if (!entrees.empty()) {
        std::ostringstream sortieJour, erreursJour;
        // A fixed day for the first listed port. Any of the three ordinary exit codes is accepted,
        // because the port may be refused or lack data.
        const int code = ExecuteMaree({"jour", entrees[0].NomPort, "2024-03-15"}, contexte, sortieJour, erreursJour);
        if (code != SortieSucces && code != SortieEchec && code != SortieMauvaiseSaisie) return "maree jour : code inattendu";
        // An exception that escaped every French message (the port's name may hold any text).
        if (erreursJour.str().rfind("maree : erreur inattendue", 0) == 0) return erreursJour.str();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- the CSV import

Faute EssaiCsv(const std::uint8_t* o, std::size_t n) {
    // Text the importer refuses is not a fault. Whatever it accepts must pass the record bounds
    // and the name rule, and must survive a write and re-read with identical encoded bytes.
    const std::string texte(reinterpret_cast<const char*>(o), n);
    PortsCsv ports;
    if (!LitCsvPorts(texte, ports)) return std::nullopt;

    // Whatever is read stays within the ranges a record may hold, and writes back to the same bytes.
    std::string ecrit = EnteteCsvPorts() + "\n";
    for (const PortPrincipal& p : ports.principaux) {
        if (auto m = ProblemePrincipal(p)) return "import d'un port principal hors bornes : " + *m;
        if (auto m = ProblemeNomPort(p.NomPort)) return "import d'un nom illisible : " + *m;
        ecrit += LigneCsv(p) + "\n";
    }
    for (const PortRattache& p : ports.rattaches) {
        if (auto m = ProblemeRattache(p)) return "import d'un port rattaché hors bornes : " + *m;
        if (auto m = ProblemeNomPort(p.NomPort)) return "import d'un nom illisible : " + *m;
        ecrit += LigneCsv(p) + "\n";
    }
    PortsCsv relus;
    if (Statut s = LitCsvPorts(ecrit, relus); !s) return "les lignes écrites ne se relisent pas : " + s.message;
    if (relus.principaux.size() != ports.principaux.size() || relus.rattaches.size() != ports.rattaches.size())
        return "la relecture ne rend pas autant de ports";
    for (std::size_t k = 0; k < ports.principaux.size(); ++k)
        if (relus.principaux[k].Encode() != ports.principaux[k].Encode()) return "un port principal change à la relecture";
    for (std::size_t k = 0; k < ports.rattaches.size(); ++k)
        if (relus.rattaches[k].Encode() != ports.rattaches[k].Encode()) return "un port rattaché change à la relecture";

    // Into an empty directory, as `maree importe` does, then out again and back in.
    const fs::path repertoire = DossierVide() / "Repertoire ports";
    fs::create_directories(repertoire);
    Annuaire annuaire(repertoire);
    if (!annuaire.Ouvre()) return "Ouvre échoue";
    // If VerifieImport refuses the ports for this directory, the input ends without a fault. Only
    // an import it accepts must then succeed.
    if (!VerifieImport(ports, annuaire)) return std::nullopt;
    if (Statut s = annuaire.ImportePorts(ports.principaux, ports.rattaches); !s) return "ImportePorts : " + s.message;
    std::ostringstream exporte;
    std::vector<std::string> avertissements;
    EcritCsvPorts(exporte, annuaire, avertissements);
    if (!avertissements.empty()) return "l'export d'un import avertit : " + avertissements.front();
    PortsCsv reimportes;
    if (Statut s = LitCsvPorts(exporte.str(), reimportes); !s) return "l'export ne se réimporte pas : " + s.message;
    // An Annuaire on a fresh path, never opened here, stands for an empty directory against which
    // the exported text must verify again.
    const Annuaire vide(DossierVide() / "vide");
    if (Statut s = VerifieImport(reimportes, vide); !s) return "l'export ne se réimporte pas : " + s.message;
    return std::nullopt;
}

}  // namespace

// Seven entries, built once. Each name is matched against the VENDRELLE_CIBLE_FUZZ value given to
// the fuzz entry point.
const std::vector<Cible>& Cibles() {
    static const std::vector<Cible> cibles = {
        {"principal", EssaiPrincipal},   {"rattache", EssaiRattache}, {"entree", EssaiEntree},
        {"parametres_carte", EssaiParametresCarte}, {"demarrage", EssaiDemarrage}, {"annuaire", EssaiAnnuaire},
        {"csv", EssaiCsv},
    };
    return cibles;
}

// Linear search by exact name. An unknown name gives nullptr, and the fuzz entry point aborts on
// that before running any input.
Essai TrouveCible(const std::string& nom) {
    for (const Cible& c : Cibles())
        if (nom == c.nom) return c.essai;
    return nullptr;
}

}  // namespace vendrelle::fuzz
