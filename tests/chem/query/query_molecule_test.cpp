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
