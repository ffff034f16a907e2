#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/text_file.h"
#include "chem/molfile/v3000_line.h"
#include "molfile_fixture.h"

namespace ventrolo {
namespace {

using test::LinesOf;
using test::Written;

std::unique_ptr<TMolFile> ReadMolfile(std::string_view text) {
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
  return TMolFile::Read(*file, false, nullptr);
}

std::string V3000File(std::string_view atoms, std::string_view rest = "") {
  return "\n\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS 1 0 0 0 0\n"
         "M  V30 BEGIN ATOM\n" +
         std::string(atoms) + "M  V30 END ATOM\n" + std::string(rest) + "M  V30 END CTAB\nM  END\n";
}

TEST(V3000Line, LongLinesAreSplitAndJoinedBack) {
  const std::string exact(73, 'a');
  auto lines = LinesOf(Written([&](TTextFile& file) { WriteV3000Line(file, exact); }));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 80u);
  const std::string longer = std::string(70, 'b') + "12345";
  lines = LinesOf(Written([&](TTextFile& file) { WriteV3000Line(file, longer); }));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 80u);
  EXPECT_EQ(lines[0].back(), '-');
  std::string joined;
  for (const std::string& line : lines) JoinV3000Line(TMolProperty(line), joined);
  EXPECT_EQ(joined, longer);
}

TEST(V3000Line, WordsKeepTheirValueAndTheirText) {
  TV3000Line line(R"(1 "a ""b"" c" 0 KEY=(3 1 2 3) CHG=1 MASS=13 ODD=x_y|z)");
  std::string word;
  ASSERT_TRUE(line.ScanWord(word));
  ASSERT_TRUE(line.ScanWord(word));
  EXPECT_EQ(word, R"(a "b" c)");
  std::string value;
  ASSERT_TRUE(line.TakeKeyValue("CHG", value));
  EXPECT_EQ(value, "1");
  std::vector<std::int32_t> list;
  EXPECT_TRUE(TV3000Line("KEY=(3 1 2 3)").TakeKeyIntArray("KEY", list));
  EXPECT_EQ(list, (std::vector<std::int32_t>{1, 2, 3}));
  TV3000Line mismatch("KEY=(3 1 2)");
  EXPECT_FALSE(mismatch.TakeKeyIntArray("KEY", list));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(mismatch.Rest().empty());
  ASSERT_TRUE(line.ScanWord(word));
  EXPECT_EQ(line.Rest(), "KEY=(3 1 2 3) MASS=13 ODD=x_y|z");
}

TEST(V3000Line, QuotingProtectsWhatReadingWouldChange) {
  EXPECT_EQ(QuoteV3000("C"), "C");
  EXPECT_EQ(QuoteV3000(" a b "), "\"a b\"");
  EXPECT_EQ(QuoteV3000("C(O)CH3"), "\"C(O)CH3\"");
  EXPECT_EQ(QuoteV3000("COO-"), "\"COO-\"");
  EXPECT_EQ(QuoteV3000("say \"x\""), "\"say \"\"x\"\"\"");
  EXPECT_EQ(QuoteV3000("   "), "");
  for (const std::string text : {"C(O)CH3", "COO-", "a_b|c", "two words"}) {
    const std::string line = "1 " + QuoteV3000(text) + " 0";
    const auto lines = LinesOf(Written([&](TTextFile& file) { WriteV3000Line(file, line); }));
    std::string joined;
    for (const std::string& physical : lines) JoinV3000Line(TMolProperty(physical), joined);
    TV3000Line read(joined);
    std::string word;
    read.ScanWord(word);
    read.ScanWord(word);
    EXPECT_EQ(word, text);
  }
}

TEST(V3000Table, UnknownFieldsLinesAndBlocksAreWrittenBackAsRead) {
  auto molfile =
      ReadMolfile(V3000File("M  V30 1 \"C(O)CH3\" 0 0 0 0 KEY=(2 1 5) NOTE=\"a b\"\n",
                            "M  V30 BEGIN COLLECTION\nM  V30 MDLV30/STEABS ATOMS=(1 1)\nM  V30 END COLLECTION\n"
                            "M  V30 ODD LINE\n"));
  ASSERT_TRUE(molfile->Table->V3000);
  EXPECT_EQ(molfile->Table->V3000->Atoms[0].Type, "C(O)CH3");
  const std::string text = Written([&](TTextFile& file) { molfile->Write(file, false); });
  EXPECT_NE(text.find("M  V30 1 \"C(O)CH3\" 0 0 0 0 KEY=(2 1 5) NOTE=\"a b\"\n"), std::string::npos);
  EXPECT_NE(text.find("M  V30 BEGIN COLLECTION\nM  V30 MDLV30/STEABS ATOMS=(1 1)\nM  V30 END COLLECTION\n"),
            std::string::npos);
  EXPECT_NE(text.find("M  V30 ODD LINE\n"), std::string::npos);
  EXPECT_EQ(text.find("BEGIN CTAB"), text.rfind("BEGIN CTAB"));
  EXPECT_EQ(text.find("M  END"), text.rfind("M  END"));
  EXPECT_NE(text.find("M  V30 BEGIN BOND\nM  V30 END BOND\n"), std::string::npos);
}

