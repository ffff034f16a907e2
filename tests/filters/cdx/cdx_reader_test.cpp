#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <sstream>

#include "base/mem_stream.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/draw_object.h"
#include "document/shapes/geom_shape.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/bridge_fixture.h"
#include "edmol/drawn/library_cleaner.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "engines/layout/layout_module.h"
#include "exchange_sample.h"
#include "filters/cdx/cdx_processor.h"
#include "support/drawing_sandbox.h"
#include "support/reader_fuzz.h"

namespace ventrolo::test {
namespace {

/// Builds CDX bytes item by item.
class CdxBytes {
 public:
  CdxBytes() { s_.Write(cdx::kHeaderBlock.data(), cdx::kHeaderBlock.size()); }
  CdxBytes& Open(std::uint16_t tag, std::int32_t id) {
    s_.WriteWord(tag);
    s_.WriteLong(id);
    return *this;
  }
  CdxBytes& Close() {
    s_.WriteWord(0);
    return *this;
  }
  CdxBytes& Prop(std::uint16_t tag, std::string_view data) {
    s_.WriteWord(tag);
    s_.WriteWord(static_cast<std::uint16_t>(data.size()));
    s_.Write(data.data(), data.size());
    return *this;
  }
  CdxBytes& Word(std::uint16_t tag, std::uint16_t v) { return Prop(tag, Le(v, 2)); }
  /// A coordinate property from picture units.
  CdxBytes& Coord(std::uint16_t tag, float units) { return Prop(tag, Units(units)); }
  /// A rectangle property from picture units: the CDX order is top, left, bottom, right.
  CdxBytes& Box(float left, float top, float right, float bottom) {
    return Prop(cdx::kBoundingBox, Units(top) + Units(left) + Units(bottom) + Units(right));
  }
  /// Curve points from picture units, each y then x.
  CdxBytes& CurvePoints(std::span<const TRPoint> points) {
    std::string data = Le(static_cast<std::uint32_t>(points.size()), 2);
    for (const TRPoint& p : points) data += Units(p.Y) + Units(p.X);
    return Prop(cdx::kCurvePoints, data);
  }
  /// A text property with style runs of (first, font, face, size, colour).
  CdxBytes& Runs(std::initializer_list<std::array<std::uint16_t, 5>> runs, std::string_view chars) {
    std::string data = Le(static_cast<std::uint32_t>(runs.size()), 2);
    for (const auto& run : runs)
      for (const std::uint16_t v : run) data += Le(v, 2);
    return Prop(cdx::kTextChars, data + std::string(chars));
  }
  /// A font table of one font.
  CdxBytes& FontTable(std::uint16_t id, std::string_view name) {
    return Prop(cdx::kFontTable, Le(1, 2) + Le(1, 2) + Le(id, 2) + Le(0, 2) +
                                     Le(static_cast<std::uint32_t>(name.size()), 2) + std::string(name));
  }
  CdxBytes& Long(std::uint16_t tag, std::uint32_t v) { return Prop(tag, Le(v, 4)); }
  /// Position in picture units.
  CdxBytes& Point(float x, float y) {
    return Prop(cdx::kPosition, Le(static_cast<std::uint32_t>(static_cast<std::int32_t>(y * 4718592 / 300)), 4) +
                                    Le(static_cast<std::uint32_t>(static_cast<std::int32_t>(x * 4718592 / 300)), 4));
  }
  CdxBytes& Node(std::int32_t id, float x, float y, int element = -1) {
    Open(cdx::kNode, id).Point(x, y);
    if (element >= 0) Word(cdx::kElement, static_cast<std::uint16_t>(element));
    return *this;
  }
  CdxBytes& Label(std::string_view text) {
    return Open(cdx::kText, 900).Prop(cdx::kTextChars, Le(0, 2) + std::string(text)).Close();
  }
  CdxBytes& Bond(std::int32_t id, std::int32_t a, std::int32_t b, std::uint16_t order = 1, std::uint16_t display = 0) {
    return Open(cdx::kBond, id)
        .Long(cdx::kBondBegin, static_cast<std::uint32_t>(a))
        .Long(cdx::kBondEnd, static_cast<std::uint32_t>(b))
        .Word(cdx::kBondOrder, order)
        .Word(cdx::kBondDisplay, display)
        .Close();
  }
  std::string Str() const { return s_.ToString(); }
  static std::string Units(float units) {
    return Le(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(units * 4718592.0 / 300))), 4);
  }
  static std::string Le(std::uint32_t v, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  }

 private:
  TMemStream s_;
};

std::unique_ptr<TPicture> Read(std::string_view bytes) {
  TMemStream stream(bytes);
  return ImportCDX(stream, "test.cdx", false);
}

/// Methanamine cation with a carbon-13 and a hidden-label nitrogen, a wedge and a doubled bond.
std::string SmallFragment() {
  CdxBytes b;
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 100, 100).Word(cdx::kIsotope, 13).Close();
  b.Node(11, 150, 100, 7).Prop(cdx::kCharge, std::string(1, '\x01')).Close();
  b.Node(12, 150, 150).Label("O").Close();
  b.Bond(20, 10, 11, 1, 6).Bond(21, 11, 12).Bond(22, 12, 11).Bond(23, 10, 99);
  b.Close().Close().Close();
  return b.Str();
}

using CdxReader = DrawingSandbox;
using CdxWriter = DrawingSandbox;

TEST_F(CdxReader, ReadsAFragmentWithElementChargeIsotopeAndWedge) {
  const std::unique_ptr<TPicture> picture = Read(SmallFragment());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  TEdMol& mol = *mols[0];
  ASSERT_EQ(mol.Atoms().Count(), 3);
  // The repeated pair and the bond to an unknown node are dropped.
  ASSERT_EQ(mol.Bonds().Count(), 2);
  const TEdAtom& carbon = *mol.Atoms().At(0);
  const TEdAtom& nitrogen = *mol.Atoms().At(1);
  const TEdAtom& oxygen = *mol.Atoms().At(2);
  EXPECT_EQ(carbon.Element->TrimmedSymbol(), "C");
  EXPECT_EQ(carbon.MassNumber, 13);
  EXPECT_EQ(nitrogen.Element->TrimmedSymbol(), "N");
  EXPECT_EQ(nitrogen.Charge, 1);
  EXPECT_EQ(oxygen.Element->TrimmedSymbol(), "O");
  const TEdBond& wedge = *mol.Bonds().At(0);
  EXPECT_EQ(wedge.Order, kOrderWedge);
  EXPECT_EQ(wedge.Atom1, &carbon);
}

TEST_F(CdxReader, AChargedNitrogenLabelledNhStaysANitrogen) {
  // C-[NH+]=C: the label alone is no valid nitrogen; the node's element and charge make it one.
  CdxBytes b;
  b.Open(cdx::kFragment, 2).Node(10, 0, 0).Close();
  b.Node(11, 50, 0, 7).Prop(cdx::kCharge, std::string(1, '\x01')).Label("NH").Close();
  b.Node(12, 100, 0).Close().Bond(20, 10, 11).Bond(21, 11, 12, 2).Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const TEdAtom& nitrogen = *mols[0]->Atoms().At(1);
  EXPECT_EQ(nitrogen.Element->TrimmedSymbol(), "N");
  EXPECT_EQ(nitrogen.Charge, 1);
  EXPECT_EQ(nitrogen.Hydrogens, 1);
}

/// The element symbols of the atoms that are elements, and the label texts of those that are not, in order.
std::vector<std::string> AtomNames(const TEdMol& mol) {
  std::vector<std::string> names;
  for (const TEdAtom* atom : mol.Atoms())
    names.push_back(atom->IsLabelElement() ? "'" + atom->LabelText + "'" : std::string(atom->Element->TrimmedSymbol()));
  return names;
}

/// Heavy atoms of the molecules of the picture by symbol, labels as "'text'".
std::map<std::string, int> HeavyAtoms(TPicture& picture) {
  std::map<std::string, int> counts;
  for (const TEdMol* mol : Molecules(picture))
    for (const std::string& name : AtomNames(*mol))
      if (name != "H") ++counts[name];
  return counts;
}

