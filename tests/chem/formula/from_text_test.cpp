#include "chem/formula/from_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>

#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/switches.h"

namespace ventrolo {
namespace {

/// Element counts with implicit hydrogens, and the bonds as "a-b:code" in atom order, without the R atom.
std::string Counts(const TMolecule& molecule) {
  std::map<std::string, int> counts;
  for (int a = 1; a <= molecule.Count(); ++a) {
    const TAtom& atom = *molecule.Atom(a);
    if (atom.Symbol == atom_symbol::kAttachment) continue;
    std::string symbol = atom.Symbol;
    if (symbol.back() == ' ') symbol.pop_back();
    if (symbol.size() == 2) symbol[1] = static_cast<char>(symbol[1] - 'A' + 'a');
    counts[symbol] += 1;
    if (atom.HCount) counts["H"] += atom.HCount;
  }
  std::string text;
  for (auto& [symbol, count] : counts) text += symbol + std::to_string(count);
  return text;
}

std::string Converted(std::string text) {
  TFromTextMolecule molecule(text, true, 1024);
  return Counts(molecule);
}

TEST(StructureFromText, ReadsLinearFormulas) {
  struct Case {
    const char* text;
    const char* counts;
  } cases[] = {
      {"CH2CH3", "C2H5"},    {"C2H5", "C2H5"},     {"COOH", "C1H1O2"}, {"CO2H", "C1H1O2"},      {"C6H5", "C6H5"},
      {"CH2OH", "C1H3O1"},   {"NO2", "N1O2"},      {"SO3H", "H1O3S1"}, {"CN", "C1N1"},          {"CF3", "C1F3"},
      {"C(CH3)3", "C4H9"},   {"CH(CH3)2", "C3H7"}, {"OCH3", "C1H3O1"}, {"NHCOCH3", "C2H4N1O1"}, {"C6H4Cl", "C6Cl1H4"},
      {"CH2CH=CH2", "C3H5"}, {"C%CH", "C2H1"},     {"C6H11", "C6H11"}, {"C5H5", "C5H5"},        {"SO2CH3", "C1H3O2S1"},
      {"COO~", "C1O2"},      {"NH3+", "H3N1"},     {"CD3", "C1D3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Converted(c.text), c.counts) << c.text;
}

TEST(StructureFromText, ExpandsAbbreviations) {
  struct Case {
    const char* text;
    const char* counts;
  } cases[] = {
      {"Ph", "C6H5"},           {"Me", "C1H3"},          {"OMe", "C1H3O1"},
      {"Et", "C2H5"},           {"iPr", "C3H7"},         {"tBu", "C4H9"},
      {"Bn", "C7H7"},           {"Bz", "C7H5O1"},        {"Ac", "C2H3O1"},
      {"OAc", "C2H3O2"},        {"Ts", "C7H7O2S1"},      {"Ms", "C1H3O2S1"},
      {"Tf", "C1F3O2S1"},       {"Boc", "C5H9O2"},       {"Cbz", "C8H7O2"},
      {"TMS", "C3H9Si1"},       {"TBS", "C6H15Si1"},     {"TIPS", "C9H21Si1"},
      {"CO2Et", "C3H5O2"},      {"NHBoc", "C5H10N1O2"},  {"Piv", "C5H9O1"},
      {"PMB", "C8H9O1"},        {"Trt", "C19H15"},       {"TBDPS", "C16H19Si1"},
      {"NMe2", "C2H6N1"},       {"NEt2", "C4H10N1"},     {"SiMe3", "C3H9Si1"},
      {"PPh2", "C12H10P1"},     {"NCO", "C1N1O1"},       {"OTBS", "C6H15O1Si1"},
      {"CH2NMe2", "C3H8N1"},    {"SnBu3", "C12H27Sn1"},  {"nPr", "C3H7"},
      {"nBu", "C4H9"},          {"Hex", "C6H13"},        {"SiBu3", "C12H27Si1"},
      {"NHnBu", "C4H10N1"},     {"OiPr", "C3H7O1"},      {"N3", "N3"},
      {"PPh3", "C18H15P1"},     {"PtBu2", "C8H18P1"},    {"Mes", "C9H11"},
      {"Naph", "C10H7"},        {"Fmoc", "C15H11O2"},    {"THP", "C5H9O1"},
      {"Bpin", "B1C6H12O2"},    {"B(pin)", "B1C6H12O2"}, {"Im", "C3H3N2"},
      {"Py", "C5H4N1"},         {"Pip", "C5H10N1"},      {"Mor", "C4H8N1O1"},
      {"Fur", "C4H3O1"},        {"Thi", "C4H3S1"},       {"Cp", "C5H5"},
      {"NHFmoc", "C15H12N1O2"}, {"PMes2", "C18H22P1"},   {"OTHP", "C5H9O2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Converted(c.text), c.counts) << c.text;
}

TEST(StructureFromText, GivesChargedGroupsTheChargesOfTheirForm) {
  // Each charged atom as symbol, charge and bond count (the attachment included), in atom order.
  const auto charged = [](std::string text) {
    TFromTextMolecule molecule(text, true, 1024);
    std::string list;
    for (int a = 1; a <= molecule.Count(); ++a) {
      const TAtom& atom = *molecule.Atom(a);
      if (atom.Charge == 0) continue;
      list += (list.empty() ? "" : " ") + TrimStr(atom.Symbol) + (atom.Charge > 0 ? "+" : "") +
              std::to_string(atom.Charge) + "/" + std::to_string(molecule.NeighbourCount(a));
    }
    return list;
  };
  struct Case {
    const char* text;
    const char* charged;
  } cases[] = {
      {"NO2", "N+1/3 O-1/1"},      // not a nitrogen with five bonds
      {"C6H4NO2", "N+1/3 O-1/1"},  // inside a longer label too
      {"N3", "N+1/2 N-1/1"},       // N=N+=N-
      {"PPh3", "P+1/4"},           // the phosphonium of its four groups
      {"N(CH3)3+", "N+1/4"},       // a charge after a count that no end atom can take is the first atom's
      {"N(CH2CH3)3", "N+1/4"},     // four groups on the first N without a written charge
      {"COO~", "O-1/1"},           // one on the end of the group it closes
      {"COO-", "O-1/1"},           // a closing minus after an atom is its charge
      {"SO3-", "O-1/1"},           // a closing minus joins nothing and is the charge
      {"OCH2CH3", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(charged(c.text), c.charged) << c.text;
  EXPECT_THROW(charged("CH2N(CH3)3"), EFail) << "only the first atom is taken for the onium";
}

/// The number of rings: bonds less atoms, plus one for the one fragment.
int RingCount(const TMolecule& molecule) {
  int ends = 0;
  for (int a = 1; a <= molecule.Count(); ++a) ends += molecule.NeighbourCount(a);
  return ends / 2 - molecule.Count() + 1;
}

TEST(StructureFromText, ClosesTheRingsThatItsMarksWrite) {
  struct Case {
    const char* text;
    const char* counts;
    int rings;
  } cases[] = {
      {"CH&1CH2CH2&1", "C3H5", 1},
      {"C&1=CHC&2=CHCH=CHCH=C&2CH=CH&1", "C10H7", 2},  // a digit is free again once its bond is closed
      {"N(CH&1CH2CH2&1)2", "C6H10N1", 2},              // each copy of a repeated group has its own ring
      {"CHMes2", "C19H23", 2},                         // so has each copy of a table group
      {"Fmoc", "C15H11O2", 3},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    TFromTextMolecule molecule(text, true, 1024);
    EXPECT_EQ(Counts(molecule), c.counts) << c.text;
    EXPECT_EQ(RingCount(molecule), c.rings) << c.text;
  }
  struct Refused {
    const char* text;
    const char* marked;
  } refused[] = {
      {"CH&1CH2CH2", "CH<@@@&1CH2CH2"},    // a ring bond that no atom closes
      {"CH2&", "CH2&<@@@"},                // a mark without its digit
      {"CH&1&1", "CH&1&1<@@@"},            // a ring of one atom
      {"C6H4&1CH2&1", "C6H4<@@@&1CH2&1"},  // on a group that stands for a ring of its own
      {"N(CH2&1)2", "N(CH2&1)<@@@2"},      // a ring bond that leaves a repeated group
  };
  for (const Refused& c : refused) {
    std::string text = c.text;
    EXPECT_THROW(TFromTextMolecule(text, true, 1024), EFail) << c.text;
    EXPECT_EQ(LastFromTextStatus().Code, FromTextError::Unreadable) << c.text;
    EXPECT_EQ(text, c.marked) << c.text;
  }
}

TEST(StructureFromText, PutsTheHydrogensAfterACountOnItsCopies) {
  // PO3H2 is the phosphonic acid, not a peroxide with a hydrogen on the phosphorus.
  for (const char* label : {"PO3H2", "SO3H", "CO2H"}) {
    std::string text = label;
    TFromTextMolecule molecule(text, true, 1024);
    const int first = 1;
    for (int a = 2; a <= molecule.Count(); ++a) {
      if (molecule.Atom(a)->Symbol == atom_symbol::kAttachment) continue;
      EXPECT_EQ(molecule.Atom(a)->Symbol, "O ") << label << ": no hydrogen atom of its own";
      EXPECT_TRUE(molecule.IsBonded(first, a)) << label << ": every oxygen on the central atom";
    }
  }
  EXPECT_EQ(Converted("PO3H2"), "H2O3P1");
  EXPECT_EQ(Converted("N2H3"), "H3N2") << "more hydrogens than copies stay atoms of their own";
}

TEST(StructureFromText, ConnectsTheAttachmentToTheFirstAtom) {
  std::string text = "CH2CH3";
  TFromTextMolecule molecule(text, true, 1024);
  ASSERT_EQ(molecule.Count(), 3);
  EXPECT_EQ(molecule.Atom(3)->Symbol, "R ");
  EXPECT_TRUE(molecule.IsBonded(1, 3));
  EXPECT_EQ(molecule.Atom(1)->HCount, 2);
  std::string acid = "COOH";
  TFromTextMolecule carboxyl(acid, true, 1024);
  EXPECT_EQ(BondPlainOrder(carboxyl.GetBondCode(1, 2)), 2);
  EXPECT_EQ(BondPlainOrder(carboxyl.GetBondCode(1, 3)), 1);
}

TEST(StructureFromText, RefusesWhatItCannotReadAndMarksWhere) {
  struct Case {
    const char* text;
    FromTextError code;
    const char* marked;
  } cases[] = {
      {"", FromTextError::None, ""},
      {"C#C", FromTextError::Unreadable, "C#<@@@C"},
      {"Xq", FromTextError::Unreadable, "X<@@@q"},
      {"3C", FromTextError::Unreadable, "<@@@3C"},
      {"OO(", FromTextError::NoStructure, "OO("},
      {"(CH2)999999999", FromTextError::TooManyTokens, "(CH2)<@@@999999999"},
      {"(CH2)51", FromTextError::TooManyTokens, "(CH2)<@@@51"},
      {"(CH2)26", FromTextError::NoStructure, "(CH2)26"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_THROW(TFromTextMolecule(text, true, 1024), EFail) << c.text;
    EXPECT_EQ(LastFromTextStatus().Code, c.code) << c.text;
    EXPECT_EQ(text, c.marked) << c.text;
  }
  std::string many(51, 'O');
  EXPECT_THROW(TFromTextMolecule(many, true, 1024), EFail);
  EXPECT_EQ(LastFromTextStatus().Code, FromTextError::TooManyTokens);
}

TEST(StructureFromText, WritesNoMoreThanTheCapacityBack) {
  // An expansion that does not fit is not made, rather than cut into another formula.
  std::string text = "Ph#";
  EXPECT_THROW(TFromTextMolecule(text, true, 4), EFail);
  EXPECT_EQ(text, "P<@@");
  std::string label(300, 'C');
  label += "#";
  EXPECT_THROW(TFromTextMolecule(label, true, 1024), EFail);
}

TEST(StructureFromText, GivesUpAfterItsStepBound) {
  // Fifty sulfur atoms offer three valences each and cannot all be placed: only the bound ends it.
  std::string text(50, 'S');
  EXPECT_THROW(TFromTextMolecule(text, true, 1024), EFail);
  EXPECT_EQ(LastFromTextStatus().Code, FromTextError::NoStructure);
}

TEST(StructureFromText, HostileLabelsEndInAnErrorWithoutHanging) {
  std::vector<std::string> labels = {std::string(100000, '('),
                                     "C99999999999H",
                                     "(CH2)999999999",
                                     "((((CH2)50)50)50)50",
                                     "C100000H200001",
                                     "\"\"",
                                     "'",
                                     "[+~+~",
                                     "O+99",
                                     "N~~~~~",
                                     std::string(1000, '9'),
                                     std::string(50, 'S')};
  constexpr std::string_view kPieces = "CHNOSPBrCl()[]{}=%*+~-0123456789'\"Xx&&";
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
  for (int i = 0; i < 300; ++i) {
    std::string label;
    for (int n = std::uniform_int_distribution<int>(1, 30)(random); n-- > 0;) label += kPieces[piece(random)];
    labels.push_back(label);
  }
  auto start = std::chrono::steady_clock::now();
  // Manganese offers valences of both parities, so only the search itself can refuse this one.
  std::string slow = "Mn" + std::string(49, 'S');
  EXPECT_THROW(TFromTextMolecule(slow, true, 1024), EFail);
  EXPECT_EQ(LastFromTextStatus().Code, FromTextError::NoStructure);
  for (const std::string& label : labels) {
    std::string text = label;
    try {
      TFromTextMolecule molecule(text, true, 1024);
      EXPECT_GE(molecule.Count(), 2) << label;
    } catch (const EFail&) {
      EXPECT_LE(text.size(), 1024u) << label;
    }
  }
  // Each text may use the whole step bound at most twice (with and without its abbreviations).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(StructureFromText, ReadsWithoutAbbreviationsWhenSwitchedOff) {
  ChemSwitches().AbbreviationsEnabled = false;
  std::string text = "Ph";
  EXPECT_THROW(TFromTextMolecule(text, true, 1024), EFail);
  ChemSwitches().AbbreviationsEnabled = true;
  EXPECT_EQ(Converted("Ph"), "C6H5");
}

}  // namespace
}  // namespace ventrolo
