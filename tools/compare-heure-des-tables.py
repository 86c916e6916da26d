#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a change of the time of the tables in the CSV of starter ports: every port's list of high and low
# waters for a month, in its legal time, computed by `maree` from the two CSV, must agree to within the
# small shift of the derived terms (they keep their parent constituent's phase lag, so they move with the
# parent's speed instead of their own).
#   compare-heure-des-tables.py <maree> <avant.csv> <apres.csv> <AAAA-MM> [<AAAA-MM> ...]
# Prints, for each month, the largest differences of time (minutes), height (cm) and coefficient, and the
# ports where a high or low water appears in one list only.
import csv
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

maree, avant, apres, *mois = sys.argv[1:]
if not mois:
    sys.exit(__doc__)

LIGNE = re.compile(r"^\s*(P\.M\.|B\.M\.):\s+(\d+) h (\d+)\s+(-?\d+),(\d+) m(?:\s+Coef:\s+(\d+))?")


def importe(fichier, dossier):
    Path(dossier).mkdir(parents=True, exist_ok=True)
    subprocess.run([maree, "importe", fichier, "--dossier", dossier], check=True, capture_output=True)


def extremes(dossier, port, annee_mois):
    sortie = subprocess.run([maree, "mois", port, annee_mois, "--dossier", dossier, "--heure-legale",
                             fuseaux[port]], check=True, capture_output=True, text=True).stdout
    jour, liste = 0, []
    for ligne in sortie.splitlines():
        if ligne and not ligne.startswith(" "):
            jour += 1
            continue
        m = LIGNE.match(ligne)
        if m:
            hauteur = int(m[4]) * 100 + (int(m[5]) if not m[4].startswith("-") else -int(m[5]))
            liste.append((m[1], jour * 1440 + int(m[2]) * 60 + int(m[3]), hauteur, int(m[6]) if m[6] else None))
    return liste


lignes = list(csv.DictReader(open(apres, encoding="utf-8")))
fuseaux = {l["nom"]: l["fuseau_legal"] for l in lignes}
tables = {l["nom"]: l["fuseau_tables"] for l in lignes}
reference = {l["nom"]: l["reference"] or l["nom"] for l in lignes}

with tempfile.TemporaryDirectory() as travail:
    dossiers = [str(Path(travail) / "avant"), str(Path(travail) / "apres")]
    importe(avant, dossiers[0])
    importe(apres, dossiers[1])
    for annee_mois in mois:
        def compare(port):
            a, b = (extremes(d, port, annee_mois) for d in dossiers)
            return port, a, b
        ecarts = {"minutes": (0, ""), "cm": (0, ""), "coef": (0, "")}
        differents, nombre, decales = [], 0, {}
        with ThreadPoolExecutor(max_workers=4) as pool:
            for port, a, b in pool.map(compare, fuseaux):
                nombre += len(a)
                if [e[0] for e in a] != [e[0] for e in b] or any(abs(x[1] - y[1]) > 30 for x, y in zip(a, b)):
                    differents.append(f"{port} ({len(a)} / {len(b)} pleines et basses mers)")
                    continue
                for x, y in zip(a, b):
                    for cle, ecart in (("minutes", abs(x[1] - y[1])), ("cm", abs(x[2] - y[2])),
                                       ("coef", abs((x[3] or 0) - (y[3] or 0)))):
                        if ecart > ecarts[cle][0]:
                            ecarts[cle] = (ecart, port)
                    if x[1] != y[1]:
                        z = tables[reference[port]]
                        decales[z] = max(decales.get(z, 0), abs(x[1] - y[1]))
        print(f"{annee_mois} : {len(fuseaux)} ports, {nombre} pleines et basses mers")
        for cle, (ecart, port) in ecarts.items():
            print(f"  écart maximal {cle} : {ecart} ({port})")
        print("  écart maximal des heures selon le fuseau des tables : " +
              ", ".join(f"{z} h : {m} min" for z, m in sorted(decales.items(), key=lambda e: float(e[0]))))
        print(f"  listes qui diffèrent par leur suite de pleines et basses mers : {len(differents)}")
        for d in differents:
            print(f"    {d}")
