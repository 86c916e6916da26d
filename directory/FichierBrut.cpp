// SPDX-License-Identifier: GPL-3.0-or-later
#include "FichierBrut.h"

#include <cerrno>
#include <fstream>
#include <system_error>

// The flush to the disk and the atomic rename need the system calls the standard library
// does not offer (fsync); they are kept to this one file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vendrelle {
namespace fs = std::filesystem;
namespace {

// Wraps an errno into the failure status named after the live file. Every failed step of a
// replacement then gives the same message, whichever step it was.
Statut EchecEcriture(const fs::path& vivant, int erreur) {
    return Statut::Echec(MessageEcritureImpossible(vivant, RaisonErreurSysteme(erreur)));
}

}  // namespace

// Maps the errno values that file creation and writing most often meet to a short French reason.
// Any other value falls back to "erreur du système n° " followed by the raw number.
std::string RaisonErreurSysteme(int erreur) {
    switch (erreur) {
        case ENOSPC:
        case EDQUOT: return "le disque est plein";
        case EROFS: return "le disque est protégé en écriture";
        case EACCES:
        case EPERM: return "l'accès au dossier est refusé";
        case ENOENT: return "fichier ou dossier absent";
        case EISDIR: return "un dossier porte le nom du fichier";
        case EIO: return "erreur de lecture ou d'écriture sur le disque";
        default: return "erreur du système n° " + std::to_string(erreur);
    }
}

// Only the file name goes into the message, never its folder.
std::string MessageEcritureImpossible(const fs::path& chemin, const std::string& raison) {
    return "Impossible d'enregistrer le fichier « " + chemin.filename().string() + " » (" + raison +
           "). Le fichier précédent est conservé.";
}

// A missing path, a folder, a path whose status cannot be read, and any error from file_size all
// give 0. Callers can therefore divide the result by a record length without checking first.
std::uintmax_t TailleFichier(const fs::path& chemin) {
    std::error_code ec;
    if (!fs::is_regular_file(chemin, ec)) return 0;
    const std::uintmax_t taille = fs::file_size(chemin, ec);
    return ec ? 0 : taille;
}

Statut LitOctets(const fs::path& chemin, Octets& contenu) {
    // The largest size_t as length means "up to the end". The range overload clamps it to what the
    // file holds.
    return LitOctets(chemin, 0, static_cast<std::size_t>(-1), contenu);
}

Statut LitOctets(const fs::path& chemin, std::uintmax_t debut, std::size_t longueur, Octets& contenu) {
    contenu.clear();
    std::error_code ec;
    // A missing file succeeds with empty content, while an existing path that is not a regular
    // file fails.
    if (!fs::exists(chemin, ec)) return Statut::Succes();
    if (!fs::is_regular_file(chemin, ec))
        return Statut::Echec("Le fichier « " + chemin.filename().string() + " » ne peut pas être lu.");
    const std::uintmax_t taille = TailleFichier(chemin);
    // A start at or past the end reads nothing and still succeeds.
    if (debut >= taille) return Statut::Succes();
    const std::uintmax_t disponible = taille - debut;
    // Clamps the read to the bytes after debut. For example, taille 100, debut 90 and longueur 20
    // give n = 10.
    const std::size_t n = disponible < longueur ? static_cast<std::size_t>(disponible) : longueur;
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return Statut::Echec("Le fichier « " + chemin.filename().string() + " » ne peut pas être lu.");
    contenu.resize(n);
    f.seekg(static_cast<std::streamoff>(debut));
    f.read(reinterpret_cast<char*>(contenu.data()), static_cast<std::streamsize>(n));
    // A file that shrank meanwhile is read as far as it goes.
    contenu.resize(static_cast<std::size_t>(f.gcount()));
    return Statut::Succes();
}

Statut CreeSiAbsent(const fs::path& chemin) {
    std::error_code ec;
    if (fs::exists(chemin, ec)) {
        if (fs::is_regular_file(chemin, ec)) return Statut::Succes();
        return Statut::Echec("Le fichier « " + chemin.filename().string() + " » ne peut pas être ouvert : un dossier porte son nom.");
    }
    // Opened without O_TRUNC or O_EXCL, so a file created by someone else between the exists test
    // and this open keeps its content.
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Statut::Echec("Impossible de créer le fichier « " + chemin.filename().string() + " » (" + RaisonErreurSysteme(errno) + ").");
    ::close(fd);
    return Statut::Succes();
}

Statut RemplaceAtomiquement(const fs::path& vivant, const fs::path& provisoire, const Octets& contenu,
                            const CrochetAvantRenommage& crochet) {
    // A leftover temporary file of an earlier run is simply overwritten.
    const int fd = ::open(provisoire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return EchecEcriture(vivant, errno);

    // Used only while fd is still open: it closes it, removes the temporary file and reports the
    // given errno against the live file.
    auto abandonne = [&](int erreur) {
        ::close(fd);
        ::unlink(provisoire.c_str());
        return EchecEcriture(vivant, erreur);
    };

    struct stat etat {};
    // Gives the temporary file the live file's permission bits so the rename does not change them.
    // With no live file, the mode from open (subject to the umask) stays.
    if (::stat(vivant.c_str(), &etat) == 0) ::fchmod(fd, etat.st_mode & 07777);

    std::size_t ecrit = 0;
    // write may store fewer bytes than asked, so the loop resumes from ecrit. An interrupted call
    // (EINTR) is retried.
    while (ecrit < contenu.size()) {
        const ssize_t n = ::write(fd, contenu.data() + ecrit, contenu.size() - ecrit);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandonne(errno);
        }
        ecrit += static_cast<std::size_t>(n);
    }
    // The content must be on the disk before the rename. Otherwise a crash just after it could
    // leave the live name on incomplete data.
    if (::fsync(fd) != 0) return abandonne(errno);
    if (::close(fd) != 0) {
        // errno is saved first because unlink may change it. abandonne is not used here since fd
        // is already closed.
        const int erreur = errno;
        ::unlink(provisoire.c_str());
        return EchecEcriture(vivant, erreur);
    }

    // The hook runs once the temporary file is complete and closed. Its own failure status is
    // returned as is, not turned into a write message.
    if (crochet) {
        if (Statut s = crochet(); !s) {
            ::unlink(provisoire.c_str());
            return s;
        }
    }

    // rename swaps the live file for the temporary one in one step, since both are in the same
    // folder.
    if (::rename(provisoire.c_str(), vivant.c_str()) != 0) {
        const int erreur = errno;
        ::unlink(provisoire.c_str());
        return EchecEcriture(vivant, erreur);
    }

    // The rename itself reaches the disk with the folder's entry.
    const fs::path dossier = vivant.has_parent_path() ? vivant.parent_path() : fs::path(".");
    const int fdDossier = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or flush the folder does not fail the call, because the rename has already
    // taken place.
    if (fdDossier >= 0) {
        ::fsync(fdDossier);
        ::close(fdDossier);
    }
    return Statut::Succes();
}

}  // namespace vendrelle
