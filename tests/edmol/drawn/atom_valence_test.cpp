// The drawn atom's chemistry: implicit hydrogens, automatic charges and valence marks from its bonds, the
// texts of its label pieces and valence cycling.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "chem/elements/element_table.h"
#include "edmol/drawn/sketch.h"
#include "edmol/objects/delocalization.h"

namespace ventrolo::test {
namespace {

struct TValenceCase {
  const char* symbol;
  int singleBonds;
  int hydrogens;
  int charge;
  bool correct;
};

/// An atom at the origin with that many single-bonded carbons around it.
TEdAtom* Centre(TSketch& sketch, const char* symbol, int bonds) {
  TEdAtom* centre = sketch.Atom(symbol, 500, 500);
  for (int i = 0; i < bonds; ++i) {
    const float angle = 6.28318f * static_cast<float>(i) / static_cast<float>(bonds);
    sketch.Bond(centre, sketch.Atom("C", 500 + 60 * std::cos(angle), 500 + 60 * std::sin(angle)));
  }
  centre->CheckValence();
  return centre;
}

TEST(AtomValence, HydrogensChargesAndMarksFollowTheBonds) {
  const TValenceCase cases[] = {
      {"C", 0, 4, 0, true},
      {"C", 3, 1, 0, true},
      {"C", 5, 0, -1, false},
      {"N", 0, 3, 0, true},
      {"N", 4, 0, 1, true},
      {"N", 5, 0, 0, false},
      {"O", 1, 1, 0, true},
      {"O", 3, 0, 1, true},
      {"B", 4, 0, -1, true},
      {"S", 4, 0, 0, true},
      {"Cl", 1, 0, 0, true},
      {"P", 5, 0, 0, true},
      // The molecule's own table: sulfur with three bonds and phosphorus with four take a hydrogen.
      {"S", 3, 1, 0, true},
      {"P", 4, 1, 0, true},
      {"As", 4, 1, 0, true},
      {"Se", 3, 1, 0, true},
  };
  for (const TValenceCase& c : cases) {
    TSketch sketch;
    const TEdAtom* atom = Centre(sketch, c.symbol, c.singleBonds);
    EXPECT_EQ(atom->Hydrogens, c.hydrogens) << c.symbol << " with " << c.singleBonds;
    EXPECT_EQ(atom->Charge, c.charge) << c.symbol << " with " << c.singleBonds;
    EXPECT_EQ(atom->ValenceCorrect, c.correct) << c.symbol << " with " << c.singleBonds;
  }
}

TEST(AtomValence, DoubleBondsAndRadicalsCountTheirValences) {
  TSketch sketch;
  TEdAtom* o = sketch.Atom("O", 100, 100);
  TEdAtom* c = sketch.Atom("C", 160, 100);
  sketch.Bond(o, c, kOrderDouble);
  o->CheckValence();
  c->CheckValence();
  EXPECT_EQ(o->Hydrogens, 0);
  EXPECT_EQ(c->Hydrogens, 2);
  c->SetRadical(1);
  c->CheckValence();
  EXPECT_EQ(c->Hydrogens, 1) << "a methylene radical keeps one hydrogen";
  c->Charge = 2;
  c->SetRadical(1);
  EXPECT_EQ(c->Charge, 1) << "one unpaired electron limits the charge to one";
}

TEST(AtomValence, RadicalIonsKeepTheirCharge) {
  struct TCase {
    const char* Symbol;
    int Bonds;
    int Charge;
    std::optional<int> Hydrogens;
  };
  // A trialkylaminium radical cation, a dialkylaminium one with its hydrogen, a carbon radical anion.
  const TCase cases[] = {{"N", 3, 1, 0}, {"N", 2, 1, 1}, {"C", 2, -1, std::nullopt}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Symbol << " with " << c.Bonds << " bonds, charge " << c.Charge);
    TSketch sketch;
    TEdAtom* atom = sketch.Atom(c.Symbol, 100, 100);
    for (int i = 0; i < c.Bonds; ++i) Branch(sketch, atom, 120.0f * static_cast<float>(i), "C");
    atom->Charge = static_cast<std::int8_t>(c.Charge);
    atom->SetRadical(1);
    atom->CheckValence();
    atom->CheckValence();
    EXPECT_EQ(atom->Charge, c.Charge);
    if (c.Hydrogens) {
      EXPECT_EQ(atom->Hydrogens, *c.Hydrogens);
    }
    EXPECT_TRUE(atom->ShowsCharge());
  }
}

TEST(AtomValence, ADerivedChargeInADelocalisationHoldsThroughRepeatedChecks) {
  // The nitrogen of a delocalised chain counts one valence more while uncharged: its three bonds then
  // call for a positive charge, which a second check must not take back.
  TSketch sketch;
  TEdAtom* n = sketch.Atom("N", 500, 500);
  TEdBond* left = sketch.Bond(sketch.Atom("C", 440, 500), n);
  TEdBond* right = sketch.Bond(n, sketch.Atom("C", 560, 500));
  sketch.Bond(n, sketch.Atom("C", 500, 560));
  auto system = std::make_unique<TDelocalization>(2, 2, false, false);
  system->Insert(left);
  system->Insert(right);
  sketch.Mol->AddInMolObject(std::move(system));
  for (int check = 0; check < 3; ++check) {
    n->CheckValence();
    EXPECT_EQ(n->Charge, 1) << "check " << check;
    EXPECT_EQ(n->Hydrogens, 0) << "check " << check;
  }
}

TEST(AtomValence, MetalsTakeTheirChargeFromTheFirstValence) {
  TSketch sketch;
  TEdAtom* sodium = sketch.Atom("Na", 100, 100);
  sodium->CheckValence();
  EXPECT_EQ(sodium->Hydrogens, 0);
  EXPECT_EQ(sodium->Charge, 1) << "an isolated sodium is the cation of a salt";
  TEdAtom* chlorine = sketch.Atom("Cl", 200, 100);
  chlorine->CheckValence();
  EXPECT_EQ(chlorine->Hydrogens, 1);
  sketch.Bond(sodium, chlorine);
  sodium->CheckValence();
  EXPECT_EQ(sodium->Charge, 0);
}

TEST(AtomValence, QueryHydrogenCodesSurviveTheCheck) {
  TSketch sketch;
  TEdAtom* atom = sketch.Atom("N", 0, 0);
  atom->Hydrogens = kHydrogensAny;
  atom->CheckValence();
  EXPECT_EQ(atom->Hydrogens, kHydrogensAny);
  EXPECT_EQ(atom->GetHydrogenText(false), "n");
  atom->Hydrogens = kHydrogensOneOrThree;
  EXPECT_EQ(atom->GetHydrogenText(false), "1,3");
  atom->Hydrogens = -7;
  EXPECT_EQ(atom->GetHydrogenText(false), "?");
}

TEST(AtomTexts, PiecesReadAsAChemistWritesThem) {
  TSketch sketch;
  TEdAtom* h = sketch.Atom("H", 0, 0);
  h->CheckValence();
  EXPECT_EQ(h->GetHydrogenText(true), "2") << "H2 written at a hydrogen";
  TEdAtom* c = sketch.Atom("C", 100, 0);
  c->MassNumber = 13;
  EXPECT_EQ(c->GetMassText(), "13");
  c->MassNumber = kNaturalMass;
  EXPECT_EQ(c->GetMassText(), "12");
  c->Charge = -2;
  EXPECT_EQ(c->GetChargeText(), "2-");
  c->ExplicitValence = 4;
  EXPECT_EQ(c->GetValenceText(), "(iv)");
  EXPECT_EQ(c->GetNumberText(), "N");
  c->SetAtomNumber(7, false);
  c->NumberGiven = true;
  EXPECT_EQ(c->GetNumberText(), "7");
  c->ChargeHolder = true;
  EXPECT_EQ(c->GetElementText(), "\xA4");
}

TEST(AtomValence, CyclingWalksTheElementsValenceList) {
  TSketch sketch;
  TEdAtom* s = sketch.Atom("S", 0, 0);
  ASSERT_EQ(s->Element->Valences.substr(0, 1), "2");
  s->ExplicitValence = 6;
  s->NextValence();
  EXPECT_EQ(s->ExplicitValence, 0) << "past the last valence comes the element default";
  s->NextValence();
  EXPECT_EQ(s->ExplicitValence, 2);
  s->PreviousValence();
  EXPECT_EQ(s->ExplicitValence, 0);
  s->PreviousValence();
  EXPECT_EQ(s->ExplicitValence, 6);
  s->SetDefaultValence();
  EXPECT_EQ(s->ExplicitValence, 2);
}

}  // namespace
}  // namespace ventrolo::test
