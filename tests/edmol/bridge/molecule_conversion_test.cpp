// The drawn molecule to the molecule object and back: bend points, attachment points, polymer brackets and
// the admission checks; and the export checks of the V2000 size.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/prompt.h"
#include "bridge_fixture.h"
#include "chem/convert/convert_errors.h"
#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/bond_code.h"
#include "chem/molecule/data/special_bonds.h"
#include "document/shapes/brackets.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/bridge/conversion_options.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/bridge/export_checks.h"
#include "edmol/bridge/molecule_to_edmol.h"
#include "edmol/bridge/picture_molecules.h"
#include "edmol/bridge/selection_delocalization.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"

namespace ventrolo::test {
namespace {

class MoleculeConversion : public DrawnMoleculeTest {
 protected:
  /// Three bonded carbons in a row along the x axis.
  std::array<TEdAtom*, 3> Propane() {
    TEdAtom* a = Atom(Carbon(), 0, 0);
    TEdAtom* b = Atom(Carbon(), 83, 0);
    TEdAtom* c = Atom(Carbon(), 166, 0);
    AddEdSingleBond(a, b, 1);
    AddEdSingleBond(b, c, 1);
    return {a, b, c};
  }
  /// A monomer of the picture around the atom, as the monomer tools make one.
  void AddMonomer(TEdAtom* atom, std::string_view label) {
    mol->RecalcGeometry();
    auto monomer = std::make_unique<TMonomer>(1, &picture);
    monomer->Atoms.Insert(atom);
    monomer->Label = label;
    picture.LinkedObjects().Insert(std::move(monomer));
  }
};

TEST_F(MoleculeConversion, ABendPointGivesWayToOneBondBetweenTheAtomsItJoins) {
  // A point atom with one neighbour stays in the molecule, so the atoms after it are not numbered by their
  // place in the drawing less the point atoms before them.
  const TConversionOptionsScope options(ConversionOptionWord() | conversion_option::kTerminalPointAtoms);
  TEdAtom* terminal = Point(0, 0);
  TEdAtom* a = Atom(Carbon(), 83, 0);
  TEdAtom* bend = Point(166, 40);
  TEdAtom* b = Atom(Carbon(), 249, 0);
  AddEdSingleBond(terminal, a, 1);
  AddEdSingleBond(a, bend, 1);
  AddEdSingleBond(bend, b, 1);
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*mol, {});
  ASSERT_EQ(molecule->Count(), 3);
  EXPECT_TRUE(molecule->IsBonded(1, 2));
  EXPECT_TRUE(molecule->IsBonded(2, 3));
  EXPECT_FALSE(molecule->IsBonded(1, 3));
}

TEST_F(MoleculeConversion, ARingOfBendPointsEndsTheWalkAndAddsNoBond) {
  TEdAtom* c = Atom(Carbon(), 0, 0);
  TEdAtom* p1 = Point(83, 0);
  TEdAtom* p2 = Point(120, 70);
  TEdAtom* p3 = Point(40, 70);
  AddEdSingleBond(p1, p2, 1);
  AddEdSingleBond(p2, p3, 1);
  AddEdSingleBond(p3, p1, 1);
  (void)c;
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*mol, {});
  ASSERT_EQ(molecule->Count(), 1);
  EXPECT_EQ(molecule->NeighbourCount(1), 0);
}

TEST_F(MoleculeConversion, ChecksRefuseWithTheirReason) {
  struct TCase {
    std::uint32_t clearedOption;
    std::uint8_t order;
    std::uint8_t kind;
    std::uint8_t reason;
  };
  const TCase cases[] = {{conversion_option::kWavyBonds, kOrderWavy, kKindNone, 16},
                         {conversion_option::kQuadrupleBonds, kOrderSingle, kKindQuadruple, 22},
                         {conversion_option::kHollowWedges, kOrderSingle, kKindHollowWedge, 24}};
  for (const TCase& c : cases) {
    picture.FreeAll();
    mol = nullptr;
    TEdBond* bond = AddEdSingleBond(Atom(Carbon(), 0, 0), Atom(Carbon(), 83, 0), 1);
    bond->SetOrder(c.order);
    if (c.kind != kKindNone) bond->SetKind(c.kind);
    const TConversionOptionsScope options(ConversionOptionWord() & ~c.clearedOption);
    TEdMolecule molecule;
    EXPECT_FALSE(EdMolToEdMolecule(molecule, *mol, EdMolConversion::General, {}));
    EXPECT_EQ(MolConvertErrorCode(), c.reason);
  }
}

