/*
 * Holds a never-null, non-owning pointer to the settings store in use; installing null returns to
 * an emptied memory store.
 */
#include "platform/Preferences.h"

namespace {
PreferencesMemoire memoire;
Preferences* courantes = &memoire;
}  // namespace

Preferences& LesPreferences() {
  return *courantes;
}

void InstallerPreferences(Preferences* p) {
  if (!p) memoire.Oublier();
  courantes = p ? p : &memoire;
}
