/*
 * Converts between the circuit in memory and the bytes of a .gct file. Decoding fills a separate
 * TCircuitLu and leaves the globals alone, so a caller can look at Refuse before taking the
 * components; encoding reads the globals directly.
 */
#include "circuit/FichierGct.h"

#include "platform/FichierType.h"

TComposant LireComposant(Lecteur& l) {
  TComposant c;
  c.Genre = l.U8();
  l.Sauter(3);
  c.X = l.I32();
  c.Y = l.I32();
  c.Taille = l.U8();
  c.Etat = l.U8();
  c.Numero = l.U8();
  c.Direction = l.U8();
  c.Couleur = l.U32();
  c.Param = l.U8();
  c.DoubleEffet = l.U8();
  l.Sauter(2);
  return c;
}

// Must write the fields in the order and widths LireComposant reads them, padding included.
void EcrireComposant(Ecrivain& e, const TComposant& c) {
  e.U8(c.Genre);
  e.Zeros(3);
  e.I32(c.X);
  e.I32(c.Y);
  e.U8(c.Taille);
  e.U8(c.Etat);
  e.U8(c.Numero);
  e.U8(c.Direction);
  e.U32(c.Couleur);
  e.U8(c.Param);
  e.U8(c.DoubleEffet);
  e.Zeros(2);
}

bool GenreConnu(uint8_t genre) {
  return (genre >= Verin && genre <= Tapis) || genre == ElementPerso;
}

TCircuitLu DecoderCircuit(std::span<const uint8_t> octets, const std::string& nom) {
  TCircuitLu r;
  // For 6200 bytes: 258 whole records and 8 bytes over, so Tronque is set and OctetsIgnores is 8;
  // n is then cut to 255 and TropLong set.
  const DecoupageRecords d = Decouper(octets.size(), TailleComposant);
  r.Tronque = d.Partiel;
  r.OctetsIgnores = octets.size() % TailleComposant;
  // Component numbers are one byte: records past the 255th cannot be reached.
  size_t n = d.Entiers;
  if (n > size_t(MaxComposants)) {
    n = size_t(MaxComposants);
    r.TropLong = true;
  }
  r.Composants.resize(n + 2);
  for (size_t i = 1; i <= n; ++i) {
    Lecteur l(octets.subspan((i - 1) * TailleComposant, TailleComposant),
              nom + ", record " + std::to_string(i));
    r.Composants[i] = LireComposant(l);
    // Only the first unknown code gives the reason; decoding goes on, so the records are filled
    // even when Refuse is set.
    if (!GenreConnu(r.Composants[i].Genre) && !r.Refuse) {
      r.Refuse = true;
      r.Raison = "record " + std::to_string(i) + " holds the type code " +
                 std::to_string(r.Composants[i].Genre) + ", which no circuit has";
    }
  }
  return r;
}

std::vector<uint8_t> EncoderCircuit() {
  std::vector<uint8_t> octets;
  Ecrivain e(octets);
  for (int32_t i = 1; i <= NbComposants; ++i) EcrireComposant(e, Composants[size_t(i)]);
  return octets;
}
