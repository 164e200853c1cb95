#include "platform/Dialogues.h"

#include <stdexcept>

namespace {
Dialogues* courants = nullptr;
}

Dialogues& LesDialogues() {
  if (!courants) throw std::logic_error("no dialogs installed");
  return *courants;
}

void InstallerDialogues(Dialogues* d) {
  courants = d;
}
