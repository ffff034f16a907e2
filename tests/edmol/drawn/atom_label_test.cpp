// Atom labels: which side the hydrogens take, when a carbon shows its symbol, where the pieces go, the runs
// and mirror of text labels, and the stored record.
#include <gtest/gtest.h>

#include <cmath>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "edmol/atom/label_runs.h"
#include "edmol/drawn/sketch.h"
#include "edmol/molecule/ed_lists.h"

namespace ventrolo::test {
namespace {

TEST(HydrogenSide, FreeSideAwayFromTheBonds) {
  TSketch s;
  TEdAtom* water = s.Atom("O", 0, 0);
  TEdAtom* ammonia = s.Atom("N", 200, 0);
  TEdAtom* o = s.Atom("O", 400, 0);
  s.Bond(o, s.Atom("C", 460, 0));
  TEdAtom* n = s.Atom("N", 600, 0);
  s.Bond(n, s.Atom("C", 540, 0));
  s.Refresh();
  EXPECT_EQ(water->HydrogenSide, kSideLeft) << "H2O";
  EXPECT_EQ(ammonia->HydrogenSide, kSideRight) << "NH3";
  EXPECT_EQ(o->HydrogenSide, kSideLeft) << "HO-C";
  EXPECT_EQ(n->HydrogenSide, kSideRight) << "C-NH";
  EXPECT_LT(water->Pieces[kPieceHydrogen].Right, water->Pieces[kPieceSymbol].Right);
  EXPECT_GT(ammonia->Pieces[kPieceHydrogen].Left, ammonia->Pieces[kPieceSymbol].Left);
}

TEST(HydrogenSide, RingNitrogenWithBothBondsBelowTakesItsHydrogenAbove) {
  TSketch s;
  std::vector<TEdAtom*> ring;
  for (int i = 0; i < 5; ++i) {
    const float angle = -3.14159f / 2 + 6.28318f / 5 * static_cast<float>(i);
    ring.push_back(s.Atom(i == 0 ? "N" : "C", 300 + 51 * std::cos(angle), 300 + 51 * std::sin(angle)));
  }
  for (int i = 0; i < 5; ++i) s.Bond(ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>((i + 1) % 5)]);
  s.Refresh();
  EXPECT_EQ(ring[0]->HydrogenSide, kSideAbove);
  EXPECT_LT(ring[0]->Pieces[kPieceHydrogen].Bottom, ring[0]->Pieces[kPieceSymbol].Bottom);
}

TEST(CarbonLabel, ChainCarbonsHideUnlessChargedRadicalOrIsotope) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 0, 0);
  TEdAtom* b = s.Atom("C", 60, 0);
  TEdAtom* c = s.Atom("C", 120, 0);
  s.Bond(a, b);
  s.Bond(b, c);
  s.Refresh();
  EXPECT_FALSE(b->LabelVisible);
  EXPECT_TRUE(b->LabelEmpty);
  EXPECT_EQ(b->LabelRect.Width(), 30) << "an empty label is a 30 by 30 square on the atom";
  b->Charge = 1;
  b->ChargeGiven = true;
  s.Refresh();
  EXPECT_TRUE(b->LabelVisible);
  b->Charge = 0;
  b->ChargeGiven = false;
  b->SetRadical(1);
  s.Refresh();
  EXPECT_TRUE(b->LabelVisible);
  b->SetRadical(0);
  b->MassNumber = 13;
  b->Display.ShowMass = true;
  s.Refresh();
  EXPECT_TRUE(b->LabelVisible) << "13C shows its symbol";
}

TEST(CarbonLabel, HiddenLabelWithAValenceErrorShowsWhenErrorsAreMarked) {
  TSketch s;
  TEdAtom* centre = s.Atom("C", 300, 300);
  for (int i = 0; i < 5; ++i) {
    const float angle = 6.28318f / 5 * static_cast<float>(i);
    s.Bond(centre, s.Atom("C", 300 + 60 * std::cos(angle), 300 + 60 * std::sin(angle)));
  }
  centre->LabelMode = kLabelHidden;
  s.Refresh();
  EXPECT_FALSE(centre->ValenceCorrect);
  EXPECT_TRUE(centre->LabelVisible);
}

