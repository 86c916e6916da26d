// SPDX-License-Identifier: GPL-3.0-or-later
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
//  - secondary port: a subordinate station given by time offsets (minutes) and either fixed height offsets
//    (metres) or height ratios on a semi-diurnal reference station kept as a principal port. Fixed offsets
//    give equal spring and neap corrections; ratios become additive corrections from the reference's own
//    spring and neap heights (see "Height ratios" below).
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
const { stations: stationsSource } = await import(pathToFileURL(path.join(dossierPaquet, paquet.main)).href);
// The predictor of the same project, installed beside the database by actualise-donnees.sh: it gives the
// reference stations' extremes from which height ratios become corrections.
const VERSION_PREDICTEUR = "0.11.0";
const dossierPredicteur = path.join(dossierPaquet, "..", "tide-predictor");
const paquetPredicteur = JSON.parse(fs.readFileSync(path.join(dossierPredicteur, "package.json"), "utf8"));
if (paquetPredicteur.version !== VERSION_PREDICTEUR) {
  console.error(`@neaps/tide-predictor ${paquetPredicteur.version} : la conversion est réglée pour ${VERSION_PREDICTEUR}`);
  process.exit(2);
}
const predicteur = await import(pathToFileURL(path.join(dossierPredicteur, paquetPredicteur.main)).href);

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
// Mends of the source: records whose error the database itself proves. Each mend is listed in the report.

// Stations whose source name belongs to another place, though their position is right.
const NOMS_FAUX = new Map([
  ["ticon/west_bay_harbour-wbh-gbr-cco", {
    nom: "West Bay (Bridport)",
    preuve: "identifiant west_bay_harbour et position 50° 43' N 2° 46' W, en baie de Lyme ; Scarborough est à 54° 17' N, sur la mer du Nord",
  }],
]);
// A neighbour within this distance of a station's mended position vouches for it (km).
const RAYON_PREUVE_KM = 300;
const RAYON_REFERENCE_KM = 1000;

// A station far from every coast whose longitude, with its sign changed, falls near a coast where the data
// places something of its own: its reference station, a station of the same name, of its country or with
// the same tide close by, or one of its time zone where that zone fits the mended longitude only. A station with a sound neighbour near where the source puts it is left as it is.
function preuveLongitudeRetournee(s, saines, parId) {
  // parId: the source's own records, before any mend.
  const lon = -s.longitude;
  if (!(distanceCoteKm(grille, s.latitude, lon) <= DISTANCE_COTE_MAX_KM)) return null;
  const pres = (v, longitude) => distanceKm(s.latitude, longitude, v.latitude, v.longitude);
  if (saines.some(v => v.id !== s.id && pres(v, s.longitude) < DISTANCE_COTE_MAX_KM)) return null;
  const autour = saines.filter(v => v.id !== s.id && pres(v, lon) < RAYON_PREUVE_KM).sort((a, b) => pres(a, lon) - pres(b, lon));
  const km = v => `${Math.round(pres(v, lon))} km`;
  const memeNom = autour.find(v => v.name === s.name && pres(v, lon) < RAYON_MEME_NOM_KM);
  if (memeNom) return `station du même nom ${memeNom.id} à ${km(memeNom)}`;
  // A reference station lies within a few hundred km of its subordinates, on the same side of the world.
  const reference = s.offsets?.reference && parId.get(s.offsets.reference);
  if (reference && pres(reference, lon) < RAYON_REFERENCE_KM && pres(reference, s.longitude) > 2 * pres(reference, lon)) {
    return `sa station de référence ${reference.id} (${reference.name}) à ${km(reference)}, à ${Math.round(pres(reference, s.longitude))} km de la position de la source`;
  }
  // Country and tide vouch only from close by: the mended place must be the station's own island or shore.
  const proches = autour.filter(v => pres(v, lon) < RAYON_MEME_NOM_KM);
  const pays = proches.find(v => v.country_code === s.country_code);
  if (pays) return `station de son pays (${s.country_code}) ${pays.id} (${pays.name}) à ${km(pays)}`;
  const trouve = id => parId.get(id);
  const memeMaree = proches.find(v => !mareesDistinctes(s, v, trouve));
  if (memeMaree) {
    const e = ecartM2(s, memeMaree, trouve);
    return `station ${memeMaree.id} (${memeMaree.name}) à ${km(memeMaree)}, de même onde M2 (${Math.round(e.minutes)} min, ${Math.round(e.metres * 100)} cm)`;
  }
  // The time zone vouches where the sign of the longitude changes the zone the sun gives, or, near the
  // date line where it does not, from a station of the same port (a flipped sign landing there by chance
  // is beyond belief).
  const ecartFuseau = longitude => Math.abs((((longitude / 15 - fuseauLegal(s.timezone)) % 24) + 36) % 24 - 12);
  const discrimine = ecartFuseau(lon) <= 1.5 && ecartFuseau(s.longitude) > 1.5;
  const fuseau = autour.find(v => fuseauLegal(v.timezone) === fuseauLegal(s.timezone) &&
    (discrimine || (Math.abs(lon) > 172.5 && pres(v, lon) < RAYON_MONDE_KM)));
  if (fuseau) {
    return `station de son fuseau (${s.timezone}) ${fuseau.id} (${fuseau.name}, ${fuseau.timezone}) à ${km(fuseau)}`;
  }
  return null;
}

