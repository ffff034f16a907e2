#include "support/ui_environment.h"

namespace {
const testing::Environment* const kEnvironment = ventrolo::test::RegisterUiEnvironment();
}  // namespace
