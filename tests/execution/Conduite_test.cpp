#include "execution/Conduite.h"

#include <algorithm>
#include <string>
#include <vector>

#include "execution/AideExecution.h"
#include "execution/HistoriqueMarche.h"
#include "execution/Instantane.h"
#include "platform/Application.h"
#include "simulation/Actionnement.h"

namespace {

// Everything a tick changes, one line: what fired, the active steps, every component's record,
// the steps' times, the title and its counter.
std::string Etat() {
  std::string s = "fired " + std::to_string(TickFranchi) + " active";
  for (uint8_t e : EtapesActives()) s += " " + std::to_string(e);
  s += " |";
  for (int i = 1; i <= NbComposants; ++i) {
    const TComposant& c = Composants[size_t(i)];
    s += " " + std::to_string(c.Genre) + ":" + std::to_string(c.X) + "," + std::to_string(c.Y) +
         "," + std::to_string(c.Etat) + "," + std::to_string(c.Param);
  }
  s += " | t";
  for (uint8_t e = 1; e <= NbEtapes; ++e) s += " " + std::to_string(TempsEtape(e));
  return s + " | " + Application.Titre + " " + std::to_string(CompteurTitre);
}

}  // namespace

class Conduite_ : public Execution {
 protected:
  // A loop of two steps: step 1 extends a cylinder that pushes a piece and lights a lamp until a
  // timer (preset 6) has counted; step 2 turns a motor for 4 ticks, then the jump goes back to
  // step 1. Every kind of state changes on its own pace.
  void Boucle() {
    TComposant tempo = CompoEnEtat(Temporisateur, 400, 0, 2);
    tempo.Param = 6;
    PoserCircuit({Verin1(100, 100, 2, 0, false), Compo(Lampe, 0, 300), tempo,
                  Compo(Moteur, 300, 300), Compo(Piece, 180, 100)});
    ConstruireGraf({E(1), T(1), E(2), {CodeSaut, 1}, T(3), E(3)});
    Sauts[1] = {1, 2};
    Actions(1, {{1, 1}, {2, 1}});
    Actions(2, {{4, 1}});
    Termes(1, {{3, 1, 0}});
    Termes(2, {{2, 3, 4}});  // step duration of step 2, 4 ticks
    Termes(3, {{9, 1, 0}});  // no component 9: the way out of the loop stays shut
  }

  // The program's start-up state again, with the recording surfaces of this fixture.
  void Recommencer() {
    ReinitialiserTout();
    CanevasForm1 = CanevasCourant = &surface;
    CanevasImage1 = CanevasGraf = &image;
    for (int n = 1; n <= NbMessages; ++n) Messages[size_t(n)] = "message " + std::to_string(n);
  }

  // The ticks the real timer runs until the run pauses (at most `max`), each one's state.
  std::vector<std::string> Minuterie(int max) {
    std::vector<std::string> traces;
    for (int i = 0; i < max && Timer1Graf.Tourne(); ++i) {
      TickMinuterie();
      traces.push_back(Etat());
    }
    return traces;
  }
};

TEST_F(Conduite_, PasUniqueEgaleUnTickDeLaMinuterie) {
  Boucle();
  Excuter2Click();
  const std::vector<std::string> minuterie = Minuterie(60);
  ASSERT_EQ(minuterie.size(), 60u);

  Recommencer();
  Boucle();
  std::vector<std::string> pas;
  for (int i = 0; i < 60; ++i) {
    PasUnique();  // the first one starts the run, paused
    EXPECT_EQ(EtatMarche(), TMarche::EnPause);
    pas.push_back(Etat());
  }
  EXPECT_EQ(pas, minuterie);
  // It went round the loop.
  EXPECT_GE(std::count_if(minuterie.begin(), minuterie.end(),
                          [](const std::string& s) { return s.rfind("fired 1", 0) == 0; }),
            4);
}

