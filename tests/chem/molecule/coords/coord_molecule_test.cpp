#include "chem/molecule/coord_molecule.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "chem/molecule/coord_helpers.h"

namespace ventrolo {
namespace {

/// Atoms at the given integer points, joined in a chain.
std::unique_ptr<TMolecule> Chain(std::initializer_list<std::pair<int, int>> points) {
  auto molecule = std::make_unique<TMolecule>();
  for (auto [x, y] : points) {
    TAtom& atom = molecule->AddAtom("C");
    atom.X = x;
    atom.Y = y;
    if (molecule->Count() > 1) molecule->SetBondCode(molecule->Count() - 1, molecule->Count(), BondWrite::Add, 1);
  }
  return molecule;
}

TEST(CoordMolecule, TakesCoordinatesFromAnyMolecule) {
  auto two = Chain({{10, 20}, {30, 20}});
  auto coords = T3DCoordMolecule::CreateFromMolecule(two.get());
  EXPECT_EQ(coords->Coords, (std::vector<float>{10, 20, 0, 30, 20, 0}));
  coords->NormaliseBondLengths();
  EXPECT_NEAR(coords->Coords[0], 0.665f, 1e-6);
  EXPECT_NEAR(coords->Coords[1], 1.33f, 1e-6);
  EXPECT_NEAR(coords->Coords[3], 1.995f, 1e-6);
  EXPECT_THROW(T3DCoordMolecule::CreateFromMolecule(nullptr), EFail);
  EXPECT_THROW(T3DCoordMolecule::CreateCopy(nullptr), EFail);

  auto lonely = T3DCoordMolecule::CreateFromMolecule(Chain({{5, 7}}).get());
  lonely->NormaliseBondLengths();
  EXPECT_EQ(lonely->Coords[0], 5);
  lonely->ScaleToBondLength(0);
  EXPECT_NEAR(lonely->Coords[0], 5 * 1.33f, 1e-5);
}

TEST(CoordMolecule, AnyCountGetsABlockOfItsSize) {
  T3DCoordMolecule three;
  for (int n : {0, 5461, 10000, 3}) {
    three.SetCoordCount(n);
    EXPECT_EQ(three.CoordCount(), n);
    EXPECT_EQ(three.CoordsSize(), n * 12);
  }
  T2DCoordMolecule two;
  two.SetCoordCount(8191);
  EXPECT_EQ(two.CoordCount(), 8191);
  two.SetCoordCount(20000);
  EXPECT_EQ(two.CoordCount(), 20000);
  two.SetCoordCount(-1);
  EXPECT_EQ(two.CoordCount(), 20000);
  three.SetCoordCount(-5);
  EXPECT_EQ(three.CoordCount(), 3);
  two.SetCoordCount(0);
  EXPECT_EQ(two.CoordCount(), 0);
}

TEST(CoordMolecule, StoresEveryTripleAndRefusesADamagedStream) {
  auto source = T3DCoordMolecule::CreateFromMolecule(Chain({{1, 2}, {3, 4}, {5, 6}}).get());
  source->Coords[8] = 2.5f;
  TMemStream stream;
  source->StoreWithCoords(stream, true);
  stream.SeekTo(0);
  auto back = T3DCoordMolecule::CreateFromStream(stream);
  EXPECT_EQ(back->Coords, source->Coords);
  EXPECT_EQ(back->Count(), 3);
  stream.SeekTo(0);
  stream.SeekTo(stream.GetSize() - 4);
  stream.Truncate();
  stream.SeekTo(0);
  EXPECT_THROW(T3DCoordMolecule::CreateFromStream(stream), EQORException);
}

TEST(CoordMolecule, KeepsTheTriplesOfMarkedAtoms) {
  auto source = T3DCoordMolecule::CreateFromMolecule(Chain({{1, 2}, {3, 4}, {5, 6}}).get());
  std::vector<std::int32_t> marks = {0, 1, 0, 1};
  auto marked = T3DCoordMolecule::CreateMarked(source.get(), marks, 1);
  EXPECT_EQ(marked->Count(), 2);
  EXPECT_EQ(marked->Coords, (std::vector<float>{1, 2, 0, 5, 6, 0}));
  auto clone = marked->Clone();
  EXPECT_EQ(dynamic_cast<T3DCoordMolecule&>(*clone).Coords, marked->Coords);
}

TEST(CleanCoord, ReadsItsPointsAndAnswersZeroOutside) {
  TMemStream stream;
  stream.WriteLong(0);
  stream.SeekTo(0);
  TCleanCoord none(stream);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(stream.GetPos(), 4);
  TCleanCoord points(2);
  points.SetX(2, 7.5f);
  EXPECT_EQ(points.GetX(2), 7.5f);
  EXPECT_EQ(points.GetX(0), 0.0f);
  EXPECT_EQ(points.GetY(3), 0.0f);
  TMemStream bad;
  bad.WriteLong(1000000);
  bad.SeekTo(0);
  EXPECT_THROW(TCleanCoord{bad}, EFail);
}

TEST(CoordHelpers, MeasureTurnAndScale) {
  EXPECT_EQ(MeanBondLength(nullptr), 0);
  EXPECT_EQ(MeanBondLength(Chain({{0, 0}}).get()), 0);
  auto bonds = Chain({{0, 0}, {10, 0}, {10, 10}, {26, 10}});  // 10, 10 and 16 long, mean 12
  EXPECT_FLOAT_EQ(MeanBondLength(bonds.get()), 12);
  EXPECT_FLOAT_EQ(TypicalBondLength(*bonds), 10);
  RotateAtoms(*bonds, 3, 4, 0, 1);
  EXPECT_EQ(bonds->Atom(4)->X, 26);
  ScaleAtomsToBondLength(*bonds, 100);
  EXPECT_EQ(bonds->Atom(2)->X, 100);
  EXPECT_EQ(bonds->Atom(4)->X, 260);
  ShiftAtoms(*bonds, 5, -5);
  EXPECT_EQ(bonds->Atom(1)->Y, -5);
  auto single = Chain({{3, 3}});
  ScaleAtomsToBondLength(*single, 100);
  EXPECT_EQ(single->Atom(1)->X, 3);
  auto quarter = Chain({{10, 0}});
  RotateAtoms(*quarter, 0, 0, 1, 0);
  EXPECT_EQ(quarter->Atom(1)->X, 0);
  EXPECT_EQ(quarter->Atom(1)->Y, -10);
}

}  // namespace
}  // namespace ventrolo
