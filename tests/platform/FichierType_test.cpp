#include "platform/FichierType.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "commun/PetitDisque.h"
#include "platform/Erreurs.h"

namespace fs = std::filesystem;

namespace {
class Dossier : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "grafsim-fichier-XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier = modele;
  }
  void TearDown() override { fs::remove_all(dossier); }
  std::string Chemin(const std::string& nom) const { return (dossier / nom).string(); }
  static std::vector<uint8_t> Lire(const std::string& c) { return LireFichier(c, BorneGraf); }
  fs::path dossier;
};
}  // namespace

TEST_F(Dossier, EcrireFichierRemplaceSansLaisserDeTemporaire) {
  std::string c = Chemin("circuit.gct");
  EcrireFichier(c, {1, 2, 3});
  EcrireFichier(c, {9});
  EXPECT_EQ(Lire(c), std::vector<uint8_t>{9});
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dossier)) ++n;
  EXPECT_EQ(n, 1);
}

TEST_F(Dossier, EcrireFichierGardeLesDroitsDuFichierRemplace) {
  std::string c = Chemin("partage.gct");
  EcrireFichier(c, {1});
  ASSERT_EQ(chmod(c.c_str(), 0640), 0);
  EcrireFichier(c, {2});
  struct stat st {};
  ASSERT_EQ(stat(c.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(Dossier, UnEchecNommeLeFichierEtNeTouchePasALAncien) {
  std::string c = Chemin("absent/circuit.gct");
  try {
    EcrireFichier(c, {1});
    FAIL() << "written into a missing folder";
  } catch (const ErreurES& e) {
    std::string m = e.what();
    EXPECT_NE(m.find(c), std::string::npos) << m;
    EXPECT_NE(m.find("No such file"), std::string::npos) << m;
  }
  // A target that is a folder cannot be replaced: the folder stays, no temporary is left.
  fs::create_directory(Chemin("cible"));
  std::ofstream(Chemin("cible/dedans")) << "x";
  EXPECT_THROW(EcrireFichier(Chemin("cible"), {1}), ErreurES);
  EXPECT_TRUE(fs::is_directory(Chemin("cible")));
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dossier)) ++n;
  EXPECT_EQ(n, 1);
}

namespace {
ino_t Inode(const std::string& c) {
  struct stat st {};
  EXPECT_EQ(stat(c.c_str(), &st), 0) << c;
  return st.st_ino;
}
}  // namespace

TEST_F(Dossier, UnLienSymboliqueMeneAuFichierQuiEstEcrit) {
  fs::create_directory(Chemin("vrai"));
  const std::string vrai = Chemin("vrai/tp1.gct");
  EcrireFichier(vrai, {1});
  fs::create_symlink("vrai/tp1.gct", Chemin("lien.gct"));              // relative
  fs::create_symlink(Chemin("lien.gct"), Chemin("lien-du-lien.gct"));  // absolute, a chain
  EcrireFichier(Chemin("lien-du-lien.gct"), {2, 3});
  EXPECT_TRUE(fs::is_symlink(Chemin("lien.gct")));
  EXPECT_TRUE(fs::is_symlink(Chemin("lien-du-lien.gct")));
  EXPECT_EQ(Lire(vrai), (std::vector<uint8_t>{2, 3}));
  // A link to a file not there yet: the save creates the file it names.
  fs::create_symlink("vrai/nouveau.gct", Chemin("pendant.gct"));
  EcrireFichier(Chemin("pendant.gct"), {4});
  EXPECT_TRUE(fs::is_symlink(Chemin("pendant.gct")));
  EXPECT_EQ(Lire(Chemin("vrai/nouveau.gct")), std::vector<uint8_t>{4});
  // A loop of links is refused, and left as it was.
  fs::create_symlink("boucle-b", Chemin("boucle-a"));
  fs::create_symlink("boucle-a", Chemin("boucle-b"));
  EXPECT_THROW(EcrireFichier(Chemin("boucle-a"), {5}), ErreurES);
  EXPECT_TRUE(fs::is_symlink(Chemin("boucle-a")));
}

TEST_F(Dossier, UnDossierFermeAuTemporaireEcritSurPlace) {
  const std::string c = Chemin("tp1.gct");
  EcrireFichier(c, {1, 2, 3, 4});
  ASSERT_EQ(chmod(c.c_str(), 0604), 0);
  const ino_t avant = Inode(c);
  // mkstemp as in a folder we may not write in.
  CreerTemporaire = [](char*) {
    errno = EACCES;
    return -1;
  };
  EcrireFichier(c, {9, 8});
  CreerTemporaire = nullptr;
  EXPECT_EQ(Lire(c), (std::vector<uint8_t>{9, 8}));  // cut to its new length
  EXPECT_EQ(Inode(c), avant);
  struct stat st {};
  ASSERT_EQ(stat(c.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  // With no file there, nothing can be written in place: the save fails.
  CreerTemporaire = [](char*) {
    errno = EACCES;
    return -1;
  };
  EXPECT_THROW(EcrireFichier(Chemin("absent.gct"), {1}), ErreurES);
  CreerTemporaire = nullptr;
  EXPECT_FALSE(fs::exists(Chemin("absent.gct")));
}

TEST_F(Dossier, UnVraiDossierEnLectureSeule) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes in a read-only folder";
  fs::create_directory(Chemin("ferme"));
  const std::string c = Chemin("ferme/tp1.gct");
  EcrireFichier(c, {1});
  ASSERT_EQ(chmod(Chemin("ferme").c_str(), 0555), 0);
  EcrireFichier(c, {2});
  EXPECT_EQ(Lire(c), std::vector<uint8_t>{2});
  chmod(Chemin("ferme").c_str(), 0755);
}

TEST_F(Dossier, LesLiensDurEtLeProprietaireRestent) {
  const std::string c = Chemin("tp1.gct");
  EcrireFichier(c, {1});
  fs::create_hard_link(c, Chemin("aussi.gct"));
  EcrireFichier(c, {2});
  EXPECT_EQ(Lire(Chemin("aussi.gct")), std::vector<uint8_t>{2});
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
  const std::string autre = Chemin("autre.gct");
  EcrireFichier(autre, {1});
  ASSERT_EQ(chown(autre.c_str(), 12345, 23456), 0);
  EcrireFichier(autre, {3});
  struct stat st {};
  ASSERT_EQ(stat(autre.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 23456u);
  EXPECT_EQ(Lire(autre), std::vector<uint8_t>{3});
}

TEST(FichierType, NomSansDossierEtDecoupage) {
  EXPECT_EQ(NomSansDossier("/home/eleve/tp1.gct"), "tp1.gct");
  EXPECT_EQ(NomSansDossier("tp1.gct"), "tp1.gct");
  EXPECT_EQ(NomSansDossier("/racine/"), "");
  auto d = Decouper(24 * 2 + 5, 24);
  EXPECT_EQ(d.Entiers, 2u);
  EXPECT_TRUE(d.Partiel);
  EXPECT_FALSE(Decouper(48, 24).Partiel);
}

namespace {
// The text of the ErreurES that `f` raises, or "" when it raises none.
template <class F>
std::string Refus(F&& f) {
  try {
    f();
  } catch (const ErreurES& e) {
    return e.what();
  }
  return "";
}

size_t NombreDeFichiers(const fs::path& d) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(d)) ++n;
  return n;
}

}  // namespace

TEST_F(Dossier, LaLectureRefuseCeQuiNEstPasUnFichierAvantToutOctet) {
  ASSERT_EQ(mkfifo(Chemin("tube.gct").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", Chemin("zero.gct"));
  fs::create_directory(Chemin("dossier.g7"));
  struct Cas {
    std::string nom, raison;
  } cas[] = {
      {"absent.gct", "No such file or directory"},
      {"dossier.g7", "a folder, not a file"},
      // Without O_NONBLOCK the open would wait for a writer for ever.
      {"tube.gct", "a FIFO, not a regular file"},
      // Read without a bound, this gives bytes for ever.
      {"zero.gct", "a character device, not a regular file"},
  };
  for (const auto& c : cas) {
    const std::string m = Refus([&] { LireFichier(Chemin(c.nom), BorneCircuit); });
    EXPECT_EQ(m, "cannot open " + Chemin(c.nom) + ": " + c.raison);
    EXPECT_FALSE(EssayerLireFichier(Chemin(c.nom), BorneCircuit).has_value()) << c.nom;
  }
}

TEST_F(Dossier, AucuneLectureNeDepasseLaTailleDeSonGenre) {
  const TBorne borne{10, "a test"};
  std::ofstream(Chemin("dix"), std::ios::binary) << std::string(10, 'a');
  std::ofstream(Chemin("onze"), std::ios::binary) << std::string(10, 'a') << 'b';
  std::ofstream(Chemin("vide"));
  EXPECT_EQ(LireFichier(Chemin("dix"), borne), std::vector<uint8_t>(10, 'a'));
  EXPECT_EQ(LireFichier(Chemin("vide"), borne), std::vector<uint8_t>{});
  // The start of a longer file, and word that there is more.
  TFichierLu lu = LireDebut(Chemin("onze"), borne);
  EXPECT_EQ(lu.Octets, std::vector<uint8_t>(10, 'a'));
  EXPECT_TRUE(lu.Plus);
  EXPECT_FALSE(LireDebut(Chemin("dix"), borne).Plus);
  EXPECT_EQ(Refus([&] { LireFichier(Chemin("onze"), borne); }),
            Chemin("onze") + ": 11 bytes, more than the 10 of a test");
  // 20 MB given as a chart: refused from its size, its bytes never read.
  { std::ofstream(Chemin("gros.g7")); }
  fs::resize_file(Chemin("gros.g7"), 20'000'000);
  std::string raison;
  EXPECT_FALSE(EssayerLireFichier(Chemin("gros.g7"), BorneGraf, &raison).has_value());
  EXPECT_EQ(raison, Chemin("gros.g7") + ": 20000000 bytes, more than the 71855 of a chart");
}

namespace {
// A disk that takes `Permis` more bytes, then refuses one write with ENOSPC, then takes any: the
// blocks a file already holds can be written again on a full disk.
size_t Permis = 0;
bool Refuse = false;
ssize_t DisquePlein(int fd, const void* o, size_t n) {
  if (!Refuse && n > Permis) {
    Refuse = true;
    if (Permis > 0 && ::write(fd, o, Permis) < 0) return -1;
    Permis = 0;
    errno = ENOSPC;
    return -1;
  }
  if (!Refuse) Permis -= n;
  return ::write(fd, o, n);
}

struct DisqueSimule {
  explicit DisqueSimule(size_t permis) {
    Permis = permis;
    Refuse = false;
    EcrireBloc = DisquePlein;
  }
  ~DisqueSimule() {
    EcrireBloc = nullptr;
    CreerTemporaire = nullptr;
  }
};
}  // namespace

TEST_F(Dossier, UnDisquePleinLaisseLAncienFichierOctetPourOctet) {
  const std::vector<uint8_t> ancien(2929, 7), nouveau(8546, 9);
  // Each way a save can go: a temporary renamed over the file, or the same file written in place.
  struct Cas {
    const char* nom;
    void (*preparer)(const std::string& c);
  } cas[] = {
      {"remplace", [](const std::string&) {}},
      {"lien dur", [](const std::string& c) { fs::create_hard_link(c, c + ".lien"); }},
      {"dossier ferme",
       [](const std::string&) {
         CreerTemporaire = [](char*) {
           errno = EACCES;
           return -1;
         };
       }},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    const std::string c = Chemin(std::string(k.nom) + ".csv");
    EcrireFichier(c, ancien);
    k.preparer(c);
    const size_t avant = NombreDeFichiers(dossier);
    const ino_t inode = Inode(c);
    {
      DisqueSimule plein(4096);
      EXPECT_EQ(Refus([&] { EcrireFichier(c, nouveau); }),
                "cannot write " + c + ": No space left on device");
    }
    EXPECT_EQ(Lire(c), ancien);
    EXPECT_EQ(Inode(c), inode);
    EXPECT_EQ(NombreDeFichiers(dossier), avant);  // no temporary left
    if (fs::exists(c + ".lien")) {
      EXPECT_EQ(Lire(c + ".lien"), ancien);
    }
  }
}

TEST_F(Dossier, UnFichierALiensDursEstEcritSurPlaceEtLesGarde) {
  const std::string c = Chemin("tp1.gct");
  EcrireFichier(c, std::vector<uint8_t>(100, 1));
  fs::create_hard_link(c, Chemin("aussi.gct"));
  ASSERT_EQ(chmod(c.c_str(), 0604), 0);
  const ino_t inode = Inode(c);
  for (size_t n : {size_t(300), size_t(3)}) {  // longer, then shorter
    EcrireFichier(c, std::vector<uint8_t>(n, uint8_t(n)));
    EXPECT_EQ(Lire(Chemin("aussi.gct")), std::vector<uint8_t>(n, uint8_t(n)));
    EXPECT_EQ(Inode(c), inode);
    EXPECT_EQ(fs::hard_link_count(c), 2u);
  }
  struct stat st {};
  ASSERT_EQ(stat(c.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
}

namespace {
// Reads a FIFO to its end from another thread, as a program at the other end of a pipe would.
struct Lecteur {
  explicit Lecteur(const std::string& c)
      : fil([this, c] {
          std::ifstream f(c, std::ios::binary);
          texte.assign(std::istreambuf_iterator<char>(f), {});
        }) {}
  std::string Lu() {
    fil.join();
    return texte;
  }
  std::string texte;
  std::thread fil;
};
}  // namespace

TEST_F(Dossier, CeQuiNEstPasUnFichierEstEcritDirectementJamaisRemplace) {
  // A FIFO, directly and through a link.
  ASSERT_EQ(mkfifo(Chemin("tube.csv").c_str(), 0600), 0);
  fs::create_symlink("tube.csv", Chemin("lien.csv"));
  for (const char* nom : {"tube.csv", "lien.csv"}) {
    Lecteur l(Chemin("tube.csv"));
    EcrireFichier(Chemin(nom), std::string_view("tick,ms\n"));
    EXPECT_EQ(l.Lu(), "tick,ms\n") << nom;
    EXPECT_TRUE(fs::is_fifo(Chemin("tube.csv")));
  }
  EXPECT_EQ(NombreDeFichiers(dossier), 2u);
  // A descriptor reached through /proc, as /dev/stdout is: a pipe, then a file appended to.
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  for (const char* par : {"/proc/self/fd/", "/dev/fd/"}) {
    EcrireFichier(par + std::to_string(tube[1]), std::string_view("abc"));
    char lu[4] = {};
    EXPECT_EQ(read(tube[0], lu, 3), 3) << par;
    EXPECT_STREQ(lu, "abc");
  }
  close(tube[0]);
  close(tube[1]);
  const std::string sortie = Chemin("sortie.txt");
  int fd = open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "run\n", 4), 4);
  const ino_t inode = Inode(sortie);
  EcrireFichier("/proc/self/fd/" + std::to_string(fd), std::string_view("csv\n"));
  close(fd);
  EXPECT_EQ(Inode(sortie), inode);
  EXPECT_EQ(Lire(sortie), (std::vector<uint8_t>{'r', 'u', 'n', '\n', 'c', 's', 'v', '\n'}));
  // Files of a folder under /dev are files as any other: created, then replaced.
  if (fs::is_directory("/dev/shm")) {
    const std::string shm = "/dev/shm/grafsim-essai-" + std::to_string(getpid());
    EcrireFichier(shm, std::string_view("1"));
    EcrireFichier(shm, std::string_view("22"));
    EXPECT_EQ(Lire(shm), (std::vector<uint8_t>{'2', '2'}));
    fs::remove(shm);
  }
}

TEST_F(Dossier, UnPeripheriqueResteUnPeripheriqueMemePourRoot) {
  // Nodes of their own as root (the ones of /dev must never be at stake), else those of /dev,
  // which an ordinary user could not replace anyway.
  std::string nul = "/dev/null", plein = "/dev/full";
  if (mknod(Chemin("nul").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
      mknod(Chemin("plein").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
    nul = Chemin("nul");
    plein = Chemin("plein");
  }
  EcrireFichier(nul, std::vector<uint8_t>(10, 1));
  EXPECT_EQ(Refus([&] { EcrireFichier(plein, std::vector<uint8_t>(10, 1)); }),
            "cannot write " + plein + ": No space left on device");
  EXPECT_TRUE(fs::is_character_file(nul));
  EXPECT_TRUE(fs::is_character_file(plein));
}

TEST_F(PetitDisque, PleinOuEnLectureSeuleRienNEstPerdu) {
  const std::vector<uint8_t> ancien(2929, 7), nouveau(8546, 9);
  EcrireFichier(Chemin("circuit.png"), ancien);
  EcrireFichier(Chemin("chrono.csv"), ancien);
  fs::create_hard_link(Chemin("chrono.csv"), Chemin("chrono-lien.csv"));
  Remplir();
  for (const char* nom : {"circuit.png", "chrono.csv", "nouveau.png"}) {
    const std::string c = Chemin(nom);
    const std::string m = Refus([&] { EcrireFichier(c, nouveau); });
    EXPECT_EQ(m, "cannot write " + c + ": No space left on device");
  }
  EXPECT_EQ(LireFichier(Chemin("circuit.png"), BorneImage), ancien);
  EXPECT_EQ(LireFichier(Chemin("chrono-lien.csv"), BorneCsv), ancien);
  EXPECT_FALSE(fs::exists(Chemin("nouveau.png")));
  EXPECT_EQ(NombreDeFichiers(), 4u);  // no temporary left
  // With room again, and then on a disk mounted read-only, which stops root too.
  Vider();
  EcrireFichier(Chemin("circuit.png"), nouveau);
  EXPECT_EQ(LireFichier(Chemin("circuit.png"), BorneImage), nouveau);
  ASSERT_TRUE(LectureSeule());
  for (const char* nom : {"circuit.png", "chrono.csv"})
    EXPECT_EQ(Refus([&] { EcrireFichier(Chemin(nom), ancien); }),
              "cannot write " + Chemin(nom) + ": Read-only file system");
  EXPECT_EQ(LireFichier(Chemin("circuit.png"), BorneImage), nouveau);
}
