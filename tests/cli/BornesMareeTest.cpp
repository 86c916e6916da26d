// SPDX-License-Identifier: GPL-3.0-or-later
// `maree` facing bad input at every door: files that are not CSV files, values outside the ranges
// a record may hold, names that cannot be names, numbers of thirty thousand digits, and directory
// records damaged on disk. Always a French message and status 2 (bad input) or 1 (damaged data),
// never an "erreur inattendue", never a write.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include "Annuaire.h"
#include "CsvPorts.h"
#include "Maree.h"
#include "DossierTemporaire.h"

using namespace vendrelle;
namespace fs = std::filesystem;

namespace {

// Maps every entry under dossier, by its relative path, to a regular file's bytes or to a marker
// for anything else. Two snapshots are therefore equal only when nothing was written, created or
// removed. The iterator is recursive, so subfolders are marked and their contents are read as
// well.
std::map<std::string, std::string> Instantane(const fs::path& dossier) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(dossier)) {
        if (!e.is_regular_file()) {
            r[fs::relative(e.path(), dossier).string()] = "(pas un fichier)";
            continue;
        }
        // Opened in binary so that the comparison is byte for byte.
        std::ifstream f(e.path(), std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        r[fs::relative(e.path(), dossier).string()] = o.str();
    }
    return r;
}

// A principal port whose every field lies inside the import's ranges, used as the base that the
// tests alter.
PortPrincipal Brest() {
    PortPrincipal p;
    p.NomPort = "BREST";
    p.FuseauLegal = 1;
    p.Zo = 430;
    p.Amplitude[M2] = 2050;
    p.Amplitude[S2] = 750;
    p.Situation[M2] = 140;
    p.Situation[S2] = 180;
    // The comma operator sets the three latitude fields in one statement; the same holds on the
    // next line for longitude.
    p.LatitudeDegres = "48", p.LatitudeMinutes = "23", p.LatitudeNS = "N";
    p.LongitudeDegres = "004", p.LongitudeMinutes = "29", p.LongitudeEW = "W";
    p.Fiabilite = 1;
    CalculeCoordonnees(p);
    return p;
}

// The default reference is BREST, the principal that SetUp inserts.
PortRattache Rattache(const std::string& nom, const std::string& reference = "BREST") {
    PortRattache r;
    r.NomPort = nom;
    r.PortReference = reference;
    r.FuseauLegal = 1;
    r.LatitudeDegres = "48", r.LatitudeMinutes = "21", r.LatitudeNS = "N";
    r.LongitudeDegres = "004", r.LongitudeMinutes = "47", r.LongitudeEW = "W";
    CalculeCoordonnees(r);
    // Corrections kept well inside the ±24 h and ±20 m limits that the cases below test.
    r.CorHeurePMVE = -0.25f, r.CorHeurePMME = -0.5f, r.CorHautPMVE = -0.3f;
    return r;
}

// code stays -1 until ExecuteMaree returns.
struct Resultat {
    int code = -1;
    std::string sortie, erreurs;
};

