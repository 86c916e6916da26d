// SPDX-License-Identifier: GPL-3.0-or-later
// `maree`: bad input refused with status 2 and a French message, nothing written on disk by any
// command but `importe`, the lists equal to those of the windows, and the CSV round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <sys/wait.h>

#include "Annuaire.h"
#include "ComposantesCompletes.h"
#include "CourbeLignes.h"
#include "CsvPorts.h"
#include "EphemerideLignes.h"
#include "Extremes.h"
#include "Hauteur.h"
#include "Lune.h"
#include "Maree.h"
#include "ModuleTablePdf.h"
#include "DossierTemporaire.h"
#include "TextesCommuns.h"

using namespace vendrelle;
namespace fs = std::filesystem;

namespace {

using test::DossierTemporaire;

// Every file under a folder with its bytes: what "nothing changed on disk" compares.
std::map<std::string, std::string> Instantane(const fs::path& dossier) {
    // Maps each path, relative to the folder, to the file's bytes. Directories get a trailing "/"
    // so that a newly created empty folder also counts as a change. Because std::map is ordered,
    // two snapshots compare equal whatever order the iterator visits entries in.
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(dossier)) {
        std::ifstream f(e.path(), std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        // For a directory the stream reads nothing, so its value is empty and only its key
        // matters.
        r[fs::relative(e.path(), dossier).string() + (e.is_directory() ? "/" : "")] = o.str();
    }
    return r;
}

// Builds a principal port that is semi-diurnal when k1 is left at 0: M2 1000, S2 400 at situation
// 30. Passing 5000 gives the port DIURNE, on which importe refuses to hang a secondary port.
PortPrincipal Principal(const std::string& nom, float k1 = 0) {
    PortPrincipal p;
    p.NomPort = nom;
    p.FuseauTables = 0;
    p.FuseauLegal = 1;
    // Zo of 400 is the same value that HeureLegaleDecaleLesHeures later puts into its hand-built
    // Port.
    p.Zo = 400;
    p.Amplitude[M2] = 1000;
    p.Amplitude[S2] = 400;
    p.Amplitude[K1] = k1;
    p.Situation[S2] = 30;
    p.LatitudeDegres = "48";
    p.LatitudeMinutes = "23";
    p.LatitudeNS = "N";
    p.LongitudeDegres = "004";
    p.LongitudeMinutes = "29";
    p.LongitudeEW = "E";
    p.Fiabilite = 1;
    // Runs last, once the degree, minute and hemisphere text fields are filled. ListeDesPorts
    // expects 48.38334 and -4.48333 in the listing, i.e. 48 + 23/60 and 4 + 29/60.
    CalculeCoordonnees(p);
    return p;
}

// Builds a secondary port with legal time 2, one hour ahead of Principal's 1. Its high- and
// low-water corrections are all non-zero except CorHautBMME, so outputs computed from its
// reference port really differ.
PortRattache Rattache(const std::string& nom, const std::string& reference) {
    PortRattache r;
    r.NomPort = nom;
    r.PortReference = reference;
    r.FuseauLegal = 2;
    r.LatitudeDegres = "48";
    r.LatitudeMinutes = "22";
    r.LatitudeNS = "N";
    r.LongitudeDegres = "004";
    r.LongitudeMinutes = "47";
    r.LongitudeEW = "W";
    r.CorHeurePMVE = 0.5f;
    r.CorHeurePMME = 0.25f;
    r.CorHautPMVE = -0.4f;
    r.CorHautPMME = -0.2f;
    r.CorHeureBMVE = -0.25f;
    r.CorHeureBMME = -0.1667f;
    r.CorHautBMVE = 0.1f;
    r.CorHautBMME = 0;
    // ListeDesPorts expects 48.36666 and 4.78333 from these fields, i.e. 48 + 22/60 and 4 + 47/60.
    CalculeCoordonnees(r);
    return r;
}

// What one in-process run of maree gives back. code stays -1 until Lance stores ExecuteMaree's
// return.
struct Resultat {
    int code = -1;
    std::string sortie, erreurs;
};

// Each test gets a fresh temporary program folder whose "Repertoire ports" holds BREST, DIURNE and
// LE CONQUET.
class Maree : public ::testing::Test {
protected:
    void SetUp() override {
        Annuaire a(Repertoire());
        ASSERT_TRUE(a.Ouvre());
        // The principal ports are inserted before LE CONQUET, whose reference BREST must already
        // be on record.
        ASSERT_TRUE(a.InserePrincipal(Principal("BREST")));
        ASSERT_TRUE(a.InserePrincipal(Principal("DIURNE", 5000)));
        ASSERT_TRUE(a.InsereRattache(Rattache("LE CONQUET", "BREST")));
    }
    fs::path Programme() const { return dossier_.Chemin(); }
    fs::path Repertoire() const { return Programme() / "Repertoire ports"; }

    // Runs maree inside the test process, with stdout and stderr captured in strings. The
    // user-data folder sits inside the program folder, so any write there also shows up in an
    // Instantane comparison.
    Resultat Lance(std::vector<std::string> args) const {
        ContexteMaree c;
        c.dossierProgramme = Programme();
        c.dossierDonneesUtilisateur = Programme() / "donnees-utilisateur";
        // The hook is copied at each call, so a test that sets imprimeTablePdf before Lance
        // changes what the table command sees.
        c.imprimeTablePdf = imprimeTablePdf;
        std::ostringstream sortie, erreurs;
        Resultat r;
        r.code = ExecuteMaree(args, c, sortie, erreurs);
        r.sortie = sortie.str();
        r.erreurs = erreurs.str();
        return r;
    }
    // Splits on '\n' with getline: a trailing newline adds no empty last element, and empty text
    // gives an empty vector.
    std::vector<std::string> Lignes(const std::string& texte) const {
        std::vector<std::string> l;
        std::istringstream in(texte);
        for (std::string s; std::getline(in, s);) l.push_back(s);
        return l;
    }
    // Input files live in autres_, outside the program folder, so writing them never changes a
    // snapshot of Programme().
    fs::path EcritFichier(const std::string& nom, const std::string& contenu) const {
        const fs::path f = autres_.Chemin() / nom;
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is returned.
        std::ofstream(f, std::ios::binary) << contenu;
        return f;
    }