/// Other programs' patent drawings: what their structures hold must not depend on how they are wrapped,
/// labelled or abbreviated.
TEST_F(CdxReader, ReadsDrawingsOfOtherProgramsAsTheCompoundsTheyHold) {
  const auto node = [](CdxBytes& b, std::int32_t id, float x, int element = -1) -> CdxBytes& {
    return b.Node(id, x, 0, element);
  };
  struct TCase {
    const char* name;
    std::function<void(CdxBytes&)> body;
    std::map<std::string, int> heavy;
    std::size_t molecules = 1;
    /// The implicit hydrogens of all atoms, where the case shows them.
    std::optional<int> hydrogens{};
  };
  const std::vector<TCase> cases{
      {"structure and caption inside nested groups",
       [&](CdxBytes& b) {
         b.Open(cdx::kGroup, 3).Open(cdx::kGroup, 4).Open(cdx::kFragment, 5);
         node(b, 10, 0).Close();
         node(b, 11, 50, 8).Close();
         b.Bond(20, 10, 11).Close().Close();
         b.Open(cdx::kText, 6).Point(0, 80).Prop(cdx::kTextChars, CdxBytes::Le(0, 2) + "1").Close().Close();
       },
       {{"C", 1}, {"O", 1}}},
      {"fragment held directly by a fragment",
       [&](CdxBytes& b) {
         b.Open(cdx::kFragment, 5);
         node(b, 10, 0).Close();
         b.Open(cdx::kFragment, 6);
         node(b, 11, 50, 7).Close();
         b.Bond(21, 11, 12).Close();
         node(b, 12, 100).Close();
         b.Bond(20, 10, 11).Close();
       },
       {{"C", 2}, {"N", 1}}},
      {"free nickname OMe: its unused point gives the oxygen a hydrogen back",
       [&](CdxBytes& b) {
         b.Open(cdx::kFragment, 5);
         node(b, 11, 50).Word(cdx::kNodeType, cdx::kNodeNickname).Label("OMe");
         b.Open(cdx::kFragment, 40);
         node(b, 41, 50, 8).Word(cdx::kHydrogenCount, 0).Close();
         node(b, 42, 60).Word(cdx::kHydrogenCount, 3).Close();
         node(b, 46, 40).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
         b.Bond(60, 41, 42).Bond(61, 41, 46).Close().Close();
         b.Close();
       },
       {{"C", 1}, {"O", 1}},
       1,
       4},
      {"generic nickname Ar and variables R1, Y12 and M1, never elements or carbons",
       [&](CdxBytes& b) {
         b.Open(cdx::kFragment, 5);
         node(b, 10, 0).Word(cdx::kNodeType, cdx::kNodeGenericNickname).Label("Ar").Close();
         node(b, 11, 50).Close();
         node(b, 12, 100).Word(cdx::kNodeType, cdx::kNodeUnspecified).Label("R1").Close();
         // The writing program took Y12 for a chain of twelve yttrium atoms.
         node(b, 13, 0).Word(cdx::kNodeType, cdx::kNodeFragment).Label("Y12");
         b.Open(cdx::kFragment, 30);
         for (int i = 0; i < 12; ++i) node(b, 31 + i, 10.0f * i, 39).Close();
         for (int i = 0; i < 11; ++i) b.Bond(50 + i, 31 + i, 32 + i);
         b.Close().Close();
         node(b, 14, 150).Label("M1").Close();
         // Free, the same text is the element: argon beside a reaction arrow.
         node(b, 16, 400).Word(cdx::kNodeType, cdx::kNodeUnspecified).Label("Ar").Close();
         b.Bond(20, 10, 11).Bond(21, 11, 12).Bond(22, 11, 13).Bond(23, 12, 14).Close();
       },
       {{"C", 1}, {"'Ar'", 1}, {"'R1'", 1}, {"'Y12'", 1}, {"'M1'", 1}, {"Ar", 1}},
       2},
      {"nickname Ala stored with its expansion, bound through its connection points in bond order",
       [&](CdxBytes& b) {
         b.Open(cdx::kFragment, 5);
         node(b, 10, 0, 8).Close();
         node(b, 11, 50).Word(cdx::kNodeType, cdx::kNodeNickname).Long(cdx::kBondOrdering, 21).Label("Ala");
         b.Open(cdx::kFragment, 40);
         node(b, 41, 40, 7).Close();
         node(b, 42, 50).Close();
         node(b, 43, 60).Close();
         node(b, 44, 50).Close();  // the methyl
         node(b, 45, 70, 8).Close();
         node(b, 46, 100).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
         node(b, 47, 0).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
         b.Bond(60, 41, 42).Bond(61, 42, 43).Bond(62, 42, 44).Bond(63, 43, 45, 2).Bond(64, 43, 46).Bond(65, 41, 47);
         b.Close().Close();
         node(b, 12, 100).Close();
         // Bond 21 is named first: it takes the first point, so the methyl on the right binds the carbonyl.
         b.Bond(20, 10, 11).Bond(21, 11, 12).Close();
       },
       {{"C", 4}, {"N", 1}, {"O", 2}}},
      {"formula fragment without connection points bound at its first atom",
       [&](CdxBytes& b) {
         b.Open(cdx::kFragment, 5);
         node(b, 10, 0, 7).Close();
         node(b, 11, 50).Word(cdx::kNodeType, cdx::kNodeFragment).Label("ZrCl2");
         b.Open(cdx::kFragment, 40);
         node(b, 41, 500, 40).Close();
         node(b, 42, 540, 17).Close();
         node(b, 43, 560, 17).Close();
         b.Bond(60, 41, 42).Bond(61, 41, 43).Close().Close();
         b.Bond(20, 10, 11).Close();
       },
       {{"N", 1}, {"Zr", 1}, {"Cl", 2}}},
      {"salt label whose expansion bonds the amine to its HCl",
       [&](CdxBytes& b) {
         b.Open(cdx::kFragment, 5);
         node(b, 10, 0).Close();
         node(b, 11, 50).Word(cdx::kNodeType, cdx::kNodeFragment).Label("NH\x95HCl");
         b.Open(cdx::kFragment, 40);
         node(b, 41, 500, 7).Word(cdx::kHydrogenCount, 1).Close();
         node(b, 42, 540, 17).Word(cdx::kHydrogenCount, 1).Close();
         b.Bond(60, 41, 42, 2).Close().Close();
         node(b, 12, 100).Close();
         b.Bond(20, 10, 11).Bond(21, 11, 12).Close();
       },
       {{"C", 2}, {"N", 1}, {"Cl", 1}},
       2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CdxBytes b;
    b.Open(cdx::kPage, 1);
    c.body(b);
    b.Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(HeavyAtoms(*picture), c.heavy);
    EXPECT_EQ(Molecules(*picture).size(), c.molecules);
    int hydrogens = 0;
    for (const TEdMol* mol : Molecules(*picture)) {
      for (const TEdAtom* atom : mol->Atoms()) {
        EXPECT_TRUE(atom->ValenceCorrect) << atom->LabelText;
        hydrogens += std::max<int>(atom->Hydrogens, 0);
      }
    }
    if (c.hydrogens) {
      EXPECT_EQ(hydrogens, *c.hydrogens);
    }
  }
}

TEST_F(CdxReader, BindsAnExpansionWhereItsConnectionPointsSay) {
  // HO-[Gly]-CH3 with a chlorine as a third bond: the nickname's points come in the order carbonyl, nitrogen,
  // and the node names bond 21 first. A bond beyond the points replaces a hydrogen of a heteroatom.
  CdxBytes b;
  b.Open(cdx::kFragment, 5);
  b.Node(10, 0, 0, 8).Close();
  b.Node(11, 50, 0).Word(cdx::kNodeType, cdx::kNodeNickname).Long(cdx::kBondOrdering, 21).Label("Gly");
  b.Open(cdx::kFragment, 40).Prop(cdx::kConnectionOrder, CdxBytes::Le(47, 4) + CdxBytes::Le(46, 4));
  b.Node(41, 40, 0, 7).Word(cdx::kHydrogenCount, 1).Close();
  b.Node(42, 50, 0).Word(cdx::kHydrogenCount, 2).Close();
  b.Node(43, 60, 0).Word(cdx::kHydrogenCount, 0).Close();
  b.Node(45, 60, 10, 8).Word(cdx::kHydrogenCount, 0).Close();
  b.Node(46, 0, 0).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Node(47, 100, 0).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Bond(60, 41, 42).Bond(61, 42, 43).Bond(63, 43, 45, 2).Bond(64, 43, 47).Bond(65, 41, 46).Close().Close();
  b.Node(12, 100, 0).Close();
  b.Node(13, 55, 40, 17).Close();
  b.Bond(20, 10, 11).Bond(21, 11, 12).Bond(22, 11, 13).Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const TEdMol& mol = *mols[0];
  ASSERT_EQ(mol.Atoms().Count(), 7);
  EXPECT_EQ(mol.Bonds().Count(), 6);
  const auto neighbours = [&](const TEdAtom& atom) {
    std::vector<std::string> names;
    for (int i = 0; i < atom.Neighbours.Count(); ++i)
      names.emplace_back(atom.Neighbours.NeighbourAt(i)->Element->TrimmedSymbol());
    std::sort(names.begin(), names.end());
    return names;
  };
  for (const TEdAtom* atom : mol.Atoms()) {
    if (atom->Element->TrimmedSymbol() == "N") {
      // Bond 20 (to the oxygen) takes the second point, the nitrogen's; the chlorine takes its hydrogen.
      EXPECT_EQ(neighbours(*atom), (std::vector<std::string>{"C", "Cl", "O"}));
      EXPECT_EQ(atom->Hydrogens, 0);
    }
    // Bond 21 (to the methyl) takes the first point, the carbonyl carbon's.
    if (atom->Element->TrimmedSymbol() == "C" && atom->Neighbours.Count() == 3) {
      EXPECT_EQ(neighbours(*atom), (std::vector<std::string>{"C", "C", "O"}));
    }
  }
}

TEST_F(CdxReader, AnExpansionsChargedHydrogenIsTheProtonOfItsAtomDrawnInTheLabelsFont) {
  // A label "H+ over N" on a node with three bonds; its expansion holds the hydrogen as an atom with the
  // charge, the nitrogen with none, and two points for the methyls. The third bond, beyond the points, goes
  // to the nitrogen, which the points bind.
  CdxBytes b;
  b.FontTable(7, "Times New Roman");
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 0, 0).Close();
  b.Node(11, 50, 0).Word(cdx::kNodeType, cdx::kNodeFragment);
  b.Open(cdx::kFragment, 40);
  b.Node(41, 40, -20, 1).Word(cdx::kHydrogenCount, 0).Prop(cdx::kCharge, std::string(1, '\x01')).Close();
  b.Node(42, 50, 0, 7).Word(cdx::kHydrogenCount, 0).Close();
  b.Node(46, 50, 50).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Node(47, 100, 0).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Bond(60, 46, 42).Bond(61, 47, 42).Bond(62, 41, 42).Close();
  b.Open(cdx::kText, 900).Runs({{0, 7, 0x60, 140, 3}}, "H+\rN").Close().Close();
  b.Node(12, 50, 50).Close();
  b.Node(13, 100, 0).Close();
  b.Bond(20, 11, 12).Bond(21, 11, 13).Bond(22, 11, 10).Close().Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const TEdMol& mol = *mols[0];
  EXPECT_EQ(mol.Atoms().Count(), 4);
  const TEdAtom* nitrogen = nullptr;
  for (const TEdAtom* atom : mol.Atoms())
    if (atom->Element->TrimmedSymbol() == "N") nitrogen = atom;
  ASSERT_NE(nitrogen, nullptr);
  EXPECT_EQ(nitrogen->Neighbours.Count(), 3);
  EXPECT_EQ(nitrogen->Charge, 1);
  EXPECT_EQ(nitrogen->Hydrogens, 1);
  const TGrFontInfo& font = nitrogen->Style().SymbolFont->Info();
  EXPECT_EQ(font.Name, "Times New Roman");
  EXPECT_EQ(font.Size, 14);
}