class BornesMaree : public ::testing::Test {
protected:
    // Every test starts from a directory holding BREST and LE CONQUET. BREST goes in first because
    // LE CONQUET names it as its reference.
    void SetUp() override {
        Annuaire a(Repertoire());
        ASSERT_TRUE(a.Ouvre());
        ASSERT_TRUE(a.InserePrincipal(Brest()));
        ASSERT_TRUE(a.InsereRattache(Rattache("LE CONQUET")));
    }
    fs::path Programme() const { return programme_.Chemin(); }
    // The directory files live in this subfolder of the program folder, so Instantane(Programme())
    // covers them.
    fs::path Repertoire() const { return Programme() / "Repertoire ports"; }
    // Runs the command in-process on the temporary program folder. Because the user-data folder
    // sits inside it, any write there also shows in the snapshots.
    Resultat Lance(const std::vector<std::string>& args) const {
        ContexteMaree c;
        c.dossierProgramme = Programme();
        c.dossierDonneesUtilisateur = Programme() / "donnees-utilisateur";
        std::ostringstream sortie, erreurs;
        Resultat r;
        r.code = ExecuteMaree(args, c, sortie, erreurs);
        r.sortie = sortie.str();
        r.erreurs = erreurs.str();
        return r;
    }
    // Input files go into autres_, outside the program folder, so writing them never changes a
    // snapshot. Writing a name a second time truncates the earlier content.
    fs::path Fichier(const std::string& nom, const std::string& contenu) const {
        const fs::path f = autres_.Chemin() / nom;
        std::ofstream(f, std::ios::binary) << contenu;
        return f;
    }
    // One CSV line per port with the given column replaced.
    static std::string Remplace(const std::string& ligne, int colonne, const std::string& valeur) {
        std::vector<std::string> champs;
        std::string champ;
        std::istringstream in(ligne);
        while (std::getline(in, champ, ',')) champs.push_back(champ);
        if (!ligne.empty() && ligne.back() == ',') champs.push_back("");
        // at() throws on a column past the end, so the test fails instead of writing out of
        // bounds.
        champs.at(static_cast<size_t>(colonne)) = valeur;
        std::string r;
        // Fields are joined back with plain commas and no quoting, so a replacement value must not
        // contain a comma.
        for (size_t i = 0; i < champs.size(); ++i) r += (i ? "," : "") + champs[i];
        return r;
    }

    // gtest builds a new fixture for each test, so each test gets fresh folders.
    test::DossierTemporaire programme_;
    test::DossierTemporaire autres_;
};

// The header line that starts every CSV built by these tests.
const std::string Entete = EnteteCsvPorts() + "\n";

// Column numbers of the CSV (FORMAT-CSV.md).
enum : int { cNom = 1, cReference = 2, cLatDeg = 3, cLatMin = 4, cLonDeg = 6, cLatitude = 9, cLongitude = 10, cZo = 13,
             // Only the columns the cases touch are listed, and each number has to match the
             // column order of EnteteCsvPorts.
             cCorHeurePMVE = 35, cCorHautPMME = 38, cCorHeureBMME = 40 };

TEST_F(BornesMaree, ImporteNeLitQuUnFichierOrdinaireDeTailleRaisonnable) {
    const fs::path tube = autres_.Chemin() / "tube";
    // A named pipe: opening one for reading blocks until a writer appears, so the import has to
    // refuse it without reading.
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const fs::path dossier = autres_.Chemin() / "un dossier.csv";
    fs::create_directory(dossier);
    const fs::path enorme = autres_.Chemin() / "enorme.csv";
    { std::ofstream(enorme) << Entete; }
    // One byte over the limit. The expected message reads 67108865 bytes against at most 64 Mio,
    // that is 67108864 + 1.
    fs::resize_file(enorme, TailleMaxCsvOctets + 1);  // sparse: nothing is written on the disk
    const fs::path lien = autres_.Chemin() / "lien.csv";
    // The link resolves to a device, and the message names the link itself as not being an
    // ordinary file.
    fs::create_symlink("/dev/zero", lien);

    const struct {
        fs::path fichier;
        const char* message;
    } cas[] = {
        {"/dev/zero", "« /dev/zero » n'est pas un fichier ordinaire"},
        {lien, "lien.csv » n'est pas un fichier ordinaire"},
        {tube, "tube » n'est pas un fichier ordinaire"},
        {dossier, "un dossier.csv » est un dossier"},
        {enorme, "trop grand (67108865 octets) ; au plus 64 Mio"},
        {autres_.Chemin() / "absent.csv", "illisible ou introuvable"},
    };
    // A single snapshot is taken before every case and compared once after the last one, so no
    // case may write anything.
    const auto avant = Instantane(Programme());
    for (const auto& c : cas) {
        const Resultat r = Lance({"importe", c.fichier.string()});
        EXPECT_EQ(r.code, SortieMauvaiseSaisie) << c.fichier;
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        // None of the refusals may fall through to the generic "unexpected error" message.
        EXPECT_EQ(r.erreurs.find("inattendue"), std::string::npos) << r.erreurs;
    }
    EXPECT_EQ(Instantane(Programme()), avant);
}

