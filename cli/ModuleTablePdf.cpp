// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleTablePdf.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

namespace vendrelle {

namespace fs = std::filesystem;

// An empty or relative folder gives no places, so ChargeModule reports the module as missing with
// no place listed. Otherwise it gives two candidates: the executable's own folder first, then the
// path through VENDRELLE_MODULES_DEPUIS_BIN. That second path is normalized lexically, so its ".."
// parts collapse without the file system being consulted.
std::vector<fs::path> PlacesModuleTablePdf(const fs::path& dossierExecutable) {
    if (dossierExecutable.empty() || !dossierExecutable.is_absolute()) return {};
    return {dossierExecutable / VENDRELLE_NOM_MODULE_TABLE,
            (dossierExecutable / VENDRELLE_MODULES_DEPUIS_BIN / VENDRELLE_NOM_MODULE_TABLE).lexically_normal()};
}

namespace {

const std::string Indisponible = "l'impression du tableau de marée en PDF n'est pas disponible : ";

std::string Cite(const fs::path& chemin) { return "« " + chemin.string() + " »"; }

// Loaded once per process and never closed: the toolkit it brings registers handlers that must
// outlive the call.
ImprimeTablePdf ChargeModule(const std::vector<fs::path>& places, std::string& erreur) {
    std::error_code ec;
    const fs::path* module = nullptr;
    // The first place that exists wins; an error from exists is only written to ec, so that place
    // counts as absent and the search goes on.
    for (const fs::path& place : places)
        if (fs::exists(place, ec)) {
            module = &place;
            break;
        }
    if (!module) {
        erreur = Indisponible + "son module est introuvable";
        // With two places the message ends "introuvable (cherché à « A » et à « B »)."; with none
        // it ends "introuvable.".
        for (size_t i = 0; i < places.size(); ++i) erreur += (i == 0 ? " (cherché à " : " et à ") + Cite(places[i]);
        erreur += places.empty() ? "." : ").";
        return nullptr;
    }
    // RTLD_NOW resolves every symbol at load time, so a module missing a dependency fails here
    // rather than while drawing. RTLD_LOCAL keeps its symbols out of the global namespace.
    void* bibliotheque = ::dlopen(module->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!bibliotheque) {
        // dlerror can return null; the message then ends with a bare ".".
        const char* raison = ::dlerror();
        erreur = Indisponible + "le module " + Cite(*module) + " ne peut pas être chargé" +
                 (raison ? std::string(" (") + raison + ")." : std::string("."));
        return nullptr;
    }
    // A file without the entry point is taken to be a module built for another version of maree.
    void* fonction = ::dlsym(bibliotheque, PointEntreeModuleTablePdf);
    if (!fonction) {
        erreur = Indisponible + "le module " + Cite(*module) + " n'est pas celui de cette version de maree.";
        return nullptr;
    }
    return reinterpret_cast<ImprimeTablePdf>(fonction);
}

}  // namespace

// ChargeModule runs on every call. A load failure becomes Statut::Echec carrying the French
// message; otherwise the module's own Statut is returned unchanged.
Statut ImprimeTablePdfParModule(const std::vector<fs::path>& places, const Port& port, int annee, int mois,
                                const Chemins& chemins, const fs::path& fichierPdf) {
    std::string erreur;
    const ImprimeTablePdf imprime = ChargeModule(places, erreur);
    if (!imprime) return Statut::Echec(erreur);
    return imprime(port, annee, mois, chemins, fichierPdf);
}

}  // namespace vendrelle
