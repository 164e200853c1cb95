#pragma once
// The text language of the standard's chart: receptivities and step actions as the file stores
// them, the editor accepts them and the chart shows them.
//
// Receptivity (OR binds loosest, then AND, then the prefix forms):
//   expr   := term { '+' term }
//   term   := factor { '*' factor }
//   factor := '/' factor | '↑' factor | '↓' factor              NOT, rising, falling edge
//           | DUR '/' factor [ '/' DUR ]                        t1/F, t1/F/t2
//           | '(' expr ')' | '1' | '0'
//           | '#' N | NAME                                      component N (1..255)
//           | 'X' N                                             step N (1..100) active
//           | 'C' K CMP N                                       counter K (1..8) against 0..65535
//           | 't' '/' N '/' DUR                                 older form of DUR/XN
//   DUR    := digits [ '.' digits ] ( 'ms' | 's' )             1 ms steps, up to 86400 s
//   CMP    := '=' | '<>' | '<' | '<=' | '>' | '>='
// Actions of a step, separated by ';':
//   action := body [ '[' expr ']' ]                             conditional
//   body   := ('#' N | NAME) ( '+' | '-' )                      continuous
//           | 'S' ['↓'] ('#' N | NAME) ( '+' | '-' )            stored drive (↓: on deactivation)
//           | 'R' ['↓'] ('#' N | NAME)                          stored reset
//           | 'P' ['↓'] 'C' K ':=' ( N | 'C' K ( '+' | '-' ) N ) counter assignment
// '^' and '_' stand for '↑' and '↓'; blanks may lie between tokens. NAME is one of the component
// labels the caller passes (the chart's own, as it shows them), matched without regard to case.
//
// The tree is plain values: a TNoeud owns its operands. Parsing then printing gives the
// canonical text, and parsing the canonical text gives the same tree back (columns aside).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a node of a receptivity is.
enum class TGenreNoeud : uint8_t {
  Constante,   // Valeur 0 or 1
  Composant,   // Valeur: component number 1..255, read as a direct term reads it
  Etape,       // Valeur: step number 1..100; true while the step is active
  Compteur,    // Valeur: counter 1..8, compared by Comparaison with Seuil
  Non,         // Operandes[0]
  Montant,     // Operandes[0]: true on the tick it becomes true
  Descendant,  // Operandes[0]: true on the tick it becomes false
  Et,          // two or more Operandes, none of them an Et (the parser flattens)
  Ou,          // two or more Operandes, none of them an Ou
  Duree,       // Operandes[0] held for T1 ms; with AvecT2 stays true until it has not held T2 ms
};

enum class TComparaison : uint8_t {
  Egal,
  Different,
  Inferieur,
  InferieurEgal,
  Superieur,
  SuperieurEgal
};

struct TNoeud {
  TGenreNoeud Genre = TGenreNoeud::Constante;
  uint32_t Valeur = 0;
  TComparaison Comparaison = TComparaison::Egal;  // Compteur
  uint32_t Seuil = 0;                             // Compteur: 0..65535
  uint32_t T1 = 0, T2 = 0;                        // Duree, in milliseconds
  bool AvecT2 = false;                            // Duree: the t1/F/t2 form
  std::vector<TNoeud> Operandes;
  uint16_t Colonne = 0;  // where the node's first token starts in the text read (1-based)
  // Equal trees: the same meaning, columns ignored.
  friend bool operator==(const TNoeud& a, const TNoeud& b);
};

// What an action does.
enum class TGenreAction : uint8_t {
  Continue,     // Composant pressed forward (Avant) or backward every tick while active
  Memorisee,    // S: Composant kept driven (Avant or backward) from the event until reset
  Remise,       // R: ends the stored drive of Composant
  Affectation,  // P: counter Compteur := Valeur, or := C[Source] + or - Valeur when Source != 0
};

