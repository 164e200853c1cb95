// The class's runs forked from one started runner. Starting a runner costs more than most of its
// runs: the libraries bound at load, the platform, then the font database that the first text
// drawn loads (together about 40 ms of a 65 ms run with pictures). A server started once does
// those, and for each request forks a child that runs Lancer with the request's arguments in the
// request's folder, its standard output and error captured in memory, and exits. It keeps one
// process per student: each run has the program's state to itself, as a fresh runner would, since
// the server itself never runs one (the child inherits the state of a runner that has only
// started) and nothing a child does reaches the server or the next child. The output is the same
// bytes as the runner's, started on its own with the same arguments in the same folder.
#include "Service.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <thread>

#include "Lanceur.h"
#include "platform/CanevasQt.h"
#include "platform/Champs.h"
#include "platform/FichierType.h"

namespace {

std::string LireTout(int fd) {
  std::string t;
  lseek(fd, 0, SEEK_SET);
  char tampon[65536];
  for (ssize_t n; (n = read(fd, tampon, sizeof tampon)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    t.append(tampon, size_t(n));
  }
  return t;
}

struct Requete {
  std::string Dossier;
  int64_t DelaiMs = 0;
  std::vector<std::string> Arguments;
};

// The next whole request of the input, read as it comes; nothing at its end.
std::optional<Requete> LireRequete(int entree, std::string& tampon, bool& erreur) {
  for (;;) {
    size_t p = 0;
    bool faux = false;
    Requete r;
    auto champ = [&]() { return LireChamp(tampon, p, faux); };
    auto dossier = champ(), delai = champ(), nombre = champ();
    if (faux) break;
    if (dossier && delai && nombre) {
      r.Dossier = *dossier;
      r.DelaiMs = std::atoll(delai->c_str());
      const long n = std::atol(nombre->c_str());
      bool complet = true;
      for (long k = 0; k < n && complet; ++k) {
        auto a = champ();
        if (faux) break;
        if (!a)
          complet = false;
        else
          r.Arguments.push_back(*a);
      }
      if (faux) break;
      if (complet) {
        tampon.erase(0, p);
        return r;
      }
    }
    char morceau[65536];
    const ssize_t n = read(entree, morceau, sizeof morceau);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    tampon.append(morceau, size_t(n));
  }
  erreur = true;
  return std::nullopt;
}

// The child: the run, as main runs it, its outputs on the two memory files.
[[noreturn]] void Enfant(const Requete& r, int sortie, int erreurs, int entree, int reponse) {
  // The server's own ends first (they may be 0 and 1), then the child's: nothing to read, its
  // outputs in memory.
  close(entree);
  close(reponse);
  const int rien = open("/dev/null", O_RDONLY);
  if (rien >= 0 && rien != 0) {
    dup2(rien, 0);
    close(rien);
  }
  dup2(sortie, 1);
  dup2(erreurs, 2);
  close(sortie);
  close(erreurs);
  int code = 1;
  if (chdir(r.Dossier.c_str()) != 0) {
    std::cerr << "grafsim-run: cannot enter the folder " << r.Dossier << '\n';
  } else {
    try {
      code = Lancer(r.Arguments, std::cout, std::cerr);
    } catch (const std::exception& e) {
      std::cerr << "Erreur: " << e.what() << '\n';
    }
  }
  std::cout.flush();
  std::cerr.flush();
  // Nothing of the server's to tear down: the process ends here.
  _exit(code);
}

// The font database, loaded as the first text drawn loads it, before any child is forked.
void Prechauffer() {
  QImage image(16, 16, QImage::Format_RGB32);
  CanevasQt surface(&image);
  surface.EcrireTexte(0, 0, "Ag");
}

}  // namespace

int Servir(int entree, int sortie) {
  signal(SIGPIPE, SIG_IGN);
  Prechauffer();
  std::string tampon;
  bool erreur = false;
  while (auto r = LireRequete(entree, tampon, erreur)) {
    const int fdSortie = memfd_create("sortie", MFD_CLOEXEC);
    const int fdErreurs = memfd_create("erreurs", MFD_CLOEXEC);
    if (fdSortie < 0 || fdErreurs < 0) return 1;
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) Enfant(*r, fdSortie, fdErreurs, entree, sortie);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(r->DelaiMs);
    int etat = 0;
    bool horsDelai = false;
    for (;;) {
      const pid_t w = waitpid(pid, &etat, r->DelaiMs > 0 ? WNOHANG : 0);
      if (w == pid) break;
      if (w < 0 && errno != EINTR) break;
      if (r->DelaiMs > 0 && std::chrono::steady_clock::now() >= limite) {
        kill(pid, SIGKILL);
        while (waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
        }
        horsDelai = true;
        break;
      }
      if (w == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string reponse;
    EcrireChamp(reponse, std::to_string(WIFEXITED(etat) ? WEXITSTATUS(etat) : -1));
    EcrireChamp(reponse, std::to_string(WIFSIGNALED(etat) ? WTERMSIG(etat) : 0));
    EcrireChamp(reponse, horsDelai ? "1" : "0");
    EcrireChamp(reponse, LireTout(fdSortie));
    EcrireChamp(reponse, LireTout(fdErreurs));
    close(fdSortie);
    close(fdErreurs);
    if (!EcrireTout(sortie, reponse)) return 1;
  }
  return erreur ? 2 : 0;
}
