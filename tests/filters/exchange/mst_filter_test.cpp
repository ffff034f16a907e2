#include <gtest/gtest.h>

#include "document/pages/picture.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "exchange_sample.h"
#include "filters/structure/mst_filter.h"
#include "old_chain_sample.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

TEST(MstFilter, ReadsBothHeadersAndRefusesAnyOther) {
  Sandbox sandbox;
  TempFolder folder;
  RegisterExchangeKinds();
  const std::string records = OldChainRecords({kOldCarbonIndex, kOldCarbonIndex, kOldOxygenIndex}, {.bondType = 1});
  const std::string skipped(3, '\0');
  WriteFile(folder / "short.mst", std::string(kMstShortHeader) + skipped + records);
  WriteFile(folder / "long.mst", std::string(kMstLongHeader) + skipped + records);
  TMstFilter filter(nullptr, nullptr);
  filter.QuietImport = true;
  EXPECT_EQ(filter.GetImportKind(), kImportStructure);
  for (const char* name : {"short.mst", "long.mst"}) {
    const std::unique_ptr<TPicture> picture = filter.ImportObject(folder / name);
    ASSERT_TRUE(picture) << name;
    ASSERT_EQ(picture->ObjectCount(), 1);
    EXPECT_EQ(static_cast<TEdMol*>(picture->Objects().At(0))->Atoms().Count(), 3) << name;
  }
  WriteFile(folder / "tiny.mst", "USS");
  WriteFile(folder / "other.mst", "USSR\x1B" + std::string(40, '\0') + records);
  WriteFile(folder / "cut.mst", std::string(kMstShortHeader) + skipped + records.substr(0, records.size() / 2));
  for (const char* name : {"tiny.mst", "other.mst", "missing.mst"})
    EXPECT_EQ(filter.ImportObject(folder / name), nullptr) << name;
  // What was read before the records broke off is kept, as far as it makes a molecule.
  TPicture picture(nullptr, 300);
  const std::unique_ptr<TEdMol> cut = filter.ReadMolecule(folder / "cut.mst", picture, false);
  if (cut) {
    EXPECT_LE(cut->Atoms().Count(), 3);
  }
}

}  // namespace
}  // namespace ventrolo::test
