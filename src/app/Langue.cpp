#include "app/Langue.h"

void ReinitialiserLangue() {
  Messages.fill("");
  NomsElements.fill("");
  NomsElements[20] = "Nouveau";
}
