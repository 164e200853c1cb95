#pragma once
// The five windows, as the logic sees them. Set by the program at creation (the Qt windows), by
// tests and by the headless runner (FenetreMemoire). Never null once set up.
#include "platform/Fenetre.h"

inline Fenetre* FenetreDegradi = nullptr;  // splash and About window
inline Fenetre* FenetreForm1 = nullptr;    // main circuit window
inline Fenetre* FenetreGrafcet = nullptr;  // GRAFCET window
inline Fenetre* FenetreForm2 = nullptr;    // component dialog
inline Fenetre* FenetreFormR = nullptr;    // receptivity and action editor
