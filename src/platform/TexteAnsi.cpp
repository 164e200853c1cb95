/*
 * Converts between Windows-1252 bytes and UTF-8 by way of code points, with Plage80 as the one
 * table for both directions. The slot functions add a length byte and padding around these
 * conversions, and throw ErreurES instead of truncating a text.
 */
#include "platform/TexteAnsi.h"

#include <array>

namespace {
// The code points of bytes 0x80..0x9F. The five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the C1 control of the same value, so that every byte round-trips.
constexpr std::array<char32_t, 32> Plage80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t PointDe(uint8_t o) {
  return o >= 0x80 && o <= 0x9F ? Plage80[o - 0x80] : char32_t(o);
}

// Three bytes are enough, since every code point PointDe gives is below 0x10000. The euro sign,
// 0x20AC, becomes E2 82 AC.
void AjouterUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
}

std::optional<uint8_t> OctetDe(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return uint8_t(c);
  // Code points 0x80 to 0x9F are looked up too: 0x81 is in the table and keeps its value, 0x80 is
  // not and has no byte.
  for (size_t i = 0; i < Plage80.size(); ++i)
    if (Plage80[i] == c) return uint8_t(0x80 + i);
  return std::nullopt;
}
}  // namespace

std::string DepuisAnsi(std::string_view octets) {
  std::string s;
  s.reserve(octets.size());
  for (char o : octets) AjouterUtf8(s, PointDe(uint8_t(o)));
  return s;
}

std::optional<std::string> VersAnsi(std::string_view utf8) {
  std::string s;
  size_t i = 0;
  while (i < utf8.size()) {
    uint8_t o = uint8_t(utf8[i]);
    char32_t c;
    size_t suite;
    if (o < 0x80) {
      c = o;
      suite = 0;
    } else if ((o & 0xE0) == 0xC0) {
      c = o & 0x1F;
      suite = 1;
    } else if ((o & 0xF0) == 0xE0) {
      c = o & 0x0F;
      suite = 2;
    } else if ((o & 0xF8) == 0xF0) {
      c = o & 0x07;
      suite = 3;
    } else {
      return std::nullopt;
    }
    if (i + suite >= utf8.size()) return std::nullopt;  // cut short
    for (size_t k = 1; k <= suite; ++k) {
      uint8_t s2 = uint8_t(utf8[i + k]);
      if ((s2 & 0xC0) != 0x80) return std::nullopt;
      // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, which OctetDe then
      // turns into byte 0x80.
      c = (c << 6) | (s2 & 0x3F);
    }
    // Overlong forms are not valid UTF-8.
    if ((suite == 1 && c < 0x80) || (suite == 2 && c < 0x800) || (suite == 3 && c < 0x10000))
      return std::nullopt;
    auto b = OctetDe(c);
    if (!b) return std::nullopt;
    s += char(*b);
    i += suite + 1;
  }
  return s;
}

std::string LireChaineCourte(Lecteur& l, size_t tailleSlot) {
  // Taken before the length byte is read, so that the error gives the offset where the slot
  // starts.
  size_t debut = l.Position();
  size_t n = l.U8();
  // tailleSlot must be at least 1, as the subtraction is unsigned.
  if (n > tailleSlot - 1)
    throw ErreurES(l.Quoi() + ": text length " + std::to_string(n) + " at offset " +
                   std::to_string(debut) + " exceeds its slot of " +
                   std::to_string(tailleSlot - 1) + " bytes");
  // The whole slot is read however short the text, so the next read starts after it; the bytes
  // past n are ignored.
  auto o = l.Octets(tailleSlot - 1);
  return DepuisAnsi(std::string_view(reinterpret_cast<const char*>(o.data()), n));
}

void EcrireChaineCourte(Ecrivain& e, const std::string& utf8, size_t tailleSlot) {
  auto ansi = VersAnsi(utf8);
  if (!ansi) throw ErreurES("'" + utf8 + "' has a character outside Windows-1252");
  // Both checks come before the first write, so a refused text leaves nothing half written. The
  // size compared is in converted bytes, not UTF-8 ones.
  if (ansi->size() > tailleSlot - 1)
    throw ErreurES("'" + utf8 + "' is " + std::to_string(ansi->size()) +
                   " bytes long, more than its slot of " + std::to_string(tailleSlot - 1));
  e.U8(uint8_t(ansi->size()));
  e.Octets(std::span(reinterpret_cast<const uint8_t*>(ansi->data()), ansi->size()));
  // A 3-byte text in a slot of 9 takes 1 length byte, 3 of text and 5 zeros.
  e.Zeros(tailleSlot - 1 - ansi->size());
}
