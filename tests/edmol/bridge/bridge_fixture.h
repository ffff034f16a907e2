// Molfile texts through the drawn molecule for the tests of the bridges: a record read onto a picture as
// an import brings it, and the record a drawn molecule is written as.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bridge/molfile_writer.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_mol.h"
#include "support/drawing_kinds.h"

namespace ventrolo::test {

inline const TElement* Carbon() { return ElementTable().At(kCarbonPosition); }

/// A molecule drawn atom by atom on a picture of its own.
class DrawnMoleculeTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterElementsAndDrawingKinds(); }

  /// An atom of the element at the point, in the molecule drawn so far or, after `mol` is reset, a new one.
  TEdAtom* Atom(const TElement* element, float x, float y) {
    TEdAtom* atom = AddEdAtom(picture, element, mol, x, y, 0, 1);
    mol = atom->Owner;
    return atom;
  }
  TEdAtom* Point(float x, float y) { return Atom(AttachmentElement(), x, y); }

  TPicture picture{nullptr, 300};
  TEdMol* mol = nullptr;
};

/// A picture with the molecule of one molfile text, in page units.
struct TImported {
  std::unique_ptr<TPicture> picture;
  TEdMol* mol = nullptr;
};
TImported ImportMolfileText(const std::string& text, bool interactive = false);

/// The molfile text of the molecule.
std::string WriteMolfileText(const TEdMol& mol, TPicture& picture, bool v3000 = false);
/// The molfile text of the picture's structures, as the export and the clipboard write it.
std::string WritePictureMolfileText(TPicture& picture, bool v3000 = false);

/// A V2000 molfile: atoms as (symbol, x, y), bonds as (first, second, type, stereo, topology), then the
/// property lines as they stand.
struct TAtomSpec {
  std::string symbol;
  float x = 0;
  float y = 0;
};
struct TBondSpec {
  int first = 0;
  int second = 0;
  int type = 1;
  int stereo = 0;
  int topology = 0;
};
std::string MolfileText(const std::vector<TAtomSpec>& atoms, const std::vector<TBondSpec>& bonds,
                        const std::vector<std::string>& properties = {});

/// The lines of the text that start with the prefix, joined by "\n".
std::string LinesStartingWith(const std::string& text, std::string_view prefix);

}  // namespace ventrolo::test
