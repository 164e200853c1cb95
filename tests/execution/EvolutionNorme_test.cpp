/*
 * Plays small charts under the standard evolution mode and checks, tick by tick, which steps are
 * active and which lamps are lit. A case is plain data: Construire lays out a chart shape, Ecrire
 * parses the case's texts into GrafNorme, and Jouer starts the run, moves the buttons and
 * compares. That order matters, because Ecrire loops up to the transition count of the chart
 * already built. The later tests reuse the circuit and the shapes but drive the ticks themselves,
 * to check refused starts, stops, readings, breakpoints and both engines side by side.
 */
#include "execution/EvolutionNorme.h"

#include <functional>
#include <map>

#include "execution/AideExecution.h"
#include "grafcet/Norme.h"
#include "textes/Langue.h"

namespace {

// Buttons 1 to 3, lamps 4 and 5.
void CircuitBoutonsLampes() {
  PoserCircuit({Compo(BoutonPoussoir, 0, 0, 1), Compo(BoutonPoussoir, 100, 0, 2),
                Compo(BoutonPoussoir, 200, 0, 3), Compo(Lampe, 0, 200, 4),
                Compo(Lampe, 100, 200, 5)});
}

enum class TGrafEssai { Ligne, Parallele, Ou, SautParallele, Boucle };

// Ligne: 1 -T1- 2 -T2- 3 -T3- back to 1.
// Parallele: 1 -T1- AND( 2 -T2- 3 | 4 -T3- 5 ) -T4- 6 -T5- back to 1.
// Ou: 1 OR( -T1- 2 -T2- | -T3- 3 -T4- ) 4 -T5- back to 1.
// SautParallele: 1 -T1- AND( 2, jump to 4 by T2, -T3- 3 | 4 -T4- 5 ) -T5- 6.
// Boucle: 1 -T1- 2 -T2- back to 1.
void Construire(TGrafEssai g) {
  switch (g) {
    case TGrafEssai::Ligne:
      ConstruireGraf({E(1), T(1), E(2), T(2), E(3), T(3), C(CodeFin)});
      break;
    case TGrafEssai::Parallele:
      // The first AND branch stands between CodeDivEt and CodeConvEt, the second between
      // CodeConvEt and CodeFermeEt. T1 comes before the opening and T4 after the closing, so one
      // transition enters steps 2 and 4 and one leaves steps 3 and 5.
      ConstruireGraf({E(1), T(1), C(CodeDivEt), E(2), T(2), E(3), C(CodeConvEt), E(4), T(3), E(5),
                      C(CodeFermeEt), T(4), E(6), T(5), C(CodeFin)});
      break;
    case TGrafEssai::Ou:
      // Unlike the AND, each OR branch begins and ends with its own transition: T1 and T3 both
      // wait on step 1, T2 and T4 both lead to step 4.
      ConstruireGraf({E(1), C(CodeDivOu), T(1), E(2), T(2), C(CodeConvOu), T(3), E(3), T(4),
                      C(CodeFermeOu), E(4), T(5), C(CodeFin)});
      break;
    case TGrafEssai::SautParallele:
      ConstruireGraf({E(1),
                      T(1),
                      C(CodeDivEt),
                      E(2),
                      {CodeSaut, 1},
                      T(3),
                      E(3),
                      C(CodeConvEt),
                      E(4),
                      T(4),
                      E(5),
                      C(CodeFermeEt),
                      T(5),
                      E(6)});
      // Jump 1 goes to step 4 by transition 2. It takes the place of a T(2) in the list, which is
      // why the numbers there pass from 1 to 3.
      Sauts[1] = {4, 2};
      NbTransitions = 5;
      break;
    case TGrafEssai::Boucle:
      ConstruireGraf({E(1), T(1), E(2), T(2), C(CodeFin)});
      break;
  }
}

// A change of one button, made just before its tick runs, so that tick already reads it: {6, 1,
// false} releases button 1 for tick 6. Jouer applies none at tick 0.
struct TAppui {
  uint32_t tick;
  uint8_t bouton;
  bool enfonce;
};

// The cases fill this by position, so a field added or moved shifts the values of each initializer
// below.
struct CasNorme {
  const char* nom;
  TGrafEssai graf;
  // By transition number. One without a text gets "0" in Ecrire and so does not clear, which lets
  // a case name just the transitions it needs.
  std::map<int, std::string> receptivites;
  std::map<int, std::string> actions;
  std::map<int, std::string> franchissements;
  std::vector<uint8_t> initiales;
  // When true, one tick goes on clearing until the situation holds still: in the last two cases
  // the same T1 and T2 give {2} after tick 1 without it and {3} with it.
  bool stabilite;
  std::vector<TAppui> appuis;
  // Tick -> the active steps after it (tick 0: after the start).
  std::map<uint32_t, std::vector<uint8_t>> situations;
  // Tick -> lamps 4 and 5 lit after it.
  std::map<uint32_t, std::pair<bool, bool>> lampes;
};

// Every transition of the chart gets a receptivity, but the action entries a case does not name
// are left as they are: this function does not empty them.
void Ecrire(const CasNorme& k) {
  GrafNorme.Mode = TModeEvolution::Norme;
  GrafNorme.Stabilite = k.stabilite;
  GrafNorme.Initiales = k.initiales;
  TErreurLangage e;
  for (int t = 1; t <= NbTransitions; ++t) {
    const auto it = k.receptivites.find(t);
    TNoeud r;
    ASSERT_TRUE(LireReceptivite(it == k.receptivites.end() ? "0" : it->second, r, e))
        << "T" << t << " col " << e.Colonne;
    GrafNorme.Receptivites[size_t(t)] = r;
  }
  for (const auto& [s, texte] : k.actions) {
    std::vector<TActionNorme> a;
    ASSERT_TRUE(LireActions(texte, a, e)) << "step " << s << " col " << e.Colonne;
    GrafNorme.Actions[size_t(s)] = a;
  }
  for (const auto& [t, texte] : k.franchissements) {
    std::vector<TActionNorme> a;
    ASSERT_TRUE(LireActions(texte, a, e, {}, true)) << "clear " << t;
    GrafNorme.Franchissements[size_t(t)] = a;
  }
}

// State 1 means lit for a lamp and pressed for a button; Jouer writes 2 for a released button.
bool Allumee(uint8_t lampe) {
  return Composants[lampe].Etat == 1;
}

// Runs the case up to its last expectation, pressing and releasing the buttons at the start of
// their ticks.
void Jouer(const CasNorme& k) {
  // The run goes as far as the latest tick named in either map. Ticks without an entry run
  // unchecked, so a long wait can be tested at its two edges, such as 309 and 310.
  uint32_t fin = 0;
  for (const auto& [t, _] : k.situations) fin = std::max(fin, t);
  for (const auto& [t, _] : k.lampes) fin = std::max(fin, t);
  Excuter2Click();
  ASSERT_TRUE(Timer1Graf.Enabled);
  for (uint32_t tick = 0; tick <= fin; ++tick) {
    if (tick > 0) {
      for (const auto& a : k.appuis)
        if (a.tick == tick) Composants[a.bouton].Etat = a.enfonce ? 1 : 2;
      Timer1Timer();
    }
    if (auto it = k.situations.find(tick); it != k.situations.end()) {
      EXPECT_EQ(EtapesActives(), it->second) << "after tick " << tick;
    }
    if (auto it = k.lampes.find(tick); it != k.lampes.end()) {
      EXPECT_EQ(Allumee(4), it->second.first) << "lamp 4 after tick " << tick;
      EXPECT_EQ(Allumee(5), it->second.second) << "lamp 5 after tick " << tick;
    }
  }
  // The same command starts and stops a run, so it is called only while one is on; otherwise it
  // would start another.
  if (Timer1Graf.Enabled) Excuter2Click();
}

}  // namespace

