// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a PDF shows, read back with poppler's `pdftotext -bbox`: the lines of text of each page with the
// top-left corner of their first word, in points (1 point = 20 twips).
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

namespace vendrelle::essai {

struct LignePdf {
    int page = 0;  // from 0
    double xPoints = 0, yPoints = 0;  // top-left corner of the first word
    double hauteurPoints = 0;         // height of the words' box
    QString texte;                    // the words, joined by one blank
};

struct ContenuPdf {
    bool lu = false;
    double hauteurPagePoints = 0;
    int pages = 0;
    std::vector<LignePdf> lignes;
};

inline QString DecodeEntites(QString t) {
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

inline ContenuPdf LitPdf(const QString& chemin) {
    ContenuPdf contenu;
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), chemin, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) return contenu;
    const QString xhtml = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression element(
        QStringLiteral(R"x(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" )x"
                       R"x(xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)x"));
    for (auto it = element.globalMatch(xhtml); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(2).isEmpty()) {
            contenu.hauteurPagePoints = m.captured(2).toDouble();
            ++contenu.pages;
            continue;
        }
        const double x = m.captured(3).toDouble(), y = m.captured(4).toDouble();
        const QString mot = DecodeEntites(m.captured(6));
        const int page = contenu.pages - 1;
        if (!contenu.lignes.empty() && contenu.lignes.back().page == page &&
            std::abs(contenu.lignes.back().yPoints - y) < 0.01) {
            contenu.lignes.back().texte += QLatin1Char(' ') + mot;
        } else {
            contenu.lignes.push_back({page, x, y, m.captured(5).toDouble() - y, mot});
        }
    }
    contenu.lu = true;
    return contenu;
}

}  // namespace vendrelle::essai
