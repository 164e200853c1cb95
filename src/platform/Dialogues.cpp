/*
 * Keeps one process-wide pointer to the dialogs in use; InstallerDialogues must run before
 * LesDialogues is first called. The pointer is borrowed: nothing here deletes it, so the installer
 * keeps the object alive.
 */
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

bool AbandonAccepte(const std::string& question, const std::function<bool()>& enregistrer) {
  switch (LesDialogues().QuestionAnnulable(question)) {
    case Dialogues::Reponse::Oui:
      return enregistrer();
    case Dialogues::Reponse::Non:
      return true;
    case Dialogues::Reponse::Annuler:
      break;
  }
  return false;
}
