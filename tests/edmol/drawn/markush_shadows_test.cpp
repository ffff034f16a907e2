// Markush shadows built anew for a molecule: the shading groups that came with it are dropped, one shadow is
// made for each attachment tag, the most shared first, and the program's shadow option decides their look.
#include <gtest/gtest.h>

#include <cmath>

#include "base/numbers.h"
#include "chem/elements/element_table.h"
#include "document/shapes/draw_group.h"
#include "edmol/drawn/sketch.h"
#include "edmol/drawn/text_port.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/objects/crossing_gap.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo::test {
namespace {

/// A chain of five carbons; the last is the attachment of the groups the tests make.
struct TTaggedChain {
  TTaggedChain() {
    atoms.push_back(s.Atom("C", 100, 100));
    for (int i = 1; i < 5; ++i) atoms.push_back(Branch(s, atoms.back(), i % 2 == 0 ? 30 : -30, "C"));
    s.Refresh();
  }
  void Tag(TEdAtom* atom, const sys::TGUID& id) { atom->AttachmentTag = TAttachmentTag{id, {}}; }
  std::vector<TNewMarkushShadow*> Shadows() const {
    std::vector<TNewMarkushShadow*> shadows;
    if (s.Mol->InMolObjects)
      for (TInMolObject* object : *s.Mol->InMolObjects)
        if (auto* shadow = dynamic_cast<TNewMarkushShadow*>(object)) shadows.push_back(shadow);
    return shadows;
  }
  TSketch s;
  std::vector<TEdAtom*> atoms;
};

TEST(PrunePending, WithoutTagsDropsOnlyTheShadingGroupsAndTheShadows) {
  TTaggedChain chain;
  TEdMol& mol = *chain.s.Mol;
  const sys::TGUID id = sys::NewGUID();
  chain.atoms[1]->AddLink(id);
  chain.atoms[2]->AddLink(id);
  mol.AddInMolObject(std::make_unique<TNewMarkushShadow>(mol, nullptr, id, false, true));
  mol.AddPendingObject(std::make_unique<TDrawGroup>(&chain.s.Picture, &id));
  mol.AddPendingObject(std::make_unique<TDrawGroup>(&chain.s.Picture));
  mol.PrunePending(true);
  EXPECT_TRUE(chain.Shadows().empty());
  ASSERT_EQ(mol.PendingObjects->Count(), 1);
  EXPECT_FALSE(static_cast<TDrawGroup*>(mol.PendingObjects->At(0))->HasLinkID());
}

TEST(PrunePending, BuildsOneShadowPerTagTheMostSharedFirstAndKeepsTheDrawing) {
  TTaggedChain chain;
  TEdMol& mol = *chain.s.Mol;
  const sys::TGUID few = sys::NewGUID();
  const sys::TGUID many = sys::NewGUID();
  chain.Tag(chain.atoms[0], few);
  chain.Tag(chain.atoms[4], many);
  for (int i : {0, 1}) chain.atoms[static_cast<std::size_t>(i)]->AddLink(few);
  for (int i : {1, 2, 3}) chain.atoms[static_cast<std::size_t>(i)]->AddLink(many);
  std::vector<TRPoint> before;
  for (const TEdAtom* atom : mol.Atoms()) before.push_back(atom->Position());
  mol.PrunePending(true);
  const std::vector<TNewMarkushShadow*> shadows = chain.Shadows();
  ASSERT_EQ(shadows.size(), 2U);
  EXPECT_EQ(shadows[0]->LinkID, many);
  EXPECT_EQ(shadows[0]->Atoms->Count(), 3);
  EXPECT_EQ(shadows[1]->LinkID, few);
  EXPECT_EQ(chain.s.Picture.ObjectCount(), 1) << "the shading groups are the shadows', not the picture's";
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(mol.Atoms().At(static_cast<int>(i))->X, before[i].X, 1e-3f);
    EXPECT_NEAR(mol.Atoms().At(static_cast<int>(i))->Y, before[i].Y, 1e-3f);
  }
  const TRect shaded = shadows[0]->GetBoundsRect();
  EXPECT_LT(shaded.Left, chain.atoms[1]->X);
  EXPECT_GT(shaded.Right, chain.atoms[3]->X) << "built at the standard length, scaled back onto the atoms";
  mol.PrunePending(true);
  EXPECT_EQ(chain.Shadows().size(), 2U) << "building again replaces the shadows";
}

class TCountingMol : public TEdMol {
 public:
  using TEdMol::TEdMol;
  void MarkushShadowChanged() override { ++Changes; }
  int Changes = 0;
};

TEST(MarkushShadowOption, AMissingOptionShowsShadowsAndTellsTheChange) {
  TPicture picture{nullptr, 300};
  TCountingMol mol(&picture);
  mol.MarkushShadowShown = false;
  mol.ReadMarkushShadowOption();
  EXPECT_TRUE(mol.MarkushShadowShown);
  EXPECT_EQ(mol.Changes, 1);
  mol.ReadMarkushShadowOption();
  EXPECT_EQ(mol.Changes, 1) << "nothing changed";
}

