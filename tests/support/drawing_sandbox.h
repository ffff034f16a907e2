// The fixture of the tests that build or read pages: each test in a sandbox of its own, with the kinds that
// pages hold registered.
#pragma once

#include <gtest/gtest.h>

#include "support/drawing_kinds.h"
#include "support/sandbox.h"

namespace ventrolo::test {

class DrawingSandbox : public testing::Test {
 protected:
  void SetUp() override { RegisterDrawingKinds(); }

  Sandbox sandbox;
};

}  // namespace ventrolo::test