struct TActionNorme {
  TGenreAction Genre = TGenreAction::Continue;
  bool SurDesactivation = false;  // S, R, P: at the step's deactivation (↓) rather than activation
  uint8_t Composant = 0;          // Continue, Memorisee, Remise: 1..255
  bool Avant = true;              // Continue, Memorisee: '+' forward, '-' backward
  uint8_t Compteur = 0;           // Affectation: 1..8
  uint8_t Source = 0;             // Affectation: 0 for a constant, else the counter read 1..8
  bool Ajout = true;              // Affectation with a Source: '+' or '-'
  uint32_t Valeur = 0;            // Affectation: 0..65535
  std::optional<TNoeud> Condition;  // the '[ expr ]' part
  uint16_t Colonne = 0;
  friend bool operator==(const TActionNorme& a, const TActionNorme& b);
};

// Why a text was refused; every reason has its own message (MessageRaison).
enum class TRaisonLangage : uint8_t {
  Aucune,
  Vide,                 // nothing to read
  FacteurAttendu,       // a factor cannot start here
  FinAttendue,          // text left over after a whole expression or action
  ParentheseAttendue,   // ')' missing
  CrochetAttendu,       // ']' missing
  NumeroAttendu,        // a number must follow '#', 'X', 'C'
  ComposantHorsBornes,  // '#0' or above 255
  EtapeHorsBornes,      // 'X0' or above 100
  CompteurHorsBornes,   // 'C0' or above 8
  ValeurHorsBornes,     // a counter value above 65535
  ComparaisonAttendue,  // after 'C K'
  DureeAttendue,        // after the '/' that follows a factor of t1/F/
  DureeHorsBornes,      // 0 or more than 86400 s, or finer than a millisecond
  UniteAttendue,        // digits with a '.' but no ms or s
  SlashAttendu,         // after a duration
  SensAttendu,          // '+' or '-' after an action's component
  AffectationAttendue,  // ':=' in a counter assignment
  ActionAttendue,       // an action cannot start here
  SeulementMemorisees,  // an action on clearing must be S, R or P
  CaractereInconnu,     // a character the language does not use
};

struct TErreurLangage {
  uint16_t Colonne = 0;  // 1-based, in characters, of the token the reading stopped on
  TRaisonLangage Raison = TRaisonLangage::Aucune;
  std::string Mot;  // that token as written ("" at the end of the text)
};

// A component as the chart names it: its label and its number.
struct TNomComposant {
  std::string Nom;
  uint8_t Numero = 0;
};

// Reads a receptivity. True with the tree in `sortie`; else false with the error.
bool LireReceptivite(std::string_view texte, TNoeud& sortie, TErreurLangage& erreur,
                     const std::vector<TNomComposant>& noms = {});
// Reads the actions of a step (or of a clearing, when seulementMemorisees: S, R, P bodies only).
// An empty or blank text is no action at all.
bool LireActions(std::string_view texte, std::vector<TActionNorme>& sortie, TErreurLangage& erreur,
                 const std::vector<TNomComposant>& noms = {}, bool seulementMemorisees = false);

// How a component is written: "#N" when none is given.
using TNommage = std::function<std::string(uint8_t composant)>;

// The canonical text: ↑ ↓ for edges, " + " and " * " between operands, durations in s when
// whole ("3s", "1.5s") else in ms ("250ms"), actions joined by "; ".
std::string TexteExpression(const TNoeud& n, const TNommage& nommage = {});
// A counter's comparison as it is written: "=", "<>", "<", "<=", ">", ">=" (the same in IEC
// 61131-3 Structured Text).
const char* TexteComparaison(TComparaison c);
std::string TexteAction(const TActionNorme& a, const TNommage& nommage = {});
std::string TexteActionsNorme(const std::vector<TActionNorme>& actions,
                              const TNommage& nommage = {});
std::string TexteDuree(uint32_t millisecondes);

// The message number of a reason (for Messages); 0 for Aucune.
uint8_t MessageRaison(TRaisonLangage r);

// Every component named by the tree or the actions, once each, in order of first use.
void ComposantsUtilises(const TNoeud& n, std::vector<uint8_t>& sortie);
void ComposantsUtilises(const TActionNorme& a, std::vector<uint8_t>& sortie);
