#pragma once
// What the program takes from its command line and keeps between runs.
//
// The command line: `grafsim [--reset-settings] [CIRCUIT.gct] [CHART.g7]`, the files in any order,
// told apart by their extension; they are opened at the splash's hand-over, once the element
// library is loaded, the circuit first.
//
// Kept between runs (LesPreferences): the language, the background colour and the font of the
// circuit drawing; the windows keep the main window's screen. A first start, or one after
// --reset-settings, has the designed defaults.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

struct TLigneCommande {
  std::string Circuit;  // empty: none given
  std::string Graf;
  bool OublierReglages = false;
  std::vector<std::string> Ignores;  // arguments that are neither option nor file of ours
};
TLigneCommande LireLigneCommande(const std::vector<std::string>& arguments);

inline TLigneCommande FichiersDemandes;  // set by main, opened by the hand-over (TickFondu)

// Opens FichiersDemandes as the Open commands do (a file that cannot be opened gives its message
// and the rest goes on), then forgets them.
// A first start with no file asked for then runs SurPremierDemarrage once (the welcome window),
// and it is kept that it ran.
void OuvrirFichiersDemandes();
inline std::function<void()> SurPremierDemarrage;

// Applies the kept settings to the circuit drawing and the windows' texts.
void RestaurerReglages();
// Keeps the current settings.
void GarderReglages();

// The font as one line of text, and back; nothing when the text is not one.
std::string TexteDePolice(const TPolice& p);
std::optional<TPolice> PoliceDeTexte(const std::string& texte);
