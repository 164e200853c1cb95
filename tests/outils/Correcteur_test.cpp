// grafsim-grade, run as a program on a class folder of good, wrong and unreadable students.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "commun/Outil.h"

namespace fs = std::filesystem;

namespace {

// GRAFSIM_FIXTURES must expand to a string literal, since it is joined to the suffix at compile
// time. The closing slash lets Copier append a bare file name.
const std::string Fixtures = GRAFSIM_FIXTURES "/execution/";

// Makes the parent folders first, because opening an ofstream does not create them. An existing
// file is truncated, which lets a case replace the exercise file already written. Binary mode
// writes the text byte for byte.
void Ecrire(const fs::path& chemin, const std::string& texte) {
  fs::create_directories(chemin.parent_path());
  std::ofstream(chemin, std::ios::binary) << texte;
}

// Without overwrite_existing, copy_file reports an error when the target is already there.
void Copier(const std::string& fixture, const fs::path& vers) {
  fs::create_directories(vers.parent_path());
  fs::copy_file(Fixtures + fixture, vers, fs::copy_options::overwrite_existing);
}

// Starts the tool in `ici`, so the tests pass relative paths such as "classe" and then read what
// was written under `ici`.
Sortie Corriger(const fs::path& ici, const std::vector<std::string>& arguments) {
  return LancerOutil("grafsim-grade", ici.string(), arguments);
}

// A class against the start-button exercise: press at 3 for 3 ticks, the lamp follows.
class Classe : public ::testing::Test {
 protected:
  fs::path ici;

  void SetUp() override {
    // The process number keeps test programs that run at the same time out of each other's folder.
    // The folder is still cleared first, as an interrupted run may have left one with the same
    // number.
    ici = fs::temp_directory_path() / ("grafsim-grade-" + std::to_string(::getpid()));
    fs::remove_all(ici);
    const fs::path c = ici / "classe";
    // The circuit is named relative to the exercise file: the tool starts one folder higher, where
    // there is no bouton.gct. The press covers ticks 3, 4 and 5, so step 1 is expected back at 6.
    // The three expect lines become the last three columns of the table, in this order.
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
    // The capital extension checks that .GCT is matched like .gct, and the space that a name is
    // passed on whole. The text file beside the pair must not disturb it.
    Copier("bouton.gct", c / "Zoe" / "mon circuit.GCT");
    Copier("bouton.g7", c / "Zoe" / "grafcet.g7");
    Ecrire(c / "Zoe" / "notes.txt", "fait en TP\n");
    // Wrong: the chart of another exercise, which never lights the lamp.
    Copier("bouton.gct", c / "bruno" / "b.gct");
    // The circuit is the right one and the chart can be read, so bruno is graded and fails. The
    // students below get an error instead, because their work cannot be run at all.
    Copier("arret.g7", c / "bruno" / "b.g7");
    // Unreadable chart; another circuit; nothing to run.
    Copier("bouton.gct", c / "chloe.gct");
    Ecrire(c / "chloe.g7", "pas un grafcet");
    // A valid pair, but not on the circuit the exercise names: david is stopped at the comparison
    // of the circuits, before any check is made.
    Copier("verin.gct", c / "david.gct");
    Copier("verin.g7", c / "david.g7");
    // Two .gct files leave the choice open even when their contents are the same, so the folder is
    // refused instead of graded with the first one found.
    Copier("bouton.gct", c / "emma" / "a.gct");
    Copier("bouton.gct", c / "emma" / "b.gct");
    Copier("bouton.g7", c / "emma" / "a.g7");
    // Half a pair, once in a folder and once as a lone file: the two messages differ, and the one
    // for gael names the file that was expected beside his.
    Copier("bouton.gct", c / "felix" / "a.gct");
    Copier("bouton.g7", c / "gael.g7");
    // Each of the two forms would pass alone. Together they claim the same name, and hugo must get
    // one error line, not two results.
    Copier("bouton.gct", c / "hugo" / "h.gct");
    Copier("bouton.g7", c / "hugo" / "h.g7");
    Copier("bouton.gct", c / "hugo.gct");
    Copier("bouton.g7", c / "hugo.g7");
    // A name that must be escaped in the report; a hidden folder and a stray file, left out.
    Copier("bouton.gct", c / "a&b <i>" / "x.gct");
    Copier("bouton.g7", c / "a&b <i>" / "x.g7");
    // The comma and the quotes in this name make the CSV writer quote the field and double the
    // inner quotes.
    Copier("bouton.gct", c / "lea, \"la\".gct");
    Copier("bouton.g7", c / "lea, \"la\".g7");
    Copier("bouton.gct", c / ".cache" / "x.gct");
    Ecrire(c / "LISEZMOI.txt", "les copies\n");
  }
  void TearDown() override { fs::remove_all(ici); }
};

// One line a student, sorted by byte value: "Zoe" comes before "ana" because capitals precede
// small letters, and "a&b" before "ana" because '&' precedes 'n'. For bruno, 3/3 matches the three
// failed checks in the table, followed by the first of them, "step 2 active at 3", and the tick
// where it failed, 3.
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
  // Only what lies between this prefix and the end of its line is replaced. If the prefix is
  // absent, both searches give npos and the text comes back unchanged, so the comparison with
  // Attendu fails and shows the real output.
  const std::string avant = "./chloe.g7: ";
  const size_t d = t.find(avant), f = t.find('\n', d);
  if (d != std::string::npos && f != std::string::npos)
    t.replace(d + avant.size(), f - d - avant.size(), "MESSAGE");
  return t;
}

}  // namespace

