// Converts the tide stations of the npm package @neaps/tide-database into the CSV of ports that the
// build imports into the starter directory (data/ports/ports-depart.csv).
//
// Run it through tools/actualise-donnees.sh, which installs the pinned version of the package in a
// scratch folder: node convertit-stations.mjs <package folder> <land-10m.json> <output csv> <report>
//
// What a port becomes:
//  - principal port: a reference station with its own constants, Sa K1 O1 Q1 M2 N2 S2 MN4 M4 MS4, which the
//    database gives as Greenwich phase lags in UTC; they are written referred to the port's standard legal
//    time (FuseauTables = that offset, see tablesEnHeureLegale), amplitudes in metres (stored in mm),
//    Zo the mean sea level above the station's chart datum (cm);
//  - secondary port: a subordinate station given by fixed time (minutes) and height (metres) offsets from a
//    semi-diurnal reference station kept as a principal port; spring and neap corrections are then equal.
// Which stations are kept, and why, is written in the report beside the CSV.
// Every constituent of each principal port (name, amplitude, Greenwich phase lag) goes to a second CSV, the
// one `maree importe` reads beside the first; the ten above are only the ten-term model's share of them.
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

const VERSION_ATTENDUE = "0.10.20260924";
const [dossierPaquet, fichierTerres, fichierCsv, fichierRapport, fichierComposantes] = process.argv.slice(2);
if (!fichierComposantes) {
  console.error("usage: node convertit-stations.mjs <dossier du paquet> <land-10m.json> <sortie.csv> <rapport.md> <composantes.csv>");
  process.exit(2);
}
const paquet = JSON.parse(fs.readFileSync(path.join(dossierPaquet, "package.json"), "utf8"));
if (paquet.version !== VERSION_ATTENDUE) {
  console.error(`@neaps/tide-database ${paquet.version} : la conversion est réglée pour ${VERSION_ATTENDUE}`);
  process.exit(2);
}
const { stations } = await import(pathToFileURL(path.join(dossierPaquet, paquet.main)).href);

// ---------------------------------------------------------------------------------------------------------
// Rules of selection.

// The planisphere shows latitudes from 66.5° S to 82° N (Mercator, in the main window's proportions);
// a port outside could not be shown on it.
const LATITUDE_MIN = -66.4;
const LATITUDE_MAX = 81.9;
// A port with less tide than this (sum of the K1, O1, M2, S2 amplitudes, metres) is a lake or an almost
// tideless sea: its curve would be flat noise.
const MAREE_MINIMALE = 0.05;
// Two ports closer than this are one port for a sailor: keep the better-scored station (km).
const RAYON_FRANCE_KM = 2;
const RAYON_MONDE_KM = 10;
// Two stations of the same name this close are the same port measured twice (km).
const RAYON_MEME_NOM_KM = 30;
// A station farther than this from any coastline vertex has a wrong position in the source (a sign
// error on the longitude, a latitude copied into the longitude); offshore platforms are nearer (km).
const DISTANCE_COTE_MAX_KM = 100;
const LICENCES = new Set(["public domain", "cc-by-4.0", "MIT"]);
const CONSTITUANTS = ["SA", "K1", "O1", "Q1", "M2", "N2", "S2", "MN4", "M4", "MS4"];
const TERRITOIRES_FRANCAIS = new Set(["FR", "GP", "MQ", "GF", "RE", "YT", "NC", "PF", "PM", "WF", "BL", "MF", "TF"]);
// Stations whose record is known to be wrong in this version of the database, with the reason.
const EXCLUES = new Map([
  ["ticon/tubuai-113-fra-refmar", "longitude égale à la latitude (-23.342), fuseau Etc/GMT+2"],
]);

// ---------------------------------------------------------------------------------------------------------
// Coastline vertices of the land polygons, in a grid of one-degree cells, for the position check.

function sommetsCotiers(fichier) {
  const topo = JSON.parse(fs.readFileSync(fichier, "utf8"));
  const [sx, sy] = topo.transform.scale;
  const [tx, ty] = topo.transform.translate;
  const grille = new Map();
  for (const arc of topo.arcs) {
    let x = 0, y = 0;
    for (const [dx, dy] of arc) {
      x += dx; y += dy;
      const lon = x * sx + tx, lat = y * sy + ty;
      const cle = `${Math.floor(lon)},${Math.floor(lat)}`;
      if (!grille.has(cle)) grille.set(cle, []);
      grille.get(cle).push([lon, lat]);
    }
  }
  return grille;
}

