#include "mol_block.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace ventrolo::test {
namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

int Field(std::string_view line, std::size_t start, std::size_t width) {
  if (start >= line.size()) return 0;
  std::string_view field = line.substr(start, width);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  int value = 0;
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

double Coordinate(std::string_view line, std::size_t start) {
  const std::string field(line.substr(start, 10));
  return std::stod(field);
}

std::int32_t CodeOf(int order, int stereo) {
  const int digit = order == 1   ? bond_order::kChainSingle
                    : order == 2 ? bond_order::kChainDouble
                    : order == 3 ? bond_order::kChainTriple
                                 : bond_order::kAromatic;
  if (order == 1 && stereo == 1) return MakeBondCode(StereoMark::WedgeFrom, digit);
  if (order == 1 && stereo == 6) return MakeBondCode(StereoMark::HashFrom, digit);
  if (stereo == 4 || (order == 2 && stereo == 3)) return MakeBondCode(StereoMark::Either, digit);
  return digit;
}

}  // namespace

std::unique_ptr<TMolecule> MoleculeFromMolBlock(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  std::size_t counts = 0;
  while (counts < lines.size() && lines[counts].find("V2000") == std::string_view::npos) ++counts;
  if (counts == lines.size()) throw std::invalid_argument("no counts line");
  const int atoms = Field(lines[counts], 0, 3);
  const int bonds = Field(lines[counts], 3, 3);
  if (counts + 1 + atoms + bonds > lines.size()) throw std::invalid_argument("short block");
  auto molecule = std::make_unique<TMolecule>();
  for (int i = 0; i < atoms; ++i) {
    const std::string_view line = lines[counts + 1 + i];
    std::string symbol(line.substr(31, 3));
    while (!symbol.empty() && symbol.back() == ' ') symbol.pop_back();
    TAtom& atom = molecule->AddAtom(symbol);
    atom.X = static_cast<std::int32_t>(std::lround(Coordinate(line, 0) * kMolBlockScale));
    atom.Y = static_cast<std::int32_t>(std::lround(-Coordinate(line, 10) * kMolBlockScale));
    const int chargeCode = Field(line, 36, 3);
    if (chargeCode >= 1 && chargeCode <= 7 && chargeCode != 4) atom.Charge = 4 - chargeCode;
  }
  for (int i = 0; i < bonds; ++i) {
    const std::string_view line = lines[counts + 1 + atoms + i];
    const int a = Field(line, 0, 3);
    const int b = Field(line, 3, 3);
    molecule->SetBondCode(a, b, BondWrite::Replace, CodeOf(Field(line, 6, 3), Field(line, 9, 3)));
  }
  for (std::size_t k = counts + 1 + atoms + bonds; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    if (line.substr(0, 6) != "M  CHG" && line.substr(0, 6) != "M  ISO") continue;
    const int entries = Field(line, 6, 3);
    for (int e = 0; e < entries; ++e) {
      const int atom = Field(line, 9 + 8 * e, 4);
      const int value = Field(line, 13 + 8 * e, 4);
      if (line.substr(0, 6) == "M  CHG") molecule->SetAtomCharge(atom, value);
      if (line.substr(0, 6) == "M  ISO") molecule->SetAtomIsotope(atom, value);
    }
  }
  molecule->HydrogenIsotopesToSymbols();
  molecule->FitAllHydrogens();
  molecule->RecodeBondsByRing();
  molecule->Perceive();
  return molecule;
}

}  // namespace ventrolo::test
