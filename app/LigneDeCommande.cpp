// SPDX-License-Identifier: GPL-3.0-or-later
#include "LigneDeCommande.h"

#include <ostream>

#include "VersionVendrelle.h"

namespace vendrelle {

// Scans the arguments in order and answers the first one it recognises, so "--help --version"
// prints only the help. Both answers give exit status 0. An empty list, or one with only unknown
// words, gives nullopt so that main goes on to build the QApplication.
std::optional<int> RepondLigneDeCommande(const std::vector<std::string>& arguments, std::ostream& sortie) {
    for (const std::string& a : arguments) {
        if (a == "--version") {
            sortie << "vendrelle " << VersionVendrelle << '\n';
            return 0;
        }
        if (a == "--help" || a == "-h" || a == "--aide") {
            sortie << "Usage : vendrelle [--version] [--help]\n"
                      "\n"
                      "Prédiction des marées : courbe du jour, pleines et basses mers et coefficients,\n"
                      "courbes et annuaire du mois, hauteurs d'eau et périodes au-dessus ou au-dessous\n"
                      "d'une hauteur, annuaire des ports modifiable et sauvegardé.\n"
                      "\n"
                      "  --version   affiche la version et s'arrête\n"
                      "  --help, -h  affiche cette aide et s'arrête\n"
                      "\n"
                      "L'annuaire des ports et la fiche de démarrage sont gardés dans\n"
                      "$XDG_DATA_HOME/Vendrelle (~/.local/share/Vendrelle) ; les mêmes calculs en ligne de\n"
                      "commande : maree --aide. Touche F1 dans le programme : l'aide en ligne.\n";
            return 0;
        }
    }
    // Nothing recognised: the caller builds the window system with the full argument list, which
    // handles Qt's own options such as -platform.
    return std::nullopt;
}

}  // namespace vendrelle