TEST(MarkushShadowOption, TwoTaggedAtomsMakeTheShadowsStale) {
  TTaggedChain chain;
  EXPECT_FALSE(chain.s.Mol->MarkushShadowsStale());
  chain.Tag(chain.atoms[0], sys::NewGUID());
  EXPECT_FALSE(chain.s.Mol->MarkushShadowsStale());
  chain.Tag(chain.atoms[4], sys::NewGUID());
  EXPECT_TRUE(chain.s.Mol->MarkushShadowsStale());
}

TEST(AttachmentTag, ALostAttachmentTakesItsTagOutOfEveryLink) {
  TTaggedChain chain;
  TEdMol& mol = *chain.s.Mol;
  const sys::TGUID kept = sys::NewGUID();
  const sys::TGUID lost = sys::NewGUID();
  chain.Tag(chain.atoms[0], kept);
  chain.atoms[4]->ReplaceElement(AttachmentElement());
  chain.Tag(chain.atoms[4], lost);
  for (int i : {1, 2, 3}) {
    chain.atoms[static_cast<std::size_t>(i)]->AddLink(lost);
    chain.atoms[static_cast<std::size_t>(i)]->AddLink(kept);
  }
  mol.PrunePending(true);
  ASSERT_EQ(chain.Shadows().size(), 2U);

  chain.atoms[4]->SetElement(FindElement("N"));
  EXPECT_FALSE(chain.atoms[4]->HasAttachmentTag());
  for (const TEdAtom* atom : mol.Atoms()) {
    EXPECT_FALSE(atom->HasLink(lost)) << "no atom stays linked to a tag that no atom holds";
    if (atom != chain.atoms[0] && atom != chain.atoms[4]) {
      EXPECT_TRUE(atom->HasLink(kept));
    }
  }
  for (const TNewMarkushShadow* shadow : chain.Shadows())
    if (shadow->LinkID == lost) {
      EXPECT_TRUE(shadow->Group == nullptr) << "its shading is built from no atoms";
    }

  chain.atoms[0]->SetElement(chain.atoms[0]->Element);
  EXPECT_TRUE(chain.atoms[0]->HasAttachmentTag()) << "the element an atom has already keeps its tag";
}

TEST(CrossingGap, TakesTheShadowBrushOfEitherBondsMolecule) {
  TTaggedChain chain;
  TEdMol& mol = *chain.s.Mol;
  const sys::TGUID id = sys::NewGUID();
  chain.Tag(chain.atoms[4], id);
  for (int i : {1, 2, 3}) chain.atoms[static_cast<std::size_t>(i)]->AddLink(id);
  mol.PrunePending(true);
  ASSERT_EQ(chain.Shadows().size(), 1U);
  const std::optional<TGrBrushInfo> shaded = chain.Shadows()[0]->Brush();
  ASSERT_TRUE(shaded);

  // A bond of another molecule of the page runs across the shaded bond from atom 1 to atom 2.
  const float cx = (chain.atoms[1]->X + chain.atoms[2]->X) / 2.0f;
  const float cy = (chain.atoms[1]->Y + chain.atoms[2]->Y) / 2.0f;
  const TPoint c{TrueRound(cx), TrueRound(cy)};
  // Shown, whatever the program's shadow option says here.
  chain.Shadows()[0]->Visible = true;
  ASSERT_TRUE(TNewMarkushShadow::BrushAt(mol, c));
  TEdAtom* top = AddEdAtom(chain.s.Picture, CarbonElement(), nullptr, cx, cy - 40, 0, 1);
  TEdAtom* bottom = AddEdAtom(chain.s.Picture, CarbonElement(), top->Owner, cx, cy + 40, 0, 1);
  TEdBond* across = AddEdSingleBond(top, bottom, 1);
  TEdBond* shadedBond = FindBondBetween(chain.atoms[1], chain.atoms[2]);
  ASSERT_NE(top->Owner, &mol);
  const auto gapAt = [&](TEdBond* upper, TEdBond* lower) {
    TIntersection crossing(upper, lower,
                           {{c.X - 3, c.Y - 3}, {c.X + 3, c.Y - 3}, {c.X + 3, c.Y + 3}, {c.X - 3, c.Y + 3}});
    TTextPort port;
    SetCrossingGapBrush(crossing, port);
    return port.Brush().Info();
  };
  EXPECT_EQ(gapAt(shadedBond, across).Color, shaded->Color);
  EXPECT_EQ(gapAt(across, shadedBond).Color, shaded->Color) << "the lower bond's shadow, when the upper has none";
}

}  // namespace
}  // namespace ventrolo::test