TEST_F(CdxReader, AnAbbreviationSpelledOutAsAFormulaWithAVariableStaysItsLabel) {
  // "DOX" on a node of no declared kind, which the file expands as deuterium, oxygen and a variable X.
  CdxBytes b;
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 0, 0).Close();
  b.Node(11, 50, 0).Word(cdx::kNodeType, cdx::kNodeUnspecified);
  b.Open(cdx::kFragment, 40);
  b.Node(41, 50, 0, 1).Word(cdx::kIsotope, 2).Close();
  b.Node(42, 60, 0, 8).Close();
  b.Node(43, 70, 0).Word(cdx::kNodeType, cdx::kNodeGenericNickname).Close();
  b.Node(46, 0, 0).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Bond(60, 46, 41).Bond(61, 41, 42).Bond(62, 42, 43).Close();
  b.Label("DOX").Close();
  b.Bond(20, 10, 11).Close().Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  ASSERT_EQ(mols[0]->Atoms().Count(), 2);
  EXPECT_EQ(mols[0]->Atoms().At(1)->LabelText, "DOX");
}

TEST_F(CdxReader, TheLigandsOfAMetalFormulaAreBoundToTheMetal) {
  // "Os(PH3)2" between two carbons, its expansion without points and with the phosphines unbonded, far
  // from the node as the file lays it out.
  CdxBytes b;
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 0, 0).Close();
  b.Node(11, 50, 0).Word(cdx::kNodeType, cdx::kNodeNickname);
  b.Open(cdx::kFragment, 40);
  b.Node(41, 900, 900, 76).Word(cdx::kHydrogenCount, 0).Close();
  b.Node(42, 700, 900, 15).Close();
  b.Node(43, 800, 900, 15).Close();
  b.Close().Label("Os(PH3)2").Close();
  b.Node(12, 100, 0).Close();
  b.Bond(20, 10, 11).Bond(21, 11, 12).Close().Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  ASSERT_EQ(mols[0]->Atoms().Count(), 5);
  for (const TEdAtom* atom : mols[0]->Atoms()) {
    const std::string symbol(atom->Element->TrimmedSymbol());
    EXPECT_EQ(atom->Neighbours.Count(), symbol == "Os" ? 4 : 1) << symbol;
  }
}

TEST_F(CdxReader, AMetalFormulaWhosePointsPassTheMetalHoldsItsBondsOnTheMetal) {
  // "VO" between two carbons; the file binds both points to the oxygen and leaves the vanadium alone.
  CdxBytes b;
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 0, 0).Close();
  b.Node(11, 50, 0).Word(cdx::kNodeType, cdx::kNodeFragment);
  b.Open(cdx::kFragment, 40);
  b.Node(41, 50, 0, 23).Word(cdx::kHydrogenCount, 0).Close();
  b.Node(42, 50, 20, 8).Word(cdx::kHydrogenCount, 0).Close();
  b.Node(46, 0, 0).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Node(47, 100, 0).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Bond(60, 46, 42).Bond(61, 47, 42).Close();
  b.Label("VO").Close();
  b.Node(12, 100, 0).Close();
  b.Bond(20, 10, 11).Bond(21, 11, 12).Close().Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  ASSERT_EQ(mols[0]->Atoms().Count(), 4);
  for (const TEdAtom* atom : mols[0]->Atoms()) {
    const std::string symbol(atom->Element->TrimmedSymbol());
    if (symbol == "V") {
      EXPECT_EQ(atom->Neighbours.Count(), 3);
    }
    if (symbol == "O") {
      ASSERT_EQ(atom->Neighbours.Count(), 1);
      EXPECT_EQ(atom->Neighbours.NeighbourAt(0)->Element->TrimmedSymbol(), "V");
      EXPECT_EQ(atom->Hydrogens, 0);
    }
  }
  for (const TEdBond* bond : mols[0]->Bonds()) {
    if (bond->Atom1->Element->TrimmedSymbol() == "O" || bond->Atom2->Element->TrimmedSymbol() == "O") {
      EXPECT_EQ(bond->Order, kOrderDouble);
    }
  }
}

TEST_F(CdxReader, AGroupOnOneBondStoredOverTheFragmentHangsOnFromItsNeighbour) {
  // An ethyl nickname on the last atom of a chain along x; the file stores the expansion over the chain.
  CdxBytes b;
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 0, 0).Close();
  b.Node(13, 50, 0).Close();
  b.Node(11, 100, 0).Word(cdx::kNodeType, cdx::kNodeNickname);
  b.Open(cdx::kFragment, 40);
  b.Node(41, 50, 0).Close();
  b.Node(42, 0, 0).Close();
  b.Open(cdx::kNode, 46).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Bond(60, 46, 41).Bond(61, 41, 42).Close();
  b.Label("Et").Close();
  b.Bond(20, 10, 13).Bond(21, 13, 11).Close().Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  ASSERT_EQ(mols[0]->Atoms().Count(), 4);
  std::vector<float> xs;
  for (const TEdAtom* atom : mols[0]->Atoms()) xs.push_back(atom->X);
  std::sort(xs.begin(), xs.end());
  // The ethyl's first carbon takes the node's place and the second reaches on, a bond further.
  EXPECT_NEAR(xs[2], 100.0f, 0.5f);
  EXPECT_NEAR(xs[3], 150.0f, 0.5f);
}

TEST_F(CdxReader, ACentreBoundByEveryPointStandsAtItsLabelWithItsLigandsClearOfTheDrawing) {
  // "TiCl2" between two carbons; the file stores the expansion elsewhere, a chlorine where the first carbon
  // will lie once the titanium stands at the node.
  CdxBytes b;
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 0, 0).Close();
  b.Node(11, 50, 0).Word(cdx::kNodeType, cdx::kNodeFragment);
  b.Open(cdx::kFragment, 40);
  b.Node(41, 550, 500, 22).Close();
  b.Node(42, 500, 500, 17).Close();
  b.Node(43, 550, 550, 17).Close();
  b.Node(46, 500, 450).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Node(47, 600, 500).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Bond(60, 46, 41).Bond(61, 47, 41).Bond(62, 41, 42).Bond(63, 41, 43).Close();
  b.Label("TiCl2").Close();
  b.Node(12, 100, 0).Close();
  b.Bond(20, 10, 11).Bond(21, 11, 12).Close().Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const auto& atoms = mols[0]->Atoms();
  ASSERT_EQ(atoms.Count(), 5);
  for (const TEdAtom* atom : atoms) {
    if (atom->Element->TrimmedSymbol() == "Ti") {
      EXPECT_NEAR(atom->X, 50.0f, 0.5f);
      EXPECT_NEAR(atom->Y, 0.0f, 0.5f);
    }
    if (atom->Element->TrimmedSymbol() != "Cl") continue;
    for (const TEdAtom* other : atoms) {
      if (other != atom && other->Element->TrimmedSymbol() != "Ti") {
        EXPECT_GT(std::hypot(atom->X - other->X, atom->Y - other->Y), 25.0f);
      }
    }
  }
}

TEST_F(CdxReader, AnExpansionWithSeveralBondsLiesBetweenItsNeighbours) {
  // C-[CF2]-C with an oxygen on the right, bonds 50 long. As the file draws it, the expansion hangs on the
  // first bond: its carbon on the node, one fluorine on the second neighbour and the other near the oxygen.
  CdxBytes b;
  b.Open(cdx::kFragment, 5);
  b.Node(10, 0, 0).Close();
  b.Node(11, 0, 50).Word(cdx::kNodeType, cdx::kNodeNickname).Long(cdx::kBondOrdering, 20).Label("CF2");
  b.Open(cdx::kFragment, 40);
  b.Node(41, 0, 50).Close();
  b.Node(42, 0, 100, 9).Close();
  b.Node(43, 50, 50, 9).Close();
  b.Node(46, 0, 0).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Node(47, -50, 50).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Bond(60, 41, 42).Bond(61, 41, 43).Bond(62, 41, 46).Bond(63, 41, 47).Close().Close();
  b.Node(12, 0, 100).Close();
  b.Node(13, 60, 75, 8).Close();
  b.Bond(20, 10, 11).Bond(21, 11, 12).Bond(22, 12, 13).Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const TEdMol& mol = *mols[0];
  EXPECT_EQ(HeavyAtoms(*picture), (std::map<std::string, int>{{"C", 3}, {"F", 2}, {"O", 1}}));
  ASSERT_EQ(mol.Bonds().Count(), 5);
  // Both neighbours keep their places and bind the group's carbon; no atom lies on another, and every bond
  // keeps about the drawing's length.
  for (const TEdAtom* atom : mol.Atoms()) {
    if (atom->Element->TrimmedSymbol() == "F") {
      ASSERT_EQ(atom->Neighbours.Count(), 1);
      EXPECT_EQ(atom->Neighbours.NeighbourAt(0)->Neighbours.Count(), 4);
    }
    for (const TEdAtom* other : mol.Atoms()) {
      if (other != atom) {
        EXPECT_GT(std::hypot(atom->X - other->X, atom->Y - other->Y), 25) << atom->Element->TrimmedSymbol();
      }
    }
  }
  for (const TEdBond* bond : mol.Bonds()) {
    EXPECT_GT(bond->GetLength(), 35);
    EXPECT_LT(bond->GetLength(), 75);
  }
}

