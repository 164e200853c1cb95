/*
 * Moves binary fields in and out of byte buffers, lowest byte first, whatever the machine's own
 * byte order. The reads check the remaining length through Exiger before touching a byte or
 * advancing, so a refused read leaves the position unchanged.
 */
#include "platform/Octets.h"

void Lecteur::Exiger(size_t n) {
  // Compared with what is left, since pos_ + n could wrap around for a huge n.
  if (n > Reste())
    throw ErreurES(quoi_ + ": read past the end (offset " + std::to_string(pos_) + ", " +
                   std::to_string(n) + " bytes wanted, " + std::to_string(Reste()) + " left)");
}

uint8_t Lecteur::U8() {
  Exiger(1);
  return octets_[pos_++];
}

uint32_t Lecteur::U32() {
  Exiger(4);
  // Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
  uint32_t v = uint32_t(octets_[pos_]) | uint32_t(octets_[pos_ + 1]) << 8 |
               uint32_t(octets_[pos_ + 2]) << 16 | uint32_t(octets_[pos_ + 3]) << 24;
  pos_ += 4;
  return v;
}

int32_t Lecteur::I32() {
  return static_cast<int32_t>(U32());
}

void Lecteur::Sauter(size_t n) {
  Exiger(n);
  pos_ += n;
}

std::span<const uint8_t> Lecteur::Octets(size_t n) {
  Exiger(n);
  auto s = octets_.subspan(pos_, n);
  pos_ += n;
  return s;
}

void Ecrivain::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) sortie_.push_back(uint8_t(v >> (8 * i)));
}
