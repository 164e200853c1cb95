#include "execution/Chronogramme.h"

#include "execution/AideExecution.h"
#include "render/ElementsPerso.h"

using Chronogramme_ = Execution;

namespace {

// The rows' values as the tables hold them now, steps first.
std::vector<uint8_t> Etat(int etapes, int composants) {
  std::vector<uint8_t> v;
  for (int e = 1; e <= etapes; ++e) v.push_back(Suites[size_t(e)].Active == 1);
  for (int i = 1; i <= composants; ++i) v.push_back(Composants[size_t(i)].Etat);
  return v;
}

}  // namespace

// A cylinder goes out while step 1 lasts; a switch toggles on every tick of step 2. Each tick's
// values are read back at that tick, and the CSV says the same.
TEST_F(Chronogramme_, ChaqueTickRelu) {
  PoserCircuit({Verin1(0, 0, 2, 0, false), Compo(Interrupteur, 200, 0), Compo(Lampe, 300, 0)});
  Reglages[2] = 10;
  ConstruireGraf({E(1), T(1), E(2), T(2), C(CodeFin)});
  Actions(1, {{1, 1}});
  Actions(2, {{2, 1}});
  Termes(1, {{1, 3, 12}});  // step 1 worked on 12 ticks
  Termes(2, {{2, 3, 3}});
  Excuter2Click();
  TChronogramme c;
  CommencerChronogramme(c, 25);
  std::vector<std::vector<uint8_t>> attendu = {Etat(2, 3)};
  std::vector<int32_t> franchis;
  for (int t = 1; t <= 40; ++t) {
    Ticks(1);
    NoterTick(c, TickFranchi);
    attendu.push_back(Etat(2, 3));
    if (TickFranchi) franchis.push_back(t);
  }
  ASSERT_EQ(c.DernierTick, 40);
  ASSERT_EQ(c.Lignes.size(), 5u);
  EXPECT_EQ(c.Lignes[0].Nom, "X1");
  EXPECT_EQ(c.Lignes[3].Nom.substr(0, 3), "C2 ");
  EXPECT_EQ(c.Franchissements, franchis);
  EXPECT_FALSE(franchis.empty());
  std::string csv = "tick,ms,X1,X2,C1,C2,C3\n";
  for (int32_t t = 0; t <= 40; ++t) {
    csv += std::to_string(t) + "," + std::to_string(25 * t);
    for (size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(ValeurAuTick(c, k, t), attendu[size_t(t)][k]) << "tick " << t << " row " << k;
      csv += "," + std::to_string(int(attendu[size_t(t)][k]));
    }
    csv += "\n";
  }
  EXPECT_EQ(ChronogrammeCsv(c), csv);
  // Kept as changes: the lamp never changes, the switch changes on every tick of step 2.
  EXPECT_EQ(c.Lignes[4].Changements.size(), 1u);
  EXPECT_GT(c.Lignes[3].Changements.size(), 5u);
}

// Every text of the picture is escaped; a stroke is a line, a lamp a band; the same bytes twice.
TEST_F(Chronogramme_, ImageSvg) {
  ElementsPerso.resize(2);
  ElementsPerso[1].Nom = "A<&>\"B";
  NbElementsPerso = 1;
  TComposant perso = Compo(ElementPerso, 0, 200);
  perso.Param = 1;
  PoserCircuit({Verin1(0, 0, 2, 0, false), Compo(Lampe, 300, 0), perso});
  ConstruireGraf({E(1), T(1), E(2), T(2), C(CodeFin)});
  Actions(1, {{1, 1}, {2, 1}});
  Termes(1, {{1, 3, 30}});
  Termes(2, {{2, 3, 30}});
  Excuter2Click();
  TChronogramme c;
  CommencerChronogramme(c, 10);
  for (int t = 1; t <= 100; ++t) {
    Ticks(1);
    NoterTick(c, TickFranchi);
  }
  const std::string svg = ChronogrammeSvg(c);
  EXPECT_EQ(svg, ChronogrammeSvg(c));
  EXPECT_EQ(svg.find("A<&"), std::string::npos);
  EXPECT_NE(svg.find("A&lt;&amp;&gt;&quot;B"), std::string::npos);
  // A line for the cylinder, bands for the two steps and the lamp; the element, never on, has
  // no band but its row.
  size_t lignes = 0, bandes = 0;
  for (size_t p = svg.find("<path "); p != std::string::npos; p = svg.find("<path ", p + 1)) {
    const std::string ligne = "<path stroke=\"#c0392b\"", bande = "<path fill=";
    if (svg.compare(p, ligne.size(), ligne) == 0) ++lignes;
    if (svg.compare(p, bande.size(), bande) == 0) ++bandes;
  }
  EXPECT_EQ(lignes, 1u);
  EXPECT_EQ(bandes, 3u);
  EXPECT_NE(svg.find(">C3 A&lt;"), std::string::npos);
  EXPECT_NE(svg.find(">100</text>"), std::string::npos);
  EXPECT_NE(svg.find(">1 s</text>"), std::string::npos);
}
