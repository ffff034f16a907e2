#include "chem/molfile/ctab_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <utility>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/molfile/line_reader.h"

namespace ventrolo {

namespace {

constexpr std::size_t kMinAtomLine = 32;
constexpr std::size_t kAtomLineLength = 69;
constexpr std::int32_t kMaxCodedCharge = 3;

/// The next line of the table; EFail naming what is missing when there is none or it is too short.
std::string_view RequireLine(TTextFile& file, TCTFLineReader& reader, std::size_t minLength, std::string_view what) {
  std::string_view line;
  if (!reader.ReadCTFLine(file, line) || line.size() < minLength)
    throw EFail("{} of a connection table is missing", what);
  return line;
}

inline void ReadIntField(std::string_view line, std::size_t first, std::size_t last, std::int32_t& field) {
  std::int32_t value = 0;
  if (ColumnsInt(line, first, last, value)) field = value;
}

void ReadCoordField(std::string_view line, std::size_t first, float& field) {
  float value = 0;
  if (ColumnsReal(line, first, first + 9, value)) field = value;
}

constexpr std::size_t kIntFieldWidth = 3;

/// Numbers of three columns each, side by side from a 1-based column on; one table reads and writes them.
template <typename Line, std::size_t N>
struct TIntFieldRun {
  std::size_t FirstColumn;
  std::array<std::int32_t Line::*, N> Fields;

