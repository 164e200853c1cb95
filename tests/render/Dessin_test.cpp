/*
 * Checks how components reach the drawing surface by comparing the calls recorded in a trace with
 * expected lists of text lines. Each test fills the circuit, sets the library and globals it
 * needs, then calls DessinerComposant, RedessinerCircuit or FormPaint and takes the lines with
 * Releve. A reading covers just the calls made since the one before, so the order of draws and
 * readings within a test matters.
 */
#include "render/Dessin.h"

#include <gtest/gtest.h>

#include "platform/Fenetres.h"
#include "render/AideRendu.h"

namespace {
using Liste = std::vector<std::string>;

// Searching backwards from position 0 can match only at the start of a line, so this is a prefix
// test: "Rectangle" would also keep "RectangleArrondi". The drawing order is kept.
Liste Filtrer(const Liste& a, const std::string& debut) {
  Liste r;
  for (const auto& l : a)
    if (l.rfind(debut, 0) == 0) r.push_back(l);
  return r;
}
}  // namespace

TEST_F(Rendu, MarqueDeSelection) {
  PoserCircuit({Compo(Piece, 10, 20, 1), Compo(Piece, 100, 200, 2), Compo(Piece, 50, 60, 3)});
  DecalageX = 5;
  DecalageY = 7;
  Selection = 2;
  SelectionPrecedente = 3;
  DessinerComposant(2, false, false);
  const std::string F = std::to_string(CouleurFond);
  // A marker is an ellipse 4 by 4 that ends at the shifted anchor: for component 3, 50 + 5 - 4 =
  // 51 and 60 + 7 - 4 = 63. The old marker is cleared before the new one is drawn, and the brush
  // ends on the background colour.
  const Liste attendu = {"Pinceau " + F, "Stylo " + F, "Ellipse 51 63 55 67",  // erases 3's
                         "Pinceau 255",  "Stylo 0",    "Ellipse 101 203 105 207", "Pinceau " + F};
  const Liste a = Releve();
  ASSERT_GE(a.size(), attendu.size());
  EXPECT_EQ(Liste(a.begin(), a.begin() + 7), attendu);

  // Not the selection: no marker at all.
  DessinerComposant(1, false, false);
  EXPECT_TRUE(Filtrer(Releve(), "Ellipse").empty());
}

TEST_F(Rendu, EffacerRemetCouleurEtPolice) {
  PoserCircuit({Compo(Temporisateur, 10, 20, 4)});
  Composants[1].Param = 200;
  Selection = 1;
  // Set before the erase, with its own line then dropped from the trace, so the font colour found
  // at the end must have been put back by DessinerComposant.
  trace.CouleurPolice(0x00AA00);
  trace.Vider();
  DessinerComposant(1, false, true);
  const std::string F = std::to_string(CouleurFond);
  const Liste a = Releve();
  // The marker is erased with the component, and nothing is drawn in another colour.
  EXPECT_EQ(Liste(a.begin(), a.begin() + 6),
            (Liste{"Pinceau " + F, "CouleurPolice " + F, "Pinceau " + F, "Stylo " + F,
                   "Ellipse 6 16 10 20", "Pinceau " + F}));
  for (const auto& l : Filtrer(a, "Stylo")) {
    EXPECT_TRUE(l == "Stylo " + F || l == "Stylo 0") << l;
  }
  EXPECT_EQ(a.back(), "CouleurPolice " + std::to_string(0x00AA00));
  // If the background colour stayed in the record, the next normal draw would be invisible.
  EXPECT_EQ(Composants[1].Couleur, clRouge);
  EXPECT_EQ(trace.PoliceCourante().Couleur, 0x00AA00u);
  EXPECT_EQ(trace.CouleurPinceau(), CouleurFond);
}

TEST_F(Rendu, NomsAuDessusDeLAncre) {
  PoserBibliotheque({Definition("Relais", {Forme(2, 0, 0, 10, 10)}, {})});
  TComposant e = Compo(ElementPerso, 200, 100, 3);
  e.Param = 1;
  PoserCircuit({Compo(Moteur, 10, 50, 2), e});
  DecalageX = 1;
  DecalageY = 2;
  DessinerComposant(1, false, false);
  EXPECT_EQ(Filtrer(Releve(), "Texte"), Liste{"Texte 11 32 type22"});
  DessinerComposant(2, false, false);
  const Liste a = Releve();
  EXPECT_EQ(Filtrer(a, "Texte"), Liste{"Texte 201 82 Relais3"});
  // The element's clearing goes 2 pixels past its 10 by 10 shape: from the shifted anchor 201, it
  // runs from 201 - 2 = 199 to 201 + 10 + 2 = 213.
  EXPECT_EQ(a[1], "Rectangle 199 100 213 114") << "drawn at the shifted anchor";
  EXPECT_EQ(Composants[2].X, 200) << "the record's position is put back";
  EXPECT_EQ(Composants[2].Y, 100);

  Reglages[1] = 0;
  DessinerComposant(1, false, false);
  DessinerComposant(2, false, false);
  EXPECT_TRUE(Filtrer(Releve(), "Texte").empty());
}

TEST_F(Rendu, AvecVoisinRedessineLePremier) {
  // A workpiece is 20 wide and a motor 40, so 4 overlaps both 2 and 3 while 1 is far away. 2 also
  // overlaps 3, which would show if the redraw went on from neighbour to neighbour.
  PoserCircuit({Compo(Piece, 500, 500, 1), Compo(Piece, 95, 95, 2), Compo(Moteur, 80, 80, 3),
                Compo(Piece, 90, 90, 4)});
  DessinerComposant(4, true, false);
  // Itself, then only its lowest-numbered neighbour, 2 (not 3, and not 2's own neighbours).
  EXPECT_EQ(Filtrer(Releve(), "Texte"), (Liste{"Texte 90 70 type44", "Texte 95 75 type42"}));
}

