#include "platform/FichierType.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

TEST(FichierType, NomSansDossierEtDecoupage) {
  EXPECT_EQ(NomSansDossier("/home/eleve/tp1.gct"), "tp1.gct");
  EXPECT_EQ(NomSansDossier("tp1.gct"), "tp1.gct");
  EXPECT_EQ(NomSansDossier("/racine/"), "");
  auto d = Decouper(24 * 2 + 5, 24);
  EXPECT_EQ(d.Entiers, 2u);
  EXPECT_TRUE(d.Partiel);
  EXPECT_FALSE(Decouper(48, 24).Partiel);
}
