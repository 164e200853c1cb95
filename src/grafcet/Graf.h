#pragma once
// The chart: the ordered list of inserted elements, the step, transition and jump tables, the
// counters, the layout grid and the view. All counts and fields are bytes; tables from index 1.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grafcet/Langage.h"
#include "platform/Canevas.h"
#include "platform/Minuterie.h"

enum : uint8_t {
  CodeEtape = 1,
  CodeTransition = 2,
  CodeDivOu = 3,
  CodeDivEt = 4,
  CodeConvOu = 5,
  CodeConvEt = 6,
  CodeFin = 9,
  CodeSaut = 10,
  CodeDepartOu = 51,
  CodeFermeOu = 55,
  CodeLiaison = 60,
  CodeDepartEt = 61,
  CodeFermeEt = 66,
};

struct TElementGraf {
  uint8_t Code = 0;
  uint8_t Numero = 0;  // step, transition or jump number; 0 for the other codes
  friend bool operator==(const TElementGraf&, const TElementGraf&) = default;
};

struct TAction {
  uint8_t Composant = 0;  // 0 ends the step's actions
  uint8_t Sens = 0;       // 1 forward, else backward
  uint8_t Lien = 0;       // first action: the step's activity time in ticks while running
  friend bool operator==(const TAction&, const TAction&) = default;
};
using TEtape = std::array<TAction, 11>;  // [1..10]

struct TTerme {
  uint8_t Objet = 0;  // component; a step for Mode 3; 0 empty
  uint8_t Mode = 0;   // 1 direct, 2 negated, 3 step duration
  uint8_t Lien = 0;   // 1 OR, 2 AND, 0 none; Mode 3: delay in ticks
  friend bool operator==(const TTerme&, const TTerme&) = default;
};
using TReceptivite = std::array<TTerme, 11>;  // [1..10]

struct TSaut {
  uint8_t EtapeCible = 0;
  uint8_t Transition = 0;
  friend bool operator==(const TSaut&, const TSaut&) = default;
};

constexpr int MaxElementsGraf = 99;  // entry 100 is the first pseudo-element
constexpr int MaxEtapes = 100, MaxTransitions = 100, MaxSauts = 50;
constexpr int LignesGrille = 100, ColonnesGrille = 5;

inline std::array<TElementGraf, 107> ElementsGraf;  // [1..106]; 100..106 pseudo-elements
inline uint8_t NbElementsGraf = 0;                  // AjouterElement, NouveauGraf, OuvrirGraf
inline std::array<TEtape, MaxEtapes + 1> Etapes;    // editor OK, OuvrirGraf, engine (times)
inline uint8_t NbEtapes = 0;
inline std::array<TReceptivite, MaxTransitions + 1> Transitions;  // editor OK, OuvrirGraf
inline uint8_t NbTransitions = 0;
inline std::array<TSaut, MaxSauts + 1> Sauts;  // editor OK, OuvrirGraf
inline uint8_t NbSauts = 0;
inline uint8_t ModePalette = 0;  // last palette choice; palette clicks, OuvrirGraf
inline uint8_t BranchesOu = 0;   // OR convergence clicks still expected; palette, OuvrirGraf
inline uint8_t BranchesEt = 0;
// Changes not saved yet: set by every insertion (AjouterElement) and edit (the editor's OK),
// cleared by NouveauGraf (New, Open) and a save. Running the chart does not set it.
inline bool GrafModifie = false;
// The chart's file: the last one opened or saved; empty for a chart never saved. NouveauGraf.
inline std::string NomFichierGraf;
// The chart was opened from an example, which stays as shipped: Save asks for a new name.
// Cleared by every other open and by a save under a name.
inline bool GrafExemple = false;
// Breakpoints of a run, kept with the chart in memory only (the .g7 record has no room for them):
// a step's pauses the run on the tick it becomes active, a transition's on the tick it fires.
// NouveauGraf clears them, so a new or opened chart starts without any.
inline std::array<bool, MaxEtapes + 1> ArretEtape{};
inline std::array<bool, MaxTransitions + 1> ArretTransition{};

// Beyond the record: the evolution mode and what the chart language adds (grafcet/Norme.h
// reads and writes it as the file's block).
// How a chart evolves: as the program was designed (one step after the other in number order,
// the record's terms), or as the standard says (every clearable transition at once).
enum class TModeEvolution : uint8_t { Concu, Norme };

struct TGrafNorme {
  TModeEvolution Mode = TModeEvolution::Concu;
  bool Stabilite = false;          // repeat the evolution with the same inputs until stable
  std::vector<uint8_t> Initiales;  // the initial steps, ascending; empty: step 1 alone
  // A written receptivity replaces the record's terms of that transition (a jump's included).
  std::array<std::optional<TNoeud>, MaxTransitions + 1> Receptivites{};
  // Written actions replace the record's actions of that step (an empty list: none at all).
  std::array<std::optional<std::vector<TActionNorme>>, MaxEtapes + 1> Actions{};
  // Stored actions and counter assignments done when that transition clears.
  std::array<std::vector<TActionNorme>, MaxTransitions + 1> Franchissements{};
  std::vector<std::string> LignesInconnues;  // lines of a later program, written back unchanged
  friend bool operator==(const TGrafNorme&, const TGrafNorme&) = default;
};

