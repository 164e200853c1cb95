#include "simulation/Actionnement.h"

#include "render/ElementsPerso.h"
#include "render/Geometrie.h"
#include "simulation/AideSimulation.h"

using Actionnement = Simulation;

// A cylinder pressed alone, several times in a row: its stroke and step divider afterwards.
struct CasVerin {
  const char* nom;
  TComposant verin;
  uint8_t vitesse;
  bool avant;
  int appuis;
  uint8_t etat, param;
};
const CasVerin casVerin[] = {
    {"quatre appuis ne bougent rien", Verin1(100, 100, 2, 0, false), 3, false, 4, 2, 4},
    {"le cinquieme avance de la vitesse", Verin1(100, 100, 2, 0, false), 3, false, 5, 5, 0},
    {"dix appuis, deux pas", Verin1(100, 100, 2, 0, false), 3, false, 10, 8, 0},
    {"le diviseur reprend ou il en etait", Verin1(100, 100, 2, 4, false), 3, false, 1, 5, 0},
    {"simple effet avance aussi en arriere", Verin1(100, 100, 20, 4, false), 5, false, 1, 25, 0},
    {"vitesse 0 ne bouge jamais", Verin1(100, 100, 20, 0, false), 0, true, 10, 20, 0},
    {"une avance depasse 50 d'au plus la vitesse", Verin1(100, 100, 49, 4, false), 3, true, 1, 52,
     0},
    {"a 50 ou plus plus d'avance", Verin1(100, 100, 52, 4, false), 3, true, 1, 52, 0},
    {"double effet avant avance", Verin1(100, 100, 20, 4, true), 3, true, 1, 23, 0},
    {"double effet arriere recule", Verin1(100, 100, 20, 4, true), 3, false, 1, 17, 0},
    {"double effet a 10 ne recule plus", Verin1(100, 100, 10, 4, true), 3, false, 1, 10, 0},
    {"double effet a 11 recule sous 10", Verin1(100, 100, 11, 4, true), 3, false, 1, 8, 0},
    {"un recul plus grand que la course s'arrete a 0", Verin1(100, 100, 12, 4, true), 54, false, 1,
     0, 0},
};

TEST_F(Actionnement, VerinCourseEtDiviseur) {
  for (const auto& k : casVerin) {
    SCOPED_TRACE(k.nom);
    PoserCircuit({k.verin});
    Reglages[2] = k.vitesse;
    for (int i = 0; i < k.appuis; ++i) Appuyer(1, k.avant);
    EXPECT_EQ(Composants[1].Etat, k.etat);
    EXPECT_EQ(Composants[1].Param, k.param);
  }
}

TEST_F(Actionnement, PresseSuitLaMemeCourse) {
  TComposant presse = Verin1(100, 100, 2, 4, true);
  presse.Genre = Presse;
  PoserCircuit({presse});
  Appuyer(1, true);
  EXPECT_EQ(Composants[1].Etat, 5);
  Composants[1].Etat = 30;
  Composants[1].Param = 4;
  Appuyer(1, false);
  EXPECT_EQ(Composants[1].Etat, 27);
}

TEST_F(Actionnement, VerinPousseAChaqueAppuiDansSaDirection) {
  // Speed 0: the rod never moves, yet the workpiece it touches goes one pixel per press, in the
  // cylinder's direction even while it retracts.
  PoserCircuit({Verin1(100, 100, 20, 0, true), Compo(Piece, 150, 105)});
  ASSERT_EQ(ComposantTouche(1), 2);
  Reglages[2] = 0;
  for (int i = 0; i < 5; ++i) Appuyer(1, false);
  EXPECT_EQ(Composants[1].Etat, 20);
  EXPECT_EQ(Composants[2].X, 155);
  EXPECT_EQ(Composants[2].Y, 105);

  PoserCircuit({Verin1(100, 100, 20, 0, true, 2), Compo(Piece, 110, 95)});
  ASSERT_EQ(ComposantTouche(1), 2);
  Appuyer(1, true);
  EXPECT_EQ(Composants[2].X, 110);
  EXPECT_EQ(Composants[2].Y, 96);
}

