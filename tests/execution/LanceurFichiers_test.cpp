// What the runner does with the files it is given when they are not plain files on a disk with
// room: every picture and chronogram it writes, on a full or read-only disk, a hard link, a FIFO or
// a device; inputs that are FIFOs, devices or far too large; runs that cannot be what was asked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "commun/Outil.h"
#include "commun/PetitDisque.h"

namespace fs = std::filesystem;

namespace {

const std::string Dossier = GRAFSIM_FIXTURES "/execution/";

Sortie Lancer(const std::vector<std::string>& arguments) {
  return LancerOutil("grafsim-run", Dossier, arguments);
}

// Each file the runner writes, with the bytes its content starts with.
struct Ecrit {
  const char* option;
  const char* nom;
  std::string debut;
};
const Ecrit Ecrits[] = {
    {"--png", "circuit.png", "\x89PNG"},
    {"--chart-png", "chart.png", "\x89PNG"},
    {"--chronogram", "chrono.csv", "tick,ms,"},
    {"--chronogram-svg", "chrono.svg", "<?xml"},
};

Sortie Ecrire(const Ecrit& e, const std::string& chemin, const char* ticks = "5") {
  return Lancer({"--ticks", ticks, e.option, chemin, "verin.gct", "verin.g7"});
}

std::string Texte(const std::string& c) {
  std::ifstream f(c, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void Poser(const std::string& c, const std::string& texte) {
  std::ofstream(c, std::ios::binary) << texte;
}

bool CommencePar(const std::string& t, const std::string& debut) {
  return t.rfind(debut, 0) == 0;
}

class Scratch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "grafsim-run-fichiers-XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier = modele;
  }
  void TearDown() override { fs::remove_all(dossier); }
  std::string Chemin(const std::string& n) const { return (dossier / n).string(); }
  fs::path dossier;
};

}  // namespace

