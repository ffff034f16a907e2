// Sheets of structures as a chemist would put them in a paper, drawn through the raster port at print
// resolution. Set VENTROLO_SHEET_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chem/elements/element_table.h"
#include "edmol/drawn/sheet_render.h"
#include "edmol/drawn/sketch.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/objects/monomer.h"

namespace ventrolo::test {
namespace {

void SetOrder(TEdAtom* a, TEdAtom* b, std::uint8_t order) {
  for (TEdBond* bond : a->Owner->Bonds())
    if ((bond->Atom1 == a && bond->Atom2 == b) || (bond->Atom1 == b && bond->Atom2 == a)) bond->SetOrder(order);
}

void Aspirin(TSketch& s, float x, float y) {
  auto ring = Ring(s, x, y, 6, -90);
  SetOrder(ring[0], ring[1], kOrderDouble);
  SetOrder(ring[2], ring[3], kOrderDouble);
  SetOrder(ring[4], ring[5], kOrderDouble);
  TEdAtom* c = Branch(s, ring[0], -90, "C");
  Branch(s, c, -150, "O", kOrderDouble);
  Branch(s, c, -30, "O");
  TEdAtom* o = Branch(s, ring[1], -30, "O");
  TEdAtom* acyl = Branch(s, o, 30, "C");
  Branch(s, acyl, 90, "O", kOrderDouble);
  Branch(s, acyl, -30, "C");
}

void Caffeine(TSketch& s, float x, float y) {
  // The six-membered ring pointing up (C6 on top), the five-membered ring fused on its right edge C5-C4.
  const auto ring = Ring(s, x, y, 6, -90);
  TEdAtom* c6 = ring[0];
  TEdAtom* c5 = ring[1];
  TEdAtom* c4 = ring[2];
  TEdAtom* n3 = ring[3];
  TEdAtom* c2 = ring[4];
  TEdAtom* n1 = ring[5];
  for (TEdAtom* n : {n1, n3}) n->ReplaceElement(FindElement("N", true));
  SetOrder(c4, c5, kOrderDouble);
  Branch(s, c6, -90, "O", kOrderDouble);
  Branch(s, c2, 150, "O", kOrderDouble);
  Branch(s, n1, -150, "C");
  Branch(s, n3, 90, "C");
  const float rad = 3.14159f / 180.0f;
  TEdAtom* n7 = s.Atom("N", c5->X + kBond * std::cos(-18 * rad), c5->Y + kBond * std::sin(-18 * rad));
  TEdAtom* n9 = s.Atom("N", c4->X + kBond * std::cos(18 * rad), c4->Y + kBond * std::sin(18 * rad));
  TEdAtom* c8 = s.Atom("C", (c4->X + c5->X) / 2 + 1.5388f * kBond, (c4->Y + c5->Y) / 2);
  s.Bond(c5, n7);
  s.Bond(n7, c8);
  s.Bond(c8, n9, kOrderDouble);
  s.Bond(n9, c4);
  Branch(s, n7, -54, "C");
}

void Salt(TSketch& s, float x, float y) {
  TEdAtom* c = s.Atom("C", x, y);
  Branch(s, c, 150, "C");
  Branch(s, c, -90, "O", kOrderDouble);
  TEdAtom* o = Branch(s, c, 30, "O");
  o->Charge = -1;
  o->ChargeGiven = true;
  TEdAtom* na = s.Atom("Na", x + 150, y + 20);
  na->Charge = 1;
  na->ChargeGiven = true;
  TEdAtom* n = s.Atom("N", x + 300, y);
  for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) Branch(s, n, a, "C");
}

void IsotopesAndRadicals(TSketch& s, float x, float y) {
  TEdAtom* c13 = s.Atom("C", x, y);
  c13->MassNumber = 13;
  c13->Display.ShowMass = true;
  Branch(s, c13, 0, "C");
  TEdAtom* d = s.Atom("H", x + 160, y);
  d->MassNumber = 2;
  d->Display.ShowMass = true;
  Branch(s, d, 0, "O");
  TEdAtom* methyl = s.Atom("C", x + 320, y);
  methyl->SetRadical(1);
  TEdAtom* carbene = s.Atom("C", x + 420, y);
  carbene->SetRadical(2);
  TEdAtom* oxygen = s.Atom("O", x + 520, y);
  Branch(s, oxygen, 0, "C");
  oxygen->SetRadical(1);
}

void Abbreviations(TSketch& s, float x, float y) {
  auto left = Ring(s, x, y, 6, 0);
  Branch(s, left[0], 0, "COOH");
  Branch(s, left[3], 180, "COOH");
  Branch(s, left[1], 60, "NH2");
  Branch(s, left[4], 240, "NH2");
  TEdAtom* c = s.Atom("C", x + 260, y - 120);
  Branch(s, c, 180, "OMe");
  Branch(s, c, 0, "CO2Et");
}

void BondKinds(TSketch& s, float x, float y) {
  const std::uint8_t orders[] = {kOrderSingle, kOrderDouble, kOrderTriple,      kOrderWedge,
                                 kOrderHash,   kOrderWavy,   kOrderCoordinating};
  float at = x;
  // Dative bonds join a donor to a metal.
  const auto dative = [](std::uint8_t order, std::uint8_t kind) {
    return order == kOrderCoordinating || kind >= kKindArrow;
  };
  for (std::uint8_t order : orders) {
    TEdAtom* a = s.Atom(dative(order, kKindNone) ? "N" : "C", at, y);
    TEdAtom* b = s.Atom(dative(order, kKindNone) ? "Cu" : "C", at + 20, y - kBond);
    s.Bond(a, b, order);
    at += order == kOrderCoordinating ? 140 : 70;
  }
  const std::uint8_t kinds[] = {kKindAromatic,      kKindSemiboldDouble, kKindQuadruple,  kKindHollowWedge,
                                kKindCrossedDouble, kKindDashedLine,     kKindDoubleArrow};
  for (std::uint8_t kind : kinds) {
    TEdAtom* a = s.Atom(dative(kOrderNone, kind) ? "N" : "C", at, y);
    TEdAtom* b = s.Atom(dative(kOrderNone, kind) ? "Cu" : "C", at + 20, y - kBond);
    s.Bond(a, b)->SetKind(kind);
    at += dative(kOrderNone, kind) ? 140 : 70;
  }
  // A wedge cut at a label.
  TEdAtom* n = s.Atom("N", at + 60, y);
  TEdAtom* c = Branch(s, n, -70, "C");
  (void)c;
  for (TEdBond* bond : n->Owner->Bonds())
    if (bond->Atom1 == n) bond->SetOrder(kOrderWedge);
}

void Crossing(TSketch& s, float x, float y) {
  TEdAtom* a = s.Atom("C", x, y);
  TEdAtom* b = s.Atom("C", x + 120, y + 60);
  s.Bond(a, b);
  TEdAtom* c = s.Atom("C", x + 20, y + 80);
  TEdAtom* d = s.Atom("C", x + 100, y - 20);
  s.Bond(c, d, kOrderDouble);
  // Two bonds that cross a chain close together leave no dash of it between them.
  TEdAtom* left = s.Atom("C", x - 20, y + 130);
  TEdAtom* right = Branch(s, left, 0, "C");
  Branch(s, right, 30, "C");
  for (const float at : {18.0f, 40.0f})
    s.Bond(s.Atom("C", x - 20 + at - 10, y + 105), s.Atom("C", x - 20 + at + 10, y + 155));
}

void GroupsOnBothSides(TSketch& s, float x, float y) {
  // Typed as they read to the right of their bond; to the left they are written the other way round.
  const char* groups[] = {"CO2Me", "OTBS", "Ph", "NMe2", "(CH2)16CH3", "CO2-", "NMe3+", "CH2OH"};
  for (const char* group : groups) {
    TEdAtom* a = s.Atom("C", x, y);
    TEdAtom* b = Branch(s, a, 30, "C");
    Branch(s, a, 180, group);
    Branch(s, b, -30, group);
    y += 70;
  }
}

void RadicalsAndIons(TSketch& s, float x, float y) {
  // A methoxyl and an aminyl whose bonds leave up to the right, where the dot would stand; an aminium
  // radical cation; a quaternary ammonium chloride; an ammine on copper, both ends labelled.
  const auto radical = [&](const char* symbol, float at, std::vector<float> bonds, int charge) {
    TEdAtom* atom = s.Atom(symbol, at, y);
    for (float degrees : bonds) Branch(s, atom, degrees, "C");
    atom->Charge = static_cast<std::int8_t>(charge);
    atom->SetRadical(1);
  };
  radical("O", x, {-30}, 0);
  radical("N", x + 150, {-30, 180}, 0);
  radical("N", x + 330, {-30, 180, 90}, 1);
  TEdAtom* n = s.Atom("N", x + 540, y);
  for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f}) Branch(s, n, degrees, "C");
  n->Charge = 1;
  n->ChargeGiven = true;
  TEdAtom* cl = s.Atom("Cl", x + 660, y);
  cl->Charge = -1;
  cl->ChargeGiven = true;
  TEdAtom* ammine = s.Atom("N", x + 820, y);
  s.Bond(ammine, s.Atom("Cu", x + 820 + kBond, y))->SetKind(kKindArrow);
}

