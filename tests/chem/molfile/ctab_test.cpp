#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <utility>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/text_file.h"
#include "molfile_fixture.h"

namespace ventrolo {
namespace {

using test::LinesOf;
using test::Written;

std::unique_ptr<TCTab> ReadTable(std::string_view text) {
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
  TCTFLineReader reader;
  return TCTab::Read(*file, reader, false);
}

TEST(CountsLine, ReadsByColumnAndKeepsTheReadPropertyCount) {
  const TCountsLine counts = TCountsLine::FromLine("  3  2  0  0  1  0            999 V2000");
  EXPECT_EQ(counts.AtomCount, 3);
  EXPECT_EQ(counts.BondCount, 2);
  EXPECT_TRUE(counts.Chiral);
  EXPECT_EQ(counts.Obsolete, "  0");
  EXPECT_EQ(counts.PropertyLineCount, 999);
  EXPECT_EQ(counts.Version, " V2000");
  EXPECT_EQ(counts.Format(), "  3  2  0  0  1  0  0  0  0  0999 V2000");

  const TCountsLine shortLine = TCountsLine::FromLine("  1  0");
  EXPECT_EQ(shortLine.AtomCount, 1);
  EXPECT_TRUE(shortLine.Obsolete.empty());
  EXPECT_FALSE(shortLine.IsV3000());
}

TEST(CountsLine, APropertyCountAbove999KeepsTheVersionInItsColumns) {
  TCountsLine counts;
  counts.PropertyLineCount = 1200;
  const std::string line = counts.Format();
  EXPECT_EQ(line.substr(30, 3), "999");
  EXPECT_EQ(line.substr(33, 6), " V2000");
}

TEST(AtomLine, WritesEveryFieldInItsColumns) {
  TAtomLine atom;
  atom.Symbol = "C";
  EXPECT_EQ(atom.Format(), "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0");
  atom.X = 1.5f;
  atom.Y = -12.25f;
  atom.Z = -0.0f;
  EXPECT_EQ(atom.Format().substr(0, 30), "    1.5000  -12.2500   -0.0000");
}

TEST(AtomLine, ACoordinateTooWideLosesDecimalsOrFails) {
  TAtomLine atom;
  atom.Symbol = "C";
  atom.X = 123456.5f;
  const std::string line = atom.Format();
  EXPECT_EQ(line.size(), 69u);
  EXPECT_EQ(line.substr(0, 10), "123456.500");
  EXPECT_EQ(TAtomLine::FromLine(line).X, 123456.5f);
  atom.X = 1.0e12f;
  EXPECT_THROW(atom.Format(), EFail);
}

TEST(AtomLine, CoordinatesReadAsTheNearestFloat) {
  for (std::int64_t tenThousandths = -99999999; tenThousandths <= 99999999; tenThousandths += 7919) {
    const std::string text = FormatFixed(static_cast<double>(tenThousandths) / 10000, 4);
    float expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    std::string line(10 - std::min<std::size_t>(10, text.size()), ' ');
    line += text + "    0.0000    0.0000 C   0  0";
    ASSERT_EQ(TAtomLine::FromLine(line).X, expected) << text;
  }
}

TEST(AtomLine, CoordinatesOfOtherShapesReadAsNumbersOrNotAtAll) {
  // A field that is not blanks, a sign, whole digits, a point and four decimals is read whole; one that
  // holds no number keeps the default 0.
  const std::pair<std::string_view, float> cases[] = {
      {"     .5000", 0.5f},        {"    -.5000", -0.5f}, {"   +1.5000", 1.5f},
      {"12345.6789", 12345.6789f}, {"  1.5     ", 1.5f},  {"\t   1.0000", 1.0f},
      {"  1 2.0000", 0.0f},        {"  --1.0000", 0.0f},  {"  -1.00x0", 0.0f}};
  for (const auto& [field, x] : cases) {
    EXPECT_EQ(TAtomLine::FromLine(std::string(field) + "    0.0000    0.0000 C   0  0").X, x) << field;
  }
}

TEST(AtomLine, ReadsCommasAndRefusesShortLines) {
  const TAtomLine atom = TAtomLine::FromLine("    3,2500    0.0000    0.0000 N   0  3");
  EXPECT_FLOAT_EQ(atom.X, 3.25f);
  EXPECT_EQ(atom.Symbol, "N  ");
  EXPECT_EQ(atom.Charge, 3);
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(31, ' ') + "\n");
  TCTFLineReader reader;
  EXPECT_THROW(TAtomLine::Read(*file, reader), EFail);
}

TEST(BondLine, AShortLineReadsAndWritesItsFields) {
  const TBondLine bond = TBondLine::FromLine("  1  2  1");
  EXPECT_EQ(bond.Atom1, 1);
  EXPECT_EQ(bond.Stereo, 0);
  EXPECT_TRUE(bond.Text.empty());
  EXPECT_EQ(bond.Format(), "  1  2  1  0  0  0");
}

/// The line read from the text, expected to be written back as that text.
template <typename Line>
Line ReadBack(std::string_view text) {
  const Line line = Line::FromLine(text);
  EXPECT_EQ(line.Format(), text);
  return line;
}

TEST(CtabLines, EveryFieldReadsFromItsColumnsAndWritesBackToThem) {
  // Each field holds its own number, so that a field read or written in another's columns shows.
  const auto counts = ReadBack<TCountsLine>("  1  2  3  4  1  6  7  8  9 10 11 V2000");
  EXPECT_EQ(counts.AtomListCount, 3);
  EXPECT_EQ(counts.STextCount, 6);
  EXPECT_EQ(counts.Field28, 10);
  EXPECT_EQ(counts.PropertyLineCount, 11);

  const auto atom = ReadBack<TAtomLine>("    1.0000    2.0000    3.0000 Cl -1  2  3  4  5  6  7  8  9 10 11 12");
  EXPECT_EQ(atom.MassDiff, -1);
  EXPECT_EQ(atom.Charge, 2);
  EXPECT_EQ(atom.Valence, 6);
  EXPECT_EQ(atom.ExactChange, 12);

  const auto bond = ReadBack<TBondLine>("  1  2  3  4  5  6  7");
  EXPECT_EQ(bond.Stereo, 4);
  EXPECT_EQ(bond.Text, "  5");
  EXPECT_EQ(bond.Topology, 6);
  EXPECT_EQ(bond.ReactingCenter, 7);
}

TEST(LineReader, PushedBackLinesComeAgainInOrderFromEverySource) {
  // Mixed line ends and a last line without one.
  static const std::string kText = "a\nb\r\nc\rd\ne\nf";
  const std::vector<std::function<std::unique_ptr<TTextFile>()>> sources = {
      [] { return TTextFile::OnText(kText); },
      [] { return TTextFile::OnView(kText); },
      [] { return test::InPieces(kText, 1); },
  };
  for (std::size_t source = 0; source < sources.size(); ++source) {
    SCOPED_TRACE(source);
    std::unique_ptr<TTextFile> file = sources[source]();
    TCTFLineReader reader;
    std::string_view line;
    for (int k = 0; k < 3; ++k) reader.ReadCTFLine(*file, line);
    for (int k = 0; k < 6; ++k) reader.UnreadCTFLine();
    EXPECT_EQ(reader.Pending(), kMaxPushBack);
    std::vector<std::string> read;
    while (reader.ReadCTFLine(*file, line)) read.emplace_back(line);
    EXPECT_EQ(read, (std::vector<std::string>{"", "a", "b", "c", "d", "e", "f"}));
    // The header search gives back the whole history, two lines more than a push-back holds.
    reader.GiveBackLines(kMaxPushBack + 2);
    std::vector<std::string> again;
    while (reader.Pending() > 0 && reader.ReadCTFLine(*file, line)) again.emplace_back(line);
    EXPECT_EQ(again, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  }
}

TEST(CTab, ANewTableIsWrittenWithItsEndLine) {
  TCTab table;
  TAtomLine atom;
  atom.Symbol = "C";
  table.Atoms.push_back(atom);
  const auto lines = LinesOf(Written([&](TTextFile& file) { table.Write(file, false); }));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  1  0  0  0  0  0  0  0  0  0  1 V2000");
  EXPECT_EQ(lines[2], "M  END");
  ASSERT_TRUE(table.Properties);
  EXPECT_EQ(table.Properties->Count(), 1);
}

TEST(CTab, MoreThan999AtomsFailBeforeAnyLineIsWritten) {
  TCTab table;
  table.Atoms.resize(1000);
  std::string text = "unchanged";
  EXPECT_THROW(text = Written([&](TTextFile& file) { table.Write(file, false); }), EFail);
  EXPECT_EQ(text, "unchanged");
  table.Atoms.resize(2);
  table.Bonds.resize(1000);
  EXPECT_THROW(Written([&](TTextFile& file) { table.Write(file, false); }), EFail);
}

TEST(CTab, NumberAliasesAreDroppedOnlyWhenEveryAtomHasOne) {
  const std::string atoms =
      "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0\n"
      "    0.0000    0.0000    0.0000 N   0  0\n"
      "    0.0000    0.0000    0.0000 C   0  0\n"
      "  1  2  1  0\n"
      "  2  3  1  0\n";
  auto all = ReadTable(atoms + "A    1\nC1\nA    2\nN2\nA    3\nC3\nM  END\n");
  EXPECT_EQ(all->Properties->Count(), 1);
  auto one = ReadTable(atoms + "A    1\nC1\nA    2\nN7\nA    3\nC3\nM  END\n");
  EXPECT_EQ(one->Properties->Count(), 4);
}

TEST(CTab, CoordinatesSkipDroppedLinesBothWays) {
  TCTab table;
  table.Atoms.resize(3);
  table.Atoms[1].Dropped = true;
  T3DCoordMolecule molecule;
  molecule.AddAtom("C");
  molecule.AddAtom("O");
  molecule.Coords = {1, 2, 3, 4, 5, 6};
  table.CopyCoordsFrom(&molecule);
  EXPECT_EQ(table.Atoms[0].X, 1);
  EXPECT_EQ(table.Atoms[0].Y, -2);
  EXPECT_EQ(table.Atoms[1].X, 0);
  EXPECT_EQ(table.Atoms[2].X, 4);
  EXPECT_EQ(table.Atoms[2].Z, 6);
  T3DCoordMolecule back;
  back.AddAtom("C");
  back.AddAtom("O");
  table.CopyCoordsTo(&back);
  EXPECT_EQ(back.Coords, molecule.Coords);
}

TEST(CTab, MissingLinesFailTheRead) {
  EXPECT_THROW(ReadTable("  2  0  0  0  0  0  0  0  0  0999 V2000\n    0.0000    0.0000    0.0000 C   0  0\n"), EFail);
  EXPECT_THROW(ReadTable(""), EFail);
}

}  // namespace
}  // namespace ventrolo
