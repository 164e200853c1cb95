#pragma once
// The application object as the logic sees it: its title (the main window shows it after its
// caption), the language of the toolkit's own texts, and its end.
#include <functional>
#include <string>

struct TApplication {
  std::string Titre;
  std::function<void(const std::string&)> SurTitre;  // the windows show the title
  std::function<void()> SurTerminer;                 // the windows end the event loop
  // The toolkit's own buttons and dialogs (Yes, Cancel, the file and colour dialogs) speak it.
  std::function<void(int langue)> SurLangue;
  bool Terminee = false;

  void FixerTitre(const std::string& t) {
    Titre = t;
    if (SurTitre) SurTitre(t);
  }
  // 1 French, 2 English, 3 Spanish (the language tables' numbers); any other: the toolkit's own.
  void FixerLangue(int langue) {
    if (SurLangue) SurLangue(langue);
  }
  void Terminer() {
    Terminee = true;
    if (SurTerminer) SurTerminer();
  }
};

inline TApplication Application;
