#pragma once
// The system shell's "open": a document with its default viewer, or a program. The result is not
// examined by the callers.
#include <functional>
#include <string>

struct TShell {
  // Installed by the windows (Qt's desktop services); tests replace it to record the calls.
  std::function<bool(const std::string& chemin, const std::string& dossierTravail)> Ouvrir;
};
inline TShell Shell;
