// Atom labels: which side the hydrogens take, when a carbon shows its symbol, where the pieces go, the runs
// and mirror of text labels, and the stored record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "edmol/atom/label_runs.h"
#include "edmol/drawn/sketch.h"
#include "edmol/drawn/text_port.h"
#include "edmol/molecule/ed_lists.h"
#include "ports/port/graph_port.h"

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

TEST(HydrogenSide, AnotherSideWhenABondRunsUnderTheHydrogens) {
  // Bonds in degrees from the nitrogen (0 right, 90 down); the rule's side would put the H on one of them.
  struct TCase {
    const char* Name;
    std::vector<float> Bonds;
    int Charge;
    std::uint8_t Side;
  };
  const TCase cases[] = {
      {"C-NH-C at the top of a zigzag", {150, 30}, 0, kSideAbove},
      {"C-NH-C at the foot of a zigzag", {-150, -30}, 0, kSideBelow},
      {"Me3NH+", {-90, 150, 30}, 1, kSideBelow},
      {"C-NH2 with the bond to the right", {0}, 0, kSideLeft},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSketch s;
    TEdAtom* n = s.Atom("N", 300, 300);
    for (float degrees : c.Bonds) Branch(s, n, degrees, "C");
    n->Charge = static_cast<std::int8_t>(c.Charge);
    n->ChargeGiven = c.Charge != 0;
    s.Refresh();
    ASSERT_GT(n->Hydrogens, 0);
    EXPECT_EQ(n->HydrogenSide, c.Side);
    // The hydrogen's box is clear of every bond: no bond direction passes through its centre's side.
    const TRPoint h = BoundsCenter(n->Pieces[kPieceHydrogen]);
    const float toH = std::atan2(h.Y - n->Y, h.X - n->X) * 180.0f / 3.14159f;
    for (float degrees : c.Bonds) {
      float apart = std::fabs(toH - degrees);
      if (apart > 180) apart = 360 - apart;
      EXPECT_GT(apart, 45.0f) << degrees;
    }
  }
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

TEST(LabelLayout, AnIsotopeMassStandsBeforeItsSymbolOnEitherSide) {
  // 13CH3- to the right of its bond reads H3 13C to the left: hydrogen, count, mass, symbol in a row, never the
  // count under the mass, which would read as an atomic number.
  for (const float bondDegrees : {0.0f, 180.0f}) {
    SCOPED_TRACE(bondDegrees);
    TSketch s;
    TEdAtom* c = s.Atom("C", 300, 300);
    c->MassNumber = 13;
    c->Display.ShowMass = true;
    Branch(s, c, bondDegrees, "C");
    s.Refresh();
    const TRect& symbol = c->Pieces[kPieceSymbol];
    const TRect& mass = c->Pieces[kPieceMass];
    const TRect& hydrogen = c->Pieces[kPieceHydrogen];
    const TRect& count = c->Pieces[kPieceHCount];
    ASSERT_GT(mass.Width(), 0);
    ASSERT_GT(count.Width(), 0);
    EXPECT_LE(mass.Right, symbol.Left);
    EXPECT_LT(mass.Top, count.Top) << "the mass is raised, the count lowered";
    if (c->HydrogenSide == kSideLeft) {
      EXPECT_LE(hydrogen.Right, count.Left);
      EXPECT_LE(count.Right, mass.Left);
    } else {
      EXPECT_GE(hydrogen.Left, symbol.Right);
    }
  }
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

/// An atom with bonds in degrees from it (0 right, 90 down) and a charge, for the marks beside its symbol.
struct TMarkCase {
  const char* Name;
  const char* Symbol;
  std::vector<float> Bonds;
  int Charge;
  bool StaysTopRight;
};

TEdAtom* MarkedAtom(TSketch& s, const TMarkCase& c) {
  TEdAtom* atom = s.Atom(c.Symbol, 300, 300);
  for (float degrees : c.Bonds) Branch(s, atom, degrees, "C");
  atom->Charge = static_cast<std::int8_t>(c.Charge);
  atom->ChargeGiven = true;
  return atom;
}

void ExpectNoBondThrough(const TEdAtom& atom, const std::vector<float>& bonds, const TRect& ink) {
  for (float degrees : bonds) {
    const float a = degrees * 3.14159f / 180.0f;
    for (float t = 0; t <= kBond; t += 1.0f) {
      const TPoint p{static_cast<std::int32_t>(atom.X + t * std::cos(a)),
                     static_cast<std::int32_t>(atom.Y + t * std::sin(a))};
      EXPECT_FALSE(ink.Contains(p)) << degrees << " at " << t;
    }
  }
}

TEST(LabelLayout, AChargeMovesOffABondThatRunsThroughIt) {
  const TMarkCase cases[] = {
      {"a free top right keeps it", "O", {180}, -1, true},
      {"trimethylamine oxide, a methyl up right", "N", {-30, 150, -120, 60}, 1, false},
      {"the end of a diazo group, its bond up right", "N", {-30}, -1, false},
      {"a nitro group, an oxygen up right", "N", {-150, -30, 30}, 1, false},
      {"an allyl cation, its hydrogens to the left", "C", {-30}, 1, false},
  };
  for (const TMarkCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSketch s;
    TEdAtom* atom = MarkedAtom(s, c);
    s.Refresh();
    const TRect& charge = atom->Pieces[kPieceCharge];
    const TRect& symbol = atom->Pieces[kPieceSymbol];
    const bool topRight = charge.Left == symbol.Right && charge.Bottom < symbol.Bottom;
    EXPECT_EQ(topRight, c.StaysTopRight);
    // Its ink, from a capital's height to the baseline, lies off the symbol's capitals, and no bond runs through
    // it.
    const TRect ink{charge.Left, charge.Top + charge.Height() / 5, charge.Right, charge.Top + 4 * charge.Height() / 5};
    const TRect capitals{symbol.Left, symbol.Top + symbol.Height() / 6, symbol.Right, symbol.Bottom};
    EXPECT_TRUE(ZeroWidthRect(IntersectRect(ink, capitals)) || topRight);
    const TRect& hydrogen = atom->Pieces[kPieceHydrogen];
    if (hydrogen.Width() > 0) {
      EXPECT_GT(charge.Right, hydrogen.Left) << "never in front of the hydrogens";
    }
    ExpectNoBondThrough(*atom, c.Bonds, ink);
  }
}

TEST(LabelLayout, AMarkOverItsSymbolSitsCloseAboveTheCapitals) {
  // An allyl cation's end and an aminyl, each with its hydrogens to the left and its bond up to the right: the
  // charge and the dot go over the symbol, into the room that the font keeps above the capitals.
  for (const bool radical : {false, true}) {
    SCOPED_TRACE(radical ? "dot" : "charge");
    TSketch s;
    TEdAtom* atom = MarkedAtom(s, radical ? TMarkCase{"", "N", {-30}, 0, false} : TMarkCase{"", "C", {-30}, 1, false});
    if (radical) atom->SetRadical(1);
    s.Refresh();
    const TRect& mark = atom->Pieces[radical ? kPieceRadical : kPieceCharge];
    const TRect& symbol = atom->Pieces[kPieceSymbol];
    ASSERT_LT(mark.Right, symbol.Right);
    ASSERT_GT(mark.Left, symbol.Left) << "over the symbol";
    EXPECT_GT(mark.Bottom, symbol.Top);
    EXPECT_LT(mark.Bottom, symbol.Top + symbol.Height() / 3);
  }
}

TEST(LabelLayout, ARadicalDotMovesOffABondThatRunsThroughIt) {
  const TMarkCase cases[] = {
      {"a methoxyl with a free top right", "O", {180}, 0, true},
      {"a methoxyl, its methyl up right", "O", {-30}, 0, false},
      {"an aminyl, a bond up right", "N", {-30, 180}, 0, false},
      {"an aminium radical cation, a bond up right", "N", {-30, 180, 90}, 1, false},
  };
  for (const TMarkCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSketch s;
    TEdAtom* atom = MarkedAtom(s, c);
    atom->SetRadical(1);
    s.Refresh();
    const TRect& dot = atom->Pieces[kPieceRadical];
    const TRect& symbol = atom->Pieces[kPieceSymbol];
    ASSERT_GT(dot.Width(), 0);
    EXPECT_EQ(dot.Left >= symbol.Right && dot.Bottom < symbol.Bottom, c.StaysTopRight);
    if (c.Charge != 0) {
      EXPECT_EQ(atom->Pieces[kPieceCharge].Right, dot.Left) << "the charge and its dot move together";
    }
    ExpectNoBondThrough(*atom, c.Bonds, dot);
  }
}

TEST(LabelLayout, AMinusIsABarAsWideAsAPlusOnItsCrossBar) {
  TSketch s;
  TEdAtom* anion = s.Atom("O", 0, 0);
  TEdAtom* cation = s.Atom("O", 300, 0);
  TEdAtom* dianion = s.Atom("S", 600, 0);
  s.Bond(anion, s.Atom("C", -60, 0));
  s.Bond(cation, s.Atom("C", 240, -30));
  s.Bond(cation, s.Atom("C", 240, 30));
  s.Bond(cation, s.Atom("C", 240, 90));
  anion->Charge = -1;
  cation->Charge = 1;
  dianion->Charge = -2;
  for (TEdAtom* atom : {anion, cation, dianion}) atom->ChargeGiven = true;
  s.Refresh();
  const TRect& minus = anion->Pieces[kPieceCharge];
  const TRect& plus = cation->Pieces[kPieceCharge];
  EXPECT_EQ(minus.Width(), plus.Width()) << "the sign takes a plus's room, not a hyphen's";
  EXPECT_EQ(anion->GetChargeText(), "-") << "the stored text keeps its hyphen";

  TTextPort port;
  anion->DrawLabel(port);
  EXPECT_EQ(std::count(port.Texts.begin(), port.Texts.end(), "-"), 0) << "no hyphen is drawn";
  ASSERT_EQ(port.Bars.size(), 1U);
  const TRect& bar = port.Bars[0];
  EXPECT_GE(bar.Width(), 3 * minus.Width() / 4);
  EXPECT_GE(bar.Left, minus.Left);
  EXPECT_LE(bar.Right, minus.Right);
  EXPECT_GT(bar.Width(), 4 * bar.Height()) << "a bar, not a dot";
  const double middle = (bar.Top + bar.Bottom) / 2.0;
  EXPECT_GT(middle, minus.Top + 0.4 * minus.Height()) << "on the cross-bar of a plus, not at the top";
  EXPECT_LT(middle, minus.Top + 0.6 * minus.Height()) << "and not at the height of a hyphen";

  TTextPort twice;
  dianion->DrawLabel(twice);
  EXPECT_NE(std::find(twice.Texts.begin(), twice.Texts.end(), "2"), twice.Texts.end());
  ASSERT_EQ(twice.Bars.size(), 1U);
  EXPECT_GE(twice.Bars[0].Left, dianion->Pieces[kPieceCharge].Left + dianion->Pieces[kPieceCharge].Width() / 3)
      << "the bar follows the 2";

  // The end charge of a text label is set the same way.
  TEdAtom* sulfonate = s.Atom("SO3-", 900, 0);
  s.Bond(sulfonate, s.Atom("C", 840, 0));
  s.Refresh();
  ASSERT_TRUE(sulfonate->HasLabel());
  TTextPort label;
  sulfonate->DrawLabel(label);
  EXPECT_EQ(std::count(label.Texts.begin(), label.Texts.end(), "-"), 0);
  ASSERT_EQ(label.Bars.size(), 1U);
  EXPECT_EQ(sulfonate->LabelPieces.back().Width(), plus.Width()) << "as wide as a plus of the charge font";
}

TEST(LabelText, FormulaRunsMirrorAndAnchor) {
  const TSketch elements;
  EXPECT_EQ(FormatLabelMarkup("CH2OH"), "CH_{2}OH");
  EXPECT_EQ(FormatLabelMarkup("NH4+"), "NH_{4}^{+}");
  EXPECT_EQ(FormatLabelMarkup("-O2C"), "^{-}O_{2}C");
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
                                                                                       {"CO2Et", "EtO2C"},
                                                                                       {"NMe3+", "+Me3N"},
                                                                                       {"CO2-", "-O2C"}}) {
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
  EXPECT_EQ(acid->InterpretLabel(false), kLabelInterpreted);
  s.Bond(acid, s.Atom("C", 240, 360));
  EXPECT_EQ(acid->InterpretLabel(false), kLabelNotAGroup) << "a group hangs on one bond";
  TEdAtom* ammonium = s.Atom("NMe3+", 600, 300);
  s.Bond(s.Atom("C", 660, 300), ammonium);
  s.Refresh();
  EXPECT_EQ(ammonium->LabelText, "+Me3N") << "the charge goes to the end away from the bond";
  EXPECT_EQ(ammonium->LabelMarkup, "^{+}Me_{3}N");
  EXPECT_EQ(ammonium->GetExportLabelText(), "NMe3+");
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
  atom->SetAtomNumber(42, true);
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

TEST(AtomRecord, ALabelLeftOfItsBondReadsBackAsItWasStoredAndShown) {
  // CF3 and F3C both read as formulas, so a label turned once more at every opening would swap between them.
  const auto stored = [](const TEdMol& mol) {
    TMemStream stream;
    mol.Store(stream);
    return stream.ToString();
  };
  for (const char* text : {"CF3", "F3C", "NH2", "CO2Et"}) {
    TSketch s;
    TEdAtom* label = s.Atom(text, 0, 0);
    s.Bond(label, s.Atom("C", kBond, 0));
    s.Refresh();
    ASSERT_EQ(label->HydrogenSide, kSideLeft) << text;
    std::string bytes = stored(*s.Mol);
    for (int opening = 1; opening <= 2; ++opening) {
      TMemStream stream(bytes);
      TPicture picture(nullptr, 300);
      const std::unique_ptr<TEdMol> read = TEdMol::Load(stream, &picture);
      ASSERT_NE(read, nullptr) << text;
      EXPECT_EQ(read->Atoms().At(0)->LabelText, label->LabelText) << text << ", opening " << opening;
      EXPECT_EQ(stored(*read), bytes) << text << ", opening " << opening;
      bytes = stored(*read);
    }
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
  atom->SetAtomNumber(3, false);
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
