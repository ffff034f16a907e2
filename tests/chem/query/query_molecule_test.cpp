#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/mem_stream.h"
#include "chem/elements/element_table.h"
#include "chem/molfile/ctab_lines.h"
#include "chem/molfile/properties_block.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/query/formula_query.h"
#include "chem/query/query_molecule.h"
#include "chem/query/query_sdf.h"
#include "chem/query/search_options.h"
#include "chem/query/substructure_search.h"
#include "chem/switches.h"
#include "support/reader_fuzz.h"

namespace ventrolo {
namespace {

/// A chain of the given symbols joined by the codes (one fewer), hydrogens fitted, perceived.
template <typename Molecule = TMolecule>
std::unique_ptr<Molecule> Chain(std::initializer_list<const char*> symbols, std::initializer_list<std::int32_t> codes) {
  auto molecule = std::make_unique<Molecule>();
  int x = 0;
  for (const char* symbol : symbols) {
    TAtom& atom = molecule->AddAtom(symbol);
    atom.X = x;
    x += 1000;
  }
  int a = 1;
  for (const std::int32_t code : codes) {
    molecule->SetBondCode(a, a + 1, BondWrite::Replace, code);
    ++a;
  }
  molecule->FitAllHydrogens();
  molecule->Perceive();
  return molecule;
}

bool Holds(TMolecule& target, TQueryMolecule& pattern) { return FindSubstructure(target, pattern); }

TEST(QueryAtom, TextFormsAndElementTests) {
  TQueryAtom list(7, {"C", "CL"}, QueryAtomKind::List);
  EXPECT_EQ(list.AsText(), "7,L,[C,CL]");
  EXPECT_EQ(list.ListText(true), "[C,Cl]");
  EXPECT_TRUE(list.Matches("CL"));
  EXPECT_FALSE(list.Matches("N "));
  const TQueryAtom hetero(1, {}, QueryAtomKind::Hetero);
  for (const char* symbol : {"C ", "H ", "D ", "T "}) EXPECT_FALSE(hetero.Matches(symbol)) << symbol;
  EXPECT_TRUE(hetero.Matches("O "));
  auto parsed = TQueryAtom::CreateFromText("5,NL,[C,N]");
  EXPECT_EQ(parsed->Kind, QueryAtomKind::NotList);
  EXPECT_TRUE(parsed->Matches("O "));
  EXPECT_FALSE(parsed->Matches("N "));
  EXPECT_THROW(TQueryAtom::CreateFromText("x,A"), EFail);
  EXPECT_THROW(TQueryAtom::CreateFromText("3,ZZ"), EFail);
}

TEST(QueryMolecule, HydrogenCountQueries) {
  auto pattern = TQueryMolecule::CreateFromMolecule(*Chain({"C", "O"}, {bond_code::kChainSingle}), false, false);
  auto methanol = Chain({"C", "O"}, {bond_code::kChainSingle});
  auto ethanol = Chain({"C", "C", "O"}, {bond_code::kChainSingle, bond_code::kChainSingle});
  auto isopropanol = Chain({"C", "C", "O"}, {bond_code::kChainSingle, bond_code::kChainSingle});
  isopropanol->AddAtom("C");
  isopropanol->SetBondCode(2, 4, BondWrite::Replace, bond_code::kChainSingle);
  isopropanol->FitAllHydrogens();
  pattern->SetAtomTag(1, kHCountQueryTag, 2);
  pattern->Normalize({.force = true});
  EXPECT_TRUE(Holds(*methanol, *pattern));
  EXPECT_TRUE(Holds(*ethanol, *pattern));
  EXPECT_FALSE(Holds(*isopropanol, *pattern));
  ChemSwitches().ExactHCountMatch = true;
  EXPECT_FALSE(Holds(*methanol, *pattern));
  EXPECT_TRUE(Holds(*ethanol, *pattern));
  ChemSwitches().ExactHCountMatch = false;
  pattern->SetAtomTag(1, kHCountQueryTag, kNoHydrogens);
  pattern->Normalize({.force = true});
  EXPECT_FALSE(Holds(*ethanol, *pattern));
}

TEST(QueryMolecule, RingAndChainQueryBonds) {
  auto ring = std::make_unique<TMolecule>();
  for (int k = 0; k < 6; ++k) ring->AddAtom("C");
  for (int k = 1; k <= 6; ++k) ring->SetBondCode(k, k % 6 + 1, BondWrite::Replace, bond_code::kSingle);
  ring->FitAllHydrogens();
  auto chain = Chain({"C", "C", "C"}, {bond_code::kChainSingle, bond_code::kChainSingle});
  auto pattern = TQueryMolecule::CreateFromMolecule(*Chain({"C", "C"}, {bond_code::kChainSingle}), false, false);
  pattern->SetBondCode(1, 2, BondWrite::Replace, query_bond::kRing);
  EXPECT_TRUE(Holds(*ring, *pattern));
  EXPECT_FALSE(Holds(*chain, *pattern));
  pattern->SetBondCode(1, 2, BondWrite::Replace, query_bond::kChain);
  EXPECT_FALSE(Holds(*ring, *pattern));
  EXPECT_TRUE(Holds(*chain, *pattern));
}

/// Whether the pattern's one bond, of the given code, matches one target bond of the given code and flag.
bool BondMatches(std::int32_t patternCode, bool patternAromatic, std::int32_t targetCode, bool targetAromatic) {
  auto pattern = TQueryMolecule::CreateFromMolecule(*Chain({"C", "C"}, {bond_code::kChainSingle}), false, false);
  pattern->SetBondCode(1, 2, BondWrite::Replace, patternCode);
  auto target = Chain({"C", "C"}, {bond_code::kChainSingle});
  target->SetBondCode(1, 2, BondWrite::Replace, targetCode);
  TAtom& targetAtom = *target->Atom(1);
  TAtom& patternAtom = *pattern->Atom(1);
  // The match names table entries 0-based.
  const int targetEntry = FindNeighbourEntry(targetAtom, 2) - 1;
  const int patternEntry = FindNeighbourEntry(patternAtom, 2) - 1;
  targetAtom.Neighbours[static_cast<std::size_t>(targetEntry)].Aromatic = targetAromatic;
  patternAtom.Neighbours[static_cast<std::size_t>(patternEntry)].Aromatic = patternAromatic;
  return pattern->MatchBond(*target, targetAtom, targetEntry, patternEntry, patternAtom);
}

TEST(QueryMolecule, BondCodesMatchTheirTargetKinds) {
  using namespace bond_code;
  struct Case {
    std::int32_t pattern;
    bool patternAromatic;
    std::int32_t target;
    bool targetAromatic;
    bool matches;
  };
  const Case cases[] = {
      {query_bond::kAny, false, kChainTriple, false, true},
      {query_bond::kAny, false, kAromatic, true, true},
      {query_bond::kChain, false, kChainSingle, false, true},
      {query_bond::kChain, false, kSingle, false, false},
      {query_bond::kRing, false, kSingle, false, true},
      {query_bond::kRing, false, kDouble, false, true},
      {query_bond::kRing, false, kChainSingle, false, false},
      {query_bond::kAromatic, false, kSingle, true, true},
      {query_bond::kAromatic, false, kSingle, false, false},
      {query_bond::kSingleOrDouble, false, kChainDouble, false, true},
      {query_bond::kSingleOrDouble, false, kSingle, false, true},
      {query_bond::kSingleOrDouble, false, kChainTriple, false, false},
      {query_bond::kSingleOrDouble, false, kSingle, true, false},  // aromatic, and the switch is off
      {query_bond::kDoubleNotAromatic, false, kDouble, false, true},
      {query_bond::kDoubleNotAromatic, false, kDouble, true, false},
      {query_bond::kSingle, false, kChainSingle, false, true},
      {query_bond::kSingle, false, kSingle, false, false},
      // A chain-kind pattern bond takes the ring bond of its order; a ring-kind one only a ring bond.
      {kChainDouble, false, kDouble, false, true},
      {kDouble, false, kChainDouble, false, false},
      {kDouble, false, kDouble, false, true},
      {kChainSingle, false, kSingle, true, false},
      {kSingle, true, kDouble, true, true},
      {kSingle, true, kSingle, false, false},
      // A plain pattern bond asks for no configuration; a wedged one only for the same wedge.
      {kChainSingle, false, kWedge, false, true},
      {kWedge, false, kChainSingle, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BondMatches(c.pattern, c.patternAromatic, c.target, c.targetAromatic), c.matches)
        << c.pattern << (c.patternAromatic ? " aromatic" : "") << " against " << c.target
        << (c.targetAromatic ? " aromatic" : "");
  }
  ChemSwitches().SDBondAromaticMatch = true;
  EXPECT_TRUE(BondMatches(query_bond::kSingleOrDouble, false, kSingle, true));
  EXPECT_TRUE(BondMatches(kChainSingle, false, kSingle, true));
  ChemSwitches().SDBondAromaticMatch = false;
}

TEST(QueryMolecule, AtomKindsMarksAndAppendedAtoms) {
  // A marked atom takes no ring-fusion atom of naphthalene (three aromatic bonds); an unmarked one does.
  // Kekulé naphthalene; the perception flags its bonds aromatic. Atoms 4 and 5 are the fusion atoms.
  auto naphthalene = std::make_unique<TMolecule>();
  for (int k = 0; k < 10; ++k) naphthalene->AddAtom("C");
  struct Bond {
    int a, b;
    std::int32_t code;
  };
  const Bond bonds[] = {{1, 2, bond_code::kDouble},  {2, 3, bond_code::kSingle}, {3, 4, bond_code::kDouble},
                        {4, 5, bond_code::kSingle},  {5, 6, bond_code::kDouble}, {6, 1, bond_code::kSingle},
                        {5, 7, bond_code::kSingle},  {7, 8, bond_code::kDouble}, {8, 9, bond_code::kSingle},
                        {9, 10, bond_code::kDouble}, {10, 4, bond_code::kSingle}};
  for (const Bond& bond : bonds) naphthalene->SetBondCode(bond.a, bond.b, BondWrite::Replace, bond.code);
  naphthalene->FitAllHydrogens();
  naphthalene->Perceive();
  auto fusion = std::make_unique<TMolecule>();
  fusion->AddAtom("C");
  auto pattern = TQueryMolecule::CreateFromMolecule(*fusion, false, false);
  const TAtom& fusionAtom = *naphthalene->Atom(4);
  const TAtom& edgeAtom = *naphthalene->Atom(1);
  EXPECT_TRUE(pattern->MatchAtom(*naphthalene, fusionAtom, *pattern->Atom(1)));
  pattern->SetAtomMark(1, 1);
  pattern->Normalize({.force = true});
  EXPECT_FALSE(pattern->MatchAtom(*naphthalene, fusionAtom, *pattern->Atom(1)));
  EXPECT_TRUE(pattern->MatchAtom(*naphthalene, edgeAtom, *pattern->Atom(1)));
  EXPECT_EQ(pattern->GetAtomMark(7), 0) << "beyond the molecule";
  pattern->SetAtomMark(7, 1);
  EXPECT_EQ(pattern->GetAtomMark(7), 0);

  // "A" takes no hydrogen unless hydrogens count as atoms; "AH" takes it.
  auto hydrogen = std::make_unique<TMolecule>();
  hydrogen->AddAtom("H");
  std::unique_ptr<TQueryAtom> anyAtom =
      std::make_unique<TQueryAtom>(1, std::vector<std::string>{}, QueryAtomKind::AnyButHydrogen);
  pattern->QueryAtoms.Insert(anyAtom);
  EXPECT_FALSE(pattern->MatchAtom(*hydrogen, *hydrogen->Atom(1), *pattern->Atom(1)));
  TMolSearchOptions options;
  options.HydrogensAsAtoms = true;
  pattern->SetSearchOptions(&options);
  EXPECT_TRUE(pattern->MatchAtom(*hydrogen, *hydrogen->Atom(1), *pattern->Atom(1)));
  pattern->SetSearchOptions(nullptr);

  // Atoms appended from a plain molecule ask for any number of hydrogens.
  auto query = TQueryMolecule::CreateFromMolecule(*Chain({"C", "O"}, {bond_code::kChainSingle}), false, false);
  query->SetAtomTag(1, kHCountQueryTag, kNoHydrogens);
  ASSERT_TRUE(query->AppendMolecule(*Chain({"N", "N"}, {bond_code::kChainSingle})));
  ASSERT_EQ(query->Count(), 4);
  EXPECT_EQ(query->GetHCountQuery(1), kNoHydrogens);
  EXPECT_EQ(query->GetHCountQuery(3), kAnyHydrogens);
  EXPECT_EQ(query->GetHCountQuery(4), kAnyHydrogens);
}

TEST(QueryMolecule, PatternsOfHydrogensFoldIntoOne) {
  auto one = std::make_unique<TMolecule>();
  one->AddAtom("H").HCount = 1;
  auto single = TQueryMolecule::CreateFromMolecule(*one, false, true);
  ASSERT_EQ(single->Count(), 1);
  EXPECT_EQ(single->GetHCountQuery(1), 1);
  auto two = Chain({"H", "H"}, {bond_code::kChainSingle});
  auto pair = TQueryMolecule::CreateFromMolecule(*two, false, true);
  ASSERT_EQ(pair->Count(), 1);
  EXPECT_EQ(pair->GetHCountQuery(1), two->GetAtomHCount(1) + 1);
  EXPECT_EQ(pair->GetAtomHCount(1), two->GetAtomHCount(1) + 1);
  EXPECT_TRUE(pair->HFolded);
}

TEST(QueryMolecule, ExplicitHydrogensFoldIntoCounts) {
  auto methane = std::make_unique<TMolecule>();
  methane->AddAtom("C");
  for (int k = 0; k < 4; ++k) {
    methane->AddAtom("H");
    methane->SetBondCode(1, k + 2, BondWrite::Replace, bond_code::kChainSingle);
  }
  auto query = TQueryMolecule::CreateFromMolecule(*methane, false, true);
  ASSERT_EQ(query->Count(), 1);
  EXPECT_EQ(query->GetHCountQuery(1), 4);
  EXPECT_EQ(query->GetAtomHCount(1), 4);
  // A hydrogen on a wedge stays an atom.
  methane->SetBondCode(1, 2, BondWrite::Replace, bond_code::kWedge);
  EXPECT_EQ(TQueryMolecule::CreateFromMolecule(*methane, false, true)->Count(), 2);
  // A bridging hydrogen belongs to neither boron: it stays, and the pattern stays one piece.
  auto bridged = Chain({"B", "H", "B"}, {bond_code::kChainSingle, bond_code::kChainSingle});
  auto diborane = TQueryMolecule::CreateFromMolecule(*bridged, false, true);
  ASSERT_EQ(diborane->Count(), 3);
  EXPECT_TRUE(diborane->IsBonded(1, 2));
  EXPECT_TRUE(diborane->IsBonded(2, 3));
  EXPECT_EQ(diborane->GetAtomHCount(1), bridged->GetAtomHCount(1));
  EXPECT_EQ(diborane->GetHCountQuery(3), 1) << "the bridging hydrogen is still asked for";
}

TEST(QueryMolecule, TheStreamFormKeepsTheQuery) {
  auto query = TQueryMolecule::CreateFromMolecule(*Chain({"C", "N", "O"}, {5, 5}), true, false);
  std::unique_ptr<TQueryAtom> list =
      std::make_unique<TQueryAtom>(2, std::vector<std::string>{"N", "P"}, QueryAtomKind::List);
  query->QueryAtoms.Insert(list);
  query->SetAtomTag(3, kHCountQueryTag, 1);
  query->SetBondCode(1, 2, BondWrite::Replace, query_bond::kAny);
  query->SetAtomMark(1, 1);
  TMemStream stream;
  query->StoreQuery(stream, true);
  stream.SeekTo(0);
  auto loaded = TQueryMolecule::CreateFromStream(stream);
  EXPECT_TRUE(loaded->IsEqualTo(*query, false));
  EXPECT_EQ(loaded->GetAtomMark(1), 1);
  EXPECT_EQ(loaded->GetBondCode(1, 2), query_bond::kAny);

  // The query atoms are a sorted collection: its block (length, tag 1, count, limit, delta), the items,
  // then the duplicates byte.
  TMemStream atoms;
  query->QueryAtoms.Store(atoms);
  const std::string bytes = atoms.ToString();
  ASSERT_GT(bytes.size(), 17u);
  EXPECT_EQ(bytes[4], '\x01');
  EXPECT_EQ(bytes[5], '\x01') << "one query atom";
  EXPECT_EQ(bytes.back(), '\0');
}

/// Ethane's two carbons joined by a bond of the given molfile type, as a query file gives them.
std::string TwoCarbonQueryText(int bondType) {
  return "\n  query\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
         "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    1.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "  1  2" +
         std::string(bondType < 10 ? "  " : " ") + std::to_string(bondType) + "  0\nM  END\n$$$$\n";
}

/// Benzene drawn as alternating ring single and double bonds.
std::unique_ptr<TMolecule> KekuleBenzene() {
  auto ring = std::make_unique<TMolecule>();
  constexpr int kSize = 6;
  for (int k = 0; k < kSize; ++k) ring->AddAtom("C");
  for (int k = 1; k <= kSize; ++k)
    ring->SetBondCode(k, k % kSize + 1, BondWrite::Replace, k % 2 ? bond_code::kSingle : bond_code::kDouble);
  ring->FitAllHydrogens();
  ring->Perceive();
  return ring;
}

TEST(QuerySDText, AromaticBondTypesMatchTheirTargetsAndAreWrittenAsRead) {
  auto benzene = KekuleBenzene();
  auto ethene = Chain({"C", "C"}, {bond_code::kChainDouble});
  auto ethane = Chain({"C", "C"}, {bond_code::kChainSingle});
  struct Case {
    int type;
    std::int32_t code;
    bool inBenzene, inEthene, inEthane;
  };
  const Case cases[] = {
      {v2000::kAromatic, bond_code::kAromatic, true, false, false},
      {v2000::kSingleOrAromatic, query_bond::kSingleOrAromatic, true, false, true},
      {v2000::kDoubleOrAromatic, query_bond::kDoubleOrAromatic, true, true, false},
  };
  for (const Case& c : cases) {
    auto pattern = QueryMoleculeFromSDText(TwoCarbonQueryText(c.type));
    ASSERT_TRUE(pattern) << c.type;
    EXPECT_EQ(pattern->GetBondCode(1, 2), c.code) << c.type;
    EXPECT_EQ(Holds(*benzene, *pattern), c.inBenzene) << c.type;
    EXPECT_EQ(Holds(*ethene, *pattern), c.inEthene) << c.type;
    EXPECT_EQ(Holds(*ethane, *pattern), c.inEthane) << c.type;
    const std::string written = QueryMoleculeToSDText(pattern.get());
    EXPECT_NE(written.find("  1  2" + std::string("  ") + std::to_string(c.type)), std::string::npos) << c.type << ":\n"
                                                                                                      << written;
  }
}

TEST(QuerySDText, QueryFeaturesSurviveTheOwnDataItems) {
  auto query = TQueryMolecule::CreateFromMolecule(*Chain({"C", "N", "O"}, {5, 5}), true, false);
  std::unique_ptr<TQueryAtom> list =
      std::make_unique<TQueryAtom>(2, std::vector<std::string>{"N", "P", "S"}, QueryAtomKind::NotList);
  query->QueryAtoms.Insert(list);
  query->SetAtomTag(3, kHCountQueryTag, 0);
  query->SetBondCode(2, 3, BondWrite::Replace, query_bond::kSingleOrDouble);
  const std::string text = QueryMoleculeToSDText(query.get());
  auto read = QueryMoleculeFromSDText(text);
  ASSERT_TRUE(read->GetQueryAtom(2));
  EXPECT_EQ(read->GetQueryAtom(2)->AsText(), "2,NL,[N,P,S]");
  EXPECT_EQ(read->GetHCountQuery(3), 0);
  EXPECT_EQ(read->GetHCountQuery(1), kAnyHydrogens);
  EXPECT_EQ(read->GetBondCode(2, 3), query_bond::kSingleOrDouble);
}

TEST(QuerySDText, ListsSurviveTheMolfileForm) {
  RegisterChemElements();  // lists of aliases are read through the element table
  for (const std::vector<std::string>& symbols :
       {std::vector<std::string>{"C", "N", "O", "P", "S"}, std::vector<std::string>{"C", "N", "O", "P", "S", "F"}}) {
    auto query = TQueryMolecule::CreateFromMolecule(*Chain({"C", "N", "O"}, {5, 5}), true, false);
    std::unique_ptr<TQueryAtom> list = std::make_unique<TQueryAtom>(3, symbols, QueryAtomKind::List);
    query->QueryAtoms.Insert(list);
    std::unique_ptr<TQueryAtom> any =
        std::make_unique<TQueryAtom>(1, std::vector<std::string>{}, QueryAtomKind::Hetero);
    query->QueryAtoms.Insert(any);
    query->SetAtomTag(2, kHCountQueryTag, kNoHydrogens);
    auto record = TSDFMolecule::CreateCopy(*query);
    record->Atom(1)->Label = "Het";  // the query takes the place of the atom's alias line
    query->WriteQueryToSDF(*record, true);
    std::vector<std::string> keys;
    int index = 0;
    const TMolProperty* property = nullptr;
    while (record->NextProperty(index, property)) keys.emplace_back(property->Key());
    EXPECT_EQ(keys, std::vector<std::string>{symbols.size() <= 5 ? "M  ALS" : "A  "}) << symbols.size();
    EXPECT_EQ(record->TableAtomLine(1)->Symbol, "Q");
    EXPECT_EQ(record->TableAtomLine(3)->Symbol, symbols.size() <= 5 ? "L" : "O");
    auto read = TQueryMolecule::CreateFromSDF(*record, false);
    ASSERT_TRUE(read->GetQueryAtom(3)) << symbols.size();
    EXPECT_EQ(read->GetQueryAtom(3)->Kind, QueryAtomKind::List);
    EXPECT_EQ(read->GetQueryAtom(3)->Elements->Count(), static_cast<int>(symbols.size()));
    ASSERT_TRUE(read->GetQueryAtom(1));
    EXPECT_EQ(read->GetQueryAtom(1)->Kind, QueryAtomKind::Hetero);
    EXPECT_EQ(read->GetHCountQuery(2), kNoHydrogens);
  }
}

TEST(QuerySDText, ListLinesSpellElementsAsTheFormatDoes) {
  // Other readers look "CL" up as no element: the list line writes "Cl", and reads back as the same list.
  auto query = TQueryMolecule::CreateFromMolecule(*Chain({"C", "C"}, {5}), true, false);
  std::unique_ptr<TQueryAtom> halogens =
      std::make_unique<TQueryAtom>(2, std::vector<std::string>{"F", "CL", "BR"}, QueryAtomKind::NotList);
  query->QueryAtoms.Insert(halogens);
  auto record = TSDFMolecule::CreateCopy(*query);
  query->WriteQueryToSDF(*record, true);
  int index = 0;
  const TMolProperty* property = nullptr;
  ASSERT_TRUE(record->NextProperty(index, property));
  EXPECT_EQ(property->FirstLine(), "M  ALS   2  3 T Br  Cl  F   ");
  auto read = TQueryMolecule::CreateFromSDF(*record, false);
  ASSERT_TRUE(read->GetQueryAtom(2));
  EXPECT_TRUE(read->GetQueryAtom(2)->Equals(*query->GetQueryAtom(2)));
}

TEST(QuerySDText, HydrogenCountsTravelInTheAtomLines) {
  // The field holds the count plus one: 1 none, 2 to 5 at least 1 to 4; a larger query has no field.
  auto query = TQueryMolecule::CreateFromMolecule(*Chain({"C", "C", "N", "O"}, {5, 5, 5}), true, false);
  const std::int32_t asked[] = {kNoHydrogens, 2, 4, 5};
  for (int atom = 1; atom <= 4; ++atom) query->SetAtomTag(atom, kHCountQueryTag, asked[atom - 1]);
  auto record = TSDFMolecule::CreateCopy(*query);
  query->WriteQueryToSDF(*record, true);
  const std::int32_t fields[] = {1, 3, 5, 0};
  for (int atom = 1; atom <= 4; ++atom) EXPECT_EQ(record->TableAtomLine(atom)->HCount, fields[atom - 1]) << atom;
  auto read = TQueryMolecule::CreateFromSDF(*record, true);
  const std::int32_t back[] = {kNoHydrogens, 2, 4, kAnyHydrogens};
  for (int atom = 1; atom <= 4; ++atom) EXPECT_EQ(read->GetHCountQuery(atom), back[atom - 1]) << atom;
  EXPECT_TRUE(read->HasH0);
  // The count is in excess of the hydrogens drawn: a drawn one folds into it.
  auto drawn = Chain({"C", "C", "H"}, {5, 5});
  auto drawnRecord = TSDFMolecule::CreateCopy(*drawn);
  drawnRecord->RebuildRecord();
  drawnRecord->SetAtomLineHydrogens(2, 3, 0);
  auto folded = TQueryMolecule::CreateFromSDF(*drawnRecord, true);
  ASSERT_EQ(folded->Count(), 2);
  EXPECT_EQ(folded->GetHCountQuery(2), 3);
}

TEST(QuerySDText, OwnItemsCountWhatTheyHold) {
  auto query = TQueryMolecule::CreateFromMolecule(*Chain({"C", "O"}, {5}), true, false);
  auto record = TSDFMolecule::CreateCopy(*query);
  query->WriteQueryToSDF(*record, false);
  EXPECT_EQ(record->GetData("QAMARKS", true), "0");
  EXPECT_EQ(record->GetData("QBONDS", true), "") << "no query bond, no count";
  EXPECT_EQ(record->GetData("QATOMS", true), "0");

  // A count above 0 keeps the explicit hydrogens: they were drawn on purpose.
  auto hydroxyl = Chain({"C", "O", "H"}, {5, 5});
  auto withCount = TSDFMolecule::CreateCopy(*hydroxyl);
  withCount->RebuildRecord();
  withCount->SetData("QAMARKS", "1");
  withCount->SetData("QAMARK1", "1,H2");
  auto kept = TQueryMolecule::CreateFromSDF(*withCount, true);
  EXPECT_EQ(kept->Count(), 3);
  EXPECT_EQ(kept->GetHCountQuery(1), 2);
  EXPECT_FALSE(kept->HasH0);
  withCount->SetData("QAMARK1", "1,H0");
  auto folded = TQueryMolecule::CreateFromSDF(*withCount, true);
  EXPECT_EQ(folded->Count(), 2);
  EXPECT_EQ(folded->GetHCountQuery(1), kNoHydrogens);
  EXPECT_TRUE(folded->HasH0);
}

TEST(QuerySDText, HydrogenMarkedTextsAreWrittenWithoutExportChecks) {
  // A labelled atom would fail the export check of atom labels.
  auto molecule = Chain({"C", "C", "O"}, {5, 5});
  molecule->Atom(3)->Label = "Xy";
  molecule->SetAtomTag(2, kHCountQueryTag, 0);
  for (int atom : {1, 3}) molecule->SetAtomTag(atom, kHCountQueryTag, kAnyHydrogens);
  const std::string text = MoleculeToHMarkedSDText(molecule.get());
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("QAMARK1"), std::string::npos);
  auto read = MoleculeFromHMarkedSDText(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetAtomTag(2, kHCountQueryTag), 0);
  EXPECT_EQ(read->GetAtomTag(1, kHCountQueryTag), kAnyHydrogens);
}

TEST(QuerySDText, MalformedItemsAreSkipped) {
  auto record = TSDFMolecule::CreateCopy(*Chain({"C", "O"}, {5}));
  record->RebuildRecord();
  record->SetData("QATOMS", "2");
  record->SetData("QATOM1", "9,A");  // no atom 9
  record->SetData("QATOM2", "2,Q");
  record->SetData("QBONDS", "2");
  record->SetData("QBOND1", "1,1,ANY");
  record->SetData("QBOND2", "1,2,DOUBLE");
  auto query = TQueryMolecule::CreateFromSDF(*record, false);
  EXPECT_EQ(query->QueryAtoms.Count(), 1);
  EXPECT_TRUE(query->GetQueryAtom(2));
  EXPECT_EQ(query->GetBondCode(1, 2), bond_code::kChainSingle);
}

TEST(QuerySDText, RecordsSplitAtTheirEndMarkWithEitherLineEnd) {
  for (const char* end : {"\n", "\r\n"}) {
    const std::string text = std::string("first\n$$$$") + end + "second\n$$$$" + end + "rest";
    const std::vector<std::string> records = SplitSDRecords(text);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], "first\n$$$$");
    EXPECT_EQ(records[1], "second\n$$$$");
  }
  EXPECT_EQ(SplitSDRecords("no end").size(), 1u);
  EXPECT_TRUE(SplitSDRecords("").empty());
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

