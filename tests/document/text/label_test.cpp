#include <gtest/gtest.h>

#include <set>

#include "base/chem_texts.h"
#include "document/text/label/chem_label_items.h"
#include "document/text/rtf/rtf_conversions.h"
#include "document/text/rtf/rtf_reader.h"
#include "text_fixture.h"

namespace ventrolo::test {
namespace {

/// The element symbols the labels below use.
class TestElements : public IElementSymbols {
 public:
  std::string FindElementSymbol(std::string_view text) const override {
    static const std::set<std::string, std::less<>> symbols = {"H", "C", "N", "O", "S", "Ca", "Cl", "Na", "P"};
    return symbols.contains(text) ? std::string(text) : std::string();
  }
};

class Labels : public TextFixture {
 protected:
  void SetUp() override {
    SetElementSymbols(&elements_);
    // CO2Et is written EtO2C from the right: the ester group and the ethyl swap places.
    SetLabelAbbreviations({{"CO2Et", "EtO2C", {3, 4, 2, 0, 1}}});
  }
  void TearDown() override {
    SetElementSymbols(nullptr);
    SetLabelAbbreviations({});
  }
  /// The runs of one style across the lines of the text (a label text is narrow and breaks anywhere).
  static std::vector<std::pair<std::string, std::uint16_t>> Runs(const TFormatText& text) {
    std::vector<std::pair<std::string, std::uint16_t>> runs;
    for (const auto& paragraph : text) {
      for (const auto& line : *paragraph) {
        for (const auto& block : *line) {
          if (block->IsEmpty()) continue;
          const std::uint16_t style = block->Font->Info().Style;
          if (!runs.empty() && runs.back().second == style) {
            runs.back().first += block->View();
          } else {
            runs.emplace_back(block->GetText(), style);
          }
        }
      }
    }
    return runs;
  }
  static std::string Convert(std::string_view label, bool toNormal, int expected = 1) {
    std::int32_t caret = 0;
    std::string result;
    std::vector<int> sources;
    EXPECT_EQ(ConvertLabel(label, toNormal, caret, result, sources), expected) << label;
    EXPECT_EQ(sources.size(), result.size()) << label;
    return result;
  }

  TestElements elements_;
};

TEST_F(Labels, TurnIntoEachOtherInBothDirections) {
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"OH", "HO"},     {"NH2", "H2N"},     {"COOH", "HOOC"},     {"CH2OH", "HOH2C"},
      {"SO3H", "HO3S"}, {"CO2Et", "EtO2C"}, {"(CH2)3", "(H2C)3"}, {"CH2Cl", "ClH2C"},
  };
  for (const auto& [normal, mirrored] : pairs) {
    EXPECT_EQ(Convert(normal, false), mirrored);
    EXPECT_EQ(Convert(mirrored, true), normal);
  }
  EXPECT_EQ(Convert("NH4+", false), "H4N+") << "count and charge go with the hydrogens into the nitrogen";
  EXPECT_EQ(Convert("HH", false), "H2");
  EXPECT_EQ(Convert("H4N+", true), "NH4+") << "the charge closes the item, after its hydrogens";
  EXPECT_EQ(Convert("NH4+", true), "NH4+") << "a hydrogen that follows nothing stays with its atom";
}

TEST_F(Labels, UnreadableLabelsStayAsTheyAre) {
  for (const std::string_view label : {"xyz", "Qq", ")C(", "C(H", "\"open", "+C", "C#", "[+R]", "  ", ""}) {
    EXPECT_EQ(Convert(label, false, -1), label);
  }
}

TEST_F(Labels, TheCaretStaysOnItsCharacter) {
  std::int32_t caret = 0;  // on the C of COOH
  std::string result;
  std::vector<int> sources;
  ASSERT_EQ(ConvertLabel("COOH", false, caret, result, sources), 1);
  EXPECT_EQ(result, "HOOC");
  EXPECT_EQ(result[static_cast<std::size_t>(result.size() - 1 - caret)], 'C') << "counted from the right";
  EXPECT_EQ(sources, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(Labels, HydrogenRunsCollapse) {
  EXPECT_EQ(CollapseHydrogenRuns("CHHHOH"), "CH3OH");
  EXPECT_EQ(CollapseHydrogenRuns("CHH"), "CH2");
  std::string result;
  std::vector<int> sources;
  ASSERT_EQ(ConvertLabelWithHydrogens("CHHOH", false, result, sources), 1);
  EXPECT_EQ(result, "HOH2C");
  EXPECT_EQ(sources, (std::vector<int>{4, 3, 1, 2, 0})) << "sources index the label as given";
}

TEST_F(Labels, FormulaTextGetsItsScriptsAndComesBackAsTheLabel) {
  TStyledText read = RtfToFormatText(TextToRtf("NH4+", nullptr, nullptr));
  ASSERT_TRUE(read);
  EXPECT_EQ(Runs(*read.Text), (std::vector<std::pair<std::string, std::uint16_t>>{
                                  {"NH", 0}, {"4", kFontSubscript}, {"+", kFontSuperscript}}));
  for (const std::string_view label : {"NH4+", "SO4~", "Ca2+", "H2O", "2H2O"}) {
    EXPECT_EQ(RtfToPlainText(TextToRtf(label, nullptr, nullptr)), label);
  }
  TStyledText water = RtfToFormatText(TextToRtf("2H2O", nullptr, nullptr));
  EXPECT_EQ(Runs(*water.Text).front().first, "2H") << "a leading count stays normal";
}

TEST_F(Labels, AnRtfLabelKeepsTheFormattingOfEachCharacter) {
  std::string rtf;
  ASSERT_TRUE(ConvertRtfLabel(TextToRtf("CH2OH", nullptr, nullptr), false, rtf));
  TStyledText read = RtfToFormatText(rtf);
  ASSERT_TRUE(read);
  EXPECT_EQ(Runs(*read.Text),
            (std::vector<std::pair<std::string, std::uint16_t>>{{"HOH", 0}, {"2", kFontSubscript}, {"C", 0}}));
  EXPECT_FALSE(ConvertRtfLabel(TextToRtf("xyz", nullptr, nullptr), false, rtf));
}

TEST_F(Labels, ConversionsBetweenRtfAndPlainText) {
  EXPECT_FALSE(IsPlainText("  {\\rtf1 x}"));
  EXPECT_TRUE(IsPlainText(""));
  EXPECT_TRUE(IsPlainText("{\\RTF x}"));
  EXPECT_EQ(CollapseBlankLines("a\r\n\r\n\r\nb"), "a\r\nb");
  EXPECT_EQ(CollapseBlankLines("\r\n"), "");
  EXPECT_EQ(PlainTextOf("{\\rtf1 one\\par\\par two\\par}", true), "one\r\ntwo");
  const std::string indexed = MakeIndexedLabelRtf(3, true, nullptr);
  TStyledText read = RtfToFormatText(indexed);
  ASSERT_TRUE(read);
  EXPECT_EQ(Runs(*read.Text), (std::vector<std::pair<std::string, std::uint16_t>>{{"R", 0}, {"3", kFontSuperscript}}));
  EXPECT_EQ(RtfToPlainText(FormatLabelRtf(TextToRtf("SO4~", nullptr, nullptr), Font(28, kFontBold, "Arial"))), "SO4~");
}

}  // namespace
}  // namespace ventrolo::test
