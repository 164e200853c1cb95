/*
 * Pins down the exact figures each component shape draws, at fixed positions, strokes, states and
 * angles. A test calls one drawing function, then takes the recorded calls with Releve and
 * compares them, whole or filtered by operation, with text lines worked out by hand. Some
 * functions also return a point, the rod end or the tool, which is checked against the same
 * geometry. The last test runs all the shapes in the background colour and replays the record to
 * prove that erasing uses no other colour.
 */
#include "render/Formes.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "render/AideRendu.h"

namespace {
using Liste = std::vector<std::string>;
// Built from a literal because this constant is initialised before the tests run, when a global of
// another source file may not have its value yet. It must stay equal to the CouleurFond the
// fixture starts with.
const std::string F = std::to_string(0xF0FAFF);  // CouleurFond at start

Liste Filtrer(const Liste& a, const std::string& debut) {
  Liste r;
  for (const auto& l : a)
    if (l.rfind(debut, 0) == 0) r.push_back(l);
  return r;
}
}  // namespace

TEST_F(Rendu, VerinDroiteTigeRentree) {
  const TPoint bout = DessinerVerin(100, 50, 70, 0, 1, 0, 255);
  // The rod end lies at 100 + 70 + 8 = 178 when the stroke is 0, and the body is 23 high. The
  // clearing rectangle below goes one pixel further, to 179.
  EXPECT_EQ(bout, (TPoint{178, 73}));
  const Liste attendu = {
      "Stylo " + F, "Pinceau " + F, "Rectangle 100 50 179 73", "Stylo 255",
      "Polygone 100 50 170 50 170 73 100 73",
      "Polygone 100 50 105 50 105 57 175 57 175 55 178 55 178 67 175 67 175 64 105 64 105 73 "
      "100 73",
      "Stylo 0",
      // the spring: six teeth 14 wide, the first going down and back up the same line
      "DeplacerVers 170 50", "LigneVers 170 73", "LigneVers 170 50", "LigneVers 156 73",
      "LigneVers 156 50", "LigneVers 142 73", "LigneVers 142 50", "LigneVers 128 73",
      "LigneVers 128 50", "LigneVers 114 73", "LigneVers 114 50", "LigneVers 100 73",
      "LigneVers 100 50"};
  EXPECT_EQ(Releve(), attendu);
}

TEST_F(Rendu, VerinBasDoubleEffet) {
  // Pointing down, each point (x + p, y + q) lands on (x + 20 - q, y + p); no spring.
  const TPoint bout = DessinerVerin(100, 50, 70, 0, 2, 1, 255);
  // The rod end (78, 23) of the unturned cylinder lands on (100 + 20 - 23, 50 + 78) = (97, 128).
  // Corners are turned but not sorted, so the clearing rectangle below has its left side, 120,
  // greater than its right, 97.
  EXPECT_EQ(bout, (TPoint{97, 128}));
  const Liste attendu = {
      "Stylo " + F,
      "Pinceau " + F,
      "Rectangle 120 50 97 129",
      "Stylo 255",
      "Polygone 120 50 120 120 97 120 97 50",
      "Polygone 120 50 120 55 113 55 113 125 115 125 115 128 103 128 103 125 106 125 106 55 97 "
      "55 97 50",
      "Stylo 0"};
  EXPECT_EQ(Releve(), attendu);
}

TEST_F(Rendu, RessortSelonLaCourse) {
  struct Cas {
    uint8_t course;
    int pas;
  } cas[] = {{0, 14}, {50, 4}};
  // The spring fills what the stroke leaves of the barrel in five steps: (70 - 0) / 5 = 14 and (70
  // - 50) / 5 = 4. At stroke 50 the sixth tooth is thus at 170 - 5 * 4 = 150, that is x + 50.
  for (const auto& k : cas) {
    SCOPED_TRACE(k.course);
    DessinerVerin(100, 50, 70, k.course, 1, 0, 255);
    const Liste lignes = Filtrer(Releve(), "LigneVers");
    ASSERT_EQ(lignes.size(), 12u);
    for (int i = 0; i < 6; ++i) {
      const int x = 170 - k.pas * i;
      EXPECT_EQ(lignes[size_t(2 * i)], "LigneVers " + std::to_string(x) + " 73");
      EXPECT_EQ(lignes[size_t(2 * i + 1)], "LigneVers " + std::to_string(x) + " 50");
    }
  }
  // At stroke 50 the rod end plate reaches x + 128, the barrel stays.
  EXPECT_EQ(DessinerVerin(100, 50, 70, 50, 1, 1, 255), (TPoint{228, 73}));
  EXPECT_EQ(Filtrer(Releve(), "Polygone")[0], "Polygone 100 50 170 50 170 73 100 73");
}

