// The runner started once per process slot rather than once per student: a runner's start
// (its libraries, the platform, the font database) is most of a short run's time. Each server
// forks a process per run, so each student still has a process of its own and the program's
// state to itself; the answers are the bytes the runner would have written started on its own
// (Service.cpp of the runner says why), so the grades and the report are the same.
#include "Serveurs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/Champs.h"
#include "platform/FichierType.h"

extern char** environ;

namespace {

using Horloge = std::chrono::steady_clock;

// A run that a server does not answer within its limit and this margin has taken the server
// with it: the server is ended.
constexpr auto MargeServeur = std::chrono::seconds(10);

struct Serveur {
  pid_t Pid = -1;
  int Requetes = -1, Reponses = -1;  // our ends: we write requests, read answers
  std::string Tampon;
  size_t Tache = SIZE_MAX;     // the run under way, SIZE_MAX when idle
  Horloge::time_point Limite;  // when a run still unanswered takes its server down
  bool AvecLimite = false;
};

bool Demarrer(const std::string& programme, Serveur& s) {
  int requetes[2], reponses[2];
  if (pipe2(requetes, O_CLOEXEC) != 0) return false;
  if (pipe2(reponses, O_CLOEXEC) != 0) {
    close(requetes[0]);
    close(requetes[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, requetes[0], 0);
  posix_spawn_file_actions_adddup2(&actions, reponses[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string serve = "--serve";
  std::vector<char*> argv = {const_cast<char*>(programme.c_str()), serve.data(), nullptr};
  pid_t pid = -1;
  const int r = posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(requetes[0]);
  close(reponses[1]);
  if (r != 0) {
    close(requetes[1]);
    close(reponses[0]);
    return false;
  }
  s = Serveur{};
  s.Pid = pid;
  s.Requetes = requetes[1];
  s.Reponses = reponses[0];
  return true;
}

void Arreter(Serveur& s, bool tuer) {
  if (s.Requetes >= 0) close(s.Requetes);
  if (tuer && s.Pid > 0) kill(s.Pid, SIGKILL);
  if (s.Reponses >= 0) close(s.Reponses);
  int etat = 0;
  while (s.Pid > 0 && waitpid(s.Pid, &etat, 0) < 0 && errno == EINTR) {
  }
  s = Serveur{};
}

bool Envoyer(Serveur& s, const TTache& t, size_t k) {
  std::string r;
  EcrireChamp(r, t.Dossier.empty() ? "." : t.Dossier);
  EcrireChamp(r, std::to_string(t.DelaiMs));
  EcrireChamp(r, std::to_string(t.Arguments.size() - 1));
  for (size_t a = 1; a < t.Arguments.size(); ++a) EcrireChamp(r, t.Arguments[a]);
  if (!EcrireTout(s.Requetes, r)) return false;
  s.Tache = k;
  s.AvecLimite = t.DelaiMs > 0;
  if (s.AvecLimite) s.Limite = Horloge::now() + std::chrono::milliseconds(t.DelaiMs) + MargeServeur;
  return true;
}

// The answer, once it has all come: false while it has not, `erreur` when it is not one.
bool Reponse(Serveur& s, TFinTache& fin, bool& erreur) {
  size_t p = 0;
  std::optional<std::string> champs[5];
  for (auto& c : champs) {
    c = LireChamp(s.Tampon, p, erreur);
    if (!c) return false;
  }
  s.Tampon.erase(0, p);
  fin.Lance = true;
  fin.Code = std::atoi(champs[0]->c_str());
  fin.Signal = std::atoi(champs[1]->c_str());
  fin.HorsDelai = *champs[2] == "1";
  fin.Sortie = std::move(*champs[3]);
  fin.Erreurs = std::move(*champs[4]);
  return true;
}

}  // namespace

std::vector<TFinTache> ExecuterParServeurs(const std::string& programme,
                                           const std::vector<TTache>& taches, int enParallele,
                                           const std::function<void(size_t, size_t)>& avancement) {
  signal(SIGPIPE, SIG_IGN);  // a server that dies must not take the grader with it
  std::vector<TFinTache> fins(taches.size());
  if (taches.empty()) return fins;
  std::vector<Serveur> serveurs(size_t(std::clamp<int>(enParallele, 1, int(taches.size()))));
  size_t prochaine = 0, faites = 0;
  auto finir = [&] {
    ++faites;
    if (avancement) avancement(faites, taches.size());
  };
  // A run whose server died or could not start is not started; the next one gets a new server.
  auto perdre = [&](Serveur& s, bool tuer) {
    if (s.Tache != SIZE_MAX) {
      TFinTache& f = fins[s.Tache];
      f.Lance = f.HorsDelai = tuer;
      if (!tuer) f.Erreurs = "grafsim-run --serve stopped";
      finir();
    }
    Arreter(s, tuer);
  };
  while (faites < taches.size()) {
    for (auto& s : serveurs) {
      if (s.Tache != SIZE_MAX || prochaine >= taches.size()) continue;
      if (s.Pid < 0 && !Demarrer(programme, s)) {
        fins[prochaine].Erreurs = "cannot start " + programme;
        ++prochaine;
        finir();
        continue;
      }
      if (!Envoyer(s, taches[prochaine], prochaine)) {
        s.Tache = prochaine++;
        perdre(s, false);
        continue;
      }
      ++prochaine;
    }
    std::vector<pollfd> fds;
    int attente = -1;
    const auto maintenant = Horloge::now();
    for (auto& s : serveurs)
      if (s.Tache != SIZE_MAX) {
        fds.push_back({s.Reponses, POLLIN, 0});
        if (s.AvecLimite) {
          const auto reste =
              std::chrono::duration_cast<std::chrono::milliseconds>(s.Limite - maintenant).count();
          const int ms = int(std::clamp<int64_t>(reste + 1, 0, 60000));
          attente = attente < 0 ? ms : std::min(attente, ms);
        }
      }
    if (fds.empty()) continue;
    if (poll(fds.data(), nfds_t(fds.size()), attente) < 0 && errno != EINTR) break;
    for (auto& s : serveurs) {
      if (s.Tache == SIZE_MAX) continue;
      const auto f =
          std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == s.Reponses; });
      if (f != fds.end() && (f->revents & (POLLIN | POLLHUP | POLLERR))) {
        char morceau[65536];
        const ssize_t n = read(s.Reponses, morceau, sizeof morceau);
        if (n > 0) {
          s.Tampon.append(morceau, size_t(n));
          bool erreur = false;
          if (Reponse(s, fins[s.Tache], erreur)) {
            s.Tache = SIZE_MAX;
            finir();
          } else if (erreur) {
            perdre(s, false);
          }
        } else if (n == 0 || errno != EINTR) {
          perdre(s, false);
        }
      } else if (s.AvecLimite && Horloge::now() >= s.Limite) {
        perdre(s, true);
      }
    }
  }
  for (auto& s : serveurs)
    if (s.Pid > 0) Arreter(s, false);
  return fins;
}
