#pragma once
// The component dialog Form2: the plain state of its controls and its handlers. The Qt dialog
// (TForm2) mirrors Form2Controles onto its widgets and calls these handlers from its events.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "circuit/Composant.h"
#include "platform/Canevas.h"

// The controls of the dialog as the handlers see them.
struct TControlesForm2 {
  std::vector<std::string> Types;  // ComboBox1: the ten built-in names, then the library names
  int32_t IndexType = -1;          // -1: nothing selected (the text was cleared or typed over)
  std::string TexteType;
  int32_t IndexDirection = 0;    // choiitidjah: ">", "V", "<", "A"; -1 when typed over
  bool DoubleEffet = false;      // CheckBox1
  std::string TexteTemps = "1";  // Edit1
  bool TempsVisible = false;     // Label4 and Edit1, shown for the timer only
  TCouleur CouleurShape1 = 0;    // the swatch
  std::string TexteLabel5;       // the component's index, set by Add and Modify
  int32_t LargeurDetail = 110;   // the group box on the left; the preview lies right of it
  int32_t HauteurLabel5 = 13;
  std::string TexteAdresses;    // the fieldbus addresses (TexteAdressesDialogue)
  int32_t HauteurAdresses = 0;  // the panel that shows them, under the designed dialog
};
inline TControlesForm2 Form2Controles;  // Form2's handlers, Add, Modify

inline Canevas* CanevasForm2 = nullptr;  // the dialog's own preview surface; Form2 creation
// The bad time text last reported, so that a preview run again on the same text (a repaint)
// does not report it again; cleared when a good time is read. Preview.
inline std::optional<std::string> TempsSignale;

// Shows the dialog modally and returns when it has closed (FormClose has run); set by the dialog.
inline std::function<void()> MontrerForm2;
// The dialog copies Form2Controles back onto its widgets; set by the dialog.
inline std::function<void()> SurControlesForm2;

// Same model for the numbering: same Genre and, for user-defined elements, the same definition.
bool MemeModele(const TComposant& a, const TComposant& b);

// Draws ComposantEnCours, as the controls make it, on the dialog's surface.
void ApercuComposant();

// The fieldbus addresses the component will have once VALIDER numbers it, one line each: its
// 1-based reference and meaning ("01001 avance"). Empty for a type that has none.
std::string TexteAdressesDialogue();

namespace form2 {
constexpr int32_t EntreeTemporisateur = 5;  // the timer's entry in the type list
constexpr int32_t ToucheEntree = 13;

void FormActivate();
void ComboBox1Change();
void choiitidjahChange();
void CheckBox1Click();
void Edit1KeyUp(int32_t touche);
void Shape1MouseUp();
// VALIDER. True when the record was written and the dialog is to close.
bool Button1Click();
void Button3Click();  // ANNULER; the dialog closes
void FormClose();
void FormDeactivate();
}  // namespace form2

void ReinitialiserDialogueComposant();  // start-up state of the dialog's globals above
