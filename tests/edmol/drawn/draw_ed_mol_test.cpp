// Structures shown inside a rectangle: brought to the standard bond length, fitted with a margin, held to
// their natural size once they fit, and kept from outgrowing the reference length.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/settings.h"
#include "chem/molecule/bond_code.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/data/special_bonds.h"
#include "document/styles/atom_style.h"
#include "document/styles/color_scheme.h"
#include "document/styles/mol_style_registry.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/draw_ed_mol.h"
#include "edmol/drawn/sheet_render.h"
#include "edmol/drawn/sketch.h"
#include "edmol/molecule/ed_lists.h"

namespace ventrolo::test {
namespace {

constexpr float kReference = 300.0f;

/// A ring of n atoms, or a chain of n when open, bonds of the given length: the first of the element given,
/// the others carbons.
std::unique_ptr<T2DCoordMolecule> Carbons(int n, float bond, bool ring, const char* first = "C") {
  auto owned = std::make_unique<T2DCoordMolecule>();
  T2DCoordMolecule& molecule = *owned;
  const float radius = ring ? bond / (2.0f * std::sin(3.14159265f / static_cast<float>(n))) : 0.0f;
  for (int i = 0; i < n; ++i) {
    molecule.AddAtom(i == 0 ? first : "C");
    const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
    molecule.Coords.push_back(ring ? radius * std::cos(angle) : bond * static_cast<float>(i));
    molecule.Coords.push_back(ring ? radius * std::sin(angle) : 0.0f);
  }
  for (int i = 1; i < n; ++i) molecule.SetBondCode(i, i + 1, BondWrite::Replace, bond_code::kChainSingle);
  if (ring && n > 2) molecule.SetBondCode(n, 1, BondWrite::Replace, bond_code::kChainSingle);
  return owned;
}

float FirstBondLength(const TEdMol& mol) { return mol.Bonds().At(0)->GetLength(); }

bool Inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

class DrawEdMolTest : public testing::Test {
 protected:
  // The settings that a test changes come back to their defaults.
  void TearDown() override {
    UserRegWriteBool(kMolStyleKey, "DefaultMolDrawing", true);
    UserRegWriteBool(kMolStyleKey, "UseColorsForDrawing", false);
  }

