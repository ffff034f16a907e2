// The drawn-molecule fixtures of the molecule tests, for the page bytes of the mixed gesture run.
#include "edmol/molecule_fixture.cpp"  // NOLINT(bugprone-suspicious-include): one fixture for both folders
