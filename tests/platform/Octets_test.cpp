/*
 * Checks that four bytes are read lowest first, that reading past the end throws ErreurES, and
 * that written values read back unchanged.
 */
#include "platform/Octets.h"

#include <gtest/gtest.h>

TEST(Octets, LitEnPetitBoutiste) {
  const uint8_t o[] = {0x78, 0x56, 0x34, 0x12, 0xFE};
  Lecteur l(o, "essai");
  EXPECT_EQ(l.I32(), 0x12345678);
  EXPECT_EQ(l.U8(), 0xFE);
  EXPECT_THROW(l.U8(), ErreurES);
}

TEST(Octets, EcritCeQuIlLit) {
  std::vector<uint8_t> s;
  Ecrivain e(s);
  e.I32(-2);
  e.U8(7);
  Lecteur l(s, "essai");
  EXPECT_EQ(l.I32(), -2);
  EXPECT_EQ(l.U8(), 7);
}
