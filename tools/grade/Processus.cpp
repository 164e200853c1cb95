#include "Processus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

struct EnCours {
  size_t Tache = 0;
  pid_t Pid = -1;
  int Sortie = -1, Erreurs = -1;  // the read ends, -1 once at their end
};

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
    if (!fds.empty() && poll(fds.data(), nfds_t(fds.size()), -1) < 0 && errno != EINTR) break;
    for (const auto& p : fds) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      for (auto& e : encours) {
        if (e.Sortie == p.fd) Lire(e.Sortie, fins[e.Tache].Sortie);
        if (e.Erreurs == p.fd) Lire(e.Erreurs, fins[e.Tache].Erreurs);
      }
    }
    // A task whose two outputs have ended is waited for.
    for (size_t k = 0; k < encours.size();) {
      EnCours& e = encours[k];
      if (e.Sortie >= 0 || e.Erreurs >= 0) {
        ++k;
        continue;
      }
      int etat = 0;
      while (waitpid(e.Pid, &etat, 0) < 0 && errno == EINTR) {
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
