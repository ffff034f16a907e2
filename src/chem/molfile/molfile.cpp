#include "chem/molfile/molfile.h"

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "base/dates.h"
#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {

namespace {

/// Lines read before the search for the counts line slides on.
constexpr int kHeaderSearchLines = 5;
constexpr int kHeaderLines = 3;
constexpr std::size_t kRemainderWidth = 52;
constexpr std::size_t kMinAtomPatternLength = 32;

/// The column classes of an atom line, read case-blind: "." a full stop, " " a blank, "0" a digit, "D" a
/// digit or blank, "L" a letter, blank, "*" or "#", "M" a digit, blank or minus sign.
constexpr std::string_view kAtomLineTemplate = "mmmm0.0dddmmmm0.0dddmmmm0.0ddd Lllmdddddddddddddddddddddddddddddddddd";

bool FitsColumnClass(char c, char templ) {
  switch (UpperChar(templ)) {
    case '.':
      return c == '.';
    case ' ':
      return c == ' ';
    case '0':
      return IsDecDigit(c);
    case 'D':
      return IsDecDigit(c) || c == ' ';
    case 'L':
      return IsLetter(c) || c == ' ' || c == '*' || c == '#';
    case 'M':
      return IsDecDigit(c) || c == ' ' || c == '-';
    default:
      return false;
  }
}

/// The letters of the column classes, and for each character the classes it fits and for each column of the
/// template its class, one bit each: a line is tested with two look-ups a column.
constexpr std::string_view kColumnClassLetters = ". 0DLM";
using ColumnClassBits = std::uint8_t;
static_assert(kColumnClassLetters.size() <= std::numeric_limits<ColumnClassBits>::digits);

struct TAtomLineColumnTables {
  std::array<ColumnClassBits, std::numeric_limits<unsigned char>::max() + 1> CharClasses{};
  std::array<ColumnClassBits, kAtomLineTemplate.size()> ColumnClass{};
};

const TAtomLineColumnTables& AtomLineColumnTables() {
  static const TAtomLineColumnTables tables = [] {
    TAtomLineColumnTables made;
    for (std::size_t k = 0; k < kColumnClassLetters.size(); ++k) {
      const auto bit = static_cast<ColumnClassBits>(1u << k);
      for (std::size_t c = 0; c < made.CharClasses.size(); ++c) {
        if (FitsColumnClass(static_cast<char>(c), kColumnClassLetters[k])) made.CharClasses[c] |= bit;
      }
      for (std::size_t column = 0; column < kAtomLineTemplate.size(); ++column) {
        if (UpperChar(kAtomLineTemplate[column]) == kColumnClassLetters[k]) made.ColumnClass[column] = bit;
      }
    }
    return made;
  }();
  return tables;
}

/// The columns first..last (0-based, exclusive) of the line fit the template.
bool FitsAtomLineTemplate(std::string_view line, std::size_t first, std::size_t last) {
  const TAtomLineColumnTables& tables = AtomLineColumnTables();
  for (std::size_t k = first; k < last; ++k) {
    if ((tables.CharClasses[static_cast<unsigned char>(line[k])] & tables.ColumnClass[k]) == 0) return false;
  }
  return true;
}

/// The three decimals at their columns tell an atom line; its symbol may be an element, a pseudo atom ("*",
/// "R#") or blank. A coordinate too wide for four decimals is written with fewer, and is taken as well.
bool HasAtomLinePattern(std::string_view line) {
  if (line.size() < kMinAtomPatternLength) return false;
  constexpr std::size_t kCoordFields = 3;
  for (std::size_t field = 0; field < kCoordFields; ++field) {
    const std::size_t first = field * kCoordFieldWidth;
    if (!FitsAtomLineTemplate(line, first, first + kCoordFieldWidth) &&
        !IsWrittenCoordField(line.substr(first, kCoordFieldWidth))) {
      return false;
    }
  }
  return FitsAtomLineTemplate(line, kCoordFields * kCoordFieldWidth, std::min(line.size(), kAtomLineTemplate.size()));
}

bool IsCountsLine(std::string_view line, const std::string_view* next) {
  std::int32_t atoms = 0;
  std::int32_t value = 0;
  if (!ColumnsInt(line, 1, 3, atoms) || !ColumnsInt(line, 4, 6, value)) return false;
  // An atom line whose x is too wide for decimals begins with six digits too.
  if (HasAtomLinePattern(line)) return false;
  if (ColumnsInt(line, 7, 9, value)) {
    // A bond line has three numbers too; a counts line that announces atoms is followed by an atom line.
    return !next || atoms <= 0 || HasAtomLinePattern(*next);
  }
  return Columns(line, 34, 39) == kVersionV2000 || (next && HasAtomLinePattern(*next));
}

std::string FixedField(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, std::min(text.size(), width)));
  field.resize(width, ' ');
  return field;
}

