/*
 * Checks the binary form of a circuit file in both directions. One test encodes a component whose
 * fields all differ, compares the bytes and decodes them again; the other decodes a stored file
 * and checks its components field by field.
 */
#include "circuit/FichierGct.h"

#include <fstream>

#include "commun/AideCircuit.h"
#include "commun/Outil.h"
#include "platform/Application.h"
#include "platform/Erreurs.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"

namespace {

std::string Fixture(const std::string& nom) {
  return std::string(GRAFSIM_FIXTURES) + "/circuit/" + nom;
}

}  // namespace

TEST(FichierGct, EcritExactementVingtQuatreOctetsAuxBonsDecalages) {
  std::vector<uint8_t> o;
  Ecrivain e(o);
  EcrireComposant(e, CompoComplet());
  // Numbers are stored low byte first: X = -2 is FE FF FF FF. Bytes 1 to 3 and the last two are
  // padding, written as zero.
  const std::vector<uint8_t> attendu = {7,    0,    0,    0,    0xFE, 0xFF, 0xFF, 0xFF,
                                        0x04, 0x03, 0x02, 0x01, 70,   0x33, 0x44, 3,
                                        0xC3, 0xB2, 0xA1, 0x00, 0x55, 1,    0,    0};
  EXPECT_EQ(o.size(), TailleComposant);
  EXPECT_EQ(o, attendu);
  Lecteur l(o, "test");
  EXPECT_EQ(LireComposant(l), CompoComplet());
  // Nothing may be left over: reading must consume the padding too, or the next record would start
  // too early.
  EXPECT_EQ(l.Reste(), 0u);
}

TEST(FichierGct, FixtureFaiteMainDecodeeChampParChamp) {
  auto o = EssayerLireFichier(Fixture("trois.gct"), BorneSortieEssai);
  ASSERT_TRUE(o);
  TCircuitLu lu = DecoderCircuit(*o, "trois.gct");
  // Three components make five records, since a circuit holds NbComposants + 2; the components are
  // at 1 to 3.
  ASSERT_EQ(lu.Composants.size(), 5u);
  EXPECT_FALSE(lu.Tronque);
  EXPECT_FALSE(lu.TropLong);
  // The fixture's padding bytes are 0xAA: they are not part of any field.
  const TComposant& a = lu.Composants[1];
  EXPECT_EQ(a.Genre, 1);
  EXPECT_EQ(a.X, 100);
  EXPECT_EQ(a.Y, -50);
  EXPECT_EQ(a.Taille, 70);
  EXPECT_EQ(a.Etat, 10);
  EXPECT_EQ(a.Numero, 1);
  EXPECT_EQ(a.Direction, 2);
  EXPECT_EQ(a.Couleur, 0x0000FFu);
  EXPECT_EQ(a.Param, 4);
  EXPECT_EQ(a.DoubleEffet, 1);
  const TComposant& b = lu.Composants[2];
  EXPECT_EQ(b.Genre, 6);
  EXPECT_EQ(b.X, 300);
  EXPECT_EQ(b.Y, 200);
  EXPECT_EQ(b.Param, 200);
  EXPECT_EQ(b.Couleur, 0x00FF00u);
  const TComposant& c = lu.Composants[3];
  EXPECT_EQ(c.Genre, 20);
  EXPECT_EQ(c.X, -7);
  EXPECT_EQ(c.Y, 65536);
  EXPECT_EQ(c.Direction, 4);
  EXPECT_EQ(c.Couleur, 0xABCDEFu);
  EXPECT_EQ(c.Param, 2);
}
