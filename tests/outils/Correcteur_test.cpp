// grafsim-grade, run as a program on a class folder of good, wrong and unreadable students.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commun/Outil.h"

namespace fs = std::filesystem;

namespace {

const std::string Fixtures = GRAFSIM_FIXTURES "/execution/";

void Ecrire(const fs::path& chemin, const std::string& texte) {
  fs::create_directories(chemin.parent_path());
  std::ofstream(chemin, std::ios::binary) << texte;
}

void Copier(const std::string& fixture, const fs::path& vers) {
  fs::create_directories(vers.parent_path());
  fs::copy_file(Fixtures + fixture, vers, fs::copy_options::overwrite_existing);
}

Sortie Corriger(const fs::path& ici, const std::vector<std::string>& arguments) {
  return LancerOutil("grafsim-grade", ici.string(), arguments);
}

// A class against the start-button exercise: press at 3 for 3 ticks, the lamp follows.
class Classe : public ::testing::Test {
 protected:
  fs::path ici;

  void SetUp() override {
    ici = fs::temp_directory_path() / ("grafsim-grade-" + std::to_string(::getpid()));
    fs::remove_all(ici);
    const fs::path c = ici / "classe";
    Ecrire(ici / "exercice" / "bouton.txt",
           "circuit bouton.gct\n"
           "ticks 12\n"
           "press 1 at 3 for 3\n"
           "expect step 2 active at 3\n"
           "expect component 2 etat 1 by 5\n"
           "expect step 1 active at 6\n");
    Copier("bouton.gct", ici / "exercice" / "bouton.gct");
    // Good, as a pair and as a folder whose files have other names and another file beside them.
    Copier("bouton.gct", c / "ana.gct");
    Copier("bouton.g7", c / "ana.g7");
    Copier("bouton.gct", c / "Zoe" / "mon circuit.GCT");
    Copier("bouton.g7", c / "Zoe" / "grafcet.g7");
    Ecrire(c / "Zoe" / "notes.txt", "fait en TP\n");
    // Wrong: the chart of another exercise, which never lights the lamp.
    Copier("bouton.gct", c / "bruno" / "b.gct");
    Copier("arret.g7", c / "bruno" / "b.g7");
    // Unreadable chart; another circuit; nothing to run.
    Copier("bouton.gct", c / "chloe.gct");
    Ecrire(c / "chloe.g7", "pas un grafcet");
    Copier("verin.gct", c / "david.gct");
    Copier("verin.g7", c / "david.g7");
    Copier("bouton.gct", c / "emma" / "a.gct");
    Copier("bouton.gct", c / "emma" / "b.gct");
    Copier("bouton.g7", c / "emma" / "a.g7");
    Copier("bouton.gct", c / "felix" / "a.gct");
    Copier("bouton.g7", c / "gael.g7");
    Copier("bouton.gct", c / "hugo" / "h.gct");
    Copier("bouton.g7", c / "hugo" / "h.g7");
    Copier("bouton.gct", c / "hugo.gct");
    Copier("bouton.g7", c / "hugo.g7");
    // A name that must be escaped in the report; a hidden folder and a stray file, left out.
    Copier("bouton.gct", c / "a&b <i>" / "x.gct");
    Copier("bouton.g7", c / "a&b <i>" / "x.g7");
    Copier("bouton.gct", c / "lea, \"la\".gct");
    Copier("bouton.g7", c / "lea, \"la\".g7");
    Copier("bouton.gct", c / ".cache" / "x.gct");
    Ecrire(c / "LISEZMOI.txt", "les copies\n");
  }
  void TearDown() override { fs::remove_all(ici); }
};

const char* const Attendu =
    "Zoe pass\n"
    "a&b <i> pass\n"
    "ana pass\n"
    "bruno fail 3/3 step 2 active at 3 at 3\n"
    "chloe error cannot open chart ./chloe.g7: MESSAGE\n"
    "david error circuit differs at component 1\n"
    "emma error several .gct files in the folder\n"
    "felix error no .g7 file in the folder\n"
    "gael error no gael.gct beside gael.g7\n"
    "hugo error found both as a folder and as files\n"
    "lea, \"la\" pass\n";

// The output with the text of the refusal's box (from the language tables) as MESSAGE.
std::string SansBoite(std::string t) {
  const std::string avant = "./chloe.g7: ";
  const size_t d = t.find(avant), f = t.find('\n', d);
  if (d != std::string::npos && f != std::string::npos)
    t.replace(d + avant.size(), f - d - avant.size(), "MESSAGE");
  return t;
}

}  // namespace

