#pragma once
// The receptivity and action editor (FormR): the entries being written, and the logic of its
// controls. The dialog mirrors TEtatFormR onto its widgets through SurEtatFormR and copies the
// user's choices (selections, the NON box) back before calling a handler.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grafcet/Graf.h"

// The working buffer, laid out as TTerme and TAction so that OK copies it unchanged.
inline std::array<TTerme, 11> Saisie;  // [1..10]; activation, the add and remove buttons, OK
inline uint8_t RangSaisie = 1;         // next free entry, 1..11 (11: all ten used); same
inline uint8_t ModeSaisie = 0;         // 1 step actions, 2 receptivity, 10 jump; activation

struct TEtatFormR {
  std::vector<std::string> LISTE;       // item i-1 stands for component i; activation
  int SelectionLISTE = -1;              // -1 none; the user, the add buttons, OK
  bool NONCoche = false;                // the user; kept from one use to the next
  std::string LegendeNON = "NOT";       // activation: "-" for actions, "NON" for receptivities
  int TaillePoliceNON = 8;              // activation: 24 points for "-"
  bool ouVisible = true;                // "+" button; activation
  bool SpeedButton2Visible = true;      // step-duration button; activation
  std::vector<std::string> listeetape;  // "etape n :" items of a jump's target; activation
  int Selectionlisteetape = -1;         // the user
  bool listeetapeVisible = false;       // activation in jump mode, OK
  std::string Label1;                   // the entries so far; the buttons
  bool Fermer = false;                  // OK stored the entries: the dialog closes
  // A standard chart's element is also written as text in the chart language (the components'
  // labels, ^ and _ for the edges accepted). OK reads it unless the buttons made entries.
  bool TexteVisible = false;  // activation: a standard chart
  std::string Texte;          // the user; activation: the element's text when editing
  std::string ErreurTexte;    // OK: why the text was refused ("" when it was not)
  int ColonneErreur = 0;      // OK: where (1-based, in characters); 0 none
  // A standard chart's transition: its actions on clearing (S, R and P only), on a line of their
  // own; an error there is told like the text's, ColonneErreur then in this line.
  bool FranchissementVisible = false;  // activation: a transition or jump of a standard chart
  std::string Franchissement;          // the user; activation: the transition's when editing
  bool ErreurFranchissement = false;   // OK: the error is in this line
};
inline TEtatFormR EtatFormR;
inline std::function<void()> SurEtatFormR;  // set by the editor window
// Shows the editor modally; set by the editor window (tests set their own).
inline std::function<void()> MontrerFormR;

// The components as the chart names them, for the text: each label as the chart shows it (for a
// user-defined element, its definition's name and its type's name both).
std::vector<TNomComposant> NomsDesComposants();

// The text of the entries, as Label1 shows it.
std::string TexteSaisie();

namespace Editeur {
void FormActivate();
void ouClick();            // "+": the selected component, followed by OR
void ETClick();            // "AND": the selected component, followed by AND
void SpeedButton2Click();  // a step-duration term
void SpeedButton1Click();  // remove the last entry
void okClick();
}  // namespace Editeur

void ReinitialiserEditeur();
