// The private X server of the filters' dialog tests.
#include "owl/x11/x11_server.cpp"  // NOLINT(bugprone-suspicious-include): one server for all
#include "support/ui_environment.h"

namespace {
const testing::Environment* const kEnvironment = ventrolo::test::RegisterUiEnvironment();
}  // namespace
