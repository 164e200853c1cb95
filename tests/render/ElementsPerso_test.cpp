#include "render/ElementsPerso.h"

#include <gtest/gtest.h>

#include "platform/Erreurs.h"
#include "platform/Octets.h"
#include "render/AideRendu.h"

namespace {
void Poser32(std::vector<uint8_t>& b, size_t pos, int32_t v) {
  for (size_t i = 0; i < 4; ++i) b[pos + i] = uint8_t(uint32_t(v) >> (8 * i));
}

// A record made byte by byte: the name "Vérin" (é is 0xE9), drawing 1 with two shapes, drawing 2
// with one, behaviour 2, and every byte the program does not read set to a mark of its own.
std::vector<uint8_t> RecordFait() {
  std::vector<uint8_t> b(988, 0);
  b[0] = 5;
  const uint8_t nom[] = {'V', 0xE9, 'r', 'i', 'n'};
  std::copy(std::begin(nom), std::end(nom), b.begin() + 1);
  b[6] = 0xAA;  // after the name, inside its slot: not read
  b[21] = 2;
  b[22] = 1;
  b[23] = 0xBB;
  // shape 1 of drawing 1 at 24, shape 1 of drawing 2 at 48, shape 2 of drawing 1 at 72
  b[24] = 2;
  Poser32(b, 25, -5);
  Poser32(b, 29, 7);
  b[33] = b[34] = b[35] = 0xCC;
  Poser32(b, 36, 300);
  Poser32(b, 40, -40);
  b[44] = 1;
  b[45] = b[46] = b[47] = 0xDD;
  b[48] = 3;
  Poser32(b, 49, 1);
  Poser32(b, 53, 2);
  Poser32(b, 60, 3);
  Poser32(b, 64, 4);
  b[72] = 4;
  Poser32(b, 73, 10);
  Poser32(b, 77, 20);
  Poser32(b, 84, 30);
  Poser32(b, 88, 40);
  b[92] = 7;
  b[24 + 48 * 19 + 24] = 9;  // shape 20 of drawing 2, beyond the count: read, not drawn
  b[984] = 2;
  b[985] = 0xEE;
  b[987] = 0xEF;
  return b;
}

TElementPerso Lire(const std::vector<uint8_t>& b) {
  Lecteur l(b, "1.lna record 1");
  return LireElementPerso(l);
}
}  // namespace

TEST(ElementsPerso, RecordFaitMain) {
  const auto b = RecordFait();
  const TElementPerso d = Lire(b);
  EXPECT_EQ(d.Nom, "V\xC3\xA9rin");
  EXPECT_EQ(d.NbFormes1, 2);
  EXPECT_EQ(d.NbFormes2, 1);
  EXPECT_EQ(d.Formes[1][0], Forme(2, -5, 7, 300, -40, 1));
  EXPECT_EQ(d.Formes[1][1], Forme(3, 1, 2, 3, 4));
  EXPECT_EQ(d.Formes[2][0], Forme(4, 10, 20, 30, 40, 7));
  EXPECT_EQ(d.Formes[20][1].Sorte, 9);
  EXPECT_EQ(d.Comportement, 2);
  EXPECT_EQ(d.Brut, b);

  // Written back, every byte comes out as it was read, the creator's own bytes included.
  std::vector<uint8_t> sortie;
  Ecrivain e(sortie);
  EcrireElementPerso(e, d);
  EXPECT_EQ(sortie.size(), TailleElementPerso);
  EXPECT_EQ(sortie, b);
}