TEST_F(Rendu, PresseOutilEtDirectionIgnoree) {
  const TPoint outil = DessinerPresse(100, 50, 70, 20, 1, 255);
  // The tool hangs from the rod end, at y = 50 + 70 + 20 + 8 = 148, so it follows the stroke. The
  // returned point is also where its outline starts.
  EXPECT_EQ(outil, (TPoint{107, 148}));
  const Liste a = Releve();
  const Liste debut(a.begin(), a.begin() + 3);
  EXPECT_EQ(debut, (Liste{"Stylo 0", "Rectangle 80 50 97 190", "Rectangle 80 190 134 220"}));
  const Liste fin(a.end() - 4, a.end());
  EXPECT_EQ(fin, (Liste{"DeplacerVers 107 148", "LigneVers 114 148", "LigneVers 110 162",
                        "LigneVers 102 148"}));
  // The whole record is compared, so neither the frame nor the rod may turn with the direction, 0
  // included.
  for (uint8_t d : {2, 3, 4, 0}) {
    SCOPED_TRACE(int(d));
    EXPECT_EQ(DessinerPresse(100, 50, 70, 20, d, 255), outil);
    EXPECT_EQ(Releve(), a);
  }
}

TEST_F(Rendu, TapisLignesEtRouleaux) {
  DessinerTapis(10, 100, 350, 0, 255);
  const Liste a = Releve();
  const Liste belt(a.begin(), a.begin() + 9);
  // The belt is two outlines 2 pixels apart, each a top and a bottom line: one pen colour and four
  // pairs of calls make the nine lines taken.
  EXPECT_EQ(belt, (Liste{"Stylo 255", "DeplacerVers 31 100", "LigneVers 339 100",
                         "DeplacerVers 31 153", "LigneVers 339 153", "DeplacerVers 33 102",
                         "LigneVers 337 102", "DeplacerVers 33 151", "LigneVers 337 151"}));
  EXPECT_EQ(Filtrer(a, "Polygone").size(), 36u) << "18 teeth a roller";
  EXPECT_EQ(Filtrer(a, "Ellipse"), (Liste{"Ellipse 15 105 55 145", "Ellipse 20 110 50 140",
                                          "Ellipse 30 120 40 130", "Ellipse 322 105 362 145",
                                          "Ellipse 327 110 357 140", "Ellipse 337 120 347 130"}));
  // The first tooth of the first roller, at angle 0 about (35, 125).
  EXPECT_EQ(Filtrer(a, "Polygone")[0], "Polygone 57 129 57 121 63 124 63 126");
}

TEST_F(Rendu, TemporisateurTexte) {
  struct Cas {
    uint8_t temps;
    const char* texte;
  } cas[] = {{200, "Texte 17 36 1000m.s"}, {0, "Texte 17 36 0m.s"}, {255, "Texte 17 36 1275m.s"}};
  // The time shown is five times the parameter: 200 gives 1000 and 255 gives 1275. The product
  // does not fit in a byte, so it must be computed in a wider type.
  for (const auto& k : cas) {
    SCOPED_TRACE(k.texte);
    DessinerTemporisateur(10, 20, 50, k.temps, 255);
    EXPECT_EQ(Filtrer(Releve(), "Texte"), Liste{k.texte});
  }
  DessinerTemporisateur(10, 20, 50, 0, 255);
  const Liste a = Releve();
  EXPECT_EQ(Filtrer(a, "DeplacerVers").size(), 42u) << "30 short ticks and 12 long ones";
  EXPECT_EQ(a[2], "DeplacerVers 55 45");  // first short tick from x + 9 * (D div 10)
}

// A button, lamp and switch look pressed, lit or closed only in state 1.
TEST_F(Rendu, EtatsAutresQueUn) {
  struct Cas {
    const char* nom;
    std::function<void(uint8_t)> dessiner;
  } cas[] = {
      {"button", [](uint8_t e) { DessinerBouton(10, 20, e, 255); }},
      {"lamp", [](uint8_t e) { DessinerLampe(10, 20, e, 255); }},
      {"switch", [](uint8_t e) { DessinerInterrupteur(10, 20, 50, e, 255); }},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    k.dessiner(1);
    const Liste un = Releve();
    k.dessiner(2);
    const Liste deux = Releve();
    // Without this check, a shape that ignored its state would pass the comparisons below.
    EXPECT_NE(un, deux);
    for (uint8_t e : {0, 3, 255}) {
      k.dessiner(e);
      EXPECT_EQ(Releve(), deux) << "state " << int(e);
    }
  }
  DessinerBouton(10, 20, 1, 255);
  EXPECT_EQ(Filtrer(Releve(), "Secteur"), Liste{"Secteur 10 30 40 60 40 45 10 45"});
  // Released, the cap sits 10 pixels higher than when pressed: 20 to 50 instead of 30 to 60.
  DessinerBouton(10, 20, 2, 255);
  EXPECT_EQ(Filtrer(Releve(), "Secteur"), Liste{"Secteur 10 20 40 50 40 35 10 35"});
}

