#pragma once
// The text source of an element library, compiled into the records of data/1.lna, and the
// listing of a library back as such a text. The format is described in the README (The element
// library):
//
//   element Lampe témoin        the name, 1 to 20 Windows-1252 characters
//   comportement 3              0 none, 1 and 3 pressed when worked, 2 moves sideways
//   dessin 1                    the shapes of drawing 1 (shown while worked, and when placed)
//   ellipse 0 0 20 20 plein     ligne | rectangle | ellipse | arrondi  DX DY LARGEUR HAUTEUR
//   dessin 2                    the shapes of drawing 2 (shown once released)
//   ellipse 0 0 20 20
//   forme 9 0 0 5 5             a shape of any kind code (9 draws nothing, yet counts in the box)
//   octets 23 ff01              bytes of the record from offset 23 on, written over the rest
//   fin
#include <stdexcept>
#include <string>
#include <vector>

#include "render/ElementsPerso.h"

// A source that does not fit, the message naming the file and the line ("f.txt:12: ...").
class ErreurSource : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr size_t MaxElementsBibliotheque = 255;  // definitions are numbered by one byte

// The definitions of a source text, in order (index 0 is the first definition). ErreurSource on
// the first line that does not fit.
std::vector<TElementPerso> CompilerElements(const std::string& texte, const std::string& fichier);

// The 988-byte records of the definitions, one after the other.
std::vector<uint8_t> OctetsBibliotheque(const std::vector<TElementPerso>& elements);

// The definitions as a source text that compiles back to the same records, byte for byte: what
// the other lines cannot say (bytes the program does not read, shapes past the counts, a count or
// a name length above 20, a name with a control character) goes to "octets" lines, written only
// for the bytes that need them.
std::string ListerElements(const std::vector<TElementPerso>& elements);
