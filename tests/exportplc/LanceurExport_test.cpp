// The runner's export options, run as a person runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "commun/Outil.h"
#include "exportplc/AideExport.h"

namespace {

struct DossierExport : ::testing::Test {
  std::filesystem::path dossier;
  void SetUp() override {
    std::string modele =
        (std::filesystem::temp_directory_path() / "grafsim-export-XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier = modele;
  }
  void TearDown() override { std::filesystem::remove_all(dossier); }
  std::string Chemin(const char* nom) const { return (dossier / nom).string(); }
};

const std::string Fixtures = GRAFSIM_FIXTURES "/execution/";

}  // namespace

// The three files from the chart as opened, before any tick; the summary on standard error, one
// note a line after the file's name.
TEST_F(DossierExport, LesTroisFichiersAvantToutTick) {
  const Sortie s =
      LancerOutil("grafsim-run", Fixtures,
                  {"--ticks", "0", "--export-plcopen", Chemin("et.xml"), "--export-st",
                   Chemin("et.st"), "--export-io", Chemin("et.csv"), "et.gct", "et.g7"});
  ASSERT_EQ(s.Code, 0) << s.Erreurs;
  EXPECT_NE(s.Texte.find("step 1 active 1 time 0"), std::string::npos) << s.Texte;
  VerifierProjet(TexteDuFichier(Chemin("et.xml")));
  const std::string st = TexteDuFichier(Chemin("et.st"));
  EXPECT_EQ(st.rfind("(* et.g7: ", 0), 0u) << st;
  EXPECT_NE(st.find("PROGRAM et\n"), std::string::npos);
  EXPECT_EQ(TexteDuFichier(Chemin("et.csv")),
            "component,name,identifier,direction,iec_address,modbus_address,reference\n"
            "1,Lampe1,Q_Lampe1,output,%QX0.0,4000,04001\n"
            "2,Lampe2,Q_Lampe2,output,%QX0.1,4001,04002\n"
            "3,Interrupteur1,I_Interrupteur1,input,%IX0.0,9000,19001\n"
            "4,Lampe3,Q_Lampe3,output,%QX0.2,4002,04003\n"
            "5,Lampe4,Q_Lampe4,output,%QX0.3,4003,04004\n");
  // The chart's last step acts on the switch: both programs say so, the map has nothing to say.
  EXPECT_NE(s.Erreurs.find(Chemin("et.xml") + ": X5: "), std::string::npos) << s.Erreurs;
  EXPECT_NE(s.Erreurs.find(Chemin("et.st") + ": X5: "), std::string::npos) << s.Erreurs;
  EXPECT_EQ(s.Erreurs.find(Chemin("et.csv")), std::string::npos) << s.Erreurs;
}

TEST_F(DossierExport, FichierQuiNePeutEtreEcrit) {
  const std::string ailleurs = Chemin("absent/et.st");
  const Sortie s = LancerOutil("grafsim-run", Fixtures,
                               {"--ticks", "0", "--export-st", ailleurs, "--export-io",
                                Chemin("et.csv"), "et.gct", "et.g7"});
  EXPECT_EQ(s.Code, 1);
  EXPECT_NE(s.Erreurs.find("grafsim-run: cannot write " + ailleurs), std::string::npos)
      << s.Erreurs;
  EXPECT_TRUE(std::filesystem::exists(Chemin("et.csv")));  // the others are still written
}

TEST_F(DossierExport, OptionSansFichier) {
  const Sortie s = LancerOutil("grafsim-run", Fixtures, {"et.gct", "et.g7", "--export-plcopen"});
  EXPECT_EQ(s.Code, 2);
  EXPECT_NE(s.Erreurs.find("--export-plcopen FILE"), std::string::npos);
}
