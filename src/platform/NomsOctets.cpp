/*
 * Decodes UTF-8 strictly, one sequence at a time, and uses the result both to validate text and to
 * escape names. Sequence does the decoding; its 0 makes Utf8Valide fail but makes NomLisible
 * escape a single byte and try again at the next.
 */
#include "platform/NomsOctets.h"

#include <cstdint>

namespace {

// The length of the well-formed UTF-8 sequence at t[i], or 0 when none starts there.
size_t Sequence(std::string_view t, size_t i) {
  const uint8_t c = uint8_t(t[i]);
  size_t n = 0;
  // min is the smallest value that needs this length; n counts the bytes after the first.
  uint32_t min = 0, v = 0;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0)
    n = 1, min = 0x80, v = c & 0x1F;
  else if ((c & 0xF0) == 0xE0)
    n = 2, min = 0x800, v = c & 0x0F;
  else if ((c & 0xF8) == 0xF0)
    n = 3, min = 0x10000, v = c & 0x07;
  else
    return 0;
  for (size_t k = 1; k <= n; ++k) {
    if (i + k >= t.size()) return 0;
    const uint8_t s = uint8_t(t[i + k]);
    if ((s & 0xC0) != 0x80) return 0;
    v = (v << 6) | (s & 0x3F);
  }
  // C0 AF decodes to 0x2F, below the minimum of 0x80, so this overlong form is refused.
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  return n + 1;
}

void Hex(std::string& r, uint8_t o) {
  static const char* chiffres = "0123456789ABCDEF";
  r += "\\x";
  r += chiffres[o >> 4];
  r += chiffres[o & 15];
}

}  // namespace

bool Utf8Valide(std::string_view t) {
  for (size_t i = 0; i < t.size();) {
    const size_t n = Sequence(t, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string NomLisible(std::string_view nom) {
  std::string r;
  r.reserve(nom.size());
  for (size_t i = 0; i < nom.size();) {
    const uint8_t c = uint8_t(nom[i]);
    const size_t n = Sequence(nom, i);
    // U+0080..U+009F are C2 80..C2 9F.
    const bool c1 = n == 2 && c == 0xC2 && uint8_t(nom[i + 1]) < 0xA0;
    // A lone E9 becomes \xE9. The backslash becomes \x5C, otherwise a name holding the four
    // characters \xE9 would read the same.
    if (n == 0 || c < 0x20 || c == 0x7F || c == '\\' || c1) {
      const size_t m = n == 0 ? 1 : n;
      for (size_t k = 0; k < m; ++k) Hex(r, uint8_t(nom[i + k]));
      i += m;
    } else {
      r.append(nom.substr(i, n));
      i += n;
    }
  }
  return r;
}
