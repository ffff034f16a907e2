// Molecules of the first document format: atoms, bonds tied by index or by coordinates, and records that
// name an element outside the table.
#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "bridge_fixture.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "edmol/bridge/old_records.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/objects/in_mol_object.h"

namespace ventrolo::test {
namespace {

constexpr std::int16_t kCarbonIndex = 5;
constexpr std::int16_t kNitrogenIndex = 6;

struct TAtomRecord {
  std::int16_t element;
  double x;
  double y;
  std::int16_t number = -1;
  std::int8_t charge = -99;
  std::string label;
};
struct TBondRecord {
  std::uint8_t type;
  std::uint8_t flags;
  std::int16_t x1, y1, x2, y2;
};

void WriteCollectionHeader(TMemStream& s, std::size_t count) {
  s.WriteWord(static_cast<std::uint16_t>(count));
  s.WriteWord(static_cast<std::uint16_t>(count));
  s.WriteSmallInt(10);
}

std::string Block(const std::vector<TAtomRecord>& atoms, const std::vector<TBondRecord>& bonds,
                  const std::vector<std::pair<std::int16_t, std::int16_t>>& index) {
  TMemStream s;
  s.WriteWord(0);
  WriteCollectionHeader(s, atoms.size());
  for (const TAtomRecord& a : atoms) {
    s.WriteWord(0);
    s.WriteSmallInt(a.element);
    s.WriteSmallInt(-1);
    s.WriteSmallInt(0);
    s.WriteSmallInt(0);
    s.WriteSmallInt(a.label.empty() ? a.number : static_cast<std::int16_t>(-a.number - 10));
    if (!a.label.empty()) s.WriteShortStr(a.label);
    s.WriteReal48(a.x);
    s.WriteReal48(a.y);
    s.WriteShortInt(-1);
    s.WriteShortInt(a.charge);
    s.WriteByte(0);
    s.WriteByte(0);
  }
  s.WriteWord(0);
  WriteCollectionHeader(s, bonds.size());
  for (const TBondRecord& b : bonds) {
    s.WriteWord(0);
    s.WriteByte(b.type);
    s.WriteByte(b.flags);
    for (const std::int16_t v : {b.x1, b.y1, b.x2, b.y2}) s.WriteSmallInt(v);
  }
  s.WriteWord(0);
  WriteCollectionHeader(s, 0);
  s.WriteSmallInt(0);
  s.WriteSmallInt(0);
  s.WriteByte(0);
  if (!index.empty()) {
    s.WriteDWord(kOldBondIndexMarker);
    for (const auto& [first, second] : index) {
      s.WriteSmallInt(first);
      s.WriteSmallInt(second);
    }
  }
  return s.ToString();
}

TEST(OldRecords, AnAtomOutsideTheElementTableIsLeftOutWithItsBondsAndKeepsTheOthersTheirOwnData) {
  RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  const std::string bytes = Block({{kCarbonIndex, 0, 0}, {9999, 100, 0, 5, 1}, {kNitrogenIndex, 0, 100, -1, 1}},
                                  {{0, 0, 0, 0, 100, 0}, {4, 0, 0, 0, 0, 100}}, {{0, 1}, {0, 2}});
  TMemStream stream(bytes);
  std::unique_ptr<TEdMol> mol = EdMolFromOldRecords(stream, picture);
  ASSERT_NE(mol, nullptr);
  ASSERT_EQ(mol->Atoms().Count(), 2);
  ASSERT_EQ(mol->Bonds().Count(), 1);
  const TEdAtom* carbon = mol->Atoms().At(0);
  const TEdAtom* nitrogen = mol->Atoms().At(1);
  EXPECT_EQ(nitrogen->AtomicNumber(), 7);
  EXPECT_EQ(nitrogen->Charge, 1);
  EXPECT_EQ(carbon->Charge, 0);
  EXPECT_FALSE(nitrogen->Display.ShowNumber);
  const TEdBond* hash = mol->Bonds().At(0);
  EXPECT_EQ(hash->Order, kOrderHash);
  EXPECT_EQ(hash->Atom1, carbon);
}

TEST(OldRecords, WithoutAnIndexBlockBondsFindTheirAtomsByCoordinates) {
  RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  TAtomRecord labelled{kCarbonIndex, 100, 0, 3, -99, "Ph"};
  const std::string bytes = Block({{kCarbonIndex, 0, 0}, labelled, {kCarbonIndex, 0, 0}}, {{1, 0, 0, 0, 100, 0}}, {});
  TMemStream stream(bytes);
  std::unique_ptr<TEdMol> mol = EdMolFromOldRecords(stream, picture);
  ASSERT_NE(mol, nullptr);
  ASSERT_EQ(mol->Bonds().Count(), 1);
  EXPECT_EQ(mol->Bonds().At(0)->Order, kOrderDouble);
  EXPECT_EQ(mol->Bonds().At(0)->Atom1, mol->Atoms().At(0));
  EXPECT_EQ(mol->Atoms().At(1)->LabelText, "Ph");
  EXPECT_EQ(mol->Atoms().At(1)->NumberText.value_or(""), "3");
}

TEST(OldRecords, DirectedBondsRunFromTheEndThatTheFlagNames) {
  RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  constexpr std::uint8_t kHash = 4;
  constexpr std::uint8_t kFromSecond = 0x10;
  for (const std::uint8_t flags : {std::uint8_t{0}, kFromSecond}) {
    const std::string bytes =
        Block({{kCarbonIndex, 0, 0}, {kNitrogenIndex, 100, 0}}, {{kHash, flags, 0, 0, 100, 0}}, {{0, 1}});
    TMemStream stream(bytes);
    std::unique_ptr<TEdMol> mol = EdMolFromOldRecords(stream, picture);
    ASSERT_NE(mol, nullptr);
    ASSERT_EQ(mol->Bonds().Count(), 1);
    EXPECT_EQ(mol->Bonds().At(0)->Order, kOrderHash);
    EXPECT_EQ(mol->Bonds().At(0)->Atom1, mol->Atoms().At(flags == 0 ? 0 : 1)) << int{flags};
  }
}

TEST(OldRecords, TheDisplayRecordSetsTheStylesAndWhatTheAtomsShow) {
  RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  const std::string bytes = Block({{kCarbonIndex, 0, 0, 7}, {kNitrogenIndex, 100, 0, 8}}, {{0, 0, 0, 0, 100, 0}}, {});
  TMemStream stream(bytes);
  std::unique_ptr<TEdMol> mol = EdMolFromOldRecords(stream, picture);
  ASSERT_NE(mol, nullptr);
  ASSERT_TRUE(mol->Atoms().At(0)->Display.ShowNumber);
  constexpr TColor kBlue = 0xFF0000;
  // Numbers off, terminal carbons hidden, hydrogens shown, valences off, every carbon shown.
  constexpr std::uint8_t kHideTerminalCarbons = 0x02;
  constexpr std::uint8_t kShowCarbons = 0x10;
  const TMolInfoStruct info{.BondSize = 3,
                            .BondColor = static_cast<std::int32_t>(kBlue),
                            .FontSize = 40,
                            .DisplayFlags = kHideTerminalCarbons | kShowCarbons,
                            .FontName = "Times New Roman",
                            .SizeA = 12,
                            .SizeB = 9};
  ApplyOldMolInfo(mol.get(), info);
  const TAtomStyle& style = mol->Atoms().At(0)->Style();
  EXPECT_EQ(style.SymbolFont->Info().Name, "Times New Roman");
  EXPECT_EQ(style.SymbolFont->Info().Size, 24);
  EXPECT_EQ(style.HCountFont->Info().Size, 18);
  EXPECT_TRUE(style.ShowCarbonLabels());
  EXPECT_FALSE(style.ShowTerminalCarbons());
  EXPECT_TRUE(style.Switches[4]) << "hydrogens shown";
  EXPECT_FALSE(style.Switches[8]) << "numbers off";
  EXPECT_EQ(mol->Bonds().At(0)->Style().Pens[0]->Info.Color, kBlue);
  for (const TEdAtom* atom : mol->Atoms()) EXPECT_FALSE(atom->Display.ShowNumber);
}

TEST(OldRecords, ACutBlockGivesNoMolecule) {
  RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  const std::string bytes = Block({{kCarbonIndex, 0, 0}}, {}, {});
  TMemStream stream(bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(EdMolFromOldRecords(stream, picture), nullptr);
}

}  // namespace
}  // namespace ventrolo::test
