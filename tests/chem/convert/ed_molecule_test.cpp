#include <gtest/gtest.h>

#include <memory>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "chem/convert/convert_errors.h"
#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "chem/query/query_molecule.h"
#include "support/reader_fuzz.h"

namespace ventrolo {
namespace {

class EdMolecule : public testing::Test {
 protected:
  void SetUp() override { RegisterChemElements(); }

  static std::unique_ptr<TEdMolecule> Drawn() {
    auto molecule = std::make_unique<TEdMolecule>();
    for (const char* symbol : {"C", "C", "O", "N"}) molecule->AddAtom(symbol);
    for (int a = 1; a < 4; ++a) molecule->SetBondCode(a, a + 1, BondWrite::Replace, bond_code::kChainSingle);
    molecule->FitAllHydrogens();
    molecule->SetCoordCount(molecule->Count());
    return molecule;
  }
};

TEST_F(EdMolecule, QueryTextsMakeQueryAtoms) {
  auto molecule = Drawn();
  molecule->SetAtomQueryText(1, "A~");
  EXPECT_EQ(molecule->GetAtomSymbol(1), "A ");
  EXPECT_EQ(molecule->GetAtomCharge(1), -1);
  molecule->SetAtomQueryText(4, "not [C, N]");
  EXPECT_EQ(molecule->GetAtomSymbol(4), "NL");
  std::vector<std::string> list;
  molecule->GetAtomQueryList(3, list, true);
  EXPECT_EQ(list, (std::vector<std::string>{"C ", "N "}));
  molecule->SetAtomQueryText(2, "nonsense");
  EXPECT_EQ(molecule->GetAtomSymbol(2), "C ");
}

TEST_F(EdMolecule, TheStreamFormKeepsTheExtras) {
  auto molecule = Drawn();
  EXPECT_EQ(molecule->GetStoreFlags(), 12);
  TMemStream plain;
  molecule->WriteToStream(plain);
  plain.SeekTo(0);
  EXPECT_EQ(plain.ReadByte(), 8);

  molecule->SetAtomLabelItem(0, "Ph", 3, true);
  molecule->SetAtomLabelItem(2, "R1", 0, false);
  molecule->SetAtomRadical(1, 2);
  molecule->SetAtomQueryText(4, "[N,P]");
  molecule->SetAtomNumberText(0, "1a");
  TMemStream stream;
  molecule->WriteToStream(stream);
  stream.SeekTo(0);
  auto read = TEdMolecule::CreateFromStream(stream);
  ASSERT_EQ(read->Labels.size(), 2u);
  EXPECT_EQ(read->Labels[0].Text, "Ph");
  EXPECT_EQ(read->Labels[0].Value, 3);
  EXPECT_TRUE(read->Labels[0].Flag);
  ASSERT_EQ(read->Radicals.size(), 1u);
  EXPECT_EQ(read->Radicals[0].Radical, 2);
  ASSERT_EQ(read->QueryStrings.size(), 1u);
  EXPECT_EQ(read->QueryStrings[0].AtomIndex, 3);
  EXPECT_EQ(read->GetAtomNumberText(0), "1a");
  EXPECT_EQ(TNumString(1, "").Text, " ");
}

TEST_F(EdMolecule, LabelsWrittenOutOfOrderReadBackInIndexOrder) {
  auto molecule = Drawn();
  molecule->Labels = {TLabelItem(3, 0, false, "Ph"), TLabelItem(0, 0, false, "Me")};
  TMemStream stream;
  molecule->WriteToStream(stream);
  stream.SeekTo(0);
  auto read = TEdMolecule::CreateFromStream(stream);
  ASSERT_EQ(read->Labels.size(), 2u);
  EXPECT_EQ(read->Labels[0].Number, 0);
  read->SetAtomLabelItem(1, "Et", 0, false);
  ASSERT_EQ(read->Labels.size(), 3u);
  EXPECT_EQ(read->Labels[1].Text, "Et");
  EXPECT_EQ(read->Labels[2].Text, "Ph");
}

TEST_F(EdMolecule, EmptyTextsReadBackEmpty) {
  auto molecule = Drawn();
  molecule->Labels = {TLabelItem(1, 0, false, "Ph")};
  molecule->Labels[0].Text.clear();
  TMemStream stream;
  molecule->WriteToStream(stream);
  stream.SeekTo(0);
  auto read = TEdMolecule::CreateFromStream(stream);
  ASSERT_EQ(read->Labels.size(), 1u);
  EXPECT_EQ(read->Labels[0].Text, "");

  TMemStream record;
  record.WriteSmallInt(2);
  record.WriteShortStr("");
  record.SeekTo(0);
  const TNumString text = TNumString::Load(record);
  EXPECT_EQ(text.Number, 2);
  EXPECT_EQ(text.Text, "");
}

TEST_F(EdMolecule, ABlockOfABadSizeIsRefusedBeforeAllocating) {
  for (const std::int32_t size : {-1, 0, 3, 100000}) {
    TMemStream stream;
    stream.WriteLong(size);
    stream.WriteLong(0);
    stream.SeekTo(0);
    EXPECT_THROW(TBLOB::Load(stream), EFail) << size;
  }
  TMemStream good;
  good.WriteLong(6);
  good.WriteWord(0x1234);
  good.SeekTo(0);
  EXPECT_EQ(TBLOB::Load(good).Data.size(), 2u);
}

TEST_F(EdMolecule, QueriesTravelBothWays) {
  auto drawn = Drawn();
  drawn->SetAtomQueryText(4, "[N,P]");
  drawn->SetExtraLabel(3, "h0");
  auto query = TQueryMolecule::CreateFromEdMolecule(*drawn, false);
  ASSERT_TRUE(query->GetQueryAtom(4));
  EXPECT_EQ(query->GetQueryAtom(4)->AsText(), "4,L,[N,P]");
  EXPECT_EQ(query->GetHCountQuery(3), kNoHydrogens);
  query->SetAtomTag(1, kHCountQueryTag, 2);
  auto back = Drawn();
  query->ExportToEdMolecule(back.get(), false);
  EXPECT_EQ(back->GetAtomSymbol(4), "L ");
  EXPECT_EQ(back->GetExtraLabel(1), "nH>1");
  EXPECT_EQ(back->GetExtraLabel(3), "H0");
}

TEST_F(EdMolecule, DamagedStreamsFailCleanly) {
  auto molecule = Drawn();
  molecule->SetAtomLabelItem(0, "Ph", 3, true);
  molecule->SetAtomRadical(1, 2);
  molecule->SetAtomQueryText(4, "[N,P]");
  TMemStream stream;
  molecule->WriteToStream(stream);
  test::FuzzStreamReader(stream.ToString(), [](TBaseStream& in) { TEdMolecule::CreateFromStream(in); });
}

TEST(ConvertErrors, EachReasonHasItsMessage) {
  MolConvertErrorCode() = 0;
  const std::string general = MolConvertErrorText();
  EXPECT_FALSE(general.empty());
  for (const int code : {2, 16, 21, 27}) {
    MolConvertErrorCode() = static_cast<std::uint8_t>(code);
    EXPECT_NE(MolConvertErrorText(), general) << code;
  }
  for (const int code : {1, 17, 20, 28, 255}) {
    MolConvertErrorCode() = static_cast<std::uint8_t>(code);
    EXPECT_EQ(MolConvertErrorText(), general) << code;
  }
  ShowMolConvertError("");
  MolConvertErrorCode() = 0;
}

}  // namespace
}  // namespace ventrolo