TEST(ElementsPerso, EcritureDUneDefinitionNeuve) {
  TElementPerso d = Definition("Relais", {Forme(2, 0, 0, 10, 10, 1)}, {}, 3);
  std::vector<uint8_t> sortie;
  Ecrivain e(sortie);
  EcrireElementPerso(e, d);
  ASSERT_EQ(sortie.size(), TailleElementPerso);
  EXPECT_EQ(sortie[0], 6);
  EXPECT_EQ(sortie[21], 1);
  EXPECT_EQ(sortie[24], 2);
  EXPECT_EQ(sortie[36], 10);
  EXPECT_EQ(sortie[44], 1);
  EXPECT_EQ(sortie[984], 3);
  const TElementPerso relu = Lire(sortie);
  EXPECT_EQ(relu.Nom, "Relais");
  EXPECT_EQ(relu.Formes[1][0], d.Formes[1][0]);

  d.Nom = "un nom bien trop long pour un élément";
  EXPECT_THROW(EcrireElementPerso(e, d), ErreurES);
  d.Nom = "\xE2\x86\x92";  // an arrow: not in Windows-1252
  EXPECT_THROW(EcrireElementPerso(e, d), ErreurES);
}

TEST(ElementsPerso, ComptesEtNomPlafonnes) {
  auto b = RecordFait();
  b[0] = 255;
  for (size_t i = 1; i <= 20; ++i) b[i] = uint8_t('a' + i - 1);
  b[21] = 21;
  b[22] = 255;
  const TElementPerso d = Lire(b);
  EXPECT_EQ(d.Nom, "abcdefghijklmnopqrst");
  EXPECT_EQ(d.NbFormes1, 20);
  EXPECT_EQ(d.NbFormes2, 20);
  EXPECT_EQ(d.Brut[22], 255) << "the record itself is kept as read";

  const std::vector<uint8_t> court(987, 0);
  EXPECT_THROW(Lire(court), ErreurES);
}

TEST_F(Rendu, DessinerElementFormesEtEffacement) {
  // The filled rectangle 10 x 5 at (0, 0) of an element at (100, 50), then a line drawn leftwards.
  PoserBibliotheque({Definition("E", {Forme(2, 0, 0, 10, 5, 1), Forme(1, 30, 2, -20, 8)},
                                {Forme(3, 0, 0, 40, 12)})});
  TComposant c = Compo(ElementPerso, 100, 50);
  c.Param = 1;
  c.Etat = 1;
  c.Couleur = 255;
  DessinerElement(c, trace);
  const std::string F = std::to_string(CouleurFond);
  // The clearing covers both drawings: x to 40 (drawing 2), y to 12 (drawing 2).
  const std::vector<std::string> un = {
      "Stylo " + F,          "Rectangle 98 48 142 64",  "Stylo 255",
      "Pinceau 255",         "Rectangle 100 50 110 55", "Pinceau " + F,
      "DeplacerVers 130 52", "LigneVers 110 60",        "Pinceau " + F};
  EXPECT_EQ(Releve(), un);

  c.Etat = 2;
  DessinerElement(c, trace);
  const std::vector<std::string> deux = {"Stylo " + F, "Rectangle 98 48 142 64", "Stylo 255",
                                         "Ellipse 100 50 140 62", "Pinceau " + F};
  EXPECT_EQ(Releve(), deux);

  // Any state but 2 shows drawing 1.
  for (uint8_t e : {0, 3, 255}) {
    c.Etat = e;
    DessinerElement(c, trace);
    EXPECT_EQ(Releve(), un) << "state " << int(e);
  }

  // A definition that is not loaded draws nothing.
  c.Param = 2;
  DessinerElement(c, trace);
  EXPECT_TRUE(Releve().empty());
}

