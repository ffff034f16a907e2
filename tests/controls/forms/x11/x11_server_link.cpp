// The private X server and input tool of the window-object tests serve these tests too.
#include "../../../owl/x11/x11_server.cpp"  // NOLINT(bugprone-suspicious-include)
