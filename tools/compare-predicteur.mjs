// SPDX-License-Identifier: GPL-3.0-or-later
// Compares the high and low waters of `maree` with those of the open database's own predictor
// (@neaps/tide-predictor on @neaps/tide-database) over one month, at every delivered French principal port.
// The predictor is a reference only: the program never uses it.
//
//   cd <scratch> && npm install @neaps/tide-database@0.10.20260924 @neaps/tide-predictor@0.11.0
//   node tools/compare-predicteur.mjs <scratch>/node_modules <maree> <program folder> [AAAA-MM]
//        [--composantes dix] [--ports "BREST,LE HAVRE"] [--fixture <dossier> --jours "BREST:2024-03-10,..."]
//
// Times are compared in G.M.T. (maree runs with --heure-legale 0); heights above chart datum, the predictor's
// levels (about mean sea level) raised by the port's Zo as its record stores it, so that only the prediction
// is compared, not the rounding of Zo to the centimetre. Extremes are paired by kind, one to one, nearest
// first, within 3 hours; maree's are rounded to the minute and the centimetre as it prints them.
// With --fixture, writes the reference extremes of the given ports and days (and those ports' complete
// constants) for the engine's tests.
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";

const args = process.argv.slice(2);
const option = nom => {
  const i = args.indexOf(nom);
  if (i < 0) return undefined;
  const v = args[i + 1];
  args.splice(i, 2);
  return v;
};
const composantes = option("--composantes");
const portsVoulus = option("--ports")?.split(",").map(s => s.trim());
const dossierFixture = option("--fixture");
const joursFixture = option("--jours");
const [modules, maree, dossier, moisTexte = "2024-03"] = args;
if (!dossier) {
  console.error("usage: node compare-predicteur.mjs <node_modules> <maree> <dossier du programme> [AAAA-MM] [options]");
  process.exit(2);
}
const racine = path.resolve(path.dirname(new URL(import.meta.url).pathname), "..");
const { createTidePredictor } = await import(pathToFileURL(path.join(modules, "@neaps/tide-predictor/dist/index.js")).href);
const paquet = JSON.parse(fs.readFileSync(path.join(modules, "@neaps/tide-database/package.json"), "utf8"));
const { stations } = await import(pathToFileURL(path.join(modules, "@neaps/tide-database", paquet.main)).href);

// ---- The delivered ports: their records, and their complete constants to find their stations by.
function litCsv(fichier) {
  const lignes = fs.readFileSync(fichier, "utf8").trim().split("\n");
  const decoupe = l => {
    const champs = []; let c = "", g = false;
    for (let i = 0; i < l.length; i++) {
      const x = l[i];
      if (g) { if (x === '"' && l[i + 1] === '"') { c += '"'; i++; } else if (x === '"') g = false; else c += x; }
      else if (x === '"') g = true; else if (x === ",") { champs.push(c); c = ""; } else c += x;
    }
    champs.push(c);
    return champs;
  };
  const entete = decoupe(lignes[0]);
  return lignes.slice(1).map(l => Object.fromEntries(decoupe(l).map((v, i) => [entete[i], v])));
}
const ports = new Map(litCsv(path.join(racine, "data/ports/ports-depart.csv")).filter(p => p.type === "principal").map(p => [p.nom, p]));
const completes = new Map();
for (const l of litCsv(path.join(racine, "data/ports/composantes-depart.csv"))) {
  if (!completes.has(l.nom)) completes.set(l.nom, []);
  completes.get(l.nom).push(l);
}
const cle = liste => liste.filter(c => (c.name ?? c.composante).toUpperCase() === "M2")
  .map(c => `${Number(c.amplitude_mm ?? c.amplitude * 1000).toFixed(2)}/${Number(c.situation_deg ?? ((c.phase % 360) + 360) % 360).toFixed(2)}`)[0];
const portParCle = new Map([...completes].map(([nom, liste]) => [cle(liste), nom]));
const FRANCAIS = new Set(["FR", "GP", "MQ", "GF", "RE", "YT", "NC", "PF", "PM", "WF", "BL", "MF", "TF"]);
const paires = [];
for (const s of stations) {
  // The fixture may take any delivered port (a diurnal one, for instance); the comparison the French ones.
  if (s.kind !== "tide" || s.type !== "reference" || (!dossierFixture && !FRANCAIS.has(s.country_code))) continue;
  const nom = portParCle.get(cle(s.harmonic_constituents.map(h => ({ name: h.name, amplitude: h.amplitude, phase: h.phase }))));
  if (nom && ports.has(nom) && (!portsVoulus || portsVoulus.includes(nom))) paires.push({ nom, station: s });
}
paires.sort((a, b) => (a.nom < b.nom ? -1 : 1));

