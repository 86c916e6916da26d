// SPDX-License-Identifier: GPL-3.0-or-later
#include "MiseEnPageListe.h"

#include <optional>

#include "TextesCommuns.h"

namespace vendrelle {

std::string TitreListe(const std::vector<std::string>& liste) {
    if (liste.empty()) return {};
    return liste[0] + " " + (liste.size() > 1 ? liste[1] : std::string());
}

PlanListe PlaceListe(std::size_t nombreLignes, double hauteurTitreTwips, double hauteurLigneTwips,
                     double hauteurPageTwips) {
    PlanListe plan;
    plan.titre = {0, MargeGaucheListeTwips, MargeHautListeTwips};
    int page = 0;
    double position = MargeHautListeTwips + hauteurTitreTwips;
    const double basTwips = hauteurPageTwips - MargeBasListeTwips;
    for (std::size_t i = 2; i < nombreLignes; ++i) {
        double y = position + InterligneListeTwips;
        // Checked once per line: on a page too short for it, the line still takes the new page alone.
        if (y + hauteurLigneTwips > basTwips) {
            ++page;
            y = MargeHautListeTwips;
        }
        plan.lignes.push_back({page, MargeGaucheListeTwips, y});
        position = y + hauteurLigneTwips;
    }
    return plan;
}

namespace {
std::string NomFichierSur(std::string nom) {
    for (char& c : nom)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            c = '-';
    return nom + ".pdf";
}

std::string SujetEtPort(const std::string& sujet, const std::vector<std::string>& liste) {
    std::string nom = sujet;
    const std::string port = liste.empty() ? std::string() : RogneEspaces(liste[0]);
    if (!port.empty()) nom += " " + port;
    return nom;
}

std::string DeuxChiffres(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

bool EstBlanche(const std::string& ligne) { return RogneEspaces(ligne).empty(); }

// More would leave a page little room for its own lines.
constexpr std::size_t LignesSousTitreMaximum = 3;
}  // namespace

std::string NomFichierPdfListe(const std::string& sujet, const std::vector<std::string>& liste) {
    return NomFichierSur(SujetEtPort(sujet, liste));
}

std::string NomFichierPdfListe(const std::string& sujet, const std::vector<std::string>& liste, const Date& debut) {
    return NomFichierSur(SujetEtPort(sujet, liste) + " " + std::to_string(debut.annee) + "-" + DeuxChiffres(debut.mois) +
                         "-" + DeuxChiffres(debut.jour));
}

bool EstEnteteJour(const std::string& ligne) {
    static const char* const jours[] = {"LUNDI, ", "MARDI, ", "MERCREDI, ", "JEUDI, ", "VENDREDI, ", "SAMEDI, ", "DIMANCHE, "};
    const std::string texte = RogneEspaces(ligne);
    for (const char* jour : jours)
        if (texte.rfind(jour, 0) == 0) return true;
    return false;
}

PagesListe PaginationListe(const std::vector<std::string>& liste, double hauteurTitre, double hauteurLigne,
                           double hauteurPage) {
    PagesListe pages;
    pages.plan.titre = {0, MargeGaucheListeTwips, MargeHautListeTwips};
    // The lines between the title and the first day (the threshold of a period list): repeated under the
    // title of every page. A list without days has none.
    std::vector<std::size_t> sousTitre;
    std::size_t premierJour = 2;
    while (premierJour < liste.size() && !EstEnteteJour(liste[premierJour])) ++premierJour;
    if (premierJour < liste.size())
        for (std::size_t i = 2; i < premierJour && sousTitre.size() < LignesSousTitreMaximum; ++i)
            if (!EstBlanche(liste[i])) sousTitre.push_back(i);

    // Two passes: a list that needs several pages keeps room at each foot for its page number.
    for (int passe = 0; passe < 2; ++passe) {
        const bool numerote = passe == 1;
        pages.plan.lignes.clear();
        pages.entetes.clear();
        double basTwips = hauteurPage - MargeBasListeTwips;
        if (numerote) basTwips -= hauteurLigne + InterligneListeTwips;
        int page = 0;
        double position = MargeHautListeTwips + hauteurTitre;
        std::optional<std::size_t> jourCourant;
        for (std::size_t i = 2; i < liste.size(); ++i) {
            double y = position + InterligneListeTwips;
            if (y + hauteurLigne > basTwips) {
                ++page;
                EnTetePage entete;
                entete.page = page;
                entete.yTitre = MargeHautListeTwips;
                double haut = MargeHautListeTwips + hauteurTitre;
                auto repete = [&](std::size_t index) {
                    const double yRepete = haut + InterligneListeTwips;
                    entete.lignes.push_back({index, yRepete});
                    haut = yRepete + hauteurLigne;
                };
                for (std::size_t index : sousTitre) repete(index);
                // The day this page goes on with, unless the page opens on a new day of its own.
                std::size_t premiere = i;
                while (premiere < liste.size() && EstBlanche(liste[premiere])) ++premiere;
                const bool nouveauJour = premiere < liste.size() && EstEnteteJour(liste[premiere]);
                if (jourCourant && !nouveauJour) repete(*jourCourant);
                pages.entetes.push_back(std::move(entete));
                y = haut + InterligneListeTwips;
                // A page too short for its own header still takes the line, as the first page does.
            }
            pages.plan.lignes.push_back({page, MargeGaucheListeTwips, y});
            position = y + hauteurLigne;
            if (EstEnteteJour(liste[i])) jourCourant = i;
        }
        pages.nombrePages = page + 1;
        if (pages.nombrePages == 1 || numerote) break;
    }
    pages.pieds.clear();
    if (pages.nombrePages > 1)
        for (int page = 0; page < pages.nombrePages; ++page)
            pages.pieds.push_back({page, "page " + std::to_string(page + 1) + " / " + std::to_string(pages.nombrePages),
                                   hauteurPage - MargeBasListeTwips - hauteurLigne});
    return pages;
}

}  // namespace vendrelle