inline TGrafNorme GrafNorme;  // NouveauGraf (the mode of new charts), OuvrirGraf, editor, switch
// The mode a new chart gets (a kept setting; standard unless the user chose otherwise).
inline TModeEvolution ModeNouveauxGraf = TModeEvolution::Norme;

// Layout grid, rebuilt by every drawing pass: [row 1..100][column 1..5], element indexes.
inline std::array<std::array<uint8_t, ColonnesGrille + 1>, LignesGrille + 1> Grille;
inline uint8_t NbLignes = 0;  // first row below everything placed; MiseEnPage

// View and pointer.
inline uint8_t DecalageLigne = 0, DecalageColonne = 0;  // scroll buttons, NouveauGraf
inline uint8_t LigneSouris = 0, ColonneSouris = 0;      // pointer tracking, NouveauGraf

// Editor hand-over (double-click on the chart).
inline uint8_t EditionGraf = 0, EditionCode = 0, EditionNumero = 0, EditionTransition = 0;

// Drawing constants and the cell size (set at the GRAFCET window's creation).
constexpr uint8_t MargeX = 20, MargeY = 20, PasColonne = 150;
inline uint8_t LargeurCase = 25, HauteurCase = 20;
// The picture's own width in pixels at zoom 1 (0 until a window sets it). A picture wider than
// the designed blank's 15 cells (its window widened, a presentation) has the rest blanked too, so
// that no stale drawing stays at its right.
inline int32_t LargeurImage1 = 0;

// The chart picture's surface, taken by NouveauGraf (the Image1 of the GRAFCET window).
inline Canevas* CanevasImage1 = nullptr;  // GRAFCET window creation
inline Canevas* CanevasGraf = nullptr;    // NouveauGraf

// A grid position (row, column).
struct TPosition {
  uint8_t Ligne = 0, Colonne = 0;
  friend bool operator==(const TPosition&, const TPosition&) = default;
};
// The keyboard's cell on the chart (grafcet/CurseurGraf.h), framed while the picture has the
// keyboard.
inline TPosition CurseurGraf{1, 1};      // the arrow keys, the insertion of an element
inline bool CurseurGrafVisible = false;  // the picture's focus
// Highlights drawn in slots 1..3 (blue active steps, red awaited transitions); the engine.
inline std::array<TPosition, 4> PositionsActives, PositionsAttente;

// The GRAFCET window's evolution timer, disabled, 10 ms at start; execution command.
inline TMinuterie Timer1Graf;

// What the GRAFCET window shows beside the picture; the window mirrors it through SurEtatGrafcet.
struct TEtatGrafcet {
  bool Menu1Visible = false;  // the palette; NouveauGraf shows it
  bool ButtonhActif = true;   // scroll buttons: ButtonhClick, ButtonbClick
  bool ButtonbActif = true;
  std::string BulleImage1 = "please";  // Image1's hint: pointer tracking
  bool BullesImage1 = true;            // Image1's hints shown: pointer tracking
  bool Transparent = false;            // alpha blending at 150: RANSPARENT1Click
  int ImageRANSPARENT1 = -1;           // the menu item's picture: RANSPARENT1Click
};
inline TEtatGrafcet EtatGrafcet;
inline std::function<void()> SurEtatGrafcet;  // set by the GRAFCET window
void SignalerEtatGrafcet();                   // calls SurEtatGrafcet when set
// Drawn over the chart at the end of every drawing pass (the marks and values of a run); set by
// the GRAFCET window, none at start.
inline std::function<void()> ApresDessinGraf;
// The caption of a new chart: New " SFC " with a trailing blank.
inline const std::string LegendeNouveauGraf = "New \" SFC \" ";

// The new-chart reset: empty tables, the pseudo-elements written, the palette shown.
void NouveauGraf();
// Appends (code, numero) to the element list. Entry 100 and beyond hold the pseudo-elements, so
// once 99 elements are in use nothing is written (callers refuse the choice beforehand).
void AjouterElement(uint8_t code, uint8_t numero);

// Whether the tables have room for that many more elements, steps, transitions and jumps.
bool RestePlace(int elements, int etapes, int transitions, int sauts);

// The element index held by grid cell (row, column); 0 for an empty cell or a position outside
// the grid.
uint8_t CaseGrille(int ligne, int colonne);
// The code of the element held by that cell; 0 when empty or outside.
uint8_t CodeCase(int ligne, int colonne);

void ReinitialiserGraf();  // start-up state of every chart global and the palette
