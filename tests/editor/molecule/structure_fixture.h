// Pages with drawn structures for the structure editing tests, built through the adding routines as the
// drawing tools build them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/pages/picture.h"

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

}  // namespace ventrolo::test
