// SPDX-License-Identifier: GPL-3.0-or-later
// The directory read once: every look-up answers exactly as the per-call look-ups of Annuaire do.
#include "AnnuaireLu.h"

#include <gtest/gtest.h>

#include "DossierTemporaire.h"

namespace vendrelle {
namespace {
using test::DossierTemporaire;

PortPrincipal Principal(const std::string& nom, float zo) {
    PortPrincipal p;
    p.NomPort = nom;
    p.Zo = zo;  // tells records of the same name apart
    p.FuseauLegal = 1;
    return p;
}

PortRattache Rattache(const std::string& nom, const std::string& reference, float fuseau) {
    PortRattache r;
    r.NomPort = nom;
    r.PortReference = reference;
    r.FuseauLegal = fuseau;
    return r;
}

class AnnuaireLuTest : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    Annuaire annuaire{dossier / "Repertoire ports"};

    void SetUp() override {
        ASSERT_TRUE(annuaire.Ouvre());
        ASSERT_TRUE(annuaire.InserePrincipal(Principal("BREST", 428)));
        ASSERT_TRUE(annuaire.InserePrincipal(Principal("Saint-Malo", 680)));
        ASSERT_TRUE(annuaire.InsereRattache(Rattache("LE CONQUET", "BREST", 1)));
        ASSERT_TRUE(annuaire.InsereRattache(Rattache("Île de Sein", "BREST", 2)));
        // Two records of one name, as a damaged or hand-edited file may hold: the first one answers.
        auto principaux = annuaire.Principaux().LitTout();
        principaux.push_back(Principal("BREST", 999));
        ASSERT_TRUE(annuaire.Principaux().EcritTout(principaux));
    }
};

TEST_F(AnnuaireLuTest, RepondCommeLesRecherchesDeLAnnuaire) {
    const AnnuaireLu lu(annuaire);
    // Exact names, other cases and blanks, accented names, names of the other kind, absent and empty names.
    for (const char* nom : {"BREST", " brest  ", "SAINT-MALO", "saint-malo", "LE CONQUET", "le conquet ",
                            "ÎLE DE SEIN", "île de sein", "LORIENT", "", "   "}) {
        SCOPED_TRACE(nom);
        const auto entree = annuaire.TrouveEntree(nom), entreeLue = lu.TrouveEntree(nom);
        ASSERT_EQ(entree.has_value(), entreeLue.has_value());
        if (entree) {
            EXPECT_EQ(entree->NomPort, entreeLue->NomPort);
            EXPECT_EQ(entree->TypePort, entreeLue->TypePort);
        }
        const auto principal = annuaire.TrouvePrincipal(nom), principalLu = lu.TrouvePrincipal(nom);
        ASSERT_EQ(principal.has_value(), principalLu.has_value());
        if (principal) EXPECT_EQ(principal->Encode(), principalLu->Encode());
        const auto rattache = annuaire.TrouveRattache(nom), rattacheLu = lu.TrouveRattache(nom);
        ASSERT_EQ(rattache.has_value(), rattacheLu.has_value());
        if (rattache) EXPECT_EQ(rattache->Encode(), rattacheLu->Encode());
    }
    EXPECT_EQ(lu.TrouvePrincipal("BREST")->Zo, 428);
    EXPECT_EQ(lu.Principaux().size(), 3u);
    EXPECT_EQ(lu.ListePort().size(), 4u);
}

TEST_F(AnnuaireLuTest, UnFichierEstLuUneFoisEtUneFinDeFichierTronqueeIgnoree) {
    const AnnuaireLu lu(annuaire);
    ASSERT_TRUE(lu.TrouveRattache("LE CONQUET"));
    // Read once: a change after the first look-up in that file is not seen by this reading.
    ASSERT_TRUE(annuaire.SupprimeRattache("LE CONQUET"));
    EXPECT_TRUE(lu.TrouveRattache("LE CONQUET"));
    // A file not read yet is read as it is when first needed; a trailing part-record counts for nothing.
    {
        std::ofstream f(annuaire.ListePort().Chemin(), std::ios::binary | std::ios::app);
        f << "DEMI";
    }
    EXPECT_EQ(lu.ListePort().size(), 3u);
    EXPECT_FALSE(lu.TrouveEntree("LE CONQUET"));
}

TEST(AnnuaireLu, DossierAbsentLuCommeVide) {
    DossierTemporaire dossier;
    const AnnuaireLu lu(dossier / "absent");
    EXPECT_TRUE(lu.ListePort().empty());
    EXPECT_TRUE(lu.Principaux().empty());
    EXPECT_FALSE(lu.TrouvePrincipal("BREST"));
    EXPECT_FALSE(lu.TrouveRattache("BREST"));
}

}  // namespace
}  // namespace vendrelle
