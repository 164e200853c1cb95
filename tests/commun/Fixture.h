#pragma once
// Every test starts from the program's start-up state: ReinitialiserTout puts each subsystem's
// globals back, installs memory windows and a fresh scripted set of dialogs.
#include <gtest/gtest.h>

void ReinitialiserTout();

// A test fixture that calls ReinitialiserTout before each case.
class Grafsim : public ::testing::Test {
 protected:
  void SetUp() override { ReinitialiserTout(); }
};