TEST_F(Rendu, OrdreDuRedessin) {
  TComposant e = Compo(ElementPerso, 0, 0, 1);
  e.Param = 1;
  PoserBibliotheque({Definition("E", {Forme(2, 0, 0, 10, 10)}, {})});
  // The circuit order differs from the expected one on purpose: the type decides first, and the
  // place in the circuit only within a type. Workpiece 2 stands before workpiece 1, so it is drawn
  // first.
  PoserCircuit({Compo(Verin, 0, 0, 1), Compo(Moteur, 0, 0, 1), Compo(Tapis, 0, 0, 1),
                Compo(Lampe, 0, 0, 1), Compo(Piece, 0, 0, 2), e, Compo(Presse, 0, 0, 1),
                Compo(BoutonPoussoir, 0, 0, 1), Compo(Capteur, 0, 0, 1),
                Compo(Interrupteur, 0, 0, 1), Compo(Temporisateur, 0, 0, 1), Compo(Piece, 0, 0, 1),
                Compo(77, 0, 0, 9), Compo(Verin, 0, 0, 2)});
  RedessinerCircuit();
  // The names above the common anchor tell the order (the timer also writes its time).
  EXPECT_EQ(
      Filtrer(Releve(), "Texte 0 -20"),
      (Liste{"Texte 0 -20 E1", "Texte 0 -20 type21", "Texte 0 -20 type81", "Texte 0 -20 type42",
             "Texte 0 -20 type41", "Texte 0 -20 type91", "Texte 0 -20 type31", "Texte 0 -20 type51",
             "Texte 0 -20 type61", "Texte 0 -20 type71", "Texte 0 -20 type101",
             "Texte 0 -20 type11", "Texte 0 -20 type12", "Texte 0 -20 ?9"}));
}

// An element whose definition is not loaded is a placeholder like an unknown type code: drawn
// last of all, over every shape, never under them.
TEST_F(Rendu, ElementSansDefinitionDessineEnDernier) {
  PoserBibliotheque({Definition("E", {Forme(2, 0, 0, 10, 10)}, {})});
  TComposant charge = Compo(ElementPerso, 0, 0, 1), absent = Compo(ElementPerso, 0, 0, 2);
  charge.Param = 1;
  absent.Param = 2;
  // The placeholder 2 comes first in the circuit yet must follow the cylinder. Both placeholders
  // keep their circuit order.
  PoserCircuit({absent, Compo(Verin, 0, 0, 3), charge, Compo(77, 0, 0, 4)});
  RedessinerCircuit();
  EXPECT_EQ(Filtrer(Releve(), "Texte 0 -20"),
            (Liste{"Texte 0 -20 E1", "Texte 0 -20 type13", "Texte 0 -20 ?2", "Texte 0 -20 ?4"}));
}

// Unknown type codes, and elements of another library, are outlined squares named "?"; nothing
// reads outside the type names or the library.
TEST_F(Rendu, ComposantInconnu) {
  PoserBibliotheque({Definition("E", {Forme(2, 0, 0, 10, 10)}, {})});
  TComposant autreBibli = Compo(ElementPerso, 100, 50, 4);
  // The library holds one definition, numbered 1, so 2 lies past its end and 0 before its start.
  autreBibli.Param = 2;
  TComposant zero = autreBibli;
  zero.Param = 0;
  for (const TComposant& c : {Compo(0, 100, 50, 4), Compo(15, 100, 50, 4), Compo(21, 100, 50, 4),
                              Compo(255, 100, 50, 4), autreBibli, zero}) {
    SCOPED_TRACE(int(c.Genre));
    PoserCircuit({c});
    DessinerComposant(1, false, false);
    EXPECT_EQ(Releve(), (Liste{"Stylo 255", "Rectangle 100 50 120 70", "Texte 100 30 ?4"}));
    DessinerComposant(1, false, true);
    const std::string F = std::to_string(CouleurFond);
    EXPECT_EQ(Filtrer(Releve(), "Stylo"), Liste{"Stylo " + F});
    RedessinerCircuit();
    EXPECT_EQ(Filtrer(Releve(), "Rectangle"), Liste{"Rectangle 100 50 120 70"});
  }
  // Numbers outside the circuit draw nothing.
  DessinerComposant(0, true, false);
  DessinerComposant(2, true, true);
  EXPECT_TRUE(Releve().empty());
}

TEST_F(Rendu, FormPaintEtEffacerSurface) {
  FormPaint();
  EXPECT_TRUE(Releve().empty()) << "no component: nothing drawn";
  RedessinerCircuit();
  EXPECT_TRUE(Releve().empty());

  // The cast is unchecked: it relies on the fixture having put a FenetreMemoire behind
  // FenetreForm1.
  static_cast<FenetreMemoire*>(FenetreForm1)->L = 640;
  static_cast<FenetreMemoire*>(FenetreForm1)->H = 480;
  PoserCircuit({Compo(Piece, 10, 20, 1)});
  FormPaint();
  const Liste a = Releve();
  ASSERT_GE(a.size(), 3u);
  // The blank in the brush alone, the pen taking its colour for it and coming back.
  const std::string pinceau = std::to_string(trace.CouleurPinceau());
  EXPECT_EQ(a[0], "Stylo " + pinceau);
  EXPECT_EQ(a[1], "Rectangle 0 0 640 480");
  // Only the operation is compared, so any restored pen colour passes here.
  EXPECT_EQ(a[2].rfind("Stylo ", 0), 0u);
  EXPECT_EQ(Filtrer(a, "Texte"), Liste{"Texte 10 0 type41"});
}