    // Left null, the table command finds no PDF printer and fails with SortieEchec, as
    // TableauPdfBranchable checks first.
    ImprimeTablePdf imprimeTablePdf = nullptr;
    DossierTemporaire dossier_;
    DossierTemporaire autres_;  // files given to maree, outside the program folder
};

const std::string Entete = EnteteCsvPorts() + "\n";

TEST_F(Maree, SaisiesIncorrectesRefuseesSansRienEcrire) {
    const std::string csvChampFaux = EcritFichier("faux.csv", Entete + LigneCsv(Principal("NOUVEAU")) + "\n" +
                                                                 "principal,AUTRE,,48,2x,N,004,29,W,,,0,1,400,0,0,0,0,1000,0,400,0,0,0,0,0,0,0,0,0,30,0,0,0,0,,,,,,,,\n").string();
    // "brest " clashes with the BREST already on record, since names are compared after trimming
    // and upper-casing.
    const std::string csvDouble = EcritFichier("double.csv", Entete + LigneCsv(Principal("brest ")) + "\n").string();
    const std::string csvDeuxFois =
        EcritFichier("deuxfois.csv", Entete + LigneCsv(Principal("X")) + "\n" + LigneCsv(Principal(" x")) + "\n").string();
    // A secondary port whose reference exists neither in the directory nor in the file.
    const std::string csvReference = EcritFichier("ref.csv", Entete + LigneCsv(Rattache("R", "NULLE PART")) + "\n").string();
    // DIURNE carries K1 5000, so a secondary port on it is refused as not semi-diurnal.
    const std::string csvDiurne = EcritFichier("diurne.csv", Entete + LigneCsv(Rattache("R", "DIURNE")) + "\n").string();
    // A row of 2 fields against the 43 the header calls for.
    const std::string csvColonnes = EcritFichier("colonnes.csv", Entete + "principal,X\n").string();

    // Each case pairs arguments with a fragment that must appear in stderr. Fragments are used,
    // not whole messages, because several messages carry more text after them.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cas[] = {
        {{"jour", "INCONNU", "2004-03-15"}, "port inconnu « INCONNU »"},
        {{"jour", "BREST", "15/03/2004"}, "date « 15/03/2004 » mal formée"},
        {{"jour", "BREST", "2023-02-29"}, "ce jour n'existe pas"},
        {{"jour", "BREST", "1500-01-01"}, "l'année va de 1582 à 9999"},
        {{"mois", "BREST", "2004-13"}, "le mois va de 01 à 12"},
        {{"hauteur", "BREST", "2004-03-15", "24:00"}, "les heures vont de 0 à 23"},
        {{"hauteur", "BREST", "2004-03-15", "7h05"}, "heure « 7h05 » mal formée"},
        {{"hauteurs", "BREST", "2004-03-15", "10:00:00", "--increment", "7"}, "--increment « 7 »"},
        {{"hauteurs", "BREST", "2004-03-15", "10:00:00", "--increment", "125"}, "--increment « 125 »"},
        {{"hauteurs", "BREST", "2004-03-15", "10:00:00", "--increment", "0"}, "--increment « 0 »"},
        {{"hauteurs", "BREST", "2004-03-15", "10:00:00", "--duree", "49"}, "--duree « 49 »"},
        {{"hauteurs", "BREST", "2004-03-15", "10:00:00", "--duree", "0"}, "--duree « 0 »"},
        {{"superieure", "BREST", "2004-03-15", "--seuil", "16"}, "--seuil « 16 »"},
        {{"superieure", "BREST", "2004-03-15", "--seuil", "3.07"}, "--seuil « 3.07 »"},
        {{"inferieure", "BREST", "2004-03-15", "--seuil", "-1"}, "--seuil « -1 »"},
        {{"inferieure", "BREST", "2004-03-15", "--jours", "51"}, "--jours « 51 »"},
        {{"inferieure", "BREST", "2004-03-15", "--jours", "0"}, "--jours « 0 »"},
        {{"jour", "BREST", "2004-03-15", "--heure-legale", "1.25"}, "multiple de 0.5"},
        {{"jour", "BREST", "2004-03-15", "--heure-legale", "13.5"}, "multiple de 0.5"},
        {{"jour", "INCONNU", "2004-03-15", "--heure-legale", "x"}, "heure légale « x » mal formée"},
        {{"lune", "2004-03-15", "--port", "INCONNU"}, "port inconnu"},
        {{"jour", "BREST"}, "usage : maree jour PORT AAAA-MM-JJ"},
        {{"jour", "BREST", "2004-03-15", "--jours", "3"}, "sans objet pour la commande « jour »"},
        {{"jour", "BREST", "2004-03-15", "--inconnue", "3"}, "option inconnue « --inconnue »"},
        {{"jour", "BREST", "2004-03-15", "--heure-legale"}, "attend une valeur"},
        {{"marees"}, "commande inconnue « marees »"},
        {{}, "une commande est attendue"},
        {{"table", "BREST", "2004-03"}, "le fichier PDF manque"},
        {{"table", "INCONNU", "2004-03", "--pdf", "t.pdf"}, "port inconnu"},
        {{"ports", "--dossier", "/nulle/part"}, "dossier « /nulle/part » introuvable"},
        {{"importe", "/nulle/part.csv"}, "illisible ou introuvable"},
        {{"importe", csvChampFaux}, "faux.csv, ligne 3, champ « latitude_minutes »"},
        {{"importe", csvDouble}, "le nom « BREST » est déjà pris (l'annuaire)"},
        {{"importe", csvDeuxFois}, "ligne 3, champ « nom » : le nom « X » est déjà pris (ligne 2)"},
        {{"importe", csvReference}, "« NULLE PART » n'est pas un port principal"},
        {{"importe", csvDiurne}, "n'a pas une marée semi-diurne"},
        {{"importe", csvColonnes}, "ligne 2 : 43 champs attendus, 2 trouvés"},
    };
    // Taken once before all cases, so a write from any single refused command makes the final
    // comparison fail.
    const auto avant = Instantane(Programme());
    for (const auto& c : cas) {
        const Resultat r = Lance(c.args);
        std::string commande;
        for (const auto& a : c.args) commande += a + " ";
        // The joined argument list is streamed into each failure so the failing case can be told
        // apart.
        EXPECT_EQ(r.code, SortieMauvaiseSaisie) << commande;
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << commande << "-> " << r.erreurs;
        // rfind at position 0 returns 0 only when stderr starts with "maree : ".
        EXPECT_EQ(r.erreurs.rfind("maree : ", 0), 0u) << commande;
        // A refused command prints nothing on stdout, not even a partial answer.
        EXPECT_EQ(r.sortie, "") << commande;
    }
    EXPECT_EQ(Instantane(Programme()), avant);
}

