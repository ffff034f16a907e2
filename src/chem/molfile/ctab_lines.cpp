#include "chem/molfile/ctab_lines.h"

#include <algorithm>
#include <cstdlib>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "chem/molfile/line_reader.h"

namespace ventrolo {

namespace {

constexpr std::size_t kMinAtomLine = 32;
constexpr std::int32_t kMaxCodedCharge = 3;

/// The next line of the table; EFail naming what is missing when there is none or it is too short.
std::string_view RequireLine(TTextFile& file, TCTFLineReader& reader, std::size_t minLength, std::string_view what) {
  std::string_view line;
  if (!reader.ReadCTFLine(file, line) || line.size() < minLength)
    throw EFail("{} of a connection table is missing", what);
  return line;
}

void ReadIntField(std::string_view line, std::size_t first, std::size_t last, std::int32_t& field) {
  std::int32_t value = 0;
  if (ColumnsInt(line, first, last, value)) field = value;
}

void ReadCoordField(std::string_view line, std::size_t first, float& field) {
  float value = 0;
  if (ColumnsReal(line, first, first + 9, value)) field = value;
}

}  // namespace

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
  ReadIntField(line, 1, 3, counts.AtomCount);
  ReadIntField(line, 4, 6, counts.BondCount);
  ReadIntField(line, 7, 9, counts.AtomListCount);
  counts.Obsolete = Columns(line, 10, 12);
  std::int32_t chiral = 0;
  ReadIntField(line, 13, 15, chiral);
  counts.Chiral = chiral == 1;
  ReadIntField(line, 16, 18, counts.STextCount);
  ReadIntField(line, 19, 21, counts.Field19);
  ReadIntField(line, 22, 24, counts.Field22);
  ReadIntField(line, 25, 27, counts.Field25);
  ReadIntField(line, 28, 30, counts.Field28);
  ReadIntField(line, 31, 33, counts.PropertyLineCount);
  counts.Version = Columns(line, 34, 39);
  return counts;
}

std::string TCountsLine::Format() const {
  std::string line;
  AppendIntField(line, AtomCount, 3);
  AppendIntField(line, BondCount, 3);
  AppendIntField(line, AtomListCount, 3);
  line += Obsolete;
  line += Chiral ? "  1" : "  0";
  AppendIntField(line, STextCount, 3);
  AppendIntField(line, Field19, 3);
  AppendIntField(line, Field22, 3);
  AppendIntField(line, Field25, 3);
  AppendIntField(line, Field28, 3);
  AppendIntField(line, IsV3000() ? kMaxV2000Count : std::min(PropertyLineCount, kMaxV2000Count), 3);
  line += Version;
  return line;
}

// ---- Atom line ------------------------------------------------------------------------------------------

TAtomLine TAtomLine::Read(TTextFile& file, TCTFLineReader& reader) {
  return FromLine(RequireLine(file, reader, kMinAtomLine, "An atom line (of 32 characters at least)"));
}

TAtomLine TAtomLine::FromLine(std::string_view line) {
  TAtomLine atom;
  ReadCoordField(line, 1, atom.X);
  ReadCoordField(line, 11, atom.Y);
  ReadCoordField(line, 21, atom.Z);
  atom.Symbol = Columns(line, 32, 34);
  ReadIntField(line, 35, 36, atom.MassDiff);
  ReadIntField(line, 37, 39, atom.Charge);
  ReadIntField(line, 40, 42, atom.Parity);
  ReadIntField(line, 43, 45, atom.HCount);
  ReadIntField(line, 46, 48, atom.StereoCare);
  ReadIntField(line, 49, 51, atom.Valence);
  ReadIntField(line, 52, 54, atom.H0);
  ReadIntField(line, 55, 57, atom.Reserved55);
  ReadIntField(line, 58, 60, atom.Reserved58);
  ReadIntField(line, 61, 63, atom.Mapping);
  ReadIntField(line, 64, 66, atom.Inversion);
  ReadIntField(line, 67, 69, atom.ExactChange);
  return atom;
}

std::string TAtomLine::Format() const {
  std::string line;
  line.reserve(69);
  AppendCoordField(line, X);
  AppendCoordField(line, Y);
  AppendCoordField(line, Z);
  line += ' ';
  AppendTextField(line, Symbol, 3);
  AppendIntField(line, MassDiff, 2);
  for (std::int32_t field :
       {Charge, Parity, HCount, StereoCare, Valence, H0, Reserved55, Reserved58, Mapping, Inversion, ExactChange}) {
    AppendIntField(line, field, 3);
  }
  return line;
}

// ---- Bond line ------------------------------------------------------------------------------------------

TBondLine TBondLine::Read(TTextFile& file, TCTFLineReader& reader) {
  return FromLine(RequireLine(file, reader, 0, "A bond line"));
}

TBondLine TBondLine::FromLine(std::string_view line) {
  TBondLine bond;
  ReadIntField(line, 1, 3, bond.Atom1);
  ReadIntField(line, 4, 6, bond.Atom2);
  ReadIntField(line, 7, 9, bond.BondType);
  ReadIntField(line, 10, 12, bond.Stereo);
  bond.Text = Columns(line, 13, 15);
  ReadIntField(line, 16, 18, bond.Topology);
  ReadIntField(line, 19, 21, bond.ReactingCenter);
  return bond;
}

std::string TBondLine::Format() const {
  std::string line;
  AppendIntField(line, Atom1, 3);
  AppendIntField(line, Atom2, 3);
  AppendIntField(line, BondType, 3);
  AppendIntField(line, Stereo, 3);
  line += Text;
  AppendIntField(line, Topology, 3);
  AppendIntField(line, ReactingCenter, 3);
  return line;
}

}  // namespace ventrolo
