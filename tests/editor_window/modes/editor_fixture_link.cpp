// The editor window of the window tests, and the drawn-molecule fixtures it registers its kinds with.
#include "editor_window/editor_fixture.cpp"  // NOLINT(bugprone-suspicious-include): one fixture for the tests
#include "edmol/molecule_fixture.cpp"        // NOLINT(bugprone-suspicious-include): one fixture for the tests
