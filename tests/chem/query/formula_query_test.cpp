#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "chem/elements/element_table.h"
#include "chem/query/formula_query.h"

namespace ventrolo {
namespace {

class FormulaQuery : public testing::Test {
 protected:
  void SetUp() override { RegisterChemElements(); }
};

TEST_F(FormulaQuery, TextsThatDoNotRead) {
  for (const char* text : {"C6H6", "C(2-1)", "C(2", "C,C2", "Xx3", ""}) {
    EXPECT_THROW(TQueryBrutto::Create(text), EFail) << text;
  }
}

TEST_F(FormulaQuery, CanonicalTexts) {
  EXPECT_EQ(TQueryBrutto::Create("C6 H(4-8),O(1-2)").Text(), "C(6),H(4-8),O(1-2)");
  EXPECT_EQ(TQueryBrutto::Create("C6;EXACT").Text(), "C(6);EXACT");
  EXPECT_EQ(TQueryBrutto::Create("Cl2 C").AsText(' ', true), "C Cl(2)");
}

TEST_F(FormulaQuery, ExactQueriesForbidWhatTheyDoNotList) {
  const TQueryBrutto withSodium = TQueryBrutto::Create("C6 Na(1);EXACT");
  EXPECT_EQ(withSodium.OtherMax, kUnlimitedOthers);
  const TQueryBrutto plain = TQueryBrutto::Create("C6 H(0-20) O;EXACT");
  EXPECT_EQ(plain.OtherMax, 0);
  EXPECT_TRUE(plain.Matches(TBruttoFormulaColl::CreateFromText("C6H12O", false, false)));
  EXPECT_FALSE(plain.Matches(TBruttoFormulaColl::CreateFromText("C6H12ON", false, false)));
  EXPECT_FALSE(plain.Matches(TBruttoFormulaColl::CreateFromText("C6H12OS", false, false)));
  const TQueryBrutto open = TQueryBrutto::Create("C(5-7) O");
  EXPECT_TRUE(open.Matches(TBruttoFormulaColl::CreateFromText("C6H12OS", false, false)));
  EXPECT_FALSE(open.Matches(TBruttoFormulaColl::CreateFromText("C8H12O", false, false)));
}

TEST_F(FormulaQuery, StreamForm) {
  const TQueryBrutto query = TQueryBrutto::Create("C6 ?(0-2);EXACT");
  TMemStream stream;
  query.Store(stream);
  stream.SeekTo(0);
  EXPECT_EQ(TQueryBrutto::Load(stream).Text(), query.Text());
  // The items travel in the stream form of a collection: its block, count, limit and delta first.
  constexpr std::uint8_t kCollectionBlock = 1;
  TMemStream small;
  TQueryBrutto::Create("C6 O(1-2)").Store(small);
  small.SeekTo(0);
  small.BeginReadValueBlockEmpty();
  EXPECT_EQ(small.BeginReadBlock(), kCollectionBlock);
  EXPECT_EQ(small.ReadLong(), 2);
  EXPECT_EQ(small.ReadLong(), 10);
  EXPECT_EQ(small.ReadLong(), 10);
  EXPECT_TRUE(small.IsOK());
}

TEST(WeightQuery, RangesKindsAndTexts) {
  const TQueryMW single = TQueryMW::Create("180", 0);
  EXPECT_EQ(single.AsText(), "179.99999..180.00001");
  EXPECT_TRUE(single.Matches(180));
  EXPECT_EQ(TQueryMW::Create("180;NOMINAL", 0).Kind, MassKind::Nominal);
  EXPECT_EQ(TQueryMW::Create("180;nominal;note", 0).Kind, MassKind::Nominal);
  EXPECT_EQ(TQueryMW::Create("180..181;monoisotopic", 0).AsText(), "180..181;monoisotopic");
  EXPECT_THROW(TQueryMW::Create("181..180", 0), EFail);
  EXPECT_THROW(TQueryMW::Create("heavy", 0), EFail);
  TMemStream stream;
  TQueryMW::Create("180..181;nominal", 0).Store(stream);
  stream.SeekTo(0);
  const TQueryMW loaded = TQueryMW::Load(stream);
  EXPECT_EQ(loaded.Kind, MassKind::Nominal);
  EXPECT_DOUBLE_EQ(loaded.HighMass, 181);
}

TEST(WeightQuery, ExactMassesAllowTheNarrowerTolerance) {
  for (const char* text : {"180;monoisotopic", "180;nominal"}) {
    const TQueryMW query = TQueryMW::Create(text, 0);
    EXPECT_DOUBLE_EQ(query.LowMass, 180 - 1e-7) << text;
    EXPECT_DOUBLE_EQ(query.HighMass, 180 + 1e-7) << text;
  }
  EXPECT_DOUBLE_EQ(TQueryMW::Create("180;monoisotopic", 0.5).HighMass, 180.5) << "a wider tolerance stands";
}

TEST(WeightQuery, AnEarlierFormWithoutExtendedMassesReadsAsFormulaWeight) {
  TMemStream stream;
  constexpr std::uint8_t kNoExtendedMasses = 0;
  stream.BeginWriteReserved(1);
  stream.WriteSingle(179.5F);
  stream.WriteSingle(180.5F);
  stream.EndWriteReserved(&kNoExtendedMasses, 1);
  stream.SeekTo(0);
  const TQueryMW loaded = TQueryMW::Load(stream);
  EXPECT_EQ(loaded.Kind, MassKind::Average);
  EXPECT_DOUBLE_EQ(loaded.LowMass, 179.5);
  EXPECT_DOUBLE_EQ(loaded.HighMass, 180.5);
}

}  // namespace
}  // namespace ventrolo
