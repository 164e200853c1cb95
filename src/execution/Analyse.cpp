#include "execution/Analyse.h"

void ReinitialiserExecution() {
  Suites.fill({});
}
