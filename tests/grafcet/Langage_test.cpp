/*
 * Checks the text language of receptivities and actions in both directions. LireReceptivite and
 * LireActions turn a text into a tree or a list, or report a column, a reason and the offending
 * word; TexteExpression and TexteActionsNorme print the result in one canonical form. The tables
 * compare that form with the expected text and read it again, so that printing and reading stay
 * each other's inverse. Others look into the tree, the error positions, the use of component
 * labels and the collection of the components used.
 */
#include "grafcet/Langage.h"

#include <gtest/gtest.h>

namespace {

// A refusal becomes a text too, "error", column and reason number, so one comparison serves for
// both outcomes. The names are used for reading only: the result is printed without them, as #N.
std::string Canonique(const std::string& texte, const std::vector<TNomComposant>& noms = {}) {
  TNoeud n;
  TErreurLangage e;
  if (!LireReceptivite(texte, n, e, noms))
    return "error " + std::to_string(e.Colonne) + " " + std::to_string(int(e.Raison));
  return TexteExpression(n);
}

struct CasTexte {
  const char* lu;
  const char* canonique;
};

}  // namespace

// What is read, as the canonical text shows it: precedence, flattening, edges, durations.
TEST(Langage, ReceptivitesCanoniques) {
  // Parentheses that change nothing disappear, but a double negation stays. Durations are printed
  // in the unit that suits them: 1500ms becomes 1.5s and 0.25s becomes 250ms. In "3s/2s/#1/1s" the
  // inner duration takes the trailing 1s, which the canonical text makes plain with parentheses.
  const CasTexte cas[] = {
      {"#1", "#1"},
      {"#1+#2*#3", "#1 + #2 * #3"},
      {"(#1+#2)*#3", "(#1 + #2) * #3"},
      {"(#1 + #2) + #3", "#1 + #2 + #3"},
      {"#1*(#2*#3)", "#1 * #2 * #3"},
      {"/(#1 + #2)", "/(#1 + #2)"},
      {"//#1", "//#1"},
      {"^#2 * _#3", "\u2191#2 * \u2193#3"},
      {"\u2191#2 * 3s/#7", "\u2191#2 * 3s/#7"},
      {"\u2191(#1*#2)", "\u2191(#1 * #2)"},
      {"1", "1"},
      {"0 + X12", "0 + X12"},
      {"C1 >= 3 * C8<>65535", "C1>=3 * C8<>65535"},
      {"C2<0+C3<=1+C4>2+C5=4", "C2<0 + C3<=1 + C4>2 + C5=4"},
      {"2s/#1/500ms", "2s/#1/500ms"},
      {"1500ms/X2", "1.5s/X2"},
      {"0.25s/X2", "250ms/X2"},
      {"1.005s/X2", "1.005s/X2"},
      {"86400s/X1", "86400s/X1"},
      {"/2s/X4", "/2s/X4"},
      {"2s/(#1+#2)", "2s/(#1 + #2)"},
      {"3s/(2s/#1)/1s", "3s/(2s/#1)/1s"},
      {"3s/2s/#1/1s", "3s/(2s/#1/1s)"},
      // the older printed form of a step's duration
      {"t/3/1000ms", "1s/X3"},
      {"t/1/50ms * #1", "50ms/X1 * #1"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.lu);
    EXPECT_EQ(Canonique(k.lu), k.canonique);
    // The canonical text reads back to itself.
    EXPECT_EQ(Canonique(k.canonique), k.canonique);
  }
}