TEST_F(Rendu, MoteurArbreFixe) {
  for (uint8_t angle : {0, 40, 199}) {
    SCOPED_TRACE(int(angle));
    DessinerMoteur(10, 20, 40, angle, 255);
    const Liste a = Releve();
    // feet, body and hub, then the shaft, always horizontal
    EXPECT_EQ(a[2], "Rectangle 22 15 38 20");
    EXPECT_EQ(a[3], "Rectangle 22 60 38 65");
    EXPECT_EQ(a[7], "DeplacerVers 30 40");
    EXPECT_EQ(a[8], "LigneVers 55 40");
    EXPECT_EQ(Filtrer(a, "DeplacerVers").size(), 11u) << "shaft and ten blades";
    EXPECT_EQ(a.back(), "Stylo 0");
  }
}

// Every shape drawn in CouleurFond on a CouleurFond brush draws every figure with pen and brush
// in CouleurFond, and leaves the brush at CouleurFond: erasing leaves nothing behind.
TEST_F(Rendu, EffacerEnCouleurDeFond) {
  const TCouleur f = CouleurFond;
  // The lambdas run after the loops that build them have ended, so they capture by value;
  // references to the loop variables would dangle.
  std::vector<std::pair<std::string, std::function<void()>>> formes;
  for (uint8_t d = 1; d <= 4; ++d)
    for (uint8_t s : {0, 25, 50})
      for (uint8_t de : {0, 1})
        formes.push_back(
            {"cylinder " + std::to_string(d) + "/" + std::to_string(s) + "/" + std::to_string(de),
             [=] { DessinerVerin(300, 300, 70, s, d, de, f); }});
  for (uint8_t s : {0, 50})
    formes.push_back({"press", [=] { DessinerPresse(300, 50, 70, s, 1, f); }});
  for (uint8_t a : {0, 13, 199}) {
    formes.push_back({"motor", [=] { DessinerMoteur(30, 30, 40, a, f); }});
    formes.push_back({"conveyor", [=] { DessinerTapis(30, 30, 350, a, f); }});
  }
  for (uint8_t e : {1, 2}) {
    formes.push_back({"button", [=] { DessinerBouton(30, 30, e, f); }});
    formes.push_back({"workpiece", [=] { DessinerPiece(30, 30, e, f); }});
    formes.push_back({"lamp", [=] { DessinerLampe(30, 30, e, f); }});
    formes.push_back({"switch", [=] { DessinerInterrupteur(30, 30, 50, e, f); }});
  }
  formes.push_back({"timer", [=] { DessinerTemporisateur(30, 30, 50, 200, f); }});
  formes.push_back({"sensor", [=] { DessinerCapteur(30, 30, 40, 1, f); }});

  for (const auto& [nom, dessiner] : formes) {
    SCOPED_TRACE(nom);
    // The brush must already hold the background colour, as the rule above requires. The pen gets
    // a different one, and the trace is emptied so that only the shape's own calls are replayed.
    trace.Pinceau(f);
    trace.Stylo(0x123456);
    trace.Vider();
    dessiner();
    // The pen starts as "?", so a figure drawn before the shape sets its pen fails the test.
    std::string stylo = "?", pinceau = std::to_string(f);
    for (const auto& l : Releve()) {
      std::istringstream mots(l);
      std::string op, v;
      mots >> op >> v;
      if (op == "Stylo") {
        stylo = v;
      } else if (op == "Pinceau") {
        pinceau = v;
      } else if (op != "DeplacerVers" && op != "Texte") {
        // Moving the pen draws nothing and text does not use the pen, so both are skipped. Every
        // other operation, LigneVers included, is held to both colours. A shape may still set
        // another pen colour, such as a final "Stylo 0", provided no figure follows in it.
        EXPECT_EQ(stylo, std::to_string(f)) << l;
        EXPECT_EQ(pinceau, std::to_string(f)) << l;
      }
    }
    EXPECT_EQ(trace.CouleurPinceau(), f);
  }
}