std::string TwoDigits(int value) { return fmt::format("{:02d}", value); }

}  // namespace

TMolFile::TMolFile() : Table(std::make_unique<TCTab>()) {}

TMolFile::TMolFile(TWithoutTable) {}

TMolFile::TMolFile(const TMolFile& source)
    : Name(source.Name),
      UserInitials(source.UserInitials),
      ProgramName(source.ProgramName),
      Month(source.Month),
      Day(source.Day),
      Year(source.Year),
      Hour(source.Hour),
      Minute(source.Minute),
      DimensionCode(source.DimensionCode),
      Remainder(source.Remainder),
      Comment(source.Comment),
      Table(source.Table ? std::make_unique<TCTab>(*source.Table) : std::make_unique<TCTab>()) {}

TMolFile::~TMolFile() = default;

std::unique_ptr<TMolFile> TMolFile::CreateFromMolecule(const TMolecule& molecule) {
  std::unique_ptr<TMolFile> file(new TMolFile(TWithoutTable{}));
  file->Table = TCTab::CreateFromMolecule(molecule);
  file->SetProgramLine();
  return file;
}

std::unique_ptr<TMolFile> TMolFile::Read(TTextFile& file, bool bareTable, TCTFLineReader* reader) {
  TCTFLineReader ownReader;
  TCTFLineReader& lines = reader ? *reader : ownReader;
  std::unique_ptr<TMolFile> molfile(new TMolFile(TWithoutTable{}));
  if (lines.Pending() > 0) {
    std::string line;
    lines.ReadCTFLine(file, line);
    if (!IsSDEndMark(line)) lines.UnreadCTFLine();
  }
  if (!bareTable) molfile->FindCountsLine(file, lines);
  try {
    molfile->Table = TCTab::Read(file, lines, bareTable);
  } catch (const EFail& failure) {
    throw EFail("The connection table of a molfile cannot be read: {}", failure.Message());
  }
  return molfile;
}

void TMolFile::FindCountsLine(TTextFile& file, TCTFLineReader& reader) {
  // Up to five lines hold the header and the counts line; one more tells a counts line from a bond line.
  // The reader's history holds them all, so they are looked at where they lie.
  static_assert(kHeaderSearchLines + 1 <= TCTFLineReader::kHistory);
  std::array<std::string_view, kHeaderSearchLines + 1> lines;
  int count = 0;
  while (count <= kHeaderSearchLines && reader.ReadCTFLine(file, lines[static_cast<std::size_t>(count)])) ++count;
  std::string line;
  if (count == 0) throw EFail("A molfile is expected, but the file has ended");
  std::optional<int> countsAt;
  for (int k = std::min(count, kHeaderSearchLines) - 1; k >= 0 && !countsAt; --k) {
    const std::string_view* next = k + 1 < count ? &lines[static_cast<std::size_t>(k + 1)] : nullptr;
    if (IsCountsLine(lines[static_cast<std::size_t>(k)], next)) countsAt = k;
  }
  // The header is made of the last three lines before the counts line, fewer when the record has fewer.
  const auto takeHeader = [&](auto first, auto last) {
    if (last - first > kHeaderLines) first = last - kHeaderLines;
    if (first == last) return;
    Name = first[0];
    if (last - first > 1) ParseProgramLine(first[1]);
    if (last - first > 2) Comment = first[2];
  };
  if (countsAt) {
    takeHeader(lines.begin(), lines.begin() + *countsAt);
    reader.GiveBackLines(count - *countsAt);
  } else {
    std::deque<std::string> before;
    // A V2000 counts line in its place whose next line is no atom line: that atom line is the fault.
    const auto atCounts = static_cast<std::size_t>(kHeaderLines);
    if (static_cast<std::size_t>(count) > atCounts + 1 && Columns(lines[atCounts], 34, 39) == kVersionV2000 &&
        IsCountsLine(lines[atCounts], nullptr)) {
      throw EFail("The first atom line of a molfile (line {} of the record) cannot be read: \"{}\"", atCounts + 2,
                  lines[atCounts + 1]);
    }
    // Slide on until a counts line turns up; an SD end mark ends the record, so the search never runs
    // into the next one.
    before.assign(lines.begin(), lines.begin() + count);
    while (true) {
      if (IsSDEndMark(before.back())) {
        reader.UnreadCTFLine();
        throw EFail("A molfile record has no counts line");
      }
      if (!reader.ReadCTFLine(file, line)) throw EFail("A molfile has no counts line");
      if (const std::string_view next = line; IsCountsLine(before.back(), &next)) {
        before.pop_back();
        reader.GiveBackLines(2);
        break;
      }
      if (IsCountsLine(line, nullptr) && reader.Pending() == 0 && file.Eof()) {
        reader.GiveBackLines(1);
        break;
      }
      before.push_back(line);
      if (before.size() > kMaxPushBack) before.pop_front();
    }
    takeHeader(before.begin(), before.end());
  }
}

