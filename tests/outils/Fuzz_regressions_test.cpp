// Inputs the fuzz targets found, each opened the way the program opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commun/Circuits.h"
#include "commun/Fixture.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "textes/Langue.h"

namespace {

std::string Fixture(const std::string& nom) {
  return std::string(GRAFSIM_FIXTURES) + "/fuzz/" + nom;
}

std::vector<uint8_t> Lire(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class RegressionsFuzz : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    for (int n = 1; n <= NbMessages; ++n) Messages[size_t(n)] = "M" + std::to_string(n);
    // Enough components for any action or term, so that only the chart's structure decides.
    PoserCircuit(std::vector<TComposant>(255, TComposant{.Genre = Lampe, .Etat = 2}));
  }
};

// Charts whose divergences, convergences or end carry a number: the analysis would take it for
// the number of the step or transition below, naming steps that do not exist (255, 122, 221).
TEST_F(RegressionsFuzz, UnElementNonNumeroteQuiPorteUnNumeroEstRefuse) {
  for (const char* nom :
       {"g7-divergences-numerotees.g7", "g7-divergence-ou-numerotee.g7", "g7-fin-numerotee.g7"}) {
    SCOPED_TRACE(nom);
    Script().Affiches.clear();
    EXPECT_FALSE(OuvrirGrafDepuis(Fixture(nom)));
    const auto messages = Script().Textes("Message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("M25\n" + Fixture(nom) + ": element ", 0), 0u) << messages[0];
    EXPECT_EQ(NbElementsGraf, 0);
    EXPECT_EQ(NbEtapes, 0);
  }
}

// The same chart with those numbers at 0, as the editor writes them, is not refused for them.
TEST_F(RegressionsFuzz, LeMemeGrafSansCesNumerosNEstPasRefusePourEux) {
  std::vector<uint8_t> octets = Lire(Fixture("g7-fin-numerotee.g7"));
  ASSERT_EQ(octets.size(), 6319u);
  for (size_t i = 1; i <= octets[6312]; ++i) {
    const uint8_t code = octets[2 * (i - 1)];
    if (code != CodeEtape && code != CodeTransition && code != CodeSaut)
      octets[2 * (i - 1) + 1] = 0;
  }
  const auto chemin = std::filesystem::temp_directory_path() / "grafsim-fuzz-sans-numero.g7";
  std::ofstream(chemin, std::ios::binary)
      .write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
  OuvrirGrafDepuis(chemin.string());
  std::filesystem::remove(chemin);
  for (const auto& m : Script().Textes("Message")) EXPECT_NE(m, "M25");
}

}  // namespace
