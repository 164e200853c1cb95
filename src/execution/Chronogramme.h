#pragma once
// The chronogram of a run: each step's activity and each component's Etat after every tick,
// from tick 0 (the state when execution starts, step 1 activated) to the last tick run, and the
// ticks during which a transition fired. Rows are kept as their changes, so a long run that
// changes little takes little room; any row is read back at any tick.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TChangement {
  int32_t Tick = 0;
  uint8_t Valeur = 0;
};

struct TLigneChrono {
  std::string Nom;    // "X3", "C2 Vérin1"
  uint8_t Genre = 0;  // component type code; 0 for a step
  bool Composant = false;
  std::vector<TChangement> Changements;  // the first one at tick 0, then one per change
};

// A counter C1..C8 of a standard run, 0 to 65535: its changes, the first at tick 0.
struct TChangementCompteur {
  int32_t Tick = 0;
  uint16_t Valeur = 0;
};
struct TLigneCompteur {
  uint8_t Numero = 0;  // K
  std::vector<TChangementCompteur> Changements;
};

struct TChronogramme {
  int32_t Intervalle = 10;   // milliseconds per tick
  int32_t DernierTick = -1;  // -1 before CommencerChronogramme
  int32_t NbEtapes = 0;      // rows 0 .. NbEtapes - 1 are the steps X1 ..
  int32_t NbComposants = 0;  // the rows after them are the components C1 ..
  std::vector<TLigneChrono> Lignes;
  std::vector<int32_t> Franchissements;  // ticks that fired, ascending
  // The counters the chart uses (a standard chart's), ascending, kept apart from the rows: their
  // values do not fit a row's byte. In the CSV they come after every other column, as K1 .. K8.
  std::vector<TLigneCompteur> Compteurs;
};

// Tick 0 from the chart and circuit as they stand (after the execute command): NbEtapes steps
// (at most the table's 100) and NbComposants components.
void CommencerChronogramme(TChronogramme& c, int32_t intervalle);
// The state after the next tick; `franchi` when a transition fired during it.
void NoterTick(TChronogramme& c, bool franchi);
// Drops every tick after `tick` (a run that goes on from there takes another branch); nothing
// when the run does not reach past it. The first change of each row, at tick 0, stays.
void CouperChronogramme(TChronogramme& c, int32_t tick);
// Whether a row is drawn as a band (a step, or a component that is only on or off) rather than as
// a line of its value (a stroke, a count, an angle): the same in the SVG and in the window.
bool EnBande(const TLigneChrono& l);
// The value of row `ligne` after tick `tick` (0 .. DernierTick).
uint8_t ValeurAuTick(const TChronogramme& c, size_t ligne, int32_t tick);
// The value of counter K after that tick; 0 for a counter the chronogram does not follow.
uint16_t CompteurAuTick(const TChronogramme& c, uint8_t k, int32_t tick);

// The CSV: "tick,ms,X1,...,Xn,C1,...,Cm", then the counters used ("K1,K3"), then one line per
// tick 0 .. DernierTick; LF ends.
std::string ChronogrammeCsv(const TChronogramme& c);
// Reads that CSV back (CR LF ends too). The file holds neither the components' names and types
// nor the firings: the rows are named X1 .., C1 .. with no type (NommerComposants names them from
// the circuit in memory), and Franchissements is empty. The interval is read from line 1; a file
// of line 0 alone keeps `intervalle`. False, with the reason ("line 3: ..."), when the text does
// not fit: a header other than the writer's (at most 100 steps, 255 components), a line whose
// tick is not the next one, whose milliseconds are not tick x interval, with another count of
// fields, a field that is not a plain decimal number, a step's value other than 0 or 1 or a
// component's above 255, a counter's above 65535. The model is then left as it was.
bool LireChronogrammeCsv(std::string_view texte, int32_t intervalle, TChronogramme& c,
                         std::string& refus);
// Names the component rows and gives them their types from the circuit in memory, as
// CommencerChronogramme does; a row past the circuit's count keeps its bare "Ck".
void NommerComposants(TChronogramme& c);
// The picture of the whole run as an SVG document: steps and on/off components as bands, the
// stroke of a cylinder or press, a timer's count and a motor's or belt's angle as lines, the
// firings as marks, an axis in ticks and seconds. The same model gives the same bytes.
std::string ChronogrammeSvg(const TChronogramme& c);
