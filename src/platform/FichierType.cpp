#include "platform/FichierType.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Erreurs.h"

namespace {
std::string Raison(int e = errno) {
  return std::strerror(e);
}

[[noreturn]] void RefusLecture(const std::string& chemin, const std::string& raison) {
  throw ErreurFichier("cannot open " + chemin + ": " + raison, chemin, raison);
}

[[noreturn]] void RefusEcriture(const std::string& chemin, const std::string& raison) {
  throw ErreurFichier("cannot write " + chemin + ": " + raison, chemin, raison);
}

// A file larger than its kind allows: "f.g7: 20971520 bytes, more than the 71855 of a chart".
[[noreturn]] void Trop(const std::string& chemin, const std::string& raison) {
  throw ErreurFichier(chemin + ": " + raison, chemin, raison);
}

// What a path that is not a regular file is, for the refusal of a read.
std::string Nature(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode)) return "a character device, not a regular file";
  if (S_ISBLK(mode)) return "a block device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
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

// Where the symbolic link at `c` leads (a relative link from its folder); nothing when `c` is not
// a link.
std::optional<std::string> LienSuivant(const std::string& c) {
  struct stat st {};
  if (::lstat(c.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
  std::vector<char> lien(size_t(st.st_size > 0 ? st.st_size : 255) + 1);
  ssize_t n = ::readlink(c.c_str(), lien.data(), lien.size());
  if (n <= 0 || size_t(n) >= lien.size()) return std::nullopt;
  std::string vers(lien.data(), size_t(n));
  return vers.front() == '/' ? vers : DossierDe(c) + "/" + vers;
}

// The file a path leads to: the path itself, or the end of the chain of symbolic links that
// starts there (a link may lead to a file that does not exist yet: the save creates it).
std::string CibleDe(const std::string& chemin) {
  std::string c = chemin;
  // As the system does, a chain of more than 40 links is taken for a loop.
  for (int i = 0; i <= 40; ++i) {
    auto suivant = LienSuivant(c);
    if (!suivant) return c;
    c = *suivant;
  }
  RefusEcriture(chemin, Raison(ELOOP));
}

}  // namespace

bool EcrireTout(int fd, const uint8_t* octets, size_t taille) {
  size_t fait = 0;
  while (fait < taille) {
    ssize_t n = EcrireBloc ? EcrireBloc(fd, octets + fait, taille - fait)
                           : ::write(fd, octets + fait, taille - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    fait += size_t(n);
  }
  return true;
}

namespace {

bool EcrireTout(int fd, const std::vector<uint8_t>& octets) {
  return ::EcrireTout(fd, octets.data(), octets.size());
}

// The whole content of an open regular file of `taille` bytes, from its start.
bool LireTout(int fd, size_t taille, std::vector<uint8_t>& octets) {
  octets.resize(taille);
  size_t fait = 0;
  while (fait < taille) {
    ssize_t n = ::pread(fd, octets.data() + fait, taille - fait, off_t(fait));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // cut shorter meanwhile
    fait += size_t(n);
  }
  octets.resize(fait);
  return true;
}

// Writes `octets` over the start of the open file and cuts it to their length.
bool Reecrire(int fd, const std::vector<uint8_t>& octets) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && EcrireTout(fd, octets) &&
         ::ftruncate(fd, off_t(octets.size())) == 0 && ::fsync(fd) == 0;
}

// The old content of a file written in place is kept in memory: beyond this it is refused.
constexpr size_t MaxCopieDeCote = size_t(256) << 20;

// The save without a temporary: the same file rewritten, so its rights, owner and links stay as
// they were. Its old content is read aside first and the room for the new one reserved, so that
// a full disk is usually seen before any byte changes; a write that still fails puts the old
// content back over the blocks it held.
void EcrireSurPlace(const std::string& chemin, const std::string& cible,
                    const std::vector<uint8_t>& octets) {
  int fd = ::open(cible.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) RefusEcriture(chemin, Raison());
  auto echec = [&](const std::string& r) {
    ::close(fd);
    RefusEcriture(chemin, r);
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) echec(Raison());
  if (size_t(st.st_size) > MaxCopieDeCote)
    echec("it must be written in place and is too large to be kept aside meanwhile");
  std::vector<uint8_t> ancien;
  if (!LireTout(fd, size_t(st.st_size), ancien)) echec(Raison());
  if (octets.size() > ancien.size()) {
    int e = ::posix_fallocate(fd, 0, off_t(octets.size()));
    if (e != 0 && e != EOPNOTSUPP && e != EINVAL) {
      // The reservation may have grown the file: it goes back to its length.
      (void)!::ftruncate(fd, off_t(ancien.size()));
      echec(Raison(e));
    }
  }
  if (!Reecrire(fd, octets)) {
    const std::string r = Raison();
    if (!Reecrire(fd, ancien))
      echec(r + "; its old content could not be put back (" + Raison() + ")");
    echec(r);
  }
  if (::close(fd) != 0) RefusEcriture(chemin, Raison());
}

// Whether the path leads through /proc to a file another program opened (/dev/stdout, /dev/fd/1
// and /proc/self/fd/1 are links to a descriptor): such a file is written as it stands, never
// replaced, since the name a rename would give it is not the file the other end holds.
bool PasseParProc(const std::string& chemin) {
  std::optional<std::string> c = chemin;
  for (int i = 0; c && i <= 40; ++i) {
    if (c->rfind("/proc/", 0) == 0) return true;
    char* dossier = ::realpath(DossierDe(*c).c_str(), nullptr);
    const bool proc = dossier && std::string(dossier).rfind("/proc/", 0) == 0;
    std::free(dossier);
    if (proc) return true;
    c = LienSuivant(*c);
  }
  return false;
}

// The descriptor of this process a path names: /dev/stdout and /dev/stderr, /dev/fd/N,
// /proc/self/fd/N. Written to as it stands, it needs no right to open the file again (a pipe or
// a socket another user made, which /proc would refuse to open) and shares its offset.
std::optional<int> DescripteurNomme(const std::string& chemin) {
  if (chemin == "/dev/stdout") return 1;
  if (chemin == "/dev/stderr") return 2;
  for (const std::string& debut : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                   "/proc/" + std::to_string(::getpid()) + "/fd/"}) {
    if (chemin.rfind(debut, 0) != 0) continue;
    const std::string n = chemin.substr(debut.size());
    if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    const int fd = std::stoi(n);
    return ::fcntl(fd, F_GETFD) >= 0 ? std::optional<int>(fd) : std::nullopt;
  }
  return std::nullopt;
}

// The write to what is not a regular file: opened as it stands (a FIFO waits for its reader),
// written, and flushed where the device can be.
void EcrireDirectement(const std::string& chemin, const std::vector<uint8_t>& octets) {
  if (auto nomme = DescripteurNomme(chemin)) {
    if (!EcrireTout(*nomme, octets)) RefusEcriture(chemin, Raison());
    return;
  }
  int fd = ::open(chemin.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) RefusEcriture(chemin, Raison());
  if (!EcrireTout(fd, octets) || (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)) {
    const std::string r = Raison();
    ::close(fd);
    RefusEcriture(chemin, r);
  }
  if (::close(fd) != 0) RefusEcriture(chemin, Raison());
}
}  // namespace