TEST_F(MoleculeConversion, MoreThan255AtomsPassOnlyWithTheirOption) {
  TEdAtom* previous = nullptr;
  for (int i = 0; i < 256; ++i) {
    TEdAtom* atom = Atom(Carbon(), static_cast<float>(i % 16) * 83, static_cast<float>(i / 16) * 83);
    if (previous != nullptr && i % 16 != 0) AddEdSingleBond(previous, atom, 1);
    previous = atom;
  }
  {
    const TConversionOptionsScope options(ConversionOptionWord() & ~conversion_option::kManyAtoms);
    TEdMolecule molecule;
    EXPECT_FALSE(EdMolToEdMolecule(molecule, *mol, EdMolConversion::General, {}));
    EXPECT_EQ(MolConvertErrorCode(), 2);
  }
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*mol, {});
  EXPECT_EQ(molecule->Count(), 256);
}

TEST_F(MoleculeConversion, WedgesAndHashesKeepTheirNarrowEndBothWays) {
  TEdAtom* a = Atom(Carbon(), 0, 0);
  TEdAtom* b = Atom(Carbon(), 83, 0);
  TEdAtom* c = Atom(Carbon(), 0, 83);
  AddEdSingleBond(a, b, 1)->SetOrder(kOrderWedge);
  AddEdSingleBond(c, a, 1)->SetOrder(kOrderHash);
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*mol, {});
  EXPECT_EQ(molecule->GetBondCode(1, 2), bond_code::kWedge);
  EXPECT_EQ(molecule->GetBondCode(3, 1), bond_code::kHash);
  std::unique_ptr<TExternEdMol> back = TExternEdMol::Create(*molecule, picture);
  const TEdBond* wedge = FindBondBetween(back->Atoms().At(0), back->Atoms().At(1));
  const TEdBond* hash = FindBondBetween(back->Atoms().At(0), back->Atoms().At(2));
  ASSERT_NE(wedge, nullptr);
  ASSERT_NE(hash, nullptr);
  EXPECT_EQ(wedge->Order, kOrderWedge);
  EXPECT_EQ(wedge->Atom1, back->Atoms().At(0));
  EXPECT_EQ(hash->Order, kOrderHash);
  EXPECT_EQ(hash->Atom1, back->Atoms().At(2));
}

