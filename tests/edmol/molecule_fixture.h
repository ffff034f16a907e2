// Pictures with drawn molecules for the tests: rings and chains built through the adding routines, as the
// editor builds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/pages/picture.h"
#include "edmol/molecule/ed_mol.h"
#include "support/drawing_kinds.h"

namespace ventrolo {
class TEdAtom;
class TEdBond;
}  // namespace ventrolo

namespace ventrolo::test {

/// A ring of n carbons of bond length 83 about (cx, cy), in a molecule of its own or added to mol.
TEdMol* AddRing(TPicture& picture, int n, float cx, float cy, TEdMol* mol = nullptr);
/// A chain of n carbons from (x, y) to the right.
TEdMol* AddChain(TPicture& picture, int n, float x, float y, TEdMol* mol = nullptr);

/// The picture stream of the picture.
std::string StorePicture(TPicture& picture);
std::unique_ptr<TPicture> LoadPicture(const std::string& bytes);

/// The first molecule of the picture.
TEdMol* FirstMol(const TPicture& picture);

}  // namespace ventrolo::test
