#pragma once
// An exercise: the settings of a run, the presses and releases a person would make with the
// mouse at given ticks, and what the steps and components must show at given ticks. Written by
// a teacher as UTF-8 text, one directive a line:
//   ticks N | interval MS | cylinder-speed V | motor-speed V | circuit FILE.gct
//   press C at T [for D] | release C at T
//   expect step S active|inactive at T | expect step S active by T
//   expect component C etat E at T | expect component C etat E by T
//   expect counter K value N at T | expect counter K value N by T   (C1..C8 of a standard run)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/Composant.h"

// A press or a release, at the start of tick `Tick` before its evolution.
struct TActionExercice {
  int64_t Tick = 0;
  int32_t Ligne = 0;  // the line of the file; the release of "for D" has its press's line
  uint8_t Composant = 0;
  bool Appui = true;
};

enum class SorteAttente : uint8_t {
  EtapeActiveA,
  EtapeInactiveA,
  EtapeActivePar,
  EtatA,
  EtatPar,
  CompteurA,
  CompteurPar,
};

struct TAttente {
  SorteAttente Sorte = SorteAttente::EtapeActiveA;
  uint8_t Numero = 0;   // the step S, the component C or the counter K
  uint8_t Etat = 0;     // E, for a component
  uint16_t Valeur = 0;  // N, for a counter
  int64_t Tick = 0;     // T: the tick it is read at, or the last tick allowed for "by"
  int32_t Ligne = 0;
  std::string Texte;  // the directive without "expect", its words joined by single blanks
};

struct TExercice {
  std::optional<int32_t> Ticks, Intervalle;
  std::optional<uint8_t> VitesseVerin, VitesseMoteur;
  std::vector<TActionExercice> Actions;  // in the order they apply: by tick, then by line
  std::vector<TAttente> Attentes;        // in the order of the file
  // The circuit the class must use (Composants[1..], [0] unused), when the file names one.
  std::optional<std::vector<TComposant>> Circuit;
};

// Reads the text of an exercise. `nom` names the file in the refusal ("NOM:LINE: reason") and
// `dossier` is where a circuit named by the file is found. False, with the refusal, when a line
// does not fit or no line holds a directive ("NOM: an empty exercise (no directive)"); the
// exercise is then left empty.
bool LireExercice(std::string_view texte, const std::string& nom, const std::string& dossier,
                  TExercice& exercice, std::string& refus);
// The same from a file ("cannot open NOM: No such file or directory" when it cannot be opened).
bool OuvrirExercice(const std::string& chemin, TExercice& exercice, std::string& refus);

// The first component the exercise acts on or expects that the circuit in memory does not hold
// (a number above NbComposants); 0 when there is none.
uint8_t ComposantManquant(const TExercice& exercice);

// Where the circuit in memory differs from the exercise's: the number of the first component
// whose Genre, Numero, Direction, DoubleEffet or Param differs (a missing one counts), or 0 when
// it is the same circuit. Positions, states and colours may differ, and so may the step divider
// of a cylinder or a press, which is a state kept in Param.
int32_t ComposantDifferent(const std::vector<TComposant>& reference);
