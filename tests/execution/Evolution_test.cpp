#include "execution/Evolution.h"

#include "execution/AideExecution.h"
#include "platform/Application.h"
#include "platform/Erreurs.h"
#include "render/Geometrie.h"
#include "textes/Langue.h"

using Evolution_ = Execution;

namespace {
std::vector<uint8_t> Liste(std::initializer_list<uint8_t> l) {
  return l;
}
}  // namespace

// ---- Start and stop ------------------------------------------------------------------------

TEST_F(Evolution_, DemarrerPuisArreter) {
  PoserCircuit({Compo(BoutonPoussoir, 0, 0), Verin1(100, 100, 20, 4, false)});
  ConstruireGraf({E(1), T(1), E(2), T(2), C(CodeFin)});
  Actions(1, {{1, 1}, {2, 1}});
  SiAllume(1, 1);  // the button itself
  int signale = 0;
  SurEtatExecution.push_back([&] { ++signale; });

  Excuter2Click();
  EXPECT_TRUE(Timer1Graf.Enabled);
  EXPECT_EQ(Application.Titre, TexteCredit);
  EXPECT_FALSE(ToolButton14Actif);
  EXPECT_TRUE(ToolButton17Actif);
  EXPECT_EQ(ImageExcuter2, 8);
  EXPECT_EQ(PositionsActives[1], (TPosition{1, 1}));
  EXPECT_EQ(PositionsAttente[1], (TPosition{2, 1}));
  EXPECT_EQ(EtapesActives(), Liste({1}));
  EXPECT_EQ(signale, 1);
  // Starting works no action: the first tick does.
  EXPECT_EQ(Composants[1].Etat, 2);
  EXPECT_EQ(TempsEtape(1), 0);

  Ticks(1);  // the button is pressed, so transition 1 will hold on the next tick
  EXPECT_EQ(Composants[1].Etat, 1);
  EXPECT_EQ(Composants[2].Etat, 23);

  Excuter2Click();
  EXPECT_FALSE(Timer1Graf.Enabled);
  EXPECT_TRUE(ToolButton14Actif);
  EXPECT_FALSE(ToolButton17Actif);
  EXPECT_EQ(ImageExcuter2, 5);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(PositionsActives[k], TPosition{});
    EXPECT_EQ(PositionsAttente[k], TPosition{});
  }
  EXPECT_EQ(signale, 2);
  // Nothing is released and the title stays.
  EXPECT_EQ(Composants[1].Etat, 1);
  EXPECT_EQ(Composants[2].Etat, 23);
  EXPECT_EQ(Application.Titre, TexteCredit);
  EXPECT_EQ(EtapesActives(), Liste({1}));
  EXPECT_EQ(TempsEtape(1), 1);  // not reset by a stop
  // The next start does: a time left by a run (and saved with the chart) is no head start.
  Excuter2Click();
  EXPECT_EQ(TempsEtape(1), 0);
}

TEST_F(Evolution_, SansMiseEnPageMessage7) {
  NbEtapes = 1;
  Excuter2Click();
  EXPECT_EQ(Script().Textes("Erreur"), std::vector<std::string>{"message 7"});
  EXPECT_FALSE(Timer1Graf.Enabled);
  EXPECT_TRUE(ToolButton14Actif);
  EXPECT_EQ(ImageExcuter2, 5);
  EXPECT_EQ(Suites[1].Active, 1);
}

TEST_F(Evolution_, EtapeIntrouvableArreteAvecMessage28) {
  // An AND divergence with nothing below it: both successors are 0, so the tick meets two
  // missing steps. The first stops the run; the second must not start it again.
  PoserCircuit({Compo(Lampe, 0, 0)});
  ConstruireGraf({E(1), T(1), C(CodeDivEt)});
  Excuter2Click();
  ComposantTenu = 1;
  Selection = 1;
  SelectionPrecedente = 1;
  EXPECT_TRUE(Evolution());
  EXPECT_EQ(Script().Textes("Message"), (std::vector<std::string>{"message 28", "message 28"}));
  EXPECT_FALSE(Timer1Graf.Enabled);
  EXPECT_TRUE(ToolButton14Actif);
  EXPECT_EQ(ImageExcuter2, 5);
  EXPECT_EQ(ComposantTenu, 0);
  EXPECT_EQ(Selection, 0);
  EXPECT_EQ(SelectionPrecedente, 0);
}