TEST(Langage, ArbreDuneReceptivite) {
  TNoeud n;
  TErreurLangage e;
  // * binds tighter than +, so the root is an Ou of two operands and the second is an Et of a
  // negated step and a duration.
  ASSERT_TRUE(LireReceptivite("#1 + /X2 * 3s/#7/1s", n, e));
  ASSERT_EQ(n.Genre, TGenreNoeud::Ou);
  ASSERT_EQ(n.Operandes.size(), 2u);
  EXPECT_EQ(n.Operandes[0].Genre, TGenreNoeud::Composant);
  EXPECT_EQ(n.Operandes[0].Valeur, 1u);
  const TNoeud& et = n.Operandes[1];
  ASSERT_EQ(et.Genre, TGenreNoeud::Et);
  // An Et starts where its first operand does: in this text the / stands at column 6, and the 3 of
  // the duration at column 12.
  EXPECT_EQ(et.Colonne, 6);
  EXPECT_EQ(et.Operandes[0].Genre, TGenreNoeud::Non);
  EXPECT_EQ(et.Operandes[0].Operandes[0].Genre, TGenreNoeud::Etape);
  const TNoeud& d = et.Operandes[1];
  EXPECT_EQ(d.Genre, TGenreNoeud::Duree);
  // Durations are held in milliseconds whatever unit was written, so 3s is 3000.
  EXPECT_EQ(d.T1, 3000u);
  EXPECT_TRUE(d.AvecT2);
  EXPECT_EQ(d.T2, 1000u);
  EXPECT_EQ(d.Operandes[0].Valeur, 7u);
  EXPECT_EQ(d.Colonne, 12);
}

// Every error stops on the token that does not fit, at its column (in characters: ↑ is one).
TEST(Langage, ErreursAvecLeurColonne) {
  struct Cas {
    const char* texte;
    uint16_t colonne;
    TRaisonLangage raison;
    const char* mot;
  };
  // When the text ends too early, the column is one past its last character and the word is empty:
  // "#1 +" gives 5. In the row with two arrows, the 2 is at column 4, though it is the eighth byte
  // in UTF-8. A duration must be a whole number of milliseconds, above zero and at most 86400s, so
  // 1.5ms and 0.0005s are refused as out of range, at the start of the number.
  const Cas cas[] = {
      {"", 1, TRaisonLangage::Vide, ""},
      {"   ", 4, TRaisonLangage::Vide, ""},
      {"#1 +", 5, TRaisonLangage::FacteurAttendu, ""},
      {"#1 #2", 4, TRaisonLangage::FinAttendue, "#"},
      {"(#1 + #2", 9, TRaisonLangage::ParentheseAttendue, ""},
      {"#", 2, TRaisonLangage::NumeroAttendu, ""},
      {"#0", 2, TRaisonLangage::ComposantHorsBornes, "0"},
      {"#256", 2, TRaisonLangage::ComposantHorsBornes, "256"},
      {"X101", 2, TRaisonLangage::EtapeHorsBornes, "101"},
      {"X0", 2, TRaisonLangage::EtapeHorsBornes, "0"},
      {"C9=1", 2, TRaisonLangage::CompteurHorsBornes, "9"},
      {"C1=65536", 4, TRaisonLangage::ValeurHorsBornes, "65536"},
      {"C1 1", 4, TRaisonLangage::ComparaisonAttendue, "1"},
      {"\u2191\u2191 2", 4, TRaisonLangage::FacteurAttendu, "2"},
      {"3s", 3, TRaisonLangage::SlashAttendu, ""},
      {"3s/#1/", 7, TRaisonLangage::DureeAttendue, ""},
      {"3s/#1/#2", 7, TRaisonLangage::DureeAttendue, "#"},
      {"86401s/X1", 1, TRaisonLangage::DureeHorsBornes, "86401s"},
      {"0s/X1", 1, TRaisonLangage::DureeHorsBornes, "0s"},
      {"1.5ms/X1", 1, TRaisonLangage::DureeHorsBornes, "1.5ms"},
      {"0.0005s/X1", 1, TRaisonLangage::DureeHorsBornes, "0.0005s"},
      {"2.5/X1", 1, TRaisonLangage::UniteAttendue, "2.5"},
      {"#1 & #2", 4, TRaisonLangage::CaractereInconnu, "&"},
      {"\u2191#1 * \u00e9", 7, TRaisonLangage::CaractereInconnu, "\u00e9"},
      {"Verin1", 1, TRaisonLangage::FacteurAttendu, "Verin"},
      {"t/3/", 5, TRaisonLangage::DureeAttendue, ""},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.texte);
    TNoeud n;
    // A marker value: were the reader to fill its output before finding the error, the 99 would be
    // lost.
    n.Valeur = 99;
    TErreurLangage e;
    EXPECT_FALSE(LireReceptivite(k.texte, n, e));
    EXPECT_EQ(e.Colonne, k.colonne);
    EXPECT_EQ(e.Raison, k.raison);
    EXPECT_EQ(e.Mot, k.mot);
    EXPECT_EQ(n.Valeur, 99u) << "a refused text leaves the output as it was";
    // Each reason met here must have a message number of its own kind, since 0 would leave the
    // user without an explanation.
    EXPECT_NE(MessageRaison(e.Raison), 0);
  }
}

