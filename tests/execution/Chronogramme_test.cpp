#include "execution/Chronogramme.h"

#include "execution/AideExecution.h"
#include "form1/Fichiers.h"
#include "grafcet/FichierG7.h"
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

// Cut after a tick, the run reads as it read up to that tick, with the firings up to it only, and
// goes on from there; a cut at or past the last tick changes nothing, one at tick 0 keeps tick 0.
TEST_F(Chronogramme_, CoupeApresUnTick) {
  PoserCircuit({Compo(Interrupteur, 200, 0)});
  ConstruireGraf({E(1), T(1), E(2), T(2), C(CodeFin)});
  Actions(2, {{1, 1}});
  Termes(1, {{1, 3, 2}});
  Termes(2, {{2, 3, 2}});
  Excuter2Click();
  TChronogramme c;
  CommencerChronogramme(c, 10);
  for (int t = 1; t <= 12; ++t) {
    Ticks(1);
    NoterTick(c, TickFranchi);
  }
  ASSERT_GE(c.Franchissements.size(), 3u);
  const std::string avant = ChronogrammeCsv(c);
  CouperChronogramme(c, 12);
  CouperChronogramme(c, 40);
  EXPECT_EQ(ChronogrammeCsv(c), avant);

  const int32_t coupe = c.Franchissements[1];
  CouperChronogramme(c, coupe);
  EXPECT_EQ(c.DernierTick, coupe);
  EXPECT_EQ(c.Franchissements.back(), coupe);
  EXPECT_EQ(ChronogrammeCsv(c),
            avant.substr(0, avant.find("\n" + std::to_string(coupe + 1) + ",") + 1));
  for (const auto& l : c.Lignes) {
    ASSERT_FALSE(l.Changements.empty());
    EXPECT_LE(l.Changements.back().Tick, coupe);
  }
  CouperChronogramme(c, 0);
  EXPECT_EQ(c.DernierTick, 0);
  EXPECT_TRUE(c.Franchissements.empty());
  for (const auto& l : c.Lignes) EXPECT_EQ(l.Changements.size(), 1u);
  NoterTick(c, false);
  EXPECT_EQ(c.DernierTick, 1);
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

namespace {

void ExigerMemeModele(const TChronogramme& a, const TChronogramme& b) {
  EXPECT_EQ(a.Intervalle, b.Intervalle);
  EXPECT_EQ(a.DernierTick, b.DernierTick);
  EXPECT_EQ(a.NbEtapes, b.NbEtapes);
  EXPECT_EQ(a.NbComposants, b.NbComposants);
  ASSERT_EQ(a.Lignes.size(), b.Lignes.size());
  for (size_t k = 0; k < a.Lignes.size(); ++k) {
    SCOPED_TRACE(a.Lignes[k].Nom);
    EXPECT_EQ(a.Lignes[k].Nom, b.Lignes[k].Nom);
    EXPECT_EQ(a.Lignes[k].Genre, b.Lignes[k].Genre);
    EXPECT_EQ(a.Lignes[k].Composant, b.Lignes[k].Composant);
    ASSERT_EQ(a.Lignes[k].Changements.size(), b.Lignes[k].Changements.size());
    for (size_t j = 0; j < a.Lignes[k].Changements.size(); ++j) {
      EXPECT_EQ(a.Lignes[k].Changements[j].Tick, b.Lignes[k].Changements[j].Tick);
      EXPECT_EQ(a.Lignes[k].Changements[j].Valeur, b.Lignes[k].Changements[j].Valeur);
    }
  }
}

}  // namespace

// The runs of the runner's fixtures, written as CSV and read back: the same model (the names
// and types from the circuit, which the file does not hold), and the same CSV again.
TEST_F(Chronogramme_, CsvReluDonneLeMemeModele) {
  struct Cas {
    const char *circuit, *graf;
    int ticks;
    int32_t intervalle;
  };
  const Cas cas[] = {
      {"verin.gct", "verin.g7", 20, 10},
      {"tapis.gct", "tapis.g7", 72, 25},
      {"et.gct", "et.g7", 9, 7},
      {"verin.gct", "arret.g7", 5, 10},       // stops itself
      {"bouton.gct", "bouton.g7", 0, 10},     // line 0 alone: the interval is the one given
      {"bouton.gct", "compteur.g7", 12, 10},  // a standard chart counting: its K1 column
  };
  const std::string dossier = GRAFSIM_FIXTURES "/execution/";
  for (const auto& k : cas) {
    SCOPED_TRACE(k.graf);
    Reglages[2] = 3;
    ASSERT_TRUE(OuvrirCircuit(dossier + k.circuit));
    ASSERT_TRUE(OuvrirGrafDepuis(dossier + k.graf));
    Timer1Graf.FixerInterval(k.intervalle);
    Excuter2Click();
    TChronogramme c;
    CommencerChronogramme(c, k.intervalle);
    for (int t = 1; t <= k.ticks && Timer1Graf.Enabled; ++t) {
      // The button of the counting chart, pressed for two ticks from ticks 3 and 8.
      if (std::string(k.graf) == "compteur.g7") Composants[1].Etat = (t == 3 || t == 8) ? 1 : 2;
      Ticks(1);
      NoterTick(c, TickFranchi);
    }
    if (Timer1Graf.Enabled) Excuter2Click();
    const std::string csv = ChronogrammeCsv(c);
    TChronogramme lu;
    std::string refus;
    ASSERT_TRUE(LireChronogrammeCsv(csv, k.intervalle, lu, refus)) << refus;
    EXPECT_EQ(lu.Lignes.back().Nom, "C" + std::to_string(c.NbComposants));
    NommerComposants(lu);
    c.Franchissements.clear();  // not in the file
    ExigerMemeModele(lu, c);
    EXPECT_EQ(ChronogrammeCsv(lu), csv);
    ASSERT_EQ(lu.Compteurs.size(), c.Compteurs.size());
    for (int32_t t = 0; t <= c.DernierTick; ++t)
      EXPECT_EQ(CompteurAuTick(lu, 1, t), CompteurAuTick(c, 1, t)) << t;
  }
}

// The counter's column comes after every other one, and counts the button's two presses.
TEST_F(Chronogramme_, LesCompteursApresToutesLesColonnes) {
  const std::string dossier = GRAFSIM_FIXTURES "/execution/";
  ASSERT_TRUE(OuvrirCircuit(dossier + "bouton.gct"));
  ASSERT_TRUE(OuvrirGrafDepuis(dossier + "compteur.g7"));
  Excuter2Click();
  TChronogramme c;
  CommencerChronogramme(c, 10);
  for (int t = 1; t <= 9; ++t) {
    Composants[1].Etat = (t == 3 || t == 8) ? 1 : 2;
    Ticks(1);
    NoterTick(c, TickFranchi);
  }
  const std::string csv = ChronogrammeCsv(c);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "tick,ms,X1,X2,C1,C2,K1");
  EXPECT_EQ(CompteurAuTick(c, 1, 2), 0);
  EXPECT_EQ(CompteurAuTick(c, 1, 3), 1);
  EXPECT_EQ(CompteurAuTick(c, 1, 9), 2);
  EXPECT_EQ(CompteurAuTick(c, 2, 9), 0) << "a counter not followed";
}