function distanceKm(lat1, lon1, lat2, lon2) {
  const r = Math.PI / 180;
  const a = Math.sin((lat2 - lat1) * r / 2) ** 2 +
    Math.cos(lat1 * r) * Math.cos(lat2 * r) * Math.sin((lon2 - lon1) * r / 2) ** 2;
  return 2 * 6371 * Math.asin(Math.min(1, Math.sqrt(a)));
}

function distanceCoteKm(grille, lat, lon) {
  let meilleure = Infinity;
  const rayonCellules = 2;  // 100 km is less than two cells in latitude; enough in longitude below 60°.
  const etendueLon = Math.min(180, Math.ceil(rayonCellules / Math.max(0.1, Math.cos(lat * Math.PI / 180))));
  for (let i = -etendueLon; i <= etendueLon; i++) {
    for (let j = -rayonCellules; j <= rayonCellules; j++) {
      let cx = Math.floor(lon) + i;
      if (cx < -180) cx += 360;
      if (cx >= 180) cx -= 360;
      const sommets = grille.get(`${cx},${Math.floor(lat) + j}`);
      if (!sommets) continue;
      for (const [slon, slat] of sommets) meilleure = Math.min(meilleure, distanceKm(lat, lon, slat, slon));
    }
  }
  return meilleure;
}

// ---------------------------------------------------------------------------------------------------------
// Time zones: the standard (winter) offset, the smaller of January's and July's, to the half hour.

const formats = new Map();
function decalageHeures(fuseau, date) {
  if (!formats.has(fuseau)) {
    formats.set(fuseau, new Intl.DateTimeFormat("en-US", { timeZone: fuseau, timeZoneName: "longOffset" }));
  }
  const texte = formats.get(fuseau).formatToParts(date).find(p => p.type === "timeZoneName").value;
  const m = /^GMT(?:([+-])(\d{1,2})(?::(\d{2}))?)?$/.exec(texte);
  if (!m) throw new Error(`décalage illisible pour ${fuseau} : ${texte}`);
  if (!m[1]) return 0;
  return (m[1] === "-" ? -1 : 1) * (Number(m[2]) + Number(m[3] ?? 0) / 60);
}
function fuseauLegal(fuseau) {
  const hiver = Math.min(decalageHeures(fuseau, new Date(Date.UTC(2025, 0, 15, 12))),
    decalageHeures(fuseau, new Date(Date.UTC(2025, 6, 15, 12))));
  return arrondiPair(hiver * 2) / 2;
}
// Exact halves go to the even neighbour, as everywhere in the program.
function arrondiPair(x) {
  const bas = Math.floor(x), reste = x - bas;
  if (reste > 0.5) return bas + 1;
  if (reste < 0.5) return bas;
  return bas % 2 === 0 ? bas : bas + 1;
}

