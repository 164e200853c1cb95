#pragma once
// The application object as the logic sees it: its title (shown by window managers after each
// window's caption) and its end.
#include <functional>
#include <string>

struct TApplication {
  std::string Titre;
  std::function<void(const std::string&)> SurTitre;  // the windows show the title
  std::function<void()> SurTerminer;                 // the windows end the event loop
  bool Terminee = false;

  void FixerTitre(const std::string& t) {
    Titre = t;
    if (SurTitre) SurTitre(t);
  }
  void Terminer() {
    Terminee = true;
    if (SurTerminer) SurTerminer();
  }
};

inline TApplication Application;