TEST_F(Conduite_, EnPauseLaMarcheContinueSansMinuterie) {
  Boucle();
  PauseReprendre();  // stopped: nothing
  EXPECT_EQ(EtatMarche(), TMarche::Arretee);
  Excuter2Click();
  Minuterie(3);
  PauseReprendre();
  EXPECT_EQ(EtatMarche(), TMarche::EnPause);
  EXPECT_TRUE(Timer1Graf.Enabled);  // still running for the execute command and the mouse
  EXPECT_FALSE(Timer1Graf.Tourne());
  EXPECT_EQ(ImageExcuter2, 8);
  const std::string avant = Etat();
  TickMinuterie();  // a tick the real timer had queued
  EXPECT_EQ(Etat(), avant);

  PauseReprendre();
  EXPECT_EQ(EtatMarche(), TMarche::EnMarche);
  EXPECT_TRUE(Timer1Graf.Tourne());

  // Execute stops a paused run, and the next start is not paused.
  PauseReprendre();
  Excuter2Click();
  EXPECT_EQ(EtatMarche(), TMarche::Arretee);
  EXPECT_FALSE(Timer1Graf.Suspendue);
  EXPECT_TRUE(ToolButton14Actif);
  Excuter2Click();
  EXPECT_EQ(EtatMarche(), TMarche::EnMarche);
}

TEST_F(Conduite_, PasUniqueSansGrafMessage7) {
  NbEtapes = 1;
  PasUnique();
  JusquAuFranchissement();
  EXPECT_EQ(Script().Textes("Erreur"), (std::vector<std::string>{"message 7", "message 7"}));
  EXPECT_EQ(EtatMarche(), TMarche::Arretee);
  EXPECT_FALSE(Timer1Graf.Suspendue);
}

TEST_F(Conduite_, LaVitesseNeChangeQueLaPeriode) {
  struct Cas {
    int32_t demandee, retenue, periode;
  };
  const Cas cas[] = {{10, 10, 100}, {25, 25, 40},   {100, 100, 10}, {400, 400, 2},
                     {300, 200, 5}, {1000, 400, 2}, {0, 10, 100}};
  ConstruireGraf({E(1), T(1), E(2)});
  Termes(1, {{1, 3, 100}});
  for (const auto& k : cas) {
    SCOPED_TRACE(k.demandee);
    FixerVitesse(k.demandee);
    EXPECT_EQ(Timer1Graf.Vitesse, k.retenue);
    EXPECT_EQ(Timer1Graf.Periode(), k.periode);
    EXPECT_EQ(Timer1Graf.Interval, 10);
    EXPECT_EQ(TexteReceptivite(2), "t/1/1000ms");
  }
  FixerVitesse(400);
  Timer1Graf.Interval = 1;
  EXPECT_EQ(Timer1Graf.Periode(), 1);  // never below 1 ms
}

TEST_F(Conduite_, JusquAuFranchissementPauseApresLeTickQuiFranchit) {
  Boucle();
  Excuter2Click();
  const std::vector<std::string> reference = Minuterie(60);
  int premier = 0;
  while (reference[size_t(premier)].rfind("fired 1", 0) != 0) ++premier;

  Recommencer();
  Boucle();
  JusquAuFranchissement();  // starts the run
  const std::vector<std::string> jusque = Minuterie(60);
  EXPECT_EQ(EtatMarche(), TMarche::EnPause);
  EXPECT_EQ(RaisonPause, TRaisonPause::Franchissement);
  ASSERT_EQ(jusque.size(), size_t(premier + 1));
  EXPECT_EQ(jusque.back(), reference[size_t(premier)]);

  // Again: up to the next firing, from the pause.
  JusquAuFranchissement();
  const std::vector<std::string> suite = Minuterie(60);
  int second = premier + 1;
  while (reference[size_t(second)].rfind("fired 1", 0) != 0) ++second;
  ASSERT_EQ(suite.size(), size_t(second - premier));
  EXPECT_EQ(suite.back(), reference[size_t(second)]);
}