// ---- Working the active steps --------------------------------------------------------------

TEST_F(Evolution_, TransitionFausseRepousseLeVerinTousLesCinqTicks) {
  PoserCircuit({Verin1(100, 100, 2, 0, false), Compo(Lampe, 0, 300)});
  ConstruireGraf({E(1), T(1), E(2)});
  Actions(1, {{1, 2}});
  SiAllume(1, 2);
  Excuter2Click();
  Ticks(4);
  EXPECT_EQ(Composants[1].Etat, 2);
  Ticks(1);
  EXPECT_EQ(Composants[1].Etat, 5);
  Ticks(75);  // 80 ticks: 16 steps of 3 reach 50
  EXPECT_EQ(Composants[1].Etat, 50);
  Ticks(20);
  EXPECT_EQ(Composants[1].Etat, 50);
  EXPECT_EQ(EtapesActives(), Liste({1}));
  EXPECT_EQ(TempsEtape(1), 100);
}

TEST_F(Evolution_, InterrupteurBasculeAChaqueTick) {
  PoserCircuit({CompoEnEtat(Interrupteur, 0, 0, 2), Compo(Lampe, 100, 100)});
  ConstruireGraf({E(1), T(1), E(2)});
  Actions(1, {{1, 1}});
  SiAllume(1, 2);
  Excuter2Click();
  for (uint8_t attendu : {1, 2, 1, 2}) {
    Ticks(1);
    EXPECT_EQ(Composants[1].Etat, attendu);
  }
}

// A step with nothing below it (a lone step, a chart ending on a step, a step above a transition
// with nothing below) stays active and works its actions every tick.
TEST_F(Evolution_, EtapeSansSuiteResteActiveEtAgit) {
  struct Cas {
    const char* nom;
    std::initializer_list<TElementGraf> graf;
    uint8_t etape;
  };
  const Cas cas[] = {
      {"etape seule", {E(1)}, 1},
      {"graf fini sur une etape", {E(1), T(1), E(2)}, 2},
      {"transition sans suite", {E(1), T(1), E(2), T(2)}, 2},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    PoserCircuit({CompoEnEtat(Interrupteur, 0, 0, 2), CompoEnEtat(Lampe, 100, 0, 1)});
    ConstruireGraf(k.graf);
    Actions(k.etape, {{1, 1}});
    Termes(1, {{2, 1, 0}});
    Termes(2, {{2, 2, 0}});
    Excuter2Click();
    Ticks(5);
    EXPECT_EQ(Composants[1].Etat, 1) << "toggled on every tick";
    EXPECT_EQ(EtapesActives(), Liste({k.etape}));
    EXPECT_EQ(TempsEtape(k.etape), 5) << "a step reached is worked in the tick it is reached";
    Excuter2Click();
  }
}

TEST_F(Evolution_, FranchissementDesactivePuisActiveEtAgitAussitot) {
  // Step 1 presses a button and a lamp; when it hands over they are released, and step 2's
  // switch is worked in the same tick. An empty action does not end the list.
  PoserCircuit({Compo(BoutonPoussoir, 0, 0), Compo(Lampe, 100, 0), Compo(Interrupteur, 200, 0),
                Compo(Piece, 300, 0)});
  ConstruireGraf({E(1), T(1), E(2), T(2), C(CodeFin)});
  Actions(1, {{1, 1}, {0, 0}, {2, 1}});
  Actions(2, {{3, 1}});
  Termes(1, {{1, 1, 0}});  // the button, pressed by step 1 itself
  SiAllume(2, 4);
  Excuter2Click();
  EXPECT_FALSE(Evolution());
  EXPECT_EQ(Composants[1].Etat, 1);
  EXPECT_EQ(Composants[2].Etat, 1);
  EXPECT_TRUE(Evolution());
  EXPECT_EQ(EtapesActives(), Liste({2}));
  EXPECT_EQ(Composants[1].Etat, 2);
  EXPECT_EQ(Composants[2].Etat, 2);
  EXPECT_EQ(Composants[3].Etat, 1);
  EXPECT_EQ(TempsEtape(1), 0);
  EXPECT_EQ(TempsEtape(2), 1);
  // The end leads back to step 1.
  Composants[4].Etat = 1;
  EXPECT_TRUE(Evolution());
  EXPECT_EQ(EtapesActives(), Liste({1}));
}

