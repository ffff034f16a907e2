// The in-molecule objects of a molecule grouped into systems that go together: fused aromatic rings form
// one system, every other object is a system of its own. Deleting a bond or atom of a system removes the
// whole system.
#pragma once

#include <memory>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TEdMol;
class TInMolObject;

/// The objects of one system, not owned.
using TEdRingSystem = std::vector<TInMolObject*>;

class TEdRingSystems {
 public:
  explicit TEdRingSystems(const TEdMol& mol);

  const std::vector<TEdRingSystem>& Systems() const { return systems_; }
  /// Removes (and frees) every system that holds the bond.
  void RemoveSystemsWithBond(const TEdBond& bond);
  /// Removes every system with an aromatic ring holding the atom, or, without aromaticOnly, with another
  /// object holding it.
  void RemoveSystemsWithAtom(const TEdAtom& atom, bool aromaticOnly);
  /// Drops the objects that the molecule no longer holds; empty systems stay.
  void Prune(const TEdMol& mol);

 private:
  void RemoveSystemAt(std::size_t index);

  std::vector<TEdRingSystem> systems_;
};

/// Null when the molecule has no in-molecule objects.
std::unique_ptr<TEdRingSystems> NewEdRingSystems(const TEdMol& mol);
/// The molecule's entries: on the given systems, or on ones made for the call.
void RemoveRingSystemsWithBond(TEdMol& mol, const TEdBond& bond, TEdRingSystems* systems);
void RemoveRingSystemsWithAtom(TEdMol& mol, const TEdAtom& atom, bool aromaticOnly, TEdRingSystems* systems);

}  // namespace ventrolo
