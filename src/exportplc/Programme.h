#pragma once
// The chart and its circuit as one controller program, the form both exports write out: the
// circuit's inputs and outputs, the chart's structure, every receptivity and action in the
// chart's language, and what has no equivalent on a controller (the export summary).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bus/Carte.h"
#include "exportplc/Identifiants.h"
#include "exportplc/Structure.h"
#include "grafcet/Langage.h"

// A point of the circuit that a controller reads (an input) or writes (an output).
enum class TSensES : uint8_t { Entree, Sortie };
// What the point is of its component: its state (a button pressed, a lamp lit, a motor running,
// a timer done or started), one of its two orders, or one of a cylinder's two end positions.
enum class TRoleES : uint8_t { Etat, Avant, Arriere, Rentre, Sorti };

struct TPointES {
  uint8_t Composant = 0;  // its number in the circuit
  TSensES Sens = TSensES::Entree;
  TRoleES Role = TRoleES::Etat;
  std::string Nom;          // the component's label as the chart shows it ("Lampe1")
  std::string Identifiant;  // the program's variable ("Q_Lampe1")
  std::string Adresse;      // "%IX0.0", "%QX1.7"
  // The same signal on the fieldbus (a coil for an output, a discrete input for an input); none
  // for a component the map gives no address (its number 0, or a duplicate name).
  std::optional<TAdresse> Modbus;
};

// A line of the export summary: what has no equivalent (or differs), and where.
struct TNote {
  uint16_t Message = 0;  // its text, with Argument for its "%s"
  std::string Argument;
  std::string Lieu;  // the step or transition it belongs to ("X3", "T2"); empty for the chart
  std::string Texte() const;  // "X3: <message>"
};

// The program's variables beyond the circuit's points.
struct TVariable {
  std::string Nom, Type, Initiale, Commentaire;
};

// A timer or an edge that the expressions read, brought up to date once per cycle just before
// the part of the cycle that reads it.
// Activation: whether the step became active in this evolution (a step left and entered in the
// same evolution did not), worked out between the transitions and the new situation.
// EntreeDuCycle: whether it became active in any evolution of this cycle (with the stability
// search a cycle repeats the evolution; a step entered in it has been active for no time yet).
enum class TGenreAuxiliaire : uint8_t { TempsEtape, Retard, Front, Activation, EntreeDuCycle };
enum class TPhase : uint8_t { Franchissement, Sorties };  // which situation it is read in
struct TAuxiliaire {
  TGenreAuxiliaire Genre = TGenreAuxiliaire::Retard;
  TPhase Phase = TPhase::Franchissement;
  std::string Nom;          // TON (or edge memory) instance
  std::string NomFin;       // Retard with t2: its TOF
  std::string Entree;       // the ST text of what is timed or watched
  uint32_t T1 = 0, T2 = 0;  // Retard, in ms
  bool AvecT2 = false;
  bool Descendant = false;  // Front
  uint8_t Etape = 0;        // TempsEtape
};

// The text an expression is written in: the Structured Text program (steps are BOOL variables)
// or the SFC's inline conditions (steps are read as X2.X and their time as X2.T).
enum class TDialecte : uint8_t { St, Sfc };

// One action of a step in the form the program carries out.
struct TActionExport {
  TActionNorme Action;
  int Point = -1;  // the output it drives or resets (index in Points); -1 none
  // The component's other order, when it has two: a reset ends both, a stored drive one way ends
  // the drive the other way (a component is kept driven one way at a time).
  int PointAutre = -1;
  std::string Commentaire;  // a marked comment when it has no equivalent
};

struct TEtapeExport {
  uint8_t Numero = 0;
  std::string Nom;  // X1...
  bool Initiale = false;
  TPosition Case;  // in the layout grid
  std::vector<TActionExport> Actions;
};

struct TTransitionExport {
  TTransitionGraf Graf;
  std::string Nom;  // T1...: the flag of its clearing in the ST program
  TNoeud Receptivite;
  std::vector<TActionExport> AuFranchissement;
};

struct TProgrammeExport {
  std::string Nom;          // the program's name, from the chart's file
  std::string Source;       // the chart's file name as the user knows it
  int32_t Intervalle = 10;  // the chart's tick, ms: the task's interval
  std::vector<TPointES> Points;
  std::vector<TEtapeExport> Etapes;
  std::vector<TTransitionExport> Transitions;
  uint8_t NbLignes = 0;
  // The chart's stability search: in one cycle the evolution is repeated with the same inputs and
  // no edges until nothing clears (at most 100 times again), and only then are the outputs set.
  bool Stabilite = false;
  std::vector<uint8_t> Compteurs;  // counters used, ascending
  std::vector<TNote> Notes;
  TNoms Noms;  // every name given so far
};

// The chart in memory with its circuit, as a program named from `fichier` (the chart's file; a
// chart never saved is named from message 43). The program always follows the standard tick;
// for a chart the designed engine runs, the notes also name where that engine differs. The
// notes of the summary are made here, once.
TProgrammeExport ConstruireProgramme(const std::string& fichier);

// The timers and edges one written program needs, and the names given so far (the program's, then
// these), so that none of them clashes with another.
struct TAuxiliaires {
  std::vector<TAuxiliaire> Liste;
  TNoms Noms;
  std::string Passe;  // the evolution's pass in the cycle, when the stability search repeats it
  explicit TAuxiliaires(const TProgrammeExport& p) : Noms(p.Noms) {}
};

// An expression of the program written out in a dialect: identifiers of the points, steps,
// counters; what has no equivalent as FALSE with a marked comment. The timers and edges it needs
// are added to `aux` (found again when the same one is asked twice).
std::string TexteExpressionExport(const TProgrammeExport& p, const TNoeud& n, TDialecte d,
                                  TPhase phase, TAuxiliaires& aux);

// The flag of step e's activation in this evolution, and in any evolution of this cycle, for the
// ST program (added to `aux`).
std::string DrapeauActivation(const TProgrammeExport& p, uint8_t e, TAuxiliaires& aux);
std::string DrapeauEntreeDuCycle(const TProgrammeExport& p, uint8_t e, TAuxiliaires& aux);

// A duration as a TIME literal: T#10ms, T#3s, T#1m30s.
std::string LitteralDuree(uint32_t ms);

// The summary as the dialog and standard error show it: one note a line (the program's, then
// those of one file), or message 200 alone.
std::string TexteResume(const TProgrammeExport& p, const std::vector<TNote>& autres = {});

// The marker that begins every comment on something without an equivalent, so that a reader (or
// a search) finds them all.
inline constexpr const char* MarqueSansEquivalent = "(*!! ";
// Such a comment about a text (a component's label, a note), which cannot end it early.
std::string CommentaireMarque(const std::string& texte);
