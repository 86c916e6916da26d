// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the heights from a port's complete constants: Brest and its 50 constituents, one height, a day
// and the month of the monthly window, beside the same with the ten-term model.
// Goal on the reference machine: the month at Brest with its 50 constituents <= 30 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <stdexcept>

#include "ComposantesCompletes.h"
#include "CourbeLignes.h"
#include "EphemerideLignes.h"
#include "Hauteur.h"
#include "HauteurComplete.h"

using namespace vendrelle;

namespace {

std::vector<ComposanteHarmonique> ComposantesBrest() {
    std::ifstream f(FICHIER_COMPOSANTES_DEPART, std::ios::binary);
    std::vector<ComposantesPort> ports;
    if (!f || !LitCsvComposantes(f, ports)) throw std::runtime_error("composantes-depart.csv illisible");
    for (auto& p : ports)
        if (p.NomPort == "BREST") return p.Composantes;
    throw std::runtime_error("BREST absent de composantes-depart.csv");
}

// Brest as the starter directory has it: its ten constants, and every constituent of its station.
Port Brest(bool complet) {
    Port p;
    p.NomPort = "BREST";
    p.PortReference = "BREST";
    p.TypePort = PortPrincipalType;
    p.FuseauLegal = 1;
    p.Zo = 378;
    //             Sa   K1   O1   Q1   M2    N2   S2   MN4  M4   MS4
    p.Amplitude = {49, 64, 66, 20, 2051, 417, 749, 19, 54, 33};
    p.Situation = {245.1f, 75.0f, 327.9f, 281.3f, 108.9f, 90.6f, 148.2f, 60.3f, 105.7f, 181.6f};
    if (complet) {
        static const std::vector<ComposanteHarmonique> composantes = ComposantesBrest();
        p.Complet = std::make_shared<JeuComplet>(composantes);
    }
    return p;
}

void BM_HauteurBrest50(benchmark::State& state) {
    const Port p = Brest(true);
    double secondes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculeHauteurDeBase(p, 2024, 3, 5, 0, 0, secondes));
        secondes += 20;
    }
}
BENCHMARK(BM_HauteurBrest50);

void BM_JourBrest50(benchmark::State& state) {
    const Port p = Brest(true);
    for (auto _ : state) benchmark::DoNotOptimize(CalculeCourbeJour(p, {2024, 3, 5}));
}
BENCHMARK(BM_JourBrest50)->Unit(benchmark::kMillisecond);

void BM_MoisBrest50(benchmark::State& state) {
    const Port p = Brest(true);
    for (auto _ : state) benchmark::DoNotOptimize(CalculeEphemeride(p, 2024, 3));
}
BENCHMARK(BM_MoisBrest50)->Unit(benchmark::kMillisecond);

// The same month with a set made afresh, as after a change of port: its tables are built during the month.
void BM_MoisBrest50JeuNeuf(benchmark::State& state) {
    for (auto _ : state) {
        const Port p = Brest(true);
        benchmark::DoNotOptimize(CalculeEphemeride(p, 2024, 3));
    }
}
BENCHMARK(BM_MoisBrest50JeuNeuf)->Unit(benchmark::kMillisecond);

void BM_MoisBrest10(benchmark::State& state) {
    const Port p = Brest(false);
    for (auto _ : state) benchmark::DoNotOptimize(CalculeEphemeride(p, 2024, 3));
}
BENCHMARK(BM_MoisBrest10)->Unit(benchmark::kMillisecond);

}  // namespace
