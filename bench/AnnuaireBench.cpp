// SPDX-License-Identifier: GPL-3.0-or-later
// Writes of a directory of 4000 ports, each one transaction: an import into an empty directory,
// a cascade delete (a principal port and its ten secondary ports), and the check made on opening.
// Then the complete constants, the size of the delivered ones (2500 principal ports, 112 500
// lines): an import with them, and the rename of a principal port, whose set follows it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "Annuaire.h"
#include "EcrituresAnnuaire.h"
#include "FichierBrut.h"
#include "VerificationAnnuaire.h"

using namespace vendrelle;
namespace fs = std::filesystem;

namespace {

// With 4000 ports and groups of ten, there are 400 principal ports, each with 9 secondary ports,
// which makes 3600 secondary ports.
constexpr int NombrePorts = 4000;
constexpr int RattachesParPrincipal = 9;  // 400 principal ports and 3600 secondary ports

struct Ports {
    std::vector<PortPrincipal> principaux;
    std::vector<PortRattache> rattaches;
};

Ports PortsEssai() {
    Ports r;
    for (int i = 0; i < NombrePorts / (RattachesParPrincipal + 1); ++i) {
        PortPrincipal p;
        // 7919 and 100000 share no factor, so the 400 names are all distinct.
        p.NomPort = "PORT " + std::to_string((i * 7919) % 100000);
        p.FuseauLegal = 1;
        p.Zo = 400;
        p.Amplitude[M2] = 1000 + float(i % 50);
        p.Amplitude[S2] = 400;
        p.LatitudeDegres = "48", p.LatitudeMinutes = "23", p.LatitudeNS = "N";
        p.LongitudeDegres = "004", p.LongitudeMinutes = "29", p.LongitudeEW = "W";
        CalculeCoordonnees(p);
        for (int k = 0; k < RattachesParPrincipal; ++k) {
            PortRattache s;
            s.NomPort = p.NomPort + " ANNEXE " + std::to_string(k);
            // Each secondary port refers to its principal port by name, and the cascade delete
            // follows that link.
            s.PortReference = p.NomPort;
            s.CorHeurePMVE = 0.25f;
            r.rattaches.push_back(s);
        }
        r.principaux.push_back(std::move(p));
    }
    return r;
}

fs::path NouveauDossier() {
    std::string modele = (fs::temp_directory_path() / "annuaire-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder. Since C++17, data()
    // returns a buffer it may write into.
    return ::mkdtemp(modele.data());
}

// Times `importe` into a new empty directory at each iteration.
template <class Importe>
void MesureImportDansAnnuaireVide(benchmark::State& state, Importe importe) {
    const fs::path dossier = NouveauDossier();
    for (auto _ : state) {
        // Wiping and reopening the empty directory happens outside the timed part, so only the
        // import itself is measured.
        state.PauseTiming();
        fs::remove_all(dossier / "Repertoire ports");
        Annuaire annuaire(dossier / "Repertoire ports");
        (void)annuaire.Ouvre();
        state.ResumeTiming();
        if (!importe(annuaire)) state.SkipWithError("import refusé");
    }
    fs::remove_all(dossier);
}

void BM_Importe4000Ports(benchmark::State& state) {
    const Ports ports = PortsEssai();
    MesureImportDansAnnuaireVide(state, [&](Annuaire& a) { return bool(a.ImportePorts(ports.principaux, ports.rattaches)); });
}
BENCHMARK(BM_Importe4000Ports)->Unit(benchmark::kMillisecond);

void BM_SuppressionEnCascadeDans4000Ports(benchmark::State& state) {
    const Ports ports = PortsEssai();
    const fs::path dossier = NouveauDossier();
    Annuaire annuaire(dossier / "Repertoire ports");
    (void)annuaire.Ouvre();
    (void)annuaire.ImportePorts(ports.principaux, ports.rattaches);
    // The files are snapshotted once after the import. Each iteration restores them untimed, so
    // every delete starts from the same 4000 ports.
    std::vector<Octets> avant(FichiersAnnuaire.size());
    for (std::size_t k = 0; k < FichiersAnnuaire.size(); ++k) (void)LitOctets(annuaire.Repertoire() / FichiersAnnuaire[k].nom, avant[k]);
    // The victim is the principal port at index 200, together with its secondary ports.
    const std::string victime = ports.principaux[ports.principaux.size() / 2].NomPort;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t k = 0; k < FichiersAnnuaire.size(); ++k)
            (void)RemplaceAtomiquement(annuaire.Repertoire() / FichiersAnnuaire[k].nom, dossier / "copie", avant[k]);
        state.ResumeTiming();
        if (!SupprimePortAnnuaire(annuaire, victime, true).statut) state.SkipWithError("suppression refusée");
    }
    fs::remove_all(dossier);
}
BENCHMARK(BM_SuppressionEnCascadeDans4000Ports)->Unit(benchmark::kMillisecond);

