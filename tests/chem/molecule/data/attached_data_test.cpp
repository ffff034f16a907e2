#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "chem/molecule/data/draw_styles.h"
#include "chem/molecule/data/monomers.h"
#include "chem/molecule/data/special_bonds.h"
#include "chem/molecule/data/spread_charges.h"
#include "support/reader_fuzz.h"

namespace ventrolo {
namespace {

TMolDataAtomsList List(std::initializer_list<std::uint16_t> atoms) {
  TMolDataAtomsList list;
  for (std::uint16_t a : atoms) list.AddAtom(a);
  return list;
}

std::unique_ptr<TMolDataMonomer> Unit(std::initializer_list<std::uint16_t> atoms, std::string bottom = {}) {
  auto unit = std::make_unique<TMolDataMonomer>();
  for (std::uint16_t a : atoms) unit->AddAtom(a);
  unit->BottomLabel = std::move(bottom);
  return unit;
}

/// The tag byte of the first block of a stream: after its 32-bit length.
std::uint8_t FirstTag(TMemStream& stream) {
  stream.SeekTo(4);
  std::uint8_t tag = stream.ReadByte();
  stream.SeekTo(0);
  return tag;
}

TEST(AtomsList, HasATextForm) {
  EXPECT_EQ(TMolDataAtomsList().AsText(), "");
  EXPECT_EQ(List({3, 1, 7}).AsText(), "[3 1 7]");
  struct Case {
    const char* text;
    std::vector<std::uint16_t> atoms;
  } cases[] = {{"[3 1 7]", {3, 1, 7}}, {"[ 4 x 5 ]", {4, 5}}, {"", {}}, {"[70000 2]", {2}}};
  for (const Case& c : cases) {
    TMolDataAtomsList list(5);
    list.FromText(c.text);
    EXPECT_EQ(list.Atoms(), c.atoms) << c.text;
  }
  TMolDataAtomsList list = List({1, 2});
  EXPECT_FALSE(list.AddAtom(2));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_TRUE(list.ContainsAll(nullptr));
  EXPECT_FALSE(list.ContainsAny(nullptr));
  EXPECT_FALSE(list.CopyAtoms(nullptr, false));
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(Monomer, StoresOnlyTheFieldsThatAreSet) {
  auto unit = Unit({1, 2});
  TMemStream stream;
  unit->Store(stream);
  EXPECT_EQ(FirstTag(stream), 0);
  TMolDataMonomer back(stream);
  EXPECT_TRUE(stream.IsOK());
  EXPECT_EQ(back.Atoms(), unit->Atoms());
  EXPECT_EQ(back.StyleCode, -1);
  EXPECT_EQ(back.LabelBracket, -1);
  EXPECT_EQ(back.BracketType, 1);

  unit->TopLabel = "ht";
  unit->BottomLabel = "n";
  unit->AddBracket(0, 0, 0, 10);
  unit->BracketType = 2;
  EXPECT_EQ(unit->AsText(), "[1 2],TL=ht,BL=n,BR=(0 0 0 10),BT=2");
  EXPECT_EQ(unit->LabelText(), "ht/n");
  TMemStream full;
  unit->Store(full);
  full.SeekTo(0);
  TMolDataMonomer copy(full);
  EXPECT_EQ(copy.AsText(), unit->AsText());
  float x1, y1, x2, y2;
  EXPECT_TRUE(copy.GetBracket(0, x1, y1, x2, y2));
  EXPECT_EQ(y2, 10);
  EXPECT_FALSE(copy.GetBracket(1, x1, y1, x2, y2));
  EXPECT_EQ(TMolDataMonomer().LabelText(), "?");
}

TEST(Monomers, NestUnitsThatLieInsideOthers) {
  TMolDataMonomers empty;
  empty.AddNested(Unit({}));
  EXPECT_EQ(empty.Count(), 1);
  TMolDataMonomers outer;
  outer.AddNested(Unit({1, 2, 3, 4}));
  outer.AddNested(Unit({2, 3}));
  ASSERT_EQ(outer.Count(), 1);
  ASSERT_TRUE(outer.At(0)->Nested);
  EXPECT_EQ(outer.At(0)->Nested->At(0)->AsText(), "[2 3]");

  TMolDataMonomers inner;
  inner.AddNested(Unit({2, 3}));
  inner.AddNested(Unit({1, 2, 3, 4}));
  ASSERT_EQ(inner.Count(), 1);
  EXPECT_EQ(inner.At(0)->AsText(), "[1 2 3 4]");
  EXPECT_EQ(inner.At(0)->Nested->At(0)->AsText(), "[2 3]");
}

TEST(Monomers, MarkTheAtomsThatNoNestedUnitHolds) {
  constexpr std::int32_t kMark = 7;
  const struct {
    std::initializer_list<std::uint16_t> unit, nested;
    std::vector<std::int32_t> marks;
  } cases[] = {
      {{4, 1, 2, 3}, {}, {0, kMark, kMark, kMark, kMark, 0}},
      {{4, 1, 2, 3}, {3, 2}, {0, kMark, 0, 0, kMark, 0}},
      // Atoms past the count are passed over; a nested atom outside the unit stays unmarked.
      {{1, 9}, {5}, {0, kMark, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto unit = Unit(c.unit);
    if (c.nested.size() > 0) unit->GetNested().AddNested(Unit(c.nested));
    EXPECT_EQ(unit->OwnAtomMarks(5, kMark), c.marks) << unit->AsText();
  }
}

TEST(AtomsList, CompareAsSetsWhateverTheOrder) {
  const TMolDataAtomsList shuffled = List({5, 2, 9, 1});
  EXPECT_EQ(shuffled.SortedAtoms(), (std::vector<std::uint16_t>{1, 2, 5, 9}));
  const struct {
    std::initializer_list<std::uint16_t> other;
    bool all, any;
  } cases[] = {{{9, 1}, true, true}, {{1, 3}, false, true}, {{3, 4}, false, false}, {{}, true, false}};
  for (const auto& c : cases) {
    const TMolDataAtomsList other = List(c.other);
    EXPECT_EQ(shuffled.ContainsAll(&other), c.all) << other.AsText();
    EXPECT_EQ(shuffled.ContainsAny(&other), c.any) << other.AsText();
  }
}

TEST(Monomers, SplitUnitsThatOverlap) {
  TMolDataMonomers units;
  units.AddNested(Unit({1, 2, 3, 4}, "old"));
  units.AddNested(Unit({3, 4, 5}, "new"));
  ASSERT_EQ(units.Count(), 3);
  EXPECT_EQ(units.At(0)->AsText(), "[1 2],BL=old");
  EXPECT_EQ(units.At(1)->AsText(), "[3 4],BL=old");
  ASSERT_TRUE(units.At(1)->Nested);
  EXPECT_EQ(units.At(1)->Nested->At(0)->AsText(), "[3 4],BL=new");
  EXPECT_EQ(units.At(2)->AsText(), "[5],BL=new");
  EXPECT_EQ(units.LabelsOfAtom(3), "/old");
  EXPECT_EQ(units.LabelsOfAtom(9), "");

  TMemStream stream;
  units.StoreBlock(stream);
  stream.SeekTo(0);
  TMolDataMonomers back(stream);
  EXPECT_TRUE(stream.IsOK());
  ASSERT_EQ(back.Count(), 3);
  EXPECT_EQ(back.At(2)->AsText(), "[5],BL=new");
  EXPECT_FALSE(back.At(1)->Nested);  // nesting is not stored
}

TEST(BondDrawStyles, KeepOneStylePerBond) {
  TMolDataBondDrawStyle style(7, 3, 0);
  EXPECT_EQ(style.Atom1, 3);
  EXPECT_EQ(style.Atom2, 7);
  TMemStream stream;
  style.Store(stream);
  EXPECT_EQ(FirstTag(stream), 0);
  EXPECT_EQ(stream.GetSize(), 4 + 1 + 4);
  TMolDataBondDrawStyle back(stream);
  EXPECT_EQ(back.Style, 0);

  // Bonds 1-2 and 1-3 share their first atom and are still two bonds.
  TMolDataBondDrawStyles styles;
  EXPECT_GE(styles.Insert(std::make_unique<TMolDataBondDrawStyle>(1, 2, 5)), 0);
  EXPECT_GE(styles.Insert(std::make_unique<TMolDataBondDrawStyle>(3, 1, 6)), 0);
  EXPECT_EQ(styles.Insert(std::make_unique<TMolDataBondDrawStyle>(2, 1, 7)), -1);
  ASSERT_EQ(styles.Count(), 2);
  TMemStream stored;
  styles.StoreBlock(stored);
  stored.SeekTo(0);
  TMolDataBondDrawStyles loaded(stored);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.At(1)->Atom2, 3);
  EXPECT_EQ(loaded.At(1)->Style, 6);
  TMolDataBondDrawStyles copy(loaded);
  EXPECT_EQ(copy.Count(), 2);
}

TEST(DrawStyles, RoundTripTheirBytes) {
  TMolDataDrawStyles styles;
  auto style = std::make_unique<TMolDataDrawStyle>(42);
  style->Bytes = {1, 2, 3};
  styles.Insert(std::move(style));
  TMemStream stream;
  styles.StoreBlock(stream);
  stream.SeekTo(0);
  TMolDataDrawStyles back(stream);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.At(0)->Key, 42);
  EXPECT_EQ(back.At(0)->Bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(SpecialBond, StoresItsEndsAndCentres) {
  TMolDataSpecialBond empty(5);
  TMemStream stream;
  empty.Store(stream);
  EXPECT_EQ(FirstTag(stream), 0);
  TMolDataSpecialBond back(stream);
  EXPECT_EQ(back.BondCode, 5);
  EXPECT_EQ(back.End1.GetCount(), 0);

  TMolDataSpecialBond bond(5);
  bond.End1 = List({4, 5, 6});
  bond.End2 = List({2});
  bond.SetEnd1Centre(true);
  bond.End2Label = "Q";
  bond.End1X = 1.5f;
  EXPECT_FALSE(bond.HasMultiAtomPlainEnd());
  bond.SetEnd1Centre(false);
  EXPECT_TRUE(bond.HasMultiAtomPlainEnd());
  bond.SetEnd2Centre(true);
  TMolDataSpecialBonds bonds;
  bonds.Push(std::make_unique<TMolDataSpecialBond>(bond));
  TMemStream stored;
  bonds.StoreBlock(stored);
  stored.SeekTo(0);
  TMolDataSpecialBonds loaded(stored);
  ASSERT_EQ(loaded.Count(), 1);
  const TMolDataSpecialBond& b = *loaded.At(0);
  EXPECT_EQ(b.End1.AsText(), "[4 5 6]");
  EXPECT_EQ(b.End2.AsText(), "[2]");
  EXPECT_EQ(b.End2Label, "Q");
  EXPECT_EQ(b.End1X, 1.5f);
  EXPECT_TRUE(b.End2IsCentre());
  EXPECT_FALSE(b.End1IsCentre());
}

TEST(SpreadCharge, HasItsTextFormAndTags) {
  TMolDataDistrCharge charge(1, 0);
  for (std::uint16_t a = 1; a <= 5; ++a) charge.AddAtom(a);
  charge.LabelX = 1.5f;
  charge.LabelY = 2;
  EXPECT_EQ(charge.AsText(), "[1 2 3 4 5],CH=1,X=1.5,Y=2");
  EXPECT_EQ(charge.ChargeLabel(), "5(1)");
  TMemStream stream;
  charge.Store(stream);
  EXPECT_EQ(FirstTag(stream), 9);
  TMolDataDistrCharge back(stream);
  EXPECT_EQ(back.AsText(), charge.AsText());

  TMemStream zero;
  TMolDataDistrCharge().Store(zero);
  EXPECT_EQ(FirstTag(zero), 8);
  TMolDataDistrCharges charges;
  charges.Push(std::make_unique<TMolDataDistrCharge>(charge));
  charges.Push(std::make_unique<TMolDataDistrCharge>(-1, 0));
  charges.At(1)->AddAtom(3);
  EXPECT_EQ(charges.LabelsOfAtom(3), "1(-1);5(1)");
}

TEST(AttachedData, ADamagedBlockIsAnErrorAndNoHugeAllocation) {
  TMemStream stream;
  stream.BeginWriteBlock(0);
  stream.WriteLong(0x7FFFFFFF);  // an atom count that the data cannot hold
  stream.EndWriteBlock();
  stream.SeekTo(0);
  TMolDataAtomsList list(stream);
  EXPECT_FALSE(stream.IsOK());
  EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

std::string StoredBytes(const std::function<void(TBaseStream&)>& store) {
  TMemStream stream;
  store(stream);
  stream.SeekTo(0);
  return stream.ReadBytes(static_cast<std::size_t>(stream.GetSize()));
}

TEST(AttachedData, DamagedStreamsFailCleanly) {
  TMolDataMonomers units;
  units.AddNested(Unit({1}));
  ASSERT_EQ(units.Count(), 1);
  units.At(0)->TopLabel = "ht";
  units.At(0)->AddBracket(1, 2, 3, 4);
  test::FuzzStreamReader(StoredBytes([&](TBaseStream& s) { units.StoreBlock(s); }),
                         [](TBaseStream& s) { TMolDataMonomers back(s); });

  TMolDataSpecialBonds bonds;
  auto bond = std::make_unique<TMolDataSpecialBond>(5);
  bond->End1.AddAtom(1);
  bond->End2.AddAtom(2);
  bond->End2.AddAtom(3);
  bond->End1Label = "A";
  bonds.Push(std::move(bond));
  test::FuzzStreamReader(StoredBytes([&](TBaseStream& s) { bonds.StoreBlock(s); }),
                         [](TBaseStream& s) { TMolDataSpecialBonds back(s); });

  TMolDataDistrCharges charges;
  charges.Push(std::make_unique<TMolDataDistrCharge>(1, 0));
  charges.At(0)->AddAtom(4);
  test::FuzzStreamReader(StoredBytes([&](TBaseStream& s) { charges.StoreBlock(s); }),
                         [](TBaseStream& s) { TMolDataDistrCharges back(s); });

  TMolDataBondDrawStyles styles;
  styles.Insert(std::make_unique<TMolDataBondDrawStyle>(1, 2, 3));
  test::FuzzStreamReader(StoredBytes([&](TBaseStream& s) { styles.StoreBlock(s); }),
                         [](TBaseStream& s) { TMolDataBondDrawStyles back(s); });
}

}  // namespace
}  // namespace ventrolo