// The labels the chart shows stand for #N, the longest first and without regard to case; the
// printer writes them back when given the naming.
TEST(Langage, NomsDesComposants) {
  // Verin1 is a prefix of Verin12, which is what makes the order of matching visible, and "Piston
  // A1" holds a space, so a label may span what would otherwise be two words.
  const std::vector<TNomComposant> noms = {
      {"Verin1", 1}, {"Verin12", 2}, {"Bot\u00f3n1", 3}, {"Switch1", 4}, {"Piston A1", 5}};
  EXPECT_EQ(Canonique("verin1 * Verin12 + bot\u00f3n1", noms), "#1 * #2 + #3");
  EXPECT_EQ(Canonique("\u2191Piston A1", noms), "\u2191#5");
  // A label must end where a word ends: Verin123 is not Verin12 followed by 3.
  EXPECT_EQ(Canonique("Verin123", noms),
            "error 1 " + std::to_string(int(TRaisonLangage::FacteurAttendu)));

  TNoeud n;
  TErreurLangage e;
  ASSERT_TRUE(LireReceptivite("#2 * /#4", n, e));
  // The printer asks this function for the text of each component. A number without a label falls
  // back to #N, which the reader accepts as well.
  const TNommage nommage = [&](uint8_t c) {
    for (const auto& k : noms)
      if (k.Numero == c) return k.Nom;
    return "#" + std::to_string(c);
  };
  EXPECT_EQ(TexteExpression(n, nommage), "Verin12 * /Switch1");

  std::vector<TActionNorme> actions;
  // The sign after a label is not part of it: "Switch1+" is component 4 with its direction, while
  // R takes a component without a sign.
  ASSERT_TRUE(LireActions("Switch1+; S Switch1-; R verin1", actions, e, noms)) << e.Colonne;
  EXPECT_EQ(TexteActionsNorme(actions), "#4+; S #4-; R #1");
}

TEST(Langage, ActionsCanoniques) {
  // An empty text is a valid, empty list, and one trailing semicolon is dropped. "S_" is the
  // keyboard form of the down arrow, as _ is for a falling edge in a receptivity.
  const CasTexte cas[] = {
      {"", ""},
      {"#3+", "#3+"},
      {"#3-;#4+", "#3-; #4+"},
      {"#3+ [2s/X4]", "#3+ [2s/X4]"},
      {"#3+[/2s/X4]", "#3+ [/2s/X4]"},
      {"S #5+; #9+ [/X4]", "S #5+; #9+ [/X4]"},
      {"S_ #5-", "S\u2193 #5-"},
      {"R #5", "R #5"},
      {"R\u2193 #5 [#1]", "R\u2193 #5 [#1]"},
      {"P C1:=0", "P C1:=0"},
      {"P\u2193 C2 := C2 + 1", "P\u2193 C2:=C2+1"},
      {"P C3:=C1-65535", "P C3:=C1-65535"},
      {"#1+;", "#1+"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.lu);
    std::vector<TActionNorme> a;
    TErreurLangage e;
    ASSERT_TRUE(LireActions(k.lu, a, e)) << e.Colonne << " " << int(e.Raison);
    EXPECT_EQ(TexteActionsNorme(a), k.canonique);
    std::vector<TActionNorme> b;
    ASSERT_TRUE(LireActions(TexteActionsNorme(a), b, e));
    // The equality must not depend on Colonne: in "#3-;#4+" the second action starts at column 5,
    // in its canonical text at column 6.
    EXPECT_EQ(a, b);
  }
  std::vector<TActionNorme> a;
  TErreurLangage e;
  ASSERT_TRUE(LireActions("S\u2193 #5-; P C2:=C1+7 [X3]", a, e));
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].Genre, TGenreAction::Memorisee);
  EXPECT_TRUE(a[0].SurDesactivation);
  EXPECT_FALSE(a[0].Avant);
  EXPECT_EQ(a[0].Composant, 5);
  EXPECT_EQ(a[1].Genre, TGenreAction::Affectation);
  EXPECT_EQ(a[1].Compteur, 2);
  EXPECT_EQ(a[1].Source, 1);
  EXPECT_TRUE(a[1].Ajout);
  EXPECT_EQ(a[1].Valeur, 7u);
  // The column is counted from the start of the whole text, not of the action: the P is its ninth
  // character, the arrow counting as one.
  EXPECT_EQ(a[1].Colonne, 9);
  ASSERT_TRUE(a[1].Condition);
  EXPECT_EQ(a[1].Condition->Genre, TGenreNoeud::Etape);
}