TEST_F(Classe, ChaqueEleveASaLigne) {
  const Sortie s = Corriger(
      ici, {"exercice/bouton.txt", "classe", "--csv", "notes.csv", "--html", "rapport", "-j", "3"});
  EXPECT_EQ(s.Code, 1) << s.Erreurs;  // some could not be graded
  EXPECT_EQ(SansBoite(s.Texte), Attendu);
  // Not a terminal: no progress bar.
  EXPECT_EQ(s.Erreurs.find("grading"), std::string::npos) << s.Erreurs;
  EXPECT_EQ(TexteDuFichier(ici / "notes.csv"),
            "name,result,step 2 active at 3,component 2 etat 1 by 5,step 1 active at 6\r\n"
            "Zoe,pass,pass,pass,pass\r\n"
            "a&b <i>,pass,pass,pass,pass\r\n"
            "ana,pass,pass,pass,pass\r\n"
            "bruno,fail,fail 3,fail 5,fail 6\r\n"
            "chloe,error,,,\r\n"
            "david,error,,,\r\n"
            "emma,error,,,\r\n"
            "felix,error,,,\r\n"
            "gael,error,,,\r\n"
            "hugo,error,,,\r\n"
            "\"lea, \"\"la\"\"\",pass,pass,pass,pass\r\n");

  // The report: the class page links every student's page, relative, names escaped.
  const std::string classe = TexteDuFichier(ici / "rapport" / "index.html");
  EXPECT_NE(classe.find("<a href=\"students/a%26b%20%3Ci%3E/index.html\">a&amp;b &lt;i&gt;</a>"),
            std::string::npos);
  EXPECT_EQ(classe.find("<i>"), std::string::npos);
  EXPECT_EQ(classe.find("http"), std::string::npos) << "viewable offline";
  const fs::path ana = ici / "rapport" / "students" / "ana";
  const std::string page = TexteDuFichier(ana / "index.html");
  EXPECT_NE(page.find("href=\"../../index.html\""), std::string::npos);
  for (const char* image : {"circuit.png", "chart.png", "chronogram.svg"}) {
    EXPECT_NE(page.find(std::string("src=\"") + image + "\""), std::string::npos) << image;
    EXPECT_GT(fs::file_size(ana / image), 100u) << image;
  }
  EXPECT_NE(
      TexteDuFichier(ici / "rapport" / "students" / "chloe" / "index.html").find("cannot open chart"),
      std::string::npos);
}

// The same files give the same output, byte for byte, whatever the number of processes.
TEST_F(Classe, DeuxFoisLesMemesOctets) {
  const Sortie a =
      Corriger(ici, {"exercice/bouton.txt", "classe", "--csv", "a.csv", "--html", "ra"});
  const Sortie b =
      Corriger(ici, {"exercice/bouton.txt", "classe", "--csv", "b.csv", "--html", "rb", "-j", "1"});
  EXPECT_EQ(SansBoite(a.Texte), Attendu);
  EXPECT_EQ(a.Texte, b.Texte);
  EXPECT_EQ(TexteDuFichier(ici / "a.csv"), TexteDuFichier(ici / "b.csv"));
  for (const auto& f : fs::recursive_directory_iterator(ici / "ra")) {
    if (!f.is_regular_file()) continue;
    const fs::path relatif = fs::relative(f.path(), ici / "ra");
    EXPECT_EQ(TexteDuFichier(f.path()), TexteDuFichier(ici / "rb" / relatif)) << relatif;
  }
}

TEST_F(Classe, ExerciceOuArgumentsRefuses) {
  Ecrire(ici / "mauvais.txt", "ticks 10\nexpect step 1 active at -1\n");
  Sortie s = Corriger(ici, {"mauvais.txt", "classe"});
  EXPECT_EQ(s.Code, 2);
  EXPECT_EQ(s.Texte, "");
  EXPECT_NE(s.Erreurs.find("mauvais.txt:2: the tick must be"), std::string::npos) << s.Erreurs;

  for (const std::vector<std::string>& a :
       std::vector<std::vector<std::string>>{{"exercice/bouton.txt"},
                                             {"exercice/bouton.txt", "classe", "-j", "0"},
                                             {"exercice/bouton.txt", "classe", "--csv"},
                                             {"exercice/bouton.txt", "classe", "--inconnu"}}) {
    s = Corriger(ici, a);
    EXPECT_EQ(s.Code, 2);
    EXPECT_NE(s.Erreurs.find("usage: grafsim-grade"), std::string::npos);
  }
  s = Corriger(ici, {"exercice/bouton.txt", "absent"});
  EXPECT_EQ(s.Code, 2);
}