TEST_F(Actionnement, VerinLaisseLesCapteursEtPousseLePremierDesAutres) {
  // Sensor 2 and workpieces 3 and 4 all touch the rod: the sensor stays, workpiece 3 goes.
  PoserCircuit({Verin1(100, 100, 20, 0, false), Compo(Capteur, 150, 105), Compo(Piece, 150, 100),
                Compo(Piece, 152, 102)});
  ASSERT_EQ(ComposantTouche(1), 2);
  for (int i = 0; i < 3; ++i) Appuyer(1, true);
  EXPECT_EQ(Composants[2].X, 150);
  EXPECT_EQ(Composants[3].X, 153);
  EXPECT_EQ(Composants[4].X, 152);

  // A rod that touches only a sensor pushes nothing, at rest or out.
  for (uint8_t course : {uint8_t(2), uint8_t(50)}) {
    SCOPED_TRACE(int(course));
    PoserCircuit({Verin1(100, 100, course, 0, false), Compo(Capteur, 150, 105)});
    ASSERT_EQ(ComposantTouche(1), 2);
    for (int i = 0; i < 10; ++i) Appuyer(1, true);
    EXPECT_EQ(Composants[2].X, 150);
    EXPECT_EQ(Composants[2].Y, 105);
  }
}

TEST_F(Actionnement, PresseNePoussePas) {
  TComposant presse = Verin1(100, 100, 2, 0, false);
  presse.Genre = Presse;
  PoserCircuit({presse, Compo(Piece, 110, 95)});
  ASSERT_EQ(ComposantTouche(1), 2);
  for (int i = 0; i < 5; ++i) Appuyer(1, true);
  EXPECT_EQ(Composants[2].X, 110);
  EXPECT_EQ(Composants[2].Y, 95);
}

TEST_F(Actionnement, RelacherVerin) {
  PoserCircuit({Verin1(100, 100, 40, 3, false), Verin1(100, 300, 40, 3, true)});
  Relacher(1);
  Relacher(2);
  EXPECT_EQ(Composants[1].Etat, 2);  // spring return
  EXPECT_EQ(Composants[2].Etat, 40);
  EXPECT_EQ(Composants[1].Param, 3);  // the divider carries over
}

TEST_F(Actionnement, Moteur) {
  PoserCircuit({CompoEnEtat(Moteur, 0, 0, 195)});
  Reglages[3] = 10;
  Appuyer(1, false);
  EXPECT_EQ(Composants[1].Etat, 5);
  Relacher(1);
  EXPECT_EQ(Composants[1].Etat, 2);
  // The full sum is reduced, not the byte sum: 199 + 255 = 454 gives 54.
  Composants[1].Etat = 199;
  Reglages[3] = 255;
  Appuyer(1, true);
  EXPECT_EQ(Composants[1].Etat, 54);
}

TEST_F(Actionnement, InterrupteurBasculeSansDessin) {
  struct Cas {
    uint8_t avant, apres;
  };
  const Cas cas[] = {{1, 2}, {2, 1}, {0, 1}, {7, 1}};
  for (const auto& k : cas) {
    SCOPED_TRACE(int(k.avant));
    PoserCircuit({CompoEnEtat(Interrupteur, 0, 0, k.avant)});
    surface.Vider();
    Appuyer(1, false);
    EXPECT_EQ(Composants[1].Etat, k.apres);
    EXPECT_TRUE(surface.Appels.empty());
    Relacher(1);
    EXPECT_EQ(Composants[1].Etat, k.apres);
  }
}

TEST_F(Actionnement, EtatsAppuyeRelache) {
  struct Cas {
    const char* nom;
    uint8_t genre, depart, appuye, relache;
  };
  const Cas cas[] = {
      {"bouton", BoutonPoussoir, 2, 1, 2}, {"piece", Piece, 0, 1, 2},
      {"lampe", Lampe, 2, 1, 2},           {"temporisateur compte", Temporisateur, 5, 1, 2},
      {"capteur", Capteur, 2, 2, 2},       {"code inconnu", 13, 2, 2, 2},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    PoserCircuit({CompoEnEtat(k.genre, 0, 0, k.depart)});
    Appuyer(1, true);
    EXPECT_EQ(Composants[1].Etat, k.appuye);
    Relacher(1);
    EXPECT_EQ(Composants[1].Etat, k.relache);
  }
}

