#include <gtest/gtest.h>

#include "chem/molfile/sdf_records.h"

namespace ventrolo {
namespace {

TEST(PolymerLabels, LabelsMapToSgroupTypes) {
  struct Case {
    const char* label;
    const char* type;
    const char* subtype;
    std::int32_t component;
    const char* subscript;
    bool mapped;
  };
  const Case cases[] = {
      {"", "GEN", "", 0, "", true},     {" Alt ", "COP", "ALT", 0, "", true},   {"BLK", "COP", "BLO", 0, "", true},
      {"anyp", "ANY", "", 0, "", true}, {"xl", "CRO", "", 0, "", true},         {"f", "FOR", "", 0, "", true},
      {"c", "COM", "", 0, "", true},    {"c2", "COM", "", 2, "", true},         {"c+2", "COM", "", 2, "", true},
      {"c0", "SRU", "", 0, "c", false}, {"c1000", "SRU", "", 0, "c", false},    {"n", "SRU", "", 0, "n", true},
      {"x", "SRU", "", 0, "x", true},   {"xy", "SRU", "", 0, "x", false},       {"3", "MUL", "", 0, "3", true},
      {"+3", "MUL", "", 0, "+3", true}, {"32767", "MUL", "", 0, "32767", true}, {"40000", "GEN", "", 0, "", false},
      {"0", "GEN", "", 0, "", false},   {"-2", "GEN", "", 0, "", false},        {"2x", "GEN", "", 0, "", false},
  };
  for (const Case& c : cases) {
    const SgroupTypeOfLabel result = PolymerLabelToSgroupType(c.label);
    EXPECT_EQ(result.type, c.type) << c.label;
    EXPECT_EQ(result.subtype, c.subtype) << c.label;
    EXPECT_EQ(result.componentNumber, c.component) << c.label;
    EXPECT_EQ(result.subscript, c.subscript) << c.label;
    EXPECT_EQ(result.mapped, c.mapped) << c.label;
  }
}

TEST(PolymerLabels, SgroupsGiveTheirLabelsBack) {
  const auto label = [](const char* type, const char* subtype, std::int32_t component, const char* subscript) {
    TSDFPolymer polymer(1);
    polymer.SgroupType = type;
    polymer.Subtype = subtype;
    polymer.ComponentNumber = component;
    polymer.Subscript = subscript;
    return polymer.GetLabel();
  };
  EXPECT_EQ(label("COM", "", 0, ""), "c");
  EXPECT_EQ(label("COM", "", 12, ""), "c12");
  EXPECT_EQ(label("COP", "RAN", 0, ""), "ran");
  EXPECT_EQ(label("COP", "", 0, ""), "co");
  EXPECT_EQ(label("SRU", "", 0, "m"), "m");
  EXPECT_EQ(label("SRU", "", 0, ""), "n");
  EXPECT_EQ(label("MUL", "", 0, "3"), "3");
  EXPECT_EQ(label("DAT", "", 0, "x"), "");
  TSDFPolymer own(1);
  own.SgroupType = "SRU";
  own.OwnLabel = "xyz";
  EXPECT_EQ(own.GetLabel(), "xyz");

  TSDFPolymer multiple(2);
  multiple.SgroupType = "MUL";
  EXPECT_TRUE(multiple.IsPolymer());
  multiple.ParentAtoms = {1};
  EXPECT_FALSE(multiple.IsPolymer());
  multiple.SgroupType = "SUP";
  multiple.ParentAtoms.clear();
  EXPECT_FALSE(multiple.IsPolymer());

  EXPECT_EQ(ConnectivityFromLabel("hh"), "HH");
  EXPECT_EQ(ConnectivityFromLabel("HH"), "HT");
  EXPECT_EQ(ConnectivityFromLabel(""), "HT");
}

TEST(EndSets, TheHighestPseudoAtomIsTheFirstOfEqualOnes) {
  TSDFMarkushEtcColl records;
  EXPECT_EQ(records.HighestAtom(), nullptr);
  for (const auto& [number, atom] : {std::pair{1, 7}, std::pair{2, 9}, std::pair{3, 9}}) {
    auto record = std::make_unique<TSDFDeloc>(number);
    record->PseudoAtom = atom;
    records.Insert(std::move(record));
  }
  ASSERT_NE(records.HighestAtom(), nullptr);
  EXPECT_EQ(records.HighestAtom()->Number, 2);
  const TSDFMarkushEtcColl copy(records);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_TRUE(copy.At(0).IsDeloc());
  EXPECT_EQ(copy.FindByAtom(9)->Number, 2);
}

}  // namespace
}  // namespace ventrolo
