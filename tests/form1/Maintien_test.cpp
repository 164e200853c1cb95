#include "form1/Maintien.h"

#include "commun/AideCircuit.h"
#include "grafcet/Graf.h"

using Maintien = Circuit;

TEST_F(Maintien, TenuImmobileLeComposantEstAppuyeAChaqueTick) {
  struct Cas {
    const char* nom;
    uint8_t genre;
    bool repete;
  };
  const Cas cas[] = {{"verin", Verin, true},   {"presse", Presse, true},
                     {"moteur", Moteur, true}, {"tapis", Tapis, true},
                     {"lampe", Lampe, false},  {"bouton", BoutonPoussoir, false}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    PoserCircuit({Compo(k.genre, 100, 100)});
    form1::FormMouseDown(TBouton::Gauche, 110, 110);
    form1::DebutMaintien(TBouton::Gauche, 110, 110);
    EXPECT_EQ(TimerMaintien.Enabled, k.repete);
    if (!k.repete) continue;
    EXPECT_EQ(TimerMaintien.Interval, DelaiMaintien);
    const TComposant apres1 = Composants[1];
    form1::TimerMaintienTimer();  // 300 ms: the second press, then one every tick length
    EXPECT_EQ(TimerMaintien.Interval, Timer1Graf.Interval);
    for (int i = 0; i < 8; ++i) form1::TimerMaintienTimer();
    // Nine presses more than the click: a cylinder has moved, a motor has turned.
    EXPECT_NE(Composants[1], apres1);
    form1::FinMaintien();
    form1::FormMouseUp(TBouton::Gauche, 110, 110);
    EXPECT_FALSE(TimerMaintien.Enabled);
  }
}

TEST_F(Maintien, UnMouvementUnGrafEnMarcheOuLeRelachementArretent) {
  PoserCircuit({Compo(Moteur, 100, 100)});
  auto tenir = [] {
    form1::FormMouseDown(TBouton::Gauche, 110, 110);
    form1::DebutMaintien(TBouton::Gauche, 110, 110);
  };
  tenir();
  form1::DeplacementMaintien(110, 110);  // the same place: still held
  EXPECT_TRUE(TimerMaintien.Enabled);
  form1::DeplacementMaintien(111, 110);
  EXPECT_FALSE(TimerMaintien.Enabled);
  form1::FormMouseUp(TBouton::Gauche, 111, 110);

  tenir();
  Timer1Graf.Enabled = true;  // a chart started meanwhile
  const uint8_t angle = Composants[1].Etat;
  form1::TimerMaintienTimer();
  EXPECT_EQ(Composants[1].Etat, angle);
  EXPECT_FALSE(TimerMaintien.Enabled);
  form1::FormMouseUp(TBouton::Gauche, 110, 110);
  tenir();  // and while it runs nothing starts
  EXPECT_FALSE(TimerMaintien.Enabled);
  form1::FormMouseUp(TBouton::Gauche, 110, 110);
  Timer1Graf.Enabled = false;

  // Another button, or the view-scroll mode, holds nothing.
  form1::DebutMaintien(TBouton::Droit, 110, 110);
  EXPECT_FALSE(TimerMaintien.Enabled);
}