TEST(V3000Table, AChargeBeyondTheFormatsRangeIsAReadError) {
  EXPECT_EQ(ReadMolfile(V3000File("M  V30 1 N 0 0 0 0 CHG=-15\n"))->Table->V3000->Atoms[0].CHG, -15);
  for (const char* charge : {"-2147483648", "16", "2147483647"}) {
    const auto molfile = ReadMolfile(V3000File(std::string("M  V30 1 N 0 0 0 0 CHG=") + charge + "\n"));
    EXPECT_FALSE(molfile->Table->V3000) << charge;
    EXPECT_NE(molfile->Table->V3000Failure.find(std::string("a charge of ") + charge + " on atom 1"), std::string::npos)
        << molfile->Table->V3000Failure;
  }
}

TEST(V3000Table, ADefaultLineGoesToTheSgroupAfterIt) {
  TCTab3000 table;
  table.Atoms.emplace_back(1);
  TSGroup3000 group(1);
  group.IsDefault = true;
  group.ClassName = "A B";
  group.Polymer.SgroupType = "SRU";
  group.Polymer.Atoms = {1};
  group.Polymer.BracketCoords = {0, 0, 0, 1};
  table.AddSgroup(group);
  const std::string text = Written([&](TTextFile& file) { table.Write(file, false); });
  EXPECT_NE(text.find("M  V30 DEFAULT CLASS=\"A B\"\nM  V30 1 SRU 0"), std::string::npos);
  auto molfile = ReadMolfile("\n\n\n  0  0  0     0  0            999 V3000\n" + text);
  ASSERT_TRUE(molfile->Table->V3000);
  ASSERT_EQ(molfile->Table->V3000->Sgroups.size(), 1u);
  const TSGroup3000& read = molfile->Table->V3000->Sgroups[0];
  EXPECT_TRUE(read.IsDefault);
  EXPECT_EQ(read.ClassName, "A B");
  EXPECT_EQ(read.Polymer.BracketCoords, (std::vector<float>{0, 0, 0, 1}));
}

TEST(V3000Table, EndSetsAndTheirListsRoundTrip) {
  auto molfile =
      ReadMolfile(V3000File("M  V30 1 C 0 0 0 0 QORMARKUSH=(3 1 2 3) QORDELOC=(2 1 1)\n"
                            "M  V30 2 C 0 0 0 0 QORDELOC=(3 9 1 4)\n"));
  const TCTab3000& table = *molfile->Table->V3000;
  ASSERT_TRUE(table.MarkushRecords);
  EXPECT_EQ(table.MarkushRecords->At(0).Atoms, (std::vector<std::int32_t>{2, 3}));
  ASSERT_TRUE(table.DelocRecords);
  ASSERT_EQ(table.DelocRecords->Count(), 1);
  EXPECT_EQ(table.DelocRecords->At(0).PseudoAtom, 9);
  EXPECT_FALSE(molfile->Table->IsFlat());
}

TEST(V3000Table, AnExcludingAtomListReadsQuotedOrNot) {
  for (const char* type : {"NOT [N,O]", "\"NOT [N,O]\""}) {
    auto molfile = ReadMolfile(V3000File(std::string("M  V30 1 ") + type + " 1.5 0 0 0 CHG=1\n"));
    ASSERT_TRUE(molfile->Table->V3000) << type << molfile->Table->V3000Failure;
    const TAtomLine3000& atom = molfile->Table->V3000->Atoms[0];
    EXPECT_EQ(atom.Type, "NOT [N,O]") << type;
    EXPECT_FLOAT_EQ(atom.X, 1.5f) << type;
    EXPECT_EQ(atom.CHG, 1) << type;
  }
}

TEST(V3000Table, ABodyThatDoesNotParseLeavesTheTableWithoutIt) {
  auto molfile = ReadMolfile(V3000File("M  V30 x C 0 0 0 0\n"));
  EXPECT_TRUE(molfile->IsV3000());
  EXPECT_FALSE(molfile->Table->V3000);
  EXPECT_FALSE(molfile->Table->V3000Failure.empty());
  // A body cut short inside a block is no table, whatever it holds so far.
  const std::string whole = V3000File("M  V30 1 C 0 0 0 0\n");
  const std::string cut = whole.substr(0, whole.find("M  V30 END ATOM"));
  EXPECT_FALSE(ReadMolfile(cut)->Table->V3000);
  EXPECT_FALSE(ReadMolfile(whole.substr(0, whole.find("M  V30 END CTAB")))->Table->V3000);
  EXPECT_TRUE(ReadMolfile(whole)->Table->V3000);
}

