// SPDX-License-Identifier: GPL-3.0-or-later
// Whole processes, as a user starts them: `maree ports` on a directory of 4000 ports and
// `maree mois BREST` on the same directory, each timed from the spawn to the exit (real time), with
// the child's own CPU time and peak memory as counters. Goals on the reference machine (2 cores):
// maree ports <= 50 ms, maree mois <= 25 ms. VENDRELLE_MAREE=/path/to/maree measures another build's
// maree on the same directory (a before-and-after comparison).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Annuaire.h"

extern char** environ;

using namespace vendrelle;
namespace fs = std::filesystem;

namespace {

PortPrincipal Principal(const std::string& nom, int rang) {
    PortPrincipal p;
    p.NomPort = nom;
    p.FuseauTables = 0;
    p.FuseauLegal = 1;
    p.Zo = 300 + float(rang % 200);
    //             Sa  K1  O1  Q1  M2    N2   S2   MN4 M4  MS4
    p.Amplitude = {49, 64, 66, 20, 2051, 417, 749, 19, 54, 33};
    p.Situation = {245.1f, 75, 327.9f, 281.3f, 108.9f + float(rang % 90), 90.6f, 148.2f, 60.3f, 105.7f, 181.6f};
    p.LatitudeDegres = "48", p.LatitudeMinutes = "23", p.LatitudeNS = "N";
    p.LongitudeDegres = "004", p.LongitudeMinutes = "30", p.LongitudeEW = "W";
    CalculeCoordonnees(p);
    return p;
}

// A program folder whose "Repertoire ports" holds 2000 principal ports (BREST among them) and 2000
// secondary ports, built once for the whole run.
const fs::path& DossierProgramme() {
    static const fs::path dossier = [] {
        std::string modele = (fs::temp_directory_path() / "vendrelle-bench-XXXXXX").string();
        const fs::path d = ::mkdtemp(modele.data());
        Annuaire annuaire(d / "Repertoire ports");
        if (!annuaire.Ouvre()) std::abort();
        std::vector<PortPrincipal> principaux{Principal("BREST", 0)};
        std::vector<PortRattache> rattaches;
        for (int i = 1; i < 2000; ++i) principaux.push_back(Principal("PORT PRINCIPAL " + std::to_string(i), i));
        for (int i = 0; i < 2000; ++i) {
            PortRattache r;
            r.NomPort = "PORT RATTACHE " + std::to_string(i);
            r.PortReference = principaux[static_cast<size_t>(i) % principaux.size()].NomPort;
            r.FuseauLegal = 1;
            r.CorHeurePMVE = 0.25f;
            r.CorHautBMME = -0.1f;
            rattaches.push_back(r);
        }
        if (!annuaire.ImportePorts(principaux, rattaches)) std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(DossierProgramme(), ec);
        });
        return d;
    }();
    return dossier;
}

// Runs the command with its output thrown away; the child's CPU seconds and peak memory (kB) come back.
void Lance(benchmark::State& state, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    double cpu = 0;
    long memoire = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("maree ne démarre pas");
            break;
        }
        int statut = 0;
        rusage usage{};
        wait4(pid, &statut, 0, &usage);
        if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
            state.SkipWithError("maree a échoué");
            break;
        }
        cpu += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        memoire = std::max(memoire, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["cpu_ms"] = benchmark::Counter(1000 * cpu, benchmark::Counter::kAvgIterations);
    state.counters["memoire_ko"] = double(memoire);
}

std::string Maree() {
    const char* autre = std::getenv("VENDRELLE_MAREE");
    return autre && *autre ? autre : MAREE_EXECUTABLE;
}

void BM_MareePorts4000(benchmark::State& state) {
    Lance(state, {Maree(), "ports", "--dossier", DossierProgramme().string()});
}
BENCHMARK(BM_MareePorts4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MareeMoisBrest(benchmark::State& state) {
    Lance(state, {Maree(), "mois", "BREST", "2026-03", "--dossier", DossierProgramme().string()});
}
BENCHMARK(BM_MareeMoisBrest)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
