#pragma once
// The .gct circuit file: the components 1 to NbComposants as 24-byte records, nothing else.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "circuit/Composant.h"
#include "platform/Octets.h"

constexpr size_t TailleComposant = 24;

// TComposant on disk, 24 bytes, little-endian:
//  0 u8 Genre | 1..3 pad | 4 i32 X | 8 i32 Y | 12 u8 Taille | 13 u8 Etat | 14 u8 Numero
// 15 u8 Direction | 16 i32 Couleur | 20 u8 Param | 21 u8 DoubleEffet | 22..23 pad
// Padding is written as zero and ignored when read.
TComposant LireComposant(Lecteur& l);
void EcrireComposant(Ecrivain& e, const TComposant& c);

// A circuit read from the bytes of a file: Composants[1..] (index 0 unused), whether a partial
// record trailed the whole ones, whether records beyond the 255th were left out, and whether a
// record holds a type code no circuit has (none of 1 to 10 and 20): such bytes are not a circuit
// and the file is refused whole.
struct TCircuitLu {
  std::vector<TComposant> Composants;
  bool Tronque = false;
  size_t OctetsIgnores = 0;  // the bytes of the partial record, when Tronque
  bool TropLong = false;
  bool Refuse = false;
  std::string Raison;  // why it was refused: "record 3 holds the type code 97, ..."
};
bool GenreConnu(uint8_t genre);
TCircuitLu DecoderCircuit(std::span<const uint8_t> octets, const std::string& nom);
std::vector<uint8_t> EncoderCircuit();  // components 1 to NbComposants