// The limits that pair with the refusals above: increment 5 and 120 against 0, 7 and 125; duration
// 1 and 48 against 0 and 49; threshold up to 15.95 against 16; days 1 and 50 against 0 and 51;
// legal time ±13 with half hours. Both "--opt value" and "--opt=value" forms are accepted, as are
// a comma decimal, lower-case names and padded names.
TEST_F(Maree, BornesDesFenetresAcceptees) {
    const std::vector<std::vector<std::string>> cas = {
        {"hauteurs", "BREST", "2004-03-15", "10:00:00", "--increment", "5", "--duree", "48"},
        {"hauteurs", "BREST", "2004-03-15", "10:00", "--increment=120", "--duree=1"},
        {"superieure", "BREST", "2004-03-15", "--seuil", "15.95", "--jours", "50"},
        {"inferieure", "BREST", "2004-03-15", "--seuil", "0", "--jours", "1"},
        {"inferieure", "BREST", "2004-03-15", "--seuil", "3,5"},
        {"jour", "BREST", "2004-03-15", "--heure-legale", "-13"},
        {"jour", "brest", "2004-03-15", "--heure-legale", "+5.5"},
        {"jour", "BREST", "2004-03-15", "--heure-legale", "13"},
        {"jour", "  le conquet ", "2004-03-15"},
    };
    for (const auto& args : cas) EXPECT_EQ(Lance(args).code, SortieSucces) << args[0] << " " << args.back();
    EXPECT_EQ(Lignes(Lance({"inferieure", "BREST", "2004-03-15", "--seuil", "3,5"}).sortie)[2],
              "Hauteur d'eau inférieure à  3 m 50 cm");
}

// Runs every command except importe, then checks the program folder is byte-for-byte unchanged.
TEST_F(Maree, LectureSeuleSaufImporte) {
    const auto avant = Instantane(Programme());
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"ports"}, {"exporte"}, {"jour", "LE CONQUET", "2004-03-15"}, {"mois", "BREST", "2004-02"},
             {"hauteur", "LE CONQUET", "2004-03-15", "10:00"}, {"hauteurs", "BREST", "2004-03-15", "10:00:00"},
             {"superieure", "LE CONQUET", "2004-03-15", "--seuil", "4"}, {"lune", "2004-03-15", "--port", "BREST"},
             {"--aide"}})
        EXPECT_EQ(Lance(args).code, SortieSucces) << args[0];
    EXPECT_EQ(Instantane(Programme()), avant);
    // No "Variables" entry may appear either; the Instantane comparison would already catch it,
    // and this line names it plainly.
    EXPECT_FALSE(fs::exists(Programme() / "Variables"));
}

TEST_F(Maree, ListeDesPorts) {
    // Each line is tab-separated: name, type, latitude, longitude and, for secondary ports, the
    // reference port. Names come out in directory order.
    const Resultat r = Lance({"ports"});
    ASSERT_EQ(r.code, SortieSucces);
    EXPECT_EQ(Lignes(r.sortie), (std::vector<std::string>{"BREST\tprincipal\t48.38334\t-4.48333",
                                                         "DIURNE\tprincipal\t48.38334\t-4.48333",
                                                         "LE CONQUET\trattaché\t48.36666\t4.78333\tBREST"}));
}

