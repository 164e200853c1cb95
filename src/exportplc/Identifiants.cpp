#include "exportplc/Identifiants.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace {

// Upper case, by the ASCII letters only (identifiers are ASCII by then).
std::string Majuscules(std::string_view t) {
  std::string m(t);
  for (char& c : m) c = char(std::toupper(static_cast<unsigned char>(c)));
  return m;
}

// The reserved words of the language and of the standard library. A name that is one of them
// would either not compile or hide the standard element in some tools.
constexpr std::string_view MotsCles[] = {
    // keywords
    "ABSTRACT", "ACTION", "AND", "ARRAY", "AT", "BY", "CASE", "CLASS", "CONFIGURATION", "CONSTANT",
    "CONTINUE", "DO", "ELSE", "ELSIF", "EN", "ENO", "END_ACTION", "END_CASE", "END_CLASS",
    "END_CONFIGURATION", "END_FOR", "END_FUNCTION", "END_FUNCTION_BLOCK", "END_IF", "END_INTERFACE",
    "END_METHOD", "END_NAMESPACE", "END_PROGRAM", "END_REPEAT", "END_RESOURCE", "END_STEP",
    "END_STRUCT", "END_TRANSITION", "END_TYPE", "END_VAR", "END_WHILE", "EXIT", "EXTENDS", "F_EDGE",
    "FALSE", "FINAL", "FOR", "FROM", "FUNCTION", "FUNCTION_BLOCK", "IF", "IMPLEMENTS",
    "INITIAL_STEP", "INTERFACE", "INTERNAL", "INTERVAL", "METHOD", "MOD", "NAMESPACE", "NON_RETAIN",
    "NOT", "NULL", "OF", "ON", "OR", "OVERLAP", "OVERRIDE", "PRIORITY", "PRIVATE", "PROGRAM",
    "PROTECTED", "PUBLIC", "R_EDGE", "READ_ONLY", "READ_WRITE", "REF", "REF_TO", "REPEAT",
    "RESOURCE", "RETAIN", "RETURN", "SINGLE", "STEP", "STRUCT", "SUPER", "TASK", "THEN", "THIS",
    "TO", "TRANSITION", "TRUE", "TYPE", "UNTIL", "USING", "VAR", "VAR_ACCESS", "VAR_CONFIG",
    "VAR_EXTERNAL", "VAR_GLOBAL", "VAR_IN_OUT", "VAR_INPUT", "VAR_OUTPUT", "VAR_TEMP", "WHILE",
    "WITH", "XOR",
    // elementary and generic types
    "ANY", "ANY_BIT", "ANY_CHAR", "ANY_CHARS", "ANY_DATE", "ANY_DERIVED", "ANY_DURATION",
    "ANY_ELEMENTARY", "ANY_INT", "ANY_MAGNITUDE", "ANY_NUM", "ANY_REAL", "ANY_SIGNED", "ANY_STRING",
    "ANY_UNSIGNED", "BOOL", "BYTE", "CHAR", "DATE", "DATE_AND_TIME", "DINT", "DT", "DWORD", "INT",
    "LDATE", "LDATE_AND_TIME", "LDT", "LINT", "LREAL", "LTIME", "LTIME_OF_DAY", "LTOD", "LWORD",
    "REAL", "SINT", "STRING", "TIME", "TIME_OF_DAY", "TOD", "UDINT", "UINT", "ULINT", "USINT",
    "WCHAR", "WORD", "WSTRING",
    // standard function blocks
    "CTD", "CTU", "CTUD", "F_TRIG", "R_TRIG", "RS", "SR", "TOF", "TON", "TP",
    // standard functions
    "ABS", "ACOS", "ADD", "ASIN", "ATAN", "ATAN2", "CONCAT", "COS", "DELETE", "DIV", "EQ", "EXP",
    "EXPT", "FIND", "GE", "GT", "INSERT", "LE", "LEFT", "LEN", "LIMIT", "LN", "LOG", "LT", "MAX",
    "MID", "MIN", "MOVE", "MUL", "MUX", "NE", "REPLACE", "RIGHT", "ROL", "ROR", "SEL", "SHL", "SHR",
    "SIN", "SQRT", "SUB", "TAN", "TRUNC", "ADD_TIME", "SUB_TIME", "MUL_TIME", "DIV_TIME",
    "CONCAT_DATE_TOD", "TO_BCD", "BCD_TO", "SIZEOF",
    // action qualifiers and the prefixes of literals (T#1s, D#..., DT#..., TOD#...)
    "N", "R", "S", "L", "D", "P", "P0", "P1", "SD", "DS", "SL", "T", "LT", "LD", "LTD",
    // names of the step and action flags some tools reserve inside charts
    "Q", "A", "X"};