// ---------------------------------------------------------------------------------------------------------
// The ten constants in the port's standard legal time.
//
// The program evaluates the astronomical arguments at the time of the tables itself (G.M.T. + FuseauTables),
// with no conversion to G.M.T. A constituent of speed w (degrees per hour) then reads, at table time
// t + Z, the argument it had at G.M.T. t plus w x Z: its phase lag must grow by the same amount for the
// height to stay the same. The speeds are those of the program's own mean longitudes (s, h, p per hour),
// so that the ten main terms are unchanged; each derived term keeps its parent's phase lag and moves with
// its parent's speed, which shifts it slightly (up to a few degrees far from G.M.T.).
const DEGRES_PAR_HEURE = { s: 0.549016520, h: 0.041068640, p: 0.004641814 };
const VITESSES = {
  SA: DEGRES_PAR_HEURE.h,
  K1: 15 + DEGRES_PAR_HEURE.h,
  O1: 15 - 2 * DEGRES_PAR_HEURE.s + DEGRES_PAR_HEURE.h,
  Q1: 15 - 3 * DEGRES_PAR_HEURE.s + DEGRES_PAR_HEURE.h + DEGRES_PAR_HEURE.p,
  M2: 30 - 2 * DEGRES_PAR_HEURE.s + 2 * DEGRES_PAR_HEURE.h,
  N2: 30 - 3 * DEGRES_PAR_HEURE.s + 2 * DEGRES_PAR_HEURE.h + DEGRES_PAR_HEURE.p,
  S2: 30,
  MN4: 60 - 5 * DEGRES_PAR_HEURE.s + 4 * DEGRES_PAR_HEURE.h + DEGRES_PAR_HEURE.p,
  M4: 60 - 4 * DEGRES_PAR_HEURE.s + 4 * DEGRES_PAR_HEURE.h,
  MS4: 60 - 2 * DEGRES_PAR_HEURE.s + 2 * DEGRES_PAR_HEURE.h,
};
// Phase lag (degrees, 0..360) of a constituent referred to G.M.T. + fuseauHeures, from its Greenwich one.
function tablesEnHeureLegale(phaseGreenwich, constituant, fuseauHeures) {
  const phase = phaseGreenwich + VITESSES[constituant] * fuseauHeures;
  return ((phase % 360) + 360) % 360;
}

// ---------------------------------------------------------------------------------------------------------
// Names: upper case, Windows-1252, at most 36 characters, unique.

// The database spells French places without their accents; give the French ports back their names.
const ACCENTS_FRANCAIS = [
  [/\bIle\b/g, "Île"], [/\bIles\b/g, "Îles"], [/\bIlet\b/g, "Îlet"], [/\bSete\b/g, "Sète"],
  [/\bDielette\b/g, "Diélette"], [/\bNoumea\b/g, "Nouméa"], [/\bHienghene\b/g, "Hienghène"],
  [/\bDegrad\b/g, "Dégrad"], [/\bMedoc\b/g, "Médoc"], [/\bMare\b/g, "Maré"], [/\bDesirade\b/g, "Désirade"],
  [/\bPrecheur\b/g, "Prêcheur"], [/\bReunion\b/g, "Réunion"], [/\bCotiniere\b/g, "Cotinière"],
  [/\bMere\b/g, "Mère"], [/\bBrulee\b/g, "Brûlée"], [/\bAmbes\b/g, "Ambès"], [/\bOuinne\b/g, "Ouinné"],
  [/\bOuvea\b/g, "Ouvéa"], [/\bFerreol\b/g, "Ferréol"], [/\bPointe a Pitre\b/g, "Pointe-à-Pitre"],
  [/\bPointe-a-Pitre\b/g, "Pointe-à-Pitre"], [/\bUvea\b/g, "Uvéa"], [/\bLeava\b/g, "Léava"],
  [/\bMata Utu\b/g, "Mata-Utu"], [/\bBenodet\b/g, "Bénodet"], [/\bVairao\b/g, "Vairao"],
  [/\bSaint Malo\b/g, "Saint-Malo"], [/\bSaint Nazaire\b/g, "Saint-Nazaire"], [/\bSaint Gildas\b/g, "Saint-Gildas"],
  [/\bSaint Quay Portrieux\b/g, "Saint-Quay-Portrieux"], [/\bSaint Jean-de-Luz\b/g, "Saint-Jean-de-Luz"],
  [/\bD'Olonne\b/g, "d'Olonne"], [/\bIle D'Aix\b/g, "Île d'Aix"], [/\bD'Aix\b/g, "d'Aix"],
  [/\bPort Tudy\b/g, "Port-Tudy"], [/\bPort Vendres\b/g, "Port-Vendres"], [/\bPort Bloc\b/g, "Port-Bloc"],
  [/\bSaint Martin\b/g, "Saint-Martin"], [/\bSaint Paul\b/g, "Saint-Paul"], [/\bSainte Marie\b/g, "Sainte-Marie"],
  [/\bSaint Pierre Et Miquelon\b/g, "Saint-Pierre"], [/\bRikitea Warf\b/g, "Rikitea Wharf"],
];

