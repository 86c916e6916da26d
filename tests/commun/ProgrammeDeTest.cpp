// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgrammeDeTest.h"

#include <cstdlib>

namespace vendrelle::test {

// The Images folder is created under the temporary root before the state is built. A failed
// OuvreFichiers aborts the whole test program rather than leaving a half-opened state. The context
// is made last because it takes *etat_ together with the message, printer and dialog members, so
// etat_ must already exist.
ProgrammeDeTest::ProgrammeDeTest(Date aujourdhui, HeureDuJour heure) : horloge(aujourdhui, heure) {
    const std::filesystem::path racine = Dossier();
    std::filesystem::create_directories(racine / "Images");
    etat_ = std::make_unique<EtatApplication>(DefinitChemins(racine), horloge);
    const Statut s = etat_->OuvreFichiers();
    if (!s) std::abort();
    contexte_ = std::make_unique<ContexteFenetres>(ContexteFenetres{*etat_, messages, imprimante, dialogues});
}

// The path is that of the QTemporaryDir member, so it stays valid only while this object lives.
std::filesystem::path ProgrammeDeTest::Dossier() const { return std::filesystem::path(dossier_.path().toStdString()); }

PortPrincipal ProgrammeDeTest::PortBrest() {
    PortPrincipal p;
    p.NomPort = "BREST";
    p.FuseauTables = 0;
    p.FuseauLegal = 1;
    p.Zo = 428;
    //             Sa   K1   O1   Q1   M2    N2   S2   MN4  M4   MS4
    p.Amplitude = {60, 64, 67, 21, 2040, 410, 750, 18, 55, 33};
    // Phases follow the same constant order as the amplitudes on the line above.
    p.Situation = {290, 75, 325, 280, 138, 119, 177, 90, 120, 180};
    p.LatitudeDegres = "48";
    p.LatitudeMinutes = "23";
    p.LatitudeNS = "N";
    p.LongitudeDegres = "004";
    p.LongitudeMinutes = "30";
    p.LongitudeEW = "W";
    p.Fiabilite = 1;
    CalculeCoordonnees(p);
    return p;
}

PortRattache ProgrammeDeTest::PortConquet() {
    PortRattache r;
    r.NomPort = "LE CONQUET";
    r.PortReference = "BREST";
    r.FuseauLegal = 1;
    r.LatitudeDegres = "48";
    r.LatitudeMinutes = "22";
    r.LatitudeNS = "N";
    r.LongitudeDegres = "004";
    r.LongitudeMinutes = "47";
    r.LongitudeEW = "W";
    // Time corrections are in hours: -0.1667 h is about 10 minutes earlier, -0.0833 h about 5.
    r.CorHeurePMVE = -0.1667f;
    r.CorHeurePMME = -0.0833f;
    r.CorHautPMVE = -0.40f;
    r.CorHautPMME = -0.20f;
    r.CorHeureBMVE = -0.1667f;
    r.CorHeureBMME = -0.1667f;
    r.CorHautBMVE = 0.10f;
    r.CorHautBMME = 0.00f;
    CalculeCoordonnees(r);
    return r;
}

// K1 (600) and O1 (450) outweigh M2 (150), so the daily constituents dominate. FuseauTables equals
// FuseauLegal, so table time and legal time are the same.
PortPrincipal ProgrammeDeTest::PortDiurne() {
    PortPrincipal p;
    p.NomPort = "PORT DIURNE";
    p.FuseauTables = 7;
    p.FuseauLegal = 7;
    p.Zo = 150;
    p.Amplitude = {50, 600, 450, 90, 150, 30, 60, 0, 5, 0};
    p.Situation = {10, 300, 250, 230, 40, 20, 80, 0, 10, 0};
    p.LatitudeDegres = "10";
    p.LatitudeMinutes = "30";
    p.LatitudeNS = "N";
    p.LongitudeDegres = "107";
    p.LongitudeMinutes = "05";
    p.LongitudeEW = "E";
    p.Fiabilite = 3;
    CalculeCoordonnees(p);
    return p;
}

void ProgrammeDeTest::AjoutePortsExemple() {
    Annuaire& a = etat_->Repertoire();
    // Any refused insertion aborts the program, so a test never runs against a partial fixture
    // directory.
    if (!a.InserePrincipal(PortBrest()) || !a.InserePrincipal(PortDiurne()) || !a.InsereRattache(PortConquet()))
        std::abort();
}

void ProgrammeDeTest::RendCourant(const std::string& nom) {
    if (!etat_->ChargePortCourantEditeur(nom)) std::abort();
}

}  // namespace vendrelle::test