function repareSources(brutes) {
  const reparations = [];
  const loin = s => !(distanceCoteKm(grille, s.latitude, s.longitude) <= DISTANCE_COTE_MAX_KM);
  const eloignees = new Set(brutes.filter(s => s.kind === "tide" && loin(s)).map(s => s.id));
  const saines = brutes.filter(s => s.kind === "tide" && !eloignees.has(s.id));
  const parIdBrut = new Map(brutes.map(s => [s.id, s]));
  const stations = brutes.map(s => {
    if (NOMS_FAUX.has(s.id)) {
      const { nom, preuve } = NOMS_FAUX.get(s.id);
      reparations.push(`${s.id} : nom « ${s.name} » → « ${nom} » (${preuve})`);
      return { ...s, name: nom };
    }
    if (!eloignees.has(s.id)) return s;
    const preuve = preuveLongitudeRetournee(s, saines, parIdBrut);
    if (!preuve) return s;
    reparations.push(`${s.id} (${s.name}) : longitude ${s.longitude.toFixed(3)} → ${(-s.longitude).toFixed(3)}, ` +
      `à ${Math.round(distanceCoteKm(grille, s.latitude, -s.longitude))} km de la côte ; preuve : ${preuve}`);
    return { ...s, longitude: -s.longitude };
  });
  return { stations, reparations };
}

// ---------------------------------------------------------------------------------------------------------
// Height ratios.
//
// A subordinate station given by ratios has the heights of its reference's extremes, above the reference's
// chart datum, multiplied by the ratio. The program moves a secondary port's extremes by additive
// corrections, interpolated linearly in the coefficient between neap (45) and spring (95) tides. So each
// ratio becomes, at each end, (ratio − 1) × the reference's height there; the conversion is exact at both
// ends, and close between them, where the reference's heights are themselves nearly linear in the
// coefficient. Heights do not depend on the time zone the constants are given in.
const COEF_VE = 95;
const COEF_ME = 45;
// The reference's extremes over half a year: a dozen spring-neap cycles, the diurnal inequality averaged out.
const DEBUT_HAUTEURS = new Date(Date.UTC(2026, 0, 1));
const FIN_HAUTEURS = new Date(Date.UTC(2026, 6, 1));
// The rows of the semi-diurnal sum of the program's coefficient.
const SEMI_DIURNES = new Set(["M2", "N2", "S2", "K2", "2N2", "MU2", "NU2", "L2", "T2"]);
// The corrections the editor can show: a sign and one digit of hours, minutes up to 59; a sign, one digit
// of metres and two decimals.
const CORRECTION_HEURE_MAX_MIN = 9 * 60 + 59;
const CORRECTION_HAUTEUR_MAX_M = 9.99;

// The program's coefficient of a high water: 120 × the semi-diurnal part of the tide at that instant, over
// the sum of the amplitudes of the terms of that part (derived from M2, N2 and S2 as the program does).
function diviseurCoefficient(s) {
  const m2 = amplitude(s, "M2"), n2 = amplitude(s, "N2"), s2 = amplitude(s, "S2");
  return m2 + n2 + s2 + n2 / 7.6 + n2 / 6.3 + n2 / 5.3 - m2 / 35 + s2 / 3.7 + s2 / 17 - m2 / 27 + s2 / 12;
}

// Least-squares line of the heights on the coefficients, read at a coefficient.
function droite(points) {
  const n = points.length;
  const mx = points.reduce((t, [x]) => t + x, 0) / n, my = points.reduce((t, [, y]) => t + y, 0) / n;
  const sxy = points.reduce((t, [x, y]) => t + (x - mx) * (y - my), 0);
  const sxx = points.reduce((t, [x]) => t + (x - mx) ** 2, 0);
  const pente = sxx > 0 ? sxy / sxx : 0;
  return c => my + pente * (c - mx);
}

