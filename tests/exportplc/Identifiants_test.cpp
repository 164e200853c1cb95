/*
 * Checks how free text becomes an IEC 61131-3 identifier. One table drives the conversion, further
 * tests cover the prefix, the recogniser and the keyword lookup, and the last one exercises TNoms,
 * which keeps the names given by one instance distinct.
 */
#include "exportplc/Identifiants.h"

#include <gtest/gtest.h>

struct CasIdentifiant {
  const char* nom;
  const char* texte;
  const char* attendu;
};

// The G stands in where the text leaves nothing usable or would start with a digit. Keywords pass
// through unchanged: "ΔT" gives T, which EstMotCle accepts.
const CasIdentifiant casIdentifiants[] = {
    {"deja sur", "Lampe1", "Lampe1"},
    {"accents", "Vérin2", "Verin2"},
    {"capitales accentuees", "ÉCLAIRAGE Ÿ", "ECLAIRAGE_Y"},
    {"ligatures et eszett", "Œuvre straße", "OEuvre_strasse"},
    {"latin etendu", "Łódź ćma", "Lodz_cma"},
    {"signes en _", "poste #1 (gauche)", "poste_1_gauche"},
    {"jamais deux _", "X__2", "X_2"},
    {"aucun _ aux bouts", "_a-b_", "a_b"},
    {"chiffre en tete", "2 pistons", "G_2_pistons"},
    {"rien de sur", "+++", "G"},
    {"vide", "", "G"},
    {"lettres d'ailleurs", "ΔT", "T"},
    {"octet windows-1252 isole", "caf\xe9", "cafe"},
};

TEST(Identifiants, RendusSurs) {
  for (const auto& k : casIdentifiants) {
    SCOPED_TRACE(k.nom);
    const std::string id = IdentifiantIec(k.texte);
    EXPECT_EQ(id, k.attendu);
    EXPECT_TRUE(EstIdentifiantIec(id));
  }
}

TEST(Identifiants, PrefixeDonne) {
  EXPECT_EQ(IdentifiantIec("1er essai", "P"), "P_1er_essai");
}

TEST(Identifiants, ReconnaitLesIdentifiants) {
  for (const char* bon : {"a", "_a", "X_2", "Q_Verin1_avant"})
    EXPECT_TRUE(EstIdentifiantIec(bon)) << bon;
  for (const char* mauvais : {"", "2a", "a__b", "a_", "é", "a b", "a-b"})
    EXPECT_FALSE(EstIdentifiantIec(mauvais)) << mauvais;
}

TEST(Identifiants, MotsClesSansEgardALaCasse) {
  for (const char* mot : {"IF", "end_if", "Ton", "BOOL", "R_TRIG", "step", "T", "S", "VAR_INPUT",
                          "LIMIT", "INTERVAL", "TOD"})
    EXPECT_TRUE(EstMotCle(mot)) << mot;
  for (const char* mot : {"X1", "Lampe1", "IFS", "TONS", ""}) EXPECT_FALSE(EstMotCle(mot)) << mot;
}

// All calls share one TNoms, so their order counts: "Verin" gets _2 because "Vérin" already took
// Verin. Keywords are treated as taken from the start, hence IF_2 on first use.
TEST(Identifiants, SuffixeSurConflit) {
  TNoms noms;
  EXPECT_EQ(noms.Nouveau("X1"), "X1");
  EXPECT_EQ(noms.Nouveau("x1"), "x1_2");  // the compilers do not tell case apart
  EXPECT_EQ(noms.Nouveau("X 1"), "X_1");
  EXPECT_EQ(noms.Nouveau("IF"), "IF_2");
  EXPECT_EQ(noms.Nouveau("ton"), "ton_2");
  EXPECT_EQ(noms.Nouveau("Vérin"), "Verin");
  EXPECT_EQ(noms.Nouveau("Verin"), "Verin_2");
  EXPECT_TRUE(noms.Contient("VERIN_2"));
}