TEST_F(Conduite_, UnPointDArretPauseAuTickExact) {
  // The reference run: at which ticks step 2 becomes active and transition 2 (the jump's) fires.
  Boucle();
  Excuter2Click();
  std::vector<int> entrees2, franchit2;
  for (int i = 1; i <= 60; ++i) {
    const bool avant = Suites[2].Active == 1;
    TickMinuterie();
    if (!avant && Suites[2].Active == 1) entrees2.push_back(i);
    if (std::find(TransitionsFranchies.begin(), TransitionsFranchies.end(), 2) !=
        TransitionsFranchies.end())
      franchit2.push_back(i);
  }
  ASSERT_GE(entrees2.size(), 2u);
  ASSERT_GE(franchit2.size(), 2u);

  struct Cas {
    const char* nom;
    uint8_t ligne;  // the cell clicked: step 2 at row 3, the jump at row 4
    TRaisonPause raison;
    uint8_t numero;
    const std::vector<int>* ticks;
  };
  const Cas cas[] = {{"etape 2", 3, TRaisonPause::ArretEtape, 2, &entrees2},
                     {"transition du saut", 4, TRaisonPause::ArretTransition, 2, &franchit2}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Recommencer();
    Boucle();
    ASSERT_TRUE(PointArretPossible(k.ligne, 1));
    BasculerPointArret(k.ligne, 1);
    EXPECT_TRUE(PointArretEn(k.ligne, 1));
    Excuter2Click();
    EXPECT_EQ(int(Minuterie(60).size()), (*k.ticks)[0]);
    EXPECT_EQ(EtatMarche(), TMarche::EnPause);
    EXPECT_EQ(RaisonPause, k.raison);
    EXPECT_EQ(NumeroPause, k.numero);
    // Resumed, it pauses again the next time.
    PauseReprendre();
    EXPECT_EQ(int(Minuterie(60).size()), (*k.ticks)[1] - (*k.ticks)[0]);
  }

  // Cleared by a click again, by the clear command, and by a new chart.
  BasculerPointArret(4, 1);
  EXPECT_FALSE(ArretTransition[2]);
  BasculerPointArret(1, 1);
  EXPECT_TRUE(ArretEtape[1]);
  EXPECT_FALSE(PointArretPossible(2, 3));
  EffacerPointsArret();
  EXPECT_FALSE(ArretEtape[1]);
  BasculerPointArret(3, 1);
  NouveauGraf();
  EXPECT_FALSE(ArretEtape[2]);
}

TEST_F(Conduite_, UneEtapeQuiSeReactiveDansLeMemeTickCompte) {
  // Step 1 loops onto itself through the jump: it is inactive only inside the tick.
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 1)});
  ConstruireGraf({E(1), {CodeSaut, 1}, T(3), E(3)});
  Sauts[1] = {1, 1};
  SiAllume(1, 1);
  ArretEtape[1] = true;
  Excuter2Click();
  EXPECT_EQ(Minuterie(10).size(), 1u);
  EXPECT_EQ(RaisonPause, TRaisonPause::ArretEtape);
  EXPECT_EQ(NumeroPause, 1);
}

TEST_F(Conduite_, RemettreAuDepartRejoueLaMemeMarche) {
  Boucle();
  Composants[1].Param = 3;  // a divider part-way: it must come back too
  Excuter2Click();
  const std::string depart = Etat();
  const std::vector<std::string> premiere = Minuterie(45);
  RemettreAuDepart();
  EXPECT_EQ(Etat().substr(Etat().find('|')), depart.substr(depart.find('|')));
  EXPECT_EQ(EtatMarche(), TMarche::EnMarche);
  EXPECT_EQ(PositionsActives[1], (TPosition{1, 1}));
  EXPECT_EQ(PositionsAttente[1], (TPosition{2, 1}));
  EXPECT_EQ(Minuterie(45), premiere);

  // Paused, it stays paused at the start.
  PauseReprendre();
  RemettreAuDepart();
  EXPECT_EQ(EtatMarche(), TMarche::EnPause);
  PasUnique();
  EXPECT_EQ(Etat(), premiere[0]);

  // After a stop the installation still goes back; with a component more it is refused.
  Excuter2Click();
  Minuterie(5);
  RemettreAuDepart();
  EXPECT_EQ(Composants[1].Param, 3);
  EXPECT_EQ(EtatMarche(), TMarche::Arretee);
  Composants[1].Etat = 40;
  const TCouleur couleur = Composants[2].Couleur;
  Composants[2].Couleur = 0x00FF00;  // the lamp modified in its dialog
  RemettreAuDepart();
  EXPECT_EQ(Composants[1].Etat, 40);
  EXPECT_EQ(Composants[2].Couleur, 0x00FF00);
  Composants[2].Couleur = couleur;
  Composants.push_back(Compo(Lampe, 0, 0));
  ++NbComposants;
  RemettreAuDepart();
  EXPECT_EQ(Script().Textes("Message"), (std::vector<std::string>{"message 60", "message 60"}));
  EXPECT_EQ(Composants[1].Etat, 40);
}