TEST_F(Maree, LesListesSontCellesDesFenetres) {
    // The secondary port is loaded as the program loads it: its own corrections and legal time,
    // its reference port's constants.
    Port conquet;
    // The tide constants, the table time zone and the reliability come from BREST; the legal time
    // and the corrections come from LE CONQUET.
    const PortPrincipal brest = Principal("BREST");
    const PortRattache r = Rattache("LE CONQUET", "BREST");
    conquet.NomPort = "LE CONQUET";
    conquet.TypePort = PortRattacheType;
    conquet.PortReference = "BREST";
    conquet.FuseauTables = brest.FuseauTables;
    conquet.FuseauLegal = r.FuseauLegal;
    conquet.Fiabilite = brest.Fiabilite;
    conquet.Zo = brest.Zo;
    conquet.Amplitude = brest.Amplitude;
    conquet.Situation = brest.Situation;
    conquet.CorHeurePMVE = r.CorHeurePMVE;
    conquet.CorHeurePMME = r.CorHeurePMME;
    conquet.CorHautPMVE = r.CorHautPMVE;
    conquet.CorHautPMME = r.CorHautPMME;
    conquet.CorHeureBMVE = r.CorHeureBMVE;
    conquet.CorHeureBMME = r.CorHeureBMME;
    conquet.CorHautBMVE = r.CorHautBMVE;
    conquet.CorHautBMME = r.CorHautBMME;

    // The expected jour output is every extreme line of the day, then the tide type, then the moon
    // phase.
    const CourbeJour j = CalculeCourbeJour(conquet, {2004, 3, 15});
    std::vector<std::string> attendu;
    for (const auto& e : j.Extremes) attendu.push_back(e.Ligne);
    attendu.push_back("Marée semi-diurne.");
    // The phase uses LE CONQUET's legal time 2, not BREST's 1.
    attendu.push_back("Phase de la lune : " + std::to_string(PhaseDeLaLune(2004, 3, 15, 2)));
    EXPECT_EQ(Lignes(Lance({"jour", "LE CONQUET", "2004-03-15"}).sortie), attendu);

    // mois must print exactly the ephemeris lines the window computes for February 2004.
    const Ephemeride m = CalculeEphemeride(conquet, 2004, 2);
    EXPECT_EQ(Lignes(Lance({"mois", "LE CONQUET", "2004-02"}).sortie), m.Lignes);
}

// A port with only M4 has about twice as many extremes a day as a semi-diurnal one, more than the
// four the window shows.
TEST_F(Maree, JourListeTousLesExtremes) {
    // The window shows four; the command line lists them all.
    PortPrincipal quart = Principal("QUART DIURNE");
    // Clears the M2, S2 and K1 that Principal set, leaving M4 as the only constituent.
    quart.Amplitude = {};
    quart.Amplitude[M4] = 1000;
    ASSERT_TRUE(Annuaire(Repertoire()).InserePrincipal(quart));
    const auto lignes = Lignes(Lance({"jour", "QUART DIURNE", "2004-03-15"}).sortie);
    // Nine lines mean at least seven extremes plus the tide-type line and the phase line.
    ASSERT_GE(lignes.size(), 9u);
    EXPECT_EQ(lignes[lignes.size() - 2], "Marée diurne.");  // no M2 nor S2: F = 1000
}

TEST_F(Maree, HeureLegaleDecaleLesHeures) {
    // Pure M2 tide: the same high waters one hour later in G.M.T.+2 than in G.M.T.+1.
    const auto en1 = Lignes(Lance({"jour", "BREST", "2004-03-15"}).sortie);
    // Without the option, BREST's own legal time of 1 applies; here it is overridden to 2.
    const auto en2 = Lignes(Lance({"jour", "BREST", "2004-03-15", "--heure-legale", "2"}).sortie);
    // The expected day is computed from a port with legal time 2 and BREST's constants. Its
    // FuseauTables keeps Port's default.
    const CourbeJour j = CalculeCourbeJour([] {
        Port p;
        const PortPrincipal b = Principal("BREST");
        p.NomPort = b.NomPort;
        p.TypePort = PortPrincipalType;
        p.FuseauLegal = 2;
        p.Zo = b.Zo;
        p.Amplitude = b.Amplitude;
        p.Situation = b.Situation;
        return p;
    }(), {2004, 3, 15});
    // Only the first extreme line is compared.
    EXPECT_EQ(en2[0], j.Extremes[0].Ligne);
    // Guards against the option being ignored, since the expectation alone could then still match
    // by chance.
    EXPECT_NE(en1[0], en2[0]);

    // hauteur prints a single height with three decimals and a newline.
    const Resultat h = Lance({"hauteur", "BREST", "2004-03-15", "10:20:30"});
    Port p;
    p.Zo = 400;
    p.Amplitude = Principal("BREST").Amplitude;
    p.Situation = Principal("BREST").Situation;
    // Matches BREST's recorded legal time, since no --heure-legale is given.
    p.FuseauLegal = 1;
    char attendu[32];
    // 32 bytes hold any height this port yields at "%.3f", plus the newline.
    std::snprintf(attendu, sizeof attendu, "%.3f\n", CalculeHauteur(p, 2004, 3, 15, 10, 20, 30));
    EXPECT_EQ(h.sortie, attendu);
}

TEST_F(Maree, PhaseDeLaLune) {
    // With no port and no option, the phase is computed at legal time 0.
    EXPECT_EQ(Lance({"lune", "2004-03-15"}).sortie, std::to_string(PhaseDeLaLune(2004, 3, 15, 0)) + "\n");
    // --port takes the legal time from that port's record: 2 for LE CONQUET.
    EXPECT_EQ(Lance({"lune", "2004-03-15", "--port", "LE CONQUET"}).sortie, std::to_string(PhaseDeLaLune(2004, 3, 15, 2)) + "\n");
    // --heure-legale on its own sets the legal time, here -10.
    EXPECT_EQ(Lance({"lune", "2004-03-15", "--heure-legale", "-10"}).sortie, std::to_string(PhaseDeLaLune(2004, 3, 15, -10)) + "\n");
}

TEST_F(Maree, TableauPdfBranchable) {
    // First run, with the hook still null: failure status and an "unavailable" message.
    const Resultat absent = Lance({"table", "BREST", "2004-03", "--pdf", (autres_.Chemin() / "t.pdf").string()});
    EXPECT_EQ(absent.code, SortieEchec);
    EXPECT_NE(absent.erreurs.find("n'est pas disponible"), std::string::npos);

    // Static so the captureless lambda below can write to it.
    static std::string recu;
    // Stands in for the PDF printer and records what maree passes to it.
    imprimeTablePdf = [](const Port& port, int annee, int mois, const Chemins& chemins, const fs::path& pdf) {
        recu = port.NomPort + " " + std::to_string(annee) + "-" + std::to_string(mois) + " " +
               chemins.CheminImages.filename().string() + " " + pdf.filename().string();
        return Statut::Succes();
    };
    // "brest" reaches the printer as the recorded name BREST. The month is printed by to_string
    // without a leading zero, giving "2004-3".
    EXPECT_EQ(Lance({"table", "brest", "2004-03", "--pdf", (autres_.Chemin() / "t.pdf").string()}).code, SortieSucces);
    EXPECT_EQ(recu, "BREST 2004-3 Images t.pdf");
}

