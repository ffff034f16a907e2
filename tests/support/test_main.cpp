#include <gmock/gmock.h>

#include "support/sandbox.h"

int main(int argc, char** argv) {
  const ventrolo::test::Sandbox sandbox;
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