TEST_F(Classe, ChaqueEleveASaLigne) {
  // Three processes may finish in any order, yet the lines must come out in the order of Attendu.
  const Sortie s = Corriger(
      ici, {"exercice/bouton.txt", "classe", "--csv", "notes.csv", "--html", "rapport", "-j", "3"});
  EXPECT_EQ(s.Code, 1) << s.Erreurs;  // some could not be graded
  EXPECT_EQ(SansBoite(s.Texte), Attendu);
  // Not a terminal: no progress bar.
  EXPECT_EQ(s.Erreurs.find("grading"), std::string::npos) << s.Erreurs;
  // A failed cell holds the tick at which its check was decided: "by 5" fails at its deadline,
  // giving "fail 5". An error row keeps its empty cells, so each row has the same number of
  // columns.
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
  // The name is escaped twice over, by different rules: percent codes in the link, HTML entities
  // in the visible text.
  EXPECT_NE(classe.find("<a href=\"students/a%26b%20%3Ci%3E/index.html\">a&amp;b &lt;i&gt;</a>"),
            std::string::npos);
  EXPECT_EQ(classe.find("<i>"), std::string::npos);
  EXPECT_EQ(classe.find("http"), std::string::npos) << "viewable offline";
  const fs::path ana = ici / "rapport" / "students" / "ana";
  const std::string page = TexteDuFichier(ana / "index.html");
  // A student's page lies two folders below the class page, in students/ana, hence the two steps
  // up.
  EXPECT_NE(page.find("href=\"../../index.html\""), std::string::npos);
  for (const char* image : {"circuit.png", "chart.png", "chronogram.svg"}) {
    EXPECT_NE(page.find(std::string("src=\"") + image + "\""), std::string::npos) << image;
    // The size limit catches a picture that was created but left empty or cut off.
    EXPECT_GT(fs::file_size(ana / image), 100u) << image;
  }
  // A student who could not be graded still gets a page, which gives the reason.
  EXPECT_NE(TexteDuFichier(ici / "rapport" / "students" / "chloe" / "index.html")
                .find("cannot open chart"),
            std::string::npos);
}

