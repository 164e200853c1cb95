/*
 * Decodes one Modbus request, checks it, and either answers from the bus image or changes it.
 * TraiterRequete picks the handler by the function byte. Reads copy the published tables and need
 * no ownership. Writes check length, quantity, address and value first and call RefusEcriture
 * last, because that call takes the coils for the client. A refused write therefore leaves coils,
 * presets and owner as they were.
 */
#include "bus/Protocole.h"

#include "bus/Image.h"
#include "circuit/Composant.h"

namespace {

using Octets = std::vector<uint8_t>;

// Setting the top bit marks the refusal: function 3 refused for its address answers the two bytes
// 0x83, 0x02.
Octets Exception(uint8_t fonction, uint8_t code) {
  return {uint8_t(fonction | 0x80), code};
}

// High byte first, so 0x03 0xE8 gives 1000. The size is not tested here: callers check the length
// before reading, since i + 1 must lie inside the PDU.
uint16_t Mot(std::span<const uint8_t> pdu, size_t i) {
  return uint16_t((pdu[i] << 8) | pdu[i + 1]);
}

void AjouterMot(Octets& r, uint16_t v) {
  r.push_back(uint8_t(v >> 8));
  r.push_back(uint8_t(v & 0xFF));
}

// Whether every address of [debut, debut + nombre) is one the map held at the last tick.
template <size_t N>
bool DansLaCarte(const std::array<uint8_t, N>& valide, uint32_t debut, uint32_t nombre) {
  // The 32-bit parameters keep the sum of two 16-bit values from wrapping: 65535 + 2000 is 67535
  // and is refused, where 16 bits would give 1999 and pass.
  if (debut + nombre > N) return false;
  for (uint32_t a = debut; a < debut + nombre; ++a)
    if (valide[a] == 0) return false;
  return true;
}

// Bits are packed lowest first, eight to a byte. Ten coils take (10 + 7) / 8 = 2 data bytes, and
// coil k = 9 lands in r[3], bit 1. The resize to zero leaves the unused high bits of the last byte
// clear.
template <size_t N>
Octets LireBits(uint8_t fonction, std::span<const uint8_t> pdu, const std::array<uint8_t, N>& bits,
                const std::array<uint8_t, N>& valide) {
  if (pdu.size() != 5) return Exception(fonction, ValeurIllegale);
  const uint16_t debut = Mot(pdu, 1), nombre = Mot(pdu, 3);
  // 2000 bits fill 250 bytes, which still fits the one-byte count in r[1].
  if (nombre < 1 || nombre > 2000) return Exception(fonction, ValeurIllegale);
  if (!DansLaCarte(valide, debut, nombre)) return Exception(fonction, AdresseIllegale);
  Octets r = {fonction, uint8_t((nombre + 7) / 8)};
  r.resize(2 + r[1], 0);
  for (uint16_t k = 0; k < nombre; ++k)
    if (bits[debut + k] != 0) r[2 + k / 8] = uint8_t(r[2 + k / 8] | (1 << (k % 8)));
  return r;
}

template <size_t N>
Octets LireMots(uint8_t fonction, std::span<const uint8_t> pdu, const std::array<uint16_t, N>& mots,
                const std::array<uint8_t, N>& valide) {
  if (pdu.size() != 5) return Exception(fonction, ValeurIllegale);
  const uint16_t debut = Mot(pdu, 1), nombre = Mot(pdu, 3);
  // 125 registers make 250 bytes, so 2 * nombre fits the count byte.
  if (nombre < 1 || nombre > 125) return Exception(fonction, ValeurIllegale);
  if (!DansLaCarte(valide, debut, nombre)) return Exception(fonction, AdresseIllegale);
  Octets r = {fonction, uint8_t(2 * nombre)};
  for (uint16_t k = 0; k < nombre; ++k) AjouterMot(r, mots[debut + k]);
  return r;
}

// The checks every write passes after its own: the mode, then the single writer. Returns 0 when
// the write may go on, and then the client owns the coils.
uint8_t RefusEcriture(uint32_t client, int64_t maintenant) {
  // Call this only once nothing else can refuse the request, since success changes the image: it
  // takes ownership, restarts the watchdog and clears its notice.
  TImageBus& b = ImageBus;
  if (ModeBus != TModeBus::Pilote) return FonctionInconnue;
  // The first client to write becomes the owner and stays so until it disconnects or VerifierChien
  // finds it silent, both of which put 0 back.
  if (b.Proprietaire != 0 && b.Proprietaire != client) return ServeurOccupe;
  b.Proprietaire = b.DernierEcrivain = client;
  b.DerniereRequete = b.DerniereEcriture = maintenant;
  b.ChienDeclenche = false;
  return 0;
}

// Only the image changes here; the component moves when the next tick's AppliquerBobines reads the
// coil.
void EcrireBobine(uint32_t client, uint16_t adresse, bool valeur) {
  ImageBus.Bobines[adresse] = valeur ? 1 : 0;
  ImageBus.EcrivainBobine[adresse] = client;
}

// A holding register is a timer's preset, one byte; it takes effect at once.
void EcrireMaintien(uint32_t client, uint16_t adresse, uint16_t valeur) {
  // The image is updated along with the component, so a read before the next publication already
  // returns the new preset.
  ImageBus.Maintien[adresse] = valeur;
  ImageBus.EcrivainMaintien[adresse] = client;
  // An address does not name its component, so the current map is searched for it. Callers have
  // refused values above 255, so the cast to one byte loses nothing.
  for (const TAdresse& a : CarteCircuit())
    if (a.Zone == TZone::RegistreMaintien && a.Adresse == adresse)
      Composants[a.Composant].Param = uint8_t(valeur);
}

Octets EcrireUneBobine(uint32_t client, std::span<const uint8_t> pdu, int64_t maintenant) {
  const uint8_t f = pdu[0];
  if (pdu.size() != 5) return Exception(f, ValeurIllegale);
  const uint16_t adresse = Mot(pdu, 1), valeur = Mot(pdu, 3);
  // The protocol allows two values for a single coil: 0xFF00 sets it and 0x0000 clears it.
  if (valeur != 0x0000 && valeur != 0xFF00) return Exception(f, ValeurIllegale);
  if (!DansLaCarte(ImageBus.BobineValide, adresse, 1)) return Exception(f, AdresseIllegale);
  if (const uint8_t refus = RefusEcriture(client, maintenant)) return Exception(f, refus);
  EcrireBobine(client, adresse, valeur != 0);
  // A successful single write is answered by echoing the request.
  return Octets(pdu.begin(), pdu.end());
}

Octets EcrireUnRegistre(uint32_t client, std::span<const uint8_t> pdu, int64_t maintenant) {
  const uint8_t f = pdu[0];
  if (pdu.size() != 5) return Exception(f, ValeurIllegale);
  const uint16_t adresse = Mot(pdu, 1), valeur = Mot(pdu, 3);
  if (!DansLaCarte(ImageBus.MaintienValide, adresse, 1)) return Exception(f, AdresseIllegale);
  // The preset is stored in one byte; 256 would become 0.
  if (valeur > 255) return Exception(f, ValeurIllegale);
  if (const uint8_t refus = RefusEcriture(client, maintenant)) return Exception(f, refus);
  EcrireMaintien(client, adresse, valeur);
  return Octets(pdu.begin(), pdu.end());
}

Octets EcrireDesBobines(uint32_t client, std::span<const uint8_t> pdu, int64_t maintenant) {
  const uint8_t f = pdu[0];
  if (pdu.size() < 6) return Exception(f, ValeurIllegale);
  const uint16_t debut = Mot(pdu, 1), nombre = Mot(pdu, 3);
  const size_t octets = pdu[5];
  // The quantity, the byte count and the real length must agree before any data byte is read: 10
  // coils need a count of 2 and a PDU of 6 + 2 = 8 bytes.
  if (nombre < 1 || nombre > 1968 || octets != size_t(nombre + 7) / 8 || pdu.size() != 6 + octets)
    return Exception(f, ValeurIllegale);
  if (!DansLaCarte(ImageBus.BobineValide, debut, nombre)) return Exception(f, AdresseIllegale);
  if (const uint8_t refus = RefusEcriture(client, maintenant)) return Exception(f, refus);
  // Same bit order as LireBits: k = 9 is read from pdu[7], bit 1.
  for (uint16_t k = 0; k < nombre; ++k)
    EcrireBobine(client, uint16_t(debut + k), (pdu[6 + k / 8] >> (k % 8)) & 1);
  Octets r = {f};
  AjouterMot(r, debut);
  AjouterMot(r, nombre);
  return r;
}

Octets EcrireDesRegistres(uint32_t client, std::span<const uint8_t> pdu, int64_t maintenant) {
  const uint8_t f = pdu[0];
  if (pdu.size() < 6) return Exception(f, ValeurIllegale);
  const uint16_t debut = Mot(pdu, 1), nombre = Mot(pdu, 3);
  const size_t octets = pdu[5];
  // Two bytes per register: 3 presets need a count of 6 and a PDU of 12 bytes.
  if (nombre < 1 || nombre > 123 || octets != 2 * size_t(nombre) || pdu.size() != 6 + octets)
    return Exception(f, ValeurIllegale);
  if (!DansLaCarte(ImageBus.MaintienValide, debut, nombre)) return Exception(f, AdresseIllegale);
  // Every value is checked before the first is written, so one preset above 255 refuses the whole
  // request instead of leaving it half applied.
  for (uint16_t k = 0; k < nombre; ++k)
    if (Mot(pdu, 6 + 2 * size_t(k)) > 255) return Exception(f, ValeurIllegale);
  if (const uint8_t refus = RefusEcriture(client, maintenant)) return Exception(f, refus);
  for (uint16_t k = 0; k < nombre; ++k)
    EcrireMaintien(client, uint16_t(debut + k), Mot(pdu, 6 + 2 * size_t(k)));
  Octets r = {f};
  AjouterMot(r, debut);
  AjouterMot(r, nombre);
  return r;
}

}  // namespace