TEST_F(BornesMaree, ImporteRefuseCeQueLEditeurNePeutPasSaisir) {
    // The lambda is called immediately to return a copy renamed NOUVEAU, so the line stands for a
    // new port rather than the existing BREST.
    const std::string principal = LigneCsv([] { PortPrincipal p = Brest(); p.NomPort = "NOUVEAU"; return p; }());
    const std::string rattache = LigneCsv(Rattache("AUTRE"));
    const struct {
        std::string ligne;
        const char* message;
    } cas[] = {
        {Remplace(principal, cLatDeg, "96"), "champ « latitude_degres » : « 96 » refusé : les degrés de latitude vont de 0 à 90"},
        {Remplace(principal, cLonDeg, "999"), "champ « longitude_degres » : « 999 » refusé"},
        {Remplace(principal, cLatMin, "60"), "champ « latitude_minutes » : « 60 » refusé"},
        {Remplace(Remplace(principal, cLatDeg, "90"), cLatMin, "30"), "une latitude ne dépasse pas 90°"},
        {Remplace(principal, cLatitude, "90.5"), "champ « latitude » : « 90.5 » hors des limites -90 à 90"},
        {Remplace(principal, cLongitude, "-200"), "champ « longitude » : « -200 » hors des limites -180 à 180"},
        {Remplace(principal, cZo, "nan"), "champ « zo_cm » : nombre attendu"},
        {Remplace(rattache, cCorHeurePMVE, "-1e8"), "champ « cor_heure_pm_ve_h » : « -1e8 » hors des limites -24 à 24"},
        {Remplace(rattache, cCorHeureBMME, "24.5"), "champ « cor_heure_bm_me_h »"},
        {Remplace(rattache, cCorHautPMME, "20.01"), "champ « cor_haut_pm_me_m » : « 20.01 » hors des limites -20 à 20"},
        {Remplace(rattache, cNom, std::string("NU\0L", 4)), "champ « nom » : le nom « NU?L » contient un caractère de contrôle"},
        {Remplace(rattache, cNom, "\x1B[31mROUGE"), "contient un caractère de contrôle"},
        {Remplace(rattache, cNom, "TAB\tULE"), "contient un caractère de contrôle"},
        {Remplace(rattache, cNom, std::string(37, 'A')), "dépasse 36 caractères"},
        {Remplace(rattache, cNom, std::string(120000, 'A')), "dépasse 36 caractères"},
        {Remplace(rattache, cReference, "BR\x01ST"), "champ « reference » : le nom « BR?ST » contient un caractère de contrôle"},
    };
    const auto avant = Instantane(Programme());
    for (const auto& c : cas) {
        const fs::path f = Fichier("bornes.csv", Entete + c.ligne + "\n");
        const Resultat r = Lance({"importe", f.string()});
        EXPECT_EQ(r.code, SortieMauvaiseSaisie) << c.message;
        // substr keeps failure output short, since one case carries a 120000-character name.
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs.substr(0, 300);
        // A message quotes at most a short piece of what was given.
        EXPECT_LT(r.erreurs.size(), 400u) << c.message;
    }
    EXPECT_EQ(Instantane(Programme()), avant);
}

