// SPDX-License-Identifier: GPL-3.0-or-later
// The program: its folders (portable beside the program, or installed with the user's data in their
// own folder), the shared state, the main window, its load step and the event loop.
#include <QApplication>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Aide.h"
#include "ContexteFenetres.h"
#include "Courbe.h"
#include "Ephemeride.h"
#include "EtatApplication.h"
#include "Gestion.h"
#include "HauteurdO.h"
#include "IconeProgramme.h"
#include "Impression.h"
#include "LigneDeCommande.h"
#include "Messagerie.h"
#include "Periodes.h"
#include "Saisie_Port.h"
#include "Ressources.h"
#include "Selection_Mois.h"
#include "Selection_Port.h"
#include "frmMain.h"

using namespace vendrelle;

namespace {
std::filesystem::path VersChemin(const QString& chemin) {
    return std::filesystem::path(chemin.toStdString());
}
}  // namespace

int main(int argc, char* argv[]) {
    if (const auto code = RepondLigneDeCommande(std::vector<std::string>(argv + 1, argv + argc), std::cout))
        return *code;
    QApplication application(argc, argv);
    // The application's name only: a display name would be added to every window's caption.
    QApplication::setOrganizationName(QStringLiteral("Vendrelle"));
    QApplication::setApplicationName(QStringLiteral("Vendrelle"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vendrelle"));
    QApplication::setWindowIcon(IconeProgramme());
    InstalleTraductionsQt();
    InstallePolicesDeSubstitution();
    // The layouts are measured for this font.
    QApplication::setFont(PoliceEcran(QStringLiteral("MS Sans Serif"), 8.25));

    const std::filesystem::path programme = VersChemin(QCoreApplication::applicationDirPath());
    const Chemins chemins = DefinitCheminsProgramme(programme, DossierDonneesUtilisateurParDefaut());

    HorlogeSysteme horloge;
    EtatApplication etat(chemins, horloge);
    MessagerieQt messages;
    ImprimanteSysteme imprimante;
    DialogueFichierQt dialogues;
    ContexteFenetres contexte{etat, messages, imprimante, dialogues};

    RaccourciAide aide;
    application.installEventFilter(&aide);

    frmMain principale(contexte);
    principale.DefinitOuverture(ItemMenu::Courbe, OuvreCourbe);
    // The month picker's "&Valider" opens the monthly window over the picker.
    principale.DefinitOuverture(ItemMenu::Tables, [](ContexteFenetres& c, QWidget* proprietaire) {
        OuvreSelectionMois(c, proprietaire, OuvreEphemeride);
    });
    principale.DefinitOuverture(ItemMenu::Hauteur, OuvreHauteurdO);
    principale.DefinitOuverture(ItemMenu::Superieure, OuvreSuperieure);
    principale.DefinitOuverture(ItemMenu::Inferieure, OuvreInferieure);
    principale.DefinitOuverture(ItemMenu::Gestion, OuvreGestion);
    // The editor's "&Retour" and the selection's confirmation open the daily curve: the shell
    // joins these families of windows, which know nothing of one another.
    principale.DefinitOuverture(ItemMenu::Annuaire, [](ContexteFenetres& c, QWidget* proprietaire) {
        OuvreSaisiePort(c, proprietaire, OuvreCourbe);
    });
    principale.DefinitOuverture(ItemMenu::Recherche, [](ContexteFenetres& c, QWidget* proprietaire) {
        OuvreSelectionPort(c, proprietaire, OuvreCourbe);
    });

    if (!principale.Charge(DossierDonneesLivrees(programme) / NomDossierAnnuaireDepart)) return 1;
    principale.show();
    return application.exec();
}
