// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the predictions behind the windows: one harmonic height, the daily scan, the month,
// fifty days of periods, heights over two days. Goals on the reference machine (2 cores, CPU time):
// a day <= 1 ms, a month at Brest <= 10 ms, fifty days of periods <= 10 ms for a principal port and
// <= 30 ms for a secondary port. Whole processes: ProcessusBench; the program's start: mesure-demarrage.sh.
#include <benchmark/benchmark.h>

#include "CourbeLignes.h"
#include "EphemerideLignes.h"
#include "Hauteur.h"
#include "HauteurdOLignes.h"
#include "PeriodesLignes.h"

using namespace vendrelle;

namespace {

// A principal port with every constituent, of the size of a real Atlantic port.
Port PortAtlantique() {
    Port p;
    p.NomPort = "BREST";
    p.PortReference = "BREST";
    p.TypePort = PortPrincipalType;
    p.FuseauTables = 0;
    p.FuseauLegal = 1;
    p.Zo = 428;
    //             Sa   K1   O1   Q1   M2    N2   S2   MN4  M4   MS4
    p.Amplitude = {60, 64, 67, 21, 2040, 410, 750, 18, 55, 33};
    p.Situation = {290, 75, 325, 280, 138, 119, 177, 90, 120, 180};
    p.Fiabilite = 1;
    return p;
}

Port PortRattacheAtlantique() {
    Port p = PortAtlantique();
    p.NomPort = "LE CONQUET";
    p.TypePort = PortRattacheType;
    p.CorHeurePMVE = -0.1667f;
    p.CorHeurePMME = -0.0833f;
    p.CorHautPMVE = -0.40f;
    p.CorHautPMME = -0.20f;
    p.CorHeureBMVE = -0.1667f;
    p.CorHeureBMME = -0.1667f;
    p.CorHautBMVE = 0.10f;
    return p;
}

void BM_CalculeHauteurDeBase(benchmark::State& state) {
    const Port p = PortAtlantique();
    double secondes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculeHauteurDeBase(p, 2024, 3, 5, 0, 0, secondes));
        secondes += 20;
    }
}
BENCHMARK(BM_CalculeHauteurDeBase);

void BM_JourPrincipal(benchmark::State& state) {
    const Port p = PortAtlantique();
    for (auto _ : state) benchmark::DoNotOptimize(CalculeCourbeJour(p, {2024, 3, 5}));
}
BENCHMARK(BM_JourPrincipal)->Unit(benchmark::kMillisecond);

void BM_JourRattache(benchmark::State& state) {
    const Port p = PortRattacheAtlantique();
    for (auto _ : state) benchmark::DoNotOptimize(CalculeCourbeJour(p, {2024, 3, 5}));
}
BENCHMARK(BM_JourRattache)->Unit(benchmark::kMillisecond);

void BM_Mois(benchmark::State& state) {
    const Port p = PortAtlantique();
    for (auto _ : state) benchmark::DoNotOptimize(CalculeEphemeride(p, 2024, 3));
}
BENCHMARK(BM_Mois)->Unit(benchmark::kMillisecond);

void BM_MoisRattache(benchmark::State& state) {
    const Port p = PortRattacheAtlantique();
    for (auto _ : state) benchmark::DoNotOptimize(CalculeEphemeride(p, 2024, 3));
}
BENCHMARK(BM_MoisRattache)->Unit(benchmark::kMillisecond);

void BM_Periodes50Jours(benchmark::State& state) {
    const Port p = PortAtlantique();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListePeriodes(p, ConditionSuperieure, {{2024, 1, 31}, 4, 5, 50}));
}
BENCHMARK(BM_Periodes50Jours)->Unit(benchmark::kMillisecond);

void BM_Periodes50JoursRattache(benchmark::State& state) {
    const Port p = PortRattacheAtlantique();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListePeriodes(p, ConditionSuperieure, {{2024, 1, 31}, 4, 5, 50}));
}
BENCHMARK(BM_Periodes50JoursRattache)->Unit(benchmark::kMillisecond);

void BM_Hauteurs48Heures(benchmark::State& state) {
    const Port p = PortAtlantique();
    for (auto _ : state) benchmark::DoNotOptimize(ListeHauteurs(p, {{2024, 3, 5}, 10, 7, 0, 5, 48}));
}
BENCHMARK(BM_Hauteurs48Heures)->Unit(benchmark::kMillisecond);

void BM_Hauteurs48HeuresRattache(benchmark::State& state) {
    const Port p = PortRattacheAtlantique();
    for (auto _ : state) benchmark::DoNotOptimize(ListeHauteurs(p, {{2024, 3, 5}, 10, 7, 0, 5, 48}));
}
BENCHMARK(BM_Hauteurs48HeuresRattache)->Unit(benchmark::kMillisecond);

}  // namespace
