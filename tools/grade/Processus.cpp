#include "Processus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>

extern char** environ;

namespace {

using Horloge = std::chrono::steady_clock;

struct EnCours {
  size_t Tache = 0;
  pid_t Pid = -1;
  int Sortie = -1, Erreurs = -1;           // the read ends, -1 once at their end
  std::optional<Horloge::time_point> Fin;  // when its time is up
};

// Ends a task whose time is up. Its outputs are closed at once: anything it started and that
// still holds them open cannot keep the grader waiting.
void Tuer(EnCours& e, TFinTache& fin) {
  kill(e.Pid, SIGKILL);
  for (int* fd : {&e.Sortie, &e.Erreurs})
    if (*fd >= 0) {
      close(*fd);
      *fd = -1;
    }
  fin.HorsDelai = true;
}

bool Demarrer(const TTache& t, EnCours& e, TFinTache& fin) {
  int sortie[2], erreurs[2];
  if (pipe2(sortie, O_CLOEXEC) != 0) return false;
  if (pipe2(erreurs, O_CLOEXEC) != 0) {
    close(sortie[0]);
    close(sortie[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sortie[1], 1);
  posix_spawn_file_actions_adddup2(&actions, erreurs[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!t.Dossier.empty()) posix_spawn_file_actions_addchdir_np(&actions, t.Dossier.c_str());
  std::vector<char*> argv;
  for (const auto& a : t.Arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int r = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(sortie[1]);
  close(erreurs[1]);
  if (r != 0) {
    close(sortie[0]);
    close(erreurs[0]);
    fin.Erreurs = "cannot start " + t.Arguments[0];
    return false;
  }
  e.Pid = pid;
  e.Sortie = sortie[0];
  e.Erreurs = erreurs[0];
  fin.Lance = true;
  return true;
}

// Whether the task has exited, its status in `etat`; without waiting unless `attendre`.
bool Fini(pid_t pid, int& etat, bool attendre) {
  for (;;) {
    const pid_t r = waitpid(pid, &etat, attendre ? 0 : WNOHANG);
    if (r == pid) return true;
    if (r == 0) return false;
    if (errno != EINTR) return true;  // no such child any more: nothing to wait for
  }
}

// Reads what is there; closes the end at its end of file.
void Lire(int& fd, std::string& dans) {
  char tampon[65536];
  const ssize_t n = read(fd, tampon, sizeof tampon);
  if (n > 0) {
    dans.append(tampon, size_t(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    close(fd);
    fd = -1;
  }
}

}  // namespace

std::vector<TFinTache> Executer(const std::vector<TTache>& taches, int enParallele,
                                const std::function<void(size_t, size_t)>& avancement) {
  std::vector<TFinTache> fins(taches.size());
  std::vector<EnCours> encours;
  size_t prochaine = 0, faites = 0;
  if (enParallele < 1) enParallele = 1;
  while (faites < taches.size()) {
    while (prochaine < taches.size() && encours.size() < size_t(enParallele)) {
      EnCours e;
      e.Tache = prochaine;
      if (Demarrer(taches[prochaine], e, fins[prochaine])) {
        if (taches[prochaine].DelaiMs > 0)
          e.Fin = Horloge::now() + std::chrono::milliseconds(taches[prochaine].DelaiMs);
        encours.push_back(e);
      } else {
        ++faites;
        if (avancement) avancement(faites, taches.size());
      }
      ++prochaine;
    }
    if (encours.empty()) continue;
    std::vector<pollfd> fds;
    for (const auto& e : encours) {
      if (e.Sortie >= 0) fds.push_back({e.Sortie, POLLIN, 0});
      if (e.Erreurs >= 0) fds.push_back({e.Erreurs, POLLIN, 0});
    }
    // Woken at the latest when the first time limit is up, and soon when a task under a limit
    // has closed its outputs and not yet exited.
    int attente = -1;
    for (const auto& e : encours)
      if (e.Fin && e.Sortie < 0 && e.Erreurs < 0) {
        attente = attente < 0 ? 5 : std::min(attente, 5);
      } else if (e.Fin) {
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(*e.Fin - Horloge::now()).count();
        const int ms = int(std::clamp<int64_t>(reste + 1, 0, 60000));
        attente = attente < 0 ? ms : std::min(attente, ms);
      }
    // With no output left open, poll only waits for the first time limit.
    if (poll(fds.data(), nfds_t(fds.size()), fds.empty() && attente < 0 ? 0 : attente) < 0 &&
        errno != EINTR)
      break;
    for (const auto& p : fds) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      for (auto& e : encours) {
        if (e.Sortie == p.fd) Lire(e.Sortie, fins[e.Tache].Sortie);
        if (e.Erreurs == p.fd) Lire(e.Erreurs, fins[e.Tache].Erreurs);
      }
    }
    const auto maintenant = Horloge::now();
    for (auto& e : encours)
      if (e.Fin && maintenant >= *e.Fin && !fins[e.Tache].HorsDelai) Tuer(e, fins[e.Tache]);
    // A task whose two outputs have ended is waited for; one under a time limit only once it
    // has exited (it may have closed them and gone on), the others at once, as they end.
    for (size_t k = 0; k < encours.size();) {
      EnCours& e = encours[k];
      int etat = 0;
      const bool limite = e.Fin && !fins[e.Tache].HorsDelai;
      if (e.Sortie >= 0 || e.Erreurs >= 0 || !Fini(e.Pid, etat, !limite)) {
        ++k;
        continue;
      }
      TFinTache& i = fins[e.Tache];
      if (WIFEXITED(etat)) i.Code = WEXITSTATUS(etat);
      if (WIFSIGNALED(etat)) i.Signal = WTERMSIG(etat);
      encours.erase(encours.begin() + std::ptrdiff_t(k));
      ++faites;
      if (avancement) avancement(faites, taches.size());
    }
  }
  return fins;
}