TEST(Langage, ErreursDesActions) {
  struct Cas {
    const char* texte;
    bool auFranchissement;
    uint16_t colonne;
    TRaisonLangage raison;
  };
  // A semicolon may end the list, but an empty action before or between others is refused, hence
  // column 5 for "#1+;;". With auFranchissement set, "S #1+" passes and the plain "#2+" after it
  // is refused at column 8.
  const Cas cas[] = {
      {"#3", false, 3, TRaisonLangage::SensAttendu},
      {"#3+ #4+", false, 5, TRaisonLangage::FinAttendue},
      {"#3+ [X1", false, 8, TRaisonLangage::CrochetAttendu},
      {"#3+ []", false, 6, TRaisonLangage::FacteurAttendu},
      {"S #3", false, 5, TRaisonLangage::SensAttendu},
      {"R #3+", false, 5, TRaisonLangage::FinAttendue},
      {"P C1=1", false, 5, TRaisonLangage::AffectationAttendue},
      {"P C0:=1", false, 4, TRaisonLangage::CompteurHorsBornes},
      {"P C1:=C2*1", false, 9, TRaisonLangage::SensAttendu},
      {"P #1", false, 3, TRaisonLangage::ActionAttendue},
      {"; #1+", false, 1, TRaisonLangage::ActionAttendue},
      {"#1+;;", false, 5, TRaisonLangage::ActionAttendue},
      {"S #1+; #2+", true, 8, TRaisonLangage::SeulementMemorisees},
      {"X1", false, 1, TRaisonLangage::ActionAttendue},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.texte);
    std::vector<TActionNorme> a;
    TErreurLangage e;
    EXPECT_FALSE(LireActions(k.texte, a, e, {}, k.auFranchissement));
    EXPECT_EQ(e.Colonne, k.colonne);
    EXPECT_EQ(e.Raison, k.raison);
    // Some rows hold a valid action before the error, such as "#1+;;"; the list must not keep that
    // first part.
    EXPECT_TRUE(a.empty());
  }
}

TEST(Langage, ComposantsUtilises) {
  TNoeud n;
  TErreurLangage e;
  ASSERT_TRUE(LireReceptivite("#3 * (2s/#1 + /#3) * X4 * C1=2", n, e));
  std::vector<uint8_t> c;
  ComposantsUtilises(n, c);
  // Components come in the order they are first met and once each: #3 appears twice but is listed
  // once. The step X4 and the counter C1 are not components and add nothing.
  EXPECT_EQ(c, (std::vector<uint8_t>{3, 1}));
  std::vector<TActionNorme> a;
  ASSERT_TRUE(LireActions("P C1:=1 [#7]; S #2+; R #2", a, e));
  // ComposantsUtilises adds to the vector it is given, so the earlier result has to go first. The
  // calls in the loop build one list together, and #2, used by two actions, still enters it once;
  // #7 comes from a condition.
  c.clear();
  for (const auto& x : a) ComposantsUtilises(x, c);
  EXPECT_EQ(c, (std::vector<uint8_t>{7, 2}));
}