TEST_F(Maree, AllerRetourCsv) {
    // Export, import into an empty program folder: the same three files, byte for byte.
    const Resultat export1 = Lance({"exporte"});
    // exporte writes the whole directory as CSV on stdout.
    ASSERT_EQ(export1.code, SortieSucces);
    // Saved outside the program folder so the fixture's files stay as they were.
    const fs::path csv = EcritFichier("ports.csv", export1.sortie);
    DossierTemporaire vide;
    // --dossier points both the import and the export at the empty folder instead of the
    // fixture's.
    EXPECT_EQ(Lance({"importe", csv.string(), "--dossier", vide.Chemin().string()}).code, SortieSucces);
    const Resultat export2 = Lance({"exporte", "--dossier", vide.Chemin().string()});
    EXPECT_EQ(export2.sortie, export1.sortie);
    // The keys are bare file names because each snapshot is taken of a "Repertoire ports" folder
    // itself.
    for (const char* f : {NomFichierPrincipaux, NomFichierRattaches, NomFichierListePort})
        EXPECT_EQ(Instantane(vide.Chemin() / "Repertoire ports")[f], Instantane(Repertoire())[f]) << f;
}

TEST_F(Maree, ImportDansUnAnnuaireExistantCommeUnParUn) {
    // Quoting, a BOM, CRLF line ends, lower-case names, a secondary port before its reference.
    const std::string csv = "\xEF\xBB\xBF" + EnteteCsvPorts() + "\r\n" + LigneCsv(Rattache("\"ANSE\", NORD", "aber")) +
                            "\r\n\r\n" + LigneCsv(Principal("aber")) + "\r\n" + LigneCsv(Principal("ZÉPHYR")) + "\r\n";
    // The file holds a BOM, CRLF line ends, an empty line, a name with quotes and a comma, and a
    // secondary port before its lower-case reference.
    const fs::path fichier = EcritFichier("ajout.csv", csv);
    // A reference directory built by inserting the ports one by one, principal ports first; the
    // import must produce the same bytes.
    DossierTemporaire temoin;
    Annuaire un(temoin.Chemin());
    ASSERT_TRUE(un.Ouvre());
    // Names go in as written, lower case included, the same way the CSV rows carry them.
    for (const auto& p : {Principal("BREST"), Principal("DIURNE", 5000), Principal("aber"), Principal("ZÉPHYR")})
        ASSERT_TRUE(un.InserePrincipal(p));
    for (const auto& r : {Rattache("LE CONQUET", "BREST"), Rattache("\"ANSE\", NORD", "aber")}) ASSERT_TRUE(un.InsereRattache(r));

    // Imports into the fixture's directory, which already holds BREST, DIURNE and LE CONQUET.
    const Resultat r = Lance({"importe", fichier.string()});
    ASSERT_EQ(r.code, SortieSucces) << r.erreurs;
    // Counts only what the file added: aber and ZÉPHYR, then the secondary port.
    EXPECT_EQ(r.sortie, "2 port(s) principal(aux) et 1 port(s) rattaché(s) importés.\n");
    for (const char* f : {NomFichierPrincipaux, NomFichierRattaches, NomFichierListePort})
        EXPECT_EQ(Instantane(Repertoire())[f], Instantane(temoin.Chemin())[f]) << f;
    // The program's own start-up record is untouched: the directory already existed.
    EXPECT_FALSE(fs::exists(Programme() / "Variables"));
    // The name is written back with CSV quoting, inner quotes doubled, and the reference
    // upper-cased as ABER.
    EXPECT_NE(Lance({"exporte"}).sortie.find("\"\"\"ANSE\"\", NORD\",ABER,"), std::string::npos);
}

TEST_F(Maree, AnnuaireDeDepartAvantLePremierDemarrage) {
    // A program folder with only its starter directory: maree reads it in place and copies nothing.
    DossierTemporaire programme;
    // Only the starter folder exists; there is no "Repertoire ports" yet.
    fs::create_directories(programme.Chemin() / "Annuaire de depart");
    // The three directory files are taken from the fixture, so the starter holds the same three
    // ports.
    for (const char* f : {NomFichierPrincipaux, NomFichierRattaches, NomFichierListePort})
        fs::copy_file(Repertoire() / f, programme.Chemin() / "Annuaire de depart" / f);
    const auto avant = Instantane(programme.Chemin());
    // The starter files are read in place: three ports are listed.
    const Resultat r = Lance({"ports", "--dossier", programme.Chemin().string()});
    EXPECT_EQ(Lignes(r.sortie).size(), 3u);
    EXPECT_EQ(Lance({"jour", "LE CONQUET", "2004-03-15", "--dossier", programme.Chemin().string()}).code, SortieSucces);
    // Neither command may copy the starter files or create any folder.
    EXPECT_EQ(Instantane(programme.Chemin()), avant);

    // Importing then sets the folders up as the first start would: the starter ports are kept.
    const fs::path csv = EcritFichier("un.csv", Entete + LigneCsv(Principal("NOUVEAU")) + "\n");
    // The first import creates "Repertoire ports" from the starter, then adds NOUVEAU: four ports
    // in all.
    EXPECT_EQ(Lance({"importe", csv.string(), "--dossier", programme.Chemin().string()}).code, SortieSucces);
    EXPECT_EQ(Lignes(Lance({"ports", "--dossier", programme.Chemin().string()}).sortie).size(), 4u);
    EXPECT_TRUE(fs::exists(programme.Chemin() / "Repertoire ports" / NomFichierListePort));
}