// The same files give the same output, byte for byte, whatever the number of processes.
TEST_F(Classe, DeuxFoisLesMemesOctets) {
  // No -j here, so the tool picks its own number of processes; the second run is held to one.
  const Sortie a =
      Corriger(ici, {"exercice/bouton.txt", "classe", "--csv", "a.csv", "--html", "ra"});
  const Sortie b =
      Corriger(ici, {"exercice/bouton.txt", "classe", "--csv", "b.csv", "--html", "rb", "-j", "1"});
  EXPECT_EQ(SansBoite(a.Texte), Attendu);
  // The raw texts are compared, with the message that SansBoite hides, since both runs must word
  // it alike.
  EXPECT_EQ(a.Texte, b.Texte);
  EXPECT_EQ(TexteDuFichier(ici / "a.csv"), TexteDuFichier(ici / "b.csv"));
  for (const auto& f : fs::recursive_directory_iterator(ici / "ra")) {
    if (!f.is_regular_file()) continue;
    // The path below "ra" is reused below "rb", so each page and picture is compared with its
    // twin.
    const fs::path relatif = fs::relative(f.path(), ici / "ra");
    EXPECT_EQ(TexteDuFichier(f.path()), TexteDuFichier(ici / "rb" / relatif)) << relatif;
  }
}

