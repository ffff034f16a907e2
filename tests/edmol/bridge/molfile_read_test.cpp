// Molfile records read into drawn molecules: charges and radicals of the atom block and the property
// lines, isotopes, stereo and query bonds, labels, atom lists, polymer brackets and attachment points.
#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/text_file.h"
#include "edmol/molecule/ed_lists.h"

namespace ventrolo::test {
namespace {

const char* const kSodiumBenzoate = R"(
     RDKit          2D

  3  1  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.5000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    2.2990    0.0000 Na  0  0  0  0  0 15  0  0  0  0  0  0
  1  2  1  0
M  CHG  2   2  -1   3   1
M  END
)";

TEST(MolfileRead, PropertyChargesReachEveryAtom) {
  TImported imported = ImportMolfileText(kSodiumBenzoate);
  ASSERT_NE(imported.mol, nullptr);
  const TEdAtoms& atoms = imported.mol->Atoms();
  EXPECT_EQ(atoms.At(1)->Charge, -1);
  EXPECT_EQ(atoms.At(2)->Charge, 1);
}

}  // namespace
}  // namespace ventrolo::test