/// A chain of carbons with one polymer unit over the given atoms and repeat label.
std::unique_ptr<TMolecule> PolymerChain(int atoms, std::initializer_list<int> unitAtoms, const char* label) {
  auto molecule = std::make_unique<TMolecule>();
  for (int k = 0; k < atoms; ++k) molecule->AddAtom("C");
  for (int k = 1; k < atoms; ++k) molecule->SetBondCode(k, k + 1, BondWrite::Replace, bond_code::kChainSingle);
  molecule->FitAllHydrogens();
  auto unit = std::make_unique<TMolDataMonomer>();
  for (const int atom : unitAtoms) unit->AddAtom(static_cast<std::uint16_t>(atom));
  unit->BottomLabel = label;
  molecule->GetMonomers().Insert(std::move(unit));
  molecule->Normalize({.force = true, .perceive = true});
  return molecule;
}

TEST(PolymerUnits, PatternUnitsNeedTargetUnitsOfTheirSizeAndLabel) {
  auto pattern = PolymerChain(2, {1, 2}, "n");
  EXPECT_TRUE(FindSubstructure(*PolymerChain(3, {1, 2}, "n"), *pattern));
  EXPECT_FALSE(FindSubstructure(*PolymerChain(3, {1, 2, 3}, "n"), *pattern));
  EXPECT_FALSE(FindSubstructure(*PolymerChain(3, {1, 2}, "m"), *pattern));
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

std::string BytesOf(const std::function<void(TBaseStream&)>& write) {
  TMemStream stream;
  write(stream);
  return stream.ToString();
}

TEST(QueryStreams, DamagedStreamsFailCleanly) {
  auto query = TQueryMolecule::CreateFromMolecule(*Chain({"C", "N", "O"}, {5, 5}), true, false);
  std::unique_ptr<TQueryAtom> list =
      std::make_unique<TQueryAtom>(2, std::vector<std::string>{"N", "P"}, QueryAtomKind::List);
  query->QueryAtoms.Insert(list);
  query->SetAtomMark(1, 1);
  const std::string bytes = BytesOf([&](TBaseStream& stream) { query->StoreQuery(stream, true); });
  test::FuzzStreamReader(bytes, [](TBaseStream& stream) { TQueryMolecule::CreateFromStream(stream); });
  const std::string formula =
      BytesOf([](TBaseStream& stream) { TQueryBrutto::Create("C6 N(0-2);EXACT").Store(stream); });
  test::FuzzStreamReader(formula, [](TBaseStream& stream) { TQueryBrutto::Load(stream); });
  const std::string weight = BytesOf([](TBaseStream& stream) { TQueryMW::Create("180..181", 0).Store(stream); });
  test::FuzzStreamReader(weight, [](TBaseStream& stream) { TQueryMW::Load(stream); });
}

}  // namespace
}  // namespace ventrolo