// The creator draws and measures the definition it edits, which is not in the library, on a
// background of its own: the definition's forms read neither the library nor CouleurFond.
TEST_F(Rendu, DefinitionHorsBibliotheque) {
  const TElementPerso d =
      Definition("E", {Forme(2, 0, 0, 10, 5, 1), Forme(3, 4, 4, 8, 8)}, {Forme(1, 0, 0, 60, 6)});
  PoserBibliotheque({d});
  CouleurFond = 0x123456;
  TComposant c = Compo(ElementPerso, 30, 40);
  c.Param = 1;
  c.Couleur = 255;
  for (uint8_t etat : {1, 2}) {
    c.Etat = etat;
    DessinerElement(c, trace);
    const std::vector<std::string> charge = Releve();
    const TRect etendue = EtendueElement(1);

    PoserBibliotheque({});
    CouleurFond = 0x654321;
    DessinerElement(d, {30, 40}, etat, 255, 0x123456, trace);
    EXPECT_EQ(Releve(), charge) << "state " << int(etat);
    EXPECT_EQ(EtendueElement(d), etendue);
    PoserBibliotheque({d});
    CouleurFond = 0x123456;
  }
}

TEST_F(Rendu, EtendueDeNettoyageEnOctet) {
  // 300 is kept as 44 and then 100 exceeds it: the clearing reaches x + 100 only.
  PoserBibliotheque({Definition("Large", {Forme(2, 0, 0, 300, 10), Forme(2, 0, 0, 100, 10)}, {}),
                     Definition("Vide1", {}, {Forme(2, 5, 5, 20, 30)})});
  TComposant c = Compo(ElementPerso, 0, 0);
  c.Param = 1;
  c.Etat = 1;
  DessinerElement(c, trace);
  EXPECT_EQ(Releve()[1], "Rectangle -2 -2 102 12");

  // Drawing 1 empty: only the clearing, sized by drawing 2.
  c.Param = 2;
  DessinerElement(c, trace);
  const std::string F = std::to_string(CouleurFond);
  EXPECT_EQ(Releve(),
            (std::vector<std::string>{"Stylo " + F, "Rectangle -2 -2 27 37", "Stylo 255"}));
}

TEST_F(Rendu, EtendueElement) {
  TElementPerso sansForme = Definition("Rien", {}, {});
  sansForme.Formes[1][0] = Forme(0, 3, 4, 5, 6);  // the first slot seeds the box, used or not
  PoserBibliotheque({Definition("E", {Forme(2, 10, 10, 20, 20), Forme(1, 40, 30, -50, -35)},
                                {Forme(3, 0, 5, 60, 10)}),
                     sansForme});
  // Left and Top come from the corners alone: a line drawn leftwards does not widen the box.
  EXPECT_EQ(EtendueElement(1), (TRect{0, 5, 60, 30}));
  EXPECT_EQ(EtendueElement(2), (TRect{3, 4, 8, 10}));
  EXPECT_EQ(EtendueElement(3), (TRect{0, 0, 20, 20})) << "not loaded";
  EXPECT_EQ(EtendueElement(0), (TRect{0, 0, 20, 20}));
}

TEST_F(Rendu, DessinerFormeSortes) {
  const std::string F = std::to_string(CouleurFond);
  struct Cas {
    uint8_t sorte;
    uint8_t plein;
    std::vector<std::string> attendu;
  } cas[] = {
      {1, 0, {"DeplacerVers 10 20", "LigneVers 40 60", "Pinceau " + F}},
      {2, 1, {"Pinceau 255", "Rectangle 10 20 40 60", "Pinceau " + F}},
      {3, 0, {"Ellipse 10 20 40 60", "Pinceau " + F}},
      {4, 0, {"RectangleArrondi 10 20 40 60 15 20", "Pinceau " + F}},
      {0, 1, {"Pinceau 255", "Pinceau " + F}},
      {5, 0, {"Pinceau " + F}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(int(k.sorte));
    DessinerForme(k.sorte, {10, 20}, 30, 40, k.plein, 255, CouleurFond, trace);
    EXPECT_EQ(Releve(), k.attendu);
  }
  // Corner ellipses of a rounded rectangle drawn backwards are still half its size.
  DessinerForme(4, {40, 60}, -30, -41, 0, 255, CouleurFond, trace);
  EXPECT_EQ(Releve()[0], "RectangleArrondi 40 60 10 19 15 20");
}
