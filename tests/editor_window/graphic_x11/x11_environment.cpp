// The private X server of the window layer's tests, and the surface fixture of the offscreen tests.
#include "editor_window/graphic/surface_fixture.cpp"  // NOLINT(bugprone-suspicious-include): one fixture for both
#include "owl/x11/x11_server.cpp"                     // NOLINT(bugprone-suspicious-include): one server for all
#include "support/ui_environment.h"

namespace {
const testing::Environment* const kEnvironment = ventrolo::test::RegisterUiEnvironment();
}  // namespace