  TSketch sketch;  // registers the kinds; its picture carries the structures
};

TEST_F(DrawEdMolTest, ComesInAtTheStandardBondLength) {
  auto mol = TDrawEdMol::Create(*Carbons(6, 166.0f, true), &sketch.Picture);
  EXPECT_NEAR(FirstBondLength(*mol), static_cast<float>(kDrawStandardBondLength), 0.5f);
  auto kept = TDrawEdMol::Create(*Carbons(6, 166.0f, true), &sketch.Picture, false);
  EXPECT_NEAR(FirstBondLength(*kept), 166.0f, 0.5f);
}

TEST_F(DrawEdMolTest, ShrinksIntoASmallRectangleAndKeepsItsSizeInALargeOne) {
  auto mol = TDrawEdMol::Create(*Carbons(6, 166.0f, true), &sketch.Picture);
  const TRect small{100, 100, 180, 170};
  ASSERT_TRUE(mol->FitInto(small, kReference));
  const TRect usable{small.Left + kDrawFitMargin, small.Top + kDrawFitMargin, small.Right - kDrawFitMargin,
                     small.Bottom - kDrawFitMargin};
  // The atoms fill the area inside the margin; the bond lines stay within the rectangle.
  EXPECT_TRUE(Inside(mol->GetBoundsRect(), small));
  for (const TEdAtom* atom : mol->Atoms()) {
    EXPECT_GE(atom->X, static_cast<float>(usable.Left) - 0.5f);
    EXPECT_LE(atom->X, static_cast<float>(usable.Right) + 0.5f);
    EXPECT_GE(atom->Y, static_cast<float>(usable.Top) - 0.5f);
    EXPECT_LE(atom->Y, static_cast<float>(usable.Bottom) + 0.5f);
  }
  EXPECT_LT(FirstBondLength(*mol), static_cast<float>(kDrawStandardBondLength));

  // With the style of the settings and no default drawing asked for, fitted again into a large rectangle it
  // returns to its natural size, centred there.
  UserRegWriteBool(kMolStyleKey, "DefaultMolDrawing", false);
  const TRect large{0, 0, 2000, 1600};
  ASSERT_TRUE(mol->FitInto(large, kReference, true));
  EXPECT_NEAR(FirstBondLength(*mol), static_cast<float>(kDrawStandardBondLength), 1.0f);
  const TRect b = mol->GetBoundsRect();
  EXPECT_NEAR((b.Left + b.Right) / 2, 1000, 1);
  EXPECT_NEAR((b.Top + b.Bottom) / 2, 800, 1);
}

TEST_F(DrawEdMolTest, GrowingToTheRectangleStopsAtTheBondAndLabelLimits) {
  // The settings ask for the default drawing unless told otherwise: the structure grows to the rectangle.
  auto mol = TDrawEdMol::Create(*Carbons(6, 166.0f, true), &sketch.Picture);
  ASSERT_TRUE(mol->FitInto({0, 0, 4000, 4000}, kReference));
  EXPECT_LE(FirstBondLength(*mol), kDrawBondLimit * kReference + 1.0f);
  EXPECT_GT(FirstBondLength(*mol), static_cast<float>(kDrawStandardBondLength));
  for (const TEdAtom* atom : mol->Atoms())
    EXPECT_LE(static_cast<float>(atom->LabelRect.Height()), kDrawLabelLimit * kReference + 1.0f);

  mol->LimitBondLength = false;
  mol->LimitLabelSize = false;
  mol->InvalidateLayout();
  ASSERT_TRUE(mol->FitInto({0, 0, 4000, 4000}, kReference));
  EXPECT_GT(FirstBondLength(*mol), kDrawBondLimit * kReference + 1.0f);
}

TEST_F(DrawEdMolTest, ARectangleInsideTheMarginsDrawsNothingAndIsNeverHit) {
  auto mol = TDrawEdMol::Create(*Carbons(3, 100.0f, false), &sketch.Picture);
  ASSERT_TRUE(mol->FitInto({0, 0, 400, 400}, kReference));
  const TRect b = mol->GetBoundsRect();
  const TPoint middle{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
  EXPECT_TRUE(mol->HitTest(middle, 4));
  EXPECT_FALSE(mol->FitInto({0, 0, 2 * kDrawFitMargin, 300}, kReference));
  EXPECT_TRUE(mol->NoRoom());
  EXPECT_FALSE(mol->HitTest(middle, 4));
  EXPECT_FALSE(mol->InRect({-5000, -5000, 5000, 5000}));
}

TEST_F(DrawEdMolTest, OneAtomAndAFlatChainFitWithoutDividingByNothing) {
  auto single = TDrawEdMol::Create(*Carbons(1, 0.0f, false), &sketch.Picture);
  ASSERT_TRUE(single->FitInto({0, 0, 200, 200}, kReference));
  EXPECT_TRUE(std::isfinite(single->Atoms().At(0)->X));
  EXPECT_NEAR(single->Atoms().At(0)->X, 100.0f, 2.0f);

  auto chain = TDrawEdMol::Create(*Carbons(4, 83.0f, false), &sketch.Picture);
  ASSERT_TRUE(chain->FitInto({0, 0, 200, 600}, kReference));
  for (const TEdAtom* atom : chain->Atoms()) {
    EXPECT_TRUE(std::isfinite(atom->X) && std::isfinite(atom->Y));
    EXPECT_NEAR(atom->Y, 300.0f, 2.0f);
  }
  EXPECT_LE(chain->GetBoundsRect().Right, 200 - kDrawFitMargin + 1);
}

TEST_F(DrawEdMolTest, LabelsTakeTheColourSchemeOfTheSettingsWhenAsked) {
  UserRegWriteBool(kMolStyleKey, "UseColorsForDrawing", true);
  const TColor nitrogen = TCSScheme::CreateDefault()->FindElementColor("N ");
  ASSERT_NE(nitrogen, 0u);
  auto plain = TDrawEdMol::Create(*Carbons(6, 166.0f, true, "N"), &sketch.Picture);
  ASSERT_TRUE(plain->FitInto({0, 0, 400, 400}, kReference));
  EXPECT_EQ(plain->Atoms().At(0)->Style().SymbolFont->Info().Color, 0u);
  auto coloured = TDrawEdMol::Create(*Carbons(6, 166.0f, true, "N"), &sketch.Picture);
  ASSERT_TRUE(coloured->FitInto({0, 0, 400, 400}, kReference, false, true));
  EXPECT_EQ(coloured->Atoms().At(0)->Style().SymbolFont->Info().Color, nitrogen);
}

TEST_F(DrawEdMolTest, AStoredSchemeColoursTheLabelsAndAMissingOrEmptyOneResetsThem) {
  UserRegWriteBool(kMolStyleKey, "UseColorsForDrawing", true);
  UserRegWriteStr(kColorSchemesKey, "Greens", "N ,$00FF00");
  UserRegWriteStr(kColorSchemesKey, "Blank", "");
  const struct {
    const char* scheme;
    TColor nitrogen;
  } cases[] = {{"Greens", 0x00FF00}, {"Blank", 0}, {"Nowhere", 0}};
  for (const auto& c : cases) {
    UserRegWriteStr(kMolStyleKey, "ColorSchemeName", c.scheme);
    auto drawn = TDrawEdMol::Create(*Carbons(6, 166.0f, true, "N"), &sketch.Picture);
    drawn->Atoms().At(0)->SetFontColors(0x0000E1, kFontMaskAll);  // a colour from an earlier scheme
    ASSERT_TRUE(drawn->FitInto({0, 0, 400, 400}, kReference, false, true)) << c.scheme;
    EXPECT_EQ(drawn->Atoms().At(0)->Style().SymbolFont->Info().Color, c.nitrogen) << c.scheme;
  }
  UserRegWriteStr(kMolStyleKey, "ColorSchemeName", kDefaultColorSchemeName);
}

TEST_F(DrawEdMolTest, DrawnIntoCellsOfAPage) {
  TempFolder folder;
  // Two cells of a table: a large one where the ring keeps its size, a narrow one that shrinks it with its
  // label.
  auto wide = TDrawEdMol::Create(*Carbons(6, 166.0f, true), &sketch.Picture);
  auto narrow = TDrawEdMol::Create(*Carbons(6, 166.0f, true, "N"), &sketch.Picture);
  ASSERT_TRUE(wide->FitInto({40, 40, 440, 340}, kReference));
  ASSERT_TRUE(narrow->FitInto({480, 40, 600, 340}, kReference));
  // A third: a ring bonded through its centre to iron.
  auto held = Carbons(5, 166.0f, true);
  held->AddAtom("FE");
  held->Coords.insert(held->Coords.end(), {0.0f, -260.0f});
  auto special = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  special->End1.AddAtom(6);
  for (std::uint16_t i = 1; i <= 5; ++i) special->End2.AddAtom(i);
  special->SetEnd2Centre(true);
  held->GetSpecialBonds().Insert(std::move(special));
  auto sandwich = TDrawEdMol::Create(*held, &sketch.Picture);
  ASSERT_TRUE(sandwich->FitInto({640, 40, 940, 340}, kReference));
  // A fourth, as a record page draws it where the settings ask for no default drawing: at its natural size,
  // the standard bond length.
  UserRegWriteBool(kMolStyleKey, "DefaultMolDrawing", false);
  auto natural = TDrawEdMol::Create(*Carbons(6, 166.0f, true, "N"), &sketch.Picture);
  ASSERT_TRUE(natural->FitInto({980, 40, 1380, 340}, kReference, true, true));
  EXPECT_NEAR(FirstBondLength(*natural), static_cast<float>(kDrawStandardBondLength), 1.0f);
  sketch.Picture.Insert(std::move(wide));
  sketch.Picture.Insert(std::move(narrow));
  sketch.Picture.Insert(std::move(sandwich));
  sketch.Picture.Insert(std::move(natural));
  TRasterImage image = Render(sketch, 1420, 380);
  EXPECT_GT(InkedPixels(image), 200);
  EXPECT_TRUE(image.SavePng(SheetFolder(folder) / "drawn_in_cells.png"));
}

}  // namespace
}  // namespace ventrolo::test
