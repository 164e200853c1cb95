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
  std::string dossier = DossierDe(chemin);
  std::string modele = dossier + "/." + NomSansDossier(chemin) + ".XXXXXX";
  std::vector<char> nom(modele.begin(), modele.end());
  nom.push_back('\0');
  int fd = ::mkstemp(nom.data());
  if (fd < 0) throw ErreurES(chemin + ": cannot be created (" + Raison() + ")");
  std::string temporaire(nom.data());
  auto echec = [&](const char* quoi) {
    std::string r = Raison();
    ::close(fd);
    ::unlink(temporaire.c_str());
    throw ErreurES(chemin + ": " + quoi + " (" + r + ")");
  };
  size_t fait = 0;
  while (fait < octets.size()) {
    ssize_t n = ::write(fd, octets.data() + fait, octets.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) echec("write failed");
    fait += size_t(n);
  }
  if (::fchmod(fd, ModeVoulu(chemin)) != 0) echec("cannot set its rights");
  if (::fsync(fd) != 0) echec("write failed");
  if (::close(fd) != 0) {
    std::string r = Raison();
    ::unlink(temporaire.c_str());
    throw ErreurES(chemin + ": write failed (" + r + ")");
  }
  if (::rename(temporaire.c_str(), chemin.c_str()) != 0) {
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