TEST_F(Conduite_, RienARemettreAvantLePremierDepart) {
  Boucle();
  EXPECT_FALSE(DepartConnu());
  Composants[1].Etat = 30;
  RemettreAuDepart();
  EXPECT_EQ(Composants[1].Etat, 30);
  EXPECT_TRUE(Script().Textes("Message").empty());
}

// ---- Why it waits --------------------------------------------------------------------------

TEST_F(Conduite_, LaValeurMontreeEstCelleQueCalculeReceptivite) {
  // Lamps 1 (on) and 2 (off), a timer 3 (preset 5), a sensor 4 with a piece 5 on it; step 1's
  // time is 3 ticks. Each case: the terms, each one's shown value, the whole.
  struct Cas {
    const char* nom;
    std::vector<TTerme> termes;
    std::string valeurs;  // per term: 1, 0, or - when not tested
    bool vraie;
  };
  const Cas cas[] = {
      {"A + B * C, B faux: C pas teste", {{2, 1, 1}, {2, 1, 2}, {1, 1, 0}}, "00-", false},
      {"A * B faux puis + C", {{2, 1, 2}, {1, 1, 1}, {1, 1, 0}}, "0-1", true},
      {"NON", {{2, 2, 2}, {1, 2, 0}}, "10", false},
      {"temporisateur qui compte", {{3, 1, 0}}, "0", false},
      {"capteur et piece", {{4, 1, 2}, {1, 1, 0}}, "11", true},
      {"duree d'etape atteinte", {{1, 3, 3}}, "1", true},
      {"duree d'etape pas atteinte", {{1, 3, 9}}, "0", false},
      {"vide", {}, "1", true},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    TComposant tempo = CompoEnEtat(Temporisateur, 400, 0, 5);
    tempo.Param = 5;
    PoserCircuit({CompoEnEtat(Lampe, 0, 0, 1), CompoEnEtat(Lampe, 100, 0, 2), tempo,
                  Compo(Capteur, 600, 100), Compo(Piece, 605, 100)});
    ConstruireGraf({E(1), T(1), E(2)});
    Etapes[1][1].Lien = 3;
    Transitions[1].fill({});
    for (size_t j = 0; j < k.termes.size(); ++j) Transitions[1][j + 1] = k.termes[j];
    NbTransitions = 1;
    auto lues = [&] {
      std::string s;
      for (size_t j = 1; j <= std::max<size_t>(1, k.termes.size()); ++j)
        s += Evaluations[1].Termes[j] == TermeVrai   ? '1'
             : Evaluations[1].Termes[j] == TermeFaux ? '0'
                                                     : '-';
      return s;
    };

    const std::vector<TComposant> avant = Composants;
    EXPECT_EQ(ReceptiviteSansEffet(1), k.vraie);
    EXPECT_EQ(Composants, avant);  // nothing counted down
    EXPECT_EQ(lues(), k.valeurs);
    EXPECT_EQ(Receptivite(1), k.vraie);
    EXPECT_EQ(lues(), k.valeurs);
    EXPECT_EQ(Evaluations[1].Valeur, k.vraie);
    // Every tested term's value is the one TesterTerme gives from the same state.
    for (size_t j = 1; j <= k.termes.size(); ++j) {
      if (Evaluations[1].Termes[j] == TermeNonTeste) continue;
      Composants = avant;
      EXPECT_EQ(TesterTerme(1, uint8_t(j)), Evaluations[1].Termes[j] == TermeVrai) << j;
    }
  }
}

