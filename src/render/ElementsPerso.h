#pragma once
// The library of user-defined elements (data/1.lna, written by the external creator).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "circuit/Composant.h"
#include "platform/Types.h"

class Canevas;
class Lecteur;
class Ecrivain;

// One shape, 24 bytes on disk:
//  0 u8 Sorte | 1 i32 DX | 5 i32 DY | 9..11 unread | 12 i32 Largeur | 16 i32 Hauteur | 20 u8 Plein
// 21..23 unread
struct TForme {
  uint8_t Sorte = 0;  // 1 line, 2 rectangle, 3 ellipse, 4 rounded rectangle
  int32_t DX = 0, DY = 0;
  int32_t Largeur = 0, Hauteur = 0;
  uint8_t Plein = 0;
  friend bool operator==(const TForme&, const TForme&) = default;
};

constexpr size_t TailleElementPerso = 988;
constexpr size_t TailleForme = 24;
constexpr int MaxFormes = 20;
constexpr size_t MaxNomElement = 20;  // characters after the length byte

// One definition, 988 bytes on disk:
//  0 Nom (length byte + 20) | 21 u8 NbFormes1 | 22 u8 NbFormes2 | 23 unread
// 24 Formes: 20 pairs of 48 bytes, shape j of drawing 1 then shape j of drawing 2
// 984 u8 Comportement | 985..987 unread
// The bytes the program does not read belong to the creator and are kept as read (Brut).
// A count above 20 or a name length above 20 is read as 20: nothing is read past the record.
struct TElementPerso {
  std::string Nom;  // UTF-8 in memory
  uint8_t NbFormes1 = 0, NbFormes2 = 0;
  std::array<std::array<TForme, 2>, MaxFormes + 1> Formes;  // [j][k-1], j 1..20
  uint8_t Comportement = 0;   // 1 and 3 pressed when worked, 2 moves sideways
  std::vector<uint8_t> Brut;  // the record as read
};

inline std::vector<TElementPerso> ElementsPerso;  // [0] unused; library load at hand-over
inline uint8_t NbElementsPerso = 0;               // library load at hand-over

// Decodes one 988-byte record of the library (l is positioned at its start).
TElementPerso LireElementPerso(Lecteur& l);
// Writes the record, 988 bytes: the fields over the bytes kept in Brut (zeros when there are
// none); a name length or count byte above 20 stays while its field reads the same, so a record
// read and written unchanged gives its bytes back. ErreurES when the name does not fit in 20
// Windows-1252 characters.
void EcrireElementPerso(Ecrivain& e, const TElementPerso& d);

// The definition numbered n when it is loaded, else null (a circuit made with another library).
const TElementPerso* DefinitionElement(uint8_t n);

// Draws definition d as an element anchored at `ancre` (a window position): drawing 2 when etat is
// 2, drawing 1 for any other state, in `couleur`, on a surface whose background is `fond` (the
// clearing rectangle's pen, and the brush every shape leaves). It reads nothing but its
// arguments, so a definition being edited is drawn as the simulator draws a loaded one.
void DessinerElement(const TElementPerso& d, TPoint ancre, uint8_t etat, TCouleur couleur,
                     TCouleur fond, Canevas& s);
// A placed element (Genre 20) at its X, Y, which the caller has shifted by the view offset, with
// its loaded definition (Param) on CouleurFond. Nothing for an unknown definition.
void DessinerElement(const TComposant& r, Canevas& s);
// One shape: 1 line, 2 rectangle, 3 ellipse, 4 rounded rectangle, any other kind nothing; the
// brush is `couleur` for a filled shape and `fond` afterwards.
void DessinerForme(uint8_t sorte, TPoint p, int32_t largeur, int32_t hauteur, uint8_t plein,
                   TCouleur couleur, TCouleur fond, Canevas& s);
// The box covering every shape of both drawings of d, relative to the anchor.
TRect EtendueElement(const TElementPerso& d);
// The same for the definition numbered n; the 20 x 20 square (0, 0, 20, 20) for a definition
// that is not loaded.
TRect EtendueElement(uint8_t n);
