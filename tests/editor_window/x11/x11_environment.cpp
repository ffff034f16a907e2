// The private X server of the window layer's tests, and the editor fixture of the offscreen tests.
#include "editor_window/editor_fixture.cpp"  // NOLINT(bugprone-suspicious-include): one fixture for both folders
#include "edmol/molecule_fixture.cpp"        // NOLINT(bugprone-suspicious-include)
#include "owl/x11/x11_server.cpp"            // NOLINT(bugprone-suspicious-include): one server for all folders
#include "support/ui_environment.h"

namespace {
const testing::Environment* const kEnvironment = ventrolo::test::RegisterUiEnvironment();
}  // namespace
