// The headless runner, run as a program on small circuits and charts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Dossier = GRAFSIM_FIXTURES "/execution/";

std::string Guillemets(const std::string& t) {
  std::string r = "'";
  for (char c : t) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

std::string Lire(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Sortie {
  int Code = -1;
  std::string Texte, Erreurs;
};

// Runs grafsim-run from the fixtures folder (so that file names are short) with these arguments.
Sortie Lancer(const std::vector<std::string>& arguments) {
  const auto erreurs = std::filesystem::temp_directory_path() /
                       ("grafsim-run-" + std::to_string(::getpid()) + ".err");
  std::string commande =
      "cd " + Guillemets(Dossier) + " && " + Guillemets(GRAFSIM_BIN "/grafsim-run");
  for (const auto& a : arguments) commande += " " + Guillemets(a);
  commande += " 2>" + Guillemets(erreurs.string());
  Sortie s;
  FILE* f = popen(commande.c_str(), "r");
  if (!f) return s;
  char tampon[4096];
  size_t n;
  while ((n = fread(tampon, 1, sizeof tampon, f)) > 0) s.Texte.append(tampon, n);
  const int etat = pclose(f);
  s.Code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  s.Erreurs = Lire(erreurs.string());
  std::filesystem::remove(erreurs);
  return s;
}

size_t Occurrences(const std::string& texte, const std::string& motif) {
  size_t n = 0;
  for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(Lanceur, ScenariosComparesALaSortieAttendue) {
  struct Cas {
    const char* nom;
    std::vector<std::string> arguments;
    const char* attendu;
  };
  const Cas cas[] = {
      {"verin aller et retour sur capteur de fin de course",
       {"--ticks", "20", "--cylinder-speed", "10", "--trace", "verin.gct", "verin.g7"},
       "verin.txt"},
      {"tapis amenant une piece au capteur puis coup de presse",
       {"--ticks", "72", "tapis.gct", "tapis.g7"},
       "tapis.txt"},
      {"deux branches jointes par une convergence ET",
       {"--ticks", "9", "--trace", "--layout", "et.gct", "et.g7"},
       "et.txt"},
      {"arret sur etape introuvable avant la fin des ticks",
       {"--trace", "--ticks", "5", "verin.gct", "arret.g7"},
       "arret.txt"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    const Sortie s = Lancer(k.arguments);
    EXPECT_EQ(s.Code, 0) << s.Erreurs;
    EXPECT_EQ(s.Texte, Lire(Dossier + k.attendu));
  }
}

TEST(Lanceur, LeVerinSurCapteurDeFinDeCourseTourneSansFin) {
  // One cycle every 52 ticks at the default speed: out to the end-of-stroke sensor on ticks 51,
  // 103, ... The rod pushes neither sensor, so the 57th cycle comes as the first did.
  const Sortie s = Lancer({"--ticks", "3000", "--trace", "cycle.gct", "cycle.g7"});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  EXPECT_EQ(Occurrences(s.Texte, "fired 1 active 3\n"), 57u);
  EXPECT_NE(s.Texte.find("tick 2963 fired 1 active 3\n"), std::string::npos);
  EXPECT_NE(s.Texte.find("component 2 genre 9 x 208 y 105 "), std::string::npos);
  EXPECT_NE(s.Texte.find("component 4 genre 9 x 165 y 90 "), std::string::npos);
}

TEST(Lanceur, MessagesDesBoitesSurLaSortieDErreur) {
  // The run that stops itself shows its box once per missing step.
  Sortie s = Lancer({"--ticks", "5", "verin.gct", "arret.g7"});
  EXPECT_EQ(Occurrences(s.Erreurs, "Message: "), 2u) << s.Erreurs;

  // No chart: the execute command refuses with its error box and no tick runs.
  s = Lancer({"--trace", "verin.gct"});
  EXPECT_EQ(s.Code, 0);
  EXPECT_EQ(Occurrences(s.Erreurs, "Erreur: "), 1u) << s.Erreurs;
  EXPECT_EQ(s.Texte,
            "component 1 genre 1 x 100 y 100 etat 2 param 0 numero 1\n"
            "component 2 genre 9 x 208 y 105 etat 2 param 0 numero 1\n");
}

TEST(Lanceur, FichiersRefuses) {
  struct Cas {
    const char* nom;
    std::vector<std::string> arguments;
    const char* message;
  };
  const Cas cas[] = {
      {"circuit absent", {"absent.gct", "verin.g7"}, "Message: VERSION NON COMPATIBLE"},
      {"graf absent", {"verin.gct", "absent.g7"}, "Message: "},
      {"graf nommant un composant absent", {"verin.gct", "composant.g7"}, "Message: "},
      {"png impossible a ecrire",
       {"--png", "/dossier/absent/c.png", "verin.gct", "verin.g7"},
       "/dossier/absent/c.png"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    const Sortie s = Lancer(k.arguments);
    EXPECT_EQ(s.Code, 1);
    EXPECT_NE(s.Erreurs.find(k.message), std::string::npos) << s.Erreurs;
  }
}

TEST(Lanceur, ArgumentsIncorrects) {
  const std::vector<std::vector<std::string>> cas = {
      {},
      {"--ticks"},
      {"--ticks", "-1", "verin.gct"},
      {"--ticks", "10x", "verin.gct"},
      {"--interval", "0", "verin.gct"},
      {"--cylinder-speed", "55", "verin.gct"},
      {"--motor-speed", "256", "verin.gct"},
      {"--inconnu", "verin.gct"},
      {"verin.gct", "verin.g7", "encore.g7"},
  };
  for (const auto& a : cas) {
    std::string nom;
    for (const auto& x : a) nom += x + " ";
    SCOPED_TRACE(nom);
    const Sortie s = Lancer(a);
    EXPECT_EQ(s.Code, 2);
    EXPECT_NE(s.Erreurs.find("usage: grafsim-run"), std::string::npos);
    EXPECT_EQ(s.Texte, "");
  }
}

TEST(Lanceur, ImagesPng) {
  const auto dossier =
      std::filesystem::temp_directory_path() / ("grafsim-run-png-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const std::string circuit = (dossier / "c.png").string(), graf = (dossier / "g.png").string();
  const Sortie s =
      Lancer({"--ticks", "3", "--png", circuit, "--chart-png", graf, "et.gct", "et.g7"});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  // The signature, then the IHDR chunk's width and height, big-endian.
  auto taille = [](const std::string& png) {
    auto mot = [&](size_t o) {
      return (uint32_t(uint8_t(png[o])) << 24) | (uint32_t(uint8_t(png[o + 1])) << 16) |
             (uint32_t(uint8_t(png[o + 2])) << 8) | uint32_t(uint8_t(png[o + 3]));
    };
    return png.size() >= 24 && png.substr(0, 4) == "\x89PNG" ? std::make_pair(mot(16), mot(20))
                                                             : std::make_pair(0u, 0u);
  };
  EXPECT_EQ(taille(Lire(circuit)), std::make_pair(1280u, 800u));
  EXPECT_EQ(taille(Lire(graf)), std::make_pair(308u, 457u));
  std::filesystem::remove_all(dossier);
}
