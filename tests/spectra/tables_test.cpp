#include <gtest/gtest.h>

#include <algorithm>

#include "spectra/nuclei.h"
#include "spectra/vocabulary.h"

namespace ventrolo::test {
namespace {

TEST(NucleiTest, TableRunsByMassWithTheHigherCodeFirst) {
  InitAllNuclei();
  const TAllNuclei& nuclei = AllNuclei();
  ASSERT_EQ(nuclei.Count(), 119);
  EXPECT_EQ(nuclei.At(0)->Code, kNucleusUnknown);
  EXPECT_EQ(nuclei.At(0)->MassNumber, 0);
  EXPECT_EQ(nuclei.At(118)->Name(), "235U");
  EXPECT_EQ(kNucleusNames[kNucleus13C], "13C");
  EXPECT_EQ(kNucleusNames[kNucleus15N], "15N");
  EXPECT_EQ(kNucleusNames[kNucleus31P], "31P");
  const auto position = [&nuclei](std::string_view name) {
    for (int i = 0; i < nuclei.Count(); ++i) {
      if (nuclei.At(i)->Name() == name) return i;
    }
    return -1;
  };
  for (const auto& [first, second] : {std::pair{"3He", "3H"},
                                      {"87Sr", "87Rb"},
                                      {"113In", "113Cd"},
                                      {"115Sn", "115In"},
                                      {"123Te", "123Sb"},
                                      {"187Os", "187Re"}}) {
    EXPECT_EQ(position(first) + 1, position(second)) << first;
  }
  EXPECT_EQ(NucleusMassNumber("199Hg"), 199);
  EXPECT_EQ(NucleusMassNumber("6Li"), 6);
  EXPECT_EQ(NucleusMassNumber("UNKNOWN"), 0);
  FreeAllNuclei();
}

TEST(VocabularyTest, TablesKeepTheirLengthsAndEnds) {
  EXPECT_EQ(kSpecParamFieldNames.size(), 32u);
  EXPECT_EQ(kSpecParamFieldNames.back(), "SpectrumType");
  EXPECT_EQ(kHeaderFieldNames.size(), 19u);
  EXPECT_EQ(kHeaderFieldNames.back(), "JDataAlias");
  EXPECT_EQ(kProcessingOpNames.size(), 90u);
  EXPECT_EQ(std::count(kProcessingOpNames.begin(), kProcessingOpNames.end(), ""), 1);
  EXPECT_EQ(kMultipletNames.size(), 25u);
  for (const std::string_view first : {kDefineModeChoices[0], kPeakModeChoices[0], kAssignModeChoices[0]}) {
    EXPECT_EQ(first, "Ask");
  }
}

}  // namespace
}  // namespace ventrolo::test
