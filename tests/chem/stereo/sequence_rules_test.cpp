#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "chem/stereo/stereo_engine.h"
#include "mol_block.h"

namespace ventrolo {
namespace {

/// Structures whose ligands tie until isotopes, duplicated atoms, double bonds or centres in the branches
/// decide, drawn with wedges or given as 3D coordinates without them; the field CIP holds the letters of an
/// independent toolkit's labeller that works on the hierarchical digraph.
constexpr const char* kCases = "chem/stereo/data/sequence_rules.sdf";

using TLetters = std::map<int, std::string>;

TLetters LettersOf(const TMolecule& molecule) {
  const std::vector<std::int32_t> codes = PerceiveStereoDescriptors(molecule);
  TLetters letters;
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    if (const char* letter = StereoLetterOfCode(codes[static_cast<std::size_t>(atom)]); *letter) letters[atom] = letter;
  }
  return letters;
}

TLetters ParseLetters(const std::string& text) {
  TLetters letters;
  std::istringstream in(text);
  std::string item;
  while (in >> item) letters[std::stoi(item.substr(0, item.find(':')))] = item.substr(item.find(':') + 1);
  return letters;
}

TLetters Mirrored(TLetters letters) {
  for (auto& [atom, letter] : letters) {
    if (letter == "R" || letter == "S") letter = letter == "R" ? "S" : "R";
  }
  return letters;
}

TEST(SequenceRules, EachCaseAndItsMirrorImageGiveTheReferenceLetters) {
  std::unique_ptr<TTextFile> file = TTextFile::OpenRead(kCases);
  ASSERT_EQ(file->IOResult(), TextIOResult::Ok) << kCases;
  TSDFileReader reader(*file);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  int cases = 0;
  while (reader.Next(record, error) == TSDFileReader::Result::Record) {
    const std::string expected = record->GetData("CIP", false);
    std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
    ASSERT_TRUE(molecule);
    molecule->Perceive();
    SCOPED_TRACE("case " + std::to_string(cases + 1));
    EXPECT_EQ(LettersOf(*molecule), ParseLetters(expected));
    // The mirror image: a drawing turned round left to right keeps its wedges; a 3D structure is
    // reflected through the plane of the screen.
    for (int atom = 1; atom <= molecule->Count(); ++atom) {
      TAtom& a = *molecule->Atom(atom);
      a.X = -a.X;
      a.ExactZ = -a.ExactZ;
    }
    EXPECT_EQ(LettersOf(*molecule), Mirrored(ParseLetters(expected))) << "mirror image";
    ++cases;
  }
  EXPECT_EQ(cases, 12);
}

/// A centre between two ladders of fused four-membered rings that differ only by a carbon-13 at their
/// far ends: the rules decide, but the paths through a long ladder outgrow any budget.
std::string LadderCentre(int rungs) {
  std::vector<std::string> atoms;
  std::vector<std::string> bonds;
  auto atom = [&](const char* symbol, double x, double y) {
    char line[80];
    std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0", x, y, 0.0, symbol);
    atoms.emplace_back(line);
    return static_cast<int>(atoms.size());
  };
  auto bond = [&](int a, int b, int stereo) {
    char line[40];
    std::snprintf(line, sizeof line, "%3d%3d  1%3d", a, b, stereo);
    bonds.emplace_back(line);
  };
  const int centre = atom("C", 0, 0);
  bond(centre, atom("F", 0, 1), 1);
  int lastBottom = 0;
  for (const int side : {-1, 1}) {
    int top = 0;
    int bottom = 0;
    for (int k = 0; k < rungs; ++k) {
      const int t = atom("C", side * (1 + k), -0.6);
      const int b = atom("C", side * (1 + k), -1.6);
      bond(t, b, 0);
      bond(k == 0 ? centre : top, t, 0);
      if (k > 0) bond(bottom, b, 0);
      top = t;
      bottom = b;
    }
    lastBottom = bottom;
  }
  std::string text = "\n\n\n";
  char counts[80];
  std::snprintf(counts, sizeof counts, "%3zu%3zu  0  0  0  0  0  0  0  0999 V2000\n", atoms.size(), bonds.size());
  text += counts;
  for (const std::string& line : atoms) text += line + "\n";
  for (const std::string& line : bonds) text += line + "\n";
  char isotope[40];
  std::snprintf(isotope, sizeof isotope, "M  ISO  1 %3d  13\n", lastBottom);
  return text + isotope + "M  END\n";
}

TEST(SequenceRules, ARankingBeyondItsBudgetGivesNoLetterInsteadOfAGuess) {
  EXPECT_EQ(LettersOf(*test::MoleculeFromMolBlock(LadderCentre(3))).count(1), 1U) << "decided by the isotope";
  EXPECT_EQ(LettersOf(*test::MoleculeFromMolBlock(LadderCentre(40))).count(1), 0U);
}

}  // namespace
}  // namespace ventrolo