TEST_F(CdxReader, AGroupWhoseDrawingMissesItsNeighboursIsLaidOutBetweenThem) {
  RegisterLayoutEngine();
  const TCleanerScope cleaner{std::make_unique<TLibraryCleaner>()};
  // C-[C6H12]-C, bonds 50 long: the file draws the chain as it hangs on the first bond, its second point
  // past the far end of the chain, four bonds from the neighbour it stands for.
  constexpr float kStep = 43.3f;
  CdxBytes b;
  b.Open(cdx::kFragment, 5);
  b.Node(10, 0, 0).Close();
  b.Node(11, kStep, 25).Word(cdx::kNodeType, cdx::kNodeNickname).Long(cdx::kBondOrdering, 20).Label("C6H12");
  b.Open(cdx::kFragment, 40);
  for (int i = 0; i < 6; ++i) b.Node(41 + i, kStep * static_cast<float>(i + 1), i % 2 == 0 ? 25 : 50).Close();
  b.Node(48, 0, 0).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Node(49, kStep * 7, 25).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  for (int i = 0; i < 5; ++i) b.Bond(60 + i, 41 + i, 42 + i);
  b.Bond(66, 41, 48).Bond(67, 46, 49).Close().Close();
  b.Node(12, 2 * kStep, 0).Close();
  b.Bond(20, 10, 11).Bond(21, 11, 12).Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const TEdMol& mol = *mols[0];
  EXPECT_EQ(HeavyAtoms(*picture), (std::map<std::string, int>{{"C", 8}}));
  ASSERT_EQ(mol.Bonds().Count(), 7);
  for (const TEdBond* bond : mol.Bonds()) {
    EXPECT_GT(bond->GetLength(), 35);
    EXPECT_LT(bond->GetLength(), 75);
  }
  for (const TEdAtom* atom : mol.Atoms()) {
    for (const TEdAtom* other : mol.Atoms()) {
      if (other != atom) {
        EXPECT_GT(std::hypot(atom->X - other->X, atom->Y - other->Y), 25);
      }
    }
  }
}

TEST_F(CdxReader, AnExpansionWithoutPlacesLeavesTheNodeItsLabel) {
  // A nitro group drawn as its label; the file keeps its atoms but no place for them.
  CdxBytes b;
  b.Open(cdx::kFragment, 5);
  b.Node(10, 100, 100).Close();
  b.Node(11, 150, 100).Word(cdx::kNodeType, cdx::kNodeNickname).Label("NO2");
  b.Open(cdx::kFragment, 40);
  b.Open(cdx::kNode, 41).Word(cdx::kElement, 7).Close();
  b.Open(cdx::kNode, 42).Word(cdx::kElement, 8).Close();
  b.Open(cdx::kNode, 43).Word(cdx::kElement, 8).Close();
  b.Open(cdx::kNode, 46).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Bond(60, 41, 42, 2).Bond(61, 41, 43).Bond(62, 41, 46).Close().Close();
  b.Bond(20, 10, 11).Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  ASSERT_EQ(mols[0]->Atoms().Count(), 2);
  const TEdAtom& group = *mols[0]->Atoms().At(1);
  EXPECT_EQ(group.LabelText, "NO2");
  EXPECT_NEAR(group.X, 150, 1);
  EXPECT_NEAR(group.Y, 100, 1);
}

TEST_F(CdxReader, TakesElementChargeIsotopeAndHydrogensFromTheNodeNotItsLabel) {
  // H over N on a ring nitrogen, a boron drawn bare with no hydrogens, a deuterated ammonium "ND3+".
  CdxBytes b;
  b.Open(cdx::kFragment, 5);
  b.Node(10, 0, 0, 7).Word(cdx::kHydrogenCount, 1).Label("H\rN").Close();
  b.Node(11, 50, 0, 5).Word(cdx::kHydrogenCount, 0).Label("B").Close();
  b.Node(12, 0, 50, 7).Word(cdx::kHydrogenCount, 3).Word(cdx::kIsotope, 15).Prop(cdx::kCharge, std::string(1, '\x01'));
  b.Label("15NH3+").Close();
  b.Node(13, 50, 50).Close();
  b.Bond(20, 10, 11).Bond(21, 12, 13).Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  std::vector<const TEdAtom*> atoms;
  for (const TEdMol* mol : Molecules(*picture))
    for (const TEdAtom* atom : mol->Atoms()) atoms.push_back(atom);
  ASSERT_EQ(atoms.size(), 4u);
  std::sort(atoms.begin(), atoms.end(),
            [](const TEdAtom* a, const TEdAtom* b) { return a->X + 1000 * a->Y < b->X + 1000 * b->Y; });
  EXPECT_EQ(atoms[0]->Element->TrimmedSymbol(), "N");
  EXPECT_EQ(atoms[0]->Hydrogens, 1);
  EXPECT_EQ(atoms[1]->Element->TrimmedSymbol(), "B");
  EXPECT_EQ(atoms[1]->Hydrogens, 0);
  EXPECT_EQ(atoms[2]->Element->TrimmedSymbol(), "N");
  EXPECT_EQ(atoms[2]->Charge, 1);
  EXPECT_EQ(atoms[2]->MassNumber, 15);
  EXPECT_EQ(atoms[2]->Hydrogens, 3);
}

TEST_F(CdxReader, AnElementNodeHasTheChargeTheFileGivesItNoneIncluded) {
  // A pyridine-like nitrogen bound to osmium by a plain line, and a trimethylamine with a proton drawn as H+:
  // neither the four-bonded nitrogens nor the metal carry a charge in the file, and none may be derived.
  CdxBytes b;
  b.Open(cdx::kFragment, 5);
  b.Node(10, 0, 0, 7).Close();
  b.Node(11, 50, 0, 76).Close();
  b.Node(12, -50, 0).Close().Node(13, 0, 50).Close().Node(14, 0, -50).Close();
  b.Node(20, 200, 0, 7).Close();
  b.Node(21, 250, 0, 1).Prop(cdx::kCharge, std::string(1, '\x01')).Close();
  b.Node(22, 150, 0).Close().Node(23, 200, 50).Close().Node(24, 200, -50).Close();
  b.Bond(30, 10, 11).Bond(31, 10, 12).Bond(32, 10, 13, 2).Bond(33, 20, 21).Bond(34, 20, 22).Bond(35, 20, 23);
  b.Bond(36, 20, 24).Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  std::map<std::string, std::vector<int>> charges;
  for (const TEdMol* mol : Molecules(*picture))
    for (const TEdAtom* atom : mol->Atoms())
      charges[std::string(atom->Element->TrimmedSymbol())].push_back(atom->Charge);
  EXPECT_EQ(charges["N"], (std::vector<int>{0, 0}));
  EXPECT_EQ(charges["Os"], (std::vector<int>{0}));
  EXPECT_EQ(charges["H"], (std::vector<int>{1}));
}

TEST_F(CdxReader, ExportsKeepPseudoAtomsChargesIsotopesAndStereo) {
  CdxBytes b;
  b.Open(cdx::kFragment, 5);
  b.Node(10, 0, 0).Word(cdx::kNodeType, cdx::kNodeGenericNickname).Label("R1").Close();
  b.Node(11, 50, 0).Word(cdx::kIsotope, 13).Close();
  b.Node(12, 100, 0, 8).Prop(cdx::kCharge, std::string(1, '\xFF')).Close();
  b.Node(13, 50, 50, 7).Close();
  b.Bond(20, 10, 11).Bond(21, 11, 12).Bond(22, 11, 13, 1, 6).Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const std::string text = WriteMolfileText(*mols[0], *picture);
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> symbols;
  std::vector<std::string> bondStereo;
  std::vector<std::string> properties;
  for (int n = 0; std::getline(lines, line); ++n) {
    if (n >= 4 && n < 8) symbols.push_back(line.substr(31, 3));
    if (n >= 8 && n < 11) bondStereo.push_back(line.substr(9, 3));
    if (n >= 11) properties.push_back(line);
  }
  EXPECT_EQ(symbols, (std::vector<std::string>{"R# ", "C  ", "O  ", "N  "}));
  EXPECT_NE(std::find(bondStereo.begin(), bondStereo.end(), "  1"), bondStereo.end()) << text;
  const auto has = [&](std::string_view prefix) {
    return std::any_of(properties.begin(), properties.end(),
                       [&](const std::string& l) { return l.starts_with(prefix); });
  };
  EXPECT_TRUE(has("M  CHG  1   3  -1")) << text;
  EXPECT_TRUE(has("M  ISO  1   2  13")) << text;
  EXPECT_TRUE(has("A    1")) << text;
  EXPECT_TRUE(has("M  RGP  1   1   1")) << text;
  // Written as CDX and read again, the label stays a label.
  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, *picture, "out.cdx", false));
  const std::unique_ptr<TPicture> again = Read(out.ToString());
  ASSERT_TRUE(again);
  EXPECT_EQ(HeavyAtoms(*again), (std::map<std::string, int>{{"C", 1}, {"N", 1}, {"O", 1}, {"'R1'", 1}}));
}

TEST_F(CdxReader, ReadsArrowsAndTexts) {
  CdxBytes b;
  b.Open(cdx::kPage, 1);
  b.Open(cdx::kGraphic, 2).Word(cdx::kGraphicType, 1).Prop(cdx::kArrowType, std::string(1, '\x02'));
  b.Prop(cdx::kBoundingBox,
         std::string(4, '\0') + std::string(4, '\0') + CdxBytes::Le(0, 4) + CdxBytes::Le(100 << 16, 4));
  b.Close();
  b.Open(cdx::kText, 3).Point(20, 40).Prop(cdx::kTextChars, CdxBytes::Le(0, 2) + "heat").Close();
  b.Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 2);
  const auto* line = dynamic_cast<const TDrawLine*>(picture->Objects().At(0));
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->Arrow(), nullptr);
  EXPECT_NE(line->Arrow()->Heads.StartHead, kHeadNone);
  EXPECT_EQ(line->Arrow()->Heads.EndHead, kHeadNone);
  EXPECT_NE(dynamic_cast<const TDrawText*>(picture->Objects().At(1)), nullptr);
}

