// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printed pages are drawn in twips (1/1440 inch) from the top-left corner of the printable area.
// The same drawing code serves the default printer and a PDF file.
#include <QFont>
#include <QPainter>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace vendrelle {

class Messagerie;

inline constexpr const char* MessagePasDImprimante =
    "Il n'y a actuellement pas d'imprimante connectée à l'ordinateur, ou le pilote d'imprimante est absent ou mal "
    "installé!";

// An open document: the painter's unit is the twip; fonts made by Police() keep their point size.
class DocumentImprime {
public:
    explicit DocumentImprime(std::unique_ptr<QPagedPaintDevice> support);
    ~DocumentImprime();
    DocumentImprime(const DocumentImprime&) = delete;
    DocumentImprime& operator=(const DocumentImprime&) = delete;

    QPainter& Peintre() { return peintre_; }
    double LargeurTwips() const { return largeurTwips_; }
    double HauteurTwips() const { return hauteurTwips_; }

    // A font of the given point size for this document (1 point = 20 twips).
    static QFont Police(const QString& famille, double points, bool gras = false, bool souligne = false);
    // Text with its top-left corner at (x, y) twips; returns the height of one line of that font.
    double EcritTexte(double xTwips, double yTwips, const QString& texte);
    double LargeurTexte(const QString& texte) const;
    double HauteurLigne() const;
    void TraceLigne(double x1, double y1, double x2, double y2, double epaisseurTwips);
    bool NouvellePage();
    // Ends the document (sends it to the printer or closes the file); false if that failed.
    bool Termine();

private:
    std::unique_ptr<QPagedPaintDevice> support_;
    QPainter peintre_;
    double largeurTwips_ = 0;
    double hauteurTwips_ = 0;
    bool termine_ = false;
};

// Where printed pages go. The production one follows the system's default printer.
class Imprimante {
public:
    virtual ~Imprimante() = default;
    // A4 portrait, high resolution, on the default printer; nullptr when there is no printer or its set-up fails.
    virtual std::unique_ptr<DocumentImprime> OuvreDocument(const QString& nomDocument) = 0;
    // Whether there is a printer to open a document on, without opening one.
    virtual bool EstDisponible() const = 0;
};

class ImprimanteSysteme : public Imprimante {
public:
    std::unique_ptr<DocumentImprime> OuvreDocument(const QString& nomDocument) override;
    bool EstDisponible() const override;
};

// An A4 portrait PDF file drawn by the same code as the printed page; nullptr if the file cannot be written.
std::unique_ptr<DocumentImprime> OuvreDocumentPdf(const QString& chemin, const QString& titre);

// For tests and the command line: every document goes to one PDF file (or nowhere when the path is empty,
// which behaves like a machine without a printer).
class ImprimantePdf : public Imprimante {
public:
    explicit ImprimantePdf(QString chemin) : chemin_(std::move(chemin)) {}
    std::unique_ptr<DocumentImprime> OuvreDocument(const QString& nomDocument) override;
    bool EstDisponible() const override { return !chemin_.isEmpty(); }

private:
    QString chemin_;
};

// Asks where to save a PDF; empty when the user cancels. Scriptable in tests.
class DialogueFichier {
public:
    virtual ~DialogueFichier() = default;
    virtual QString DemandeFichierPdf(QWidget* parent, const QString& nomPropose) = 0;
};

class DialogueFichierQt : public DialogueFichier {
public:
    QString DemandeFichierPdf(QWidget* parent, const QString& nomPropose) override;
};

class DialogueFichierScripte : public DialogueFichier {
public:
    QString reponse;
    QString DemandeFichierPdf(QWidget*, const QString&) override { return reponse; }
};

}  // namespace vendrelle