TEST_F(BornesMaree, LesLimitesSImportentEtLExportSeReimporte) {
    // Values at the exact limits: a 36-character name, 90°00 N, 180°00 E, Zo 999, corrections of
    // ±24 h and ±20 m.
    PortPrincipal nord = Brest();
    nord.NomPort = std::string(36, 'N');
    nord.LatitudeDegres = "90", nord.LatitudeMinutes = "00";
    nord.LongitudeDegres = "180", nord.LongitudeMinutes = "00", nord.LongitudeEW = "E";
    CalculeCoordonnees(nord);
    nord.Zo = 999, nord.Amplitude[Sa] = 9999, nord.Situation[Sa] = 999, nord.Fiabilite = 3, nord.FuseauLegal = -13;
    PortRattache extreme = Rattache("EXTRÊME");
    extreme.CorHeurePMVE = -24, extreme.CorHeurePMME = 24, extreme.CorHautPMVE = 20, extreme.CorHautBMME = -20;
    const fs::path f = Fichier("limites.csv", Entete + LigneCsv(nord) + "\n" + LigneCsv(extreme) + "\n");
    const Resultat import = Lance({"importe", f.string()});
    ASSERT_EQ(import.code, SortieSucces) << import.erreurs;
    // A prediction on the extreme port still succeeds after the import.
    EXPECT_EQ(Lance({"jour", "EXTRÊME", "2024-03-15"}).code, SortieSucces);

    // Everything the directory holds now goes out and comes back in, into a fresh directory.
    const Resultat exporte = Lance({"exporte"});
    ASSERT_EQ(exporte.code, SortieSucces);
    // Removing the directory means the reimport has to rebuild it from the exported text alone.
    fs::remove_all(Repertoire());
    const fs::path tout = Fichier("tout.csv", exporte.sortie);
    const Resultat reimport = Lance({"importe", tout.string()});
    EXPECT_EQ(reimport.code, SortieSucces) << reimport.erreurs;
    // Exporting the reimported directory yields the very same text, so the round trip loses
    // nothing.
    EXPECT_EQ(Lance({"exporte"}).sortie, exporte.sortie);
}

TEST_F(BornesMaree, NombresDeTrenteMilleChiffresSansRecursion) {
    const std::string zeros(30000, '0');
    const std::string uns(30000, '1');
    // Thirty thousand zeros after the point are still 1 hour.
    const Resultat longue = Lance({"jour", "BREST", "2024-01-01", "--heure-legale", "1." + zeros});
    EXPECT_EQ(longue.code, SortieSucces) << longue.erreurs;
    EXPECT_EQ(longue.sortie, Lance({"jour", "BREST", "2024-01-01", "--heure-legale", "1"}).sortie);

    // Each value carries 30000 digits. The expected message quotes only its start (e.g. "+111"),
    // and the whole error stays under 400 bytes.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cas[] = {
        {{"jour", "BREST", "2024-01-01", "--heure-legale", "+" + uns}, "heure légale « +111"},
        {{"jour", "BREST", "2024-01-01", "--heure-legale", "1." + uns + "x"}, "mal formée"},
        {{"jour", "BREST", "2024-01-01", "--heure-legale", "1." + uns}, "un multiple de 0.5 heure"},
        {{"jour", "BREST", "2024-" + zeros}, "date « 2024-000"},
        {{"mois", "BREST", zeros}, "mois « 000"},
        {{"hauteur", "BREST", "2024-01-01", "1:" + zeros}, "heure « 1:000"},
        {{"superieure", "BREST", "2024-01-01", "--seuil", "1." + zeros}, "option --seuil « 1.000"},
        {{"hauteurs", "BREST", "2024-01-01", "10:00:00", "--duree", uns}, "--duree"},
    };
    for (const auto& c : cas) {
        const Resultat r = Lance(c.args);
        EXPECT_EQ(r.code, SortieMauvaiseSaisie) << c.message;
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs.substr(0, 300);
        EXPECT_LT(r.erreurs.size(), 400u) << c.message;
    }
}