// Runs the built maree executable through the shell, to check the real exit status and the stderr
// text, not just ExecuteMaree's return value.
TEST(MareeProcessus, CodeDeSortieEtMessage) {
    DossierTemporaire d;
    const std::string commande = std::string("'") + CHEMIN_MAREE + "' jour INCONNU 2004-03-15 --dossier '" +
                                 d.Chemin().string() + "' 2>'" + (d.Chemin() / "err").string() + "'";
    // Single quotes around each path keep spaces intact in the shell command.
    const int etat = std::system(commande.c_str());
    // Asserted first because WEXITSTATUS is only meaningful after a normal exit.
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), 2);
    std::ifstream err(d.Chemin() / "err");
    std::string message;
    std::getline(err, message);
    // The whole first stderr line, full stop included, also names the command that lists ports.
    EXPECT_EQ(message, "maree : port inconnu « INCONNU » (la liste : « maree ports »).");
}

// A copy of maree with no PDF module beside it nor in an installed lib folder: the table fails with
// status 1 and one French line naming both places, and no PDF is made. A file in the module's place
// that is not a module is refused the same way.
TEST_F(Maree, TableSansSonModule) {
    // A relative folder yields no place to look for the module.
    EXPECT_TRUE(PlacesModuleTablePdf("bin").empty());
    const fs::path bin = autres_.Chemin() / "bin";
    fs::create_directories(bin);
    // A copy in a fresh folder has no module beside it, so only the installed lib folder is left
    // to search.
    fs::copy_file(CHEMIN_MAREE, bin / "maree");
    const fs::path pdf = autres_.Chemin() / "t.pdf";
    // Returns the exit status, or -1 when the process did not exit normally, and loads all of
    // stderr into erreurs.
    const auto lance = [&](std::string& erreurs) {
        const fs::path err = autres_.Chemin() / "err";
        const std::string commande = "'" + (bin / "maree").string() + "' table BREST 2004-03 --pdf '" + pdf.string() +
                                     "' --dossier '" + Programme().string() + "' 2>'" + err.string() + "'";
        const int etat = std::system(commande.c_str());
        std::ifstream f(err);
        erreurs.assign(std::istreambuf_iterator<char>(f), {});
        return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    };

    std::string erreurs;
    EXPECT_EQ(lance(erreurs), SortieEchec);
    // The two places searched: beside the executable first, then a lib folder that ends in the
    // same module name.
    const std::vector<fs::path> places = PlacesModuleTablePdf(bin);
    ASSERT_EQ(places.size(), 2u);
    // The first place is exactly bin plus the module name.
    EXPECT_EQ(places[0], bin / NOM_MODULE_TABLE);
    EXPECT_EQ(places[1].filename(), NOM_MODULE_TABLE);
    EXPECT_EQ(erreurs, "maree : l'impression du tableau de marée en PDF n'est pas disponible : son module est "
                       "introuvable (cherché à « " + places[0].string() + " » et à « " + places[1].string() + " »).\n");
    EXPECT_FALSE(fs::exists(pdf));

    // A text file where the module belongs: it is found but cannot be loaded.
    std::ofstream(bin / NOM_MODULE_TABLE) << "pas un module\n";
    EXPECT_EQ(lance(erreurs), SortieEchec);
    // The message must start with this text; what follows it is not checked.
    EXPECT_EQ(erreurs.rfind("maree : l'impression du tableau de marée en PDF n'est pas disponible : le module « " +
                                places[0].string() + " » ne peut pas être chargé", 0), 0u) << erreurs;
    // The error still fits on one line.
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1);
    EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace

namespace {

// A principal port whose station has more than its ten constituents, and a secondary port on it.
const std::string CompletesAvecKetM4 =
    "nom,composante,amplitude_mm,situation_deg\n"
    "COMPLET,M2,1000,0\nCOMPLET,S2,400,30\nCOMPLET,K2,108,30\nCOMPLET,M4,60,45\nCOMPLET,2N2,25,300\n";

}  // namespace

