#include "chem/elements/table_streams.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "support/reader_fuzz.h"

namespace ventrolo {
namespace {

TEST(TableStreams, ElementTableRoundTrips) {
  TMemStream stream;
  StoreElementTable(stream, ElementTable());
  stream.SeekTo(0);
  std::unique_ptr<TElementCollection> back = LoadElementCollection(stream);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Count(), ElementTable().Count());
  for (std::int32_t i = 0; i < back->Count(); ++i) {
    const TElement& a = *back->At(i);
    const TElement& b = *ElementTable().At(i);
    EXPECT_EQ(a.Symbol, b.Symbol);
    EXPECT_EQ(a.AtomicNumber, b.AtomicNumber);
    EXPECT_EQ(a.Valences, b.Valences);
    EXPECT_EQ(a.ExtraText1, b.ExtraText1);
    EXPECT_EQ(a.FormulaRank, b.FormulaRank);
    EXPECT_EQ(a.Weight, b.Weight);
  }
  EXPECT_EQ(back->IndexOfSymbol("cl", false), 16);
}

TEST(TableStreams, IsotopeDataAndTableRoundTrip) {
  TMemStream stream;
  StoreAtomsMassData(stream, *GetAtomsMassData());
  stream.SeekTo(0);
  std::unique_ptr<TAtomsMassData> data = LoadAtomsMassData(stream);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Entry(6)->size(), GetAtomsMassData()->Entry(6)->size());
  EXPECT_EQ((*data->Entry(6))[5].MassText, "13.00335484");
  EXPECT_NEAR((*data->Entry(6))[6].HalfLife, 5729.99 * 31536000.0, 1e3);

  TMemStream table;
  StoreIsotopeTable(table, GetIsotopeTable());
  table.SeekTo(0);
  std::unique_ptr<TIsotopeTable> loaded = LoadIsotopeTable(table);
  ASSERT_TRUE(loaded);
  const TIsotopeElement* chlorine = loaded->FindBySymbol("CL");
  ASSERT_NE(chlorine, nullptr);
  EXPECT_EQ(chlorine->AtomicWeight, 0);
  EXPECT_NEAR(chlorine->Isotopes->MainIsotopeMass(), 34.96885268, 1e-8);
  EXPECT_EQ(chlorine->Isotopes->At(0)->MassNumber, GetIsotopeTable().FindBySymbol("Cl")->Isotopes->At(0)->MassNumber);

  TMemStream truncated;
  StoreAtomsMassData(truncated, *GetAtomsMassData());
  truncated.SeekTo(truncated.GetSize() / 2);
  truncated.Truncate();
  truncated.SeekTo(0);
  EXPECT_FALSE(LoadAtomsMassData(truncated));
}

TEST(TableStreams, DamagedTablesFailCleanly) {
  TElementCollection small = TElementCollection::FromText("C\t6\t4\t4\t1\t12.011\t0\t2\t14\tCarbon\n");
  TMemStream stream;
  StoreElementTable(stream, small);
  stream.SeekTo(0);
  test::FuzzStreamReader(stream.ReadBytes(static_cast<std::size_t>(stream.GetSize())),
                         [](TBaseStream& s) { LoadElementCollection(s); });
}

}  // namespace
}  // namespace ventrolo