// The ASCII letters a Latin letter of U+00C0..U+017F stands for; "" for a sign.
std::string_view Base(uint32_t u) {
  static constexpr std::array<std::string_view, 64> latin1 = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
      "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};
  if (u >= 0xC0 && u <= 0xFF) return latin1[u - 0xC0];
  // Latin Extended-A: a capital and its small letter side by side, on one base.
  struct Bloc {
    uint32_t debut, fin;
    std::string_view base;
  };
  static constexpr Bloc blocs[] = {
      {0x100, 0x105, "a"}, {0x106, 0x10D, "c"},  {0x10E, 0x111, "d"}, {0x112, 0x11B, "e"},
      {0x11C, 0x123, "g"}, {0x124, 0x127, "h"},  {0x128, 0x131, "i"}, {0x132, 0x133, "ij"},
      {0x134, 0x135, "j"}, {0x136, 0x138, "k"},  {0x139, 0x142, "l"}, {0x143, 0x14B, "n"},
      {0x14C, 0x151, "o"}, {0x152, 0x153, "oe"}, {0x154, 0x159, "r"}, {0x15A, 0x161, "s"},
      {0x162, 0x167, "t"}, {0x168, 0x173, "u"},  {0x174, 0x175, "w"}, {0x176, 0x178, "y"},
      {0x179, 0x17E, "z"}, {0x17F, 0x17F, "s"}};
  static constexpr std::string_view capitales[] = {"A", "C", "D", "E", "G", "H",  "I", "IJ",
                                                   "J", "K", "L", "N", "O", "OE", "R", "S",
                                                   "T", "U", "W", "Y", "Z", "S"};
  for (size_t k = 0; k < std::size(blocs); ++k) {
    const Bloc& b = blocs[k];
    if (u < b.debut || u > b.fin) continue;
    // Capitals sit on even code points, except from U+0139 to U+0148 and from U+0179 on; three
    // letters have no capital and U+0178 is the capital of "ÿ".
    const bool impairs = (u >= 0x139 && u <= 0x148) || u >= 0x179;
    bool capitale = (u % 2 == 1) == impairs;
    if (u == 0x138 || u == 0x149 || u == 0x17F) capitale = false;
    if (u == 0x178) capitale = true;
    return capitale ? capitales[k] : b.base;
  }
  return "";
}

// The next code point of UTF-8 text at i, i moved past it; a byte that starts no valid sequence
// is taken alone (as a Windows-1252 letter would be, since names may come from such files).
uint32_t Suivant(std::string_view t, size_t& i) {
  const auto octet = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
  const unsigned char c = octet(i);
  const size_t suite = c >= 0xF0 && c < 0xF5   ? 3
                       : c >= 0xE0 && c < 0xF0 ? 2
                       : c >= 0xC2 && c < 0xE0 ? 1
                                               : 0;
  if (suite > 0 && i + suite < t.size()) {
    uint32_t u = c & (suite == 1 ? 0x1F : suite == 2 ? 0x0F : 0x07);
    bool bon = true;
    for (size_t k = 1; bon && k <= suite; ++k) {
      bon = (octet(i + k) & 0xC0) == 0x80;
      u = (u << 6) | (octet(i + k) & 0x3F);
    }
    if (bon) {
      i += suite + 1;
      return u;
    }
  }
  ++i;
  return c;
}

}  // namespace

bool EstMotCle(std::string_view mot) {
  const std::string m = Majuscules(mot);
  return std::find(std::begin(MotsCles), std::end(MotsCles), m) != std::end(MotsCles);
}

std::string IdentifiantIec(std::string_view texte, std::string_view prefixe) {
  std::string s;
  const auto ajouter = [&s](char c) {
    if (c == '_' && (s.empty() || s.back() == '_')) return;
    s += c;
  };
  for (size_t i = 0; i < texte.size();) {
    const uint32_t u = Suivant(texte, i);
    if (u < 0x80 && (std::isalnum(int(u)) || u == '_')) {
      ajouter(char(u));
    } else if (std::string_view b = Base(u); !b.empty()) {
      for (char c : b) ajouter(c);
    } else {
      ajouter('_');
    }
  }
  while (!s.empty() && s.back() == '_') s.pop_back();
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) {
    std::string p = IdentifiantIec(prefixe.empty() ? std::string_view("G") : prefixe, "G");
    s = s.empty() ? p : p + "_" + s;
  }
  return s;
}

bool EstIdentifiantIec(std::string_view t) {
  if (t.empty() || std::isdigit(static_cast<unsigned char>(t[0])) || t.back() == '_') return false;
  for (size_t i = 0; i < t.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c >= 0x80 || !(std::isalnum(c) || c == '_')) return false;
    if (c == '_' && i > 0 && t[i - 1] == '_') return false;
  }
  return true;
}

std::string TNoms::Nouveau(std::string_view texte, std::string_view prefixe) {
  const std::string base = IdentifiantIec(texte, prefixe);
  std::string nom = base;
  for (int k = 2; EstMotCle(nom) || Contient(nom); ++k) nom = base + "_" + std::to_string(k);
  pris_.insert(Majuscules(nom));
  return nom;
}

bool TNoms::Contient(std::string_view nom) const {
  return pris_.count(Majuscules(nom)) != 0;
}