TEST_F(MoleculeConversion, EveryDrawnBondShapeComesBackFromItsCode) {
  struct TCase {
    std::uint8_t order;
    std::uint8_t kind;
    std::int32_t code;
  };
  // The code a drawn bond is stored with, and from which the same shape is drawn again.
  const TCase cases[] = {{kOrderSingle, kKindNone, bond_code::kChainSingle},
                         {kOrderDouble, kKindNone, bond_code::kChainDouble},
                         {kOrderTriple, kKindNone, bond_code::kChainTriple},
                         {kOrderWedge, kKindNone, bond_code::kWedge},
                         {kOrderHash, kKindNone, bond_code::kHash},
                         {kOrderWavy, kKindNone, 75},
                         {kOrderCoordinating, kKindNone, 99},
                         {kOrderSingle, kKindAromatic, bond_code::kAromatic},
                         {kOrderSingle, kKindAromaticBothDashed, 184},
                         {kOrderDouble, kKindSemiboldDouble, 56},
                         {kOrderTriple, kKindQuadruple, 197},
                         {kOrderWedge, kKindHollowWedge, 85},
                         {kOrderDouble, kKindCrossedDouble, 76},
                         {kOrderCoordinating, kKindArrow, 139},
                         {kOrderCoordinating, kKindPlainLine, 149},
                         {kOrderCoordinating, kKindDashedLine, 159},
                         {kOrderCoordinating, kKindDoubleArrow, 169},
                         {kOrderCoordinating, kKindDashedDoubleArrow, 179}};
  const TConversionOptionsScope options(ConversionOptionWord() | conversion_option::kZeroOrderKinds |
                                        conversion_option::kQuadrupleBonds | conversion_option::kHollowWedges);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.code);
    picture.FreeAll();
    mol = nullptr;
    TEdBond* bond = AddEdSingleBond(Atom(Carbon(), 0, 0), Atom(Carbon(), 83, 0), 1);
    bond->SetOrder(c.order);
    if (c.kind != kKindNone) bond->SetKind(c.kind);
    EXPECT_EQ(EdBondToBondCode(bond), c.code);
    std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*mol, {.allowQuery = true});
    TPicture target(nullptr, 300);
    std::unique_ptr<TExternEdMol> back = TExternEdMol::Create(*molecule, target);
    ASSERT_EQ(back->Bonds().Count(), 1);
    const TEdBond& drawn = *back->Bonds().At(0);
    EXPECT_EQ(drawn.Order, c.order);
    EXPECT_EQ(drawn.Kind, c.kind);
    if (c.order == kOrderWedge || c.order == kOrderHash) {
      EXPECT_LT(drawn.Atom1->X, drawn.Atom2->X) << "the narrow end stays at the left atom";
    }
  }
}

TEST_F(MoleculeConversion, PolymerBracketsKeepTheirFormThroughTheMoleculeObject) {
  const TPenStyle pen(DefaultPenInfo());
  const TBrushStyle brush(DefaultBrushInfo());
  for (const std::uint8_t form : {kBracketSquareOne, kBracketRoundOne, kBracketCurlyOne}) {
    picture.FreeAll();
    mol = nullptr;
    const auto [a, b, c] = Propane();
    auto bracket = std::make_unique<TDrawOneBracket>(form, &picture, &pen, &brush, true, sys::TGUID{});
    bracket->SetFromTwoPoints({40, -30}, {40, 30});
    bracket->SetLowerLabel("n");
    b->AddLink(bracket->LinkID);
    picture.Insert(std::move(bracket));
    std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*mol, {});
    ASSERT_TRUE(molecule->HasMonomers());
    TPicture target(nullptr, 300);
    std::unique_ptr<TExternEdMol> back = TExternEdMol::Create(*molecule, target);
    ASSERT_TRUE(back->HasPendingObjects());
    const auto* drawn = dynamic_cast<const TDrawOneBracket*>(back->PendingObjects->At(0));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->BracketType, form);
    EXPECT_EQ(drawn->LowerLabel, "n");
    EXPECT_TRUE(back->Atoms().At(1)->HasLink(drawn->LinkID));
    EXPECT_FALSE(back->Atoms().At(0)->HasLink(drawn->LinkID));
  }
}

TEST_F(MoleculeConversion, AUnitDrawnAsAMonomerBecomesAMonomerOfTheMoleculeObject) {
  const auto [a, b, c] = Propane();
  AddMonomer(b, "n");
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*mol, {});
  ASSERT_TRUE(molecule->HasMonomers());
  const TMolDataMonomer& unit = *molecule->GetMonomers().At(0);
  EXPECT_EQ(unit.GetCount(), 1);
  EXPECT_EQ(unit.BottomLabel, "n");
  EXPECT_EQ(unit.BracketCount(), 2);
  TPicture target(nullptr, 300);
  std::unique_ptr<TExternEdMol> back = TExternEdMol::Create(*molecule, target);
  ASSERT_TRUE(back->HasPendingObjects());
  const auto* drawn = dynamic_cast<const TDrawOneBracket*>(back->PendingObjects->At(0));
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(back->Atoms().At(1)->HasLink(drawn->LinkID));
  EXPECT_FALSE(back->Atoms().At(2)->HasLink(drawn->LinkID));
}