TEST_F(Classe, ExerciceOuArgumentsRefuses) {
  // The fault is on the second line of the exercise, and the message must name that line. Code 2
  // with an empty output means the run was refused before any student was graded, unlike code 1,
  // where the rows are printed.
  Ecrire(ici / "mauvais.txt", "ticks 10\nexpect step 1 active at -1\n");
  Sortie s = Corriger(ici, {"mauvais.txt", "classe"});
  EXPECT_EQ(s.Code, 2);
  EXPECT_EQ(s.Texte, "");
  EXPECT_NE(s.Erreurs.find("mauvais.txt:2: the tick must be"), std::string::npos) << s.Erreurs;

  // In turn: no class folder, zero processes, an option without its value, and an unknown option.
  // Each must bring up the usage line.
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

namespace {

// A class folder as a teacher finds it, one fault a row.
struct CasClasse {
  const char* nom;
  // Fills the class folder, which already exists. `ici` is its parent, for what must lie outside
  // the class or for replacing ex.txt.
  std::function<void(const fs::path& classe, const fs::path& ici)> batir;
  std::vector<std::string> options;  // after EXERCISE FOLDER
  std::string sortie;                // standard output, whole
  std::vector<std::string> erreurs;  // lines standard error must hold
  // In these cases 0 means that each student passed, 1 that there was no student or that one could
  // not be graded, and 2 that the run was refused.
  int code;
};

// Lays the two files side by side in the class folder under one name, the form in which a student
// has no folder.
void Paire(const fs::path& classe, const std::string& nom, const char* gct = "bouton.gct",
           const char* g7 = "bouton.g7") {
  Copier(gct, classe / (nom + ".gct"));
  Copier(g7, classe / (nom + ".g7"));
}

class Dossiers : public ::testing::Test {
 protected:
  fs::path ici;
  void SetUp() override {
    // The prefix differs from the one in Classe, so the two fixtures never clear each other's
    // folder.
    ici = fs::temp_directory_path() / ("grafsim-grade-dossiers-" + std::to_string(::getpid()));
    fs::remove_all(ici);
  }
  void TearDown() override { fs::remove_all(ici); }

  // Builds one case from nothing, runs the tool on it and compares code, output and error lines.
  void Verifier(const CasClasse& k) {
    SCOPED_TRACE(k.nom);
    // SetUp runs once for the whole table, so each case has to remove what the previous one left.
    fs::remove_all(ici);
    // There is no circuit line, so students may bring any circuit. It is written before batir
    // runs, which lets a case put its own exercise in its place.
    Ecrire(ici / "ex.txt", "ticks 12\npress 1 at 3 for 3\nexpect step 2 active at 3\n");
    fs::create_directories(ici / "classe");
    k.batir(ici / "classe", ici);
    std::vector<std::string> a = {"ex.txt", "classe"};
    a.insert(a.end(), k.options.begin(), k.options.end());
    const Sortie s = Corriger(ici, a);
    EXPECT_EQ(s.Code, k.code) << s.Erreurs;
    EXPECT_EQ(s.Texte, k.sortie) << s.Erreurs;
    // Standard output must match whole, but here each line only has to be present; the added
    // newline checks that the message ends there.
    for (const auto& l : k.erreurs)
      EXPECT_NE(s.Erreurs.find(l + "\n"), std::string::npos) << l << "\n" << s.Erreurs;
  }
};

}  // namespace

TEST_F(Dossiers, ChaqueFauteDUneClasse) {
  const CasClasse cas[] = {
      {"classe vide", [](auto&, auto&) {}, {}, "", {"grafsim-grade: no student in classe"}, 1},
      {"rien que des entrees cachees",
       [](const fs::path& c, auto&) {
         Paire(c, ".ana");
         Copier("bouton.gct", c / ".Trash" / "x.gct");
       },
       {},
       "",
       {"grafsim-grade: skipped hidden .Trash", "grafsim-grade: skipped hidden .ana.g7",
        "grafsim-grade: skipped hidden .ana.gct", "grafsim-grade: no student in classe"},
       1},
      {"fichiers caches dans un dossier d'eleve",
       [](const fs::path& c, auto&) {
         Copier("bouton.gct", c / "zoe" / "z.gct");
         Copier("bouton.g7", c / "zoe" / "z.g7");
         // If it were counted, zoe would have two .gct files and be refused as emma is.
         Copier("verin.gct", c / "zoe" / "._z.gct");  // what some systems leave on a stick
       },
       {},
       "zoe pass\n",
       {"grafsim-grade: skipped hidden zoe/._z.gct"},
       0},
      {"liens symboliques",
       [](const fs::path& c, const fs::path& ici) {
         // The links lead to a complete pair outside the class, so the link itself is the only
         // reason to refuse bob, cleo and fred.
         Paire(ici / "ailleurs", "ana");
         fs::create_directory_symlink(ici / "ailleurs", c / "bob");
         fs::create_symlink(ici / "ailleurs" / "ana.gct", c / "cleo.gct");
         Copier("bouton.g7", c / "cleo.g7");
         // Nothing exists at the end of this link, so it cannot be told whether it stood for a
         // folder or a file; it still gets its line.
         fs::create_symlink(ici / "absent", c / "dan");
         fs::create_symlink(ici / "absent.g7", c / "eve.g7");
         Copier("bouton.gct", c / "eve.gct");
         Copier("bouton.gct", c / "fred" / "f.gct");
         fs::create_symlink(ici / "ailleurs" / "ana.g7", c / "fred" / "f.g7");
       },
       {},
       "bob error symbolic link\n"
       "cleo error symbolic link cleo.gct\n"
       "dan error dangling symbolic link\n"
       "eve error dangling symbolic link eve.g7\n"
       "fred error symbolic link f.g7\n",
       {},
       1},
      {"liens suivis",
       [](const fs::path& c, const fs::path& ici) {
         // The same links as above, now allowed: bob and cleo pass, but dan stays an error because
         // there is nothing to follow.
         Paire(ici / "ailleurs", "ana");
         fs::create_directory_symlink(ici / "ailleurs", c / "bob");
         fs::create_symlink(ici / "ailleurs" / "ana.gct", c / "cleo.gct");
         Copier("bouton.g7", c / "cleo.g7");
         fs::create_symlink(ici / "absent", c / "dan");
       },
       {"--follow-links"},
       "bob pass\ncleo pass\ndan error dangling symbolic link\n",
       {},
       1},
      {"un rapport dans la classe, et celui d'une autre fois",
       [](const fs::path& c, auto&) {
         Paire(c, "ana");
         // This marker file is what tells an old report from a student's folder.
         Ecrire(c / "ancien" / ".grafsim-report", "grafsim-grade report\n");
         Copier("bouton.gct", c / "ancien" / "students" / "x.gct");
       },
       {"--html", "classe/rapport"},
       "ana pass\n",
       {"grafsim-grade: skipped report ancien"},
       0},
      {"un dossier --html qui n'est pas un rapport",
       [](const fs::path& c, const fs::path& ici) {
         Paire(c, "ana");
         // The folder exists without the marker, so the run must stop before it replaces files
         // that are not its own.
         Ecrire(ici / "mes notes" / "bilan.txt", "a garder\n");
       },
       {"--html", "mes notes"},
       "",
       {"grafsim-grade: " +
        (fs::temp_directory_path() / ("grafsim-grade-dossiers-" + std::to_string(::getpid())) /
         "mes notes")
            .string() +
        " exists and is not a report of grafsim-grade: it is left alone"},
       2},
      {"un circuit d'exercice qui n'en est pas un",
       [](const fs::path& c, const fs::path& ici) {
         Paire(c, "ana");
         Ecrire(ici / "ex.txt", "circuit ref.gct\nexpect step 2 active at 3\n");
         Ecrire(ici / "ref.gct", "");
       },
       {},
       "",
       {"ex.txt:1: the circuit 'ref.gct' is empty"},
       2},
      {"un eleve qui ne finit pas",
       [](const fs::path& c, const fs::path& ici) {
         // 255 components, ten steps working them: a million ticks take a minute.
         Paire(c, "lent", "lourd.gct", "lourd.g7");
         // The check looks at tick 0 only, but the run still goes on to the last tick, so the
         // one-second limit is what ends it.
         Ecrire(ici / "ex.txt", "ticks 1000000\nexpect step 1 active at 0\n");
       },
       {"--timeout", "1"},
       "lent error time limit\n",
       {},
       1},
  };
  for (const auto& k : cas) Verifier(k);
}

// A name is bytes: a Latin-1 name and one holding a newline reach the runner unchanged, and are
// shown escaped, one line each, in the output, the table and the report, whose links reach the
// student's page.
TEST_F(Dossiers, NomsEnOctets) {
  Ecrire(ici / "ex.txt", "ticks 12\npress 1 at 3 for 3\nexpect step 2 active at 3\n");
  const fs::path c = ici / "classe";
  // A lone E9 byte is not valid UTF-8, so a conversion through text on the way to the runner would
  // lose the file.
  Copier("bouton.gct", c / "caf\xE9" / "circuit.gct");
  Copier("bouton.g7", c / "caf\xE9" / "grafcet.g7");
  Paire(c, "a\nb");
  Paire(c, "back\\x41");  // a name that reads like an escape is escaped too
  // The folder "sortie" does not exist yet: the tool has to create the parents of the report.
  const Sortie s =
      Corriger(ici, {"ex.txt", "classe", "--html", "sortie/rapport", "--csv", "n.csv"});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  // The newline becomes \x0A, so "a", newline, "b" reads a\x0Ab on one line. The backslash becomes
  // \x5C, which keeps a real backslash distinct from an escape.
  EXPECT_EQ(s.Texte, "a\\x0Ab pass\nback\\x5Cx41 pass\ncaf\\xE9 pass\n");
  EXPECT_EQ(TexteDuFichier(ici / "n.csv"),
            "name,result,step 2 active at 3\r\na\\x0Ab,pass,pass\r\nback\\x5Cx41,pass,pass\r\n"
            "caf\\xE9,pass,pass\r\n");
  const fs::path rapport = ici / "sortie" / "rapport";
  const std::string index = TexteDuFichier(rapport / "index.html");
  for (const char* n : {"a\\x0Ab", "back\\x5Cx41", "caf\\xE9"}) {
    SCOPED_TRACE(n);
    std::string lien;
    // The folder on disk bears the escaped name, and its backslash must be percent-coded in the
    // link: a\x0Ab is reached through a%5Cx0Ab.
    for (char x : std::string(n)) lien += x == '\\' ? std::string("%5C") : std::string(1, x);
    EXPECT_NE(index.find("href=\"students/" + lien + "/index.html\""), std::string::npos) << index;
    EXPECT_TRUE(fs::is_regular_file(rapport / "students" / n / "index.html"));
    EXPECT_GT(fs::file_size(rapport / "students" / n / "circuit.png"), 100u);
  }
}

// The report replaces the previous one whole: the page of a student who has left goes with it.
// Written inside the class folder, it is never graded as a student on the next run.
TEST_F(Dossiers, LeRapportRemplaceLePrecedent) {
  Ecrire(ici / "ex.txt", "ticks 12\npress 1 at 3 for 3\nexpect step 2 active at 3\n");
  const fs::path c = ici / "classe", rapport = c / "rapport";
  Paire(c, "ana");
  Paire(c, "bob");
  // The trailing slash is dropped in the second run; both spellings must lead to the same folder.
  Sortie s = Corriger(ici, {"ex.txt", "classe", "--html", "classe/rapport/"});
  ASSERT_EQ(s.Code, 0) << s.Erreurs;
  EXPECT_TRUE(fs::exists(rapport / "students" / "bob" / "index.html"));
  // Both files go, since a single one left behind would make bob an error line.
  fs::remove(c / "bob.gct");
  fs::remove(c / "bob.g7");
  s = Corriger(ici, {"ex.txt", "classe", "--html", "classe/rapport"});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  EXPECT_EQ(s.Texte, "ana pass\n");
  EXPECT_NE(s.Erreurs.find("grafsim-grade: skipped report rapport\n"), std::string::npos)
      << s.Erreurs;
  EXPECT_TRUE(fs::exists(rapport / "students" / "ana" / "index.html"));
  EXPECT_FALSE(fs::exists(rapport / "students" / "bob"));
  EXPECT_EQ(TexteDuFichier(rapport / "index.html").find("bob"), std::string::npos);
  // Nothing is left beside it.
  for (const auto& e : fs::directory_iterator(c))
    EXPECT_EQ(e.path().filename().string().rfind(".rapport", 0), std::string::npos) << e.path();
}

// A run forked from a server gives what a runner started on its own gives: the same pictures,
// the same chronogram, byte for byte.
TEST_F(Dossiers, UnEleveServiEstUnEleveLanceSeul) {
  // Without a circuit line, ana can be graded on a circuit different from bob's.
  Ecrire(ici / "ex.txt", "ticks 40\npress 1 at 3 for 3\nexpect step 2 active at 3\n");
  Paire(ici / "classe", "ana", "tapis.gct", "tapis.g7");
  Paire(ici / "classe", "bob");
  ASSERT_EQ(Corriger(ici, {"ex.txt", "classe", "--html", "rapport"}).Code, 0);
  // The runner starts in the class folder and gets the names as "./ana.gct"; the output paths are
  // absolute so that they land outside it.
  const Sortie seul =
      LancerOutil("grafsim-run", (ici / "classe").string(),
                  {"--exercise", (ici / "ex.txt").string(), "--png", (ici / "c.png").string(),
                   "--chart-png", (ici / "g.png").string(), "--chronogram-svg",
                   (ici / "s.svg").string(), "./ana.gct", "./ana.g7"});
  ASSERT_EQ(seul.Code, 0) << seul.Erreurs;
  const fs::path ana = ici / "rapport" / "students" / "ana";
  // Two empty pictures would also be equal, so the size is checked first.
  EXPECT_GT(TexteDuFichier(ana / "circuit.png").size(), 100u);
  EXPECT_EQ(TexteDuFichier(ana / "circuit.png"), TexteDuFichier(ici / "c.png"));
  EXPECT_EQ(TexteDuFichier(ana / "chart.png"), TexteDuFichier(ici / "g.png"));
  EXPECT_EQ(TexteDuFichier(ana / "chronogram.svg"), TexteDuFichier(ici / "s.svg"));
}