// On a disk with room: an existing target is replaced whole and keeps its rights, a hard link
// keeps seeing the file, a FIFO gets the bytes and stays a FIFO, a device stays a device.
TEST_F(Scratch, ChaqueEcritSurUneCibleExistanteUnLienUnTubeUnPeripherique) {
  std::string nul = "/dev/null", plein = "/dev/full";
  if (mknod(Chemin("nul").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
      mknod(Chemin("plein").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
    nul = Chemin("nul");
    plein = Chemin("plein");
  }
  for (const Ecrit& e : Ecrits) {
    SCOPED_TRACE(e.option);
    const std::string c = Chemin(e.nom), lien = c + ".lien", tube = c + ".tube";
    Poser(c, "ancien");
    ASSERT_EQ(chmod(c.c_str(), 0640), 0);
    fs::create_hard_link(c, lien);
    Sortie s = Ecrire(e, c);
    EXPECT_EQ(s.Code, 0) << s.Erreurs;
    EXPECT_TRUE(CommencePar(Texte(c), e.debut));
    EXPECT_EQ(Texte(lien), Texte(c));
    EXPECT_EQ(fs::hard_link_count(c), 2u);
    EXPECT_EQ(fs::status(c).permissions(), fs::perms(0640));

    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    std::string lu;
    std::thread lecteur([&] { lu = Texte(tube); });
    s = Ecrire(e, tube);
    lecteur.join();
    EXPECT_EQ(s.Code, 0) << s.Erreurs;
    EXPECT_TRUE(CommencePar(lu, e.debut));
    EXPECT_TRUE(fs::is_fifo(tube));

    EXPECT_EQ(Ecrire(e, nul).Code, 0);
    s = Ecrire(e, plein);
    EXPECT_EQ(s.Code, 1);
    EXPECT_NE(s.Erreurs.find("grafsim-run: cannot write " + plein + ": No space left on device\n"),
              std::string::npos)
        << s.Erreurs;
    EXPECT_TRUE(fs::is_character_file(nul));
    EXPECT_TRUE(fs::is_character_file(plein));
  }
}

// /dev/stdout is the run's own standard output: the chronogram follows what the run printed.
TEST(LanceurSortie, LeChronogrammeSurLaSortieStandard) {
  const Sortie s = Lancer({"--ticks", "2", "--chronogram", "/dev/stdout", "verin.gct", "verin.g7"});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  const size_t etat = s.Texte.find("component 1 genre"), csv = s.Texte.find("tick,ms,X1");
  ASSERT_NE(csv, std::string::npos) << s.Texte;
  EXPECT_LT(etat, csv);
  EXPECT_EQ(s.Texte.substr(csv), "tick,ms,X1,X2,C1,C2\n0,0,1,0,2,2\n1,10,1,0,2,2\n2,20,1,0,2,2\n");
}

// A full disk and a read-only one: the old file stays byte for byte, through its hard link too,
// no temporary file is left, and the run says which file and why, with exit code 1. The run is
// long enough for its chronogram to need more room than the old file holds (the hard-linked one
// is written in place).
TEST_F(PetitDisque, ChaqueEcritSurUnDisquePleinOuEnLectureSeule) {
  const std::string ancien(100, 'a');
  for (const Ecrit& e : Ecrits) Poser(Chemin(e.nom), ancien);
  fs::create_hard_link(Chemin("chrono.csv"), Chemin("chrono-lien.csv"));
  const size_t fichiers = NombreDeFichiers();
  Remplir();
  for (bool lectureSeule : {false, true}) {
    if (lectureSeule) {
      Vider();
      ASSERT_TRUE(LectureSeule());
    }
    for (const Ecrit& e : Ecrits) {
      SCOPED_TRACE(std::string(e.option) + (lectureSeule ? " read-only" : " full"));
      const Sortie s = Ecrire(e, Chemin(e.nom), "600");
      EXPECT_EQ(s.Code, 1);
      EXPECT_NE(
          s.Erreurs.find("grafsim-run: cannot write " + Chemin(e.nom) + ": " +
                         (lectureSeule ? "Read-only file system" : "No space left on device")),
          std::string::npos)
          << s.Erreurs;
      EXPECT_EQ(Texte(Chemin(e.nom)), ancien);
    }
    EXPECT_EQ(Texte(Chemin("chrono-lien.csv")), ancien);
    EXPECT_EQ(NombreDeFichiers(), fichiers + (lectureSeule ? 0 : 1));
  }
}

// What is not a regular file, or far larger than its kind, is refused at once with its name and
// the reason (the tool would otherwise wait on the FIFO or read /dev/zero for ever).
TEST_F(Scratch, LesEntreesQuiNeSontPasDesFichiersSontRefuseesAussitot) {
  ASSERT_EQ(mkfifo(Chemin("tube").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", Chemin("zero.gct"));
  fs::create_directory(Chemin("dossier.gct"));
  { std::ofstream(Chemin("gros.g7")); }
  fs::resize_file(Chemin("gros.g7"), 20'000'000);
  struct Cas {
    std::vector<std::string> arguments;
    int code;
    std::string erreur;
  } cas[] = {
      {{Chemin("tube"), "verin.g7"},
       1,
       "grafsim-run: cannot open circuit " + Chemin("tube") + ": a FIFO, not a regular file\n"},
      {{"verin.gct", Chemin("tube")},
       1,
       "grafsim-run: cannot open chart " + Chemin("tube") + ": a FIFO, not a regular file\n"},
      {{"--exercise", Chemin("tube"), "verin.gct", "verin.g7"},
       2,
       "cannot open " + Chemin("tube") + ": a FIFO, not a regular file\n"},
      {{Chemin("zero.gct")},
       1,
       "cannot open circuit " + Chemin("zero.gct") + ": a character device, not a regular file"},
      {{Chemin("dossier.gct")}, 1, ": a folder, not a file"},
      {{"verin.gct", Chemin("gros.g7")},
       1,
       "cannot open chart " + Chemin("gros.g7") +
           ": 20000000 bytes, more than the 71855 of a chart"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.arguments[0]);
    const Sortie s = Lancer(k.arguments);
    EXPECT_EQ(s.Code, k.code) << s.Erreurs;
    EXPECT_NE(s.Erreurs.find(k.erreur), std::string::npos) << s.Erreurs;
  }
}

// A run that is not what was asked ends with a non-zero code: a circuit opened only in part, a
// chart with nothing to run, a chronogram longer than it can hold (refused before it starts).
TEST_F(Scratch, UneMarcheQuiNEstPasCelleDemandeeSortEnErreur) {
  const std::string verin = Texte(Dossier + "verin.gct");
  Poser(Chemin("tronque.gct"), verin + "12345");
  std::string long_;
  for (int i = 0; i < 256; ++i) long_ += verin.substr(0, 24);
  Poser(Chemin("long.gct"), long_);
  Poser(Chemin("vide.g7"), std::string(6319, '\0'));
  struct Cas {
    std::vector<std::string> arguments;
    int code;
    std::string erreur;
  } cas[] = {
      {{Chemin("tronque.gct"), "verin.g7"},
       1,
       "grafsim-run: circuit " + Chemin("tronque.gct") + " opened only in part\n"},
      {{Chemin("long.gct")},
       1,
       "grafsim-run: circuit " + Chemin("long.gct") + " opened only in part\n"},
      {{"verin.gct", Chemin("vide.g7")},
       1,
       "grafsim-run: chart " + Chemin("vide.g7") + " has nothing to run\n"},
      {{"--ticks", "100001", "--chronogram", Chemin("c.csv"), "verin.gct", "verin.g7"},
       2,
       "grafsim-run: a chronogram holds at most 100000 ticks; this run asks for 100001\n"},
      {{"--ticks", "2147483647", "--chronogram-svg", Chemin("c.svg"), "verin.gct", "verin.g7"},
       2,
       "at most 100000 ticks"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.erreur);
    const Sortie s = Lancer(k.arguments);
    EXPECT_EQ(s.Code, k.code) << s.Erreurs;
    EXPECT_NE(s.Erreurs.find(k.erreur), std::string::npos) << s.Erreurs;
  }
  EXPECT_FALSE(fs::exists(Chemin("c.csv")));
  // The same circuit whole, and no chart at all, still run as before.
  EXPECT_EQ(Lancer({"verin.gct"}).Code, 0);
  EXPECT_EQ(Lancer({"--ticks", "3", "verin.gct", "verin.g7"}).Code, 0);
}
