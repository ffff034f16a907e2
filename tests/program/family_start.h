// Start-up as the program does it: the libraries, the window layer, a fresh program manager with the
// built-in family host, and the program registered with it.
#pragma once

namespace ventrolo::test {

/// The libraries (registered once), the window layer and a fresh program manager that will not start the
/// program a second time.
void PrepareProgramManager();

/// All of the above, then the family host; answers whether the host took the program.
bool JoinFamily();

}  // namespace ventrolo::test
