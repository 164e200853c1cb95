/*
 * Escapes a text in one pass over its bytes.
 */
#include "platform/TexteXml.h"

#include <cstdint>

std::string EchapperXml(std::string_view texte) {
  std::string r;
  r.reserve(texte.size());
  for (char ch : texte) {
    switch (ch) {
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      case '"':
        r += "&quot;";
        break;
      case '\'':
        r += "&#39;";
        break;
      default:
        // Without the cast, bytes of 0x80 and above would be negative where char is signed, and
        // accented letters would be lost.
        if (uint8_t(ch) >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r') r += ch;
    }
  }
  return r;
}