using EvolutionNorme_ = Execution;

// Without the stability search, three rules carry the first cases. Transitions enabled and true in
// the same tick clear together: T2 and T3 both read #2 and give {3, 5}. A step left and entered in
// one tick stays active: T4 leaves step 4 while the jump by T2 enters it, so {2, 4} becomes {4,
// 5}. A step just entered waits for the next tick, so one held button needs two ticks to pass T1
// and T2.
TEST_F(EvolutionNorme_, LesReglesDEvolution) {
  // Times count in ticks of 10 ms. 3s is 300 ticks, so a button pressed at tick 10 clears T1 at
  // tick 310. In [20ms/#1/30ms] the press at tick 1 takes effect 2 ticks later, at 3, and the
  // release at tick 6 takes effect 3 ticks later, at 9. Actions of one step run in written order:
  // on its second activation C2 becomes 2 first, then C3:=C2-1 passes its condition [C2=2] and
  // stores 1, which lights lamp 4 after tick 4.
  const CasNorme cas[] = {
      {"franchissements simultanes",
       TGrafEssai::Parallele,
       {{1, "#1"}, {2, "#2"}, {3, "#2"}, {4, "1"}},
       {},
       {},
       {},
       false,
       {{1, 1, true}, {3, 2, true}},
       {{0, {1}}, {1, {2, 4}}, {2, {2, 4}}, {3, {3, 5}}, {4, {6}}},
       {}},
      {"activation plus forte que la desactivation",
       TGrafEssai::SautParallele,
       {{1, "#1"}, {2, "#2"}, {4, "#2"}},
       {},
       {},
       {},
       false,
       {{1, 1, true}, {2, 2, true}},
       {{1, {2, 4}}, {2, {4, 5}}},
       {}},
      {"les deux branches d'un OU",
       TGrafEssai::Ou,
       {{1, "#1"}, {3, "#1"}},
       {},
       {},
       {},
       false,
       {{1, 1, true}},
       {{1, {2, 3}}},
       {}},
      {"une etape activee dans le tick attend le tick suivant",
       TGrafEssai::Ligne,
       {{1, "#1"}, {2, "#1"}},
       {},
       {},
       {},
       false,
       {{1, 1, true}},
       {{1, {2}}, {2, {3}}},
       {}},
      {"un front tenu ne compte qu'une fois, et pas au premier tick",
       TGrafEssai::Ligne,
       {{1, "\u2191#1"}, {2, "\u2191#1"}},
       {},
       {},
       {},
       false,
       {{1, 1, true}, {2, 1, false}, {4, 1, true}, {7, 1, false}, {8, 1, true}},
       {{1, {1}}, {3, {1}}, {4, {2}}, {6, {2}}, {8, {3}}},
       {}},
      {"front descendant",
       TGrafEssai::Ligne,
       {{1, "\u2193#1"}},
       {},
       {},
       {},
       false,
       {{2, 1, true}, {5, 1, false}},
       {{4, {1}}, {5, {2}}},
       {}},
      {"3s sur un bouton tenu",
       TGrafEssai::Ligne,
       {{1, "3s/#1"}},
       {},
       {},
       {},
       false,
       {{10, 1, true}},
       {{309, {1}}, {310, {2}}},
       {}},
      {"3s sur une etape",
       TGrafEssai::Ligne,
       {{1, "#1"}, {2, "3s/X2"}},
       {},
       {},
       {},
       false,
       {{5, 1, true}},
       {{5, {2}}, {304, {2}}, {305, {3}}},
       {}},
      {"t1/F/t2 tient apres F",
       TGrafEssai::Ligne,
       {},
       {{1, "#4+ [20ms/#1/30ms]"}},
       {},
       {},
       false,
       {{1, 1, true}, {6, 1, false}},
       {},
       {{2, {false, false}}, {3, {true, false}}, {8, {true, false}}, {9, {false, false}}}},
      {"actions conditionnelle, retardee et limitee",
       TGrafEssai::Ligne,
       {},
       {{1, "#4+ [#1 * 20ms/X1]; #5+ [/20ms/X1]"}},
       {},
       {},
       false,
       {{1, 1, true}, {4, 1, false}},
       {},
       {{1, {false, true}}, {2, {true, false}}, {3, {true, false}}, {4, {false, false}}}},
      {"actions memorisees a l'activation et a la desactivation",
       TGrafEssai::Ligne,
       {{1, "#1"}, {2, "#2"}},
       {{2, "S #4+; S\u2193 #5+"}, {3, "R #4"}},
       {},
       {},
       false,
       {{1, 1, true}, {3, 2, true}},
       {{1, {2}}, {3, {3}}},
       {{0, {false, false}}, {1, {true, false}}, {2, {true, false}}, {3, {false, true}}}},
      {"compteur au franchissement",
       TGrafEssai::Boucle,
       {{1, "\u2191#1"}, {2, "1"}},
       {{1, "#4+ [C1>=2]"}},
       {{1, "P C1:=C1+1"}},
       {},
       false,
       {{2, 1, true}, {3, 1, false}, {5, 1, true}},
       {{2, {2}}, {3, {1}}, {5, {2}}, {6, {1}}},
       {{3, {false, false}}, {6, {true, false}}}},
      {"compteur a l'activation, condition et retrait",
       TGrafEssai::Boucle,
       {{1, "#1 * C2<3"}, {2, "1"}},
       {{2, "P C2:=C2+1; P C3:=C2-1 [C2=2]"}, {1, "#4+ [C3=1]; #5+ [C2=3]"}},
       {},
       {},
       false,
       {{1, 1, true}},
       {{1, {2}}, {2, {1}}, {3, {2}}, {4, {1}}, {5, {2}}, {6, {1}}, {8, {1}}},
       {{2, {false, false}}, {4, {true, false}}, {8, {true, true}}}},
      {"plusieurs etapes initiales",
       TGrafEssai::Ligne,
       {{1, "#1"}, {2, "X3"}},
       {},
       {},
       {1, 3},
       false,
       {{2, 1, true}},
       {{0, {1, 3}}, {1, {1, 3}}, {2, {2, 3}}, {3, {3}}},
       {}},
      {"sans recherche de stabilite",
       TGrafEssai::Ligne,
       {{1, "#1"}, {2, "1"}},
       {{2, "#4+"}},
       {},
       {},
       false,
       {{1, 1, true}},
       {{1, {2}}, {2, {3}}},
       {{1, {true, false}}, {2, {false, false}}}},
      {"avec recherche de stabilite : l'etape fugace n'agit pas",
       TGrafEssai::Ligne,
       {{1, "#1"}, {2, "1"}},
       {{2, "#4+"}, {3, "#5+"}},
       {},
       {},
       true,
       {{1, 1, true}},
       {{1, {3}}},
       {{1, {false, true}}}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    CircuitBoutonsLampes();
    Construire(k.graf);
    Ecrire(k);
    Jouer(k);
  }
}

// Without a stable situation the run stops and names the steps it went round.
TEST_F(EvolutionNorme_, UnCycleSansFinArreteLaMarche) {
  Messages[149] = "cycle %s";
  CircuitBoutonsLampes();
  Construire(TGrafEssai::Boucle);
  // Both receptivities are constantly true and the stability search is on, so a single tick goes
  // from step 1 to 2, back to 1 and round again.
  CasNorme k{"cycle", TGrafEssai::Boucle, {{1, "1"}, {2, "1"}}, {}, {}, {}, true, {}, {}, {}};
  Ecrire(k);
  Excuter2Click();
  Timer1Timer();
  EXPECT_FALSE(Timer1Graf.Enabled);
  ASSERT_EQ(Script().Textes("Message").size(), 1u);
  // Only the beginning is compared, so the test does not fix which step of the cycle is named
  // first.
  EXPECT_EQ(Script().Textes("Message")[0].substr(0, 7), "cycle X");
}

// Two steps that can be active together pressing one component both ways: found before the run
// starts when their actions have no condition, which then does not start; else when it happens.
TEST_F(EvolutionNorme_, DeuxSensALaFois) {
  Messages[148] = "both %s";
  NomsElements[Lampe] = "Lampe";
  CircuitBoutonsLampes();
  Construire(TGrafEssai::Parallele);
  // Steps 2 and 4 stand in the two branches of the AND, so T1 makes them active together.
  CasNorme k{"conflit",   TGrafEssai::Parallele,
             {{1, "#1"}}, {{2, "#4+"}, {4, "#4-"}},
             {},          {},
             false,       {},
             {},          {}};
  Ecrire(k);
  Excuter2Click();
  EXPECT_FALSE(Timer1Graf.Enabled);
  // A conflict found before the start goes to Erreur and names the component and both steps; one
  // met during the run, at the end of this test, goes to Message with the component alone.
  EXPECT_EQ(Script().Textes("Erreur"), std::vector<std::string>{"both Lampe4 (X2, X4)"});

  // In sequence the same drives are no conflict.
  Construire(TGrafEssai::Ligne);
  CasNorme suite{
      "suite", TGrafEssai::Ligne, {{1, "#1"}}, {{2, "#4+"}, {3, "#4-"}}, {}, {}, false, {}, {}, {}};
  Ecrire(suite);
  Excuter2Click();
  EXPECT_TRUE(Timer1Graf.Enabled);
  Excuter2Click();

  // With conditions, the run finds it at the tick it happens, and stops.
  Construire(TGrafEssai::Parallele);
  // Both drives now depend on button 2, so whether they meet depends on the inputs and the start
  // accepts the chart.
  CasNorme cond{"conditions", TGrafEssai::Parallele,
                {{1, "#1"}},  {{2, "#4+ [#2]"}, {4, "#4- [#2]"}},
                {},           {},
                false,        {},
                {},           {}};
  Ecrire(cond);
  // T1 reads the level of #1, not an edge, so a press before the start counts. The first tick
  // enters steps 2 and 4 while button 2 is still up, so there is no conflict yet.
  Composants[1].Etat = 1;
  Excuter2Click();
  ASSERT_TRUE(Timer1Graf.Enabled);
  Timer1Timer();
  EXPECT_TRUE(Timer1Graf.Enabled);
  Composants[2].Etat = 1;
  Timer1Timer();
  EXPECT_FALSE(Timer1Graf.Enabled);
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"both Lampe4"});
}

