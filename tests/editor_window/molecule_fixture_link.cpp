// The drawn-molecule fixtures of the model's tests serve the recorder's tests as well.
#include "edmol/molecule_fixture.cpp"  // NOLINT(bugprone-suspicious-include): one fixture for both folders