// Imports a ports file plus a side file of full constants for COMPLET, then checks the full model
// changes every output and can be switched off.
TEST_F(Maree, ConstantesCompletes) {
    // RATTACHÉ hangs on COMPLET, so it also uses the full constants.
    const fs::path ports = EcritFichier("ports.csv", Entete + LigneCsv(Principal("COMPLET")) + "\n" +
                                                         LigneCsv(Rattache("RATTACHÉ", "COMPLET")) + "\n");
    const fs::path completes = EcritFichier("completes.csv", CompletesAvecKetM4);
    // The second file argument holds the full constants.
    const Resultat r = Lance({"importe", ports.string(), completes.string()});
    ASSERT_EQ(r.code, SortieSucces) << r.erreurs;
    // "dont 1" counts the principal ports given full constants.
    EXPECT_EQ(r.sortie, "1 port(s) principal(aux) et 1 port(s) rattaché(s) importés, dont 1 avec leurs constantes complètes.\n");

    // The same ports without the second file: the ten-term model, byte for byte what --composantes dix gives.
    DossierTemporaire dix;
    // The same ports imported elsewhere without the side file: only the ten-term model is
    // available there.
    ASSERT_EQ(Lance({"importe", ports.string(), "--dossier", dix.Chemin().string()}).code, SortieSucces);
    for (const std::vector<std::string>& commande :
         {std::vector<std::string>{"mois", "COMPLET", "2004-03"}, {"jour", "RATTACHÉ", "2004-03-15"},
          {"hauteurs", "COMPLET", "2004-03-15", "10:00:00", "--duree", "6"}, {"superieure", "RATTACHÉ", "2004-03-15", "--seuil", "4.0"}}) {
        // Three runs per command: the default, --composantes dix, and the folder without full
        // constants.
        auto avecDix = commande;
        avecDix.insert(avecDix.end(), {"--composantes", "dix"});
        auto ailleurs = commande;
        ailleurs.insert(ailleurs.end(), {"--dossier", dix.Chemin().string()});
        const Resultat complet = Lance(commande), force = Lance(avecDix), sans = Lance(ailleurs);
        ASSERT_EQ(complet.code, SortieSucces) << commande[0] << complet.erreurs;
        // Forcing dix must give exactly what a directory without full constants gives.
        EXPECT_EQ(force.sortie, sans.sortie) << commande[0];
        // The extra K2, M4 and 2N2 terms must show in every command's output.
        EXPECT_NE(complet.sortie, sans.sortie) << commande[0];
        auto toutes = commande;
        toutes.insert(toutes.end(), {"--composantes", "toutes"});
        // toutes is the default when full constants exist.
        EXPECT_EQ(Lance(toutes).sortie, complet.sortie) << commande[0];
    }
    // Any word other than dix or toutes is refused as bad input.
    EXPECT_EQ(Lance({"mois", "COMPLET", "2004-03", "--composantes", "trois"}).code, SortieMauvaiseSaisie);

    // Export of both files, import elsewhere: the same side file.
    const fs::path exportees = autres_.Chemin() / "exportees.csv";
    // With a path, exporte writes the side file there and the ports CSV to stdout.
    const Resultat e = Lance({"exporte", exportees.string()});
    ASSERT_EQ(e.code, SortieSucces) << e.erreurs;
    std::ifstream f(exportees, std::ios::binary);
    std::ostringstream texte;
    texte << f.rdbuf();
    // The side file comes back byte for byte as it was imported.
    EXPECT_EQ(texte.str(), CompletesAvecKetM4);
    DossierTemporaire copie;
    const fs::path tous = EcritFichier("tous.csv", e.sortie);
    // Re-importing both exported files into a new folder must rebuild the same constants file.
    ASSERT_EQ(Lance({"importe", tous.string(), exportees.string(), "--dossier", copie.Chemin().string()}).code, SortieSucces);
    EXPECT_EQ(Instantane(copie.Chemin() / "Repertoire ports")[NomFichierComposantes],
              Instantane(Repertoire())[NomFichierComposantes]);
}

// Each case pairs a side file with the exact, complete stderr expected.
TEST_F(Maree, ConstantesCompletesRefuseesSansRienEcrire) {
    const fs::path ports = EcritFichier("ports.csv", Entete + LigneCsv(Principal("COMPLET")) + "\n" +
                                                         LigneCsv(Rattache("RATTACHÉ", "BREST")) + "\n");
    // RATTACHÉ refers to BREST, which is in the directory but not in the file; only principal
    // ports of the first file may get full constants.
    const std::pair<std::string, std::string> cas[] = {
        // A port that is not a principal port of the first file (BREST is in the directory, not in the file).
        {"nom,composante,amplitude_mm,situation_deg\nBREST,M2,1000,0\nBREST,S2,400,30\n",
         "maree : c.csv, ligne 2, champ « nom » : « BREST » n'est pas un port principal du premier fichier.\n"},
        {"nom,composante,amplitude_mm,situation_deg\nRATTACHÉ,M2,1000,0\n",
         "maree : c.csv, ligne 2, champ « nom » : « RATTACHÉ » n'est pas un port principal du premier fichier.\n"},
        // Constants of another port: M2 differs from the record's by more than a millimetre.
        {"nom,composante,amplitude_mm,situation_deg\nCOMPLET,M2,1100,0\nCOMPLET,S2,400,30\n",
         "maree : c.csv, ligne 2, champ « nom » : les amplitudes de K1, O1, M2, N2 et S2 de « COMPLET » diffèrent "
         "de plus d'un millimètre de celles du premier fichier.\n"},
        {"nom,composante,amplitude_mm,situation_deg\nCOMPLET,M2,1000\n",
         "maree : c.csv, ligne 2 : 4 champs attendus, 3 trouvés.\n"},
    };
    // Checked after each case, so every refusal must leave the program folder as it was.
    const auto avant = Instantane(Programme());
    for (const auto& [contenu, message] : cas) {
        const fs::path c = EcritFichier("c.csv", contenu);
        const Resultat r = Lance({"importe", ports.string(), c.string()});
        EXPECT_EQ(r.code, SortieMauvaiseSaisie);
        EXPECT_EQ(r.erreurs, message);
        EXPECT_EQ(Instantane(Programme()), avant);
    }
}

namespace {

// Reads the port-list file's names in stored order.
std::vector<std::string> NomsIndex(const fs::path& repertoire) {
    std::vector<std::string> r;
    // A new Annuaire is opened each call, so the names reflect what is on disk now.
    for (const auto& e : Annuaire(repertoire).ListePort().LitTout()) r.push_back(e.NomPort);
    return r;
}

}  // namespace

// Each case must be refused with bad-input status and leave the folder unchanged.
TEST_F(Maree, SupprimeEtRenommeRefusentUneMauvaiseSaisieSansRienEcrire) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cas[] = {
        {{"supprime", "INCONNU"}, "port inconnu « INCONNU »"},
        {{"supprime", "brest"}, "« BREST » a 1 port(s) rattaché(s), qui seraient supprimés avec lui ; ajoutez --rattaches"},
        {{"supprime", "BREST", "--rattaches=oui"}, "ne prend pas de valeur"},
        {{"supprime"}, "usage : maree supprime NOM [--rattaches]"},
        {{"renomme", "BREST", " diurne "}, "il existe déja un port du même nom"},
        {{"renomme", "BREST", "   "}, "Vous devez entrer le nouveau nom du port !"},
        {{"renomme", "LE CONQUET", "brest"}, "il existe déja un port du même nom"},
        {{"renomme", "INCONNU", "X"}, "port inconnu « INCONNU »"},
        {{"renomme", "BREST", "X", "--rattaches"}, "sans objet pour la commande « renomme »"},
    };
    // One snapshot covers all cases, since none of them may change anything.
    const auto avant = Instantane(Programme());
    for (const auto& c : cas) {
        const Resultat r = Lance(c.args);
        EXPECT_EQ(r.code, SortieMauvaiseSaisie) << c.args[0];
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        EXPECT_EQ(Instantane(Programme()), avant) << r.erreurs;
    }
}

