// The registration of everything that documents, structures and the exchange filters need, without the
// frame and its windows: the program registers it before its frame, the macro interpreter alone.
#pragma once

namespace ventrolo {

/// Once, at start-up, before the first document is read.
void RegisterWindowlessLibraries();

}  // namespace ventrolo
