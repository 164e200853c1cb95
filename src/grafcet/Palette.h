#pragma once
// The GRAFCET window's logic: the palette and its insertion rules, the file commands, scrolling,
// pointer tracking, double-click, translucency, show and hide. The window's handlers call these
// with plain arguments.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "grafcet/Graf.h"

// The refusal text for the current ModePalette against the last element of the chart, or an
// empty text when the choice is allowed. A choice the rules allow is still refused (message 35)
// when the tables have no room for what it would append.
std::string VerifierChoix();
// The same, told apart from an allowed choice even when the refusal's message is empty (the
// language tables missing): nothing when allowed.
std::optional<std::string> RefusChoix();
// Applies the current ModePalette: a refusal in an error box, a divergence, convergence or end
// appended at once, a step, transition or jump through the editor.
void InsererElement();

// The program's end as the main window's logic does it; set by the main window's creation.
inline std::function<void()> QuitterLeProgramme;
// Open of a circuit whose file is chosen, as the main window's logic does it; set by the main
// window's creation.
inline std::function<void(const std::string&)> OuvrirCircuitDemande;

// A file dropped on either window: a .gct opens as a circuit and a .g7 as a chart, each through
// the same path as Open (the question about unsaved work first); any other file is named in
// message 93 and nothing changes.
void OuvrirFichierDepose(const std::string& chemin);

namespace Palette {
// A palette button: ModePalette := mode (1 step, 2 transition, 3 OR divergence, 4 AND
// divergence, 5 OR convergence, 6 AND convergence, 9 end, 10 jump), then InsererElement.
void Choisir(uint8_t mode);
// The link button: appends a link element without any rule.
void SpeedButton9Click();

void Nouveau1Click();  // asks first about unsaved changes of the chart
void Ouvrire1Click();  // the same
// Open with the file already chosen (a recent file, a drop): the question first, as above.
void OuvrirGrafChoisi(const std::string& chemin);
void Enregistrer1Click();  // to the chart's file once it has one
void Enregistrersous1Click();
// Ends the program through QuitterLeProgramme (the main window's rule, which asks about the
// circuit and the chart together); without it, asks about the chart only.
void Quiter1Click();
void RANSPARENT1Click();

// The evolution mode: designed to standard keeps every element; standard to designed is refused
// in an error box (message 142 naming it) while the chart uses anything only the standard has,
// and otherwise leaves the record alone. Not while the chart runs. Undoable.
void BasculerModeClick();
// The stability search of a standard chart, on or off. Undoable.
void StabiliteClick();
// The mode new charts get, kept between runs.
void ModeNouveauxClick();
// The initial step button: a step, which a standard chart makes initial.
void ChoisirEtapeInitiale();
// Whether the cell holds a step a standard chart can make initial or not; the popup's toggle.
bool EtapeInitialePossible(int ligne, int colonne);
bool EtapeInitialeEn(int ligne, int colonne);
void BasculerEtapeInitiale(int ligne, int colonne);

void ButtonhClick();       // later rows
void ButtonbClick();       // earlier rows
void SpeedButton2Click();  // columns further right
void SpeedButton1Click();  // columns further left

void Image1MouseMove(int32_t x, int32_t y);
void Image1DblClick();
// The editor on the step, transition or jump of that cell, as a double-click on it opens it;
// nothing for any other cell.
bool EditableEn(int ligne, int colonne);
void EditerCase(int ligne, int colonne);

// The cell size from the chart picture's size.
void DimensionnerCases(int32_t largeurImage, int32_t hauteurImage);
// The main window narrowed beside the GRAFCET window, and widened again.
void FormShow(int32_t largeurEcran);
void FormHide(int32_t largeurEcran);
}  // namespace Palette
