#pragma once
// The library of user-defined elements (data/1.lna, written by the external creator).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One shape, 24 bytes on disk:
//  0 u8 Sorte | 1 i32 DX | 5 i32 DY | 9..11 unread | 12 i32 Largeur | 16 i32 Hauteur | 20 u8 Plein
// 21..23 unread
struct TForme {
  uint8_t Sorte = 0;  // 1 line, 2 rectangle, 3 ellipse, 4 rounded rectangle
  int32_t DX = 0, DY = 0;
  int32_t Largeur = 0, Hauteur = 0;
  uint8_t Plein = 0;
};

constexpr size_t TailleElementPerso = 988;
constexpr int MaxFormes = 20;

// One definition, 988 bytes on disk:
//  0 Nom (length byte + 20) | 21 u8 NbFormes1 | 22 u8 NbFormes2 | 23 unread
// 24 Formes: 20 pairs of 48 bytes, shape j of drawing 1 then shape j of drawing 2
// 984 u8 Comportement | 985..987 unread
// The bytes the program does not read belong to the creator and are kept as read (Brut).
struct TElementPerso {
  std::string Nom;  // UTF-8 in memory
  uint8_t NbFormes1 = 0, NbFormes2 = 0;
  std::array<std::array<TForme, 2>, MaxFormes + 1> Formes;  // [j][k-1], j 1..20
  uint8_t Comportement = 0;   // 1 and 3 pressed when worked, 2 moves sideways
  std::vector<uint8_t> Brut;  // the record as read
};

inline std::vector<TElementPerso> ElementsPerso;  // [0] unused; library load at hand-over
inline uint8_t NbElementsPerso = 0;               // library load at hand-over

void ReinitialiserRendu();  // start-up state of the library and of the drawing surface

// Decodes one 988-byte record of the library (l is positioned at its start).
TElementPerso LireElementPerso(class Lecteur& l);