TEST_F(CdxReader, ProseRunOnFromALabelIsATextOfItsOwnAndRightAlignedTextsEndAtTheirPlace) {
  // A methyl drawn "CH3," as a patent sets a formula in a sentence, and a right-aligned text.
  CdxBytes b;
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 0, 0).Close();
  b.Node(11, 50, 0).Open(cdx::kText, 12).Point(45, 4).Box(44, -6, 80, 6);
  b.Runs({{0, 0, 0x60, 140, 3}}, "CH3,").Close().Close();
  b.Bond(20, 10, 11).Close();
  b.Open(cdx::kText, 3).Point(200, 40).Prop(cdx::kJustification, std::string(1, '\xFF'));
  b.Prop(cdx::kTextChars, CdxBytes::Le(0, 2) + "heat").Close();
  b.Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const TEdAtom& methyl = *mols[0]->Atoms().At(1);
  EXPECT_EQ(methyl.Element->TrimmedSymbol(), "C");
  EXPECT_EQ(methyl.Hydrogens, 3);
  EXPECT_TRUE(methyl.IsLabelVisible()) << "the file draws the carbon's label";
  std::map<std::string, const TDrawText*> texts;
  for (std::int32_t i = 0; i < picture->ObjectCount(); ++i)
    if (const auto* text = dynamic_cast<const TDrawText*>(picture->Objects().At(i)))
      texts[text->Text->PlainText()] = text;
  ASSERT_TRUE(texts.contains(",") && texts.contains("heat"));
  EXPECT_NEAR(texts[","]->GetBounds().Right, 80.0f, 1.0f) << "the prose ends where the label's box ends";
  const TDrawText& heat = *texts["heat"];
  EXPECT_NEAR(heat.GetBounds().Right, 200.0f, 1.0f);
  // The lines are laid out at the frame's width, so that the right-aligned line stands inside it.
  EXPECT_LE(heat.Text->Width, heat.GetBounds().Width() + 1);
}

TEST_F(CdxReader, MapsBondOrdersAndDisplays) {
  struct Case {
    std::uint16_t order, display;
    std::uint8_t kind;
    bool reversed;
  };
  const Case cases[] = {
      {1, 0, kOrderSingle, false}, {2, 0, kOrderDouble, false}, {4, 0, kOrderTriple, false},
      {1, 6, kOrderWedge, false},  {1, 7, kOrderWedge, true},   {1, 3, kOrderHash, false},
      {1, 4, kOrderHash, true},    {1, 8, kOrderWavy, false},   {0x1000, 0, kOrderCoordinating, false}};
  for (const Case& c : cases) {
    CdxBytes b;
    b.Open(cdx::kFragment, 2).Node(10, 0, 0).Close().Node(11, 50, 0).Close().Bond(20, 10, 11, c.order, c.display);
    b.Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture);
    const auto mols = Molecules(*picture);
    ASSERT_EQ(mols.size(), 1u);
    const TEdBond& bond = *mols[0]->Bonds().At(0);
    EXPECT_EQ(bond.Order, c.kind) << c.order << "/" << c.display;
    EXPECT_EQ(bond.Atom1 == mols[0]->Atoms().At(1), c.reversed) << c.order << "/" << c.display;
  }
}

TEST_F(CdxReader, QueryOrdersBecomeTheQueryShapesTheySay) {
  const struct {
    std::uint16_t order;
    std::string_view shape;
  } cases[] = {{3, "S/D"}, {0x81, "Ar"}, {0x82, "Ar"}, {0xFFFF, "Any"}, {1, ""}};
  for (const auto& c : cases) {
    CdxBytes b;
    b.Open(cdx::kFragment, 2).Node(10, 0, 0).Close().Node(11, 50, 0).Close().Bond(20, 10, 11, c.order);
    b.Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture);
    const auto mols = Molecules(*picture);
    ASSERT_EQ(mols.size(), 1u);
    EXPECT_EQ(mols[0]->Bonds().At(0)->CustomShape, c.shape) << c.order;
  }
}

TEST_F(CdxReader, ReactionStepsNumberTheirPairsAndTheLaterStepWins) {
  const auto pairs = [](std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> list) {
    std::string data;
    for (const auto& [a, b] : list) data += CdxBytes::Le(a, 4) + CdxBytes::Le(b, 4);
    return data;
  };
  CdxBytes b;
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 0, 0).Close().Node(11, 50, 0).Close().Node(12, 100, 0).Close().Bond(20, 10, 11).Bond(21, 11, 12);
  b.Close();
  b.Open(cdx::kReactionStep, 30).Prop(cdx::kStepAtomMap, pairs({{10, 10}, {11, 11}})).Close();
  b.Open(cdx::kReactionStep, 31).Prop(cdx::kStepAtomMap, pairs({{11, 12}})).Close();
  b.Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const auto& atoms = mols[0]->Atoms();
  ASSERT_EQ(atoms.Count(), 3);
  EXPECT_EQ(atoms.At(0)->AtomNumber, 1);
  EXPECT_EQ(atoms.At(1)->AtomNumber, 1);
  EXPECT_EQ(atoms.At(2)->AtomNumber, 1);
}

TEST_F(CdxWriter, CustomShapesTravelAsOrdersAndTopologies) {
  CdxBytes b;
  b.Open(cdx::kFragment, 2).Node(10, 0, 0).Close().Node(11, 50, 0).Close().Bond(20, 10, 11);
  b.Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  TEdBond& bond = *mols[0]->Bonds().At(0);
  const struct {
    std::string_view shape;
    std::uint16_t order;
    std::uint8_t topology;
  } cases[] = {{"Any", 0xFFFF, 0}, {"Ar", 0x81, 0}, {"S/D", 3, 0},
               {"Rn", 1, 1},       {"Ch", 1, 2},    {SixthShapeText(), 2, 0}};
  for (const auto& c : cases) {
    bond.SetCustomShape(c.shape);
    const TCDXBondValues values = BondToCDX(bond);
    EXPECT_EQ(values.Order, c.order) << c.shape;
    EXPECT_EQ(values.Topology, c.topology) << c.shape;
  }
  // A special kind outweighs the shape.
  bond.SetCustomShape(SixthShapeText());
  bond.SetKind(kKindQuadruple);
  EXPECT_EQ(BondToCDX(bond).Order, 8);
}

TEST_F(CdxWriter, WedgesRingBondsPointsAndLongLabelsTravelThereAndBack) {
  struct Case {
    std::string_view name;
    std::uint16_t order, display;
    std::uint8_t topology;
    // What the bond reads as, and what it is written as.
    std::uint8_t kind;
    std::string_view shape;
    bool reversed;
    std::uint16_t writtenOrder, writtenDisplay;
  };
  const Case cases[] = {
      {"hollow wedge", 1, 9, 0, kOrderWedge, "", false, 1, 9},
      {"hashed wedge", 1, 3, 0, kOrderHash, "", false, 1, 3},
      // A hashed wedge from its end is the hashed wedge from its start with the ends exchanged.
      {"hashed wedge from its end", 1, 4, 0, kOrderHash, "", true, 1, 3},
      {"wedge from its end", 1, 7, 0, kOrderWedge, "", true, 1, 6},
      // The ring restriction is the bond's custom shape, which makes it single.
      {"double bond in a ring only", 2, 0, 1, kOrderSingle, "Rn", false, 1, 0},
      // A double bond drawn either way is the crossed double bond and goes out as it came.
      {"double bond either way", 2, 8, 0, kOrderDouble, "", false, 2, 8},
  };
  for (const Case& c : cases) {
    CdxBytes b;
    b.Open(cdx::kFragment, 2).Node(10, 0, 0).Close().Node(11, 50, 0).Close();
    b.Open(cdx::kBond, 20).Long(cdx::kBondBegin, 10).Long(cdx::kBondEnd, 11).Word(cdx::kBondOrder, c.order);
    b.Word(cdx::kBondDisplay, c.display).Prop(cdx::kBondTopology, std::string(1, static_cast<char>(c.topology)));
    b.Close().Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture) << c.name;
    const auto mols = Molecules(*picture);
    ASSERT_EQ(mols.size(), 1u) << c.name;
    const TEdBond& bond = *mols[0]->Bonds().At(0);
    EXPECT_EQ(bond.Order, c.kind) << c.name;
    EXPECT_EQ(bond.CustomShape, c.shape) << c.name;
    EXPECT_EQ(bond.Atom1 == mols[0]->Atoms().At(1), c.reversed) << c.name;
    const TCDXBondValues values = BondToCDX(bond);
    EXPECT_EQ(values.Order, c.writtenOrder) << c.name;
    EXPECT_EQ(values.Display, c.writtenDisplay) << c.name;
    EXPECT_EQ(values.Topology, c.topology) << c.name;
  }

  // A point of attachment without label, a deuterium and a label longer than a label may be.
  CdxBytes b;
  b.Open(cdx::kFragment, 2);
  b.Node(10, 0, 0).Word(cdx::kNodeType, cdx::kNodeExternalPoint).Close();
  b.Node(11, 50, 0).Close();
  b.Node(12, 100, 0).Label("D").Close();
  b.Node(13, 50, 50).Label(std::string(300, 'x')).Close();
  b.Bond(20, 10, 11).Bond(21, 11, 12).Bond(22, 11, 13).Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  ASSERT_EQ(Molecules(*picture).size(), 1u);
  const auto check = [](const TEdMol& mol, std::string_view when) {
    ASSERT_EQ(mol.Atoms().Count(), 4) << when;
    EXPECT_TRUE(mol.Atoms().At(0)->IsAttachmentElement()) << when;
    EXPECT_EQ(mol.Atoms().At(2)->Element->TrimmedSymbol(), "D") << when;
    EXPECT_EQ(mol.Atoms().At(3)->LabelText.size(), 254u) << when;
  };
  check(*Molecules(*picture)[0], "read");
  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, *picture, "out.cdx", false));
  const std::unique_ptr<TPicture> again = Read(out.ToString());
  ASSERT_TRUE(again);
  ASSERT_EQ(Molecules(*again).size(), 1u);
  check(*Molecules(*again)[0], "written and read again");
}

