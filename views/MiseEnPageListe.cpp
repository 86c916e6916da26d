/*
 * Computes the layout of the printed list in twips without any painter: the title text, each
 * line's page and position, and the PDF file name.
 */
#include "MiseEnPageListe.h"

#include "TextesCommuns.h"

namespace vendrelle {

std::string TitreListe(const std::vector<std::string>& liste) {
    if (liste.empty()) return {};
    // A list with a single entry still gets the separating space, so "A" gives "A ".
    return liste[0] + " " + (liste.size() > 1 ? liste[1] : std::string());
}

PlanListe PlaceListe(std::size_t nombreLignes, double hauteurTitreTwips, double hauteurLigneTwips,
                     double hauteurPageTwips) {
    PlanListe plan;
    plan.titre = {0, MargeGaucheListeTwips, MargeHautListeTwips};
    int page = 0;
    // position holds the bottom of the last item placed, which starts as the bottom of the title.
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

std::string NomFichierPdfListe(const std::string& sujet, const std::vector<std::string>& liste) {
    std::string nom = sujet;
    // The first entry is trimmed, so an entry made only of spaces adds nothing to the name.
    const std::string port = liste.empty() ? std::string() : RogneEspaces(liste[0]);
    if (!port.empty()) nom += " " + port;
    // Characters that file names may not contain become '-', so the subject "1/2" gives "1-2.pdf".
    for (char& c : nom)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            c = '-';
    return nom + ".pdf";
}

}  // namespace vendrelle
