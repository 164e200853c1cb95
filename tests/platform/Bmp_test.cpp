/*
 * Checks the BMP reader and writer on small generated pictures. A 24-bit file goes through
 * EncoderBmp and back, a 32-bit one is built by hand, and damaged copies of a good file must make
 * DecoderBmp return nothing.
 */
#include "platform/Bmp.h"

#include <gtest/gtest.h>

#include "platform/Octets.h"

namespace {
// Each pixel encodes its own position, so swapped axes, rows or channels show up: x = 1, y = 2
// gives 0x336428.
TImage Damier(int32_t l, int32_t h) {
  TImage i{l, h, {}};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < l; ++x)
      i.Pixels.push_back(TCouleur(x * 40) | TCouleur(y * 50) << 8 | 0x330000);
  return i;
}

// A 32-bit top-down file written by hand, field by field.
std::vector<uint8_t> Bmp32HautEnBas(const TImage& i) {
  std::vector<uint8_t> o;
  Ecrivain e(o);
  e.U8('B');
  e.U8('M');
  e.U32(uint32_t(54 + 4 * i.Pixels.size()));
  e.U32(0);
  e.U32(54);
  e.U32(40);
  e.I32(i.Largeur);
  // A negative height marks rows stored from the top down.
  e.I32(-i.Hauteur);
  e.U8(1), e.U8(0), e.U8(32), e.U8(0);
  e.Zeros(24);
  for (TCouleur c : i.Pixels) {
    // The file stores blue first, which TCouleur keeps in its third byte.
    e.U8(uint8_t(c >> 16));
    e.U8(uint8_t(c >> 8));
    e.U8(uint8_t(c));
    e.U8(0xFF);
  }
  return o;
}
}  // namespace

TEST(Bmp, Vingt4BitsAllerRetourAvecLignesCompletees) {
  TImage i = Damier(5, 3);  // 15 bytes a row, padded to 16
  auto o = EncoderBmp(i);
  EXPECT_EQ(o.size(), 54u + 16 * 3);
  auto lue = DecoderBmp(o);
  ASSERT_TRUE(lue);
  EXPECT_EQ(lue->Largeur, 5);
  EXPECT_EQ(lue->Hauteur, 3);
  EXPECT_EQ(lue->Pixels, i.Pixels);
}

TEST(Bmp, Trente2BitsDeHautEnBas) {
  TImage i = Damier(3, 2);
  auto lue = DecoderBmp(Bmp32HautEnBas(i));
  ASSERT_TRUE(lue);
  EXPECT_EQ(lue->Pixels, i.Pixels);
}

TEST(Bmp, RefuseCeQuiNeConvientPas) {
  auto bon = EncoderBmp(Damier(4, 4));
  struct Cas {
    const char* nom;
    size_t offset;
    uint8_t valeur;
  };
  // Each case changes one byte of a 102-byte file (54 of headers, 4 rows of 12), so a pixel offset
  // of 200 lies past its end.
  const Cas cas[] = {
      {"pas BM", 0, 'X'},
      {"compression RLE", 30, 1},
      {"16 bits", 28, 16},
      {"largeur nulle", 18, 0},
      {"pixels au-dela du fichier", 10, 200},
      {"entete trop court", 14, 12},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    auto o = bon;
    o[k.offset] = k.valeur;
    EXPECT_FALSE(DecoderBmp(o).has_value());
  }
  auto coupe = bon;
  coupe.resize(bon.size() - 1);
  EXPECT_FALSE(DecoderBmp(coupe).has_value());
  coupe.resize(20);
  EXPECT_FALSE(DecoderBmp(coupe).has_value());
  EXPECT_FALSE(LireBmp("/nulle/part.bmp").has_value());
}