void BM_VerificationDe4000Ports(benchmark::State& state) {
    const Ports ports = PortsEssai();
    const fs::path dossier = NouveauDossier();
    Annuaire annuaire(dossier / "Repertoire ports");
    (void)annuaire.Ouvre();
    (void)annuaire.ImportePorts(ports.principaux, ports.rattaches);
    for (auto _ : state) {
        DiagnosticAnnuaire d;
        // The same unchanged directory is checked at every iteration. A refusal or any repair or
        // warning stops the benchmark with an error.
        if (!VerifieEtRepareAnnuaire(annuaire, d) || !d.Entier()) state.SkipWithError("annuaire incohérent");
    }
    fs::remove_all(dossier);
}
BENCHMARK(BM_VerificationDe4000Ports)->Unit(benchmark::kMillisecond);

// 2500 principal ports with 45 constituents each, as in the delivered directory.
struct PortsComplets {
    std::vector<PortPrincipal> principaux;
    std::vector<ComposantesPort> completes;
};

PortsComplets PortsCompletsEssai() {
    PortsComplets r;
    for (int i = 0; i < 2500; ++i) {
        PortPrincipal p;
        p.NomPort = "STATION " + std::to_string((i * 7919) % 100000);
        p.Zo = 400;
        p.Amplitude[M2] = 1000 + float(i % 50);
        p.Amplitude[S2] = 400;
        p.LatitudeDegres = "48", p.LatitudeMinutes = "23", p.LatitudeNS = "N";
        p.LongitudeDegres = "004", p.LongitudeMinutes = "29", p.LongitudeEW = "W";
        CalculeCoordonnees(p);
        // Each set starts with M2 and S2, and the loop below adds 43 more constituents, for 45 in
        // all.
        ComposantesPort jeu{p.NomPort, {{"M2", p.Amplitude[M2], 101.25}, {"S2", 400, 140.5}}, 0};
        for (int k = 0; k < 43; ++k) jeu.Composantes.push_back({"X" + std::to_string(k), 12.34 + k, 45.67 + k});
        r.completes.push_back(std::move(jeu));
        r.principaux.push_back(std::move(p));
    }
    return r;
}

void BM_Importe2500PortsEtLeursConstantesCompletes(benchmark::State& state) {
    const PortsComplets ports = PortsCompletsEssai();
    MesureImportDansAnnuaireVide(
        state, [&](Annuaire& a) { return bool(a.ImportePorts(ports.principaux, {}, ports.completes)); });
}
BENCHMARK(BM_Importe2500PortsEtLeursConstantesCompletes)->Unit(benchmark::kMillisecond);

void BM_RenommeUnPrincipalAvecConstantesCompletes(benchmark::State& state) {
    const PortsComplets ports = PortsCompletsEssai();
    const fs::path dossier = NouveauDossier();
    Annuaire annuaire(dossier / "Repertoire ports");
    (void)annuaire.Ouvre();
    (void)annuaire.ImportePorts(ports.principaux, {}, ports.completes);
    // The name alternates between the port at index 1250 and "AUTRE NOM". Every rename therefore
    // has a free target, and the directory is back to its start every two iterations.
    const std::string noms[2] = {ports.principaux[1250].NomPort, "AUTRE NOM"};
    int n = 0;
    for (auto _ : state) {
        if (!RenommePortAnnuaire(annuaire, noms[n % 2], noms[(n + 1) % 2]).statut) state.SkipWithError("renommage refusé");
        ++n;
    }
    fs::remove_all(dossier);
}
BENCHMARK(BM_RenommeUnPrincipalAvecConstantesCompletes)->Unit(benchmark::kMillisecond);

}  // namespace
