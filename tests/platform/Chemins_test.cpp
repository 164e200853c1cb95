// Where the program finds its data folder: beside itself first, else where the package installs
// it, else the place beside (the one a missing-file message names).
#include "platform/Chemins.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct CasDossier {
  const char* nom;
  bool aCote;        // bin/data is a folder
  bool fichierData;  // bin/data is a plain file
  bool installe;     // share/grafsim/data is a folder
  const char* attendu;
};

const CasDossier casDossiers[] = {
    {"dossier a cote seul", true, false, false, "bin/data"},
    {"dossier installe seul", false, false, true, "bin/../share/grafsim/data"},
    {"les deux: celui d'a cote", true, false, true, "bin/data"},
    {"aucun: celui d'a cote", false, false, false, "bin/data"},
    {"un fichier data a cote ne compte pas", false, true, true, "bin/../share/grafsim/data"},
};

}  // namespace

TEST(Chemins, DossierDonneesACotePuisInstallePuisACote) {
  const std::string avant = DossierExecutable;
  for (const auto& k : casDossiers) {
    SCOPED_TRACE(k.nom);
    std::string modele = (fs::temp_directory_path() / "grafsim-chemins-XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    const fs::path racine = modele;
    fs::create_directories(racine / "bin");
    if (k.aCote) fs::create_directories(racine / "bin/data");
    if (k.fichierData) std::ofstream(racine / "bin/data") << "x";
    if (k.installe) fs::create_directories(racine / "share/grafsim/data");
    DossierExecutable = (racine / "bin").string();
    EXPECT_EQ(DossierDonnees(), (racine / k.attendu).string());
    EXPECT_EQ(CheminDonnees("langage.bls"), (racine / k.attendu / "langage.bls").string());
    fs::remove_all(racine);
  }
  DossierExecutable = avant;
}
