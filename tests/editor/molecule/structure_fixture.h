// Pages with drawn structures for the structure editing tests, built through the adding routines as the
// drawing tools build them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/pages/picture.h"
#include "editor/core/test_handlers.h"
#include "editor/molecule/mode_handler.h"
#include "editor/molecule/mol_handler.h"

namespace ventrolo {
class TEdAtom;
class TEdBond;
class TEdMol;
}  // namespace ventrolo

namespace ventrolo::test {

inline constexpr float kBondLength = 83.0f;

class StructurePage : public ::testing::Test {
 protected:
  StructurePage();

  /// A zigzag chain of n carbons from (x, y) to the right, in a molecule of its own or added to mol.
  std::vector<TEdAtom*> Chain(int n, float x, float y, TEdMol* mol = nullptr);
  /// A ring of n carbons about (cx, cy).
  std::vector<TEdAtom*> Ring(int n, float cx, float cy, TEdMol* mol = nullptr);
  std::vector<TEdMol*> Molecules() const;
  void SelectAll(TEdMol& mol);

  std::unique_ptr<TPicture> page;
  /// Where Chain and Ring draw: the page, unless a test draws elsewhere.
  TPicture* target = nullptr;
};

/// A molecule handler registered with a base handler that has no window, current and active; Chain and
/// Ring draw on its page.
class HandlerPage : public StructurePage {
 protected:
  HandlerPage();

  /// The tool and a new mode of the given kind for it.
  template <typename Mode = TModeHandler>
  Mode* SetMode(std::int32_t tool) {
    auto mode = std::make_unique<Mode>(handler);
    Mode* raw = mode.get();
    handler->SetTool(tool, std::move(mode));
    return raw;
  }

  TTestBaseHandler base;
  TMolLocalHandler* handler = nullptr;
};

}  // namespace ventrolo::test