TEST_F(MoleculeConversion, AttachmentPointsBecomeSpecialBondsAndComeBack) {
  const auto [a, b, c] = Propane();
  TEdAtom* point = Point(83, 83);
  AddEdSingleBond(point, Atom(Carbon(), 83, 166), 1);
  point->NewAttachmentTag(true);
  a->AddLink(point->AttachmentTag->Own);
  c->AddLink(point->AttachmentTag->Own);
  {
    TEdMolecule refused;
    EXPECT_FALSE(EdMolToEdMolecule(refused, *mol, EdMolConversion::General, {}));
    EXPECT_EQ(MolConvertErrorCode(), 13);
  }
  // The word with which a chemical component of a picture is built takes Markush structures.
  const TConversionOptionsScope options(conversion_option::kComponent);
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*mol, {});
  ASSERT_EQ(molecule->Count(), 4);
  ASSERT_TRUE(molecule->HasAnySpecialBond());
  TPicture target(nullptr, 300);
  std::unique_ptr<TExternEdMol> back = TExternEdMol::Create(*molecule, target);
  ASSERT_EQ(back->Atoms().Count(), 5);
  const TEdAtom* drawnPoint = back->Atoms().At(4);
  ASSERT_TRUE(drawnPoint->HasAttachmentTag());
  EXPECT_TRUE(back->Atoms().At(0)->HasLink(drawnPoint->AttachmentTag->Own));
  EXPECT_TRUE(back->Atoms().At(2)->HasLink(drawnPoint->AttachmentTag->Own));
  EXPECT_NE(FindBondBetween(drawnPoint, back->Atoms().At(3)), nullptr);
}

TEST_F(MoleculeConversion, DelocalizationsBecomeSpreadChargesAndComeBack) {
  std::vector<TEdAtom*> ring;
  for (int i = 0; i < 5; ++i) {
    const float angle = static_cast<float>(i) * 2 * 3.14159265f / 5;
    ring.push_back(Atom(Carbon(), 400 + 70 * std::cos(angle), 400 + 70 * std::sin(angle)));
  }
  for (int i = 0; i < 5; ++i) AddEdSingleBond(ring[i], ring[(i + 1) % 5], 1);
  for (TEdAtom* atom : ring) atom->IncludeState(kStateSelected);
  ASSERT_TRUE(MakeDelocalizationFromSelection(picture, -1, 0));
  {
    TEdMolecule refused;
    EXPECT_FALSE(EdMolToEdMolecule(refused, *mol, EdMolConversion::General, {}));
    EXPECT_EQ(MolConvertErrorCode(), 21);
  }
  const TConversionOptionsScope options(conversion_option::kComponent);
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*mol, {});
  EXPECT_EQ(molecule->Count(), 5);
  ASSERT_NE(molecule->DistrCharges(), nullptr);
  ASSERT_EQ(molecule->DistrCharges()->Count(), 1);
  EXPECT_EQ(molecule->DistrCharges()->At(0)->Charge, -1);
  TPicture target(nullptr, 300);
  std::unique_ptr<TExternEdMol> back = TExternEdMol::Create(*molecule, target);
  ASSERT_TRUE(back->InMolObjects);
  const auto* system = dynamic_cast<const TDelocalization*>(back->InMolObjects->At(0));
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->Closed);
  EXPECT_EQ(system->Count(), 5);
  ASSERT_NE(system->CentreAtom, nullptr);
  EXPECT_EQ(system->CentreAtom->Charge, -1);
}

