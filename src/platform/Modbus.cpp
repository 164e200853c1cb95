/*
 * Reads the steady clock, so changing the system date moves no deadline.
 */
#include "platform/Modbus.h"

#include <chrono>

int64_t Horloge() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