TEST_F(Actionnement, TapisTourneEtPorteSaufLesCapteurs) {
  // The belt's band is y 90..110 from x 100 to 450. Component 9 is a workpiece on the belt and
  // is carried; the sensor on the belt is not; the workpiece below the belt is not touched.
  std::vector<TComposant> c;
  c.push_back(CompoEnEtat(Tapis, 100, 100, 199));  // 1
  c.push_back(Compo(Piece, 200, 95));              // 2 on the belt
  c.push_back(Compo(Capteur, 300, 95));            // 3 on the belt
  c.push_back(Compo(Piece, 200, 300));             // 4 below it
  for (int i = 5; i <= 8; ++i) c.push_back(Compo(Lampe, 600 + 50 * i, 600));
  c.push_back(Compo(Piece, 400, 95));  // 9 on the belt
  PoserCircuit(c);
  for (int i = 0; i < 3; ++i) Appuyer(1, false);
  EXPECT_EQ(Composants[1].Etat, 2);  // 199 -> 0 -> 1 -> 2
  EXPECT_EQ(Composants[2].X, 203);
  EXPECT_EQ(Composants[3].X, 300);
  EXPECT_EQ(Composants[4].X, 200);
  EXPECT_EQ(Composants[9].X, 403);
  EXPECT_EQ(Composants[9].Y, 95);
  Relacher(1);
  EXPECT_EQ(Composants[1].Etat, 2);
}

TEST_F(Actionnement, ElementPersoSelonSonComportement) {
  ElementsPerso.resize(5);
  NbElementsPerso = 4;
  ElementsPerso[1].Comportement = 1;
  ElementsPerso[2].Comportement = 2;
  ElementsPerso[3].Comportement = 3;
  ElementsPerso[4].Comportement = 7;
  struct Cas {
    const char* nom;
    uint8_t param;
    bool avant;
    uint8_t etat;
    int32_t x;
  };
  const Cas cas[] = {
      {"comportement 1 s'allume", 1, false, 1, 100}, {"comportement 2 avance", 2, true, 2, 101},
      {"comportement 2 recule", 2, false, 2, 99},    {"comportement 3 s'allume", 3, true, 1, 100},
      {"autre comportement rien", 4, true, 2, 100},  {"definition absente rien", 9, true, 2, 100},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    TComposant e = Compo(ElementPerso, 100, 100);
    e.Param = k.param;
    PoserCircuit({e});
    Appuyer(1, k.avant);
    EXPECT_EQ(Composants[1].Etat, k.etat);
    EXPECT_EQ(Composants[1].X, k.x);
    Relacher(1);
    EXPECT_EQ(Composants[1].Etat, 2);
  }
}

TEST_F(Actionnement, Pousser) {
  struct Cas {
    uint8_t direction, pixels;
    int32_t x, y;
  };
  const Cas cas[] = {{1, 3, 13, 20}, {2, 3, 10, 23}, {3, 3, 7, 20},
                     {4, 3, 10, 17}, {0, 3, 10, 20}, {5, 3, 10, 20}};
  for (const auto& k : cas) {
    SCOPED_TRACE(int(k.direction));
    PoserCircuit({Compo(Piece, 10, 20)});
    Pousser(1, k.direction, k.pixels);
    EXPECT_EQ(Composants[1].X, k.x);
    EXPECT_EQ(Composants[1].Y, k.y);
  }
}

TEST_F(Actionnement, NumeroHorsCircuitIgnore) {
  // Records beyond NbComposants (the spare one) are never worked.
  PoserCircuit({Compo(Lampe, 0, 0)});
  Composants[2] = Compo(Lampe, 0, 0);
  for (uint8_t n : {uint8_t(0), uint8_t(2), uint8_t(255)}) {
    Appuyer(n, true);
    Relacher(n);
    Pousser(n, 1, 1);
  }
  EXPECT_EQ(Composants[1].Etat, 2);
  EXPECT_EQ(Composants[2].Etat, 2);
  EXPECT_EQ(Composants[2].X, 0);
}
