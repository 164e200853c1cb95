#pragma once
// The guide window, as the logic sees it. The help command shows it through this hook; the
// program installs it (app/TAide.h), tests replace it to record the calls, and where nothing is
// installed (the headless runner) the help command falls back on the shell and the PDF.
#include <functional>

struct TGuide {
  // Shows the guide at the half of the current language (Reglages[0]).
  std::function<void()> Montrer;
};
inline TGuide Guide;
