// SPDX-License-Identifier: GPL-3.0-or-later
// The port selection window at the size of a real directory: rebuilding "Liste" when a map is shown,
// the ports within a radius, the nearest port to a click, reading "Liste" back when the window opens.
// A synthetic directory of 4000 principal and 1000 secondary ports spread over the globe, a quarter
// of them along the coasts of a regional map, in a temporary program folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "EtatApplication.h"
#include "Selection_PortLogique.h"

using namespace vendrelle;
namespace fs = std::filesystem;

namespace {

constexpr int NombrePrincipaux = 4000;
constexpr int NombreRattaches = 1000;

// A map from `gauche` to `droite` (west positive) and from `haut` to `bas`, shown at the window's size.
ParametresCarte Carte(const char* titre, double gauche, double droite, double haut, double bas, float rapport) {
    ParametresCarte c;
    c.TitreCarte = titre;
    c.RapportCarte = rapport;
    c.EchelleX = static_cast<float>(1.0 / (droite - gauche));
    c.OrigineX = static_cast<float>(-c.EchelleX * gauche);
    const double iHaut = CalculeIntegrale(haut).Integrale, iBas = CalculeIntegrale(bas).Integrale;
    c.EchelleY = static_cast<float>(1.0 / (iBas - iHaut));
    c.OrigineY = static_cast<float>(-c.EchelleY * iHaut);
    return c;
}

GeometrieCarte Geometrie(const ParametresCarte& c) {
    const TailleCarte t = TailleAffichageCarte(c.RapportCarte);
    return GeometrieDe(c, t.largeur, t.hauteur);
}

class Programme {
public:
    Programme() : horloge_({2024, 3, 5}) {
        std::string modele = (fs::temp_directory_path() / "selection-XXXXXX").string();
        dossier_ = ::mkdtemp(modele.data());
        fs::create_directories(dossier_ / "Images");
        etat_ = std::make_unique<EtatApplication>(DefinitChemins(dossier_), horloge_);
        (void)etat_->OuvreFichiers();

        planisphere = Carte("Planisphère", 180, -180, 75, -75, 1.5f);
        bretagne = Carte("Bretagne", 6, 2, 49.5, 47, 1.2f);
        std::vector<PortPrincipal> principaux;
        std::vector<PortRattache> rattaches;
        unsigned graine = 12345;
        auto hasard = [&graine](double min, double max) {
            graine = graine * 1103515245u + 12345u;
            return min + (max - min) * ((graine >> 8) & 0xFFFF) / 65535.0;
        };
        for (int i = 0; i < NombrePrincipaux; ++i) {
            PortPrincipal p;
            p.NomPort = "PORT " + std::to_string(100000 + (i * 7919) % 100000);
            const bool bretonne = i % 4 == 0;
            p.Latitude = static_cast<float>(bretonne ? hasard(46.5, 50) : hasard(-70, 70));
            p.Longitude = static_cast<float>(bretonne ? hasard(1.5, 6.5) : hasard(-180, 180));
            p.FuseauTables = 0;
            p.FuseauLegal = 1;
            principaux.push_back(p);
        }
        for (int i = 0; i < NombreRattaches; ++i) {
            const PortPrincipal& reference = principaux[static_cast<std::size_t>(i * 4)];
            PortRattache r;
            r.NomPort = reference.NomPort + " ANNEXE";
            r.PortReference = reference.NomPort;
            r.Latitude = reference.Latitude + 0.05f;
            r.Longitude = reference.Longitude + 0.05f;
            rattaches.push_back(r);
        }
        if (!etat_->Repertoire().ImportePorts(principaux, rattaches)) std::abort();
        std::vector<PortListe> liste;
        if (!SelectionnePort(*etat_, 1, Geometrie(planisphere), liste)) std::abort();
        if (!etat_->SauvegardeListe().EcritTout(etat_->Liste().LitTout())) std::abort();
    }
    ~Programme() {
        std::error_code ec;
        fs::remove_all(dossier_, ec);
    }

    EtatApplication& Etat() { return *etat_; }
    ParametresCarte planisphere, bretagne;

private:
    fs::path dossier_;
    HorlogeFixe horloge_;
    std::unique_ptr<EtatApplication> etat_;
};

Programme& LeProgramme() {
    static Programme programme;
    return programme;
}

// "Afficher la &Carte": the ports inside a regional map, read from the directory and written to "Liste".
void BM_SelectionnePortCarteRegionale(benchmark::State& state) {
    Programme& p = LeProgramme();
    const GeometrieCarte carte = Geometrie(p.bretagne);
    std::vector<PortListe> liste;
    for (auto _ : state)
        if (!SelectionnePort(p.Etat(), 2, carte, liste)) state.SkipWithError("Liste non écrite");
    state.counters["ports de la carte"] = static_cast<double>(liste.size());
}
BENCHMARK(BM_SelectionnePortCarteRegionale)->Unit(benchmark::kMillisecond);

// "Afficher le &Planisphère": every port of the index into "Liste".
void BM_SelectionnePortPlanisphere(benchmark::State& state) {
    Programme& p = LeProgramme();
    const GeometrieCarte carte = Geometrie(p.planisphere);
    std::vector<PortListe> liste;
    for (auto _ : state)
        if (!SelectionnePort(p.Etat(), 1, carte, liste)) state.SkipWithError("Liste non écrite");
    state.counters["ports de la carte"] = static_cast<double>(liste.size());
}
BENCHMARK(BM_SelectionnePortPlanisphere)->Unit(benchmark::kMillisecond);

// Opening the window: "Liste" from "SauvegardeListe", then read back with each port's position.
void BM_OuvertureListe(benchmark::State& state) {
    Programme& p = LeProgramme();
    for (auto _ : state) {
        if (!ChargeParametres(p.Etat())) state.SkipWithError("Liste non écrite");
        benchmark::DoNotOptimize(LitListe(p.Etat()));
    }
}
BENCHMARK(BM_OuvertureListe)->Unit(benchmark::kMillisecond);

// "Afficher la &Liste": the ports within 60 miles of the selected one, over the whole planisphere list.
void BM_PortsDansRayon(benchmark::State& state) {
    Programme& p = LeProgramme();
    std::vector<PortListe> liste;
    if (!SelectionnePort(p.Etat(), 1, Geometrie(p.planisphere), liste)) state.SkipWithError("Liste non écrite");
    const std::string reference = liste[liste.size() / 2].Entree.NomPort;
    std::size_t proches = 0;
    for (auto _ : state) {
        const auto r = CherchePortsDansRayon(liste, reference, 60);
        proches = r ? r->size() : 0;
        benchmark::DoNotOptimize(proches);
    }
    state.counters["ports de la liste"] = static_cast<double>(liste.size());
}
BENCHMARK(BM_PortsDansRayon)->Unit(benchmark::kMillisecond);

// A click on a regional map: the nearest of its ports.
void BM_PortClique(benchmark::State& state) {
    Programme& p = LeProgramme();
    std::vector<PortListe> liste;
    if (!SelectionnePort(p.Etat(), 2, Geometrie(p.bretagne), liste)) state.SkipWithError("Liste non écrite");
    for (auto _ : state) benchmark::DoNotOptimize(CherchePortLePlusProche(liste, {48.3f, 4.5f}));
    state.counters["ports de la liste"] = static_cast<double>(liste.size());
}
BENCHMARK(BM_PortClique)->Unit(benchmark::kMillisecond);

}  // namespace
