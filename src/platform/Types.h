#pragma once
// Plain geometry and colour types shared by every subsystem.
#include <cstdint>
#include <string>

using TCouleur = uint32_t;  // 0x00BBGGRR: red in the low byte

constexpr TCouleur clNoir = 0x000000;
constexpr TCouleur clBlanc = 0xFFFFFF;
constexpr TCouleur clRouge = 0x0000FF;
constexpr TCouleur clBleu = 0xFF0000;

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Never normalised: Left may exceed Right and Top may exceed Bottom.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPolice {
  std::string Nom = "MS Sans Serif";
  int32_t Taille = 8;  // points
  bool Gras = false;
  bool Italique = false;
  bool Souligne = false;
  bool Barre = false;
  TCouleur Couleur = clNoir;
  friend bool operator==(const TPolice&, const TPolice&) = default;
};

// Two's-complement sum, as the 32-bit arithmetic of the stored coordinates wraps.
constexpr int32_t Somme32(int32_t a, int32_t b) {
  return int32_t(uint32_t(a) + uint32_t(b));
}
