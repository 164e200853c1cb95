#pragma once
// A throw-away folder standing for the executable's folder: data files are written into its
// "data" subfolder and DossierExecutable points at it for the test.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commun/Fixture.h"
#include "platform/Chemins.h"

class DossierEssai : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    std::string modele = (std::filesystem::temp_directory_path() / "grafsim-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    racine = modele;
    std::filesystem::create_directory(racine / "data");
    DossierExecutable = racine.string();
  }
  void TearDown() override {
    Grafsim::TearDown();
    std::filesystem::remove_all(racine);
  }
  void Ecrire(const std::string& nom, const std::vector<uint8_t>& octets) {
    std::ofstream f(racine / "data" / nom, std::ios::binary);
    f.write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
  }
  std::filesystem::path racine;
};