TEST(LabelLayout, SymbolIsCentredOnTheAtom) {
  TSketch s;
  TEdAtom* n = s.Atom("N", 500, 400);
  s.Refresh();
  const TRect& p0 = n->Pieces[kPieceSymbol];
  EXPECT_NEAR((p0.Left + p0.Right) / 2.0, 500.0, 1.0);
  EXPECT_NEAR((p0.Top + p0.Bottom) / 2.0, 400.0, 1.0);
  EXPECT_TRUE(n->LabelHit({500, 400}));
}

TEST(LabelLayout, RadicalDotsAndFreeDirection) {
  TSketch s;
  TEdAtom* c = s.Atom("C", 0, 0);
  c->SetRadical(3);
  s.Refresh();
  EXPECT_GT(c->Pieces[kPieceRadical].Left, c->Pieces[kPieceSymbol].Left);
  EXPECT_LT(c->Pieces[kPieceRadical2].Right, c->Pieces[kPieceSymbol].Left) << "one dot each side";
  TEdAtom* methyl = s.Atom("C", 300, 0);
  methyl->SetRadical(1);
  s.Refresh();
  ASSERT_EQ(methyl->Hydrogens, 3);
  EXPECT_GE(methyl->Pieces[kPieceRadical].Left, methyl->Pieces[kPieceHCount].Right) << "the dot clears the 3 of CH3";
  float x = 0, y = 0;
  EXPECT_FLOAT_EQ(c->FreeDirectionPoint(x, y, 10), 0.0f) << "without bonds: to the right";
  EXPECT_FLOAT_EQ(x, 10.0f);
  for (int i = 0; i < 14; ++i) {
    const float angle = 6.28318f / 14 * static_cast<float>(i) + 0.1f;
    s.Bond(c, s.Atom("H", 60 * std::cos(angle), 60 * std::sin(angle)));
  }
  c->FreeDirectionPoint(x, y, 10);
  EXPECT_NEAR(std::hypot(x, y), 10.0f, 1e-3f) << "more than twelve bonds still find a direction";
}

TEST(LabelText, FormulaRunsMirrorAndAnchor) {
  const TSketch elements;
  EXPECT_EQ(FormatLabelMarkup("CH2OH"), "CH_{2}OH");
  EXPECT_EQ(FormatLabelMarkup("NH4+"), "NH_{4}^{+}");
  const std::vector<TLabelRun> runs = SplitLabelRuns("CH_{2}OH");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].Text, "2");
  EXPECT_EQ(runs[1].Kind, kRunSubscript);
  EXPECT_EQ(runs[2].Start, 3);
  for (const auto& [text, mirrored] : std::vector<std::pair<std::string, std::string>>{{"COOH", "HOOC"},
                                                                                       {"NH2", "H2N"},
                                                                                       {"SO3H", "HO3S"},
                                                                                       {"CH2OH", "HOH2C"},
                                                                                       {"OMe", "MeO"},
                                                                                       {"CO2Et", "EtO2C"}}) {
    EXPECT_EQ(MirrorLabelText(text, false), mirrored);
    EXPECT_EQ(MirrorLabelText(mirrored, true), text);
  }
}

TEST(LabelText, LeftHangingGroupsAreMirroredAndExportInReadingOrder) {
  TSketch s;
  TEdAtom* c = s.Atom("C", 300, 300);
  TEdAtom* acid = s.Atom("COOH", 240, 300);
  s.Bond(c, acid);
  s.Refresh();
  EXPECT_EQ(acid->HydrogenSide, kSideLeft);
  EXPECT_EQ(acid->LabelText, "HOOC");
  EXPECT_EQ(acid->GetExportLabelText(), "COOH");
  EXPECT_EQ(acid->LabelText[static_cast<std::size_t>(acid->AnchorPosition(acid->AnchorIndex, true))], 'C');
  EXPECT_EQ(acid->InterpretLabel(false, nullptr), kLabelInterpreted);
  s.Bond(acid, s.Atom("C", 240, 360));
  EXPECT_EQ(acid->InterpretLabel(false, nullptr), kLabelNotAGroup) << "a group hangs on one bond";
  TEdAtom* bracket = s.Atom("[+12]", 0, 0);
  EXPECT_EQ(bracket->AnchorIndex, 2);
}

