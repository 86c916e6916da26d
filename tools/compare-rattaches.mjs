// SPDX-License-Identifier: GPL-3.0-or-later
// Compares the secondary ports of the starter CSV with the database's own predictions for the same
// subordinate stations: the high and low waters of March 2026, times in minutes and heights in metres.
//  - the conversion alone: the reference's extremes from the database's predictor, moved by the CSV's
//    corrections interpolated in the coefficient as the program does;
//  - with a built `maree` and a directory that holds the CSV's ports: the program's own month for each
//    secondary port (`maree mois`, in G.M.T.), its ten constituents and half-cosine curve included.
//
//   node compare-rattaches.mjs <folder of @neaps/tide-database> <ports-depart.csv> [<maree> <program folder>]
// (the folder that tools/actualise-donnees.sh installs, with @neaps/tide-predictor beside it).
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { execFileSync } from "node:child_process";

const [dossierPaquet, fichierCsv, maree, dossierProgramme] = process.argv.slice(2);
if (!fichierCsv) {
  console.error("usage: node compare-rattaches.mjs <dossier du paquet> <ports-depart.csv>");
  process.exit(2);
}
const importe = async dossier => {
  const paquet = JSON.parse(fs.readFileSync(path.join(dossier, "package.json"), "utf8"));
  return import(pathToFileURL(path.join(dossier, paquet.main)).href);
};
const { stations } = await importe(dossierPaquet);
const predicteur = await importe(path.join(dossierPaquet, "..", "tide-predictor"));

// The CSV of `maree importe`: no quoted field holds a comma in the secondary ports' columns we read.
function litCsv(texte) {
  const lignes = texte.trim().split("\n");
  const decoupe = l => {
    const champs = [];
    let champ = "", guillemets = false;
    for (let i = 0; i < l.length; i++) {
      const c = l[i];
      if (guillemets) {
        if (c === '"' && l[i + 1] === '"') { champ += '"'; i++; } else if (c === '"') guillemets = false; else champ += c;
      } else if (c === '"') guillemets = true;
      else if (c === ",") { champs.push(champ); champ = ""; } else champ += c;
    }
    champs.push(champ);
    return champs;
  };
  const entete = decoupe(lignes[0]);
  return lignes.slice(1).map(l => Object.fromEntries(decoupe(l).map((v, i) => [entete[i], v])));
}

const minuteArc = x => Math.round(Math.abs(x) * 60);
const cle = (lat, lon, heurePM) => `${minuteArc(lat)}${lat < 0 ? "S" : "N"} ${minuteArc(lon)}${lon < 0 ? "W" : "E"} ${Math.round(heurePM * 60)}`;
const rattaches = new Map();
for (const l of litCsv(fs.readFileSync(fichierCsv, "utf8"))) {
  if (l.type !== "rattaché") continue;
  const lat = (Number(l.latitude_degres) + Number(l.latitude_minutes) / 60) * (l.latitude_ns === "S" ? -1 : 1);
  const lon = (Number(l.longitude_degres) + Number(l.longitude_minutes) / 60) * (l.longitude_ew === "W" ? -1 : 1);
  rattaches.set(cle(lat, lon, Number(l.cor_heure_pm_ve_h)), l);
}

const SEMI_DIURNES = new Set(["M2", "N2", "S2", "K2", "2N2", "MU2", "NU2", "L2", "T2"]);
const amplitude = (s, n) => s.harmonic_constituents.find(h => h.name.toUpperCase() === n)?.amplitude ?? 0;
function diviseur(s) {
  const m2 = amplitude(s, "M2"), n2 = amplitude(s, "N2"), s2 = amplitude(s, "S2");
  return m2 + n2 + s2 + n2 / 7.6 + n2 / 6.3 + n2 / 5.3 - m2 / 35 + s2 / 3.7 + s2 / 17 - m2 / 27 + s2 / 12;
}
// The program's interpolation of a correction in the coefficient: neap value at 45, spring value at 95.
const interpole = (ve, me, coef) => me + (coef - 45) * (ve - me) / 50;

