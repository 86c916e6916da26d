#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs a land mask dumped by `gmt grd2xyz -ZTLc` (one signed byte a cell, rows from the top) into a
# 1-bit grey PNG: white (1) for land, black (0) for water. Standard library only.
#   png1bit.py <raw> <columns> <rows> <output.png>
import struct
import sys
import zlib

brut, colonnes, lignes, sortie = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
octets = open(brut, "rb").read()
if len(octets) != colonnes * lignes:
    sys.exit(f"{brut}: {len(octets)} octets pour {colonnes} x {lignes} cellules")

donnees = bytearray()
largeurLigne = (colonnes + 7) // 8
for y in range(lignes):
    ligne = octets[y * colonnes:(y + 1) * colonnes]
    donnees.append(0)  # no filter
    paquet = bytearray(largeurLigne)
    for x, v in enumerate(ligne):
        if v:
            paquet[x >> 3] |= 0x80 >> (x & 7)
    donnees += paquet


def morceau(type_, contenu):
    return struct.pack(">I", len(contenu)) + type_ + contenu + struct.pack(">I", zlib.crc32(type_ + contenu) & 0xFFFFFFFF)


with open(sortie, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n")
    f.write(morceau(b"IHDR", struct.pack(">IIBBBBB", colonnes, lignes, 1, 0, 0, 0, 0)))
    f.write(morceau(b"IDAT", zlib.compress(bytes(donnees), 9)))
    f.write(morceau(b"IEND", b""))
