// A page edited through the base handler and the molecule handler without a window: the tests choose a tool
// and send presses, moves and releases in page units, as the surface would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/core/test_handlers.h"
#include "editor/molecule/mol_handler.h"

namespace ventrolo {
class TEdAtom;
class TEdBond;
class TEdMol;
}  // namespace ventrolo

namespace ventrolo::test {

/// A base handler whose buffered drag is a plain drag, as there is no window to buffer.
class THeadlessBaseHandler : public TTestBaseHandler {
 public:
  void BeginBufferedDrag(const TRect* /*clip*/) override { BeginDrag(); }
  void FlushBufferedDrag() override {}
};

class ModesPage : public ::testing::Test {
 protected:
  ModesPage();

  /// Chooses the tool with the mode the program gives it.
  void Choose(std::int32_t tool);
  void Click(TPoint p, TPointerState keys = {});
  /// Press, a few moves on the way and release.
  void Drag(TPoint from, TPoint to, TPointerState keys = {});
  void Key(std::uint16_t key, bool autoRepeat = false);
  /// Lets the idle recalculation run to its end.
  void Idle();

  std::vector<TEdMol*> Molecules() const;
  int AtomCount() const;
  int BondCount() const;
  /// Every molecule's atoms (element, charge, rounded position) and bonds (ends, order, kind), in page order:
  /// two pages that show the same structures give the same text.
  std::string Snapshot() const;
  /// The molecules of the page as one molfile.
  std::string Molfile() const;

  THeadlessBaseHandler base;
  TMolLocalHandler* handler = nullptr;
};

}  // namespace ventrolo::test
