#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/text_file.h"
#include "molfile_fixture.h"

namespace ventrolo {
namespace {

using test::LinesOf;
using test::Written;

constexpr std::string_view kCounts = "  2  1  0  0  0  0  0  0  0  0999 V2000\n";
constexpr std::string_view kBody =
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n"
    "M  END\n";

std::unique_ptr<TMolFile> Read(std::string_view text) {
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
  return TMolFile::Read(*file, false, nullptr);
}

TEST(Molfile, TheHeaderIsFoundBeforeTheCountsLine) {
  struct Case {
    std::string header;
    std::string name;
    std::string program;
    std::string comment;
  };
  const Case cases[] = {
      {"methanol\n  ab    0102031405 2D\ncomment\n", "methanol", "ab    0102031405 2D", "comment"},
      {"", "", "", ""},
      {"methanol\n", "methanol", "", ""},
      {"extra\nmethanol\n  ab    0102031405 2D\ncomment\n", "methanol", "ab    0102031405 2D", "comment"},
  };
  for (const Case& c : cases) {
    auto molfile = Read(c.header + std::string(kCounts) + std::string(kBody));
    EXPECT_EQ(molfile->GetName(), c.name) << c.header;
    EXPECT_EQ(TrimStr(molfile->GetProgramLine()), c.program) << c.header;
    EXPECT_EQ(molfile->GetComment(), c.comment) << c.header;
    EXPECT_EQ(molfile->Table->Atoms.size(), 2u) << c.header;
  }
  // A counts line whose third field is blank is recognised by the atom line after it.
  auto blank = Read("name\n\n\n  2  1\n" + std::string(kBody));
  EXPECT_EQ(blank->GetName(), "name");
  EXPECT_EQ(blank->Table->Bonds.size(), 1u);
  // So is one whose first atom is unspecified or blank, although that line holds no letter.
  for (const char* symbol : {"*  ", "   "}) {
    const std::string line =
        std::string("    0.0000    0.0000    0.0000 ") + symbol + " 0  0  0  0  0  0  0  0  0  0  0  0\n";
    auto unspecified = Read("name\n\n\n  2  1\n" + line + std::string(kBody).substr(kBody.find('\n') + 1));
    EXPECT_EQ(unspecified->GetName(), "name") << symbol;
    EXPECT_EQ(unspecified->Table->Atoms.size(), 2u) << symbol;
  }
}

TEST(Molfile, ACoordinateWrittenWithFewerDecimalsReadsBack) {
  // Coordinates too wide for four decimals are written with fewer; the reader must still find the table.
  for (const float x : {123456.5f, -98765.25f, 1234567890.0f}) {
    TMolFile molfile;
    for (const char* symbol : {"C", "O"}) molfile.Table->Atoms.push_back(TAtomLine{.X = x, .Symbol = symbol});
    molfile.Table->Bonds.push_back(TBondLine{.Atom1 = 1, .Atom2 = 2, .BondType = 1});
    const std::string text = Written([&](TTextFile& file) { molfile.Write(file, false); });
    auto read = Read(text);
    ASSERT_EQ(read->Table->Atoms.size(), 2u) << text;
    EXPECT_EQ(read->Table->Atoms[1].X, x) << text;
    EXPECT_EQ(read->Table->Bonds.size(), 1u) << text;
  }
}

TEST(Molfile, NoCountsLineFailsAndAnEndMarkStopsTheSearch) {
  EXPECT_THROW(Read(""), EFail);
  EXPECT_THROW(Read("a\nb\nc\nd\ne\nf\ng\n"), EFail);
  const std::string text = "a\nb\nc\nd\ne\nf\n$$$$\nnext\n\n\n" + std::string(kCounts) + std::string(kBody);
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
  TCTFLineReader reader;
  EXPECT_THROW(TMolFile::Read(*file, false, &reader), EFail);
  auto next = TMolFile::Read(*file, false, &reader);
  EXPECT_EQ(next->GetName(), "next");
}

TEST(Molfile, ABadFirstAtomLineIsNamed) {
  try {
    Read("name\n\n\n" + std::string(kCounts) + "  0.0000  junk\n" + std::string(kBody));
    FAIL() << "a bad atom line was read";
  } catch (const EFail& failure) {
    EXPECT_NE(failure.Message().find("first atom line"), std::string::npos) << failure.Message();
    EXPECT_NE(failure.Message().find("line 5"), std::string::npos) << failure.Message();
    EXPECT_NE(failure.Message().find("junk"), std::string::npos) << failure.Message();
  }
}

TEST(Molfile, TheProgramLineKeepsWhatWasRead) {
  auto molfile = Read("x\nAB1234567801020304053D remainder\n\n" + std::string(kCounts) + std::string(kBody));
  EXPECT_EQ(molfile->UserInitials, "AB");
  EXPECT_EQ(molfile->ProgramName, "12345678");
  EXPECT_EQ(molfile->DimensionCode, "3D");
  EXPECT_EQ(molfile->Remainder, " remainder");
  EXPECT_EQ(LinesOf(Written([&](TTextFile& file) { molfile->Write(file, false); }))[1],
            "AB1234567801020304053D remainder");
  molfile->SetProgramLine();
  EXPECT_EQ(molfile->ProgramName, "Ventrolo");
  EXPECT_EQ(molfile->UserInitials, "AB");
  EXPECT_EQ(molfile->DimensionCode, "2D");
  EXPECT_EQ(molfile->GetProgramLine().size(), 22u + molfile->Remainder.size());
}

TEST(Molfile, TheDimensionLooksAtV3000AtomsToo) {
  TMolFile file;
  file.MakeV3000();
  file.Table->V3000->Atoms.emplace_back(1);
  file.SetDimension();
  EXPECT_EQ(file.DimensionCode, "2D");
  file.Table->V3000->Atoms[0].Z = 0.5f;
  file.SetDimension();
  EXPECT_EQ(file.DimensionCode, "3D");
}

TEST(Molfile, AV2000TableTurnsIntoItsV3000Form) {
  auto molfile = Read(test::kEthoxideMolfile);
  molfile->ConvertToV3000();
  const std::string text = Written([&](TTextFile& file) { molfile->Write(file, false); });
  EXPECT_NE(text.find("M  V30 1 C 0 0 0 0 MASS=13\n"), std::string::npos);
  EXPECT_NE(text.find("M  V30 3 O 2.5981 0 0 0 CHG=-1\n"), std::string::npos);
  auto again = Read(text);
  ASSERT_TRUE(again->Table->V3000);
  EXPECT_EQ(again->Table->V3000->Bonds.size(), 2u);
  // A charge line supersedes the charge codes of the atom block in the V3000 form too.
  std::string superseded(test::kEthoxideMolfile);
  superseded.replace(superseded.find("M  END"), 0, "M  CHG  1   1   1\n");
  auto charged = Read(superseded);
  charged->ConvertToV3000();
  ASSERT_EQ(charged->Table->V3000->Atoms.size(), 3u);
  EXPECT_EQ(charged->Table->V3000->Atoms[0].CHG, 1);
  EXPECT_EQ(charged->Table->V3000->Atoms[2].CHG, 0);
}

}  // namespace
}  // namespace ventrolo