// Here the records are written through Annuaire directly, not through the import, so values the
// import would refuse can reach the disk.
TEST_F(BornesMaree, UneFicheEndommageeEstRefuseeSansEtreBalayee) {
    Annuaire a(Repertoire());
    // What an import can no longer bring, but a damaged disk or an older version can.
    PortRattache lointain = Rattache("LOINTAIN");
    // -1e8 h lies outside the ±24 h range that the import enforces.
    lointain.CorHeurePMVE = -1e8f;
    ASSERT_TRUE(a.InsereRattache(lointain));
    PortPrincipal nan = Brest();
    nan.NomPort = "ZO NAN";
    nan.Zo = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(a.InserePrincipal(nan));
    // This port's own fields are in range, but its reference's Zo is NaN, so its prediction must
    // be refused too.
    PortRattache attache = Rattache("SUR ZO NAN", "ZO NAN");
    ASSERT_TRUE(a.InsereRattache(attache));
    // A secondary port that names itself as its reference, with a principal record of the same name.
    PortPrincipal moi = Brest();
    moi.NomPort = "MOI";
    // The MOI records are added by rewriting each whole file with LitTout/EcritTout, not through
    // InserePrincipal or InsereRattache.
    std::vector<PortPrincipal> principaux = a.Principaux().LitTout();
    principaux.push_back(moi);
    ASSERT_TRUE(a.Principaux().EcritTout(principaux));
    std::vector<PortRattache> rattaches = a.Rattaches().LitTout();
    rattaches.push_back(Rattache("MOI", "MOI"));
    ASSERT_TRUE(a.Rattaches().EcritTout(rattaches));
    std::vector<EntreeListePort> entrees = a.ListePort().LitTout();
    // A single index entry for MOI, typed as secondary, even though a principal record named MOI
    // also exists.
    entrees.push_back({"MOI", PortRattacheType});
    ASSERT_TRUE(a.ListePort().EcritTout(entrees));

    const struct {
        std::vector<std::string> args;
        const char* message;
    } cas[] = {
        {{"jour", "LOINTAIN", "2024-01-01"}, "la fiche du port « LOINTAIN » est endommagée : CorHeurePMVE vaut -1e+08, hors des limites -24 à 24"},
        {{"mois", "LOINTAIN", "2024-01"}, "« LOINTAIN » est endommagée"},
        {{"hauteurs", "LOINTAIN", "2024-01-01", "10:00:00", "--duree", "48"}, "« LOINTAIN » est endommagée"},
        {{"jour", "ZO NAN", "2024-01-01"}, "« ZO NAN » est endommagée : Zo vaut nan, hors des limites 0 à 999"},
        {{"jour", "SUR ZO NAN", "2024-01-01"}, "« SUR ZO NAN » est endommagée : Zo vaut nan"},
    };
    for (const auto& c : cas) {
        const Resultat r = Lance(c.args);
        // Damaged stored data gives SortieEchec rather than SortieMauvaiseSaisie, and nothing is
        // printed on standard output.
        EXPECT_EQ(r.code, SortieEchec) << c.message;
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        EXPECT_EQ(r.sortie, "") << c.message;
    }
    // A sound port in the same directory still predicts normally.
    EXPECT_EQ(Lance({"jour", "LE CONQUET", "2024-01-01"}).code, SortieSucces);
    // The name given to two records never reaches a prediction as a port of its own reference: the
    // check on opening has already told the two apart, and MOI is its principal record.
    EXPECT_EQ(Lance({"jour", "MOI", "2024-01-01"}).code, SortieSucces);

    // The export leaves out what would not read back, and says so.
    const Resultat exporte = Lance({"exporte"});
    EXPECT_EQ(exporte.code, SortieSucces);
    // On export, the damage is reported with the CSV field name, and the record is skipped rather
    // than making the export fail.
    EXPECT_NE(exporte.erreurs.find("maree : la fiche du port « LOINTAIN » est endommagée (champ « cor_heure_pm_ve_h » : "
                                   "« -1e+08 » hors des limites -24 à 24) ; elle n'est pas exportée."),
              std::string::npos)
        << exporte.erreurs;
    EXPECT_NE(exporte.erreurs.find("« ZO NAN » est endommagée (champ « zo_cm »"), std::string::npos) << exporte.erreurs;
    EXPECT_EQ(exporte.sortie.find("LOINTAIN"), std::string::npos);
    EXPECT_NE(exporte.sortie.find("LE CONQUET"), std::string::npos);
    PortsCsv relus;
    // The export output parses again as CSV, so the skipped records leave no unreadable lines
    // behind.
    EXPECT_TRUE(LitCsvPorts(exporte.sortie, relus));
}

}  // namespace