TEST_F(Evolution_, DureeDEtapeFranchitAuTickApresLeCentieme) {
  PoserCircuit({Compo(Lampe, 0, 0)});
  ConstruireGraf({E(1), T(1), E(2), T(2), E(3)});
  Termes(1, {});             // empty: always true
  Termes(2, {{2, 3, 100}});  // t/2/1000ms
  Excuter2Click();
  Ticks(1);
  EXPECT_EQ(EtapesActives(), Liste({2}));
  EXPECT_EQ(TempsEtape(2), 1);  // worked on its activation tick
  Ticks(99);
  EXPECT_EQ(EtapesActives(), Liste({2}));
  EXPECT_EQ(TempsEtape(2), 100);
  Ticks(1);
  EXPECT_EQ(EtapesActives(), Liste({3}));
  EXPECT_EQ(TempsEtape(2), 0);
}

TEST_F(Evolution_, DivergenceOuPrendLaPremiereBrancheVraie) {
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 1), CompoEnEtat(Lampe, 100, 0, 1)});
  struct Cas {
    const char* nom;
    uint8_t gauche, droite;
    std::vector<uint8_t> actives;
  };
  const Cas cas[] = {
      {"les deux vraies", 1, 1, {2}},
      {"seule la droite", 2, 1, {3}},
      {"aucune", 2, 2, {1}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Timer1Graf.Enabled = false;
    ConstruireGraf({E(1), C(CodeDivOu), T(1), E(2), T(2), C(CodeConvOu), T(3), E(3), T(4),
                    C(CodeFermeOu), E(4)});
    Composants[1].Etat = k.gauche;
    Composants[2].Etat = k.droite;
    SiAllume(1, 1);
    SiAllume(3, 2);
    Excuter2Click();
    Ticks(1);
    EXPECT_EQ(EtapesActives(), k.actives);
  }
}

TEST_F(Evolution_, ConvergenceEtAttendSonPartenaire) {
  // Lamp 1 holds transition 4, below the junction; the other transitions are always true.
  PoserCircuit({Compo(Lampe, 0, 0), CompoEnEtat(Interrupteur, 100, 0, 2)});
  ConstruireGraf({E(1), T(1), C(CodeDivEt), E(2), T(2), E(3), T(3), E(4), C(CodeConvEt), E(5),
                  C(CodeFermeEt), T(4), E(6)});
  Termes(1, {});
  Termes(2, {});
  Termes(3, {});
  SiAllume(4, 1);
  Actions(6, {{2, 1}});
  Excuter2Click();
  Ticks(1);
  EXPECT_EQ(EtapesActives(), Liste({2, 5}));
  Ticks(2);
  EXPECT_EQ(EtapesActives(), Liste({4, 5}));
  Ticks(3);  // the receptivity is false: both wait
  EXPECT_EQ(EtapesActives(), Liste({4, 5}));
  EXPECT_EQ(TempsEtape(5), 6);

  // Both branches ready but the receptivity false until now; the partner must also be active.
  Composants[1].Etat = 1;
  Suites[4].Active = 0;
  EXPECT_FALSE(Evolution());
  EXPECT_EQ(EtapesActives(), Liste({5}));
  Suites[4].Active = 1;
  EXPECT_TRUE(Evolution());
  EXPECT_EQ(EtapesActives(), Liste({6}));
  EXPECT_EQ(TempsEtape(4), 0);
  EXPECT_EQ(TempsEtape(5), 0);
  EXPECT_EQ(Composants[2].Etat, 1);  // step 6 worked in the same tick
}

