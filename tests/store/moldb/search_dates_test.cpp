#include "store/moldb/search_dates.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/dates.h"
#include "store/moldb/record_vocabulary.h"
#include "support/fixed_clock.h"

namespace ventrolo {
namespace {

TEST(SearchDates, TypedDatesBecomeWordsDates) {
  const test::FixedLocalClock clock(test::LocalTimeAt(2024, 3, 15, 9, 0, 0, 0));
  struct Case {
    std::string_view typed;
    std::string_view words;  // empty: no date
  };
  const Case cases[] = {{"today", "15 March 2024"},
                        {"Today", "15 March 2024"},
                        {"TOMORROW", "16 March 2024"},
                        {"yesterday", "14 March 2024"},
                        {"tomato", "16 March 2024"},
                        {"05/01/2003", "5 January 2003"},
                        {"5.1.2003", "5 January 2003"},
                        {"2003-01-05", "5 January 2003"},
                        {"07/04", "7 April 2024"},
                        {"5 January 2003", "5 January 2003"},
                        {"5 january 2003", ""},
                        {"32 January 2003", ""},
                        {"soon", ""}};
  for (const Case& c : cases) {
    std::string text(c.typed);
    EXPECT_EQ(NormalizeDateText(text), !c.words.empty()) << c.typed;
    if (!c.words.empty()) {
      EXPECT_EQ(text, c.words) << c.typed;
    }
  }
  EXPECT_EQ(DateValueDayNumber("1 January 1900"), 0);
  EXPECT_EQ(DateValueDayNumber("31 February 2003"), kNoDayNumber);
  EXPECT_EQ(DateValueDayNumber("32 January 2003"), kNoDayNumber);
  int year = 49;
  ExpandYear("dd/mm/yy", year);
  EXPECT_EQ(year, 2049);
  year = 50;
  ExpandYear("dd/mm/yy", year);
  EXPECT_EQ(year, 1950);
  year = 7;
  ExpandYear("d/m/y", year);
  EXPECT_EQ(year, 2027);
}

TEST(RecordVocabulary, RolesAndQuantityKinds) {
  EXPECT_EQ(RoleFromText("other"), ReactionRole::Other);
  EXPECT_EQ(RoleToText(ReactionRole::Other), "");
  EXPECT_EQ(RoleToText(ReactionRole::Solvent), "Solvent");
  EXPECT_TRUE(IsReactantText("REACTANT"));
  EXPECT_TRUE(IsReactantText("reagent"));
  EXPECT_FALSE(IsReactantText("Product"));

  QuantityKind kind = QuantityKind::Mass;
  EXPECT_TRUE(CheckQuantityKind(kind, "m", false));
  EXPECT_FALSE(CheckQuantityKind(kind, "V", false));
  EXPECT_TRUE(CheckQuantityKind(kind, "mol", false));
  EXPECT_EQ(kind, QuantityKind::Mass);
  EXPECT_TRUE(CheckQuantityKind(kind, "n", true));
  EXPECT_EQ(kind, QuantityKind::Amount);
  EXPECT_FALSE(BothPositive(1, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(MassIonKindNames()[4], "[M+H]+");
}

}  // namespace
}  // namespace ventrolo
