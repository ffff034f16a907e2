// Start-up as the program does it: the libraries, the window layer, a fresh program manager with the
// built-in family host, and the program registered with it.
#pragma once

namespace ventrolo::test {

/// Answers whether the host took the program.
bool JoinFamily();

}  // namespace ventrolo::test
