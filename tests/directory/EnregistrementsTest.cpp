// SPDX-License-Identifier: GPL-3.0-or-later
#include "Enregistrements.h"
#include "Texte1252.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace vendrelle {
namespace {

// Little-endian bytes of a Single / an Integer, written by hand into a fixture.
void PoseSingle(std::uint8_t* p, float v) {
    // Copies the float's bit pattern, then writes its lowest byte first, so the fixture is
    // little-endian on any host; 2.0f, bits 0x40000000, becomes 00 00 00 40.
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(bits >> (8 * k));
}

void PoseTexte(std::uint8_t* p, std::size_t largeur, const char* octets1252) {
    const std::size_t n = std::strlen(octets1252);
    // Bytes past the text are spaces, the padding the records use; "BREST" in a width of 36 gets
    // 31 spaces and no terminator.
    for (std::size_t k = 0; k < largeur; ++k) p[k] = k < n ? static_cast<std::uint8_t>(octets1252[k]) : ' ';
}

// Layout checked here: two 36-byte names at 0 and 36, then Longitude at 72 before Latitude at 76.
TEST(Enregistrements, EtatDemarrageLitLongitudeA72EtLatitudeA76) {
    Bloc<EtatDemarrage::Longueur> b;
    b.fill(0);
    PoseTexte(b.data() + 0, 36, "\xC9TEL");  // "ÉTEL" in Windows-1252
    PoseTexte(b.data() + 36, 36, "PORT-TUDY");
    PoseSingle(b.data() + 72, -4.48333f);  // Longitude comes first in this record
    PoseSingle(b.data() + 76, 48.38333f);
    b[80] = 2;                              // Fiabilite
    b[82] = 1;                              // TypePort
    PoseSingle(b.data() + 88, 2.0f);        // FuseauLegal
    // Amplitudes start at 96, four bytes each, and M2 is index 4, so its Single sits at 96 + 16 =
    // 112.
    PoseSingle(b.data() + 96 + 4 * 4, 2050.0f);   // Amplitude of M2 (5th)
    // Situations start at 136 and MS4 is index 9, so its Single sits at 136 + 36 = 172.
    PoseSingle(b.data() + 136 + 4 * 9, 123.0f);   // Situation of MS4 (10th)
    PoseSingle(b.data() + 204, -0.1f);      // CorHautBMME
    b[208] = 16;                            // NumeroCarte
    // IndexListe is a little-endian 16-bit value: 0x2C + 0x01 × 256 = 300.
    b[210] = 0x2C, b[211] = 0x01;           // IndexListe 300
    // Arbitrary bytes, including 0, 0xFF and 0x80, so the reserve is shown to pass through without
    // any text decoding.
    const std::uint8_t reserve[10] = {'A', 0, 0xFF, 0x7F, ' ', 'z', 0x80, 1, 2, 3};
    std::memcpy(b.data() + 212, reserve, 10);

    const EtatDemarrage e = EtatDemarrage::Decode(b.data());
    EXPECT_EQ(e.NomPort, "ÉTEL");
    EXPECT_EQ(e.PortReference, "PORT-TUDY");
    EXPECT_FLOAT_EQ(e.Longitude, -4.48333f);
    EXPECT_FLOAT_EQ(e.Latitude, 48.38333f);
    EXPECT_EQ(e.Fiabilite, 2);
    EXPECT_EQ(e.TypePort, 1);
    EXPECT_EQ(e.FuseauLegal, 2.0f);
    EXPECT_EQ(e.Amplitude[M2], 2050.0f);
    EXPECT_EQ(e.Situation[MS4], 123.0f);
    EXPECT_FLOAT_EQ(e.CorHautBMME, -0.1f);
    EXPECT_EQ(e.NumeroCarte, 16);
    EXPECT_EQ(e.IndexListe, 300);
    EXPECT_EQ(0, std::memcmp(e.Reserve.data(), reserve, 10));
    // Encode must give back the whole block, so the bytes left at zero here, between the set
    // fields, must come back as zero too.
    EXPECT_EQ(e.Encode(), b);
}

// The Singles at 139 and 143 are not on four-byte boundaries, so decoding has to read them byte by
// byte.
TEST(Enregistrements, PortPrincipalAuxPositionsImpaires) {
    Bloc<PortPrincipal::Longueur> b;
    b.fill(' ');
    PoseSingle(b.data() + 0, 1.0f);
    PoseSingle(b.data() + 4, 2.0f);
    PoseSingle(b.data() + 8, 430.0f);
    for (int k = 0; k < 10; ++k) {
        PoseSingle(b.data() + 12 + 4 * k, 100.0f + k);
        PoseSingle(b.data() + 52 + 4 * k, 200.0f + k);
    }
    PoseTexte(b.data() + 92, 36, "BREST");
    // The eleven position characters are latitude degrees (2), minutes (2), N/S (1), then
    // longitude degrees (3), minutes (2), E/W (1), at bytes 128 to 138.
    std::memcpy(b.data() + 128, "4823N00429W", 11);
    PoseSingle(b.data() + 139, 4.48333f);
    PoseSingle(b.data() + 143, 48.38333f);
    // Fiabilite is a 16-bit value in bytes 147 and 148.
    b[147] = 3, b[148] = 0;

    const PortPrincipal p = PortPrincipal::Decode(b.data());
    EXPECT_EQ(p.FuseauTables, 1.0f);
    EXPECT_EQ(p.FuseauLegal, 2.0f);
    EXPECT_EQ(p.Zo, 430.0f);
    EXPECT_EQ(p.Amplitude[Sa], 100.0f);
    EXPECT_EQ(p.Amplitude[MS4], 109.0f);
    EXPECT_EQ(p.Situation[K1], 201.0f);
    EXPECT_EQ(p.NomPort, "BREST");
    EXPECT_EQ(p.LatitudeDegres, "48");
    EXPECT_EQ(p.LatitudeMinutes, "23");
    EXPECT_EQ(p.LatitudeNS, "N");
    EXPECT_EQ(p.LongitudeDegres, "004");
    EXPECT_EQ(p.LongitudeMinutes, "29");
    EXPECT_EQ(p.LongitudeEW, "W");
    EXPECT_FLOAT_EQ(p.Longitude, 4.48333f);
    EXPECT_FLOAT_EQ(p.Latitude, 48.38333f);
    EXPECT_EQ(p.Fiabilite, 3);
    EXPECT_EQ(p.Encode(), b);
}

// Same eleven-character position block as the main port, here at 76, followed by Longitude at 87,
// Latitude at 91 and eight correction Singles from 95.
TEST(Enregistrements, PortRattacheEtSesCorrections) {
    Bloc<PortRattache::Longueur> b;
    b.fill(' ');
    PoseSingle(b.data() + 0, -3.5f);
    PoseTexte(b.data() + 4, 36, "LE CONQUET");
    PoseTexte(b.data() + 40, 36, "BREST");
    std::memcpy(b.data() + 76, "4821N00447W", 11);
    PoseSingle(b.data() + 87, 4.78333f);
    PoseSingle(b.data() + 91, 48.35f);
    const float corrections[8] = {-0.25f, -0.5f, -0.3f, -0.1f, 0.75f, -1.0f, 0.05f, -0.12f};
    for (int k = 0; k < 8; ++k) PoseSingle(b.data() + 95 + 4 * k, corrections[k]);

    const PortRattache r = PortRattache::Decode(b.data());
    EXPECT_EQ(r.FuseauLegal, -3.5f);
    EXPECT_EQ(r.NomPort, "LE CONQUET");
    EXPECT_EQ(r.PortReference, "BREST");
    // Bytes 81 to 86 of the position block: three degree digits, two minute digits, then the sense
    // letter.
    EXPECT_EQ(r.LongitudeDegres + r.LongitudeMinutes + r.LongitudeEW, "00447W");
    EXPECT_FLOAT_EQ(r.Longitude, 4.78333f);
    EXPECT_FLOAT_EQ(r.Latitude, 48.35f);
    const float lus[8] = {r.CorHeurePMVE, r.CorHeurePMME, r.CorHautPMVE, r.CorHautPMME,
                          r.CorHeureBMVE, r.CorHeureBMME, r.CorHautBMVE, r.CorHautBMME};
    // The corrections are stored in this order: heures then hauteurs of PM (VE, ME), then the same
    // for BM.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(lus[k], corrections[k]) << k;
    EXPECT_EQ(r.Encode(), b);
}

TEST(Enregistrements, EntreeListePortEtParametresCarte) {
    // A list entry is a 36-byte Windows-1252 name plus a 16-bit TypePort; É encodes as the single
    // byte 0xC9, and byte 35 is padding.
    EntreeListePort e{"Étel", 1};
    const auto b = e.Encode();
    EXPECT_EQ(b[0], 0xC9);
    EXPECT_EQ(b[35], ' ');
    EXPECT_EQ(b[36], 1);
    EXPECT_EQ(b[37], 0);
    e.TypePort = -2;
    // -2 as a 16-bit two's complement value is 0xFFFE, stored low byte first: FE then FF.
    EXPECT_EQ(e.Encode()[36], 0xFE);
    EXPECT_EQ(e.Encode()[37], 0xFF);

    Bloc<ParametresCarte::Longueur> c;
    c.fill(' ');
    std::memcpy(c.data(), "PLANISPH", 8);
    // \xE8 is è in Windows-1252; decoding turns the title into UTF-8 "Planisphère".
    PoseTexte(c.data() + 8, 120, "Planisph\xE8re");
    PoseSingle(c.data() + 144, 1.5f);
    PoseSingle(c.data() + 160, -0.0027f);
    const ParametresCarte p = ParametresCarte::Decode(c.data());
    EXPECT_EQ(p.CodeCarte, "PLANISPH");
    EXPECT_EQ(p.TitreCarte, "Planisphère");
    EXPECT_EQ(p.RapportCarte, 1.5f);
    EXPECT_FLOAT_EQ(p.EchelleX, -0.0027f);
}

// A 40-character name is cut to the 36-byte field, and short texts are padded with spaces:
// LongitudeDegres "4" fills bytes 133 to 135 as "4  ".
TEST(Enregistrements, TexteTropLongCoupeEtTexteCourtCompleteDEspaces) {
    PortPrincipal p;
    p.NomPort = std::string(40, 'X');
    p.LongitudeDegres = "4";
    const auto b = p.Encode();
    EXPECT_EQ(std::string(b.begin() + 92, b.begin() + 128), std::string(36, 'X'));
    EXPECT_EQ(b[128], ' ');  // LatitudeDegres empty: two spaces
    EXPECT_EQ(std::string(b.begin() + 133, b.begin() + 136), "4  ");
}

// Any bytes at all, damaged ones included, come back unchanged: NaN and infinite Singles,
// control bytes and the undefined bytes of the code page in texts.
template <class T>
void VerifieAllerRetourOctetParOctet(unsigned graine) {
    // A fixed seed per record type makes any failing trial reproducible.
    std::mt19937 alea(graine);
    std::uniform_int_distribution<int> octet(0, 255);
    for (int essai = 0; essai < 500; ++essai) {
        Bloc<T::Longueur> b;
        for (auto& o : b) o = static_cast<std::uint8_t>(octet(alea));
        // All-0xFF Singles have every exponent bit set and a nonzero mantissa, so each is a NaN
        // whose payload must survive the round trip.
        if (essai == 0) b.fill(0xFF);  // every Single a NaN
        if (essai == 1) b.fill(0x00);
        // Decode then Encode must rebuild the exact input, so no field may be normalised, clamped
        // or re-encoded differently.
        ASSERT_EQ(T::Decode(b.data()).Encode(), b) << "essai " << essai;
    }
}

TEST(Enregistrements, AllerRetourExactSurDesOctetsQuelconques) {
    VerifieAllerRetourOctetParOctet<PortPrincipal>(1);
    VerifieAllerRetourOctetParOctet<PortRattache>(2);
    VerifieAllerRetourOctetParOctet<EntreeListePort>(3);
    VerifieAllerRetourOctetParOctet<EtatDemarrage>(4);
    VerifieAllerRetourOctetParOctet<ParametresCarte>(5);
}

TEST(Enregistrements, NombresAbsurdesLusSansIncident) {
    Bloc<PortPrincipal::Longueur> b;
    b.fill(0xFF);
    PoseSingle(b.data() + 8, 3.0e38f);
    // A huge finite Zo and an infinite Longitude are placed among the NaNs to check that extreme
    // values decode as they are.
    PoseSingle(b.data() + 139, -INFINITY);
    const PortPrincipal p = PortPrincipal::Decode(b.data());
    EXPECT_TRUE(std::isnan(p.FuseauTables));
    EXPECT_EQ(p.Zo, 3.0e38f);
    EXPECT_TRUE(std::isinf(p.Longitude));
    // Bytes FF FF read as a signed 16-bit value give -1.
    EXPECT_EQ(p.Fiabilite, -1);
    // 0xFF is ÿ in Windows-1252, so the 36 bytes decode to 36 two-byte UTF-8 characters.
    EXPECT_EQ(p.NomPort, VersUtf8(std::string(36, '\xFF')));  // 36 × « ÿ »
}

TEST(Enregistrements, ValeurDUnTexte) {
    struct Cas {
        const char* texte;
        double valeur;
    };
    const Cas cas[] = {
        {"", 0}, {"004", 4}, {" 29", 29}, {"29 ", 29}, {"-0", 0}, {"+1.5", 1.5}, {"-12.25x", -12.25},
        {"4 5", 45}, {"abc", 0}, {".5", 0.5}, {"1.2.3", 1.2},
    };
    // From these expectations: surrounding and inner spaces are ignored ("4 5" gives 45), reading
    // stops at the first character that cannot continue the number ("1.2.3" gives 1.2), and text
    // with no number gives 0.
    for (const Cas& c : cas) EXPECT_DOUBLE_EQ(ValeurTexte(c.texte), c.valeur) << '"' << c.texte << '"';
}

TEST(Enregistrements, CoordonneesDecimales) {
    struct Cas {
        const char *degres, *minutes, *sens;
        bool longitude;
        double exact;   // degrees + minutes / 60, signed
        double arrondi; // as the value is quoted, to five decimals
    };
    // Sign rules traced: W and N are positive, E and S negative; 179° 60' E is not rejected and
    // becomes -(179 + 1) = -180.
    const Cas cas[] = {
        {"004", "29", "E", true, -(4 + 29 / 60.0), -4.48333},
        {"004", "29", "W", true, 4 + 29 / 60.0, 4.48333},
        {"48", "23", "N", false, 48 + 23 / 60.0, 48.38333},
        {"33", "52", "S", false, -(33 + 52 / 60.0), -33.86667},
        {"", "", "", true, 0, 0},
        {"179", "60", "E", true, -180, -180},
    };
    for (const Cas& c : cas) {
        const float v = c.longitude ? CalculeLongitudeDecimale(c.degres, c.minutes, c.sens)
                                    : CalculeLatitudeDecimale(c.degres, c.minutes, c.sens);
        // The float must equal the double value rounded once, so 4 + 29/60 = 4.4833333… must be
        // reached without extra rounding error.
        EXPECT_EQ(v, static_cast<float>(c.exact)) << c.degres << ' ' << c.minutes << ' ' << c.sens;
        // Checks that the five-decimal figure in the table is the exact value rounded: 48 + 23/60
        // = 48.383333… gives 48.38333.
        EXPECT_EQ(std::round(c.exact * 1e5) / 1e5, c.arrondi);
    }

    PortRattache r;
    r.LatitudeDegres = "48", r.LatitudeMinutes = "23", r.LatitudeNS = "N";
    r.LongitudeDegres = "004", r.LongitudeMinutes = "29", r.LongitudeEW = "E";
    // CalculeCoordonnees fills the record's Longitude and Latitude from its six text fields with
    // the same sign rules, so E gives a negative longitude.
    CalculeCoordonnees(r);
    EXPECT_EQ(r.Longitude, static_cast<float>(-(4 + 29 / 60.0)));
    EXPECT_EQ(r.Latitude, static_cast<float>(48 + 23 / 60.0));
}

}  // namespace
}  // namespace vendrelle
