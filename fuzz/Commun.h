#pragma once
// What every fuzz target shares: the start-up state before each input, dialogs that answer
// nothing, memory windows, recording surfaces, and a scratch folder on tmpfs where the input
// becomes the file a reader opens.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/CanevasMuet.h"
#include "platform/CanevasTrace.h"

// Every global back to its start-up value; silent dialogs, memory windows, the recording
// surfaces installed as the circuit's and the chart's; type names and messages that name their
// own number (the tables are not read from files here).
void Depart();

// The process's own scratch folder (/dev/shm/grafsim-fuzz-<pid>, with its data/ subfolder); it
// is also the executable's folder of the readers (DossierExecutable). Removed at exit.
const std::string& DossierEssai();
// Writes the input as the file `nom` of the scratch folder ("essai.gct", "data/1.lna"); its path.
std::string EcrireEssai(const std::string& nom, const uint8_t* octets, size_t taille);

// What must hold after a reader has done its work; a violation aborts, so that the fuzzer keeps
// the input as a finding (a wrong state left by a load is as much a fault as a crash).
void Exiger(bool condition, const char* quoi);

// A small library held in memory: three definitions whose behaviours are 1, 2 and 3.
void BibliothequeFixe();
// A circuit of eleven components: one of each built-in type and a user-defined element of
// definition 1, placed so that several overlap (the sensor sees the workpiece, the belt and the
// press).
void CircuitFixe();

// The recording surfaces Depart installs as the circuit's (CanevasCourant) and the chart's.
CanevasTrace& SurfaceCircuit();
CanevasTrace& SurfaceGraf();
// Draws the circuit, or the chart, on the silent surface from here on.
void CircuitMuet();
void GrafMuet();

// The real Qt surfaces, over pictures in memory at device pixel ratio 1 or 2 (fuzz/SurfacesQt.cpp):
// the circuit's of 320 x 240 logical pixels and the chart's of 308 x 457, each cleared and with
// nothing kept when it is asked for.
Canevas& SurfaceCircuitQt(int ratio);
Canevas& SurfaceGrafQt(int ratio);
// Runs `dessiner` and aborts when it took longer than SecondesDessinMax: a drawing that slow
// (a shape walked pixel by pixel far outside the picture) is a finding, found well before
// libFuzzer's own timeout of a whole input.
constexpr double SecondesDessinMax = 2.0;
void DessinBorne(const char* quoi, void (*dessiner)());
// Whether this input is one of the sample drawn on the real Qt surfaces: one input in `unSur`,
// chosen from its bytes, so that a finding reproduces from the input alone. The others are drawn
// on the silent surface, which walks the same drawing code without painting a pixel: the target
// then runs thousands of inputs a second, and the sample still holds every drawing to its bound.
bool EchantillonQt(const uint8_t* octets, size_t taille, uint32_t unSur);

// Made in a target, it puts every global back to its start-up value when the input is done, as
// Depart does before it: an input then frees as much as it allocated, and libFuzzer does not run
// it again to look for a leak each time the circuit left in memory holds more than the last one.
struct DepartEnFin {
  ~DepartEnFin() { Depart(); }
};

// Made first in a target, it makes every surface forget what it kept when the input is done, so
// that an input frees what it allocated (libFuzzer would take the kept shapes for a leak).
struct OubliEnFin {
  ~OubliEnFin() { OublierToutesLesSurfaces(); }
};