void Norbornane(TSketch& s, float x, float y) {
  // Drawn flat: the bridge carbon stands over the ring and its two bonds cross the ring's upper edge.
  const auto ring = Ring(s, x, y, 6, 0);
  TEdAtom* bridge = s.Atom("C", x, y - 75);
  s.Bond(ring[0], bridge);
  s.Bond(bridge, ring[3]);
}

TEST(StructureSheet, DrawsGroupsOnBothSidesRadicalsAndIons) {
  TSketch s;
  GroupsOnBothSides(s, 400, 60);
  RadicalsAndIons(s, 100, 700);
  Norbornane(s, 1000, 300);
  CheckSheet(s, 1200, 800, "groups_radicals_ions.png");
}

TEST(StructureSheet, DrawsThePaperStructures) {
  TSketch s;
  Aspirin(s, 150, 200);
  Caffeine(s, 500, 200);
  Salt(s, 750, 200);
  IsotopesAndRadicals(s, 140, 450);
  Abbreviations(s, 1000, 480);
  BondKinds(s, 60, 760);
  Crossing(s, 1400, 660);
  CheckSheet(s, 1600, 900, "structures.png");
}

/// A repeating unit -[CH2-CH2]n- between two methyl ends; the monomer holds the two inner carbons.
std::vector<TEdAtom*> RepeatingUnit(TSketch& s, float x, float y, TPicture& picture, std::uint16_t number) {
  std::vector<TEdAtom*> atoms;
  for (int i = 0; i < 4; ++i)
    atoms.push_back(s.Atom("C", x + static_cast<float>(i) * kBond, y + (i % 2 == 0 ? 0.0f : -kBond / 2)));
  for (int i = 1; i < 4; ++i) s.Bond(atoms[static_cast<std::size_t>(i - 1)], atoms[static_cast<std::size_t>(i)]);
  s.Refresh();
  auto monomer = std::make_unique<TMonomer>(number, &picture);
  monomer->Atoms.Insert(atoms[1]);
  monomer->Atoms.Insert(atoms[2]);
  monomer->Label = "n";
  TMonomer* held = monomer.get();
  picture.LinkedObjects().Insert(std::move(monomer));
  held->RebuildBrackets();
  return atoms;
}

