#include <gmock/gmock.h>

#include "base/settings.h"
#include "support/sandbox.h"

int main(int argc, char** argv) {
  const ventrolo::test::Sandbox sandbox;
  testing::InitGoogleMock(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // What the tests left pending goes into the sandbox's settings now: committed at exit, it would make the
  // removed home again and leave it behind.
  ventrolo::FlushSettings();
  return result;
}
