// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing the result list of a period window on the default printer, and saving the same pages as a
// PDF file: one drawing code for both.
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace vendrelle {

struct ContexteFenetres;
class DocumentImprime;

inline constexpr const char* MessageImpressionInachevee =
    "L'impression n'a pas pu être terminée : la liste n'a peut-être pas été imprimée entièrement.";
inline constexpr const char* MessagePdfNonEnregistre =
    "Le fichier PDF n'a pas pu être enregistré. Vérifiez le dossier choisi et l'espace disponible.";

// Font of the printed lists.
inline constexpr const char* PoliceListe = "MS Sans Serif";

// Draws the list on an open document: title, then lines 2 and after, on as many pages as needed.
void DessineListe(DocumentImprime& document, const std::vector<std::string>& liste);

// Before any list has been computed: "&Impresssion" says there is no printer when there is none, else
// that there is nothing to print yet; saving says there is nothing to save yet.
inline constexpr const char* MessageRienAImprimer =
    "Il n'y a encore rien à imprimer : calculez d'abord la liste avec « Appliquer ».";
inline constexpr const char* MessageRienAEnregistrer =
    "Il n'y a encore rien à enregistrer : calculez d'abord la liste avec « Appliquer ».";

// "&Impresssion": for an empty list, one of the messages above; otherwise the default printer's set-up,
// with the printer message when it fails, then the pages. The list is looked at before the printer is
// opened because a document, once opened on a real printer, leaves it as a blank page even when nothing
// is drawn.
void ImprimeListe(ContexteFenetres& contexte, QWidget* parent, const std::vector<std::string>& liste);

// The same pages in a PDF file whose path the user chooses; `nomPropose` is the name the dialog offers
// (NomFichierPdfListe). Nothing for a cancelled dialog.
void EnregistreListePdf(ContexteFenetres& contexte, QWidget* parent, const std::vector<std::string>& liste,
                        const std::string& nomPropose);

}  // namespace vendrelle