// Stations whose source name is not the one a sailor would look for.
const NOMS_PAR_STATION = new Map([
  ["ticon/reunion-164-fra-uhslc_fd", "Pointe des Galets"],
  ["ticon/herbaudiere-198-fra-refmar", "L'Herbaudière"],
]);

// Characters of Windows-1252 above 0x7F (0x80-0x9F block and Latin-1).
const CP1252 = new Set([..."€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"]);
for (let c = 0xa0; c <= 0xff; c++) CP1252.add(String.fromCharCode(c));
function versCp1252(texte) {
  let sortie = "";
  for (const c of texte.normalize("NFC")) {
    if (c.charCodeAt(0) >= 0x20 && c.charCodeAt(0) < 0x7f) sortie += c;
    else if (CP1252.has(c)) sortie += c;
    else {
      const sansAccent = c.normalize("NFD").replace(/[\u0300-\u036f]/g, "");
      sortie += /^[\x20-\x7e]$/.test(sansAccent) ? sansAccent : "";
    }
  }
  return sortie;
}
function majuscules(texte) {
  // ÿ has no capital in Windows-1252 and ß none at all: keep them, as the program's name rule does.
  return [...texte].map(c => (c === "ÿ" || c === "ß") ? c : c.toUpperCase()).join("");
}
const LONGUEUR_NOM = 36;
function coupe(nom, longueur) {
  if (nom.length <= longueur) return nom;
  let court = nom.replace(/\s*\([^)]*\)\s*/g, " ").replace(/\s+/g, " ").trim();
  if (court.length <= longueur) return court;
  court = court.slice(0, longueur + 1);
  const espace = court.lastIndexOf(" ");
  return (espace > longueur / 2 ? court.slice(0, espace) : court.slice(0, longueur)).trim();
}

// ---------------------------------------------------------------------------------------------------------

const grille = sommetsCotiers(fichierTerres);
const rapport = { exclues: new Map(), ecartees: {}, loin: [] };
function ecarte(raison) { rapport.ecartees[raison] = (rapport.ecartees[raison] ?? 0) + 1; }

const amplitude = (s, n) => s.harmonic_constituents.find(h => h.name.toUpperCase() === n)?.amplitude ?? 0;
const estFrancais = s => TERRITOIRES_FRANCAIS.has(s.country_code);
const semiDiurne = s => {
  const m2s2 = amplitude(s, "M2") + amplitude(s, "S2");
  return m2s2 > 0 && (amplitude(s, "K1") + amplitude(s, "O1")) / m2s2 <= 0.25;
};

function zeroDesCartes(s) {
  // The Baltic stations refer to mean sea level; the program's heights are above a low-water datum,
  // so those use the lowest astronomical tide, as charts of tidal waters do.
  if (s.chart_datum && s.chart_datum !== "MSL" && s.datums[s.chart_datum] !== undefined) return s.datums[s.chart_datum];
  if (s.datums.LAT !== undefined) return s.datums.LAT;
  return undefined;
}

function admissible(s) {
  if (s.kind !== "tide") return "courant, pas marée";
  if (!LICENCES.has(s.license.type)) return `licence ${s.license.type}`;
  if (EXCLUES.has(s.id)) { rapport.exclues.set(s.id, EXCLUES.get(s.id)); return "erreur connue de la source"; }
  if (s.latitude < LATITUDE_MIN || s.latitude > LATITUDE_MAX) return "hors du planisphère";
  const fuseau = fuseauLegal(s.timezone);
  if (fuseau < -13 || fuseau > 13) return "fuseau hors de -13..+13";
  const cote = distanceCoteKm(grille, s.latitude, s.longitude);
  if (cote > DISTANCE_COTE_MAX_KM) {
    rapport.loin.push(`${s.id} (${s.name}, ${s.latitude.toFixed(3)}, ${s.longitude.toFixed(3)}) : ${Number.isFinite(cote) ? `${Math.round(cote)} km` : "plus de 200 km"}`);
    return "position loin de toute côte";
  }
  return null;
}

