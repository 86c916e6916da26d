// SPDX-License-Identifier: GPL-3.0-or-later
// Writes engine/CatalogueComposantes.cpp: every constituent that the tide stations of @neaps/tide-database name,
// with its Doodson numbers and the fundamental nodal corrections its f and u are made of.
//
// The database gives phases as Greenwich phase lags G, for heights A f cos(V0 + u + speed t - G) with V0 from
// the Doodson numbers (tau, s, h, p, N', p', 90 degrees) and f, u from the IHO fundamental formulas. The
// constituents' definitions (which Doodson numbers, which nodal rule, and the aliases by which the database
// names them) are read from the predictor published beside the database, the reference of that convention;
// the program never uses it. Names it does not know are left out and written to the standard error.
//
//   cd <scratch> && npm install @neaps/tide-database@<version> @neaps/tide-predictor@<version>
//   node <repo>/tools/genere-catalogue.mjs <scratch>/node_modules > <repo>/engine/CatalogueComposantes.cpp
import path from "node:path";
import { pathToFileURL } from "node:url";

const [modules] = process.argv.slice(2);
if (!modules) { console.error("usage: node genere-catalogue.mjs <dossier node_modules>"); process.exit(2); }
const { constituents } = await import(pathToFileURL(path.join(modules, "@neaps/tide-predictor/dist/index.js")).href);
const base = await import(pathToFileURL(path.join(modules, "@neaps/tide-database", JSON.parse(
  (await import("node:fs")).readFileSync(path.join(modules, "@neaps/tide-database/package.json"), "utf8")).main)).href);

const FONDAMENTALES = ["Mm", "Mf", "O1", "K1", "J1", "M1B", "M1C", "M1", "M1A", "M2", "K2", "M3", "L2", "gamma2",
  "alpha2", "delta2", "xi2", "eta2"];

const noms = new Set();
for (const s of base.stations) if (s.kind === "tide" && s.type === "reference") for (const h of s.harmonic_constituents) noms.add(h.name);

function doodson(c) {
  if (c.coefficients) return [...c.coefficients];
  const somme = [0, 0, 0, 0, 0, 0, 0];
  for (const { constituent, factor } of c.members) doodson(constituent).forEach((v, i) => { somme[i] += factor * v; });
  return somme;
}
// f = product of f_k^|a_k| and u = sum of a_k u_k over the fundamentals k reached through the members.
function nodal(c, facteur, sortie) {
  if (FONDAMENTALES.includes(c.name)) { sortie.push([c.name, facteur]); return sortie; }
  for (const { constituent, factor } of c.members) nodal(constituent, facteur * factor, sortie);
  return sortie;
}

const lignes = [];
const inconnus = [];
for (const nom of [...noms].sort()) {
  const c = constituents[nom];
  if (!c) { inconnus.push(nom); continue; }
  const d = doodson(c);
  if (!d.every(Number.isInteger)) throw new Error(`${nom} : nombres de Doodson non entiers ${d}`);
  const n = nodal(c, 1, []).filter(([, f]) => f !== 0);
  if (n.length > 4) throw new Error(`${nom} : plus de 4 termes nodaux (TermesNodauxMax)`);
  const termes = n.map(([k, f]) => `{Nodal::${k}, ${f}}`).join(", ");
  lignes.push(`    {"${nom}", {${d.join(", ")}}, ${n.length}, {${termes}}},`);
}
if (inconnus.length) console.error(`inconnues, laissées de côté : ${inconnus.join(" ")}`);

console.log(`// Written by tools/genere-catalogue.mjs: do not edit by hand.
#include "CatalogueComposantes.h"

namespace vendrelle {

const DefinitionComposante TableCatalogue[] = {
${lignes.join("\n")}
};
const int NombreDefinitions = int(sizeof(TableCatalogue) / sizeof(TableCatalogue[0]));

}  // namespace vendrelle`);