TEST_F(Conduite_, LectureDUneTransition) {
  NomsElements[5] = "Lampe";
  NomsElements[6] = "Tempo";
  Messages[61] = "reste %s ms";
  Messages[62] = "vrai";
  Messages[63] = "faux";
  TComposant tempo = CompoEnEtat(Temporisateur, 400, 0, 5);
  tempo.Numero = 3;
  tempo.Param = 5;
  TComposant lampe2 = CompoEnEtat(Lampe, 100, 0, 2);
  lampe2.Numero = 2;
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 1), lampe2, tempo});
  ConstruireGraf({E(1), T(1), E(2), T(2), E(3)});
  Termes(1, {{2, 1, 2}, {1, 2, 1}, {3, 1, 1}, {1, 3, 7}});
  Excuter2Click();
  Etapes[1][1].Lien = 3;
  EXPECT_EQ(BulleSuivi(2, 1), "message 64");  // not evaluated yet
  TickMinuterie();
  EXPECT_EQ(LectureTransition(1),
            "Lampe2 = 0 \u00b7 NON Lampe1 = \u2014 \u00b7 Tempo3 = 0 (reste 20 ms) \u00b7 "
            "t/1/70ms = 0 (reste 30 ms) \u2192 faux");
  EXPECT_EQ(BulleSuivi(2, 1), LectureTransition(1));
  EXPECT_EQ(BulleSuivi(1, 1), "");  // a step
  EXPECT_EQ(LectureTransition(2), "");
  Excuter2Click();
  EXPECT_EQ(BulleSuivi(2, 1), "");  // stopped
}

TEST_F(Conduite_, EnPauseUneActionManuelleReevalueSansRienChanger) {
  TComposant tempo = CompoEnEtat(Temporisateur, 400, 0, 5);
  tempo.Param = 5;
  PoserCircuit({Compo(BoutonPoussoir, 0, 0), tempo});
  ConstruireGraf({E(1), T(1), E(2)});
  Termes(1, {{2, 1, 2}, {1, 1, 0}});
  PasUnique();
  EXPECT_EQ(Composants[2].Etat, 4);  // the tick counted it down once
  EXPECT_EQ(Evaluations[1].Termes[2], TermeNonTeste);
  Composants[2].Etat = 2;  // as if it had run out
  Composants[1].Etat = 1;  // the student presses the button
  ApresActionManuelle();
  EXPECT_EQ(Evaluations[1].Termes[1], TermeVrai);
  EXPECT_EQ(Evaluations[1].Termes[2], TermeVrai);
  EXPECT_TRUE(Evaluations[1].Valeur);
  EXPECT_EQ(Composants[2].Etat, 2);  // not loaded with its preset
  EXPECT_EQ(EtapesActives(), std::vector<uint8_t>{1});
}

TEST_F(Conduite_, MarquesEtValeursDessineesSurLeGraf) {
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 2)});
  ConstruireGraf({E(1), T(1), E(2)});
  SiAllume(1, 1);
  ApresDessinGraf = DessinerSuivi;
  ArretEtape[2] = true;
  DessinerGraf();
  const int32_t h = HauteurCase;
  const std::string disque = "Ellipse 12 " + std::to_string(MargeY + 2 * h + h / 2 - 3) + " 19 " +
                             std::to_string(MargeY + 2 * h + h / 2 + 4);
  EXPECT_NE(std::find(image.Appels.begin(), image.Appels.end(), disque), image.Appels.end());
  auto ecrit = [&](const std::string& t) {
    for (const auto& a : image.Appels)
      if (a.rfind("Texte ", 0) == 0 && a.size() >= t.size() &&
          a.compare(a.size() - t.size(), t.size(), t) == 0)
        return true;
    return false;
  };
  PasUnique();
  EXPECT_TRUE(ecrit("\u2192"));  // paused: the values beside the transition
  PauseReprendre();
  image.Vider();
  DessinerGraf();
  EXPECT_FALSE(ecrit("\u2192"));  // running: only the marks
  ApresDessinGraf = nullptr;
}

// ---- Going back ----------------------------------------------------------------------------