TEST_F(MoleculeConversion, ASpecialBondToTheCentreOfARingIsDrawnToItsDelocalisation) {
  // A cyclopentadienyl ring bonded through its centre to iron, as an organometallic drawing holds it.
  TMolecule molecule;
  for (int i = 0; i < 5; ++i) {
    TAtom& carbon = molecule.AddAtom("C");
    const float angle = static_cast<float>(i) * 2 * 3.14159265f / 5;
    carbon.X = static_cast<std::int32_t>(400 + 70 * std::cos(angle));
    carbon.Y = static_cast<std::int32_t>(400 + 70 * std::sin(angle));
  }
  for (int i = 1; i <= 5; ++i) molecule.SetBondCode(i, i % 5 + 1, BondWrite::Replace, bond_code::kChainSingle);
  molecule.AddAtom("FE");
  for (const bool ringIsCentre : {true, false}) {
    auto special = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
    special->End1.AddAtom(6);
    for (std::uint16_t i = 1; i <= 5; ++i) special->End2.AddAtom(i);
    special->SetEnd2Centre(ringIsCentre);
    special->End2X = 400;
    special->End2Y = 400;
    molecule.GetSpecialBonds().FreeAll();
    molecule.GetSpecialBonds().Insert(std::move(special));

    TPicture target(nullptr, 300);
    std::unique_ptr<TExternEdMol> back = TExternEdMol::Create(molecule, target);
    ASSERT_EQ(back->Atoms().Count(), 7);
    const TEdAtom* end = back->Atoms().At(6);
    EXPECT_FLOAT_EQ(end->X, 400);
    EXPECT_FLOAT_EQ(end->Y, 400);
    EXPECT_NE(FindBondBetween(back->Atoms().At(5), end), nullptr);
    if (!ringIsCentre) {
      // A plain end with several atoms stays an attachment point linked to them.
      ASSERT_TRUE(end->HasAttachmentTag());
      EXPECT_TRUE(back->Atoms().At(0)->HasLink(end->AttachmentTag->Own));
      continue;
    }
    ASSERT_TRUE(back->InMolObjects);
    ASSERT_EQ(back->InMolObjects->Count(), 1);
    const auto* system = dynamic_cast<const TDelocalization*>(back->InMolObjects->At(0));
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->Closed);
    EXPECT_FALSE(system->Dashed);
    EXPECT_EQ(system->Count(), 5);
    EXPECT_EQ(system->CentreAtom, end);
    EXPECT_TRUE(end->ChargeHolder);
    EXPECT_EQ(end->Charge, 0);

    // Going out again the bond to the centre stays a special bond from the iron to the five ring atoms.
    const TConversionOptionsScope centresAllowed(ConversionOptionWord() | conversion_option::kDistributed);
    std::unique_ptr<TEdMolecule> out = CreateEdMoleculeFromEdMol(*back, {});
    ASSERT_NE(out->SpecialBonds(), nullptr);
    ASSERT_EQ(out->SpecialBonds()->Count(), 1);
    const TMolDataSpecialBond& kept = *out->SpecialBonds()->At(0);
    const bool ironFirst = kept.End1.GetCount() == 1;
    const TMolDataAtomsList& ring = ironFirst ? kept.End2 : kept.End1;
    EXPECT_EQ(ring.GetCount(), 5);
    EXPECT_TRUE(ironFirst ? kept.End2IsCentre() : kept.End1IsCentre());
    EXPECT_EQ(out->GetAtomSymbol((ironFirst ? kept.End1 : kept.End2).Get(0)).substr(0, 2), "FE");
  }
}

TEST_F(MoleculeConversion, ACentreEndOverUnbondedAtomsDrawsNoBond) {
  TMolecule molecule;
  molecule.AddAtom("C");
  molecule.AddAtom("C");
  molecule.AddAtom("FE");
  auto special = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  special->End1.AddAtom(3);
  special->End2.AddAtom(1);
  special->End2.AddAtom(2);
  special->SetEnd2Centre(true);
  molecule.GetSpecialBonds().Insert(std::move(special));
  TPicture target(nullptr, 300);
  std::unique_ptr<TExternEdMol> back = TExternEdMol::Create(molecule, target);
  EXPECT_EQ(back->Atoms().Count(), 3);
  EXPECT_EQ(back->Bonds().Count(), 0);
  EXPECT_TRUE(!back->InMolObjects || back->InMolObjects->Count() == 0);
}

