#include "base/file_masks.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

struct MaskCase {
  const char* name;
  const char* mask;
  bool matches;
};

TEST(MaskMatches, TableOfNamesAndMasks) {
  const MaskCase cases[] = {
      {"abc", "abc", true},
      {"abc", "a*c", true},
      {"ac", "a*c", true},
      {"a", "a*", true},
      {"anything.at.all", "*", true},
      {"ab", "abc", false},
      // A used-up name matches only when nothing but "*" is left of the mask.
      {"ab", "abc*", false},
      {"abc", "abc*", true},
      {"ab", "ab**", true},
      // The last segment must fit after what is already matched.
      {"abc", "ab*bc", false},
      {"abbc", "ab*bc", true},
      {"abxbc", "ab*bc", true},
      {"report.vt2", "*.vt2", true},
      {"report.vt2.bak", "*.vt2", false},
      {"a.b.mol", "*.mol", true},
      {"mol", "*.mol", false},
      {"x1y2z", "x?y?z", true},
      {"x1y2", "x?y?z", false},
      {"a1b22c", "a*b??c", true},
      {"a1bc", "a*b?c", false},
      {"one.two.three", "*.two.*", true},
      {"one.three", "*.two.*", false},
      {"Makefile", "*.*", true},
      {"", "*", false},
      {"abc", "", false},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(MaskMatches(c.name, c.mask, false), c.matches) << c.name << " against " << c.mask;
  }
}

TEST(MaskMatches, CaseIsIgnoredOnRequestInEveryScript) {
  EXPECT_TRUE(MaskMatches("A.MOL", "*.mol", true));
  EXPECT_FALSE(MaskMatches("A.MOL", "*.mol", false));
  EXPECT_TRUE(MaskMatches("Ärger.vt2", "ä*.VT2", true));
  EXPECT_TRUE(MaskMatches("Σπεκτρο.vt2", "σ?εκτρο.*", true));
  EXPECT_TRUE(MaskMatches("Отчёт.vt2", "отчЁт.vt2", true));
  // "?" is one character, also where it takes several bytes.
  EXPECT_TRUE(MaskMatches("é.mol", "?.mol", true));
}

TEST(MaskListMatches, AnyMaskOfTheListIgnoringCase) {
  EXPECT_TRUE(MaskListMatches("A.MOL", "*.vt2;*.mol"));
  EXPECT_TRUE(MaskListMatches("a.mol", "*.vt2; *.mol"));
  EXPECT_FALSE(MaskListMatches("a.sdf", "*.vt2;*.mol"));
  EXPECT_FALSE(MaskListMatches("a.sdf", ""));
  EXPECT_TRUE(SameFileName("/Data/Report.VT2", "/data/report.vt2"));
  EXPECT_FALSE(SameFileName("/data/report.vt2", "/data/report.vt"));
}

}  // namespace
}  // namespace ventrolo
