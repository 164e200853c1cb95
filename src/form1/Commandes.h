#pragma once
// The main window's other commands: the GRAFCET window, execution, the settings, the language,
// help, the element creator, About and Quit; and the window's creation and activation.
#include <string>

namespace form1 {
// Creation of the main window, once its surface and adapter are in place: the language number,
// a new circuit, then the texts (so the caption ends as the language table gives it).
void FormCreate();
void FormActivate();  // hides the splash / About window

void ToolButton12Click();  // GRAFCET; graf71 clicks it
void ToolButton14Click();  // execute / stop: clicks the GRAFCET window's Excuter2
void ToolButton17Click();  // the same
void vitessedeverins1Click();
void vitessedesmoteurs1Click();
void nomdescomposant1Click();
void couleurfond1Click();
void couleurpolice1Click();
void langage1Click();
void aide1Click();
void createur1Click();
void APROPOS2Click();
// Quit: the question about unsaved work (PeutAbandonner), then the credit box and the end.
void Quiter1Click();
// Ends the program at once, after the same question when something is unsaved.
void ToolButton10Click();

std::string TexteAPropos();
}  // namespace form1
