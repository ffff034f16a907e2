// The private X server of the window layer's tests serves these tests as well.
#include "owl/x11/x11_server.cpp"  // NOLINT(bugprone-suspicious-include): one server for all folders
