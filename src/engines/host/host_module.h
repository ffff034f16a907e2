// Plugs the family host into the program manager at start-up, so that the program runs as a member of its
// family: the host knows this one program, under its family id, name and file.
#pragma once

#include <memory>

namespace ventrolo {

class TFamilyHost;

/// A host that knows the program the manager was told of, with the running program's file.
std::shared_ptr<TFamilyHost> CreateFamilyHost();
/// Gives the program manager its host; the manager must know its program already.
void RegisterFamilyHost();

}  // namespace ventrolo