TFichierLu LireDebut(const std::string& chemin, TBorne borne) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) RefusLecture(chemin, Raison());
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const std::string r = S_ISREG(st.st_mode) ? Raison() : Nature(st.st_mode);
    ::close(fd);
    RefusLecture(chemin, r);
  }
  TFichierLu lu;
  // One byte past the kind's size tells a longer file, whatever its size said.
  const size_t voulu = borne.Octets + 1;
  lu.Octets.resize(st.st_size > 0 && size_t(st.st_size) < voulu ? size_t(st.st_size) : voulu);
  size_t fait = 0;
  for (;;) {
    if (fait == lu.Octets.size()) {
      if (fait >= voulu) break;
      lu.Octets.resize(std::min(voulu, fait + 65536));
    }
    ssize_t n = ::read(fd, lu.Octets.data() + fait, lu.Octets.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string r = Raison();
      ::close(fd);
      RefusLecture(chemin, r);
    }
    if (n == 0) break;
    fait += size_t(n);
  }
  ::close(fd);
  lu.Plus = fait > borne.Octets;
  lu.Octets.resize(std::min(fait, borne.Octets));
  return lu;
}

std::vector<uint8_t> LireFichier(const std::string& chemin, TBorne borne) {
  struct stat st {};
  // Refused at once when the size says so; the bounded read catches a file that grew meanwhile.
  if (::stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) > borne.Octets)
    Trop(chemin, std::to_string(st.st_size) + " bytes, more than the " +
                     std::to_string(borne.Octets) + " of " + borne.Genre);
  TFichierLu lu = LireDebut(chemin, borne);
  if (lu.Plus)
    Trop(chemin, "more than the " + std::to_string(borne.Octets) + " bytes of " + borne.Genre);
  return std::move(lu.Octets);
}

std::optional<std::vector<uint8_t>> EssayerLireFichier(const std::string& chemin, TBorne borne,
                                                       std::string* raison) {
  try {
    return LireFichier(chemin, borne);
  } catch (const ErreurES& e) {
    if (raison) *raison = e.what();
    return std::nullopt;
  }
}

void EcrireFichier(const std::string& chemin, std::string_view texte) {
  EcrireFichier(chemin, std::vector<uint8_t>(texte.begin(), texte.end()));
}

void EcrireFichier(const std::string& chemin, const std::vector<uint8_t>& octets) {
  struct stat st {};
  const bool existe = ::stat(chemin.c_str(), &st) == 0;
  if (existe && S_ISDIR(st.st_mode)) RefusEcriture(chemin, Raison(EISDIR));
  if ((existe && !S_ISREG(st.st_mode)) || (existe && PasseParProc(chemin)))
    return EcrireDirectement(chemin, octets);
  const std::string cible = CibleDe(chemin);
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
    RefusEcriture(chemin, Raison());
  }
  std::string temporaire(nom.data());
  auto echec = [&](const std::string& r) {
    ::close(fd);
    ::unlink(temporaire.c_str());
    RefusEcriture(chemin, r);
  };
  // The replacement belongs to the owner of the file it replaces; when that cannot be given, the
  // file is written in place, which keeps it.
  if (existe && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
      ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    ::close(fd);
    ::unlink(temporaire.c_str());
    return EcrireSurPlace(chemin, cible, octets);
  }
  if (!EcrireTout(fd, octets)) echec(Raison());
  if (::fchmod(fd, ModeVoulu(cible)) != 0) echec(Raison());
  if (::fsync(fd) != 0) echec(Raison());
  if (::close(fd) != 0) {
    const std::string r = Raison();
    ::unlink(temporaire.c_str());
    RefusEcriture(chemin, r);
  }
  if (::rename(temporaire.c_str(), cible.c_str()) != 0) {
    const std::string r = Raison();
    ::unlink(temporaire.c_str());
    RefusEcriture(chemin, r);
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
