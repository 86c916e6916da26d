// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder for one test, removed with everything in it at the end.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vendrelle::test {

// Owns one unique folder for its whole lifetime and removes it with everything in it on
// destruction; tests build files in it through Chemin() or the / operator.
class DossierTemporaire {
public:
    DossierTemporaire() {
        std::string modele = (std::filesystem::temp_directory_path() / "vendrelle-XXXXXX").string();
        // mkdtemp replaces the six trailing X's in place and creates the folder, so it needs the
        // string's own writable buffer, not a copy.
        chemin_ = ::mkdtemp(modele.data());
    }
    ~DossierTemporaire() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(chemin_, ec);
    }
    // Copying is forbidden so that no two objects remove the same folder.
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::filesystem::path& Chemin() const { return chemin_; }
    std::filesystem::path operator/(const std::string& nom) const { return chemin_ / nom; }

private:
    std::filesystem::path chemin_;
};

inline std::vector<std::uint8_t> Contenu(const std::filesystem::path& fichier) {
    std::ifstream f(fichier, std::ios::binary);
    // Binary mode keeps every byte as written, with no newline translation.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void EcritContenu(const std::filesystem::path& fichier, const std::vector<std::uint8_t>& octets) {
    // Truncating drops any longer earlier content, so the file holds exactly these bytes.
    std::ofstream f(fichier, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
}

inline void EcritTexte(const std::filesystem::path& fichier, const std::string& texte) {
    EcritContenu(fichier, std::vector<std::uint8_t>(texte.begin(), texte.end()));
}

}  // namespace vendrelle::test
