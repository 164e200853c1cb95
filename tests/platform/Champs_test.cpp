// Fields between two programs: any bytes pass, a field that has not all come waits, and bytes
// that are not a field are told.
#include "platform/Champs.h"

#include <gtest/gtest.h>

TEST(Champs, AllerEtRetour) {
  std::string t;
  for (const std::string& c :
       {std::string(), std::string("a\nb"), std::string("caf\xE9,:9", 7), std::string(1, '\0')})
    EcrireChamp(t, c);
  // The length 23 is given because the last field holds a NUL, where a plain literal would be cut:
  // 3 + 6 + 10 + 4 bytes.
  EXPECT_EQ(t, std::string("0:,3:a\nb,7:caf\xE9,:9,1:\0,", 23));
  // Each read leaves p just after the comma of its field, so the four calls take it through 3, 9,
  // 19 and 23.
  size_t p = 0;
  bool erreur = false;
  EXPECT_EQ(LireChamp(t, p, erreur), "");
  EXPECT_EQ(LireChamp(t, p, erreur), "a\nb");
  EXPECT_EQ(LireChamp(t, p, erreur), std::string("caf\xE9,:9"));
  EXPECT_EQ(LireChamp(t, p, erreur), std::string(1, '\0'));
  EXPECT_EQ(p, t.size());
  EXPECT_FALSE(erreur);
}

TEST(Champs, IncompletOuFaux) {
  struct Cas {
    const char* nom;
    std::string texte;
    bool erreur;
  };
  // "3:abc" may still receive its comma, so it waits; "3:abcd" has a d where the comma is due, so
  // it is wrong for good.
  const Cas cas[] = {
      {"rien encore", "", false},
      {"la longueur seule", "12", false},
      {"les octets en partie", "5:abc", false},
      {"sans la virgule", "3:abc", false},
      {"pas de longueur", ":abc,", true},
      {"autre chose qu'un chiffre", "3x:abc,", true},
      {"une autre fin", "3:abcd", true},
      {"une longueur sans fin", "99999999999999:", true},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    size_t p = 0;
    bool erreur = false;
    EXPECT_FALSE(LireChamp(k.texte, p, erreur));
    EXPECT_EQ(erreur, k.erreur);
    // p does not move on either outcome, so a waiting field can be read again from its start once
    // more bytes have come.
    EXPECT_EQ(p, 0u);
  }
}