TEST(V3000Table, SgroupFieldsReadIntoTheirPolymerAndAnObj3DBlockIsCounted) {
  const std::string sgroups =
      "M  V30 BEGIN SGROUP\n"
      "M  V30 1 SRU 0 ATOMS=(1 1) SUBTYPE=alt CONNECT=ht LABEL=n MULT=4 BRKTYP=paren QORLAB=own -\n"
      "M  V30 BRKXYZ=(9 1 2 0 3 4 0 0 0 0) BRKXYZ=(4 5 6 0 7) BRKXYZ=(9 8 9 0 8 9 0 0 0 0) ODD=1\n"
      "M  V30 2 MUL 0 ATOMS=(1 1) MULT=3 BRKTYP=BRACE\n"
      "M  V30 END SGROUP\n";
  const std::string obj3d = "M  V30 BEGIN OBJ3D\nM  V30 first\nM  V30 second\nM  V30 END OBJ3D\n";
  auto molfile = ReadMolfile(V3000File("M  V30 1 C 0 0 0 0\n", obj3d + sgroups));
  ASSERT_TRUE(molfile->Table->V3000) << molfile->Table->V3000Failure;
  const TCTab3000& table = *molfile->Table->V3000;
  ASSERT_EQ(table.Sgroups.size(), 2u);
  const TSDFPolymer& unit = table.Sgroups[0].Polymer;
  EXPECT_EQ(unit.Subtype, "ALT");
  EXPECT_EQ(unit.Connectivity, "HT");
  EXPECT_EQ(unit.Subscript, "n");  // LABEL wins over MULT
  EXPECT_EQ(unit.BracketStyle, 1);
  EXPECT_EQ(unit.OwnLabel, "own");
  // The z values go; a list of fewer than five values ends the taking and stays with the rest.
  EXPECT_EQ(unit.BracketCoords, (std::vector<float>{1, 2, 3, 4}));
  EXPECT_NE(table.Sgroups[0].Rest.find("BRKXYZ=(9 8 9"), std::string::npos) << table.Sgroups[0].Rest;
  EXPECT_NE(table.Sgroups[0].Rest.find("ODD=1"), std::string::npos);
  EXPECT_EQ(table.Sgroups[1].Polymer.Subscript, "3");
  EXPECT_EQ(table.Sgroups[1].Polymer.BracketStyle, 2);
  EXPECT_EQ(table.Sgroups[1].Polymer.Connectivity, "EU");

  const std::string text = Written([&](TTextFile& file) { molfile->Write(file, false); });
  EXPECT_NE(text.find("M  V30 COUNTS 1 0 2 2 0\n"), std::string::npos) << text;
  // A multiple group drawn once goes out as a repeating unit whose count travels in its own label.
  EXPECT_NE(text.find("M  V30 2 SRU 0 ATOMS=(1 1) BRKTYP=BRACE QORLAB=3"), std::string::npos) << text;
  EXPECT_LT(text.find("M  V30 END SGROUP"), text.find("M  V30 BEGIN OBJ3D\nM  V30 first\nM  V30 second\n"));

  // A second block of a kind the table holds once is no table.
  for (const std::string& twice :
       {obj3d + obj3d, sgroups + sgroups,
        std::string("M  V30 BEGIN BOND\nM  V30 END BOND\nM  V30 BEGIN BOND\nM  V30 END BOND\n")}) {
    auto doubled = ReadMolfile(V3000File("M  V30 1 C 0 0 0 0\n", twice));
    EXPECT_FALSE(doubled->Table->V3000) << twice;
  }
}

TEST(V3000Table, BondConfigurationsBecomeStereoValues) {
  constexpr std::int32_t kPlain = 0;
  struct Case {
    std::int32_t type, cfg, stereo;
  };
  const Case cases[] = {
      {v2000::kSingle, v3000::kCfgUp, v2000::kStereoUp},
      {v2000::kSingle, v3000::kCfgDown, v2000::kStereoDown},
      {v2000::kSingle, v3000::kCfgEither, v2000::kStereoEither},
      {v2000::kDouble, v3000::kCfgEither, v2000::kStereoEitherDouble},
      {v2000::kDouble, v3000::kCfgNone, kPlain},
      // Values the format does not define, as some writers give them: no configuration is asserted.
      {v2000::kDouble, 4, v2000::kStereoEitherDouble},
      {v2000::kDouble, -1, v2000::kStereoEitherDouble},
      {v2000::kSingle, 4, kPlain},
  };
  for (const Case& c : cases) {
    TBondLine3000 entry(1);
    entry.Type = c.type;
    entry.Atom1 = 1;
    entry.Atom2 = 2;
    entry.CFG = c.cfg;
    EXPECT_EQ(V2000LineOf(entry).Stereo, c.stereo) << "type " << c.type << " CFG " << c.cfg;
  }
}

}  // namespace
}  // namespace ventrolo