const hauteursParReference = new Map();
// The reference's mean high- and low-water heights above its chart datum at spring and neap tides, each low
// water taking the coefficient of the high water before it, as the program does.
function hauteursReference(reference) {
  if (hauteursParReference.has(reference.id)) return hauteursParReference.get(reference.id);
  const extremes = predicteur.useStation(reference).getExtremesPrediction({ start: DEBUT_HAUTEURS, end: FIN_HAUTEURS }).extremes;
  const semi = predicteur.createTidePredictor(reference.harmonic_constituents.filter(h => SEMI_DIURNES.has(h.name.toUpperCase())));
  const diviseur = diviseurCoefficient(reference);
  const pleines = [], basses = [];
  let coef = null;
  for (const e of extremes) {
    if (e.high) {
      coef = 120 * semi.getWaterLevelAtTime({ time: e.time }).level / diviseur;
      pleines.push([coef, e.level]);
    } else if (coef !== null) {
      basses.push([coef, e.level]);
    }
  }
  const pm = droite(pleines), bm = droite(basses);
  const hauteurs = { pmVE: pm(COEF_VE), pmME: pm(COEF_ME), bmVE: bm(COEF_VE), bmME: bm(COEF_ME) };
  hauteursParReference.set(reference.id, hauteurs);
  return hauteurs;
}

// The eight corrections of a secondary port, in the columns' order: high-water time (spring, neap, hours),
// height (spring, neap, metres), then the same for low water.
function correctionsSecondaire(s, reference) {
  const o = s.offsets;
  const heurePM = (o.time?.high ?? 0) / 60, heureBM = (o.time?.low ?? 0) / 60;
  if (o.height.type === "fixed") {
    return [heurePM, heurePM, o.height.high, o.height.high, heureBM, heureBM, o.height.low, o.height.low];
  }
  const h = hauteursReference(reference);
  const rPM = o.height.high ?? 1, rBM = o.height.low ?? 1;
  return [heurePM, heurePM, (rPM - 1) * h.pmVE, (rPM - 1) * h.pmME,
    heureBM, heureBM, (rBM - 1) * h.bmVE, (rBM - 1) * h.bmME];
}

function correctionsDansLesBornes(corrections) {
  return corrections.every((v, i) => ((i % 4) < 2
    ? Math.abs(Math.round(v * 60)) <= CORRECTION_HEURE_MAX_MIN
    : Math.abs(Math.round(v * 100)) <= CORRECTION_HAUTEUR_MAX_M * 100));
}

// ---------------------------------------------------------------------------------------------------------
// Distinct gauges: two stations near each other are one port for a sailor only when their tides agree. A
// station is told from its neighbour by its M2 wave, its own or, for a secondary port, its reference's moved
// by its corrections.
const ECART_PHASE_MIN = 15;
const ECART_AMPLITUDE_M = 0.15;
const VITESSE_M2_DEG_H = 28.9841042;

function ondeM2(s, trouve = id => parId.get(id)) {
  const phase = h => (h.harmonic_constituents.find(k => k.name.toUpperCase() === "M2")?.phase ?? 0);
  if (s.type === "reference") return { amplitude: amplitude(s, "M2"), phase: phase(s) };
  const o = s.offsets, reference = trouve(o.reference);
  const retardH = ((o.time?.high ?? 0) + (o.time?.low ?? 0)) / 2 / 60;
  const a = amplitude(reference, "M2");
  const amplitudeM2 = o.height.type === "fixed"
    ? a + ((o.height.high ?? 0) - (o.height.low ?? 0)) / 2
    : a * ((o.height.high ?? 1) + (o.height.low ?? 1)) / 2;
  return { amplitude: amplitudeM2, phase: phase(reference) + retardH * VITESSE_M2_DEG_H };
}

function ecartM2(a, b, trouve) {
  const wa = ondeM2(a, trouve), wb = ondeM2(b, trouve);
  const dPhase = Math.abs((((wa.phase - wb.phase) % 360) + 540) % 360 - 180);
  return { minutes: dPhase / VITESSE_M2_DEG_H * 60, metres: Math.abs(wa.amplitude - wb.amplitude) };
}
const mareesDistinctes = (a, b, trouve) => {
  const e = ecartM2(a, b, trouve);
  return e.minutes > ECART_PHASE_MIN || e.metres > ECART_AMPLITUDE_M;
};
// ---------------------------------------------------------------------------------------------------------