TEST(AtomRecord, FieldsSurviveStoreAndLoad) {
  TSketch s;
  TEdAtom* atom = s.Atom("N", 12.5f, -3.25f);
  atom->Charge = 1;
  atom->ChargeGiven = true;
  atom->SetRadical(1);
  atom->MassNumber = 15;
  atom->Display.ShowMass = true;
  atom->AddLink(sys::NewGUID());
  atom->SetAtomNumber(42, true, nullptr);
  atom->SetNumberText(std::string("a1"));
  TEdAtom* label = s.Atom("CO2Et", 100, 100);
  for (TEdAtom* source : {atom, label}) {
    TMemStream stream;
    source->Store(stream);
    stream.SeekTo(0);
    TEdAtom read(stream, s.Mol);
    EXPECT_EQ(stream.GetPos(), stream.GetSize()) << "the whole record is read";
    EXPECT_EQ(read.Element, source->Element);
    EXPECT_EQ(read.Charge, source->Charge);
    EXPECT_EQ(read.Radical, source->Radical);
    EXPECT_EQ(read.MassNumber, source->MassNumber);
    EXPECT_EQ(read.X, source->X);
    EXPECT_EQ(read.Y, source->Y);
    EXPECT_EQ(read.Links, source->Links);
    EXPECT_EQ(read.AtomNumber, source->AtomNumber);
    EXPECT_EQ(read.NumberHighlighted, source->NumberHighlighted);
    EXPECT_EQ(read.NumberText, source->NumberText);
    EXPECT_EQ(read.LabelText, source->LabelText);
    EXPECT_EQ(read.LabelMarkup, source->LabelMarkup);
    EXPECT_EQ(read.Display, source->Display);
  }
}

TEST(AtomRecord, AnElementOutsideTheTableLoadsAsAQuestionMark) {
  TSketch s;
  TEdAtom* atom = s.Atom("C", 0, 0);
  TMemStream stream;
  atom->Store(stream);
  // The element index follows the size factor, the flag byte and the style reference.
  stream.SeekTo(4 + 1 + 2);
  stream.WriteSmallInt(500);
  stream.SeekTo(0);
  ElementIndexOutOfTable() = false;
  TEdAtom read(stream, s.Mol);
  EXPECT_TRUE(read.IsLabelElement());
  EXPECT_EQ(read.LabelText, "?");
  EXPECT_TRUE(ElementIndexOutOfTable());
}

TEST(AtomRecord, CutOrDamagedRecordsFailCleanly) {
  TSketch s;
  TEdAtom* atom = s.Atom("COOH", 10, 20);
  atom->AddLink(sys::NewGUID());
  atom->SetAtomNumber(3, false, nullptr);
  TMemStream whole;
  atom->Store(whole);
  const std::int64_t size = whole.GetSize();
  for (std::int64_t cut = 0; cut < size; ++cut) {
    TMemStream stream;
    whole.SeekTo(0);
    stream.CopyFrom(whole, cut);
    stream.SeekTo(0);
    try {
      TEdAtom read(stream, s.Mol);
      EXPECT_FALSE(stream.IsOK()) << "a record cut at " << cut << " reads as damaged";
    } catch (const EFail&) {
    } catch (const EBaseStream&) {
    }
  }
}

TEST(HydrogenPositions, NewHydrogensGoWhereTheAtomIsFree) {
  TSketch s;
  TEdAtom* methane = s.Atom("C", 0, 0);
  methane->CheckValence();
  const std::vector<TRPoint> around = methane->HydrogenPositions();
  ASSERT_EQ(around.size(), 4u);
  EXPECT_GT(around[0].X, 0.0f) << "the first to the right";
  TEdAtom* n = s.Atom("N", 300, 0);
  s.Bond(n, s.Atom("C", 240, 0));
  s.Bond(n, s.Atom("C", 330, -52));
  n->CheckValence();
  const std::vector<float> gaps = n->NeighbourGaps();
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_NEAR(gaps[0] + gaps[1], 6.28318f, 1e-4f);
  const std::vector<TRPoint> inGap = n->HydrogenPositionsInGap();
  ASSERT_EQ(inGap.size(), 1u);
  EXPECT_GT(inGap[0].Y, 0.0f) << "the NH points into the free angle below";
}

}  // namespace
}  // namespace ventrolo::test