std::vector<uint8_t> TraiterRequete(uint32_t client, std::span<const uint8_t> pdu,
                                    int64_t maintenant) {
  // The handlers read pdu[0] without a test and rely on this one. With no function byte to repeat,
  // the answer carries 0x80.
  if (pdu.empty()) return Exception(0, FonctionInconnue);
  TImageBus& b = ImageBus;
  // Any request of the writer keeps its watchdog fed: a PLC that only reads while its outputs
  // stay as they are is still there.
  if (client != 0 && client == b.Proprietaire) b.DerniereRequete = maintenant;
  switch (pdu[0]) {
    case 1:
      return LireBits(1, pdu, b.Bobines, b.BobineValide);
    case 2:
      return LireBits(2, pdu, b.Entrees, b.EntreeValide);
    case 3:
      return LireMots(3, pdu, b.Maintien, b.MaintienValide);
    case 4:
      return LireMots(4, pdu, b.Registres, b.RegistreValide);
    case 5:
      return EcrireUneBobine(client, pdu, maintenant);
    case 6:
      return EcrireUnRegistre(client, pdu, maintenant);
    case 15:
      return EcrireDesBobines(client, pdu, maintenant);
    case 16:
      return EcrireDesRegistres(client, pdu, maintenant);
    default:
      return Exception(pdu[0], FonctionInconnue);
  }
}
