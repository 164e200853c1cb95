/*
 * Checks the conversion between UTF-8 and Windows-1252 bytes, then the fixed-size text slots built
 * on it. DepuisAnsi and VersAnsi are inverses, and VersAnsi gives an empty optional for text it
 * cannot place. The slot functions work through a Lecteur or an Ecrivain and throw ErreurES on a
 * bad length or text.
 */
#include <gtest/gtest.h>

#include "platform/TexteAnsi.h"

TEST(TexteAnsi, LesOctets80a9FNeSontPasDuLatin1) {
  struct Cas {
    uint8_t octet;
    const char* utf8;
  };
  // 81, 8D, 8F, 90 and 9D have no character in Windows-1252; they map to the control of the same
  // number, so that no byte is lost.
  const Cas cas[] = {
      {0x41, "A"},      {0x80, "\u20AC"}, {0x81, "\u0081"}, {0x8D, "\u008D"},
      {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x9D, "\u009D"}, {0x92, "\u2019"},
      {0x9F, "\u0178"}, {0xA0, "\u00A0"}, {0xE9, "\u00E9"}, {0xFF, "\u00FF"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(int(k.octet));
    std::string o(1, char(k.octet));
    EXPECT_EQ(DepuisAnsi(o), k.utf8);
    EXPECT_EQ(VersAnsi(k.utf8), o);
  }
}

TEST(TexteAnsi, ChaqueOctetFaitLAllerRetour) {
  std::string tous;
  // The counter is an int because a uint8_t would wrap before 256. Byte 0 is included.
  for (int i = 0; i < 256; ++i) tous += char(i);
  EXPECT_EQ(VersAnsi(DepuisAnsi(tous)), tous);
}

TEST(TexteAnsi, RefuseCeQuiNaPasDePlace) {
  const char* refuses[] = {
      "\u2192",    // no place in Windows-1252
      "\u0080",    // a C1 control that 0x80 does not stand for
      "a\x80",     // a lone continuation byte
      "\xC3",      // cut short
      "\xC0\xA9",  // overlong
      "\xF0\x9F\x98\x80",
  };
  for (const char* t : refuses) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(VersAnsi(t).has_value());
  }
}

TEST(TexteAnsi, ChaineCourteLitTouteLaCaseEtPasPlus) {
  // Slot of 81: length 3, "\xE9t\xE9", then filler that is not text.
  std::vector<uint8_t> o(81 + 1, 0x55);
  o[0] = 3;
  o[1] = 0xE9;
  o[2] = 't';
  o[3] = 0xE9;
  o[81] = 0x7A;
  Lecteur l(o, "essai.bls, record 0");
  EXPECT_EQ(LireChaineCourte(l, 81), "\u00E9t\u00E9");
  // Only four bytes were used, yet the reader must stand after the whole slot, on the 0x7A placed
  // there.
  EXPECT_EQ(l.Position(), 81u);
  EXPECT_EQ(l.U8(), 0x7A);
}

TEST(TexteAnsi, LongueurAuDelaDeLaCaseRefuseeEnNommantLeRecord) {
  std::vector<uint8_t> o(81, 0);
  o[0] = 81;
  Lecteur l(o, "essai.bls, record 7");
  try {
    LireChaineCourte(l, 81);
    FAIL() << "length 81 accepted";
  } catch (const ErreurES& e) {
    EXPECT_NE(std::string(e.what()).find("essai.bls, record 7"), std::string::npos) << e.what();
  }
  // 80 is the largest that fits.
  o[0] = 80;
  Lecteur l2(o, "essai");
  EXPECT_EQ(LireChaineCourte(l2, 81).size(), 80u);
}

TEST(TexteAnsi, EcritUneCaseDeSaTailleExacte) {
  std::vector<uint8_t> o;
  Ecrivain e(o);
  // The euro sign takes three bytes in UTF-8 but one in the slot, so the length is 2.
  EcrireChaineCourte(e, "\u20AC1", 81);
  ASSERT_EQ(o.size(), 81u);
  EXPECT_EQ(o[0], 2);
  EXPECT_EQ(o[1], 0x80);
  EXPECT_EQ(o[2], '1');
  EXPECT_EQ(o[80], 0);
  EXPECT_THROW(EcrireChaineCourte(e, std::string(81, 'a'), 81), ErreurES);
  EXPECT_THROW(EcrireChaineCourte(e, "\u2192", 81), ErreurES);
  EXPECT_EQ(o.size(), 81u);  // a refused text writes nothing
}