TEST_F(Evolution_, SautRevientALEtapeCible) {
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 1), CompoEnEtat(Lampe, 100, 0, 2)});
  ConstruireGraf({E(1), T(1), E(2), {CodeSaut, 1}, T(3), E(3)});
  Sauts[1] = {1, 2};
  Termes(1, {});
  SiAllume(2, 1);  // the jump's own receptivity
  SiAllume(3, 2);
  Excuter2Click();
  Ticks(1);
  EXPECT_EQ(EtapesActives(), Liste({2}));
  Ticks(1);
  EXPECT_EQ(EtapesActives(), Liste({1}));
  Composants[1].Etat = 2;
  Composants[2].Etat = 1;
  Ticks(2);
  EXPECT_EQ(EtapesActives(), Liste({3}));
}

TEST_F(Evolution_, SurlignageDesTroisPremieresEtapesActives) {
  ConstruireGraf({E(1), T(1), E(2), T(2), E(3), T(3), E(4), T(4), E(5)});
  for (uint8_t t = 1; t <= 4; ++t) Termes(t, {{9, 1, 0}});  // no component 9: false
  AnalyseGraf();
  for (uint8_t s = 1; s <= 4; ++s) Suites[s].Active = 1;
  EXPECT_FALSE(Evolution());
  EXPECT_EQ(PositionsActives[1], (TPosition{1, 1}));
  EXPECT_EQ(PositionsActives[2], (TPosition{3, 1}));
  EXPECT_EQ(PositionsActives[3], (TPosition{5, 1}));
  EXPECT_EQ(PositionsAttente[3], (TPosition{6, 1}));
  EXPECT_EQ(PositionsActives[0], (TPosition{7, 1}));  // written, never drawn
  EXPECT_EQ(PositionsAttente[0], (TPosition{8, 1}));
  Suites[5].Active = 1;
  Evolution();
  EXPECT_EQ(PositionsActives[1], (TPosition{9, 1}));  // the fifth overwrites the first slot
  EXPECT_EQ(PositionsAttente[1], (TPosition{10, 1}));
}

TEST_F(Evolution_, LeGrafEstRedessineSeulementQuandUneTransitionFranchit) {
  PoserCircuit({Compo(Lampe, 0, 0)});
  ConstruireGraf({E(1), T(1), E(2), T(2), C(CodeFin)});
  SiAllume(1, 1);
  Excuter2Click();
  image.Vider();
  Ticks(3);
  EXPECT_TRUE(image.Appels.empty());
  Composants[1].Etat = 1;
  Ticks(1);
  EXPECT_FALSE(image.Appels.empty());
}

TEST_F(Evolution_, ActionSurComposantSupprimeIgnoree) {
  PoserCircuit({Compo(Lampe, 0, 0)});
  ConstruireGraf({E(1), T(1), E(2)});
  Actions(1, {{7, 1}, {1, 1}});
  SiAllume(1, 7);
  Excuter2Click();
  Ticks(2);
  EXPECT_EQ(Composants[1].Etat, 1);
  EXPECT_EQ(EtapesActives(), Liste({1}));
}

// ---- Receptivities -------------------------------------------------------------------------

TEST_F(Evolution_, SommeDeProduits) {
  // A + B * C, C a timer: its state shows whether it was tested. A timer at 2 tests true and
  // loads its preset 5; at 5 it tests false and counts down to 4.
  struct Cas {
    const char* nom;
    uint8_t a, b, c;
    bool attendu;
    uint8_t cApres;
  };
  const Cas cas[] = {
      {"A seul", 1, 2, 5, true, 5},
      {"B faux: C pas teste", 2, 2, 2, false, 2},
      {"B et C vrais", 2, 1, 2, true, 5},
      {"B vrai, C faux", 2, 1, 5, false, 4},
      {"A vrai, le groupe B * C est teste quand meme", 1, 1, 5, true, 4},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    TComposant c = CompoEnEtat(Temporisateur, 200, 0, k.c);
    c.Param = 5;
    PoserCircuit({CompoEnEtat(Lampe, 0, 0, k.a), CompoEnEtat(Lampe, 100, 0, k.b), c});
    Termes(1, {{1, 1, 1}, {2, 1, 2}, {3, 1, 0}});
    EXPECT_EQ(Receptivite(1), k.attendu);
    EXPECT_EQ(Composants[3].Etat, k.cApres);
  }
}

