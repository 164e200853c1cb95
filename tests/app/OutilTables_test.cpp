// The table tool as the build runs it: refusals name file and line; a dump compiles back to the
// same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "commun/Outil.h"
#include "platform/FichierType.h"

namespace fs = std::filesystem;

namespace {
struct Sortie {
  int code;
  std::string texte;
};
Sortie Lancer(const std::string& arguments) {
  // 2>&1 brings the error output into the same pipe, so the refusals can be searched in texte.
  std::string commande = std::string(GRAFSIM_BIN) + "/grafsim-tables " + arguments + " 2>&1";
  FILE* p = popen(commande.c_str(), "r");
  std::string t;
  char tampon[256];
  while (size_t n = fread(tampon, 1, sizeof tampon, p)) t.append(tampon, n);
  // pclose waits for the command and returns a wait status, not the exit code itself; -1 stands
  // for a command that did not exit normally.
  int etat = pclose(p);
  return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, t};
}
std::string Temporaire(const std::string& nom) {
  // The process number keeps test programs running at the same time off each other's files.
  return (fs::temp_directory_path() / ("grafsim-tables-" + std::to_string(getpid()) + nom))
      .string();
}
}  // namespace

TEST(OutilTables, RefuseUnTexteTropLongOuHorsDeWindows1252) {
  std::string source = Temporaire("mauvais.txt"), sortie = Temporaire("mauvais.bls");
  std::ofstream(source) << "@ 0\nfr \"" << std::string(81, 'a') << "\"\nen \"ok \u2192\"\nes \""
                        << std::string(80, 'b') << "\"\n";
  auto r = Lancer("compile " + source + " " + sortie);
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.texte.find(source + ":2:"), std::string::npos) << r.texte;
  EXPECT_NE(r.texte.find(source + ":3:"), std::string::npos) << r.texte;
  EXPECT_EQ(r.texte.find(source + ":4:"), std::string::npos) << r.texte;
  EXPECT_FALSE(fs::exists(sortie));
  fs::remove(source);
}

TEST(OutilTables, UnVidageSeRecompileALIdentique) {
  for (const char* t : {"langage.bls", "ereur.bls", "element.bls"}) {
    SCOPED_TRACE(t);
    std::string bls = std::string(GRAFSIM_DONNEES) + "/" + t;
    std::string texte = Temporaire("vidage.txt"), recompile = Temporaire("recompile.bls");
    // The space before > makes 1 an argument of the tool and not a descriptor number; the dump
    // itself goes to the file.
    auto v = Lancer("dump " + bls + " 1 > " + texte);
    ASSERT_EQ(v.code, 0) << v.texte;
    auto c = Lancer("compile " + texte + " " + recompile);
    ASSERT_EQ(c.code, 0) << c.texte;
    EXPECT_EQ(EssayerLireFichier(recompile, BorneSortieEssai),
              EssayerLireFichier(bls, BorneSortieEssai));
    fs::remove(texte);
    fs::remove(recompile);
  }
}