const grille = sommetsCotiers(fichierTerres);
const rapport = { exclues: new Map(), ecartees: {}, loin: [], distinctes: [], rapports: [], horsBornes: [] };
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

const { stations, reparations } = repareSources(stationsSource);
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
const correctionsParId = new Map();
for (const s of stations) {
  if (s.kind !== "tide" || s.type !== "subordinate") continue;
  const raison = admissible(s);
  if (raison) { ecarte(raison); continue; }
  if (!["fixed", "ratio"].includes(s.offsets?.height?.type)) { ecarte("secondaire sans décalages de hauteur lisibles"); continue; }
  const reference = parId.get(s.offsets.reference);
  if (!reference || !candidats.includes(reference)) { ecarte("secondaire sans référence retenue"); continue; }
  if (!semiDiurne(reference)) {
    ecarte(s.offsets.height.type === "ratio" ? "secondaire à rapports de hauteur d'une référence non semi-diurne" : "secondaire d'une référence non semi-diurne");
    continue;
  }
  const corrections = correctionsSecondaire(s, reference);
  if (!correctionsDansLesBornes(corrections)) {
    rapport.horsBornes.push(`${s.id} (${s.name}) : ${corrections.map(v => v.toFixed(2)).join(" ")}`);
    ecarte("corrections hors des bornes de l'éditeur");
    continue;
  }
  correctionsParId.set(s.id, corrections);
  secondaires.push(s);
}
const referencesUtiles = new Set(secondaires.map(s => s.offsets.reference));