/// The atoms turned or scaled about their centre as the selection, the monomers following them.
void ChangeAsSelection(TSketch& s, const std::vector<TEdAtom*>& atoms, float angle, float scale) {
  for (TEdAtom* atom : s.Mol->Atoms()) atom->ExcludeState(kStateSelected);
  TRPoint centre{};
  for (TEdAtom* atom : atoms) centre = centre + atom->Position() * (1.0f / static_cast<float>(atoms.size()));
  const float sine = std::sin(angle);
  const float cosine = std::cos(angle);
  for (TEdAtom* atom : atoms) {
    atom->IncludeState(kStateSelected);
    atom->BeginMove();
    RotatePointSinCos(atom->X, atom->Y, centre.X, centre.Y, cosine, sine);
    atom->X = centre.X + (atom->X - centre.X) * scale;
    atom->Y = centre.Y + (atom->Y - centre.Y) * scale;
    atom->EndMove();
  }
  MonomersFollowSelection(s.Picture, [&](TMonomer& monomer) {
    monomer.Rotate(centre, sine, cosine);
    monomer.Scale({scale, scale}, {centre.X * (1 - scale), centre.Y * (1 - scale)});
  });
  for (TEdAtom* atom : atoms) atom->ExcludeState(kStateSelected);
}

TEST(StructureSheet, DrawsMonomerBracketsPlainTurnedAndScaled) {
  TSketch s;
  RepeatingUnit(s, 100, 200, s.Picture, 1);
  ChangeAsSelection(s, RepeatingUnit(s, 450, 200, s.Picture, 2), 0.5f, 1.0f);
  ChangeAsSelection(s, RepeatingUnit(s, 800, 200, s.Picture, 3), 0.0f, 1.5f);
  ChangeAsSelection(s, RepeatingUnit(s, 1150, 200, s.Picture, 4), -0.8f, 1.3f);
  CheckSheet(s, 1450, 400, "monomers.png");
}

TEST(StructureSheet, DrawsTurnedMonomerBracketsAsTheyAreReadBack) {
  TSketch s;
  ChangeAsSelection(s, RepeatingUnit(s, 100, 200, s.Picture, 1), 0.5f, 1.0f);
  ChangeAsSelection(s, RepeatingUnit(s, 450, 200, s.Picture, 2), -0.8f, 1.3f);
  for (TLinkedObject* object : s.Picture.LinkedObjects()) {
    auto& monomer = dynamic_cast<TMonomer&>(*object);
    const float angle = monomer.Angle;
    const std::string record = monomer.BracketRecord();
    // What the molecule record keeps of a monomer: its brackets, not its turn.
    monomer.Angle = 0.0f;
    monomer.LoadBracketRecord(record);
    EXPECT_NEAR(monomer.Angle, angle, 1e-4);
  }
  CheckSheet(s, 800, 400, "monomers_read_back.png");
}

}  // namespace
}  // namespace ventrolo::test