  void Read(std::string_view text, Line& line) const {
    const std::size_t end = FirstColumn + N * kIntFieldWidth - 1;
    if (text.size() < end) {
      // A short line: each field as far as the line holds it.
      for (std::size_t k = 0; k < N; ++k) ReadField(text, k, line);
      return;
    }
    // A line that holds the whole run, as written lines do: each field is read with its own columns from a
    // view of just the run's length, so that the build settles every test of the columns and the length.
    const std::string_view held(text.data(), end);
    [&]<std::size_t... K>(std::index_sequence<K...>) { (ReadField(held, K, line), ...); }
    (std::make_index_sequence<N>{});
  }
  void ReadField(std::string_view text, std::size_t k, Line& line) const {
    const std::size_t first = FirstColumn + k * kIntFieldWidth;
    ReadIntField(text, first, first + kIntFieldWidth - 1, line.*Fields[k]);
  }
  /// Appends the fields to a line written up to the column before the first.
  void Append(std::string& text, const Line& line) const {
    for (std::int32_t Line::*field : Fields) AppendIntField(text, line.*field, kIntFieldWidth);
  }
};

constexpr TIntFieldRun<TCountsLine, 3> kCountsOfItems{
    1, {&TCountsLine::AtomCount, &TCountsLine::BondCount, &TCountsLine::AtomListCount}};
constexpr TIntFieldRun<TCountsLine, 5> kCountsKeptFields{
    16,
    {&TCountsLine::STextCount, &TCountsLine::Field19, &TCountsLine::Field22, &TCountsLine::Field25,
     &TCountsLine::Field28}};
constexpr TIntFieldRun<TAtomLine, 11> kAtomFields{
    37,
    {&TAtomLine::Charge, &TAtomLine::Parity, &TAtomLine::HCount, &TAtomLine::StereoCare, &TAtomLine::Valence,
     &TAtomLine::H0, &TAtomLine::Reserved55, &TAtomLine::Reserved58, &TAtomLine::Mapping, &TAtomLine::Inversion,
     &TAtomLine::ExactChange}};
constexpr TIntFieldRun<TBondLine, 4> kBondFields{
    1, {&TBondLine::Atom1, &TBondLine::Atom2, &TBondLine::BondType, &TBondLine::Stereo}};
constexpr TIntFieldRun<TBondLine, 2> kBondQueryFields{16, {&TBondLine::Topology, &TBondLine::ReactingCenter}};

}  // namespace

bool AliasIsAtomName(std::string_view symbol) { return IsElementSymbol(TrimView(symbol)); }

std::string RGroupLabel(std::int32_t group) { return "R" + std::to_string(group); }

std::int32_t RGroupOfLabel(std::string_view label) {
  const std::string_view trimmed = TrimView(label);
  if (trimmed.size() < 2 || trimmed.front() != 'R') return 0;
  std::int32_t group = 0;
  const auto [end, error] = std::from_chars(trimmed.data() + 1, trimmed.data() + trimmed.size(), group);
  return error == std::errc() && end == trimmed.data() + trimmed.size() && group > 0 ? group : 0;
}

std::int32_t ChargeOfCode(std::int32_t code) {
  const std::int32_t charge = kDoubletChargeCode - code;
  return code == 0 || std::abs(charge) > kMaxCodedCharge ? 0 : charge;
}

std::int32_t CodeOfCharge(std::int32_t charge) {
  return charge == 0 || std::abs(charge) > kMaxCodedCharge ? 0 : kDoubletChargeCode - charge;
}

// ---- Counts line ----------------------------------------------------------------------------------------

TCountsLine TCountsLine::Read(TTextFile& file, TCTFLineReader& reader) {
  return FromLine(RequireLine(file, reader, 0, "The counts line"));
}

TCountsLine TCountsLine::FromLine(std::string_view line) {
  TCountsLine counts;
  kCountsOfItems.Read(line, counts);
  counts.Obsolete = Columns(line, 10, 12);
  std::int32_t chiral = 0;
  ReadIntField(line, 13, 15, chiral);
  counts.Chiral = chiral == 1;
  kCountsKeptFields.Read(line, counts);
  ReadIntField(line, 31, 33, counts.PropertyLineCount);
  counts.Version = Columns(line, 34, 39);
  return counts;
}

std::string TCountsLine::Format() const {
  std::string line;
  kCountsOfItems.Append(line, *this);
  line += Obsolete;
  line += Chiral ? "  1" : "  0";
  kCountsKeptFields.Append(line, *this);
  AppendIntField(line, IsV3000() ? kMaxV2000Count : std::min(PropertyLineCount, kMaxV2000Count), kIntFieldWidth);
  line += Version;
  return line;
}

// ---- Atom line ------------------------------------------------------------------------------------------

TAtomLine TAtomLine::Read(TTextFile& file, TCTFLineReader& reader) {
  return FromLine(RequireLine(file, reader, kMinAtomLine, "An atom line (of 32 characters at least)"));
}

TAtomLine TAtomLine::FromLine(std::string_view line) {
  TAtomLine atom{.Symbol = std::string(Columns(line, 32, 34))};
  ReadCoordField(line, 1, atom.X);
  ReadCoordField(line, 11, atom.Y);
  ReadCoordField(line, 21, atom.Z);
  ReadIntField(line, 35, 36, atom.MassDiff);
  kAtomFields.Read(line, atom);
  return atom;
}

std::string TAtomLine::Format() const {
  std::string line;
  line.reserve(kAtomLineLength);
  AppendCoordField(line, X);
  AppendCoordField(line, Y);
  AppendCoordField(line, Z);
  line += ' ';
  AppendTextField(line, Symbol, 3);
  AppendIntField(line, MassDiff, 2);
  kAtomFields.Append(line, *this);
  return line;
}

// ---- Bond line ------------------------------------------------------------------------------------------

TBondLine TBondLine::Read(TTextFile& file, TCTFLineReader& reader) {
  return FromLine(RequireLine(file, reader, 0, "A bond line"));
}

TBondLine TBondLine::FromLine(std::string_view line) {
  TBondLine bond{.Text = std::string(Columns(line, 13, 15))};
  kBondFields.Read(line, bond);
  kBondQueryFields.Read(line, bond);
  return bond;
}

std::string TBondLine::Format() const {
  std::string line;
  kBondFields.Append(line, *this);
  line += Text;
  kBondQueryFields.Append(line, *this);
  return line;
}

}  // namespace ventrolo
