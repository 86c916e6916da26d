// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monthly tide table on one A4 page: on the default printer ("&Imprimer" of the monthly window),
// in a PDF file chosen by the user, or in a PDF file named on the command line (`maree table`).
// One drawing code for the three; what goes where comes from MiseEnPageTableMaree.
#include <QString>
#include <filesystem>

#include "Chemins.h"
#include "EphemerideLignes.h"
#include "MiseEnPageTableMaree.h"
#include "Port.h"
#include "Statut.h"

class QWidget;

namespace vendrelle {

struct ContexteFenetres;
class DocumentImprime;

// `Impression`: ImpressionCanevas, ImpressionTitre, ImpressionLune, ImpressionResultats, then Imprime,
// on an open document. False when the document could not be finished.
bool Impression(DocumentImprime& document, const Ephemeride& mois, const QString& dossierImages);

void ImpressionCanevas(DocumentImprime& document, const PageTableMaree& page);
void ImpressionTitre(DocumentImprime& document, const PageTableMaree& page);
// A missing picture leaves its cell empty.
void ImpressionLune(DocumentImprime& document, const PageTableMaree& page, const QString& dossierImages);
void ImpressionResultats(DocumentImprime& document, const PageTableMaree& page);
// Ends the document, which sends the page to the printer or closes the file.
bool Imprime(DocumentImprime& document);

// "&Imprimer": the default printer's set-up, the message when there is none, otherwise the page.
void ImprimeTableMaree(ContexteFenetres& contexte, QWidget* parent, const Ephemeride& mois);

// The same page in a PDF file whose path the user chooses; nothing when the dialog is cancelled.
void EnregistreTableMareePdf(ContexteFenetres& contexte, QWidget* parent, const Ephemeride& mois);

// `maree table PORT AAAA-MM --pdf FICHIER`: the month computed as the window computes it, drawn
// into `fichierPdf` with the moon pictures of `chemins.CheminImages`. Works without a window: when
// the process has no Qt application yet, one is made for the call on the offscreen platform.
Statut ImprimeTableMareePdf(const Port& port, int annee, int mois, const Chemins& chemins,
                            const std::filesystem::path& fichierPdf);

}  // namespace vendrelle
