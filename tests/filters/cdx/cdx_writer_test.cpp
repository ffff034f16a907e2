#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "cdx_sample.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/cdx/cdx_processor.h"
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

TEST(CdxWriter, WritesTheHeaderAndReadsBackTheSameCompound) {
  Sandbox sandbox;
  RegisterCdxKinds();
  TPicture picture(nullptr, 300);
  AddMoleculeFromMolfile(picture, kChargedMolfile);
  TGrPenInfo penInfo;
  penInfo.Width = 3;
  TPenStyle* pen = picture.AddStyleAs(TPenStyle(penInfo));
  picture.Insert(std::make_unique<TDrawLine>(&picture, 10, 400, 300, 400, pen, nullptr));
  picture.ReleaseStyle(pen);
  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, picture, "out.cdx", false));
  const std::string bytes = out.ToString();
  ASSERT_GE(bytes.size(), cdx::kHeaderSize);
  EXPECT_EQ(bytes.substr(0, cdx::kHeaderSize), cdx::kHeaderBlock);

  TMemStream in(bytes);
  const std::unique_ptr<TPicture> back = ImportCDX(in, "out.cdx", false);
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
  EXPECT_EQ(back->ObjectCount(), 2);
}

TEST(CdxWriter, AStreamThatFailsIsReported) {
  Sandbox sandbox;
  RegisterCdxKinds();
  TPicture picture(nullptr, 300);
  AddMoleculeFromMolfile(picture, kChargedMolfile);
  TMemStream out;
  out.Error(1);
  EXPECT_FALSE(ExportCDX(out, picture, "out.cdx", false));
}

}  // namespace
}  // namespace ventrolo::test