// ---- Extremes.
const [annee, mois] = moisTexte.split("-").map(Number);
const debutMois = Date.UTC(annee, mois - 1, 1), finMois = Date.UTC(annee, mois, 1);

function extremesReference(station, zoCm, debut, fin) {
  return createTidePredictor(station.harmonic_constituents)
    .getExtremesPrediction({ start: new Date(debut), end: new Date(fin) })
    .map(e => ({ pm: e.high, t: e.time.getTime(), h: e.level + zoCm / 100 }));
}

function extremesMaree(nom) {
  const options = ["mois", nom, moisTexte, "--heure-legale", "0", "--dossier", dossier];
  if (composantes) options.push("--composantes", composantes);
  const texte = execFileSync(maree, options, { encoding: "utf8" });
  const liste = [];
  let jour = 0;
  for (const ligne of texte.split("\n")) {
    const d = /^\S.*, (\d{2}) \S+ :$/.exec(ligne);
    if (d) { jour = Number(d[1]); continue; }
    const m = /^\s*(P\.M\.|B\.M\.):\s*(\d{2}) h (\d{2})\s+(-?)\s*(\d+),(\d{2}) m/.exec(ligne);
    if (!m) continue;
    const h = (m[4] ? -1 : 1) * (Number(m[5]) + Number(m[6]) / 100);
    liste.push({ pm: m[1] === "P.M.", t: Date.UTC(annee, mois - 1, jour, Number(m[2]), Number(m[3])), h });
  }
  return liste;
}

// One to one, by kind, nearest first, within 3 hours.
function apparie(nous, reference) {
  const candidats = [];
  nous.forEach((a, i) => reference.forEach((b, j) => {
    if (a.pm === b.pm && Math.abs(a.t - b.t) <= 3 * 3600e3) candidats.push([Math.abs(a.t - b.t), i, j]);
  }));
  candidats.sort((x, y) => x[0] - y[0]);
  const prisA = new Set(), prisB = new Set(), resultat = [];
  for (const [, i, j] of candidats) {
    if (prisA.has(i) || prisB.has(j)) continue;
    prisA.add(i); prisB.add(j);
    resultat.push({ dtMin: (nous[i].t - reference[j].t) / 60e3, dhCm: (nous[i].h - reference[j].h) * 100, pm: nous[i].pm,
      t: nous[i].t });
  }
  const seulsNous = nous.length - prisA.size;
  const seulsReference = reference.filter((b, j) => !prisB.has(j) && b.t >= debutMois && b.t < finMois).length;
  return { resultat, seulsNous, seulsReference };
}

const quantile = (valeurs, q) => {
  if (!valeurs.length) return NaN;
  const v = [...valeurs].sort((a, b) => a - b);
  const k = (v.length - 1) * q, b = Math.floor(k);
  return v[b] + (v[Math.min(b + 1, v.length - 1)] - v[b]) * (k - b);
};
const f = (x, n = 2) => (Number.isFinite(x) ? x.toFixed(n) : "-");