TEST_F(Evolution_, OperateursEtTermesParticuliers) {
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 1), CompoEnEtat(Lampe, 100, 0, 2)});
  const uint8_t allume = 1, eteint = 2;
  struct Cas {
    const char* nom;
    std::vector<TTerme> termes;
    bool attendu;
  };
  const Cas cas[] = {
      {"aucun terme", {}, true},
      {"un OU apres le dernier terme", {{eteint, 1, 1}}, true},
      {"negation", {{allume, 2, 0}}, false},
      {"negation d'un eteint", {{eteint, 2, 0}}, true},
      {"un autre operateur saute le terme suivant", {{allume, 1, 7}, {eteint, 1, 0}}, true},
      {"le terme saute ne compte pas", {{eteint, 1, 7}, {allume, 1, 0}}, false},
      {"l'operateur du dixieme terme est ignore", std::vector<TTerme>(10, TTerme{eteint, 1, 1}),
       false},
      {"composant au-dela du circuit", {{3, 1, 0}}, false},
      {"composant au-dela du circuit, nie", {{3, 2, 0}}, false},
      {"duree d'une etape 0", {{0, 3, 0}}, false},
      {"duree d'une etape au-dela du graf", {{9, 3, 0}}, false},
      // A step-duration term's byte is its delay: the term after it is always joined by AND.
      {"duree seule de 1 tick", {{1, 3, 1}}, false},
      {"duree de 2 ticks puis un terme faux", {{1, 3, 2}, {eteint, 1, 0}}, false},
      {"duree de 5 ticks puis un terme faux", {{1, 3, 5}, {eteint, 1, 0}}, false},
      {"duree atteinte puis un terme vrai", {{2, 3, 3}, {allume, 1, 0}}, true},
      {"duree atteinte puis un terme faux", {{2, 3, 3}, {eteint, 1, 0}}, false},
  };
  NbEtapes = 2;
  Etapes[1][1].Lien = 0;  // step 1 never active
  Etapes[2][1].Lien = 4;  // step 2 worked on 4 ticks
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Transitions[1].fill({});
    for (size_t j = 0; j < k.termes.size(); ++j) Transitions[1][j + 1] = k.termes[j];
    NbTransitions = 1;
    EXPECT_EQ(Receptivite(1), k.attendu);
  }
  // Transition 0 names no transition.
  EXPECT_FALSE(Receptivite(0));
}

TEST_F(Evolution_, TermeSelonLeType) {
  struct Cas {
    const char* nom;
    uint8_t genre, etat;
    bool attendu;
  };
  const Cas cas[] = {
      {"verin sorti a 1", Verin, 1, true},
      {"verin a 20", Verin, 20, false},
      {"moteur a 1", Moteur, 1, true},
      {"presse a 1", Presse, 1, true},
      {"interrupteur ferme", Interrupteur, 1, true},
      {"interrupteur ouvert", Interrupteur, 2, false},
      {"piece", Piece, 1, true},
      {"tapis jamais", Tapis, 1, false},
      {"element jamais", ElementPerso, 1, false},
      {"code 0 vrai", 0, 2, true},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    PoserCircuit({CompoEnEtat(k.genre, 0, 0, k.etat)});
    Termes(1, {{1, 1, 0}});
    EXPECT_EQ(TesterTerme(1, 1), k.attendu);
  }
}

TEST_F(Evolution_, TemporisateurCompteLesEvaluations) {
  TComposant t = CompoEnEtat(Temporisateur, 0, 0, 2);
  t.Param = 5;
  PoserCircuit({t});
  Termes(1, {{1, 1, 0}});
  for (bool attendu : {true, false, false, false, true, false})
    EXPECT_EQ(TesterTerme(1, 1), attendu);
  // A press sets it to 1: the next test is true again.
  Composants[1].Etat = 1;
  EXPECT_TRUE(TesterTerme(1, 1));
  // A preset of 2 or less: always true.
  Composants[1].Param = 2;
  Composants[1].Etat = 2;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(TesterTerme(1, 1));
}

