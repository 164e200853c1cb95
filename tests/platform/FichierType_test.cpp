#include "platform/FichierType.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
  fs::path dossier;
};
}  // namespace

TEST_F(Dossier, LireFichierRendTouteLeContenuOuRien) {
  std::ofstream(Chemin("a.bin"), std::ios::binary) << std::string("\x01\x00\x02", 3);
  EXPECT_EQ(LireFichier(Chemin("a.bin")), (std::vector<uint8_t>{1, 0, 2}));
  EXPECT_FALSE(LireFichier(Chemin("absent")).has_value());
  EXPECT_FALSE(LireFichier(dossier.string()).has_value());  // a folder is not a file
  std::ofstream(Chemin("vide"));
  EXPECT_EQ(LireFichier(Chemin("vide")), std::vector<uint8_t>{});
}

TEST_F(Dossier, EcrireFichierRemplaceSansLaisserDeTemporaire) {
  std::string c = Chemin("circuit.gct");
  EcrireFichier(c, {1, 2, 3});
  EcrireFichier(c, {9});
  EXPECT_EQ(LireFichier(c), std::vector<uint8_t>{9});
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
  EXPECT_EQ(LireFichier(vrai), (std::vector<uint8_t>{2, 3}));
  // A link to a file not there yet: the save creates the file it names.
  fs::create_symlink("vrai/nouveau.gct", Chemin("pendant.gct"));
  EcrireFichier(Chemin("pendant.gct"), {4});
  EXPECT_TRUE(fs::is_symlink(Chemin("pendant.gct")));
  EXPECT_EQ(LireFichier(Chemin("vrai/nouveau.gct")), std::vector<uint8_t>{4});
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
  EXPECT_EQ(LireFichier(c), (std::vector<uint8_t>{9, 8}));  // cut to its new length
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
  EXPECT_EQ(LireFichier(c), std::vector<uint8_t>{2});
  chmod(Chemin("ferme").c_str(), 0755);
}

TEST_F(Dossier, LesLiensDurEtLeProprietaireRestent) {
  const std::string c = Chemin("tp1.gct");
  EcrireFichier(c, {1});
  fs::create_hard_link(c, Chemin("aussi.gct"));
  EcrireFichier(c, {2});
  EXPECT_EQ(LireFichier(Chemin("aussi.gct")), std::vector<uint8_t>{2});
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
  const std::string autre = Chemin("autre.gct");
  EcrireFichier(autre, {1});
  ASSERT_EQ(chown(autre.c_str(), 12345, 23456), 0);
  EcrireFichier(autre, {3});
  struct stat st {};
  ASSERT_EQ(stat(autre.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 23456u);
  EXPECT_EQ(LireFichier(autre), std::vector<uint8_t>{3});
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