TEST_F(CdxReader, TakesLabelFontsAndBondSizesFromTheFile) {
  CdxBytes b;
  // The document's bond spacing (12 %), bold width 4 pt and line width 1 pt; one font of id 7.
  b.FontTable(7, "Times New Roman").Word(cdx::kBondSpacing, 120);
  b.Coord(cdx::kBoldWidth, 4 * 300 / 72.0f).Coord(cdx::kLineWidth, 300 / 72.0f);
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 0, 0).Close();
  b.Open(cdx::kNode, 11).Point(100, 0).Open(cdx::kText, 12).Runs({{0, 7, 0x61, 140, 3}}, "N").Close().Close();
  b.Node(13, 100, 100).Close();
  b.Bond(20, 10, 11, 2).Bond(21, 11, 13, 1, 6);
  b.Close().Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const TEdMol& mol = *mols[0];
  // 7 points are 14 half-points; the label keeps bold, the node without label gets Arial.
  const TGrFontInfo& label = mol.Atoms().At(1)->Style().SymbolFont->Info();
  EXPECT_EQ(label.Name, "Times New Roman");
  EXPECT_EQ(label.Size, 14);
  EXPECT_EQ(label.Style, 0x01);
  EXPECT_EQ(mol.Atoms().At(0)->Style().SymbolFont->Info().Name, "Arial");
  const TBondStyle& doubleStyle = mol.Bonds().At(0)->Style();
  EXPECT_EQ(doubleStyle.Dims[0], 12);
  EXPECT_EQ(doubleStyle.Pens[0]->Info.Width, 4);
  // The wedge is half as wide again as the bold width.
  EXPECT_EQ(mol.Bonds().At(1)->Style().Dims[4], 25);
}

TEST_F(CdxReader, ColourIndexesOutsideATableGiveTheFixedColours) {
  // Without a table 0 is black and 1 white, as the table's fixed entries are; 2 is the white background
  // and every other index the black foreground.
  const std::pair<std::uint16_t, TColor> cases[] = {{0, 0}, {1, 0xFFFFFF}, {2, 0xFFFFFF}, {3, 0}, {40, 0}};
  for (const auto& [index, color] : cases) {
    CdxBytes b;
    b.Open(cdx::kPage, 1).Open(cdx::kGraphic, 2).Word(cdx::kGraphicType, cdx::kGraphicLine).Box(0, 0, 100, 0);
    b.Word(cdx::kForeColor, index).Close().Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->ObjectCount(), 1);
    const auto* line = dynamic_cast<const TBaseDrawObject*>(picture->Objects().At(0));
    ASSERT_TRUE(line && line->Pen());
    EXPECT_EQ(line->Pen()->Info.Color, color) << index;
  }
}

TEST_F(CdxReader, EveryPageOfTheDrawingComesIn) {
  CdxBytes b;
  for (std::int32_t page = 1; page <= 2; ++page) {
    b.Open(cdx::kPage, page).Open(cdx::kGraphic, 10 + page).Word(cdx::kGraphicType, cdx::kGraphicLine);
    b.Box(0, 100.0f * page, 100, 100.0f * page).Close().Close();
  }
  b.Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->ObjectCount(), 2);
}

/// The font of each character of the text object.
std::vector<TGrFontInfo> CharFonts(const TDrawText& text, int count) {
  std::vector<TGrFontInfo> fonts;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<TParStyle> par;
    std::unique_ptr<TFontStyle> font;
    EXPECT_TRUE(text.Text->GetFormatAt(i, par, font)) << i;
    fonts.push_back(font ? font->Info() : TGrFontInfo{});
  }
  return fonts;
}

TEST_F(CdxReader, GivesEveryTextRunItsOwnFontAndFormulaDigitsSubscripts) {
  CdxBytes b;
  b.FontTable(3, "Courier New").Open(cdx::kPage, 1);
  // "Ab" bold 12 pt, then "CH3" as a formula in font 3 at 10 pt; then "2H2O" as a formula.
  b.Open(cdx::kText, 2).Point(10, 50).Runs({{0, 0, 0x01, 240, 3}, {2, 3, 0x60, 200, 3}}, "AbCH3").Close();
  b.Open(cdx::kText, 3).Point(10, 150).Runs({{0, 0, 0x60, 200, 3}}, "2H2O").Close();
  b.Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 2);
  const auto* first = dynamic_cast<const TDrawText*>(picture->Objects().At(0));
  const auto* second = dynamic_cast<const TDrawText*>(picture->Objects().At(1));
  ASSERT_TRUE(first && second);
  const std::vector<TGrFontInfo> fonts = CharFonts(*first, 5);
  EXPECT_EQ(fonts[0].Size, 24);
  EXPECT_EQ(fonts[0].Style, 0x01);
  EXPECT_EQ(fonts[2].Name, "Courier New");
  EXPECT_EQ(fonts[2].Size, 20);
  EXPECT_EQ(fonts[3].Style, 0);
  EXPECT_EQ(fonts[4].Style, 0x200);
  const std::vector<TGrFontInfo> formula = CharFonts(*second, 4);
  const std::uint16_t styles[] = {0, 0, 0x200, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(formula[i].Style, styles[i]) << i;
  // The first baseline sits at the position: the text's top lies above it, its bottom below.
  EXPECT_LT(first->GetBounds().Top, 50);
  EXPECT_GT(first->GetBounds().Bottom, 50);
  EXPECT_NEAR(first->GetBounds().Left, 10, 1);
}

TEST_F(CdxReader, AFormulaRunSubscriptsOnlyTheDigitsThatCountWhatPrecedesThem) {
  const struct {
    std::string_view chars;
    std::string_view subscripts;  ///< "s" for each subscript character
  } cases[] = {{"Ca(OH)2", "      s"}, {"XY6K, +11 F, 23 t", "  s              "}, {"CuSO4.5H2O", "    s   s "}};
  for (const auto& c : cases) {
    CdxBytes b;
    b.Open(cdx::kPage, 1).Open(cdx::kText, 2).Point(10, 50).Runs({{0, 0, 0x60, 200, 3}}, c.chars).Close();
    b.Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture);
    const auto* text = dynamic_cast<const TDrawText*>(picture->Objects().At(0));
    ASSERT_TRUE(text);
    const std::vector<TGrFontInfo> fonts = CharFonts(*text, static_cast<int>(c.chars.size()));
    std::string seen;
    for (const TGrFontInfo& font : fonts) seen += (font.Style & kFontSubscript) ? 's' : ' ';
    EXPECT_EQ(seen, c.subscripts) << c.chars;
  }
}

TEST_F(CdxReader, ReadsBezierCurvesArcsBracketsAndShadows) {
  const std::vector<TRPoint> six{{0, 10}, {10, 10}, {20, 0}, {40, 0}, {50, 10}, {60, 10}};
  CdxBytes b;
  b.Open(cdx::kPage, 1);
  b.Open(cdx::kCurve, 2).CurvePoints(six).Close();
  b.Open(cdx::kCurve, 3).CurvePoints(std::span(six).first(5)).Close();
  b.Open(cdx::kCurve, 4).Word(cdx::kCurveType, 0x81).CurvePoints(six).Close();
  b.Open(cdx::kGraphic, 5).Word(cdx::kGraphicType, 2).Word(cdx::kArcSize, 900).Box(200, 100, 100, 100).Close();
  b.Open(cdx::kGraphic, 6).Word(cdx::kGraphicType, 6).Word(cdx::kBracketType, 1).Box(0, 200, 80, 260).Close();
  b.Open(cdx::kGraphic, 7).Word(cdx::kGraphicType, 3).Word(cdx::kRectangleType, 2).Box(0, 300, 80, 360).Close();
  b.Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 5);
  // Six points: one curve segment from the second point to the fifth, over the third and the fourth.
  const auto* curve = dynamic_cast<const TDrawPolyline*>(picture->Objects().At(0));
  ASSERT_NE(curve, nullptr);
  const TGeomShape& outline = curve->Outline();
  ASSERT_EQ(outline.Count(), 2);
  const TVertex& start = *outline.First();
  EXPECT_TRUE(start.IsCurve());
  EXPECT_NEAR(start.X, 10, 0.01);
  EXPECT_NEAR(start.X + start.OutHandle.X, 20, 0.01);
  EXPECT_NEAR(start.Y + start.OutHandle.Y, 0, 0.01);
  const TVertex& end = *outline.Last();
  EXPECT_NEAR(end.X, 50, 0.01);
  EXPECT_NEAR(end.X - end.InHandle.X, 40, 0.01);
  // The closed, filled curve is a polygon.
  const auto* filled = dynamic_cast<const TDrawPolygon*>(picture->Objects().At(1));
  ASSERT_NE(filled, nullptr);
  EXPECT_TRUE(filled->Outline().IsClosed());
  EXPECT_EQ(filled->Brush()->Info.Kind, kBrushSolid);
  // A quarter arc about (100, 100) of radius 100 from the start at (200, 100).
  const auto* arc = dynamic_cast<const TDrawArc*>(picture->Objects().At(2));
  ASSERT_NE(arc, nullptr);
  const TRRect arcBounds = arc->Outline().GetBounds();
  EXPECT_NEAR(arcBounds.Right - arcBounds.Left, 100, 1);
  EXPECT_NEAR(arcBounds.Bottom - arcBounds.Top, 100, 1);
  EXPECT_NEAR(arcBounds.Top, 0, 1);
  const auto* brackets = dynamic_cast<const TDrawBrackets*>(picture->Objects().At(3));
  ASSERT_NE(brackets, nullptr);
  EXPECT_EQ(brackets->BracketType, kBracketSquare);
  // A shadowed rectangle is filled white and casts its shadow.
  const auto* rect = dynamic_cast<const TDrawRect*>(picture->Objects().At(4));
  ASSERT_NE(rect, nullptr);
  EXPECT_NE(rect->Shadow().Brush, nullptr);
  EXPECT_GT(rect->Shadow().DX, 0);
  EXPECT_EQ(rect->Brush()->Info.Color, 0xFFFFFFu);
}

