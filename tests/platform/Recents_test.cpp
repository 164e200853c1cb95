/*
 * Checks the lists of recent files, kept per kind of file as newline-separated text in the
 * preferences. The fixture installs in-memory preferences for each test, so what
 * NoterFichierRecent writes is what FichiersRecents and DernierDossier read back. The tests cover
 * order and bound, a damaged stored value, and several names for one file.
 */
#include "platform/Recents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Preferences.h"

namespace {
class Recents : public ::testing::Test {
 protected:
  void SetUp() override { InstallerPreferences(&reglages); }
  // The installed pointer is to a member of the fixture, so it must be cleared before the fixture
  // is destroyed.
  void TearDown() override { InstallerPreferences(nullptr); }
  PreferencesMemoire reglages;
};
}  // namespace

TEST_F(Recents, LePlusRecentDAbordUneFoisEtBorne) {
  EXPECT_TRUE(FichiersRecents(TGenreFichier::Circuit).empty());
  EXPECT_EQ(DernierDossier(TGenreFichier::Circuit), ".");
  for (int i = 1; i <= 10; ++i)
    NoterFichierRecent(TGenreFichier::Circuit, "/tp/" + std::to_string(i) + ".gct");
  NoterFichierRecent(TGenreFichier::Circuit, "/tp/5.gct");
  NoterFichierRecent(TGenreFichier::Graf, "/cours/cycle.g7");
  // Ten names leave 10 down to 3; noting 5 again moves it to the front instead of adding an entry,
  // so 3 stays.
  const std::vector<std::string> attendu = {"/tp/5.gct", "/tp/10.gct", "/tp/9.gct", "/tp/8.gct",
                                            "/tp/7.gct", "/tp/6.gct",  "/tp/4.gct", "/tp/3.gct"};
  EXPECT_EQ(FichiersRecents(TGenreFichier::Circuit), attendu);
  EXPECT_EQ(FichiersRecents(TGenreFichier::Graf), std::vector<std::string>{"/cours/cycle.g7"});
  EXPECT_EQ(DernierDossier(TGenreFichier::Circuit), "/tp/");
  EXPECT_EQ(DernierDossier(TGenreFichier::Graf), "/cours/");
  OublierFichiersRecents(TGenreFichier::Circuit);
  EXPECT_TRUE(FichiersRecents(TGenreFichier::Circuit).empty());
  EXPECT_EQ(FichiersRecents(TGenreFichier::Graf).size(), 1u);
}

// A kept value edited by hand: empty lines and repeats left out, no more than the bound read.
TEST_F(Recents, UneValeurAbimeeSeLitSansFaute) {
  std::string texte = "\n/a.g7\n\n/a.g7\n/b.g7";
  for (int i = 0; i < 20; ++i) texte += "\n/x" + std::to_string(i) + ".g7";
  reglages.Ecrire("recents/grafcets", texte);
  const auto liste = FichiersRecents(TGenreFichier::Graf);
  ASSERT_EQ(liste.size(), MaxFichiersRecents);
  EXPECT_EQ(liste[0], "/a.g7");
  EXPECT_EQ(liste[1], "/b.g7");
  // A newline separates entries in the stored text, so a name holding one would read back as two;
  // it is not added and /a.g7 stays first.
  NoterFichierRecent(TGenreFichier::Graf, "/avec\nretour.g7");
  EXPECT_EQ(FichiersRecents(TGenreFichier::Graf)[0], "/a.g7");
}

// The same file named three ways from its folder, then through a link: one entry, its absolute
// canonical path, which opens from any folder the program starts in.
TEST_F(Recents, UnFichierUneFoisParSonCheminAbsoluCanonique) {
  namespace fs = std::filesystem;
  std::string modele = (fs::temp_directory_path() / "grafsim-recents-XXXXXX").string();
  ASSERT_NE(mkdtemp(modele.data()), nullptr);
  // The temporary folder may itself be reached through a link; the expected paths must be
  // canonical to compare equal as text.
  const fs::path dossier = fs::canonical(modele);
  fs::create_directory(dossier / "tp");
  std::ofstream(dossier / "tp" / "mini.gct") << "";
  fs::create_directory_symlink(dossier / "tp", dossier / "lien");
  const fs::path avant = fs::current_path();
  fs::current_path(dossier / "tp");
  for (const char* nom : {"./mini.gct", "mini.gct", "../tp/./mini.gct", "../lien/mini.gct"})
    NoterFichierRecent(TGenreFichier::Circuit, nom);
  // A name kept by an older version, as it was typed.
  reglages.Ecrire("recents/circuits", "./mini.gct\n" + (dossier / "tp/mini.gct").string() + "\n");
  // Noted while tp is still the current folder, so that the relative name already kept resolves to
  // this same file and merges with it.
  NoterFichierRecent(TGenreFichier::Circuit, (dossier / "tp/mini.gct").string());
  // Restored before the folder is deleted, as later tests share the process's current folder.
  fs::current_path(avant);
  EXPECT_EQ(FichiersRecents(TGenreFichier::Circuit),
            std::vector<std::string>{(dossier / "tp/mini.gct").string()});
  EXPECT_EQ(DernierDossier(TGenreFichier::Circuit), (dossier / "tp").string() + "/");
  fs::remove_all(dossier);
}
