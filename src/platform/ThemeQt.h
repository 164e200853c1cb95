#pragma once
// The desktop's light or dark theme for the menus, tool bars and dialogs. A platform theme (GNOME
// through Qt's GTK theme, KDE's own) gives Qt the desktop's colours; where none does and the
// desktop asks for a dark theme, the program takes Qt's Fusion style with a dark palette. The
// drawing surfaces paint their own pictures in the designed colours either way.
#include <QPalette>

#include "platform/Theme.h"

// Whether a palette is dark already (its window darker than its text).
bool PaletteSombre(const QPalette& p);
QPalette PaletteSombreFusion();
// At start, after the application is created: the dark palette when the desktop asks for one
// and Qt's palette is light.
void SuivreThemeBureau();
