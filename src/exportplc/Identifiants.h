#pragma once
// Names that every IEC 61131-3 compiler accepts: the exported program's identifiers are made from
// the names the chart shows (component labels in the current language, the chart's file name).
#include <set>
#include <string>
#include <string_view>

// Whether the word is a keyword, an elementary type, a standard function or function block, or a
// qualifier of the language, compared without regard to case as the compilers compare them.
bool EstMotCle(std::string_view mot);

// A text made a valid identifier: accented and other Latin letters to their ASCII base ("é" to
// "e", "ß" to "ss"), every other character outside [A-Za-z0-9_] to '_', no two '_' in a row and
// none at either end, and `prefixe` put before a leading digit or an empty result. Keywords are
// not looked at here (TNoms does).
std::string IdentifiantIec(std::string_view texte, std::string_view prefixe = "G");

// Whether the text is already such an identifier: [A-Za-z_][A-Za-z0-9_]*, with no "__" and no
// '_' at its end.
bool EstIdentifiantIec(std::string_view texte);

// The names of one program: each new name is made safe, and gets a suffix "_2", "_3"... when it
// is a keyword or when another name of the program already has it (without regard to case).
class TNoms {
 public:
  std::string Nouveau(std::string_view texte, std::string_view prefixe = "G");
  bool Contient(std::string_view nom) const;

 private:
  std::set<std::string> pris_;  // upper-case
};