TEST_F(Conduite_, RevenirPuisAvancerRedonneLesMemesTicks) {
  Boucle();
  Excuter2Click();
  // 200 ticks; the student presses the lamp after tick 50 and releases it after tick 130. Each
  // state is the one the next tick starts from.
  std::vector<std::string> ref = {Etat()};
  for (int i = 1; i <= 200; ++i) {
    TickMinuterie();
    if (i == 50) Appuyer(2, false);
    if (i == 130) Relacher(2);
    if (i == 50 || i == 130) ApresActionManuelle();
    ref.push_back(Etat());
  }
  PauseReprendre();
  EXPECT_EQ(DernierTickHistorique(), 200);
  for (int t : {199, 150, 130, 129, 64, 63, 50, 49, 3, 0}) {
    SCOPED_TRACE(t);
    ASSERT_TRUE(AllerAuTick(t));
    EXPECT_EQ(TickHistorique(), t);
    EXPECT_EQ(Etat(), ref[size_t(t)]);
  }
  // Forward again through the history, tick by tick.
  for (int t = 1; t <= 200; ++t) {
    ASSERT_TRUE(AllerAuTick(t));
    ASSERT_EQ(Etat(), ref[size_t(t)]) << t;
  }
  EXPECT_FALSE(AllerAuTick(201));
  EXPECT_EQ(Etat(), ref[200]);

  // Step back pauses a running chart and shows the tick before.
  PauseReprendre();
  PasEnArriere();
  EXPECT_EQ(EtatMarche(), TMarche::EnPause);
  EXPECT_EQ(Etat(), ref[199]);

  // A tick run from the past starts a new branch: the ticks after it are gone.
  ASSERT_TRUE(AllerAuTick(100));
  PasUnique();
  EXPECT_EQ(Etat(), ref[101]);
  EXPECT_EQ(DernierTickHistorique(), 101);
  EXPECT_FALSE(AllerAuTick(150));
}

// A snapshot is the whole state a tick reads and writes: put back, the ticks after it run again
// value for value. A tick state kept outside it would make the second pass drift.
TEST_F(Conduite_, UnInstantaneSuffitAuxTicksQuiSuivent) {
  Boucle();
  Excuter2Click();
  for (int i = 0; i < 45; ++i) TickMarche();
  const TInstantaneMarche pris = CapturerMarche();
  std::vector<TInstantaneMarche> suite;
  std::vector<std::string> traces;
  for (int i = 0; i < 40; ++i) {
    TickMarche();
    suite.push_back(CapturerMarche());
    traces.push_back(Etat());
  }

  // Put back by the history, which replays from its snapshot of tick 32...
  ASSERT_TRUE(RejouerJusquAu(45));
  EXPECT_TRUE(CapturerMarche() == pris);
  // ...and by a plain copy.
  RestituerMarche(pris);
  EXPECT_TRUE(CapturerMarche() == pris);
  for (size_t i = 0; i < suite.size(); ++i) {
    TickMarche();
    ASSERT_TRUE(CapturerMarche() == suite[i]) << "tick " << 46 + i;
    ASSERT_EQ(Etat(), traces[i]);
  }
}

TEST_F(Conduite_, UneModificationFermeLHistorique) {
  Boucle();
  Excuter2Click();
  Minuterie(100);
  PauseReprendre();
  ASSERT_TRUE(AllerAuTick(70));
  ASSERT_TRUE(AllerAuTick(100));
  Composants[2].Couleur = 0x00FF00;  // the lamp modified in its dialog
  EXPECT_FALSE(AllerAuTick(70));
  EXPECT_EQ(PremierTickHistorique(), 100);
  EXPECT_EQ(Composants[2].Couleur, 0x00FF00);
  PasEnArriere();  // stops at the edit
  EXPECT_EQ(TickHistorique(), 100);
  // A new run starts a new history.
  Excuter2Click();
  Excuter2Click();
  EXPECT_EQ(TickHistorique(), 0);
  EXPECT_EQ(PremierTickHistorique(), 0);
}

TEST_F(Conduite_, CeQueFaitLaMarche) {
  Messages[65] = "en marche";
  Messages[66] = "pause au pas %s";
  Messages[67] = "arret etape %s";
  Messages[68] = "arret transition %s";
  Messages[69] = "franchi";
  Boucle();
  EXPECT_EQ(TexteMarche(), "");
  Excuter2Click();
  EXPECT_EQ(TexteMarche(), "en marche");
  Minuterie(3);
  PauseReprendre();
  EXPECT_EQ(TexteMarche(), "pause au pas 3");
  JusquAuFranchissement();
  Minuterie(60);
  EXPECT_EQ(TexteMarche(), "pause au pas " + std::to_string(TickHistorique()) + " \u00b7 franchi");
  ArretTransition[2] = true;
  PauseReprendre();
  Minuterie(60);
  EXPECT_EQ(TexteMarche(),
            "pause au pas " + std::to_string(TickHistorique()) + " \u00b7 arret transition 2");
  PasEnArriere();
  EXPECT_EQ(TexteMarche(), "pause au pas " + std::to_string(TickHistorique()));
}
