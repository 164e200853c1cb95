// The plant served by grafsim-run --modbus, against Modbus clients nobody here wrote: Debian's
// pymodbus (run by /usr/bin/python3) and mbpoll, on 127.0.0.1 and a free port. Each scenario of
// clients_modbus.py starts its own runner and says what went wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "commun/Outil.h"

namespace {

struct Resultat {
  int Code = -1;
  std::string Texte;
};

Resultat Scenario(const std::string& nom) {
  const std::string commande =
      "/usr/bin/python3 " +
      Guillemets(std::string(GRAFSIM_SOURCES) + "/tests/bus/clients_modbus.py") + " " +
      Guillemets(std::string(GRAFSIM_BIN) + "/grafsim-run") + " " +
      Guillemets(std::string(GRAFSIM_FIXTURES) + "/bus/verin.gct") + " " + nom + " 2>&1";
  Resultat r;
  FILE* f = popen(commande.c_str(), "r");
  if (!f) return r;
  char tampon[4096];
  size_t n;
  while ((n = fread(tampon, 1, sizeof tampon, f)) > 0) r.Texte.append(tampon, n);
  const int etat = pclose(f);
  r.Code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  return r;
}

TEST(ClientsModbus, Scenarios) {
  const char* const scenarios[] = {
      "automate",   // a script PLC extends a cylinder until its extended input turns on
      "unite",      // the configured unit, 0 and 255 answered; another one not
      "illegale",   // exceptions 02, 03 and 01 as the clients read them
      "ecrivain",   // a second writer gets 06, every client reads, the place frees on leaving
      "mauvais",    // garbage, partial, oversized, slow and cut requests beside a good client
      "sixieme",    // a sixth client is refused
      "observe",    // with a chart, the PLC watches the run and cannot write
      "port_pris",  // a port taken: exit 1, never another port
  };
  for (const char* s : scenarios) {
    SCOPED_TRACE(s);
    const Resultat r = Scenario(s);
    EXPECT_EQ(r.Code, 0) << r.Texte;
  }
}

}  // namespace
