// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the editor's tests, without Qt: a program folder of its own, a scripted
// interlocutor, small ports, and the bytes a directory file should hold.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Chemins.h"
#include "Enregistrements.h"
#include "EtatApplication.h"
#include "Horloge.h"
#include "SaisiePortChamps.h"
#include "SaisiePortOperations.h"

namespace vendrelle::test {

using OctetsFichier = std::vector<std::uint8_t>;

inline OctetsFichier LitFichier(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The bytes of a file holding these records, in this order.
template <class T>
OctetsFichier Octets(const std::vector<T>& enregistrements) {
    OctetsFichier o;
    for (const T& e : enregistrements) {
        const auto bloc = e.Encode();
        o.insert(o.end(), bloc.begin(), bloc.end());
    }
    return o;
}

// A program folder of its own with the seven files, "today" fixed.
class ProgrammeEssai {
public:
    ProgrammeEssai() : horloge_(Date{2024, 3, 5}) {
        std::string modele = (std::filesystem::temp_directory_path() / "vendrelle-editeur-XXXXXX").string();
        if (!::mkdtemp(modele.data())) std::abort();
        dossier_ = modele;
        etat_ = std::make_unique<EtatApplication>(DefinitChemins(dossier_), horloge_);
        if (!etat_->OuvreFichiers()) std::abort();
    }
    ~ProgrammeEssai() {
        std::error_code ec;
        std::filesystem::remove_all(dossier_, ec);
    }
    ProgrammeEssai(const ProgrammeEssai&) = delete;
    ProgrammeEssai& operator=(const ProgrammeEssai&) = delete;

    EtatApplication& Etat() { return *etat_; }
    Annuaire& Repertoire() { return etat_->Repertoire(); }

private:
    HorlogeFixe horloge_;
    std::filesystem::path dossier_;
    std::unique_ptr<EtatApplication> etat_;
};

// Answers from a queue (OK, Retry or Yes when it is empty) and keeps every question.
class InterlocuteurScripte : public Interlocuteur {
public:
    std::deque<Reponse> reponses;
    std::vector<Question> questions;

    Reponse Demande(const Question& q) override {
        questions.push_back(q);
        if (!reponses.empty()) {
            const Reponse r = reponses.front();
            reponses.pop_front();
            return r;
        }
        switch (q.genre) {
            case GenreQuestion::BoiteRecommencer: return Reponse::Recommencer;
            case GenreQuestion::Confirmation:
            case GenreQuestion::QuestionTroisVoies:
            case GenreQuestion::QuestionSuppression:
            case GenreQuestion::QuestionCascade: return Reponse::Oui;
            default: return Reponse::Ok;
        }
    }
    std::string DernierTexte() const { return questions.empty() ? std::string() : questions.back().texte; }
};

// A principal port with the given amplitudes of K1, O1, M2, S2 (the others 0).
inline PortPrincipal Principal(const std::string& nom, float k1, float o1, float m2, float s2) {
    PortPrincipal p;
    p.NomPort = nom;
    p.FuseauTables = 1;
    p.FuseauLegal = 2;
    p.Zo = 400;
    p.Amplitude[K1] = k1;
    p.Amplitude[O1] = o1;
    p.Amplitude[M2] = m2;
    p.Amplitude[S2] = s2;
    p.LatitudeDegres = "48";
    p.LatitudeMinutes = "23";
    p.LatitudeNS = "N";
    p.LongitudeDegres = "004";
    p.LongitudeMinutes = "29";
    p.LongitudeEW = "W";
    p.Fiabilite = 1;
    CalculeCoordonnees(p);
    return p;
}

// A secondary port of `reference`, with a time correction at spring high water and a height
// correction at neap low water.
inline PortRattache Rattache(const std::string& nom, const std::string& reference, float corHeurePMVE = 0.25f,
                             float corHautBMME = -0.10f) {
    PortRattache r;
    r.NomPort = nom;
    r.PortReference = reference;
    r.FuseauLegal = 1;
    r.LatitudeDegres = "47";
    r.LatitudeMinutes = "30";
    r.LatitudeNS = "N";
    r.LongitudeDegres = "003";
    r.LongitudeMinutes = "15";
    r.LongitudeEW = "W";
    r.CorHeurePMVE = corHeurePMVE;
    r.CorHautBMME = corHautBMME;
    CalculeCoordonnees(r);
    return r;
}

}  // namespace vendrelle::test
