// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The complete constants of the principal ports: every constituent of a port's station (name, amplitude,
// Greenwich phase lag), beside the ten that its record keeps.
//
// They live in the side file "PortComposantes.csv" of the folder "Repertoire ports", keyed by port name; the
// three record files do not change. The side file is the CSV text that `maree exporte` writes for them
// (cli/FORMAT-CSV.md, second file): UTF-8, the header line
//     nom,composante,amplitude_mm,situation_deg
// then one constituent a line: the port's stored name, the constituent's name as the database spells it, its
// amplitude in millimetres and its Greenwich phase lag in degrees of universal time, whatever the port's
// FuseauTables. Ports follow the order of names (A to Z), each port's lines together. A port without lines
// has no complete constants: its heights come from its ten constituents.
//
// The side file belongs to the directory: it is written only by ModificationAnnuaire, in the same
// transaction as the records (import, editor, rename, deletion, restore, first start). A file of the
// header alone is a directory without complete constants (a transaction replaces files, it never
// removes one).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "HauteurComplete.h"
#include "Port.h"
#include "Statut.h"

namespace vendrelle {

inline constexpr const char* NomFichierComposantes = "PortComposantes.csv";
// Left by the separate atomic write of earlier versions: only ever removed now.
inline constexpr const char* NomProvisoireComposantes = "PortComposantesProvisoire.csv";

struct ComposantesPort {
    std::string NomPort;  // stored form (NomStocke)
    std::vector<ComposanteHarmonique> Composantes;
    int Ligne = 0;        // first line in the text read, for messages
};

// The header line, without its line end.
const std::string& EnteteCsvComposantes();

// Reads the whole text. Lines of one port are gathered (they need not follow each other); the first bad line
// stops the reading with a French message naming the line and the field: a field missing or extra, an empty
// name, a constituent given twice for a port, an amplitude outside 0..99999 mm, a phase outside -360..720.
Statut LitCsvComposantes(std::istream& entree, std::vector<ComposantesPort>& ports);

// What can be used of a damaged text: every port none of whose lines is bad, as LitComposantesDuPort reads
// them; `lignesEcartees` counts the bad lines (a missing or wrong header counts as one).
std::vector<ComposantesPort> LitComposantesLisibles(std::string_view texte, int& lignesEcartees);

// The text of the side file for these ports: sorted by the order of names, numbers in their shortest exact form.
std::string TexteCsvComposantes(std::vector<ComposantesPort> ports);

// The complete constants of one port from the side file of `repertoire`; nothing when the file or the port is
// missing, or when the file cannot be read (the port then simply uses its ten constituents).
std::optional<std::vector<ComposanteHarmonique>> LitComposantesDuPort(const std::filesystem::path& repertoire,
                                                                       std::string_view nom);

// The same from the side file's text already read.
std::optional<std::vector<ComposanteHarmonique>> ComposantesDuPortDansTexte(std::string_view texte,
                                                                             std::string_view nom);

// Every port of the side file; an empty list when the file is missing.
Statut LitFichierComposantes(const std::filesystem::path& repertoire, std::vector<ComposantesPort>& ports);

// Whether a set belongs to a port with these ten constants: the amplitudes of K1, O1, M2, N2 and S2 agree to
// the millimetre. A set left by another port of the same name (deleted, then typed again) is not used.
bool CompleteCorrespond(const std::vector<ComposanteHarmonique>& composantes,
                        const std::array<float, NombreComposantes>& amplitudesDix);

}  // namespace vendrelle
