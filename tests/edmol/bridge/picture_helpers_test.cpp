// Visits of molecules at any depth of a picture, and the small molecule questions: numbering through groups,
// the nesting walk, dissolving groups, chemical components tied by keys, mapping numbers as mass numbers and
// formula texts of atoms.
#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/shapes/draw_group.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/bridge/picture_traversal.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"

namespace ventrolo::test {
namespace {

TEdMol* Chain(TPicture& picture, int n, float y) {
  TEdMol* mol = nullptr;
  TEdAtom* previous = nullptr;
  for (int i = 0; i < n; ++i) {
    TEdAtom* atom = AddEdAtom(picture, ElementTable().At(kCarbonPosition), mol, 100 + 83.0f * i, y, 0, 1);
    mol = atom->Owner;
    if (previous != nullptr) AddEdSingleBond(previous, atom, 1);
    previous = atom;
  }
  return mol;
}

class PictureHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterElementsAndDrawingKinds();
    first = Chain(picture, 3, 100);
    second = Chain(picture, 2, 400);
    TGraphObject* rect = picture.Insert(std::make_unique<TDrawRect>(&picture, 0, 0, 10, 10, &pen, &brush));
    TGraphObject* members[] = {second, rect};
    bool scattered = false;
    group = TDrawGroup::GroupObjects(picture, members, scattered);
  }

  TPicture picture{nullptr, 300};
  const TPenStyle pen{DefaultPenInfo()};
  const TBrushStyle brush{DefaultBrushInfo()};
  TEdMol* first = nullptr;
  TEdMol* second = nullptr;
  TDrawGroup* group = nullptr;
};