TEST_F(MoleculeConversion, MoreThanV2000HoldsIsRefusedWithAMessageAndGoesThroughV3000) {
  TEdAtom* previous = nullptr;
  for (int i = 0; i < 1000; ++i) {
    TEdAtom* atom = Atom(Carbon(), static_cast<float>(i % 40) * 83, static_cast<float>(i / 40) * 83);
    if (previous != nullptr && i % 40 != 0) AddEdSingleBond(previous, atom, 1);
    previous = atom;
  }
  int boxes = 0;
  MessageBoxRoutine saved = SetMessageBoxFunc([&](WindowRef, std::string_view, std::string_view, std::uint32_t) {
    ++boxes;
    return mb::kIdOk;
  });
  std::string why;
  TMolfileExportTarget target(picture);
  EXPECT_FALSE(ConfirmMolfileExport(target, "MDL Molfile", {.interactive = true, .allowV3000 = false}, why));
  EXPECT_EQ(boxes, 1);
  EXPECT_NE(why.find("999"), std::string::npos) << why;
  EXPECT_TRUE(ConfirmMolfileExport(target, "MDL Molfile", {.interactive = true, .allowV3000 = true}, why));
  SetMessageBoxFunc(std::move(saved));
  const std::string written = WriteMolfileText(*mol, picture, true);
  EXPECT_NE(written.find("M  V30 COUNTS 1000 975"), std::string::npos);
}

TEST_F(MoleculeConversion, ExportAsksAboutCoordinateBondsAndNumbersAndACancelRefuses) {
  TEdAtom* a = Atom(Carbon(), 0, 0);
  TEdAtom* b = Atom(Carbon(), 83, 0);
  AddEdSingleBond(a, b, 1)->SetOrder(kOrderCoordinating);
  a->SetNumberText(std::string("7"));
  a->Display.ShowNumber = true;
  std::vector<std::string> asked;
  int answer = mb::kIdNo;
  MessageBoxRoutine saved = SetMessageBoxFunc([&](WindowRef, std::string_view text, std::string_view, std::uint32_t) {
    asked.emplace_back(text);
    return answer;
  });
  std::string why;
  TMolfileExportTarget target(picture);
  EXPECT_TRUE(ConfirmMolfileExport(target, "MDL Molfile", {.interactive = true}, why));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_FALSE(MolfileWriteSwitches().WriteCoordinatingBonds);
  EXPECT_FALSE(MolfileWriteSwitches().WriteAtomNumbers);
  answer = mb::kIdCancel;
  EXPECT_FALSE(ConfirmMolfileExport(target, "MDL Molfile", {.interactive = true}, why));
  SetMessageBoxFunc(std::move(saved));
  EXPECT_TRUE(ConfirmMolfileExport(target, "MDL Molfile", {.interactive = false}, why));
  EXPECT_TRUE(MolfileWriteSwitches().WriteCoordinatingBonds);
}

TEST_F(MoleculeConversion, ExportAsksWhetherAMonomerLabelThatNoSgroupSaysGoesAlong) {
  TEdAtom* a = Atom(Carbon(), 0, 0);
  TEdAtom* b = Atom(Carbon(), 83, 0);
  AddEdSingleBond(a, b, 1);
  AddMonomer(b, "xyz");
  int asked = 0;
  MessageBoxRoutine saved = SetMessageBoxFunc([&](WindowRef, std::string_view, std::string_view, std::uint32_t) {
    ++asked;
    return mb::kIdNo;
  });
  std::string why;
  TMolfileExportTarget target(picture);
  EXPECT_TRUE(ConfirmMolfileExport(target, "MDL Molfile", {.interactive = true}, why));
  SetMessageBoxFunc(std::move(saved));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(MolfileWriteSwitches().WritePolymerLabels);
  MolfileWriteSwitches().WritePolymerLabels = true;
}

TEST_F(MoleculeConversion, EveryMoleculeOfThePictureHasItsLabelsExpandedForTheExport) {
  // Each expansion puts its group into the copy of the picture for a while, which moves the copy's list of
  // objects once it is full (sixteen fill it as it grows); the molecules after it are expanded all the same.
  constexpr int kMolecules = 16;
  constexpr int kAtomsExpanded = 7;
  for (int i = 0; i < kMolecules; ++i) {
    mol = nullptr;
    TEdAtom* atom = Atom(Carbon(), static_cast<float>(i) * 300, 0);
    TEdAtom* label = Atom(Carbon(), static_cast<float>(i) * 300 + 83, 0);
    label->SetLabel("Ph", false);
    AddEdSingleBond(atom, label, 1);
    for (TEdAtom* each : mol->Atoms()) each->CheckValence();
  }
  ASSERT_EQ(CountPictureMolecules(picture, false), kMolecules);
  std::string why;
  TMolfileExportTarget target(picture);
  ASSERT_TRUE(ConfirmMolfileExport(target, "MDL Molfile", {.interactive = false}, why)) << why;
  ASSERT_TRUE(target.ownedCopy);
  int atoms = 0;
  ForEachPictureMolecule(*target.picture, [&](TEdMol& each) { atoms += each.Atoms().Count(); });
  EXPECT_EQ(atoms, kMolecules * kAtomsExpanded);
}

