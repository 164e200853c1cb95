// Requests of any bytes from any client to the plant's fieldbus, between ticks: the eleven
// components of the fixed circuit, driven. Every request gets an answer that is its own function
// byte with its data, or that byte + 0x80 and one of the four exception codes; the coil image
// only ever holds 0 and 1, and the ticks in between never change the circuit's size.
//
// The input is a sequence of requests: a byte for the client (1..5, 0 for one with no number), a
// byte for the length, then that many bytes of protocol data unit.
#include <cstddef>
#include <cstdint>
#include <span>

#include "Commun.h"
#include "bus/Image.h"
#include "bus/Protocole.h"
#include "circuit/Composant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  const OubliEnFin oubli;
  Depart();
  BibliothequeFixe();
  CircuitFixe();
  CircuitMuet();
  ModeBus = TModeBus::Pilote;
  NouvelleImage(500);
  const int32_t n = NbComposants;
  int64_t horloge = 0;
  size_t i = 0;
  while (i + 2 <= taille) {
    const uint32_t client = octets[i] % 6;
    const size_t longueur = octets[i + 1];
    i += 2;
    const std::span<const uint8_t> pdu(octets + i, std::min(longueur, taille - i));
    i += pdu.size();
    const std::vector<uint8_t> r = TraiterRequete(client, pdu, horloge);
    Exiger(!r.empty(), "every request is answered");
    if (!pdu.empty()) Exiger((r[0] & 0x7F) == (pdu[0] & 0x7F), "the answer names the function");
    if (r[0] & 0x80) {
      Exiger(r.size() == 2, "an exception is its code alone");
      Exiger(r[1] == FonctionInconnue || r[1] == AdresseIllegale || r[1] == ValeurIllegale ||
                 r[1] == ServeurOccupe,
             "an exception code of the four");
    }
    horloge += 7;
    AppliquerBobines(horloge);
    PublierEntrees();
    for (uint8_t v : ImageBus.Bobines) Exiger(v <= 1, "a coil is 0 or 1");
    Exiger(NbComposants == n && Composants.size() == size_t(n) + 2,
           "the ticks do not change the circuit's size");
  }
  return 0;
}