TEST_F(Evolution_, CapteurVoitToutSaufPresseEtTapis) {
  // The sensor lies on the belt (component 1) and on a press (2); whether it sees something
  // depends only on what else overlaps it, whatever the numbers.
  TComposant presse = Verin1(290, 100, 2, 0, false);
  presse.Genre = Presse;
  struct Cas {
    const char* nom;
    bool piece;
    bool attendu;
  };
  for (const auto& k : {Cas{"rien d'autre", false, false}, Cas{"une piece", true, true}}) {
    SCOPED_TRACE(k.nom);
    std::vector<TComposant> c = {Compo(Tapis, 100, 100), presse};
    for (int i = 3; i <= 6; ++i) c.push_back(Compo(Lampe, 600 + 50 * i, 600));
    c.push_back(Compo(Piece, k.piece ? 305 : 900, 95));  // component 7
    c.push_back(Compo(Capteur, 300, 95));                // component 8
    PoserCircuit(c);
    ASSERT_EQ(ComposantTouche(8), 1);
    Termes(1, {{8, 1, 0}});
    EXPECT_EQ(TesterTerme(1, 1), k.attendu);
    Termes(1, {{8, 2, 0}});
    EXPECT_EQ(TesterTerme(1, 1), !k.attendu);
  }
}

// ---- Timer tick and tick length ------------------------------------------------------------

TEST_F(Evolution_, TitreTourne) {
  struct Cas {
    const char* nom;
    int32_t intervalle;
    int ticks;
    std::string titre, attendu;
  };
  const Cas cas[] = {
      {"10 ms: pas avant le 41e tick", 10, 40, "abc", "abc"},
      {"10 ms: au 41e tick", 10, 41, "abc", "bca"},
      {"10 ms: deux fois en 82 ticks", 10, 82, "abc", "cab"},
      {"100 ms: au 5e tick", 100, 5, "abc", "bca"},
      {"caractere accentue entier", 10, 41, "\xC3\xA9t\xC3\xA9", "t\xC3\xA9\xC3\xA9"},
      {"1 ms: au 256e tick", 1, 256, "abc", "bca"},
      {"1 ms: pas avant", 1, 255, "abc", "abc"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    CompteurTitre = 0;
    Timer1Graf.Interval = k.intervalle;
    Application.FixerTitre(k.titre);
    Ticks(k.ticks);
    EXPECT_EQ(Application.Titre, k.attendu);
  }
}

TEST_F(Evolution_, DureeDuTick) {
  Messages[23] = "temps";
  struct Cas {
    const char* nom;
    bool ok;
    std::string texte;
    int32_t attendu;
    bool refus;
  };
  const Cas cas[] = {
      {"entier", true, "250", 250, false},  {"blancs autour", true, " 40 ", 40, false},
      {"zero refuse", true, "0", 10, true}, {"negatif refuse", true, "-5", 10, true},
      {"annule", false, "99", 10, false},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Timer1Graf.Interval = 10;
    const size_t avant = Script().Affiches.size();
    Script().RepondreSaisie(k.ok, k.texte);
    tempdexecution1Click();
    std::vector<std::string> attendus = {"Saisie temps|temps :|10"};
    if (k.refus) attendus.push_back("Message message 38");
    EXPECT_EQ(
        std::vector<std::string>(Script().Affiches.begin() + long(avant), Script().Affiches.end()),
        attendus);
    EXPECT_EQ(Timer1Graf.Interval, k.attendu);
  }

  // Not a number: the conversion error ends the command, the interval stays.
  Timer1Graf.Interval = 25;
  Script().RepondreSaisie(true, "abc");
  EXPECT_THROW(tempdexecution1Click(), ErreurConversion);
  EXPECT_EQ(Timer1Graf.Interval, 25);
}