if (dossierFixture) {
  // The fixture: reference extremes over whole G.M.T. days, and the ports' complete constants and Zo.
  fs.mkdirSync(dossierFixture, { recursive: true });
  let texte = "nom,date_gmt,nature,heure_gmt,hauteur_m\n";
  let constantes = "nom,composante,amplitude_mm,situation_deg\n";
  const vus = new Set();
  for (const element of (joursFixture ?? "").split(",").filter(Boolean)) {
    const [nom, jour] = element.split(":");
    const p = paires.find(x => x.nom === nom);
    if (!p) throw new Error(`port ${nom} introuvable`);
    const debut = Date.parse(`${jour}T00:00:00Z`);
    for (const e of extremesReference(p.station, Number(ports.get(nom).zo_cm), debut, debut + 86400e3)) {
      const d = new Date(e.t);
      texte += `${nom},${jour},${e.pm ? "P.M." : "B.M."},${d.toISOString().slice(11, 19)},${e.h.toFixed(4)}\n`;
    }
    if (!vus.has(nom)) {
      vus.add(nom);
      for (const c of completes.get(nom)) constantes += `${nom},${c.composante},${c.amplitude_mm},${c.situation_deg}\n`;
    }
  }
  fs.writeFileSync(path.join(dossierFixture, "extremes-reference.csv"), texte);
  fs.writeFileSync(path.join(dossierFixture, "composantes-reference.csv"), constantes);
  let zo = "nom,zo_cm,fuseau_tables\n";
  for (const nom of vus) zo += `${nom},${ports.get(nom).zo_cm},${ports.get(nom).fuseau_tables}\n`;
  fs.writeFileSync(path.join(dossierFixture, "ports-reference.csv"), zo);
  console.log(`fixture écrite dans ${dossierFixture}`);
  process.exit(0);
}

const tous = [];
const parPort = [];
let seulsNous = 0, seulsReference = 0;
for (const { nom, station } of paires) {
  const zo = Number(ports.get(nom).zo_cm);
  const reference = extremesReference(station, zo, debutMois - 86400e3, finMois + 86400e3);
  const nous = extremesMaree(nom);
  const a = apparie(nous, reference);
  seulsNous += a.seulsNous;
  seulsReference += a.seulsReference;
  tous.push(...a.resultat.map(r => ({ ...r, nom })));
  const dt = a.resultat.map(r => Math.abs(r.dtMin)), dh = a.resultat.map(r => Math.abs(r.dhCm));
  parPort.push({ nom, n: a.resultat.length, seulsNous: a.seulsNous, seulsReference: a.seulsReference,
    dtMed: quantile(dt, 0.5), dt95: quantile(dt, 0.95), dtMax: Math.max(...dt), dhMed: quantile(dh, 0.5),
    dh95: quantile(dh, 0.95), dhMax: Math.max(...dh) });
}

console.log(`Mois ${moisTexte}, ${paires.length} ports français, modèle ${composantes ?? "toutes"} ; écarts absolus maree − prédicteur.`);
console.log("port | paires | seuls maree | seuls réf. | heure méd. (min) | heure p95 | heure max | hauteur méd. (cm) | hauteur p95 | hauteur max");
for (const p of parPort)
  console.log(`${p.nom} | ${p.n} | ${p.seulsNous} | ${p.seulsReference} | ${f(p.dtMed)} | ${f(p.dt95)} | ${f(p.dtMax)} | ` +
    `${f(p.dhMed)} | ${f(p.dh95)} | ${f(p.dhMax)}`);
const dt = tous.map(r => Math.abs(r.dtMin)), dh = tous.map(r => Math.abs(r.dhCm));
const mediane = cle => quantile(parPort.map(p => p[cle]).filter(Number.isFinite), 0.5);
console.log("");
console.log(`Toutes les paires (${tous.length}) : heure médiane ${f(quantile(dt, 0.5))} min, p95 ${f(quantile(dt, 0.95))} min, ` +
  `max ${f(Math.max(...dt))} min ; hauteur médiane ${f(quantile(dh, 0.5))} cm, p95 ${f(quantile(dh, 0.95))} cm, max ${f(Math.max(...dh))} cm.`);
console.log(`Port médian : heure médiane ${f(mediane("dtMed"))} min, p95 ${f(mediane("dt95"))} min ; ` +
  `hauteur médiane ${f(mediane("dhMed"))} cm, p95 ${f(mediane("dh95"))} cm.`);
const ecarts = tous.filter(r => Math.abs(r.dtMin) > 3).sort((a, b) => Math.abs(b.dtMin) - Math.abs(a.dtMin));
if (ecarts.length) {
  console.log(`Paires à plus de 3 min (${ecarts.length}) :`);
  for (const r of ecarts.slice(0, 20))
    console.log(`  ${r.nom} ${new Date(r.t).toISOString().slice(0, 16)} ${r.pm ? "P.M." : "B.M."} : ${f(r.dtMin)} min, ${f(r.dhCm)} cm`);
}
console.log(`Extrêmes sans partenaire : ${seulsNous} de maree, ${seulsReference} du prédicteur (dans le mois).`);