// One port per place: French coasts first and densely, then the world; within each, the references that
// secondary ports need, then the best scores.
const ordre = (a, b) => (referencesUtiles.has(b.id) - referencesUtiles.has(a.id)) || (score(b) - score(a)) || a.id.localeCompare(b.id);
const retenues = [];
function retient(liste, rayonKm) {
  for (const s of liste) {
    const voisines = retenues.filter(k => {
      const d = distanceKm(k.latitude, k.longitude, s.latitude, s.longitude);
      return d < rayonKm || (d < RAYON_MEME_NOM_KM && nomSource(k) === nomSource(s));
    });
    if (voisines.length > 0) {
      // Another gauge of the same creek or estuary, with a tide of its own: a port of its own.
      if (!voisines.every(k => mareesDistinctes(k, s))) { ecarte("doublon d'un port voisin"); continue; }
      rapport.distinctes.push([s, voisines]);
    }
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
// What tells a station from the others of its name: where it is, and for distinct gauges of one place,
// the nearer locality, then the network the gauge belongs to.
function lieuxDistinctifs(s, memeNom) {
  const memeLieu = memeNom.some(k => k !== s && distanceKm(k.latitude, k.longitude, s.latitude, s.longitude) < RAYON_MEME_NOM_KM);
  if (!memeLieu) return [s.region, s.locality, s.country_code];
  const autres = memeNom.filter(k => k !== s);
  const propre = champ => (s[champ] && !autres.some(k => k[champ] === s[champ]) ? s[champ] : null);
  return [propre("locality"), propre("context"), ...reseau(s), s.region, s.country_code];
}
// The network that publishes the gauge, then the gauge's own code in it (ids "ticon/<name>-<code>-<country>-<network>").
function reseau(s) {
  if (s.id.startsWith("noaa/")) return [`NOAA ${s.source.id}`];
  const parties = s.id.split("-");
  const nomReseau = parties[parties.length - 1].split("_")[0];
  const code = parties.length >= 4 ? parties[parties.length - 3] : "";
  return [nomReseau, code.toLowerCase().startsWith(nomReseau.toLowerCase()) ? code : `${nomReseau} ${code}`];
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
    const lieux = lieuxDistinctifs(s, liste).filter(Boolean).map(l => majuscules(versCp1252(l)).replace(/\s+/g, " ").trim())
      .filter(l => l && l !== nom);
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
  return {
    ...commun, type: "R",
    reference: noms.get(s.offsets.reference),
    corrections: correctionsParId.get(s.id).map((v, i) => nombre(v, (i % 4) < 2 ? 4 : 2)),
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
texte += rapportRegles();
texte += `## Erreurs connues de la source\n\n` + [...EXCLUES].map(([k, v]) => `- ${k} : ${v}`).join("\n") + "\n\n";
texte += `## Loin de toute côte\n\nÀ plus de ${DISTANCE_COTE_MAX_KM} km de tout sommet des terres au 1/10 M : position fausse dans la source ` +
  `(signe de la longitude), station de lac ou de fleuve, plate-forme au large, atoll absent des terres au 1/10 M.\n\n` +
  [...new Set(rapport.loin)].sort().map(l => `- ${l}`).join("\n") + "\n";
fs.writeFileSync(fichierRapport, texte, "utf8");
console.log(`${lignes.length} ports écrits dans ${fichierCsv}`);

// What the rules on ratios, distinct gauges and mends did, station by station.
function rapportRegles() {
  const gardees = new Set(retenues.map(s => s.id));
  const rattachees = retenues.filter(s => s.type === "subordinate");
  const aRapports = rattachees.filter(s => s.offsets.height.type === "ratio");
  let t = `## Secondaires à rapports de hauteur\n\n`;
  t += `Un rapport r sur la hauteur au-dessus du zéro des cartes de la référence devient la correction additive ` +
    `(r − 1) × la hauteur de la référence en vives eaux (coefficient ${COEF_VE}) et en mortes eaux (${COEF_ME}), ` +
    `hauteurs lues sur la droite des moindres carrés des pleines (basses) mers prédites du ${DEBUT_HAUTEURS.toISOString().slice(0, 10)} ` +
    `au ${FIN_HAUTEURS.toISOString().slice(0, 10)} en fonction du coefficient ; les décalages d'heure vont aux deux colonnes. ` +
    `Seules les références semi-diurnes sont admises.\n\n`;
  t += `- convertis et retenus : ${aRapports.length}\n`;
  t += `- secondaires à décalages fixes retenus : ${rattachees.length - aRapports.length}\n`;
  t += `- références de ports rattachés : ${new Set(rattachees.map(s => s.offsets.reference)).size}\n\n`;
  if (rapport.horsBornes.length) {
    t += `Corrections hors des bornes de l'éditeur (±9 h 59, ±9,99 m), écartées :\n\n` + rapport.horsBornes.sort().map(l => `- ${l}`).join("\n") + "\n\n";
  }
  t += `## Jauges distinctes\n\n`;
  t += `Une station à moins de ${RAYON_FRANCE_KM} km (France) ou ${RAYON_MONDE_KM} km (ailleurs) d'un port retenu, ou du même nom à moins de ` +
    `${RAYON_MEME_NOM_KM} km, est gardée quand son onde M2 diffère de celle de chacun de ces voisins de plus de ${ECART_PHASE_MIN} min ` +
    `ou de plus de ${Math.round(ECART_AMPLITUDE_M * 100)} cm (pour un port rattaché : l'onde de sa référence déplacée par ses corrections). ` +
    `Gardées : ${rapport.distinctes.length}.\n\n`;
  t += rapport.distinctes.map(([s, voisines]) => `- ${noms.get(s.id)} (${s.id}) : ` + voisines.map(k => {
    const e = ecartM2(s, k);
    return `${noms.get(k.id)} à ${distanceKm(k.latitude, k.longitude, s.latitude, s.longitude).toFixed(1)} km, ` +
      `${Math.round(e.minutes)} min, ${Math.round(e.metres * 100)} cm`;
  }).join(" ; ")).sort().join("\n") + "\n\n";
  t += `## Réparations de la source\n\n`;
  t += `Une station à plus de ${DISTANCE_COTE_MAX_KM} km de toute côte, sans station saine à moins de ${DISTANCE_COTE_MAX_KM} km, dont la ` +
    `longitude de signe contraire tombe à moins de ${DISTANCE_COTE_MAX_KM} km d'une côte où la base place sa station de référence ` +
    `(à moins de ${RAYON_REFERENCE_KM} km, et deux fois plus loin de la position de la source), une station du même nom, de son pays ` +
    `ou de même onde M2 à moins de ${RAYON_MEME_NOM_KM} km, ou une station de son fuseau à moins de ${RAYON_PREUVE_KM} km quand ce fuseau ` +
    `convient à la longitude réparée et pas à celle de la source (près de l'antiméridien, où il convient aux deux : à moins de ` +
    `${RAYON_MONDE_KM} km), reçoit cette longitude. ` +
    `Les noms faux sont nommés dans le script.\n\n`;
  t += reparations.map(r => {
    const id = r.split(" ")[0];
    return `- ${r}${gardees.has(id) ? "" : " ; station écartée ensuite par une autre règle"}`;
  }).join("\n") + "\n\n";
  return t;
}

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
