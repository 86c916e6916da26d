// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ports as CSV text, for `maree importe` and `maree exporte` (format: FORMAT-CSV.md).
// One line per port with every field of its directory record; UTF-8; comma separator;
// decimal point; fields holding a comma, a quote, a line break or outer blanks are quoted.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <string>
#include <vector>

#include "Annuaire.h"
#include "Enregistrements.h"
#include "Statut.h"

namespace vendrelle {

// The header line, without its line end.
const std::string& EnteteCsvPorts();

struct PortsCsv {
    std::vector<PortPrincipal> principaux;
    std::vector<PortRattache> rattaches;
    std::vector<int> lignesPrincipaux;  // line number of each port in the file, for messages
    std::vector<int> lignesRattaches;
};

// Reads the whole text; the first bad line stops the reading with a French message naming the
// line and the field. Nothing else is checked here (names against the directory: VerifieImport).
Statut LitCsvPorts(std::istream& entree, PortsCsv& ports);
Statut LitCsvPorts(std::string_view texte, PortsCsv& ports);

// The largest file `importe` reads: 64 MiB, some four hundred thousand ports.
inline constexpr std::uintmax_t TailleMaxCsvOctets = 64u << 20;

// The whole content of a CSV file given on the command line. Only a regular file (a symbolic link
// to one too) of at most TailleMaxCsvOctets is read: a folder, a device such as /dev/zero, a pipe
// or a socket is refused before it is opened, with a French message naming it.
Statut LitFichierCsv(const std::filesystem::path& fichier, std::string& texte);

// Checks an import against the directory it goes into, before anything is written: a name given
// twice or already taken, a reference port that is neither in the directory nor in the import,
// a reference port whose tide is not semi-diurnal, a name that cannot be stored.
Statut VerifieImport(const PortsCsv& ports, const Annuaire& annuaire);

// Every port of the directory in the order of ListePort.Dat. An index entry without its record
// is skipped and named in `avertissements`.
void EcritCsvPorts(std::ostream& sortie, const Annuaire& annuaire, std::vector<std::string>& avertissements);

// One port as a CSV line (no line end).
std::string LigneCsv(const PortPrincipal& port);
std::string LigneCsv(const PortRattache& port);

}  // namespace vendrelle
