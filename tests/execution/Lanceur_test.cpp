// The headless runner, run as a program on small circuits and charts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commun/Outil.h"

namespace {

const std::string Dossier = GRAFSIM_FIXTURES "/execution/";

// Runs grafsim-run from the fixtures folder (so that file names are short) with these arguments.
Sortie Lancer(const std::vector<std::string>& arguments) {
  return LancerOutil("grafsim-run", Dossier, arguments);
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
    EXPECT_EQ(s.Texte, TexteDuFichier(Dossier + k.attendu));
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
      {"circuit absent",
       {"absent.gct", "verin.g7"},
       "Message: cannot open absent.gct: No such file or directory\n"},
      {"graf absent",
       {"verin.gct", "absent.g7"},
       "grafsim-run: cannot open chart absent.g7: No such file or directory\n"},
      {"graf nommant un composant absent", {"verin.gct", "composant.g7"}, "of a circuit of 2"},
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
      {"--stop-at-step", "0", "verin.gct"},
      {"--stop-at-step", "101", "verin.gct"},
      {"--chronogram", "", "verin.gct"},
      {"--inconnu", "verin.gct"},
      {"--engine", "fast", "verin.gct"},
      {"verin.gct", "--engine"},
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

// norme.g7 is et.g7's record followed by a block: standard, steps 1 and 5 initial, transition 2
// rising on switch 1 or 30 ms of step 2, step 5 lighting lamp 4 while step 1 is active.
TEST(Lanceur, MoteurDuFichierOuImpose) {
  auto trace = [](const std::vector<std::string>& a) {
    const Sortie s = Lancer(a);
    EXPECT_EQ(s.Code, 0) << s.Erreurs;
    return s.Texte.substr(0, s.Texte.find("component"));
  };
  const std::string concu =
      "tick 1 fired 1 active 2 4\ntick 2 fired 0 active 2 4\ntick 3 fired 0 active 2 4\n"
      "tick 4 fired 1 active 3 4\ntick 5 fired 0 active 3 4\n";
  EXPECT_EQ(trace({"--ticks", "5", "--trace", "et.gct", "et.g7"}), concu);
  EXPECT_EQ(trace({"--ticks", "5", "--trace", "et.gct", "norme.g7"}),
            "tick 1 fired 1 active 2 4 5\ntick 2 fired 1 active 1 2 4\n"
            "tick 3 fired 1 active 2 4\ntick 4 fired 1 active 3 4\ntick 5 fired 0 active 3 4\n");
  // The designed engine on the standard file reads its record alone, as an older copy would.
  EXPECT_EQ(trace({"--ticks", "5", "--trace", "--engine", "designed", "et.gct", "norme.g7"}),
            concu);
  // The standard engine on the designed file runs its record's terms: the same chart here.
  EXPECT_EQ(trace({"--engine", "standard", "--ticks", "5", "--trace", "et.gct", "et.g7"}), concu);
  // Stopping at a step works the same in the standard engine.
  const Sortie s = Lancer({"--stop-at-step", "3", "et.gct", "norme.g7"});
  EXPECT_EQ(s.Texte.substr(0, s.Texte.find('\n')), "stop tick 4 step 3");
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
  EXPECT_EQ(taille(TexteDuFichier(circuit)), std::make_pair(1280u, 800u));
  EXPECT_EQ(taille(TexteDuFichier(graf)), std::make_pair(308u, 457u));
  std::filesystem::remove_all(dossier);
}

namespace {

// A scratch folder of the test's own, removed with it.
struct Dossier_ {
  std::filesystem::path Chemin;
  explicit Dossier_(const std::string& nom)
      : Chemin(std::filesystem::temp_directory_path() / (nom + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(Chemin);
    std::filesystem::create_directories(Chemin);
  }
  ~Dossier_() { std::filesystem::remove_all(Chemin); }
  std::string operator/(const std::string& f) const { return (Chemin / f).string(); }
  std::string Ecrire(const std::string& f, const std::string& texte) const {
    std::ofstream(Chemin / f, std::ios::binary) << texte;
    return *this / f;
  }
};

std::vector<std::string> Lignes(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) l.push_back(x);
  return l;
}

std::vector<std::string> Champs(const std::string& ligne) {
  std::vector<std::string> c;
  std::istringstream s(ligne);
  for (std::string x; std::getline(s, x, ',');) c.push_back(x);
  return c;
}

std::vector<std::string> Mots(const std::string& ligne) {
  std::vector<std::string> m;
  std::istringstream s(ligne);
  for (std::string x; s >> x;) m.push_back(x);
  return m;
}

}  // namespace

// Every line of the chronogram says what the trace of its tick says, and its last line what
// the final lines say.
TEST(Lanceur, ChronogrammeAccordeALaTrace) {
  Dossier_ d("grafsim-run-chrono");
  const std::vector<std::vector<std::string>> cas = {
      {"--ticks", "20", "--cylinder-speed", "10", "verin.gct", "verin.g7"},
      {"--ticks", "72", "tapis.gct", "tapis.g7"},
      {"--ticks", "9", "et.gct", "et.g7"},
      {"--ticks", "5", "verin.gct", "arret.g7"},
  };
  for (const auto& a : cas) {
    SCOPED_TRACE(a[a.size() - 1]);
    std::vector<std::string> arguments = {"--trace", "--interval", "7", "--chronogram",
                                          d / "c.csv"};
    arguments.insert(arguments.end(), a.begin(), a.end());
    const Sortie s = Lancer(arguments);
    ASSERT_EQ(s.Code, 0) << s.Erreurs;
    std::vector<std::vector<std::string>> traces;  // the active steps of each tick, from 1
    std::vector<std::string> etats;                // the final Etat of each component
    size_t etapes = 0;
    for (const auto& l : Lignes(s.Texte)) {
      const auto m = Mots(l);
      if (m[0] == "tick") traces.emplace_back(m.begin() + 5, m.end());
      if (m[0] == "component") etats.push_back(m[9]);
      if (m[0] == "step") ++etapes;
    }
    const auto csv = Lignes(TexteDuFichier(d / "c.csv"));
    ASSERT_EQ(csv.size(), traces.size() + 2);
    std::string entete = "tick,ms";
    for (size_t e = 1; e <= etapes; ++e) entete += ",X" + std::to_string(e);
    for (size_t c = 1; c <= etats.size(); ++c) entete += ",C" + std::to_string(c);
    for (size_t c = 1; c <= etats.size(); ++c) entete += ",V" + std::to_string(c);
    EXPECT_EQ(csv[0], entete);
    for (size_t t = 0; t <= traces.size(); ++t) {
      SCOPED_TRACE("tick " + std::to_string(t));
      const auto champs = Champs(csv[t + 1]);
      ASSERT_EQ(champs.size(), 2 + etapes + 2 * etats.size());
      EXPECT_EQ(champs[0], std::to_string(t));
      EXPECT_EQ(champs[1], std::to_string(7 * t));
      std::vector<std::string> actives;
      for (size_t e = 1; e <= etapes; ++e) {
        EXPECT_TRUE(champs[1 + e] == "0" || champs[1 + e] == "1");
        if (champs[1 + e] == "1") actives.push_back(std::to_string(e));
      }
      // Tick 0: the state when execution starts, step 1 activated.
      EXPECT_EQ(actives, t == 0 ? std::vector<std::string>{"1"} : traces[t - 1]);
    }
    const auto derniere = Champs(csv.back());
    EXPECT_EQ(std::vector<std::string>(derniere.begin() + 2 + long(etapes),
                                       derniere.begin() + 2 + long(etapes + etats.size())),
              etats);
    for (auto v = derniere.begin() + 2 + long(etapes + etats.size()); v != derniere.end(); ++v)
      EXPECT_TRUE(*v == "0" || *v == "1") << *v;
  }
}

TEST(Lanceur, ChronogrammeSansGrafEtEnMillisecondesSur64Bits) {
  Dossier_ d("grafsim-run-chrono64");
  // No chart: no tick runs, the header and the line of tick 0.
  Sortie s = Lancer({"--chronogram", d / "a.csv", "verin.gct"});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  EXPECT_EQ(TexteDuFichier(d / "a.csv"), "tick,ms,C1,C2,V1,V2\n0,0,2,2,0,0\n");

  s = Lancer({"--ticks", "3", "--interval", "2000000000", "--chronogram", d / "b.csv", "verin.gct",
              "verin.g7"});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  EXPECT_EQ(Champs(Lignes(TexteDuFichier(d / "b.csv")).back())[1], "6000000000");

  s = Lancer({"--chronogram", "/dossier/absent/c.csv", "verin.gct", "verin.g7"});
  EXPECT_EQ(s.Code, 1);
  EXPECT_NE(s.Erreurs.find("cannot write /dossier/absent/c.csv"), std::string::npos);
}

// The run ends after the first tick during which the step became active.
TEST(Lanceur, ArretALEtape) {
  const std::string verin = TexteDuFichier(Dossier + "verin.txt");
  auto jusquA = [&](int tick) {  // the trace lines of verin.txt up to that tick
    std::string t;
    for (const auto& l : Lignes(verin))
      if (l.rfind("tick ", 0) == 0 && std::stoi(Mots(l)[1]) <= tick) t += l + "\n";
    return t;
  };
  const std::vector<std::string> verinAvecTrace = {
      "--trace", "--ticks", "20", "--cylinder-speed", "10", "verin.gct", "verin.g7"};
  auto avec = [&](std::vector<std::string> debut) {
    debut.insert(debut.end(), verinAvecTrace.begin(), verinAvecTrace.end());
    return debut;
  };

  Sortie s = Lancer(avec({"--stop-at-step", "2"}));
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  EXPECT_EQ(s.Texte.substr(0, s.Texte.find("component")), jusquA(16) + "stop tick 16 step 2\n");
  EXPECT_NE(s.Texte.find("step 2 active 1 time 1\n"), std::string::npos);

  // Step 1 is active when the run starts: it counts when it becomes active again.
  s = Lancer(avec({"--stop-at-step", "1"}));
  EXPECT_EQ(s.Texte.substr(0, s.Texte.find("component")), jusquA(17) + "stop tick 17 step 1\n");

  // A step that never becomes active: the run goes to --ticks, and says nothing.
  s = Lancer(avec({"--stop-at-step", "3"}));
  EXPECT_EQ(s.Texte, verin);

  // The tick that stopped the run itself (steps not found) does not count.
  s = Lancer({"--trace", "--ticks", "5", "--stop-at-step", "2", "verin.gct", "arret.g7"});
  EXPECT_EQ(s.Texte, TexteDuFichier(Dossier + "arret.txt"));
}

// With no picture asked the run draws nothing, and computes the same ticks.
TEST(Lanceur, SansImageMemesTicksQuAvecImages) {
  Dossier_ d("grafsim-run-muet");
  const std::vector<std::vector<std::string>> cas = {
      {"--ticks", "300", "--cylinder-speed", "10", "verin.gct", "verin.g7"},
      {"--ticks", "300", "tapis.gct", "tapis.g7"},
      {"--ticks", "300", "et.gct", "et.g7"},
  };
  for (const auto& a : cas) {
    SCOPED_TRACE(a.back());
    std::vector<std::string> muet = {"--trace", "--layout", "--chronogram", d / "m.csv"};
    muet.insert(muet.end(), a.begin(), a.end());
    std::vector<std::string> dessine = {"--png", d / "c.png", "--chart-png", d / "g.png"};
    dessine.insert(dessine.end(), muet.begin(), muet.end());
    dessine[dessine.size() - a.size() - 1] = d / "d.csv";
    const Sortie sm = Lancer(muet), sd = Lancer(dessine);
    EXPECT_EQ(sm.Code, 0);
    EXPECT_EQ(sd.Code, 0);
    EXPECT_EQ(sm.Texte, sd.Texte);
    EXPECT_EQ(TexteDuFichier(d / "m.csv"), TexteDuFichier(d / "d.csv"));
  }
}

TEST(Lanceur, ChronogrammeSvg) {
  Dossier_ d("grafsim-run-svg");
  const std::vector<std::string> a = {"--ticks", "40",        "--cylinder-speed",
                                      "10",      "verin.gct", "verin.g7"};
  auto avec = [&](const std::string& f) {
    std::vector<std::string> v = {"--chronogram-svg", d / f};
    v.insert(v.end(), a.begin(), a.end());
    return v;
  };
  ASSERT_EQ(Lancer(avec("a.svg")).Code, 0);
  ASSERT_EQ(Lancer(avec("b.svg")).Code, 0);
  const std::string svg = TexteDuFichier(d / "a.svg");
  EXPECT_EQ(svg, TexteDuFichier(d / "b.svg"));
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
  for (const char* rangee : {">X1<", ">X2<", ">C1 ", ">C2 "})
    EXPECT_EQ(Occurrences(svg, rangee), 1u) << rangee;
  // The axis runs to the last tick, in ticks and in seconds.
  EXPECT_NE(svg.find(">40</text>"), std::string::npos);
  EXPECT_NE(svg.find(">0.4 s</text>"), std::string::npos);
}

namespace {

const std::string ExerciceBouton =
    "# the start button, pressed at 3 and held for three ticks\n"
    "ticks 10\n"
    "press 1 at 3 for 3\n"
    "expect step 1 active at 0\n"
    "expect step 2 inactive at 2\n"
    "expect step 2 active at 3\n"
    "expect  component 2   etat 1 at 3\n"
    "expect step 1 active at 6\n"
    "expect component 2 etat 2 at 6\n"
    "expect step 2 active by 10\n"
    "expect step 2 active by 2\n"
    "expect component 2 etat 1 by 2\n"
    "expect step 7 inactive at 1\n"
    "expect step 7 active by 4\n"
    "expect step 1 active at 50\n"
    // Several actions at one tick in the order of the file: released, then pressed; the press's
    // release at 9 goes where the press stands.
    "release 1 at 8\n"
    "press 1 at 8 for 1\n"
    "expect step 2 active at 8\n"
    "expect step 1 active at 9\n";

const std::string ResultatsBouton =
    "expect step 1 active at 0 pass\n"
    "expect step 2 inactive at 2 pass\n"
    "expect step 2 active at 3 pass\n"
    "expect component 2 etat 1 at 3 pass\n"
    "expect step 1 active at 6 pass\n"
    "expect component 2 etat 2 at 6 pass\n"
    "expect step 2 active by 10 pass\n"
    "expect step 2 active by 2 fail at 2\n"
    "expect component 2 etat 1 by 2 fail at 2\n"
    "expect step 7 inactive at 1 pass\n"
    "expect step 7 active by 4 fail at 4\n"
    "expect step 1 active at 50 fail at 50\n"
    "expect step 2 active at 8 pass\n"
    "expect step 1 active at 9 pass\n";

std::string Resultats(const std::string& texte) {
  std::string r;
  for (const auto& l : Lignes(texte))
    if (l.rfind("expect ", 0) == 0) r += l + "\n";
  return r;
}

}  // namespace

// Each directive on the start-button chart: an action at tick T is seen by tick T's evolution
// and not before; "by" passes on the first tick it holds and fails at its limit.
TEST(Lanceur, ExerciceSensDesDirectives) {
  Dossier_ d("grafsim-run-exercice");
  const std::string ex = d.Ecrire("bouton.txt", ExerciceBouton);
  Sortie s = Lancer({"--trace", "--exercise", ex, "bouton.gct", "bouton.g7"});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  EXPECT_EQ(Resultats(s.Texte), ResultatsBouton);
  // After the usual output, in the order of the file.
  EXPECT_EQ(s.Texte.find("expect "), s.Texte.find("step 2 active 0") + 23);
  EXPECT_EQ(Occurrences(s.Texte, "tick "), 10u);

  // The command line wins over the file: five ticks only, so what lies past them fails there.
  s = Lancer({"--ticks", "5", "--exercise", ex, "bouton.gct", "bouton.g7"});
  EXPECT_NE(s.Texte.find("expect step 1 active at 6 fail at 6\n"), std::string::npos);
  EXPECT_NE(s.Texte.find("expect step 2 active by 10 pass\n"), std::string::npos);
  EXPECT_NE(s.Texte.find("expect step 2 active at 8 fail at 8\n"), std::string::npos);

  // Stopped at step 2 (tick 3): the later expectations fail at their ticks.
  s = Lancer({"--stop-at-step", "2", "--exercise", ex, "bouton.gct", "bouton.g7"});
  EXPECT_NE(s.Texte.find("stop tick 3 step 2\n"), std::string::npos);
  EXPECT_NE(s.Texte.find("expect step 2 active at 3 pass\n"), std::string::npos);
  EXPECT_NE(s.Texte.find("expect component 2 etat 2 at 6 fail at 6\n"), std::string::npos);
}

// compteur.g7 is bouton.g7's record with a block: standard, transition 1 on the button's rising
// edge, counting its clearings in C1.
TEST(Lanceur, ExerciceSurUnCompteur) {
  Dossier_ d("grafsim-run-compteur");
  const std::string ex = d.Ecrire("compteur.txt",
                                  "ticks 20\npress 1 at 3 for 2\npress 1 at 8 for 2\n"
                                  "expect counter 1 value 0 at 2\n"
                                  "expect counter 1 value 1 at 3\n"
                                  "expect counter 1 value 2 by 20\n"
                                  "expect counter 1 value 3 by 20\n");
  const Sortie s = Lancer({"--exercise", ex, "bouton.gct", "compteur.g7"});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  EXPECT_EQ(Resultats(s.Texte),
            "expect counter 1 value 0 at 2 pass\nexpect counter 1 value 1 at 3 pass\n"
            "expect counter 1 value 2 by 20 pass\nexpect counter 1 value 3 by 20 fail at 20\n");
}

TEST(Lanceur, ExerciceRefuseOuNonApplicable) {
  Dossier_ d("grafsim-run-exercice-refus");
  struct Cas {
    const char* nom;
    std::string texte;
    const char* circuit;
    int code;
    std::string erreur;
  };
  const Cas cas[] = {
      {"ligne refusee", "ticks 5\n\npress 0 at 1\n", "bouton.gct", 2, "x.txt:3: "},
      {"fichier absent", "", "bouton.gct", 2, "absent.txt: No such file or directory"},
      {"exercice vide", "# nothing yet\n", "bouton.gct", 2,
       "x.txt: an empty exercise (no directive)"},
      {"composant absent du circuit", "expect component 3 etat 1 at 2\npress 5 at 1\n",
       "bouton.gct", 2, "grafsim-run: component 3 missing\n"},
      {"autre circuit", "circuit " + Dossier + "verin.gct\n", "bouton.gct", 2,
       "grafsim-run: circuit differs at component 1\n"},
      {"le bon circuit", "circuit " + Dossier + "bouton.gct\n", "bouton.gct", 0, ""},
      {"circuit refuse", "ticks 5\n", "absent.gct", 1,
       "grafsim-run: cannot open circuit absent.gct: No such file or directory\n"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    const std::string ex =
        std::string(k.nom) == "fichier absent" ? d / "absent.txt" : d.Ecrire("x.txt", k.texte);
    const Sortie s = Lancer({"--exercise", ex, k.circuit, "bouton.g7"});
    EXPECT_EQ(s.Code, k.code) << s.Erreurs;
    EXPECT_NE(s.Erreurs.find(k.erreur), std::string::npos) << s.Erreurs;
  }
}

// Paths are bytes from the command line to the file system: a Latin-1 name and one holding a
// newline are the names read and written, and a message shows them escaped on one line.
TEST(Lanceur, CheminsEnOctets) {
  Dossier_ d("grafsim-run-octets");
  const std::string circuit = d / "caf\xE9.gct", graf = d / "a\nb.g7";
  std::filesystem::copy_file(Dossier + "bouton.gct", circuit);
  std::filesystem::copy_file(Dossier + "bouton.g7", graf);
  const std::string png = d / "\xE9t\xE9\n.png", chrono = d / "chrono\xFF.csv";
  Sortie s = Lancer({"--ticks", "5", "--png", png, "--chart-png", d / "g\xE0.png", "--chronogram",
                     chrono, circuit, graf});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  for (const std::string& f : {png, d / "g\xE0.png", chrono})
    EXPECT_GT(TexteDuFichier(f).size(), 20u) << f;
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(d.Chemin))
    noms.push_back(e.path().filename().string());
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms, (std::vector<std::string>{"a\nb.g7", "caf\xE9.gct", "chrono\xFF.csv", "g\xE0.png",
                                            "\xE9t\xE9\n.png"}));

  s = Lancer({"--ticks", "5", d / "absent\xE9\n.gct", graf});
  EXPECT_EQ(s.Code, 1);
  EXPECT_NE(s.Erreurs.find("grafsim-run: cannot open circuit " + d / "absent\\xE9\\x0A.gct: "),
            std::string::npos)
      << s.Erreurs;
  s = Lancer({"--ticks", "5", "--png", d / "absent\xE9/c.png", circuit, graf});
  EXPECT_EQ(s.Code, 1);
  EXPECT_NE(s.Erreurs.find("grafsim-run: cannot write " + d / "absent\\xE9/c.png: "),
            std::string::npos)
      << s.Erreurs;
}

// The messages of the boxes in the language asked, else the environment's, else French; the
// words a program reads stay as they are.
TEST(Lanceur, LangueDesMessages) {
  struct Cas {
    const char* nom;
    std::string avant;  // variables given to the shell
    std::vector<std::string> options;
    const char* message;
  };
  const Cas cas[] = {
      {"rien", "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C", {}, "Aucun GRAFCET"},
      {"LANG anglais",
       "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_GB.UTF-8",
       {},
       "There is no GRAFCET"},
      {"LC_ALL avant LANG",
       "env -u LANGUAGE LC_ALL=es_ES.UTF-8 LANG=en_US.UTF-8",
       {},
       "No hay ning"},
      {"LANGUAGE en liste", "env LANGUAGE=de:es LC_ALL=en_US.UTF-8", {}, "No hay ning"},
      {"l'option avant tout",
       "env LANGUAGE=es LC_ALL=es_ES.UTF-8",
       {"--language", "2"},
       "There is no GRAFCET"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    std::string commande = "cd '" + Dossier + "' && " + k.avant + " '" GRAFSIM_BIN "/grafsim-run'";
    for (const auto& o : k.options) commande += " " + o;
    commande += " --trace verin.gct 2>&1";
    FILE* f = popen(commande.c_str(), "r");
    ASSERT_TRUE(f);
    std::string sortie;
    char tampon[4096];
    for (size_t n; (n = fread(tampon, 1, sizeof tampon, f)) > 0;) sortie.append(tampon, n);
    EXPECT_EQ(pclose(f), 0);
    EXPECT_NE(sortie.find(std::string("Erreur: ") + k.message), std::string::npos) << sortie;
    EXPECT_NE(sortie.find("component 1 genre 1 x 100 y 100 etat 2"), std::string::npos);
  }
  EXPECT_EQ(Lancer({"--language", "4", "verin.gct"}).Code, 2);
}

// A circuit whose end is not a whole component is loaded without it, and the box says how many
// bytes were left out.
TEST(Lanceur, CircuitAvecDesOctetsEnTrop) {
  Dossier_ d("grafsim-run-octets-en-trop");
  std::string octets = TexteDuFichier(Dossier + "bouton.gct") + "abcde";
  d.Ecrire("t.gct", octets);
  const Sortie s = Lancer({"--language", "2", "--ticks", "1", d / "t.gct"});
  EXPECT_NE(s.Erreurs.find("Message: t.gct: its last 5 bytes are not a whole component and were "
                           "ignored\n"),
            std::string::npos)
      << s.Erreurs;
  EXPECT_NE(s.Texte.find("component 2 genre 5"), std::string::npos) << s.Texte;
  EXPECT_EQ(s.Texte.find("component 3 "), std::string::npos) << s.Texte;
}