function admissiblePrincipal(s) {
  if (s.type !== "reference") return "station secondaire";
  if (!(amplitude(s, "M2") > 0)) return "sans M2";
  if (amplitude(s, "K1") + amplitude(s, "O1") + amplitude(s, "M2") + amplitude(s, "S2") < MAREE_MINIMALE) return "presque sans marée";
  if (s.datums.MSL === undefined || zeroDesCartes(s) === undefined) return "sans niveau moyen ou zéro des cartes";
  const zo = (s.datums.MSL - zeroDesCartes(s)) * 100;
  if (!(zo >= 0 && zo <= 999)) return "niveau moyen hors de 0..999 cm";
  return null;
}

const parId = new Map(stations.map(s => [s.id, s]));
const score = s => s.quality?.score ?? 0;

// Principal ports.
const candidats = [];
for (const s of stations) {
  const raison = admissible(s) ?? admissiblePrincipal(s);
  if (raison) { if (s.kind === "tide" && s.type === "reference") ecarte(raison); continue; }
  candidats.push(s);
}
// Secondary ports, and the references they need.
const secondaires = [];
for (const s of stations) {
  if (s.kind !== "tide" || s.type !== "subordinate") continue;
  const raison = admissible(s);
  if (raison) { ecarte(raison); continue; }
  if (s.offsets?.height?.type !== "fixed") { ecarte("secondaire à rapports de hauteur"); continue; }
  const reference = parId.get(s.offsets.reference);
  if (!reference || !candidats.includes(reference)) { ecarte("secondaire sans référence retenue"); continue; }
  if (!semiDiurne(reference)) { ecarte("secondaire d'une référence non semi-diurne"); continue; }
  secondaires.push(s);
}
const referencesUtiles = new Set(secondaires.map(s => s.offsets.reference));

// One port per place: French coasts first and densely, then the world; within each, the references that
// secondary ports need, then the best scores.
const ordre = (a, b) => (referencesUtiles.has(b.id) - referencesUtiles.has(a.id)) || (score(b) - score(a)) || a.id.localeCompare(b.id);
const retenues = [];
function retient(liste, rayonKm) {
  for (const s of liste) {
    const doublon = retenues.some(k => {
      const d = distanceKm(k.latitude, k.longitude, s.latitude, s.longitude);
      return d < rayonKm || (d < RAYON_MEME_NOM_KM && nomSource(k) === nomSource(s));
    });
    if (doublon) { ecarte("doublon d'un port voisin"); continue; }
    retenues.push(s);
  }
}
retient(candidats.filter(estFrancais).sort(ordre), RAYON_FRANCE_KM);
retient(candidats.filter(s => !estFrancais(s)).sort(ordre), RAYON_MONDE_KM);
const principaux = new Set(retenues);
retient(secondaires.filter(s => principaux.has(parId.get(s.offsets.reference))).sort(ordre),
  RAYON_FRANCE_KM);

if (!retenues.some(s => s.id === "ticon/brest-822-fra-uhslc_fd")) throw new Error("Brest n'est pas retenu");

// Names.
function nomSource(s) {
  let nom = (NOMS_PAR_STATION.get(s.id) ?? s.name).trim();
  if (estFrancais(s)) for (const [motif, remplacement] of ACCENTS_FRANCAIS) nom = nom.replace(motif, remplacement);
  return majuscules(versCp1252(nom)).replace(/\s+/g, " ").trim();
}
const noms = new Map();
const parNom = new Map();
for (const s of retenues) {
  const nom = coupe(nomSource(s), LONGUEUR_NOM);
  if (!parNom.has(nom)) parNom.set(nom, []);
  parNom.get(nom).push(s);
}
const pris = new Set(parNom.keys());
for (const [nom, liste] of parNom) {
  if (liste.length === 1) { noms.set(liste[0].id, nom); continue; }
  // The same name in several places: the best station keeps it, the others say where they are.
  liste.sort(ordre);
  noms.set(liste[0].id, nom);
  for (const s of liste.slice(1)) {
    const lieux = [s.region, s.locality, s.country_code].filter(Boolean).map(l => majuscules(versCp1252(l)))
      .filter(l => l !== nom);
    // The whole name and where it is; else the name and a number.
    let nouveau = lieux.map(lieu => `${nom} (${lieu})`).find(essai => essai.length <= LONGUEUR_NOM && !pris.has(essai));
    for (let n = 2; !nouveau; n++) {
      const essai = `${coupe(nom, LONGUEUR_NOM - String(n).length - 1)} ${n}`;
      if (!pris.has(essai)) nouveau = essai;
    }
    pris.add(nouveau);
    noms.set(s.id, nouveau);
  }
}
if (noms.get("ticon/brest-822-fra-uhslc_fd") !== "BREST") throw new Error("le port de Brest ne s'appelle pas BREST");

