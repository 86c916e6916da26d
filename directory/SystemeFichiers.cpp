// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemeFichiers.h"

#include <cerrno>
#include <cstring>

// fsync of a file and of a folder has no standard equivalent; kept to this file and FichierBrut.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vendrelle {
namespace fs = std::filesystem;
namespace {

// Builds the French failure text from the action, the file's name alone (never its folder) and the
// system's reason for `erreur`, for example "Écriture de « nom » impossible (raison).".
Statut Echec(const char* action, const fs::path& chemin, int erreur) {
    return Statut::Echec(std::string(action) + " « " + chemin.filename().string() + " » impossible (" + RaisonErreurSysteme(erreur) +
                         ").");
}

class Reel : public SystemeFichiers {
public:
    Statut Ecrit(const fs::path& fichier, const Octets& contenu) override {
        // O_TRUNC keeps a shorter new content from leaving old bytes at its end; the mode 0644
        // applies only when the file is created.
        const int fd = ::open(fichier.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return Echec("Écriture de", fichier, errno);
        std::size_t ecrit = 0;
        // write may store fewer bytes than asked, so the loop carries on from `ecrit` until every
        // byte is written; a call interrupted by a signal (EINTR) is simply retried.
        while (ecrit < contenu.size()) {
            const ssize_t n = ::write(fd, contenu.data() + ecrit, contenu.size() - ecrit);
            if (n < 0) {
                if (errno == EINTR) continue;
                // errno is saved before close, which may overwrite it.
                const int erreur = errno;
                ::close(fd);
                return Echec("Écriture de", fichier, erreur);
            }
            ecrit += static_cast<std::size_t>(n);
        }
        // The result of close is checked because close can report a write error that the writes
        // themselves did not.
        if (::close(fd) != 0) return Echec("Écriture de", fichier, errno);
        return Statut::Succes();
    }

    Statut Vide(const fs::path& fichier) override {
        const int fd = ::open(fichier.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Echec("Écriture de", fichier, errno);
        const int r = ::fsync(fd);
        const int erreur = errno;
        ::close(fd);
        return r == 0 ? Statut::Succes() : Echec("Écriture de", fichier, erreur);
    }

    Statut VideDossier(const fs::path& dossier) override {
        // A file named without a folder has an empty parent path; its folder is then the current
        // one.
        const fs::path d = dossier.empty() ? fs::path(".") : dossier;
        const int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Echec("Mise à jour du dossier", d, errno);
        const int r = ::fsync(fd);
        const int erreur = errno;
        ::close(fd);
        // Some file systems (network, FAT through FUSE) refuse fsync on a folder: nothing more can be done there.
        if (r != 0 && erreur != EINVAL && erreur != ENOTSUP) return Echec("Mise à jour du dossier", d, erreur);
        return Statut::Succes();
    }

    Statut Renomme(const fs::path& source, const fs::path& cible) override {
        // POSIX rename replaces an existing `cible` in one step, so a reader sees either the old
        // file or the new one.
        if (::rename(source.c_str(), cible.c_str()) != 0) return Echec("Remplacement de", cible, errno);
        return Statut::Succes();
    }

    Statut Supprime(const fs::path& fichier) override {
        // ENOENT counts as success, as the interface promises for a file that is already gone.
        if (::unlink(fichier.c_str()) != 0 && errno != ENOENT) return Echec("Suppression de", fichier, errno);
        return Statut::Succes();
    }
};

}  // namespace

SystemeFichiers& SystemeFichiersReel() {
    // A function-local static: one instance, built on the first call, and initialised only once
    // even under threads.
    static Reel reel;
    return reel;
}

}  // namespace vendrelle
