#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "document/pages/picture.h"
#include "edmol/bridge/old_records.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "exchange_sample.h"
#include "filters/structure/mst_filter.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

constexpr std::int16_t kCarbonIndex = 5;
constexpr std::int16_t kOxygenIndex = 7;

void WriteCollectionHeader(TMemStream& s, std::uint16_t count) {
  s.WriteWord(count);
  s.WriteWord(count);
  s.WriteSmallInt(10);
}

/// The old records of a chain of atoms, each bonded to the next by index.
std::string ChainRecords(const std::vector<std::int16_t>& elements) {
  TMemStream s;
  s.WriteWord(0);
  WriteCollectionHeader(s, static_cast<std::uint16_t>(elements.size()));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    s.WriteWord(0);
    for (const std::int16_t v : {elements[i], std::int16_t{-1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{-1}})
      s.WriteSmallInt(v);
    s.WriteReal48(1.3 * static_cast<double>(i));
    s.WriteReal48(i % 2 ? 0.75 : 0.0);
    s.WriteShortInt(-1);
    s.WriteShortInt(-99);
    s.WriteByte(0);
    s.WriteByte(0);
  }
  s.WriteWord(0);
  WriteCollectionHeader(s, static_cast<std::uint16_t>(elements.size() - 1));
  for (std::size_t i = 1; i < elements.size(); ++i) {
    s.WriteWord(0);
    s.WriteByte(1);
    s.WriteByte(0);
    for (int k = 0; k < 4; ++k) s.WriteSmallInt(0);
  }
  s.WriteWord(0);
  WriteCollectionHeader(s, 0);
  s.WriteSmallInt(0);
  s.WriteSmallInt(0);
  s.WriteByte(0);
  s.WriteDWord(kOldBondIndexMarker);
  for (std::size_t i = 1; i < elements.size(); ++i) {
    s.WriteSmallInt(static_cast<std::int16_t>(i - 1));
    s.WriteSmallInt(static_cast<std::int16_t>(i));
  }
  return s.ToString();
}

TEST(MstFilter, ReadsBothHeadersAndRefusesAnyOther) {
  Sandbox sandbox;
  TempFolder folder;
  RegisterExchangeKinds();
  const std::string records = ChainRecords({kCarbonIndex, kCarbonIndex, kOxygenIndex});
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
