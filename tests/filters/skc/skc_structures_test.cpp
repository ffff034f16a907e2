#include <gtest/gtest.h>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/skc/skc_processor.h"
#include "skc_sample.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

constexpr std::string_view kChargedMolfile =
    "ion\n  test\n\n"
    "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990    0.7500    0.0000 N   0  3  0  0  0  0  0  0  0  0  0  0\n"
    "    2.5981    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  1\n  2  3  2  0\n"
    "M  ISO  1   1  13\nM  END\n";

std::vector<TEdMol*> Molecules(TPicture& picture) {
  std::vector<TEdMol*> out;
  for (std::int32_t i = 0; i < picture.ObjectCount(); ++i)
    if (auto* mol = dynamic_cast<TEdMol*>(picture.Objects().At(i))) out.push_back(mol);
  return out;
}

TEST(SkcStructures, AMoleculeReadsBackWithItsChargeIsotopeAndWedge) {
  Sandbox sandbox;
  RegisterSkcKinds();
  TPicture picture(nullptr, 300);
  AddMoleculeFromMolfile(picture, kChargedMolfile);
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture));
  ASSERT_TRUE(back);
  const auto mols = Molecules(*back);
  ASSERT_EQ(mols.size(), 1u);
  const TEdMol& mol = *mols[0];
  ASSERT_EQ(mol.Atoms().Count(), 3);
  ASSERT_EQ(mol.Bonds().Count(), 2);
  EXPECT_EQ(mol.Atoms().At(0)->MassNumber, 13);
  EXPECT_EQ(mol.Atoms().At(1)->Element->TrimmedSymbol(), "N");
  EXPECT_EQ(mol.Atoms().At(1)->Charge, 1);
  EXPECT_EQ(mol.Bonds().At(0)->Order, kOrderWedge);
  EXPECT_EQ(mol.Bonds().At(1)->Order, kOrderDouble);
}

}  // namespace
}  // namespace ventrolo::test