// The same charts in both engines: where the designed one depends on the numbers, the standard
// one does not. The record's terms, read by both.
TEST_F(EvolutionNorme_, LesDeuxMoteursSurLesMemesGraf) {
  struct Cas {
    const char* nom;
    TGrafEssai graf;
    std::map<int, std::vector<TTerme>> termes;
    std::vector<uint8_t> concu, norme;  // after tick 2, button 1 then 2 pressed
  };
  // The terms {3, 1, 0} read button 3, which is not pressed here, so those transitions stay shut.
  // In the OR chart button 1 makes T1 and T3 true together: the standard engine takes both
  // branches, the designed one only that of step 2. In the other chart button 2 makes T2 enter
  // step 4 while T4 leaves it, and only the standard engine keeps it active.
  const Cas cas[] = {
      {"OU : les deux branches vraies",
       TGrafEssai::Ou,
       {{1, {{1, 1, 0}}}, {3, {{1, 1, 0}}}, {2, {{3, 1, 0}}}, {4, {{3, 1, 0}}}},
       {2},
       {2, 3}},
      {"etape desactivee et activee dans le meme tick",
       TGrafEssai::SautParallele,
       {{1, {{1, 1, 0}}}, {2, {{2, 1, 0}}}, {3, {{3, 1, 0}}}, {4, {{2, 1, 0}}}, {5, {{3, 1, 0}}}},
       {5},
       {4, 5}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // The circuit and chart are built again for each mode, so that the second run does not inherit
    // the buttons pressed in the first.
    for (TModeEvolution mode : {TModeEvolution::Concu, TModeEvolution::Norme}) {
      CircuitBoutonsLampes();
      Construire(k.graf);
      for (const auto& [t, termes] : k.termes) Termes(uint8_t(t), {});
      for (const auto& [t, termes] : k.termes)
        for (size_t j = 0; j < termes.size(); ++j) Transitions[size_t(t)][j + 1] = termes[j];
      NbTransitions = 5;
      GrafNorme.Mode = mode;
      Excuter2Click();
      Composants[1].Etat = 1;
      Timer1Timer();
      Composants[2].Etat = 1;
      Timer1Timer();
      EXPECT_EQ(EtapesActives(), mode == TModeEvolution::Concu ? k.concu : k.norme)
          << (mode == TModeEvolution::Concu ? "designed" : "standard");
      Excuter2Click();
    }
  }
}

// The runner's --engine: a mode imposed on the chart whatever its own.
TEST_F(EvolutionNorme_, LeMoteurImposePasseAvantLeModeDuGraf) {
  CircuitBoutonsLampes();
  Construire(TGrafEssai::Ou);
  Termes(1, {{1, 1, 0}});
  Termes(3, {{1, 1, 0}});
  NbTransitions = 5;
  GrafNorme.Mode = TModeEvolution::Concu;
  // The chart's own mode would take a single branch here, as the test above shows, so {2, 3} can
  // only come from the imposed engine.
  MoteurImpose = TModeEvolution::Norme;
  Excuter2Click();
  Composants[1].Etat = 1;
  Timer1Timer();
  EXPECT_EQ(EtapesActives(), (std::vector<uint8_t>{2, 3}));
  Excuter2Click();
  MoteurImpose.reset();
}

// Why a transition waits: each factor of its expression with the value the last tick found, the
// components by their labels; worked out again after a press by hand while paused.
TEST_F(EvolutionNorme_, CeQueLaTransitionAttend) {
  Messages[61] = "reste %s ms";
  Messages[62] = "vrai";
  Messages[63] = "faux";
  NomsElements[BoutonPoussoir] = "Bouton";
  CircuitBoutonsLampes();
  Construire(TGrafEssai::Ligne);
  // The first factor is false, yet the reading still gives the other two a value. 20ms is two
  // ticks, so 10 ms are left after the first.
  CasNorme k{"lecture", TGrafEssai::Ligne, {{1, "#1 * /#2 * 20ms/X1"}}, {}, {}, {}, false, {}, {},
             {}};
  Ecrire(k);
  Excuter2Click();
  Timer1Timer();
  EXPECT_EQ(LectureTransition(1),
            "Bouton1 = 0 \u00b7 /Bouton2 = 1 \u00b7 20ms/X1 = 0 (reste 10 ms) \u2192 faux");
  EXPECT_EQ(LectureTransition(2), "") << "not enabled: not evaluated";
  PauseReprendre();
  // Writing the state stands for the press, and ApresActionManuelle then reads the waiting
  // transitions again. No tick passes, so the time left is still 10 ms.
  Composants[1].Etat = 1;
  ApresActionManuelle();
  EXPECT_EQ(LectureTransition(1),
            "Bouton1 = 1 \u00b7 /Bouton2 = 1 \u00b7 20ms/X1 = 0 (reste 10 ms) \u2192 faux");
  EXPECT_EQ(EtapesActives(), (std::vector<uint8_t>{1})) << "nothing else changes";
  Excuter2Click();
}

// The tick that clears a transition also reads the ones the new situation waits on, so that
// the chart drawn after it shows why the run waits now; the cleared one keeps its reading.
TEST_F(EvolutionNorme_, ApresUnFranchissementLesAttentesSontLues) {
  Messages[62] = "vrai";
  Messages[63] = "faux";
  NomsElements[BoutonPoussoir] = "Bouton";
  CircuitBoutonsLampes();
  Construire(TGrafEssai::Ligne);
  // T2 is read only once step 2 is active. Pressing buttons 1 and 2 together makes it already true
  // in the tick that clears T1.
  CasNorme k{"attentes", TGrafEssai::Ligne, {{1, "#1"}, {2, "#2 * /#3"}}, {}, {}, {}, false, {}, {},
             {}};
  Ecrire(k);
  Excuter2Click();
  Timer1Timer();
  Composants[1].Etat = 1;
  Composants[2].Etat = 1;
  Timer1Timer();
  ASSERT_EQ(EtapesActives(), (std::vector<uint8_t>{2}));
  EXPECT_EQ(LectureTransition(1), "Bouton1 = 1 \u2192 vrai");
  // True but not cleared: without the stability search, step 2 has to wait for the next tick,
  // which finds button 2 released.
  EXPECT_EQ(LectureTransition(2), "Bouton2 = 1 \u00b7 /Bouton3 = 1 \u2192 vrai")
      << "read at once, on the inputs as they stand";
  EXPECT_EQ(LectureTransition(3), "");
  // Read without effect: the next tick clears it on the inputs it reads itself.
  Composants[2].Etat = 2;
  Timer1Timer();
  EXPECT_EQ(EtapesActives(), (std::vector<uint8_t>{2}));
  EXPECT_EQ(LectureTransition(2), "Bouton2 = 0 \u00b7 /Bouton3 = 1 \u2192 faux");
  Excuter2Click();
}

// Breakpoints pause a standard run on the tick their step becomes active or their transition
// clears, as they pause a designed one.
TEST_F(EvolutionNorme_, LesPointsDArret) {
  CircuitBoutonsLampes();
  Construire(TGrafEssai::Ou);
  // Button 1 enters steps 2 and 3 in the same tick, and T4 leaves step 3, so the breakpoints on
  // step 3 and T4 are met one after the other.
  CasNorme k{"arrets", TGrafEssai::Ou, {{1, "#1"}, {3, "#1"}, {4, "#2"}}, {}, {}, {}, false, {}, {},
             {}};
  Ecrire(k);
  ArretEtape[3] = true;
  ArretTransition[4] = true;
  Excuter2Click();
  TickMinuterie();
  EXPECT_EQ(EtatMarche(), TMarche::EnMarche);
  Composants[1].Etat = 1;
  TickMinuterie();
  EXPECT_EQ(RaisonPause, TRaisonPause::ArretEtape);
  EXPECT_EQ(NumeroPause, 3);
  // TickMinuterie changes nothing while the run is paused, so without this the next tick would not
  // read button 2.
  PauseReprendre();
  Composants[2].Etat = 1;
  TickMinuterie();
  EXPECT_EQ(RaisonPause, TRaisonPause::ArretTransition);
  EXPECT_EQ(NumeroPause, 4);
  Excuter2Click();
}
