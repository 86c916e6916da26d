// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program folder of its own for a test: the three data folders in a temporary directory, the seven
// files, a fixed "today", scripted message boxes, a PDF "printer" (none by default) and a scripted file dialog.
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "ContexteFenetres.h"
#include "Enregistrements.h"
#include "EtatApplication.h"
#include "Horloge.h"
#include "Impression.h"
#include "Messagerie.h"

namespace vendrelle::test {

class ProgrammeDeTest {
public:
    explicit ProgrammeDeTest(Date aujourdhui = {2024, 3, 5}, HeureDuJour heure = {10, 7, 0});

    std::filesystem::path Dossier() const;
    EtatApplication& Etat() { return *etat_; }
    ContexteFenetres& Contexte() { return *contexte_; }

    // Ports of the fixture directory: a semi-diurnal principal port with realistic constants,
    // a secondary port attached to it, and a diurnal principal port.
    static PortPrincipal PortBrest();
    static PortRattache PortConquet();
    static PortPrincipal PortDiurne();
    // Inserts the three ports above (index A to Z, data files Z to A).
    void AjoutePortsExemple();
    // ChargePortCourant as the editor does it, for a port of the fixture.
    void RendCourant(const std::string& nom);

    HorlogeFixe horloge;
    MessagerieScriptee messages;
    ImprimantePdf imprimante{QString()};  // no printer unless a test gives a path
    DialogueFichierScripte dialogues;

private:
    QTemporaryDir dossier_;
    std::unique_ptr<EtatApplication> etat_;
    std::unique_ptr<ContexteFenetres> contexte_;
};

}  // namespace vendrelle::test
