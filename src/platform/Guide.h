#pragma once
// The guide window, as the logic sees it. The help command shows it through this hook; the
// program installs it (app/TAide.h), tests replace it to record the calls, and where nothing is
// installed (the headless runner), or when the guide cannot be read, the help command falls back
// on the shell, the PDF and its designed message.
#include <functional>

struct TGuide {
  // Shows the guide at the half of the current language (Reglages[0]); false when it cannot.
  std::function<bool()> Montrer;
  // The language changed: a guide window already made takes the new language's texts, and one
  // on the screen moves to the new language's half. Empty before the first help command.
  std::function<void()> SuivreLangue;
};
inline TGuide Guide;