// What does not fit is refused with its line, and the model keeps what it held; CR LF ends and
// a last line without its LF are read.
TEST(ChronogrammeCsv, Refus) {
  struct Cas {
    const char* nom;
    std::string texte;
    const char* raison;  // empty: accepted
  };
  const Cas cas[] = {
      {"bon", "tick,ms,X1,C1\n0,0,1,2\n1,5,0,2\n", ""},
      {"crlf et sans fin de ligne", "tick,ms,X1,C1\r\n0,0,1,2\r\n1,5,0,200", ""},
      {"sans etape ni composant", "tick,ms\n0,0\n1,3\n", ""},
      {"vide", "", "line 1: "},
      {"entete autre", "tick,s,X1\n0,0,1\n", "line 1: "},
      {"etapes dans le desordre", "tick,ms,X2\n0,0,1\n", "line 1: "},
      {"composant avant etape", "tick,ms,C1,X1\n0,0,1,1\n", "line 1: "},
      {"trop d'etapes",
       [] {
         std::string t = "tick,ms";
         for (int e = 1; e <= 101; ++e) t += ",X" + std::to_string(e);
         return t + "\n";
       }(),
       "line 1: "},
      {"pas de tick 0", "tick,ms,X1\n", "line 2: "},
      {"tick manquant", "tick,ms,X1\n0,0,1\n2,20,1\n", "line 3: the tick is not 1"},
      {"millisecondes fausses", "tick,ms,X1\n0,0,1\n1,10,1\n2,21,1\n", "line 4: "},
      {"millisecondes au tick 0", "tick,ms,X1\n0,4,1\n", "line 2: "},
      {"intervalle nul", "tick,ms,X1\n0,0,1\n1,0,1\n", "line 3: "},
      {"champ en trop", "tick,ms,X1\n0,0,1,0\n", "line 2: 4 fields"},
      {"champ en moins", "tick,ms,X1,C1\n0,0,1\n", "line 2: "},
      {"etape a 2", "tick,ms,X1\n0,0,2\n", "line 2: field 3"},
      {"etat 256", "tick,ms,C1\n0,0,256\n", "line 2: field 3"},
      {"signe", "tick,ms,C1\n0,0,-1\n", "line 2: "},
      {"blanc", "tick,ms,C1\n0,0, 1\n", "line 2: "},
      {"nombre immense", "tick,ms,C1\n0,0,99999999999999999999999\n", "line 2: "},
      {"ligne vide au milieu", "tick,ms,C1\n0,0,1\n\n1,1,1\n", "line 3: "},
      {"compteurs", "tick,ms,X1,C1,K2,K5\n0,0,1,2,0,65535\n", ""},
      {"compteur au-dela", "tick,ms,K1\n0,0,65536\n", "line 2: field 3"},
      {"compteurs dans le desordre", "tick,ms,K2,K1\n0,0,0,0\n", "line 1: "},
      {"compteur 9", "tick,ms,K9\n0,0,0\n", "line 1: "},
      {"compteur avant composant", "tick,ms,K1,C1\n0,0,0,0\n", "line 1: "},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    TChronogramme c;
    c.DernierTick = 77;
    std::string refus;
    const bool lu = LireChronogrammeCsv(k.texte, 10, c, refus);
    if (std::string(k.raison).empty()) {
      EXPECT_TRUE(lu) << refus;
      EXPECT_GE(c.DernierTick, 0);
    } else {
      EXPECT_FALSE(lu);
      EXPECT_EQ(refus.rfind(k.raison, 0), 0u) << refus;
      EXPECT_EQ(c.DernierTick, 77);
    }
  }
  TChronogramme c;
  std::string refus;
  ASSERT_TRUE(LireChronogrammeCsv("tick,ms,X1,C1\r\n0,0,1,2\r\n1,5,0,200", 10, c, refus));
  EXPECT_EQ(c.Intervalle, 5);
  EXPECT_EQ(c.DernierTick, 1);
  EXPECT_EQ(ValeurAuTick(c, 0, 1), 0);
  EXPECT_EQ(ValeurAuTick(c, 1, 1), 200);
}
