#include "platform/FichierType.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Erreurs.h"

namespace {
std::string Raison() {
  return std::strerror(errno);
}

std::string DossierDe(const std::string& chemin) {
  auto p = chemin.find_last_of('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return chemin.substr(0, p);
}

// The mode a new file gets: that of the file it replaces, else the usual one under the umask.
mode_t ModeVoulu(const std::string& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t masque = ::umask(0);
  ::umask(masque);
  return 0666 & ~masque;
}

// The file a path leads to: the path itself, or the end of the chain of symbolic links that
// starts there (a link may lead to a file that does not exist yet: the save creates it).
std::string CibleDe(const std::string& chemin) {
  std::string c = chemin;
  // As the system does, a chain of more than 40 links is taken for a loop.
  for (int i = 0; i <= 40; ++i) {
    struct stat st {};
    if (::lstat(c.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return c;
    std::vector<char> lien(size_t(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = ::readlink(c.c_str(), lien.data(), lien.size());
    if (n <= 0 || size_t(n) >= lien.size()) return c;
    std::string vers(lien.data(), size_t(n));
    c = vers.front() == '/' ? vers : DossierDe(c) + "/" + vers;
  }
  throw ErreurES(chemin + ": cannot be created (" + std::strerror(ELOOP) + ")");
}

bool EcrireTout(int fd, const std::vector<uint8_t>& octets) {
  size_t fait = 0;
  while (fait < octets.size()) {
    ssize_t n = ::write(fd, octets.data() + fait, octets.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    fait += size_t(n);
  }
  return true;
}

// The save without a temporary: the existing file is rewritten and cut to its new length. Its
// rights, owner and links stay as they were; a failure midway leaves it damaged, the price of a
// folder that cannot take a new file.
void EcrireSurPlace(const std::string& chemin, const std::string& cible,
                    const std::vector<uint8_t>& octets) {
  int fd = ::open(cible.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw ErreurES(chemin + ": cannot be created (" + Raison() + ")");
  auto echec = [&](const char* quoi) {
    std::string r = Raison();
    ::close(fd);
    throw ErreurES(chemin + ": " + quoi + " (" + r + ")");
  };
  if (!EcrireTout(fd, octets)) echec("write failed");
  if (::ftruncate(fd, off_t(octets.size())) != 0) echec("write failed");
  if (::fsync(fd) != 0) echec("write failed");
  if (::close(fd) != 0) throw ErreurES(chemin + ": write failed (" + Raison() + ")");
}
}  // namespace

std::optional<std::vector<uint8_t>> LireFichier(const std::string& chemin) {
  int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> octets;
  uint8_t tampon[65536];
  for (;;) {
    ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::string r = Raison();
      ::close(fd);
      throw ErreurES(chemin + ": read failed (" + r + ")");
    }
    if (n == 0) break;
    octets.insert(octets.end(), tampon, tampon + n);
  }
  ::close(fd);
  return octets;
}

void EcrireFichier(const std::string& chemin, const std::vector<uint8_t>& octets) {
  const std::string cible = CibleDe(chemin);
  struct stat st {};
  const bool existe = ::stat(cible.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (existe && st.st_nlink > 1) return EcrireSurPlace(chemin, cible, octets);
  std::string dossier = DossierDe(cible);
  std::string modele = dossier + "/." + NomSansDossier(cible) + ".XXXXXX";
  std::vector<char> nom(modele.begin(), modele.end());
  nom.push_back('\0');
  int fd = CreerTemporaire ? CreerTemporaire(nom.data()) : ::mkstemp(nom.data());
  if (fd < 0) {
    // A folder closed to us may still hold a file we can write.
    if (existe && (errno == EACCES || errno == EPERM || errno == EROFS))
      return EcrireSurPlace(chemin, cible, octets);
    throw ErreurES(chemin + ": cannot be created (" + Raison() + ")");
  }
  std::string temporaire(nom.data());
  auto echec = [&](const char* quoi) {
    std::string r = Raison();
    ::close(fd);
    ::unlink(temporaire.c_str());
    throw ErreurES(chemin + ": " + quoi + " (" + r + ")");
  };
  // The replacement belongs to the owner of the file it replaces; when that cannot be given, the
  // file is written in place, which keeps it.
  if (existe && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
      ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    ::close(fd);
    ::unlink(temporaire.c_str());
    return EcrireSurPlace(chemin, cible, octets);
  }
  if (!EcrireTout(fd, octets)) echec("write failed");
  if (::fchmod(fd, ModeVoulu(cible)) != 0) echec("cannot set its rights");
  if (::fsync(fd) != 0) echec("write failed");
  if (::close(fd) != 0) {
    std::string r = Raison();
    ::unlink(temporaire.c_str());
    throw ErreurES(chemin + ": write failed (" + r + ")");
  }
  if (::rename(temporaire.c_str(), cible.c_str()) != 0) {
    std::string r = Raison();
    ::unlink(temporaire.c_str());
    throw ErreurES(chemin + ": cannot be replaced (" + r + ")");
  }
  // The rename itself reaches the disk with the folder.
  int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
}

std::string NomSansDossier(const std::string& chemin) {
  auto p = chemin.find_last_of('/');
  return p == std::string::npos ? chemin : chemin.substr(p + 1);
}