const programme = { minutes: [], metres: [], echecs: [] };
const debut = new Date(Date.UTC(2026, 2, 1)), fin = new Date(Date.UTC(2026, 3, 1));
const ecartsMinutes = [], ecartsMetres = [], parStation = [];
const parId = new Map(stations.map(s => [s.id, s]));
for (const s of stations) {
  if (s.type !== "subordinate" || !s.offsets) continue;
  const l = rattaches.get(cle(s.latitude, s.longitude, (s.offsets.time?.high ?? 0) / 60));
  if (!l) continue;
  const reference = parId.get(s.offsets.reference);
  const base = predicteur.useStation(reference).getExtremesPrediction({ start: debut, end: fin }).extremes;
  const attendus = predicteur.useStation(s).getExtremesPrediction({ start: debut, end: fin }).extremes;
  const semi = predicteur.createTidePredictor(reference.harmonic_constituents.filter(h => SEMI_DIURNES.has(h.name.toUpperCase())));
  const c = k => Number(l[k]);
  let coef = null;
  const maxStation = { minutes: 0, metres: 0 };
  base.forEach((e, i) => {
    if (e.high) coef = 120 * semi.getWaterLevelAtTime({ time: e.time }).level / diviseur(reference);
    if (coef === null) return;
    const heure = e.high ? interpole(c("cor_heure_pm_ve_h"), c("cor_heure_pm_me_h"), coef) : interpole(c("cor_heure_bm_ve_h"), c("cor_heure_bm_me_h"), coef);
    const haut = e.high ? interpole(c("cor_haut_pm_ve_m"), c("cor_haut_pm_me_m"), coef) : interpole(c("cor_haut_bm_ve_m"), c("cor_haut_bm_me_m"), coef);
    const attendu = attendus[i];
    if (!attendu || attendu.high !== e.high) return;
    const minutes = Math.abs((e.time.getTime() + heure * 3600e3 - attendu.time.getTime()) / 60e3);
    const metres = Math.abs(e.level + haut - attendu.level);
    ecartsMinutes.push(minutes);
    ecartsMetres.push(metres);
    maxStation.minutes = Math.max(maxStation.minutes, minutes);
    maxStation.metres = Math.max(maxStation.metres, metres);
  });
  parStation.push([l.nom, s.offsets.height.type, maxStation]);
  if (maree) comparePrediction(l.nom, attendus);
}

// The month `maree mois` lists, in G.M.T.: "Dimanche, 01 mars :" then "  P.M.: 08 h 25   01,29 m ...".
function comparePrediction(nom, attendus) {
  let texte;
  try {
    texte = execFileSync(maree, ["mois", nom, "2026-03", "--heure-legale", "0", "--dossier", dossierProgramme], { encoding: "utf8" });
  } catch (e) {
    programme.echecs.push(nom);
    return;
  }
  let jour = null;
  for (const ligne of texte.split("\n")) {
    const j = /^\S+, (\d{2}) /.exec(ligne);
    if (j) { jour = Number(j[1]); continue; }
    const e = /(P\.M\.|B\.M\.): (\d{2}) h (\d{2}) +(-?[\d,]+) m/.exec(ligne);
    if (!e || jour === null) continue;
    const temps = Date.UTC(2026, 2, jour, Number(e[2]), Number(e[3]));
    const haute = e[1] === "P.M.";
    const hauteur = Number(e[4].replace(",", "."));
    let proche = null;
    for (const a of attendus) {
      if (a.high !== haute) continue;
      if (!proche || Math.abs(a.time - temps) < Math.abs(proche.time - temps)) proche = a;
    }
    if (!proche || Math.abs(proche.time - temps) > 3 * 3600e3) continue;
    programme.minutes.push(Math.abs(proche.time - temps) / 60e3);
    programme.metres.push(Math.abs(proche.level - hauteur));
  }
}

const quantile = (valeurs, q) => {
  const tries = [...valeurs].sort((a, b) => a - b);
  return tries[Math.min(tries.length - 1, Math.floor(q * tries.length))];
};
console.log(`ports rattachés comparés : ${parStation.length} (${parStation.filter(p => p[1] === "ratio").length} à rapports), extrêmes : ${ecartsMinutes.length}`);
console.log(`heure : médiane ${quantile(ecartsMinutes, 0.5).toFixed(2)} min, 95e centile ${quantile(ecartsMinutes, 0.95).toFixed(2)} min, max ${Math.max(...ecartsMinutes).toFixed(2)} min`);
console.log(`hauteur : médiane ${(quantile(ecartsMetres, 0.5) * 100).toFixed(1)} cm, 95e centile ${(quantile(ecartsMetres, 0.95) * 100).toFixed(1)} cm, max ${(Math.max(...ecartsMetres) * 100).toFixed(1)} cm`);
if (maree) {
  console.log(`programme (maree mois) : ${programme.minutes.length} extrêmes, ${programme.echecs.length} ports en échec ${programme.echecs.join(", ")}`);
  console.log(`  heure : médiane ${quantile(programme.minutes, 0.5).toFixed(1)} min, 95e centile ${quantile(programme.minutes, 0.95).toFixed(1)} min`);
  console.log(`  hauteur : médiane ${(quantile(programme.metres, 0.5) * 100).toFixed(1)} cm, 95e centile ${(quantile(programme.metres, 0.95) * 100).toFixed(1)} cm`);
}
console.log("les plus grands écarts de hauteur (conversion seule) :");
for (const [nom, type, m] of parStation.sort((a, b) => b[2].metres - a[2].metres).slice(0, 10)) {
  console.log(`  ${nom} (${type}) : ${(m.metres * 100).toFixed(1)} cm, ${m.minutes.toFixed(1)} min`);
}
