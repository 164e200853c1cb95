/*
 * Turns the written form of receptivities and actions into trees and lists, and prints those back
 * as text. Reading has two stages: Lexeur cuts the whole text into tokens that own their spelling,
 * then Analyseur walks them by recursive descent, with one token of look-ahead for the older
 * duration form. The first refusal fills the caller's error with a column, a reason and the
 * offending word, and the output is written only on success. The printing functions recurse over
 * the same nodes and use the symbols the lexer knows. The last two functions collect the
 * components a tree or an action refers to.
 */
#include "grafcet/Langage.h"

#include <algorithm>
#include <cctype>

namespace {

// 24 hours, that is 86 400 000 ms, which fits the uint32_t that Duree casts to.
constexpr uint32_t DureeMax = 86400u * 1000u;  // ms
// Upper bound shared by the threshold of a counter comparison and the number in a counter
// assignment.
constexpr uint32_t ValeurMax = 65535;

enum class TGenreJeton : uint8_t { Fin, Nombre, Duree, Mot, Nom, Symbole, Inconnu };

struct TJeton {
  TGenreJeton Genre = TGenreJeton::Fin;
  std::string Texte;  // as written; for Symbole the symbol in its canonical spelling
  uint16_t Colonne = 0;
  uint64_t Valeur = 0;  // Nombre: the number (capped); Duree: ms; Nom: the component
  // The lexer has no error output, so it stores the reason here and Duree reports it when the
  // parser reaches the token.
  TRaisonLangage Refus = TRaisonLangage::Aucune;  // Duree written wrongly
};

// The cast matters: isalpha on a negative char, such as a byte of an accented letter, is
// undefined.
bool Lettre(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool Chiffre(char c) {
  return c >= '0' && c <= '9';
}
bool AlphaNum(char c) {
  return Lettre(c) || Chiffre(c);
}
// True for the second and later bytes of a UTF-8 character, which have the form 10xxxxxx.
bool Suite(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Splits the text into tokens. Component names are tried first at every position, longest
// first, so that a label holding blanks or accents is one token.
class Lexeur {
 public:
  Lexeur(std::string_view t, const std::vector<TNomComposant>& noms) : texte_(t), noms_(noms) {}

  // The list always ends with a Fin token, even for empty text; Analyseur relies on having at
  // least one token. The column of Fin is the one just after the text, so an error at the end has
  // a place to point to.
  std::vector<TJeton> Jetons() {
    std::vector<TJeton> jetons;
    for (;;) {
      SauterBlancs();
      TJeton j;
      j.Colonne = uint16_t(std::min<size_t>(colonne_, 65535));
      if (pos_ >= texte_.size()) {
        jetons.push_back(j);
        return jetons;
      }
      // Each reader either consumes its token or returns false without moving. LireInconnu takes
      // at least one byte, so the loop always progresses. Names come before words and numbers, so
      // a label such as X12 wins over step 12.
      if (!LireNom(j) && !LireNombre(j) && !LireMot(j) && !LireSymbole(j)) LireInconnu(j);
      jetons.push_back(std::move(j));
    }
  }

 private:
  // Moves by bytes but counts columns by characters: the three bytes of an up arrow advance the
  // column by one.
  void Avancer(size_t n) {
    for (size_t i = 0; i < n && pos_ < texte_.size(); ++i, ++pos_)
      if (!Suite(static_cast<unsigned char>(texte_[pos_]))) ++colonne_;
  }
  void SauterBlancs() {
    while (pos_ < texte_.size() && (texte_[pos_] == ' ' || texte_[pos_] == '\t')) Avancer(1);
  }
  // Near the end substr returns a shorter piece, so the comparison fails instead of reading past
  // the text.
  bool Commence(std::string_view s) const { return texte_.substr(pos_, s.size()) == s; }

  bool LireNom(TJeton& j) {
    const TNomComposant* meilleur = nullptr;
    for (const auto& n : noms_) {
      // Number 0 means no component, and a name longer than the remaining text is skipped before
      // its bytes are compared.
      if (n.Nom.empty() || n.Numero == 0 || pos_ + n.Nom.size() > texte_.size()) continue;
      // Only a strictly longer name replaces the best one, so of two equal names the first in the
      // list is kept.
      if (meilleur && n.Nom.size() <= meilleur->Nom.size()) continue;
      bool egal = true;
      for (size_t i = 0; i < n.Nom.size() && egal; ++i)
        egal = std::tolower(static_cast<unsigned char>(n.Nom[i])) ==
               std::tolower(static_cast<unsigned char>(texte_[pos_ + i]));
      const size_t fin = pos_ + n.Nom.size();
      // The name must not run on into a letter or digit: a component called X does not match the
      // start of X12, which stays a step.
      if (egal && (fin == texte_.size() || !AlphaNum(texte_[fin]))) meilleur = &n;
    }
    if (!meilleur) return false;
    j.Genre = TGenreJeton::Nom;
    // Keeps the spelling of the text, not that of the list, since the comparison ignores case and
    // error messages show what was typed.
    j.Texte = std::string(texte_.substr(pos_, meilleur->Nom.size()));
    j.Valeur = meilleur->Numero;
    Avancer(meilleur->Nom.size());
    return true;
  }

  // digits, or a duration: digits [ '.' digits ] ( 'ms' | 's' ).
  bool LireNombre(TJeton& j) {
    if (!Chiffre(texte_[pos_])) return false;
    const size_t debut = pos_;
    uint64_t entier = 0;
    while (pos_ < texte_.size() && Chiffre(texte_[pos_])) {
      // The cap stops a long run of digits from overflowing while staying far above every accepted
      // limit, so such a number is still refused as out of bounds.
      entier = std::min<uint64_t>(entier * 10 + uint64_t(texte_[pos_] - '0'), 1'000'000'000'000);
      Avancer(1);
    }
    std::string decimales;
    // A point counts only when a digit follows; in '3.' it is left behind and becomes an unknown
    // character.
    const bool point = pos_ + 1 < texte_.size() && texte_[pos_] == '.' && Chiffre(texte_[pos_ + 1]);
    if (point) {
      Avancer(1);
      while (pos_ < texte_.size() && Chiffre(texte_[pos_])) {
        decimales += texte_[pos_];
        Avancer(1);
      }
    }
    size_t unite = 0;
    if (Commence("ms"))
      unite = 2;
    else if (Commence("s"))
      unite = 1;
    // A unit that runs on into a letter is no unit: '5sec' gives the number 5 and the word 'sec'.
    if (unite && pos_ + unite < texte_.size() && Lettre(texte_[pos_ + unite])) unite = 0;
    if (unite == 0) {
      j.Texte = std::string(texte_.substr(debut, pos_ - debut));
      // Decimals without a unit, as in '1.5', can only be a badly written duration, so the token
      // keeps that kind and carries the reason. Plain digits are a number.
      if (point) {
        j.Genre = TGenreJeton::Duree;
        j.Refus = TRaisonLangage::UniteAttendue;
      } else {
        j.Genre = TGenreJeton::Nombre;
        j.Valeur = entier;
      }
      return true;
    }
    Avancer(unite);
    j.Genre = TGenreJeton::Duree;
    j.Texte = std::string(texte_.substr(debut, pos_ - debut));
    // In milliseconds: seconds carry three decimals, milliseconds none.
    const size_t places = unite == 1 ? 3 : 0;
    while (!decimales.empty() && decimales.back() == '0') decimales.pop_back();
    // Trailing zeros are gone by now, so '1.50s' and '2.0ms' pass, while '1.2345s' and '2.5ms' are
    // finer than a millisecond and are refused.
    if (decimales.size() > places) {
      j.Refus = TRaisonLangage::DureeHorsBornes;
      return true;
    }
    // Padding on the right makes the decimals thousandths: for '1.5s' they become '500', and the
    // loop below takes 1 to 15, 150 and then 1500 ms.
    decimales.resize(places, '0');
    uint64_t ms = entier;
    for (char c : decimales) ms = std::min<uint64_t>(ms * 10 + uint64_t(c - '0'), 1ull << 60);
    // Zero is refused as well as anything above a day. The value is stored all the same, so Refus
    // must be read before Valeur.
    if (ms == 0 || ms > DureeMax) j.Refus = TRaisonLangage::DureeHorsBornes;
    j.Valeur = ms;
    return true;
  }

  // Takes the whole run of letters, and EstMot compares the whole word, so 'XA' is not the step
  // letter X followed by something.
  bool LireMot(TJeton& j) {
    if (!Lettre(texte_[pos_])) return false;
    // Letters only: 'X12' is the word X and the number 12.
    const size_t debut = pos_;
    while (pos_ < texte_.size() && Lettre(texte_[pos_])) Avancer(1);
    j.Genre = TGenreJeton::Mot;
    j.Texte = std::string(texte_.substr(debut, pos_ - debut));
    return true;
  }

  bool LireSymbole(TJeton& j) {
    struct TSymbole {
      std::string_view ecrit, canonique;
    };
    // The first match wins, so two-character symbols come before their first character: with '<'
    // ahead of '<=', the latter would split in two. The keyboard forms '^' and '_' become arrows
    // here, so the parser tests for arrows only.
    static constexpr TSymbole symboles[] = {
        {":=", ":="},         {"<>", "<>"},    {"<=", "<="},    {">=", ">="}, {"\u2191", "\u2191"},
        {"\u2193", "\u2193"}, {"^", "\u2191"}, {"_", "\u2193"}, {"#", "#"},   {"+", "+"},
        {"-", "-"},           {"*", "*"},      {"/", "/"},      {"(", "("},   {")", ")"},
        {"[", "["},           {"]", "]"},      {";", ";"},      {"=", "="},   {"<", "<"},
        {">", ">"},
    };
    for (const auto& s : symboles)
      if (Commence(s.ecrit)) {
        j.Genre = TGenreJeton::Symbole;
        j.Texte = std::string(s.canonique);
        // Advances by the written form, not the canonical one: '^' is one byte, while its arrow is
        // three.
        Avancer(s.ecrit.size());
        return true;
      }
    return false;
  }

  // Takes a whole UTF-8 character, so that the word shown in the error is not cut in the middle of
  // its bytes.
  void LireInconnu(TJeton& j) {
    const size_t debut = pos_;
    Avancer(1);
    while (pos_ < texte_.size() && Suite(static_cast<unsigned char>(texte_[pos_]))) Avancer(1);
    j.Genre = TGenreJeton::Inconnu;
    j.Texte = std::string(texte_.substr(debut, pos_ - debut));
  }

  // The view and the name list belong to the caller and must outlive the lexer. The tokens copy
  // their text and do not depend on either.
  std::string_view texte_;
  const std::vector<TNomComposant>& noms_;
  size_t pos_ = 0;
  size_t colonne_ = 1;
};

// One function per rule of the grammar; the first error stops the reading.
class Analyseur {
 public:
  Analyseur(std::vector<TJeton> jetons, TErreurLangage& erreur)
      : jetons_(std::move(jetons)), erreur_(erreur) {}

  // A blank receptivity is an error, unlike a blank action list. Tokens left after a complete
  // expression are refused, as in 'a b'.
  bool ReceptiviteEntiere(TNoeud& sortie) {
    if (Courant().Genre == TGenreJeton::Fin) return Refuser(TRaisonLangage::Vide);
    if (!Expr(sortie)) return false;
    if (Courant().Genre != TGenreJeton::Fin) return Refuser(TRaisonLangage::FinAttendue);
    return true;
  }

  // An empty text is valid and gives no actions. Actions read before a failure stay in sortie, so
  // LireActions passes a local list.
  bool ActionsEntieres(std::vector<TActionNorme>& sortie, bool seulementMemorisees) {
    if (Courant().Genre == TGenreJeton::Fin) return true;
    for (;;) {
      TActionNorme a;
      if (!Action(a, seulementMemorisees)) return false;
      sortie.push_back(std::move(a));
      if (EstSymbole(";")) {
        Suivant();
        // A trailing ';' ends the list.
        if (Courant().Genre == TGenreJeton::Fin) return true;
        continue;
      }
      if (Courant().Genre != TGenreJeton::Fin) return Refuser(TRaisonLangage::FinAttendue);
      return true;
    }
  }

 private:
  // Clamped to the last token, which is Fin, so looking ahead or reading at the end keeps
  // answering Fin.
  const TJeton& Courant() const { return jetons_[std::min(i_, jetons_.size() - 1)]; }
  const TJeton& Apres(size_t n) const { return jetons_[std::min(i_ + n, jetons_.size() - 1)]; }
  void Suivant() {
    if (i_ + 1 < jetons_.size()) ++i_;
  }
  bool EstSymbole(std::string_view s) const {
    return Courant().Genre == TGenreJeton::Symbole && Courant().Texte == s;
  }
  bool EstMot(std::string_view s) const {
    return Courant().Genre == TGenreJeton::Mot && Courant().Texte == s;
  }
  // Describes the current token, so it has to be called before Suivant moves past the culprit.
  // Always returns false, which lets callers refuse and leave in one statement.
  bool Refuser(TRaisonLangage r) {
    // An unknown character explains itself better than what was expected there.
    if (Courant().Genre == TGenreJeton::Inconnu) r = TRaisonLangage::CaractereInconnu;
    erreur_.Colonne = Courant().Colonne;
    erreur_.Raison = r;
    erreur_.Mot = Courant().Texte;
    return false;
  }

  // expr := term { '+' term }
  bool Expr(TNoeud& sortie) {
    TNoeud premier;
    if (!Term(premier)) return false;
    // A lone term is passed up as it is, so a group node has at least two operands. 'a + b * c'
    // gives an Ou holding a and an Et of b and c, because Term takes the products first.
    if (!EstSymbole("+")) {
      sortie = std::move(premier);
      return true;
    }
    TNoeud ou;
    ou.Genre = TGenreNoeud::Ou;
    ou.Colonne = premier.Colonne;
    Joindre(ou, std::move(premier));
    while (EstSymbole("+")) {
      Suivant();
      TNoeud t;
      if (!Term(t)) return false;
      Joindre(ou, std::move(t));
    }
    sortie = std::move(ou);
    return true;
  }

  // term := factor { '*' factor }
  bool Term(TNoeud& sortie) {
    TNoeud premier;
    if (!Factor(premier)) return false;
    if (!EstSymbole("*")) {
      sortie = std::move(premier);
      return true;
    }
    TNoeud et;
    et.Genre = TGenreNoeud::Et;
    et.Colonne = premier.Colonne;
    Joindre(et, std::move(premier));
    while (EstSymbole("*")) {
      Suivant();
      TNoeud f;
      if (!Factor(f)) return false;
      Joindre(et, std::move(f));
    }
    sortie = std::move(et);
    return true;
  }

  // A group of the same operator written in parentheses joins its parent: (a + b) + c is a + b + c.
  static void Joindre(TNoeud& groupe, TNoeud&& n) {
    if (n.Genre == groupe.Genre)
      for (auto& o : n.Operandes) groupe.Operandes.push_back(std::move(o));
    else
      groupe.Operandes.push_back(std::move(n));
  }

  bool Factor(TNoeud& sortie) {
    // The reference stays valid after Suivant, which changes only the index and not the token
    // list.
    const TJeton& j = Courant();
    sortie = {};
    sortie.Colonne = j.Colonne;
    if (j.Genre == TGenreJeton::Symbole) {
      if (j.Texte == "/" || j.Texte == "\u2191" || j.Texte == "\u2193") {
        sortie.Genre = j.Texte == "/"        ? TGenreNoeud::Non
                       : j.Texte == "\u2191" ? TGenreNoeud::Montant
                                             : TGenreNoeud::Descendant;
        Suivant();
        // The prefix binds to a single factor: '/a * b' is the negation of a, then AND b. Negating
        // both needs parentheses.
        return Operande(sortie);
      }
      if (j.Texte == "(") {
        Suivant();
        // Parentheses leave no node of their own: Expr replaces sortie entirely, its column
        // included. Joindre can then merge the group into a parent with the same operator.
        if (!Expr(sortie)) return false;
        if (!EstSymbole(")")) return Refuser(TRaisonLangage::ParentheseAttendue);
        Suivant();
        return true;
      }
      if (j.Texte == "#") {
        Suivant();
        sortie.Genre = TGenreNoeud::Composant;
        return Numero(sortie.Valeur, 1, 255, TRaisonLangage::ComposantHorsBornes);
      }
      return Refuser(TRaisonLangage::FacteurAttendu);
    }
    if (j.Genre == TGenreJeton::Nom) {
      sortie.Genre = TGenreNoeud::Composant;
      sortie.Valeur = uint32_t(j.Valeur);
      Suivant();
      return true;
    }
    if (j.Genre == TGenreJeton::Duree) return Delai(sortie);
    if (j.Genre == TGenreJeton::Nombre) {
      // Only the single digits 0 and 1 are constants; the length test refuses '01', whose value
      // alone would pass.
      if (j.Valeur > 1 || j.Texte.size() != 1) return Refuser(TRaisonLangage::FacteurAttendu);
      sortie.Genre = TGenreNoeud::Constante;
      sortie.Valeur = uint32_t(j.Valeur);
      Suivant();
      return true;
    }
    // Letters are matched with their case, so 'x5' is not a step although component names ignore
    // case.
    if (EstMot("X")) {
      Suivant();
      sortie.Genre = TGenreNoeud::Etape;
      return Numero(sortie.Valeur, 1, 100, TRaisonLangage::EtapeHorsBornes);
    }
    if (EstMot("C")) return Comparaison(sortie);
    if (EstMot("t") && Apres(1).Genre == TGenreJeton::Symbole && Apres(1).Texte == "/")
      return AncienDelai(sortie);
    return Refuser(TRaisonLangage::FacteurAttendu);
  }

  bool Operande(TNoeud& n) {
    TNoeud o;
    if (!Factor(o)) return false;
    n.Operandes.push_back(std::move(o));
    return true;
  }

  // DUR '/' factor [ '/' DUR ]
  bool Delai(TNoeud& sortie) {
    sortie.Genre = TGenreNoeud::Duree;
    if (!Duree(sortie.T1)) return false;
    if (!EstSymbole("/")) return Refuser(TRaisonLangage::SlashAttendu);
    Suivant();
    if (!Operande(sortie)) return false;
    if (EstSymbole("/")) {
      Suivant();
      if (Courant().Genre != TGenreJeton::Duree) return Refuser(TRaisonLangage::DureeAttendue);
      sortie.AvecT2 = true;
      return Duree(sortie.T2);
    }
    return true;
  }

  // Reports the reason stored by the lexer before using the value. An accepted duration is at most
  // a day, so the cast to 32 bits loses nothing.
  bool Duree(uint32_t& ms) {
    if (Courant().Genre != TGenreJeton::Duree) return Refuser(TRaisonLangage::DureeAttendue);
    if (Courant().Refus != TRaisonLangage::Aucune) return Refuser(Courant().Refus);
    ms = uint32_t(Courant().Valeur);
    Suivant();
    return true;
  }

  // 't' '/' N '/' DUR, the older printed form of a step's duration: DUR/XN.
  bool AncienDelai(TNoeud& sortie) {
    Suivant();
    Suivant();
    TNoeud etape;
    etape.Genre = TGenreNoeud::Etape;
    etape.Colonne = Courant().Colonne;
    if (!Numero(etape.Valeur, 1, 100, TRaisonLangage::EtapeHorsBornes)) return false;
    if (!EstSymbole("/")) return Refuser(TRaisonLangage::SlashAttendu);
    Suivant();
    sortie.Genre = TGenreNoeud::Duree;
    if (!Duree(sortie.T1)) return false;
    sortie.Operandes.push_back(std::move(etape));
    return true;
  }

  // 'C' K CMP N
  bool Comparaison(TNoeud& sortie) {
    Suivant();
    sortie.Genre = TGenreNoeud::Compteur;
    if (!Numero(sortie.Valeur, 1, 8, TRaisonLangage::CompteurHorsBornes)) return false;
    struct TCmp {
      std::string_view s;
      TComparaison c;
    };
    // Each entry is compared with a whole token, so '<' does not match '<=' and at most one entry
    // fits. The token is passed only after the loop; moving inside it would test the following
    // token against the remaining entries.
    static constexpr TCmp cmps[] = {
        {"=", TComparaison::Egal},      {"<>", TComparaison::Different},
        {"<", TComparaison::Inferieur}, {"<=", TComparaison::InferieurEgal},
        {">", TComparaison::Superieur}, {">=", TComparaison::SuperieurEgal},
    };
    bool trouve = false;
    for (const auto& c : cmps)
      if (EstSymbole(c.s)) {
        sortie.Comparaison = c.c;
        trouve = true;
      }
    if (!trouve) return Refuser(TRaisonLangage::ComparaisonAttendue);
    Suivant();
    return Numero(sortie.Seuil, 0, ValeurMax, TRaisonLangage::ValeurHorsBornes);
  }

  bool Numero(uint32_t& n, uint32_t min, uint32_t max, TRaisonLangage horsBornes) {
    if (Courant().Genre != TGenreJeton::Nombre) return Refuser(TRaisonLangage::NumeroAttendu);
    // The bounds are checked on the 64-bit value before the cast: 4294967297 would otherwise
    // shrink to 1 and pass as a valid number.
    if (Courant().Valeur < min || Courant().Valeur > max) return Refuser(horsBornes);
    n = uint32_t(Courant().Valeur);
    Suivant();
    return true;
  }

  bool Composant(uint8_t& c) {
    if (Courant().Genre == TGenreJeton::Nom) {
      c = uint8_t(Courant().Valeur);
      Suivant();
      return true;
    }
    if (!EstSymbole("#")) return Refuser(TRaisonLangage::ActionAttendue);
    Suivant();
    uint32_t n = 0;
    if (!Numero(n, 1, 255, TRaisonLangage::ComposantHorsBornes)) return false;
    c = uint8_t(n);
    return true;
  }

  // Also reads the sign in a counter assignment, where true means add and false subtract.
  bool Sens(bool& avant) {
    if (!EstSymbole("+") && !EstSymbole("-")) return Refuser(TRaisonLangage::SensAttendu);
    avant = EstSymbole("+");
    Suivant();
    return true;
  }

  // action := body [ '[' expr ']' ]
  bool Action(TActionNorme& a, bool seulementMemorisees) {
    // The condition is stored only once its closing bracket has been read; without brackets the
    // action has none.
    a.Colonne = Courant().Colonne;
    if (!Corps(a, seulementMemorisees)) return false;
    if (!EstSymbole("[")) return true;
    Suivant();
    TNoeud condition;
    if (!Expr(condition)) return false;
    if (!EstSymbole("]")) return Refuser(TRaisonLangage::CrochetAttendu);
    Suivant();
    a.Condition = std::move(condition);
    return true;
  }

  bool Corps(TActionNorme& a, bool seulementMemorisees) {
    // These letters are tested as words, so a component whose name matches at this place is taken
    // as a component and starts a continuous action instead.
    const bool memorise = EstMot("S") || EstMot("R") || EstMot("P");
    if (!memorise) {
      if (seulementMemorisees) return Refuser(TRaisonLangage::SeulementMemorisees);
      a.Genre = TGenreAction::Continue;
      return Composant(a.Composant) && Sens(a.Avant);
    }
    // Copied before Suivant, since Courant then refers to the token after the letter.
    const char lettre = Courant().Texte[0];
    Suivant();
    if (EstSymbole("\u2193")) {
      a.SurDesactivation = true;
      Suivant();
    }
    if (lettre == 'S') {
      a.Genre = TGenreAction::Memorisee;
      return Composant(a.Composant) && Sens(a.Avant);
    }
    // A reset names its component without a direction, so 'R A+' is refused at the sign.
    if (lettre == 'R') {
      a.Genre = TGenreAction::Remise;
      return Composant(a.Composant);
    }
    a.Genre = TGenreAction::Affectation;
    return Affectation(a);
  }

  // 'C' K ':=' ( N | 'C' K ( '+' | '-' ) N )
  bool Affectation(TActionNorme& a) {
    if (!EstMot("C")) return Refuser(TRaisonLangage::ActionAttendue);
    Suivant();
    uint32_t k = 0;
    if (!Numero(k, 1, 8, TRaisonLangage::CompteurHorsBornes)) return false;
    a.Compteur = uint8_t(k);
    if (!EstSymbole(":=")) return Refuser(TRaisonLangage::AffectationAttendue);
    Suivant();
    if (EstMot("C")) {
      Suivant();
      if (!Numero(k, 1, 8, TRaisonLangage::CompteurHorsBornes)) return false;
      a.Source = uint8_t(k);
      if (!Sens(a.Ajout)) return false;
    }
    return Numero(a.Valeur, 0, ValeurMax, TRaisonLangage::ValeurHorsBornes);
  }

  std::vector<TJeton> jetons_;
  TErreurLangage& erreur_;
  size_t i_ = 0;
};

// Without a naming function the component is printed as '#12', a form that Factor and Composant
// read back.
std::string Nom(uint8_t c, const TNommage& nommage) {
  return nommage ? nommage(c) : "#" + std::to_string(c);
}

// An operand of a prefix form or of a duration: a group in parentheses, and a duration inside a
// duration too, since a '/t2' written after it would belong to the inner one.
std::string Operande(const TNoeud& n, const TNommage& nommage) {
  // Without parentheses the negation of a + b would print as '/a + b' and read back as the
  // negation of a alone.
  const bool groupe = n.Genre == TGenreNoeud::Et || n.Genre == TGenreNoeud::Ou;
  return groupe ? "(" + TexteExpression(n, nommage) + ")" : TexteExpression(n, nommage);
}

std::string OperandeDuree(const TNoeud& n, const TNommage& nommage) {
  if (n.Genre == TGenreNoeud::Duree) return "(" + TexteExpression(n, nommage) + ")";
  return Operande(n, nommage);
}

}  // namespace

// Colonne is left out, so the same expression typed with other spacing compares equal. The order
// of operands counts: a + b differs from b + a.
bool operator==(const TNoeud& a, const TNoeud& b) {
  return a.Genre == b.Genre && a.Valeur == b.Valeur && a.Comparaison == b.Comparaison &&
         a.Seuil == b.Seuil && a.T1 == b.T1 && a.T2 == b.T2 && a.AvecT2 == b.AvecT2 &&
         a.Operandes == b.Operandes;
}

// Ignores Colonne too, for the action as for the nodes of its condition.
bool operator==(const TActionNorme& a, const TActionNorme& b) {
  return a.Genre == b.Genre && a.SurDesactivation == b.SurDesactivation &&
         a.Composant == b.Composant && a.Avant == b.Avant && a.Compteur == b.Compteur &&
         a.Source == b.Source && a.Ajout == b.Ajout && a.Valeur == b.Valeur &&
         a.Condition == b.Condition;
}

// The tree is built in a local node and moved out at the end, so a refused text leaves the
// caller's previous receptivity as it was.
bool LireReceptivite(std::string_view texte, TNoeud& sortie, TErreurLangage& erreur,
                     const std::vector<TNomComposant>& noms) {
  erreur = {};
  Analyseur a(Lexeur(texte, noms).Jetons(), erreur);
  TNoeud n;
  if (!a.ReceptiviteEntiere(n)) return false;
  sortie = std::move(n);
  return true;
}

// A refusal leaves sortie unchanged, but a blank text succeeds and replaces it with an empty list.
// With seulementMemorisees, continuous actions are refused.
bool LireActions(std::string_view texte, std::vector<TActionNorme>& sortie, TErreurLangage& erreur,
                 const std::vector<TNomComposant>& noms, bool seulementMemorisees) {
  erreur = {};
  Analyseur a(Lexeur(texte, noms).Jetons(), erreur);
  std::vector<TActionNorme> actions;
  if (!a.ActionsEntieres(actions, seulementMemorisees)) return false;
  sortie = std::move(actions);
  return true;
}

std::string TexteDuree(uint32_t ms) {
  if (ms < 1000) return std::to_string(ms) + "ms";
  std::string t = std::to_string(ms / 1000);
  // 1050 ms leaves 50, padded to '050' and trimmed to '05', which gives '1.05s'. Without the
  // padding it would read '1.5s'. The remainder is not zero, so trimming stops before the string
  // is empty.
  if (uint32_t reste = ms % 1000) {
    std::string d = std::to_string(reste);
    d.insert(0, 3 - d.size(), '0');
    while (d.back() == '0') d.pop_back();
    t += "." + d;
  }
  return t + "s";
}

const char* TexteComparaison(TComparaison c) {
  switch (c) {
    case TComparaison::Egal:
      return "=";
    case TComparaison::Different:
      return "<>";
    case TComparaison::Inferieur:
      return "<";
    case TComparaison::InferieurEgal:
      return "<=";
    case TComparaison::Superieur:
      return ">";
    case TComparaison::SuperieurEgal:
      return ">=";
  }
  return "=";
}

std::string TexteExpression(const TNoeud& n, const TNommage& nommage) {
  switch (n.Genre) {
    case TGenreNoeud::Constante:
      return n.Valeur ? "1" : "0";
    case TGenreNoeud::Composant:
      return Nom(uint8_t(n.Valeur), nommage);
    case TGenreNoeud::Etape:
      return "X" + std::to_string(n.Valeur);
    case TGenreNoeud::Compteur:
      return "C" + std::to_string(n.Valeur) + TexteComparaison(n.Comparaison) +
             std::to_string(n.Seuil);
    case TGenreNoeud::Non:
    case TGenreNoeud::Montant:
    case TGenreNoeud::Descendant: {
      const char* prefixe = n.Genre == TGenreNoeud::Non       ? "/"
                            : n.Genre == TGenreNoeud::Montant ? "\u2191"
                                                              : "\u2193";
      return n.Operandes.empty() ? prefixe : prefixe + Operande(n.Operandes[0], nommage);
    }
    case TGenreNoeud::Et:
    case TGenreNoeud::Ou: {
      // An AND inside an OR needs no parentheses because '*' binds tighter: 'a + b * c' reads back
      // as the same tree.
      const char* entre = n.Genre == TGenreNoeud::Et ? " * " : " + ";
      std::string t;
      for (size_t i = 0; i < n.Operandes.size(); ++i) {
        if (i) t += entre;
        // Inside an AND an OR needs its parentheses; the parser never nests the same operator.
        const TNoeud& o = n.Operandes[i];
        t += n.Genre == TGenreNoeud::Et && o.Genre == TGenreNoeud::Ou
                 ? "(" + TexteExpression(o, nommage) + ")"
                 : TexteExpression(o, nommage);
      }
      return t;
    }
    case TGenreNoeud::Duree: {
      std::string t = TexteDuree(n.T1) + "/";
      if (!n.Operandes.empty()) t += OperandeDuree(n.Operandes[0], nommage);
      if (n.AvecT2) t += "/" + TexteDuree(n.T2);
      return t;
    }
  }
  return {};
}

std::string TexteAction(const TActionNorme& a, const TNommage& nommage) {
  std::string t;
  const std::string fleche = a.SurDesactivation ? "\u2193" : "";
  switch (a.Genre) {
    case TGenreAction::Continue:
      t = Nom(a.Composant, nommage) + (a.Avant ? "+" : "-");
      break;
    case TGenreAction::Memorisee:
      t = "S" + fleche + " " + Nom(a.Composant, nommage) + (a.Avant ? "+" : "-");
      break;
    case TGenreAction::Remise:
      t = "R" + fleche + " " + Nom(a.Composant, nommage);
      break;
    case TGenreAction::Affectation:
      t = "P" + fleche + " C" + std::to_string(a.Compteur) + ":=";
      // Counters are numbered from 1, so a Source of 0 means a plain value is assigned.
      if (a.Source) t += "C" + std::to_string(a.Source) + (a.Ajout ? "+" : "-");
      t += std::to_string(a.Valeur);
      break;
  }
  if (a.Condition) t += " [" + TexteExpression(*a.Condition, nommage) + "]";
  return t;
}

// An empty list prints as an empty text, which LireActions accepts as an empty list.
std::string TexteActionsNorme(const std::vector<TActionNorme>& actions, const TNommage& nommage) {
  std::string t;
  for (size_t i = 0; i < actions.size(); ++i) {
    if (i) t += "; ";
    t += TexteAction(actions[i], nommage);
  }
  return t;
}

// The number follows the position in TRaisonLangage, value 1 giving 120, so a reason inserted or
// moved there shifts the messages of those after it.
uint8_t MessageRaison(TRaisonLangage r) {
  // Messages 120.. in the order of the reasons.
  return r == TRaisonLangage::Aucune ? 0 : uint8_t(119 + uint8_t(r));
}

// Appends to what sortie already holds, without duplicates and in order of first appearance, so
// one list can gather several trees. Steps and counters are not added.
void ComposantsUtilises(const TNoeud& n, std::vector<uint8_t>& sortie) {
  if (n.Genre == TGenreNoeud::Composant) {
    const uint8_t c = uint8_t(n.Valeur);
    if (std::find(sortie.begin(), sortie.end(), c) == sortie.end()) sortie.push_back(c);
  }
  for (const auto& o : n.Operandes) ComposantsUtilises(o, sortie);
}

// A counter assignment names no component, so its Composant field is skipped; its condition may
// still refer to some.
void ComposantsUtilises(const TActionNorme& a, std::vector<uint8_t>& sortie) {
  if (a.Genre != TGenreAction::Affectation &&
      std::find(sortie.begin(), sortie.end(), a.Composant) == sortie.end())
    sortie.push_back(a.Composant);
  if (a.Condition) ComposantsUtilises(*a.Condition, sortie);
}