// ---------------------------------------------------------------------------------------------------------
// Records.

function position(valeur, positif, negatif, chiffresDegres) {
  const minutesTotales = arrondiPair(Math.abs(valeur) * 60);
  const degres = Math.floor(minutesTotales / 60), minutes = minutesTotales % 60;
  return {
    degres: String(degres).padStart(chiffresDegres, "0"),
    minutes: String(minutes).padStart(2, "0"),
    sens: minutesTotales === 0 || valeur >= 0 ? positif : negatif,
  };
}
const fiabilite = s => (score(s) >= 80 ? 0 : score(s) >= 65 ? 1 : score(s) >= 50 ? 2 : 3);
const nombre = (x, decimales) => {
  const texte = x.toFixed(decimales);
  return /^-0(\.0*)?$/.test(texte) ? texte.slice(1) : texte;
};

function lignePort(s) {
  const lat = position(s.latitude, "N", "S", 2);
  const lon = position(s.longitude, "E", "W", 3);
  const commun = {
    nom: noms.get(s.id),
    latitude: `${lat.degres} ${lat.minutes} ${lat.sens}`,
    longitude: `${lon.degres} ${lon.minutes} ${lon.sens}`,
    fuseauLegal: nombre(fuseauLegal(s.timezone), 1),
  };
  if (s.type === "reference") {
    return {
      ...commun, type: "P",
      fuseauTables: nombre(fuseauLegal(s.timezone), 1),
      zo: nombre((s.datums.MSL - zeroDesCartes(s)) * 100, 0),
      fiabilite: String(fiabilite(s)),
      amplitudes: CONSTITUANTS.map(c => nombre(amplitude(s, c) * 1000, 0)),
      situations: CONSTITUANTS.map(c => {
        const h = s.harmonic_constituents.find(k => k.name.toUpperCase() === c);
        return nombre(h ? tablesEnHeureLegale(h.phase, c, fuseauLegal(s.timezone)) : 0, 1);
      }),
    };
  }
  const o = s.offsets;
  return {
    ...commun, type: "R",
    reference: noms.get(o.reference),
    corrections: [o.time.high / 60, o.time.high / 60, o.height.high, o.height.high,
      o.time.low / 60, o.time.low / 60, o.height.low, o.height.low].map((v, i) => nombre(v, (i % 4) < 2 ? 4 : 2)),
  };
}

const lignes = retenues.map(lignePort).sort((a, b) => (a.nom < b.nom ? -1 : a.nom > b.nom ? 1 : 0));
fs.writeFileSync(fichierCsv, ecritCsv(lignes), "utf8");
fs.writeFileSync(fichierComposantes, ecritComposantes(retenues.filter(s => s.type === "reference")), "utf8");

// The report: counts, sources, what was left out.
const parSource = {};
for (const s of retenues) {
  const cle = `${s.source.name} — ${s.license.type}`;
  parSource[cle] = (parSource[cle] ?? 0) + 1;
}
let texte = `# Ports de départ : rapport de conversion\n\n`;
texte += `Source : @neaps/tide-database ${VERSION_ATTENDUE}.\n\n`;
texte += `Ports retenus : ${lignes.length} (${lignes.filter(l => l.type === "P").length} principaux, ` +
  `${lignes.filter(l => l.type === "R").length} rattachés), dont ${retenues.filter(estFrancais).length} en France et outre-mer.\n\n`;