void TMolFile::Write(TTextFile& file, bool bareTable) {
  if (!bareTable) {
    WriteCTFLine(file, Name);
    WriteCTFLine(file, GetProgramLine());
    WriteCTFLine(file, Comment);
  }
  Table->Write(file, bareTable);
}

std::string TMolFile::GetProgramLine() const {
  std::string line = FixedField(UserInitials, 2) + FixedField(ProgramName, 8);
  for (const std::string* field : {&Month, &Day, &Year, &Hour, &Minute, &DimensionCode}) line += FixedField(*field, 2);
  line += Remainder;
  return line;
}

void TMolFile::ParseProgramLine(std::string_view line) {
  UserInitials = Columns(line, 1, 2);
  ProgramName = Columns(line, 3, 10);
  Month = Columns(line, 11, 12);
  Day = Columns(line, 13, 14);
  Year = Columns(line, 15, 16);
  Hour = Columns(line, 17, 18);
  Minute = Columns(line, 19, 20);
  DimensionCode = Columns(line, 21, 22);
  Remainder = Columns(line, 23, 22 + kRemainderWidth);
}

void TMolFile::SetProgramLine() {
  ProgramName = kMolfileProgramName;
  SetDateTime();
  SetDimension();
}

THeaderStamp HeaderStampNow() {
  const LocalDateTime now = LocalNow();
  return {TwoDigits(now.Month), TwoDigits(now.Day), TwoDigits(now.Year % 100), TwoDigits(now.Hour),
          TwoDigits(now.Minute)};
}

void TMolFile::SetDateTime() { StampHeaderNow(*this); }

void TMolFile::SetDimension() {
  bool threeD = false;
  if (Table) {
    for (const TAtomLine& atom : Table->Atoms) threeD = threeD || atom.Z != 0;
    if (Table->V3000) {
      for (const TAtomLine3000& atom : Table->V3000->Atoms) threeD = threeD || atom.Z != 0;
    }
  }
  DimensionCode = threeD ? "3D" : "2D";
}

void TMolFile::MakeV3000() {
  if (IsV3000()) return;
  Table->V3000 = std::make_unique<TCTab3000>();
  Table->Counts.Version = kVersionV3000;
}

void TMolFile::ConvertToV3000() {
  if (IsV3000()) return;
  Table->V3000 = TCTab3000::CreateFromV2000(*Table);
  Table->Counts.Version = kVersionV3000;
  Table->Atoms.clear();
  Table->Bonds.clear();
  Table->AtomListBlock.clear();
  Table->STextBlock.clear();
  Table->Properties.reset();
}

bool TMolFile::IsV3000() const { return Table && Table->IsV3000(); }

bool TMolFile::FitsV2000() const {
  return Table && Table->Atoms.size() <= static_cast<std::size_t>(kMaxV2000Count) &&
         Table->Bonds.size() <= static_cast<std::size_t>(kMaxV2000Count);
}

void TMolFile::Clear() {
  Name.clear();
  UserInitials.clear();
  ProgramName.clear();
  Month.clear();
  Day.clear();
  Year.clear();
  Hour.clear();
  Minute.clear();
  DimensionCode.clear();
  Remainder.clear();
  Comment.clear();
}

}  // namespace ventrolo
