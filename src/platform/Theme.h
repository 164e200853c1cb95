#pragma once
// Whether the desktop asks for a dark theme, from the settings it leaves for programs.
#include <string>

// GTK_THEME's variant ("Adwaita:dark", "Adwaita-dark"), or gtk-application-prefer-dark-theme
// set in the text of GTK's settings.ini (any text: the file is the user's).
bool BureauSombre(const std::string& themeGtk, const std::string& reglagesGtk);