TEST_F(MoleculeConversion, TheExpandedCopyIsCheckedForTheV2000SizeAgain) {
  constexpr int kRow = 30;
  constexpr int kCarbons = 900;
  constexpr int kLabels = 30;
  constexpr int kPhenylAtoms = 6;
  TEdAtom* previous = nullptr;
  for (int i = 0; i < kCarbons; ++i) {
    TEdAtom* atom = Atom(Carbon(), static_cast<float>(i % kRow) * 83, static_cast<float>(i / kRow) * 83);
    if (previous != nullptr && i % kRow != 0) AddEdSingleBond(previous, atom, 1);
    if (i < kLabels) {
      TEdAtom* label = Atom(Carbon(), atom->X, -83);
      label->SetLabel("Ph", false);
      AddEdSingleBond(atom, label, 1);
    }
    previous = atom;
  }
  mol->MarkRingBonds();
  for (TEdAtom* atom : mol->Atoms()) atom->CheckValence();
  ASSERT_EQ(mol->Atoms().Count(), kCarbons + kLabels);
  ASSERT_FALSE(ExceedsV2000(picture));

  std::vector<std::string> shown;
  MessageBoxRoutine saved = SetMessageBoxFunc([&](WindowRef, std::string_view text, std::string_view, std::uint32_t) {
    shown.emplace_back(text);
    return shown.back().find("labels") != std::string::npos ? mb::kIdYes : mb::kIdOk;
  });
  std::string why;
  TMolfileExportTarget refused(picture);
  EXPECT_FALSE(ConfirmMolfileExport(refused, "MDL Molfile", {.interactive = true, .allowV3000 = false}, why));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("labels"), std::string::npos) << "the expansion is asked about first";
  EXPECT_NE(shown[1].find("999"), std::string::npos) << shown[1];
  EXPECT_EQ(refused.picture, &picture);
  EXPECT_FALSE(refused.ownedCopy);

  TMolfileExportTarget accepted(picture);
  EXPECT_TRUE(ConfirmMolfileExport(accepted, "MDL Molfile", {.interactive = true, .allowV3000 = true}, why));
  SetMessageBoxFunc(std::move(saved));
  ASSERT_TRUE(accepted.ownedCopy);
  ASSERT_EQ(accepted.picture, accepted.ownedCopy.get());
  ASSERT_EQ(accepted.picture->ObjectCount(), 1);
  const auto* expanded = dynamic_cast<const TEdMol*>(accepted.picture->GetObject(0));
  ASSERT_NE(expanded, nullptr);
  const int expandedAtoms = kCarbons + kLabels * kPhenylAtoms;
  EXPECT_EQ(expanded->Atoms().Count(), expandedAtoms);
  EXPECT_TRUE(ExceedsV2000(*accepted.picture));
  EXPECT_EQ(mol->Atoms().Count(), kCarbons + kLabels) << "the caller's picture is left as it was";
  const std::string written = WriteMolfileText(*expanded, *accepted.picture, true);
  EXPECT_NE(written.find("M  V30 COUNTS " + std::to_string(expandedAtoms) + " "), std::string::npos);

  TMolfileExportTarget quiet(picture);
  EXPECT_FALSE(ConfirmMolfileExport(quiet, "MDL Molfile", {.interactive = false, .allowV3000 = false}, why));
  EXPECT_NE(why.find("999"), std::string::npos);
}

}  // namespace
}  // namespace ventrolo::test
