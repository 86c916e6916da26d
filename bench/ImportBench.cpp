// SPDX-License-Identifier: GPL-3.0-or-later
// `maree importe` at scale: thousands of ports read from CSV, checked and written into a directory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "Annuaire.h"
#include "CsvPorts.h"

using namespace vendrelle;
namespace fs = std::filesystem;

namespace {

// Builds the text that `LitCsvPorts` reads: the header, then each principal line followed by its
// secondary lines, so 1000 principals with 2 secondaries each give 3000 data lines.
std::string CsvDePorts(int nombrePrincipaux, int rattachesParPrincipal) {
    std::ostringstream csv;
    csv << EnteteCsvPorts() << '\n';
    for (int i = 0; i < nombrePrincipaux; ++i) {
        PortPrincipal p;
        // 7919 shares no factor with 100000, so `(i * 7919) % 100000` differs for every i below
        // 100000. The names stay unique, which `VerifieImport` demands (for i = 1 the name is
        // "PORT 7919").
        p.NomPort = "PORT " + std::to_string((i * 7919) % 100000);
        p.FuseauLegal = 1;
        p.Zo = 400;
        p.Amplitude[M2] = 1000 + float(i % 50);
        p.Amplitude[S2] = 400;
        p.LatitudeDegres = "48";
        p.LatitudeMinutes = "23";
        p.LatitudeNS = "N";
        p.LongitudeDegres = "004";
        p.LongitudeMinutes = "29";
        p.LongitudeEW = "W";
        // Fills the decimal position from the degree and minute texts, so the latitude and
        // longitude columns agree with them.
        CalculeCoordonnees(p);
        csv << LigneCsv(p) << '\n';
        for (int k = 0; k < rattachesParPrincipal; ++k) {
            PortRattache r;
            r.NomPort = p.NomPort + " ANNEXE " + std::to_string(k);
            r.PortReference = p.NomPort;
            r.FuseauLegal = 1;
            r.LatitudeDegres = "48";
            r.LatitudeMinutes = "20";
            r.LatitudeNS = "N";
            r.LongitudeDegres = "004";
            r.LongitudeMinutes = "40";
            r.LongitudeEW = "W";
            r.CorHeurePMVE = 0.25f;
            CalculeCoordonnees(r);
            csv << LigneCsv(r) << '\n';
        }
    }
    return csv.str();
}

// Only the parse, the check and the writing are timed. The directory is emptied and reopened while
// timing is paused, because a second import into a filled directory would be refused as duplicate
// names.
void BM_ImporteCsv(benchmark::State& state) {
    const std::string csv = CsvDePorts(static_cast<int>(state.range(0)), 2);
    std::string modele = (fs::temp_directory_path() / "import-XXXXXX").string();
    const fs::path dossier = ::mkdtemp(modele.data());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dossier / "Repertoire ports");
        Annuaire annuaire(dossier / "Repertoire ports");
        (void)annuaire.Ouvre();
        state.ResumeTiming();
        std::istringstream entree(csv);
        PortsCsv ports;
        if (!LitCsvPorts(entree, ports) || !VerifieImport(ports, annuaire) ||
            !annuaire.ImportePorts(ports.principaux, ports.rattaches))
            state.SkipWithError("import refusé");
    }
    // Three items per principal port, its own line and its two secondaries, matching the 2 passed
    // to `CsvDePorts`.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    fs::remove_all(dossier);
}
// 1000 principals, so 3000 ports per iteration.
BENCHMARK(BM_ImporteCsv)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