texte += `## Ports de France et d'outre-mer\n\n` + retenues.filter(estFrancais).map(s => noms.get(s.id)).sort().join(", ") + "\n\n";
texte += `## Par source\n\n` + Object.entries(parSource).sort().map(([k, v]) => `- ${k} : ${v}`).join("\n") + "\n\n";
texte += `## Stations écartées\n\n` + Object.entries(rapport.ecartees).sort((a, b) => b[1] - a[1]).map(([k, v]) => `- ${k} : ${v}`).join("\n") + "\n\n";
texte += `## Erreurs connues de la source\n\n` + [...EXCLUES].map(([k, v]) => `- ${k} : ${v}`).join("\n") + "\n\n";
texte += `## Loin de toute côte\n\nÀ plus de ${DISTANCE_COTE_MAX_KM} km de tout sommet des terres au 1/10 M : position fausse dans la source ` +
  `(signe de la longitude), station de lac ou de fleuve, plate-forme au large, atoll absent des terres au 1/10 M.\n\n` +
  [...new Set(rapport.loin)].sort().map(l => `- ${l}`).join("\n") + "\n";
fs.writeFileSync(fichierRapport, texte, "utf8");
console.log(`${lignes.length} ports écrits dans ${fichierCsv}`);

// The CSV that `maree importe` reads (cli/FORMAT-CSV.md): UTF-8, a header line, one port a line; the decimal
// latitude and longitude are left empty so that they are derived from the degrees and minutes, as the
// editor derives them.
function ecritCsv(lignes) {
  const composantes = ["sa", "k1", "o1", "q1", "m2", "n2", "s2", "mn4", "m4", "ms4"];
  const entete = ["type", "nom", "reference", "latitude_degres", "latitude_minutes", "latitude_ns",
    "longitude_degres", "longitude_minutes", "longitude_ew", "latitude", "longitude", "fuseau_tables",
    "fuseau_legal", "zo_cm", ...composantes.map(c => `amplitude_${c}_mm`), ...composantes.map(c => `situation_${c}_deg`),
    "fiabilite", "cor_heure_pm_ve_h", "cor_heure_pm_me_h", "cor_haut_pm_ve_m", "cor_haut_pm_me_m",
    "cor_heure_bm_ve_h", "cor_heure_bm_me_h", "cor_haut_bm_ve_m", "cor_haut_bm_me_m"];
  const champ = v => (/[",\r\n]/.test(v) || /^\s|\s$/.test(v) ? `"${v.replace(/"/g, '""')}"` : v);
  const texte = [entete.join(",")];
  for (const l of lignes) {
    const [latDeg, latMin, latNS] = l.latitude.split(" ");
    const [lonDeg, lonMin, lonEW] = l.longitude.split(" ");
    const principal = l.type === "P";
    const champs = [
      principal ? "principal" : "rattaché", l.nom, principal ? "" : l.reference,
      latDeg, latMin, latNS, lonDeg, lonMin, lonEW, "", "",
      principal ? l.fuseauTables : "", l.fuseauLegal, principal ? l.zo : "",
      ...(principal ? l.amplitudes : Array(10).fill("")), ...(principal ? l.situations : Array(10).fill("")),
      principal ? l.fiabilite : "",
      ...(principal ? Array(8).fill("") : l.corrections),
    ];
    if (champs.length !== entete.length) throw new Error(`ligne de ${champs.length} champs pour ${l.nom}`);
    texte.push(champs.map(champ).join(","));
  }
  return texte.join("\n") + "\n";
}

// The complete constants (cli/FORMAT-CSV.md, second file): one constituent a line, ports in the order of the
// first CSV, constituents in the source's order. Amplitudes to the hundredth of a millimetre and phases to the
// hundredth of a degree keep the source's precision where it matters (a few tenths of a millimetre of height)
// at half the size; constituents without amplitude are left out.
function ecritComposantes(stations) {
  const parNom = stations.map(s => [noms.get(s.id), s]).sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
  const champ = v => (/[",\r\n]/.test(v) || /^\s|\s$/.test(v) ? `"${v.replace(/"/g, '""')}"` : v);
  const texte = ["nom,composante,amplitude_mm,situation_deg"];
  for (const [nom, s] of parNom) {
    const vus = new Set();
    for (const h of s.harmonic_constituents) {
      const cle = h.name.toUpperCase();
      if (!(h.amplitude > 0) || vus.has(cle)) continue;
      vus.add(cle);
      texte.push([champ(nom), h.name, nombre(h.amplitude * 1000, 2), nombre(((h.phase % 360) + 360) % 360, 2)].join(","));
    }
  }
  return texte.join("\n") + "\n";
}
