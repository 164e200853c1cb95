#pragma once
// What the PLC and the plant exchange: the coils it wrote, the inputs and registers it reads, and
// who writes. The tick works it in two steps around the rest of its work: AppliquerBobines
// presses and releases the components as the chart's actions would, PublierEntrees takes the
// inputs from the circuit afterwards. Requests (Protocole.h) are answered between ticks, so a
// PLC always reads what one tick left.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bus/Carte.h"

// Driven: the chart is off and the coils work the plant. Watched: the chart runs and the PLC
// only reads. Off: no server.
enum class TModeBus : uint8_t { Arret, Pilote, Observe };

// A connection, as the server numbers it; Texte is its "host:port".
struct TClientBus {
  uint32_t Id = 0;
  std::string Texte;
};

struct TImageBus {
  std::array<uint8_t, FinBobines> Bobines{};     // what the PLC wrote, 0 or 1
  std::array<uint8_t, FinBobines> Appliquees{};  // what the last tick pressed, for the falls
  std::array<uint8_t, FinEntreesTor> Entrees{};  // published by the last tick
  std::array<uint16_t, FinRegistresEntree> Registres{};
  std::array<uint16_t, FinRegistresMaintien> Maintien{};
  // Which addresses the map held at the last publication; a request outside them is refused.
  std::array<uint8_t, FinBobines> BobineValide{};
  std::array<uint8_t, FinEntreesTor> EntreeValide{};
  std::array<uint8_t, FinRegistresEntree> RegistreValide{};
  std::array<uint8_t, FinRegistresMaintien> MaintienValide{};
  // The client that last wrote each coil and holding register, 0 for none.
  std::array<uint32_t, FinBobines> EcrivainBobine{};
  std::array<uint32_t, FinRegistresMaintien> EcrivainMaintien{};

  uint32_t Proprietaire = 0;        // the client that owns the coils; 0 until one writes
  uint32_t DernierEcrivain = 0;     // the last owner, also after it went away
  int64_t DerniereRequete = 0;      // ms: the writer's last request, for the watchdog
  int64_t DerniereEcriture = -1;    // ms: the last write accepted; -1 for none yet
  int64_t Maintenant = 0;           // ms: the clock at the last tick
  int32_t ChienMs = 500;            // watchdog; 0 keeps it off
  bool ChienDeclenche = false;      // the watchdog dropped the coils; cleared by the next write
  bool Conflit = false;             // the last tick found both orders of a component set
  bool EnMarche = false;            // ticks are going
  uint16_t Compteur = 0;            // ticks published, wraps
  std::vector<TClientBus> Clients;  // connected now
  std::vector<TClientBus> Partis;   // the last ones gone, so the map still names who wrote
};
inline TImageBus ImageBus;
inline TModeBus ModeBus = TModeBus::Arret;
inline bool TickBranche = false;  // the run's tick works the image (DemarrerBus)

// The first steps of a tick at clock `maintenant` (ms): the watchdog, then in driven mode the
// coils applied to the circuit (a set order presses each tick, a fallen one releases once; both
// orders of one component set is a conflict: it holds still).
void AppliquerBobines(int64_t maintenant);
// The last step of a tick: inputs and registers taken from the circuit, the map's addresses
// noted, the tick counted.
void PublierEntrees();

// The watchdog alone: when the writer has been silent longer than ChienMs, every coil drops and
// the owner gives its place up. Run by AppliquerBobines.
void VerifierChien(int64_t maintenant);

// Connections, as the server reports them.
void ClientConnecte(uint32_t id, const std::string& texte);
void ClientDeconnecte(uint32_t id);
std::string TexteClient(uint32_t id);  // "host:port", or empty for one gone or 0
// The same for a writer, also when it has gone (among the last ones); "#id" beyond them.
std::string TexteEcrivain(uint32_t id);

// A new server: the image emptied, the watchdog and the mode kept by the caller's settings.
void NouvelleImage(int32_t chienMs);

void ReinitialiserBus();  // start-up state