// Renames and deletions must leave the same records as the editor would.
TEST_F(Maree, SupprimeEtRenommeCommeLEditeur) {
    // The new name is stored upper-cased, and the old one is given in lower case.
    Resultat r = Lance({"renomme", "brest", "Brest Port"});
    ASSERT_EQ(r.code, SortieSucces) << r.erreurs;
    EXPECT_EQ(r.sortie, "BREST renommé BREST PORT.\n");
    EXPECT_EQ(NomsIndex(Repertoire()), (std::vector<std::string>{"BREST PORT", "DIURNE", "LE CONQUET"}));
    // Opened once and queried after later commands; the test expects its lookups to see what those
    // runs write.
    Annuaire a(Repertoire());
    // The secondary port follows the new name; the record is otherwise the same, byte for byte.
    EXPECT_EQ(a.TrouveRattache("LE CONQUET")->PortReference, "BREST PORT");
    // Apart from its name, the renamed record must encode exactly as before.
    PortPrincipal attendu = Principal("BREST PORT");
    EXPECT_EQ(a.TrouvePrincipal("BREST PORT")->Encode(), attendu.Encode());

    r = Lance({"renomme", "LE CONQUET", "le conquet nord"});
    ASSERT_EQ(r.code, SortieSucces) << r.erreurs;
    PortRattache conquet = Rattache("LE CONQUET NORD", "BREST PORT");
    conquet.FuseauLegal = 0;  // taken from BREST's time of the tables when it was renamed
    EXPECT_EQ(a.TrouveRattache("LE CONQUET NORD")->Encode(), conquet.Encode());

    // --rattaches deletes the principal port together with its one secondary port.
    r = Lance({"supprime", "BREST PORT", "--rattaches"});
    ASSERT_EQ(r.code, SortieSucces) << r.erreurs;
    EXPECT_EQ(r.sortie, "BREST PORT supprimé, avec 1 port(s) rattaché(s).\n");
    EXPECT_EQ(NomsIndex(Repertoire()), std::vector<std::string>{"DIURNE"});
    // The deleted secondary port is gone from the secondary records too, not only from the list.
    EXPECT_EQ(a.NombreRattaches(), 0);
    r = Lance({"supprime", "diurne"});
    ASSERT_EQ(r.code, SortieSucces) << r.erreurs;
    EXPECT_EQ(a.NombrePorts(), 0);
    // Once every port is deleted, every directory file is left empty but still exists.
    for (const FichierAnnuaire& f : FichiersAnnuaire) EXPECT_EQ(fs::file_size(Repertoire() / f.nom), 0u);
}

// A directory left inconsistent by an older crash: the first command repairs it and says so on the
// error stream, then answers as usual; the next one has nothing to say.
TEST_F(Maree, UnAnnuaireIncoherentEstRepareEtSignale) {
    // Rewrites only the port list: LE CONQUET is left out and SUVA HARBOR is added with no record
    // behind it.
    Annuaire a(Repertoire());
    ASSERT_TRUE(a.ListePort().EcritTout({{"BREST", 1}, {"DIURNE", 1}, {"SUVA HARBOR", 1}}));
    Resultat r = Lance({"ports"});
    ASSERT_EQ(r.code, SortieSucces) << r.erreurs;
    // The repair is reported on stderr while the command still succeeds.
    EXPECT_NE(r.erreurs.find("« LE CONQUET » : fiche sans entrée dans la liste des ports, son entrée a été rétablie."),
              std::string::npos)
        << r.erreurs;
    EXPECT_NE(r.erreurs.find("« SUVA HARBOR » : entrée de la liste des ports sans fiche, retirée."), std::string::npos);
    EXPECT_EQ(Lignes(r.sortie).size(), 3u);
    r = Lance({"jour", "LE CONQUET", "2004-03-15"});
    EXPECT_EQ(r.code, SortieSucces);
    // Once repaired, a later command prints nothing on stderr.
    EXPECT_EQ(r.erreurs, "");
}

// A change stopped before its decision leaves new files without a journal: the next command
// removes them and reads the directory as it was.
TEST_F(Maree, UneModificationNonDecideeEstAnnuleeAvantDeLire) {
    // A rename there and back captures the files a rename writes, then restores the starting
    // state.
    ASSERT_EQ(Lance({"renomme", "DIURNE", "ZANZIBAR"}).code, SortieSucces);
    const auto renomme = Instantane(Programme());
    ASSERT_EQ(Lance({"renomme", "ZANZIBAR", "DIURNE"}).code, SortieSucces);
    const auto avant = Instantane(Programme());
    // Each directory file gets a ".nouveau" copy holding the renamed content, with no journal
    // beside it.
    for (const FichierAnnuaire& f : FichiersAnnuaire)
        std::ofstream(Repertoire() / (std::string(f.nom) + ".nouveau"), std::ios::binary)
            << renomme.at(std::string("Repertoire ports/") + f.nom);
    // Any command first discards the undecided files, then reads the originals.
    const Resultat r = Lance({"ports"});
    EXPECT_EQ(r.code, SortieSucces);
    // The ".nouveau" files are gone and every original is byte-for-byte unchanged.
    EXPECT_EQ(Instantane(Programme()), avant);
    EXPECT_EQ(NomsIndex(Repertoire()), (std::vector<std::string>{"BREST", "DIURNE", "LE CONQUET"}));
}
