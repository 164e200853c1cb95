#pragma once
// The installation's fieldbus map: which Modbus address serves which signal of which component.
//
// Addresses follow the names the user sees, the type and its Numero, with a block of 1000 per
// kind, so that "Verin2" has the same addresses in every circuit and adding a component of
// another kind moves nothing. Coils are what the PLC writes, discrete inputs what it reads:
//
//   kind n            coils                  discrete inputs           input registers
//   plant             -                      0 running, 1 conflict     0 tick, 1 ms since a write
//   Verin n           1000+2(n-1) forward,   1000+2(n-1) retracted,    1000+n-1 stroke
//                     +1 back (double)       +1 extended
//   Presse n          the same from 2000
//   Moteur n          3000+n-1 run                                     3000+n-1 angle
//   Lampe n           4000+n-1 lit
//   Tapis n           5000+n-1 run
//   Temporisateur n   6000+n-1 start         6000+n-1 done             6000+n-1 time left
//                     and holding register 6000+n-1, the preset
//   ElementPerso n    7000+2(n-1) forward, +1 back
//   BoutonPoussoir n                         8000+n-1 pressed
//   Interrupteur n                           9000+n-1 closed
//   Capteur n                                10000+n-1 detected
//   Piece n                                  11000+n-1 state           11000+2(n-1) X, +1 Y
//
// Addresses are the protocol's, from 0; Reference gives the 1-based reference that PLC tools
// show beside them (coil 1000 = 01001). A component whose Numero is 0 has no address; when two
// components carry the same type and Numero (user-defined elements of two definitions, or a file
// written elsewhere), the lower-numbered one takes the addresses and the other has none.
#include <cstdint>
#include <string>
#include <vector>

struct TComposant;

// The four tables of the protocol.
enum class TZone : uint8_t {
  Bobine = 1,           // coil: one bit the PLC writes (function codes 1, 5, 15)
  EntreeTor = 2,        // discrete input: one bit the PLC reads (2)
  RegistreEntree = 3,   // input register: a 16-bit value the PLC reads (4)
  RegistreMaintien = 4  // holding register: a 16-bit value the PLC reads and writes (3, 6, 16)
};

// What an address means.
enum class TSignal : uint8_t {
  EnMarche = 1,    // the plant is running (the tick goes on)
  Conflit,         // a cylinder has both of its orders set and holds still
  Compteur,        // the tick counter, 16-bit, wraps
  DepuisEcriture,  // milliseconds since the PLC's last write, saturates at 65535
  Avance,          // forward order (a cylinder's, the press's, an element's)
  Recul,           // backward order
  Rentre,          // stroke at 10 or below
  Sorti,           // stroke at 50 or above
  Course,          // the stroke in pixels
  Marche,          // a motor's or the conveyor's run order
  Angle,           // a motor's angle, 0..199
  Allumee,         // a lamp's order
  Depart,          // a timer's start order
  Fini,            // a timer's time is up
  Restant,         // a timer's time left, in ticks
  Preset,          // a timer's preset, in ticks
  EtatPiece,       // a workpiece's state (pressed)
  PositionX,       // a workpiece's X, signed 16-bit
  PositionY,       // a workpiece's Y, signed 16-bit
  Appuye,          // a push button is pressed
  Ferme,           // a switch is closed
  Detecte          // a roller-lever sensor sees something
};

enum class TAcces : uint8_t { Lecture = 1, LectureEcriture = 2 };

// One address of the map. Composant is 0 for the plant's own signals.
struct TAdresse {
  TZone Zone = TZone::Bobine;
  uint16_t Adresse = 0;
  uint8_t Composant = 0;
  TSignal Signal = TSignal::EnMarche;
  TAcces Acces = TAcces::Lecture;
  friend bool operator==(const TAdresse&, const TAdresse&) = default;
};

// The first address past each table's blocks: every address of a zone lies below it.
constexpr uint16_t FinBobines = 8000;
constexpr uint16_t FinEntreesTor = 12000;
constexpr uint16_t FinRegistresEntree = 12000;
constexpr uint16_t FinRegistresMaintien = 7000;
uint16_t FinZone(TZone zone);

// Every address of the circuit as it is now, by zone (coils first), then by address.
std::vector<TAdresse> CarteCircuit();
// The addresses of component n, in the same order; empty for a component without any.
std::vector<TAdresse> AdressesComposant(uint8_t n);
// The addresses component c would have as component n, by its type and Numero alone (the
// component dialog shows them before the component is in the circuit).
std::vector<TAdresse> AdressesSelon(const TComposant& c, uint8_t n);
// The lower-numbered component that holds n's addresses because it carries the same type and
// Numero; 0 when n has its own (or is no component).
uint8_t DoublonDe(uint8_t n);

// The 1-based reference of an address as PLC tools write it: the zone's digit (0 coil,
// 1 discrete input, 3 input register, 4 holding register) before the address + 1 in four digits,
// or five once the address + 1 passes 9999: coil 1000 "01001", discrete input 10000 "110001".
std::string Reference(TZone zone, uint16_t adresse);

// Texts of the map window and of its export. NomZone is the CSV's fixed token ("coil",
// "discrete input", "input register", "holding register"); the others are in the user's
// language, from the message table.
const char* NomZone(TZone zone);
const char* TexteAcces(TAcces acces);  // "R" or "RW"
std::string TexteSignal(TSignal signal);
std::string TexteComposantCarte(uint8_t n);  // the component's name; the plant's for 0

// The map as CSV, one header line "area,address,reference,component,meaning,access" then one
// line per address of CarteCircuit; fields holding a comma or a quote are quoted.
std::string CsvCarte();
