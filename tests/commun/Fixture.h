#pragma once
// Every test starts from the program's start-up state: ReinitialiserTout puts each subsystem's
// globals back, installs memory windows and a fresh scripted set of dialogs.
#include <gtest/gtest.h>

#include "platform/DialoguesScript.h"

// The dialogs of the current test; ReinitialiserTout installs a fresh one.
DialoguesScript& Script();

void ReinitialiserTout();

// A test fixture that calls ReinitialiserTout before each case and, after it, fails the case on
// a question nobody scripted or an answer left over.
class Grafsim : public ::testing::Test {
 protected:
  void SetUp() override { ReinitialiserTout(); }
  void TearDown() override {
    for (const auto& f : Script().Fautes()) ADD_FAILURE() << f;
  }
};
