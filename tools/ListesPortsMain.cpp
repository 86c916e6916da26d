// SPDX-License-Identifier: GPL-3.0-or-later
// vendrelle-listes: every list of every port of a directory, as digests (one line per list) or as
// whole texts. Two builds of the program give the same output exactly when they print the same
// lists; tools/compare-listes.sh runs two of them and compares.
//
//   vendrelle-listes --annuaire DIR [--mois AAAA-MM,...] [--jours-courbe J,...] [--jours N]
//                    [--port NOM]... [--rattaches] [--tranche K/N] [--texte]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "AnnuaireLu.h"
#include "EtatApplication.h"
#include "ListesPorts.h"
#include "Texte1252.h"

using namespace vendrelle;

namespace {

// Writes the message and the usage to stderr and exits with status 2, so a bad argument stops the
// run before any port is read.
[[noreturn]] void Usage(const std::string& message) {
    std::cerr << "vendrelle-listes : " << message << "\n"
              << "usage : vendrelle-listes --annuaire DOSSIER [--mois AAAA-MM,...] [--jours-courbe J,...]\n"
              << "        [--jours N] [--port NOM]... [--rattaches] [--tranche K/N] [--texte]\n";
    std::exit(2);
}

// Splits on commas and drops empty pieces, so "1,,11," gives {"1", "11"} and an empty value gives
// no piece at all.
std::vector<std::string> Decoupe(const std::string& texte) {
    std::vector<std::string> r;
    std::stringstream s(texte);
    for (std::string morceau; std::getline(s, morceau, ',');)
        if (!morceau.empty()) r.push_back(morceau);
    return r;
}

int Nombre(const std::string& texte) {
    char* fin = nullptr;
    // strtol in base 10 must consume the whole text, so "12a" and "" both stop the program with
    // the usage.
    const long v = std::strtol(texte.c_str(), &fin, 10);
    if (texte.empty() || *fin) Usage("nombre attendu : « " + texte + " »");
    return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dossier;
    ChoixListes choix;
    std::vector<std::string> ports;
    bool rattachesSeulement = false, texte = false;
    int tranche = 0, tranches = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument and moves i past it, so a value is never read as an option.
        auto valeur = [&]() -> std::string {
            if (i + 1 >= argc) Usage("l'option " + a + " attend une valeur");
            return argv[++i];
        };
        if (a == "--annuaire") dossier = valeur();
        else if (a == "--mois") {
            // Giving --mois replaces the default months rather than adding to them; --jours-courbe
            // does the same for the days.
            choix.mois.clear();
            for (const std::string& m : Decoupe(valeur())) {
                // Only the length and the dash are checked here, and each part must then be a
                // number, so "2026-06" gives (2026, 6).
                if (m.size() != 7 || m[4] != '-') Usage("mois attendu sous la forme AAAA-MM : « " + m + " »");
                choix.mois.push_back({Nombre(m.substr(0, 4)), Nombre(m.substr(5, 2))});
            }
        } else if (a == "--jours-courbe") {
            choix.joursCourbe.clear();
            for (const std::string& j : Decoupe(valeur())) choix.joursCourbe.push_back(Nombre(j));
        } else if (a == "--jours") choix.joursPeriodes = Nombre(valeur());
        else if (a == "--port") ports.push_back(valeur());
        else if (a == "--rattaches") rattachesSeulement = true;
        else if (a == "--texte") texte = true;
        else if (a == "--tranche") {
            const std::string t = valeur();
            const auto barre = t.find('/');
            if (barre == std::string::npos) Usage("tranche attendue sous la forme K/N");
            tranche = Nombre(t.substr(0, barre));
            tranches = Nombre(t.substr(barre + 1));
            // With N slices, running K = 0..N-1 visits each directory entry in exactly one run.
            if (tranches < 1 || tranche < 0 || tranche >= tranches) Usage("tranche K/N avec 0 <= K < N");
        } else Usage("option inconnue « " + a + " »");
    }
    if (dossier.empty()) Usage("l'option --annuaire manque");
    if (choix.joursPeriodes < 1 || choix.joursPeriodes > 50) Usage("--jours va de 1 à 50");

    const AnnuaireLu annuaire{std::filesystem::path(dossier)};
    const std::vector<EntreeListePort>& entrees = annuaire.ListePort();
    if (entrees.empty()) Usage("aucun port dans « " + dossier + " »");
    std::ostream& sortie = std::cout;
    std::size_t rang = 0;
    for (const EntreeListePort& e : entrees) {
        // The rank is counted before the other filters, so the slices depend only on the
        // directory's order. With --tranche 1/3, ranks 1, 4, 7 and so on are considered.
        if (rang++ % tranches != static_cast<std::size_t>(tranche)) continue;
        if (rattachesSeulement && e.TypePort != PortRattacheType) continue;
        if (!ports.empty()) {
            bool choisi = false;
            // A port is kept when any of the --port names matches it.
            for (const std::string& p : ports) choisi = choisi || NomsCorrespondent(p, e.NomPort);
            if (!choisi) continue;
        }
        Port port;
        const auto fuseau = RemplitDepuisAnnuaire(annuaire, e.NomPort, port);
        // A port with no record is reported on stderr and skipped, and the other ports are still
        // listed.
        if (!fuseau) {
            std::cerr << "vendrelle-listes : « " << e.NomPort << " » n'a pas de fiche, ignoré.\n";
            continue;
        }
        port.FuseauLegal = *fuseau;
        CalculeListesPort(port, choix, [&](const ListeProduite& l) {
            // Text mode prints a header "### port | list | parameters" followed by the text as it
            // is. Digest mode prints one tab-separated line with the port, list, parameters, line
            // count, byte size and digest.
            if (texte) {
                sortie << "### " << e.NomPort << " | " << l.liste << " | " << l.parametres << '\n' << l.texte;
            } else {
                std::size_t lignes = 0;
                for (char c : l.texte) lignes += c == '\n';
                sortie << e.NomPort << '\t' << l.liste << '\t' << l.parametres << '\t' << lignes << '\t'
                       << l.texte.size() << '\t' << EmpreinteTexte(l.texte) << '\n';
            }
        });
        // Each port's output is flushed before the next port is computed.
        sortie.flush();
    }
    return 0;
}
