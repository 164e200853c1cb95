#pragma once
// Little-endian field-by-field reading and writing of binary records.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Erreurs.h"

// Reads a byte span from the front; refuses to read past its end with ErreurES naming `quoi`
// (the file and record) and the offset.
class Lecteur {
 public:
  Lecteur(std::span<const uint8_t> octets, std::string quoi)
      : octets_(octets), quoi_(std::move(quoi)) {}
  uint8_t U8();
  int32_t I32();
  uint32_t U32();
  void Sauter(size_t n);
  std::span<const uint8_t> Octets(size_t n);
  size_t Position() const { return pos_; }
  size_t Reste() const { return octets_.size() - pos_; }
  const std::string& Quoi() const { return quoi_; }

 private:
  void Exiger(size_t n);
  std::span<const uint8_t> octets_;
  std::string quoi_;
  size_t pos_ = 0;
};

class Ecrivain {
 public:
  explicit Ecrivain(std::vector<uint8_t>& sortie) : sortie_(sortie) {}
  void U8(uint8_t v) { sortie_.push_back(v); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U32(uint32_t v);
  void Zeros(size_t n) { sortie_.insert(sortie_.end(), n, 0); }
  void Octets(std::span<const uint8_t> o) { sortie_.insert(sortie_.end(), o.begin(), o.end()); }
  size_t Taille() const { return sortie_.size(); }

 private:
  std::vector<uint8_t>& sortie_;
};