TEST_F(PictureHelpers, AtomsAreNumberedThroughGroupsInVisitingOrder) {
  ASSERT_NE(group, nullptr);
  NumberAtomsInPicture(picture, 3);
  std::vector<std::int32_t> marks;
  for (const TEdMol* mol : {first, second})
    for (const TEdAtom* atom : mol->Atoms()) marks.push_back(atom->Mark(3));
  EXPECT_EQ(marks, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  ClearAtomMarksInPicture(picture, 3);
  EXPECT_EQ(second->Atoms().At(1)->Mark(3), 0);
}

TEST_F(PictureHelpers, TheNestingWalkVisitsEveryMoleculeOnce) {
  std::vector<std::int32_t> path;
  EXPECT_EQ(NextMoleculeInNesting(picture, path), first);
  EXPECT_EQ(NextMoleculeInNesting(picture, path), second);
  EXPECT_EQ(NextMoleculeInNesting(picture, path), nullptr);
  TPicture empty(nullptr, 300);
  std::vector<std::int32_t> nothing;
  EXPECT_EQ(NextMoleculeInNesting(empty, nothing), nullptr);
}

TEST_F(PictureHelpers, UngroupingLeavesKeyedGroupsUnlessAllAreAsked) {
  // A plain group around a plain group: both go, the keyed one stays.
  TGraphObject* inner = picture.Insert(std::make_unique<TDrawRect>(&picture, 0, 0, 10, 10, &pen, &brush));
  TGraphObject* other = picture.Insert(std::make_unique<TDrawRect>(&picture, 20, 0, 30, 10, &pen, &brush));
  bool scattered = false;
  TGraphObject* pair[] = {inner, other};
  TGraphObject* innerGroup = TDrawGroup::GroupObjects(picture, pair, scattered);
  TGraphObject* third = picture.Insert(std::make_unique<TDrawRect>(&picture, 40, 0, 50, 10, &pen, &brush));
  TGraphObject* outer[] = {innerGroup, third};
  ASSERT_NE(TDrawGroup::GroupObjects(picture, outer, scattered), nullptr);
  group->LinkID = sys::NewGUID();
  UngroupAll(picture, false);
  EXPECT_EQ(FindObjectOfKindDeep(picture, kGraphGroup), group);
  EXPECT_GE(picture.IndexOfObject(inner), 0);
  EXPECT_GE(picture.IndexOfObject(third), 0);
  UngroupAll(picture, true);
  EXPECT_EQ(FindObjectOfKindDeep(picture, kGraphGroup), nullptr);
  EXPECT_EQ(FindObjectOfKindDeep(picture, kGraphEdMol), first);
}

TEST(MoleculeQueries, MappingNumbersFromOneThousandAreMassNumbers) {
  RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  TEdMol* mol = Chain(picture, 3, 100);
  mol->Atoms().At(0)->AtomNumber = 1020;
  mol->Atoms().At(1)->AtomNumber = 1000;
  ConvertMappingToMassNumbers(*mol);
  EXPECT_EQ(mol->Atoms().At(0)->MassNumber, 13);
  EXPECT_EQ(mol->Atoms().At(1)->MassNumber, 12);
  EXPECT_EQ(mol->Atoms().At(2)->MassNumber, kNaturalMass);
  for (const TEdAtom* atom : mol->Atoms()) EXPECT_EQ(atom->AtomNumber, 0);
}

TEST(MoleculeQueries, AnAmmoniumNitrogenIsWrittenWithItsHydrogensAndCharge) {
  RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  TEdAtom* nitrogen = AddEdAtom(picture, FindElement("N"), nullptr, 100, 100, 0, 1);
  nitrogen->Charge = 1;
  nitrogen->ChargeGiven = true;
  nitrogen->CheckValence();
  ASSERT_EQ(nitrogen->Hydrogens, 4);
  EXPECT_EQ(BuildAtomFormulaText(*nitrogen, false, true).text, "NH4+");
  nitrogen->HydrogenSide = kSideLeft;
  const TAtomFormulaText before = BuildAtomFormulaText(*nitrogen, true, true);
  EXPECT_EQ(before.text, "H4N+");
  EXPECT_TRUE(before.hydrogenBefore);
}

TEST(MoleculeQueries, AChargeSeparatedPerchlorateChlorineIsDrawnWithoutHydrogens) {
  RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  TEdAtom* chlorine = AddEdAtom(picture, FindElement("Cl"), nullptr, 100, 100, 0, 1);
  for (int k = 0; k < 4; ++k) {
    TEdAtom* oxygen = AddEdAtom(picture, FindElement("O"), chlorine->Owner, 150 + 50.0f * k, 150, 0, 1);
    AddEdSingleBond(chlorine, oxygen, 1);
  }
  chlorine->Charge = 3;
  chlorine->ChargeGiven = true;
  chlorine->CheckValence();
  EXPECT_EQ(chlorine->Hydrogens, 0);
  EXPECT_TRUE(chlorine->ValenceCorrect);
  EXPECT_EQ(chlorine->Charge, 3);
}

TEST(ChemicalComponents, MoleculesTiedOnlyThroughABracketKeyFormOneComponent) {
  RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  TEdMol* a = Chain(picture, 2, 100);
  TEdMol* b = Chain(picture, 2, 300);
  TEdMol* c = Chain(picture, 2, 500);
  const TPenStyle pen{DefaultPenInfo()};
  const TBrushStyle brush{DefaultBrushInfo()};
  auto* bracket = static_cast<TDrawOneBracket*>(
      picture.Insert(std::make_unique<TDrawOneBracket>(kBracketSquareOne, &picture, &pen, &brush, true, sys::TGUID{})));
  a->Atoms().At(1)->AddLink(bracket->LinkID);
  b->Atoms().At(0)->AddLink(bracket->LinkID);
  std::int32_t index = 0;
  std::set<const TGraphObject*> visited;
  TChemicalComponent component;
  ASSERT_TRUE(NextChemicalComponent(picture, index, visited, true, component));
  EXPECT_EQ(component.molecules, (std::vector<TEdMol*>{a, b}));
  EXPECT_EQ(component.brackets, (std::vector<TDrawOneBracket*>{bracket}));
  ASSERT_TRUE(NextChemicalComponent(picture, index, visited, true, component));
  EXPECT_EQ(component.molecules, (std::vector<TEdMol*>{c}));
  EXPECT_FALSE(NextChemicalComponent(picture, index, visited, true, component));

  index = 0;
  visited.clear();
  std::unique_ptr<TEdMol> gathered;
  std::unique_ptr<TEdMolecule> molecule;
  ASSERT_TRUE(BuildMoleculeFromComponent(picture, index, visited, gathered, molecule));
  EXPECT_EQ(molecule->Count(), 4);
}

}  // namespace
}  // namespace ventrolo::test
