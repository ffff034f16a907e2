// The private X server, the editor window of the window tests and the drawn-molecule fixtures it registers
// its kinds with.
#include "editor_window/editor_fixture.cpp"  // NOLINT(bugprone-suspicious-include): one fixture for the tests
#include "edmol/molecule_fixture.cpp"        // NOLINT(bugprone-suspicious-include): one fixture for the tests
#include "owl/x11/x11_server.cpp"            // NOLINT(bugprone-suspicious-include): one server for all
#include "support/ui_environment.h"

namespace {
const testing::Environment* const kEnvironment = ventrolo::test::RegisterUiEnvironment();
}  // namespace
