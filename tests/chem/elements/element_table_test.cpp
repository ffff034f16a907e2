#include "chem/elements/element_table.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"

namespace ventrolo {
namespace {

TEST(ElementTable, ElementZStandsAtZMinusOneAndTheHydrogenIsotopesFollow) {
  const TElementCollection& table = ElementTable();
  ASSERT_EQ(table.Count(), 120);
  for (std::int32_t position = 0; position < kDeuteriumPosition; ++position) {
    EXPECT_EQ(table.At(position)->AtomicNumber, position + 1) << table.At(position)->Symbol;
  }
  const struct {
    std::int32_t position;
    const char* symbol;
    std::int32_t number;
  } cases[] = {{kCarbonPosition, "C ", 6}, {kRutherfordiumPosition, "Rf", 104}, {kDubniumPosition, "Db", 105},
               {117, "Og", 118},           {kDeuteriumPosition, "D ", 1},       {kTritiumPosition, "T ", 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(table.At(c.position)->Symbol, c.symbol);
    EXPECT_EQ(table.At(c.position)->AtomicNumber, c.number) << c.symbol;
  }
  EXPECT_EQ(ElementByNumber(table, 1)->Symbol, "H ");
  EXPECT_EQ(table.At(120), nullptr);
  EXPECT_EQ(table.At(-1), nullptr);
}

TEST(ElementTable, StoredDocumentsKeepTheirOlderNumbering) {
  // Stored documents number D and T as 103 and 104, Rf and Db as 118 and 119; every other position as is.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{kDeuteriumPosition, 103},
                                                         {kTritiumPosition, 104},
                                                         {kRutherfordiumPosition, 118},
                                                         {kDubniumPosition, 119},
                                                         {kCarbonPosition, kCarbonPosition},
                                                         {105, 105},
                                                         {-1, -1}};
  for (const auto& [position, stored] : cases) {
    EXPECT_EQ(StoredElementPosition(position), stored) << position;
    EXPECT_EQ(StoredElementPosition(stored), position) << stored;
  }
}

TEST(ElementTable, HoldsRealWeightsAndHillRanks) {
  EXPECT_DOUBLE_EQ(FindElement("C")->Weight, 12.011);
  EXPECT_DOUBLE_EQ(FindElement("Cl")->Weight, 35.45);
  EXPECT_NEAR(FindElement("D")->Weight, 2.014102, 1e-6);
  EXPECT_EQ(FindElement("C")->FormulaRank, 1);
  EXPECT_EQ(FindElement("H")->FormulaRank, kHydrogenFormulaRank);
  // After C and H every element in alphabetical order.
  EXPECT_LT(FindElement("Br")->FormulaRank, FindElement("Cl")->FormulaRank);
  EXPECT_LT(FindElement("Cl")->FormulaRank, FindElement("N")->FormulaRank);
  EXPECT_LT(FindElement("N")->FormulaRank, FindElement("Na")->FormulaRank);
  EXPECT_LT(FindElement("H")->FormulaRank, FindElement("Ag")->FormulaRank);
  // The ranks "r" and "s" mark the editor's pseudo-elements.
  for (std::int32_t i = 0; i < ElementTable().Count(); ++i) {
    EXPECT_NE(ElementTable().At(i)->FormulaRank, 'r');
    EXPECT_NE(ElementTable().At(i)->FormulaRank, 's');
  }
}

TEST(ElementTable, FindsSymbolsWithAndWithoutCase) {
  std::int32_t carbon = ElementIndexOf("C", false);
  EXPECT_EQ(carbon, kCarbonPosition);
  EXPECT_EQ(ElementIndexOf("C ", false), carbon);
  EXPECT_EQ(ElementIndexOf("c", false), carbon);
  EXPECT_EQ(ElementIndexOf("", false), -1);
  EXPECT_EQ(ElementIndexOf("Cla", false), -1);
  EXPECT_EQ(ElementIndexOf("CL", true), -1);
  EXPECT_EQ(ElementIndexOf("CL", false), 16);
  EXPECT_EQ(ElementIndexOf("Cl", true), 16);
  EXPECT_EQ(ElementIndexOf("Xy", false), -1);
  EXPECT_EQ(AtomicNumberOf("Fe"), 26);
  EXPECT_EQ(AtomicNumberOf("Xy"), 0);
  EXPECT_TRUE(IsElementSymbol("na"));
  EXPECT_FALSE(IsElementSymbol("R"));
  EXPECT_TRUE(ElementStartsWith('c'));
  EXPECT_TRUE(ElementStartsWith('C'));
  EXPECT_FALSE(ElementStartsWith('J'));
  EXPECT_EQ(ElementByNumber(ElementTable(), 1)->Symbol, "H ");
  EXPECT_EQ(ElementByNumber(ElementTable(), 104)->Symbol, "Rf");
  EXPECT_EQ(ElementByNumber(ElementTable(), 0), nullptr);
}

TEST(ElementTable, GivesTheValencesAChemistExpects) {
  EXPECT_EQ(FindElement("C")->Valences, "4");
  EXPECT_EQ(FindElement("N")->Valences, "3,5");
  EXPECT_EQ(FindElement("S")->Valences, "2,4,6");
  EXPECT_EQ(FindElement("Fe")->FreeValences, "2,3");
  EXPECT_EQ(FindElement("Na")->FreeValences, "1");
}

TEST(ElementTable, RefusesAMalformedTextAndKeepsNothingOfIt) {
  EXPECT_THROW(TElementCollection::FromText("C\t6\t4\n"), EFail);
  EXPECT_THROW(TElementCollection::FromText("Cxx\t6\t4\t4\t1\t12\t0\t2\t14\tCarbon\n"), EFail);
  EXPECT_THROW(TElementCollection::FromText("C\tsix\t4\t4\t1\t12\t0\t2\t14\tCarbon\n"), EFail);
  EXPECT_THROW(TElementCollection::FromText("C\t6\t4\t4\t300\t12\t0\t2\t14\tCarbon\n"), EFail);
  TElementCollection small = TElementCollection::FromText("# comment\r\nC\t6\t4\t-\t1\tabc\t0\t2\t14\tCarbon\r\n");
  ASSERT_EQ(small.Count(), 1);
  EXPECT_EQ(small.At(0)->Symbol, "C ");
  EXPECT_EQ(small.At(0)->FreeValences, "");
  EXPECT_EQ(small.At(0)->Weight, 0);
}

TEST(ElementTable, FindsRecordsInsertedLater) {
  TElementCollection table;
  TElement pseudo;
  pseudo.Symbol = "Xx";
  table.Insert(pseudo);
  EXPECT_EQ(table.IndexOfSymbol("XX", false), 0);
  EXPECT_EQ(table.IndexOfSymbol("XX", true), -1);
}

}  // namespace
}  // namespace ventrolo