TEST_F(CdxReader, GraphicsTakeTheirPenFillAndFormFromTheirTypes) {
  enum class Form { kLine, kRect, kRoundRect, kEllipse };
  struct Case {
    std::string_view name;
    std::int16_t type;
    std::uint16_t kindTag;
    std::string kind;
    Form form;
    std::uint8_t penStyle;
    std::int32_t penWidth;
    std::uint8_t brushKind;
  };
  const std::string two(1, '\x02');
  // The line width of 2 points is 8.33 picture units, which the pen takes as 8.
  const Case cases[] = {
      {"solid line", cdx::kGraphicLine, cdx::kLineType, std::string(1, '\0'), Form::kLine, kPenSolid, 8, kBrushSolid},
      {"dashed line", cdx::kGraphicLine, cdx::kLineType, std::string(1, '\x01'), Form::kLine, kPenDash, 8, kBrushSolid},
      {"bold line", cdx::kGraphicLine, cdx::kLineType, two, Form::kLine, kPenSolid, 16, kBrushSolid},
      // Only the first byte of a two-byte line type counts.
      {"bold line, two bytes", cdx::kGraphicLine, cdx::kLineType, std::string("\x02\x01", 2), Form::kLine, kPenSolid,
       16, kBrushSolid},
      {"hollow rectangle", cdx::kGraphicRectangle, cdx::kRectangleType, CdxBytes::Le(0, 2), Form::kRect, kPenSolid, 8,
       kBrushNone},
      {"solid rectangle", cdx::kGraphicRectangle, cdx::kRectangleType, CdxBytes::Le(8, 2), Form::kRect, kPenSolid, 8,
       kBrushSolid},
      {"shaded round rectangle", cdx::kGraphicRectangle, cdx::kRectangleType, CdxBytes::Le(5, 2), Form::kRoundRect,
       kPenSolid, 8, kBrushShaded},
      {"hollow circle", cdx::kGraphicOval, cdx::kOvalType, CdxBytes::Le(1, 2), Form::kEllipse, kPenSolid, 8,
       kBrushNone},
      {"solid ellipse", cdx::kGraphicOval, cdx::kOvalType, CdxBytes::Le(4, 2), Form::kEllipse, kPenSolid, 8,
       kBrushSolid},
  };
  for (const Case& c : cases) {
    CdxBytes b;
    // An oval's box gives the end of its major axis first and its centre second.
    b.Open(cdx::kPage, 1).Open(cdx::kGraphic, 2).Word(cdx::kGraphicType, static_cast<std::uint16_t>(c.type));
    b.Prop(c.kindTag, c.kind).Box(200, 100, 100, 100).Coord(cdx::kLineWidth, 2 * 300 / 72.0f).Close().Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture) << c.name;
    ASSERT_EQ(picture->ObjectCount(), 1) << c.name;
    const TGraphObject* object = picture->Objects().At(0);
    const auto* drawn = dynamic_cast<const TBaseDrawObject*>(object);
    ASSERT_TRUE(drawn && drawn->Pen()) << c.name;
    EXPECT_EQ(drawn->Pen()->Info.Style, c.penStyle) << c.name;
    EXPECT_EQ(drawn->Pen()->Info.Width, c.penWidth) << c.name;
    switch (c.form) {
      case Form::kLine:
        EXPECT_NE(dynamic_cast<const TDrawLine*>(object), nullptr) << c.name;
        break;
      case Form::kRect:
      case Form::kRoundRect:
        EXPECT_EQ(dynamic_cast<const TDrawRoundRect*>(object) != nullptr, c.form == Form::kRoundRect) << c.name;
        EXPECT_TRUE(dynamic_cast<const TDrawRect*>(object) || dynamic_cast<const TDrawRoundRect*>(object)) << c.name;
        ASSERT_TRUE(drawn->Brush()) << c.name;
        EXPECT_EQ(drawn->Brush()->Info.Kind, c.brushKind) << c.name;
        break;
      case Form::kEllipse: {
        ASSERT_NE(dynamic_cast<const TDrawEllipse*>(object), nullptr) << c.name;
        ASSERT_TRUE(drawn->Brush()) << c.name;
        EXPECT_EQ(drawn->Brush()->Info.Kind, c.brushKind) << c.name;
        // Radius 100 about (100, 100); an ellipse's minor radius is half its major one, along y here.
        const TRRect bounds = object->GetBounds();
        const bool circle = c.kind[0] == '\x01';
        EXPECT_NEAR(bounds.Right - bounds.Left, 200, 10) << c.name;
        EXPECT_NEAR(bounds.Bottom - bounds.Top, circle ? 200 : 100, 10) << c.name;
        break;
      }
    }
  }
}

TEST_F(CdxReader, ArrowTypesGiveTheirHeadsAndSizes) {
  // A pen of 4 units is 0.96 points; a head size of 1000 is ten times that, 9.6.
  struct Case {
    std::uint8_t type;
    std::int16_t headSize;
    TArrowHeads heads;
  };
  const Case cases[] = {
      {1, 1000, {.StartHead = 0x13, .HeadLength = 8, .HeadWidth = 2}},
      {1, -1000, {.StartHead = 0x11, .HeadLength = 8, .HeadWidth = 2}},
      {2, 1000, {.StartHead = 0x12, .HeadLength = 8, .HeadWidth = 2}},
      {4, 1000, {.EndHead = 0x12, .StartHead = 0x12, .HeadLength = 8, .HeadWidth = 2}},
      {8, 1000, {.EndHead = 0x11, .StartHead2 = 0x13, .Double = 3, .HeadLength = 8, .HeadWidth = 2}},
      {0x10, 1000, {.StartHead = 4, .Double = 10, .HeadLength = 10, .HeadWidth = 5}},
  };
  for (const Case& c : cases) {
    CdxBytes b;
    b.Open(cdx::kPage, 1).Open(cdx::kGraphic, 2).Word(cdx::kGraphicType, cdx::kGraphicLine).Box(0, 0, 100, 0);
    b.Prop(cdx::kArrowType, std::string(1, static_cast<char>(c.type)));
    b.Word(cdx::kHeadSize, static_cast<std::uint16_t>(c.headSize)).Coord(cdx::kLineWidth, 300 / 72.0f);
    b.Close().Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->ObjectCount(), 1);
    const auto* line = dynamic_cast<const TDrawLine*>(picture->Objects().At(0));
    ASSERT_TRUE(line && line->Arrow()) << int{c.type};
    EXPECT_EQ(line->Arrow()->Heads, c.heads) << int{c.type} << " " << c.headSize;
  }
}

TEST_F(CdxReader, ObjectsInsideUnknownObjectsStayOutAndAGroupOfOneIsThatObject) {
  const auto line = [](CdxBytes& b, std::int32_t id, std::uint16_t colour) -> CdxBytes& {
    return b.Open(cdx::kGraphic, id)
        .Word(cdx::kGraphicType, cdx::kGraphicLine)
        .Box(0, 0, 100, 0)
        .Word(cdx::kForeColor, colour)
        .Close();
  };
  CdxBytes b;
  b.Open(cdx::kPage, 1);
  // A named alternative group holds a line and a fragment of its own.
  b.Open(0x8015, 2);
  line(b, 3, 3).Open(cdx::kFragment, 4).Node(10, 0, 0).Close().Close();
  b.Close();
  b.Open(cdx::kGroup, 5);
  line(b, 6, 4);
  b.Close();
  b.Open(cdx::kGroup, 7);
  line(b, 8, 3);
  line(b, 9, 3);
  b.Close();
  b.Close();
  // A colour table after the page: index 4 is its third colour, pure red.
  std::string table = CdxBytes::Le(3, 2);
  for (const std::uint32_t channel : {0u, 0u, 0u, 0xFFFFu, 0xFFFFu, 0xFFFFu, 0xFFFFu, 0u, 0u})
    table += CdxBytes::Le(channel, 2);
  b.Prop(cdx::kColorTable, table).Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 2);
  EXPECT_TRUE(Molecules(*picture).empty());
  const auto* single = dynamic_cast<const TDrawLine*>(picture->Objects().At(0));
  ASSERT_NE(single, nullptr) << "a group of one object is that object";
  EXPECT_EQ(single->Pen()->Info.Color, RGBColor(0xFF, 0, 0));
  EXPECT_NE(dynamic_cast<const TDrawGroup*>(picture->Objects().At(1)), nullptr);
}

TEST_F(CdxReader, TextsTakeTheirLineHeightRotationAndTheDocumentsMargins) {
  const auto text = [](std::string_view extra, bool margins) {
    CdxBytes b;
    // Margins in the order top, left, bottom, right.
    if (margins)
      b.Prop(cdx::kMargins, CdxBytes::Units(20) + CdxBytes::Units(30) + CdxBytes::Units(500) + CdxBytes::Units(500));
    b.Open(cdx::kPage, 1).Open(cdx::kText, 2).Point(100, 100);
    b.Prop(cdx::kTextChars, CdxBytes::Le(0, 2) + "ab\rcd");
    if (!extra.empty()) b.Prop(static_cast<std::uint16_t>(extra[0] | extra[1] << 8), extra.substr(2));
    b.Close().Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    EXPECT_TRUE(picture && picture->ObjectCount() == 1);
    return picture ? picture->Objects().At(0)->GetBounds() : TRRect{};
  };
  const auto tag = [](std::uint16_t t) { return CdxBytes::Le(t, 2); };
  const TRRect plain = text("", false);
  // Two lines 40 points apart stand further apart than the single spacing of a 10-point text sets them.
  const TRRect spaced = text(tag(cdx::kLineHeight) + CdxBytes::Le(800, 2), false);
  EXPECT_GT(spaced.Height(), plain.Height() + 100);
  // Turned a quarter about its position, the text stands upright.
  const TRRect turned = text(tag(cdx::kRotationAngle) + CdxBytes::Le(90u << 16, 4), false);
  EXPECT_NEAR(turned.Width(), plain.Height(), 2);
  EXPECT_NEAR(turned.Height(), plain.Width(), 2);
  // The document's margins move every object by their left and top.
  const TRRect moved = text("", true);
  EXPECT_NEAR(moved.Left - plain.Left, 30, 1);
  EXPECT_NEAR(moved.Top - plain.Top, 20, 1);
}

TEST_F(CdxReader, CurvesAndArcsTakeTheHeadsOfTheirTypes) {
  const std::vector<TRPoint> six{{0, 10}, {10, 10}, {20, 0}, {40, 0}, {50, 10}, {60, 10}};
  // A pen of 4 units: plain heads are twice as long and half as wide, a bold curve's five times and as wide
  // as its doubled pen.
  const std::pair<std::uint16_t, TArrowHeads> curves[] = {
      {0x08, {.EndHead = 0x12, .HeadLength = 8, .HeadWidth = 2}},
      {0x10, {.StartHead = 0x12, .HeadLength = 8, .HeadWidth = 2}},
      {0x20, {.EndHead = 0x11, .HeadLength = 8, .HeadWidth = 2}},
      {0x40, {.StartHead = 0x13, .HeadLength = 8, .HeadWidth = 2}},
      {0x04 | 0x08, {.EndHead = 0x12, .HeadLength = 40, .HeadWidth = 8}},
  };
  for (const auto& [type, heads] : curves) {
    CdxBytes b;
    b.Open(cdx::kPage, 1).Open(cdx::kCurve, 2).Word(cdx::kCurveType, type).CurvePoints(six);
    b.Coord(cdx::kLineWidth, 4).Close().Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture && picture->ObjectCount() == 1) << type;
    const auto* curve = dynamic_cast<const TDrawPolyline*>(picture->Objects().At(0));
    ASSERT_TRUE(curve && curve->Arrow()) << type;
    EXPECT_EQ(curve->Arrow()->Heads, heads) << type;
  }
  // An arc's full head goes to its other end when it turns the other way.
  for (const std::int16_t size : {900, -900}) {
    CdxBytes b;
    b.Open(cdx::kPage, 1).Open(cdx::kGraphic, 2).Word(cdx::kGraphicType, cdx::kGraphicArc);
    b.Word(cdx::kArcSize, static_cast<std::uint16_t>(size)).Prop(cdx::kArrowType, std::string(1, '\x02'));
    b.Box(200, 100, 100, 100).Close().Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture && picture->ObjectCount() == 1) << size;
    const auto* arc = dynamic_cast<const TDrawArc*>(picture->Objects().At(0));
    ASSERT_TRUE(arc && arc->Arrow()) << size;
    EXPECT_EQ(arc->Arrow()->Heads.StartHead, size > 0 ? 0x12 : kHeadNone) << size;
    EXPECT_EQ(arc->Arrow()->Heads.EndHead, size > 0 ? kHeadNone : 0x12) << size;
  }
  // A font name keeps its first 31 characters.
  CdxBytes b;
  b.FontTable(7, std::string(40, 'F'));
  b.Open(cdx::kPage, 1).Open(cdx::kText, 2).Point(10, 10).Runs({{0, 7, 0, 200, 3}}, "x").Close().Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture && picture->ObjectCount() == 1);
  const auto* text = dynamic_cast<const TDrawText*>(picture->Objects().At(0));
  ASSERT_TRUE(text);
  EXPECT_EQ(CharFonts(*text, 1).at(0).Name, std::string(31, 'F'));
}

TEST_F(CdxReader, StartsTextParagraphsAtLineStartsOrCarriageReturns) {
  struct Case {
    std::string_view chars;
    std::vector<std::uint16_t> lineStarts;
    std::uint16_t secondRun;  // 0 for one run
    std::string_view paragraphs;
  };
  const Case cases[] = {
      {"ab\rcd\r", {}, 0, "ab\r\ncd\r\n"},
      {"abcdef", {2, 4, 4}, 0, "ab\r\ncd\r\nef"},
      // A break where the second run begins, and a carriage return that the line starts make no break.
      {"abc\rdef", {3}, 3, "abc\r\ndef"},
      {"abcd", {0, 9}, 2, "abcd"},
  };
  for (const Case& c : cases) {
    CdxBytes b;
    b.Open(cdx::kPage, 1).Open(cdx::kText, 2).Point(10, 50);
    if (c.secondRun == 0) {
      b.Runs({{0, 0, 0, 200, 3}}, c.chars);
    } else {
      b.Runs({{0, 0, 0, 200, 3}, {c.secondRun, 0, 0x01, 200, 3}}, c.chars);
    }
    if (!c.lineStarts.empty()) {
      std::string starts = CdxBytes::Le(static_cast<std::uint32_t>(c.lineStarts.size()), 2);
      for (const std::uint16_t at : c.lineStarts) starts += CdxBytes::Le(at, 2);
      b.Prop(cdx::kLineStarts, starts);
    }
    b.Close().Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture) << c.chars;
    ASSERT_EQ(picture->ObjectCount(), 1) << c.chars;
    const auto* text = dynamic_cast<const TDrawText*>(picture->Objects().At(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text->PlainText(), c.paragraphs) << c.chars;
  }
}

TEST_F(CdxReader, RefusesWrongSignatureDamagedLengthsAndDeepNesting) {
  std::string bad = SmallFragment();
  for (std::size_t i = 0; i < cdx::kSignature.size(); ++i) {
    std::string copy = bad;
    copy[i] ^= 0x20;
    EXPECT_EQ(Read(copy), nullptr) << i;
  }
  // Cut off before the end tags of the fragment, the page and the document.
  EXPECT_EQ(Read(bad.substr(0, bad.size() - 6)), nullptr);
  // A property whose length passes the end.
  CdxBytes longProp;
  std::string cut = longProp.Str() + CdxBytes::Le(cdx::kBondSpacing, 2) + CdxBytes::Le(0xFFFF, 2) +
                    CdxBytes::Le(0x7FFFFFF0, 4) + "xx";
  EXPECT_EQ(Read(cut), nullptr);
  // A 16-bit element, node type, bond order or spacing stored in another width: what follows would be misread.
  for (const std::uint16_t tag : {std::uint16_t{cdx::kElement}, std::uint16_t{cdx::kNodeType},
                                  std::uint16_t{cdx::kBondOrder}, std::uint16_t{cdx::kBondSpacing}}) {
    for (const std::size_t width : {1u, 3u, 4u}) {
      CdxBytes wide;
      wide.Open(cdx::kFragment, 2).Node(10, 0, 0).Prop(tag, std::string(width, '\x01')).Close().Node(11, 50, 0);
      wide.Close().Bond(20, 10, 11).Close().Close();
      EXPECT_EQ(Read(wide.Str()), nullptr) << tag << " " << width;
    }
  }
  // Style runs that do not fit their text.
  CdxBytes runs;
  runs.Open(cdx::kText, 5).Prop(cdx::kTextChars, CdxBytes::Le(50, 2) + "abc").Close().Close();
  EXPECT_EQ(Read(runs.Str()), nullptr);
  // Thousands of nested groups and unknown objects.
  for (std::uint16_t tag : {std::uint16_t{cdx::kGroup}, std::uint16_t{0x8013}}) {
    CdxBytes deep;
    for (int i = 0; i < 100000; ++i) deep.Open(tag, i);
    EXPECT_EQ(Read(deep.Str()), nullptr);
  }
}

TEST_F(CdxReader, SurvivesTruncationsAndDamage) {
  FuzzOptions options;
  options.mutations = 512;
  FuzzStreamReader(
      SmallFragment(), [](TBaseStream& stream) { ImportCDX(stream, "fuzz.cdx", false); }, options);
}

/// The sample drawings of another program, when the machine has them.
std::filesystem::path SampleFolder() {
  if (const char* dir = std::getenv("VENTROLO_CDX_SAMPLES")) return dir;
  return "/work/shared/samples";
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST_F(CdxReader, OpensTheSampleFilesAndTheirDamagedCopies) {
  const std::filesystem::path folder = SampleFolder();
  if (!std::filesystem::exists(folder / "ethanol.cdx")) GTEST_SKIP() << "no sample drawings here";
  struct Sample {
    const char* name;
    int molecules;
    int arrows;
    int texts;
  };
  // The counts of structures, arrows and free texts that the files hold; the prose that the patent drawing
  // runs on from three labels (", or .") is a text of its own, and so is the comma it stores as a node of its
  // own after the second structure.
  for (const Sample s :
       {Sample{"ethanol.cdx", 1, 0, 0}, Sample{"bonds.cdx", 30, 0, 37}, Sample{"molrxnmix.cdx", 3, 1, 0},
        Sample{"arrows.cdx", 219, 73, 0}, Sample{"US06174985-20010116-C00003.cdx", 4, 0, 4}}) {
    const std::string bytes = FileBytes(folder / s.name);
    const std::unique_ptr<TPicture> picture = Read(bytes);
    ASSERT_TRUE(picture) << s.name;
    EXPECT_EQ(static_cast<int>(Molecules(*picture).size()), s.molecules) << s.name;
    int arrows = 0;
    int texts = 0;
    for (std::int32_t i = 0; i < picture->ObjectCount(); ++i) {
      const TGraphObject* object = picture->Objects().At(i);
      if (const auto* line = dynamic_cast<const TDrawLine*>(object);
          line && line->Arrow() && line->Arrow()->Heads != TArrowHeads{})
        ++arrows;
      if (dynamic_cast<const TDrawText*>(object)) ++texts;
    }
    EXPECT_EQ(arrows, s.arrows) << s.name;
    EXPECT_EQ(texts, s.texts) << s.name;
    FuzzOptions options;
    options.maxTruncations = 64;
    options.mutations = 64;
    FuzzStreamReader(
        bytes, [](TBaseStream& stream) { ImportCDX(stream, "fuzz.cdx", false); }, options);
  }
  const std::unique_ptr<TPicture> ethanol = Read(FileBytes(folder / "ethanol.cdx"));
  const TEdMol& mol = *Molecules(*ethanol)[0];
  ASSERT_EQ(mol.Atoms().Count(), 3);
  EXPECT_EQ(mol.Atoms().At(2)->Element->TrimmedSymbol(), "O");
}

}  // namespace
}  // namespace ventrolo::test
