#include "chem/molecule/coord_molecule.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/stream.h"

namespace ventrolo {

namespace {

constexpr float kShortestLength = 0.000001f;
constexpr std::size_t kTriple = 3;
constexpr std::size_t kPair = 2;

template <typename Molecule>
std::unique_ptr<Molecule> CopyOf(const Molecule& source) {
  auto copy = std::make_unique<Molecule>();
  copy->Assign(source, true);
  return copy;
}

/// A negative count is no size and changes nothing.
void Resize(std::vector<float>& coords, int n, std::size_t width) {
  if (n < 0) return;
  coords.resize(static_cast<std::size_t>(n) * width, 0.0f);
}

}  // namespace

std::unique_ptr<T3DCoordMolecule> T3DCoordMolecule::CreateCopy(const T3DCoordMolecule* source) {
  if (!source) throw EFail("A 3D coordinate molecule is copied from no molecule.");
  return CopyOf(*source);
}

std::unique_ptr<T3DCoordMolecule> T3DCoordMolecule::CreateFromMolecule(const TMolecule* source) {
  if (!source) throw EFail("A 3D coordinate molecule is made from no molecule.");
  auto copy = std::make_unique<T3DCoordMolecule>();
  copy->Assign(*source, true);
  return copy;
}

std::unique_ptr<T3DCoordMolecule> T3DCoordMolecule::CreateMarked(const T3DCoordMolecule* source,
                                                                 std::span<const std::int32_t> marks,
                                                                 std::int32_t value) {
  if (!source) throw EFail("A 3D coordinate molecule is copied from no molecule.");
  auto copy = CopyOf(*source);
  std::vector<float> kept;
  for (int atom = 1; atom <= copy->Count(); ++atom) {
    bool keep = static_cast<std::size_t>(atom) < marks.size() && marks[static_cast<std::size_t>(atom)] == value;
    if (!keep) {
      copy->Atom(atom)->AtomNo = 0;
    } else if (atom <= source->CoordCount()) {
      auto from = source->Coords.begin() + static_cast<std::ptrdiff_t>((atom - 1) * kTriple);
      kept.insert(kept.end(), from, from + kTriple);
    } else {
      kept.insert(kept.end(), kTriple, 0.0f);
    }
  }
  copy->DeleteMarkedAtoms(false);
  copy->Coords = std::move(kept);
  return copy;
}

std::unique_ptr<T3DCoordMolecule> T3DCoordMolecule::CreateFromStream(TBaseStream& stream) {
  auto molecule = std::make_unique<T3DCoordMolecule>();
  if (!molecule->LoadFromStream(stream)) throw EFail("The 3D coordinate molecule in the stream is damaged.");
  molecule->ReadCoords(stream);
  if (!stream.IsOK()) throw EFail("The coordinates of the 3D coordinate molecule in the stream are damaged.");
  return molecule;
}

void T3DCoordMolecule::StoreWithCoords(TBaseStream& stream, bool withAttachedData) const {
  StoreToStream(stream, withAttachedData);
  WriteCoords(stream);
}

void T3DCoordMolecule::ReadCoords(TBaseStream& stream) {
  Coords.clear();
  const std::int64_t bytes = static_cast<std::int64_t>(Count()) * static_cast<std::int64_t>(kTriple * sizeof(float));
  if (bytes > stream.Remaining()) {
    stream.Error(kStreamReadError, bytes);
    return;
  }
  Coords.resize(static_cast<std::size_t>(Count()) * kTriple);
  for (float& value : Coords) value = stream.ReadSingle();
}

void T3DCoordMolecule::WriteCoords(TBaseStream& stream) const {
  for (int atom = 1; atom <= Count(); ++atom) {
    for (std::size_t axis = 0; axis < kTriple; ++axis) {
      std::size_t index = static_cast<std::size_t>(atom - 1) * kTriple + axis;
      stream.WriteSingle(index < Coords.size() ? Coords[index] : 0.0f);
    }
  }
}

std::unique_ptr<TMolecule> T3DCoordMolecule::Clone() const { return CopyOf(*this); }

bool T3DCoordMolecule::AssignMolecule(const TMolecule& source) {
  if (!TMolecule::AssignMolecule(source)) return false;
  if (const auto* coordinates = dynamic_cast<const T3DCoordMolecule*>(&source)) {
    Coords = coordinates->Coords;
    return true;
  }
  Coords.clear();
  Coords.reserve(static_cast<std::size_t>(Count()) * kTriple);
  for (int atom = 1; atom <= Count(); ++atom) {
    const TAtom& record = *Atom(atom);
    if (record.HasExactCoords) {
      Coords.insert(Coords.end(), {record.ExactX, record.ExactY, record.ExactZ});
    } else {
      Coords.insert(Coords.end(), {static_cast<float>(record.X), static_cast<float>(record.Y), 0.0f});
    }
  }
  return true;
}

void T3DCoordMolecule::SetCoordCount(int n) { Resize(Coords, n, kTriple); }

void T3DCoordMolecule::ScaleCoords(float factor) {
  for (float& value : Coords) value *= factor;
}

void T3DCoordMolecule::ScaleToBondLength(float length) {
  if (std::fabs(length) < kShortestLength) length = 1;
  ScaleCoords(kCoordBondLength / length);
}

void T3DCoordMolecule::NormaliseBondLengths() {
  double sum = 0;
  int bonds = 0;
  for (int atom = 1; atom <= Count() && atom <= CoordCount(); ++atom) {
    for (const TNeighbourEntry& entry : Atom(atom)->Neighbours) {
      if (!entry.IsOccupied() || entry.Atom <= atom || entry.Atom > CoordCount()) continue;
      const float* a = &Coords[static_cast<std::size_t>(atom - 1) * kTriple];
      const float* b = &Coords[static_cast<std::size_t>(entry.Atom - 1) * kTriple];
      sum += std::sqrt(double(a[0] - b[0]) * (a[0] - b[0]) + double(a[1] - b[1]) * (a[1] - b[1]) +
                       double(a[2] - b[2]) * (a[2] - b[2]));
      ++bonds;
    }
  }
  if (bonds > 0) ScaleToBondLength(static_cast<float>(sum / bonds));
}

std::unique_ptr<T2DCoordMolecule> T2DCoordMolecule::CreateCopy(const T2DCoordMolecule* source) {
  if (!source) throw EFail("A 2D coordinate molecule is copied from no molecule.");
  return CopyOf(*source);
}

std::unique_ptr<TMolecule> T2DCoordMolecule::Clone() const { return CopyOf(*this); }

bool T2DCoordMolecule::AssignMolecule(const TMolecule& source) {
  if (!TMolecule::AssignMolecule(source)) return false;
  if (const auto* coordinates = dynamic_cast<const T2DCoordMolecule*>(&source)) {
    Coords = coordinates->Coords;
    return true;
  }
  Coords.clear();
  for (int atom = 1; atom <= Count(); ++atom) {
    Coords.insert(Coords.end(), {static_cast<float>(Atom(atom)->X), static_cast<float>(Atom(atom)->Y)});
  }
  return true;
}

void T2DCoordMolecule::SetCoordCount(int n) { Resize(Coords, n, kPair); }

TCleanCoord::TCleanCoord(int count) : points_(count > 0 ? static_cast<std::size_t>(count) * kPair : 0, 0.0f) {}

TCleanCoord::TCleanCoord(TBaseStream& stream) {
  std::int32_t count = stream.ReadLong();
  const std::int64_t bytes = static_cast<std::int64_t>(count) * static_cast<std::int64_t>(kPair * sizeof(float));
  if (!stream.IsOK() || count < 0 || bytes > stream.Remaining()) {
    throw EFail("The clean-up coordinates in the stream are damaged.");
  }
  points_.resize(static_cast<std::size_t>(count) * kPair);
  for (float& value : points_) value = stream.ReadSingle();
}

float TCleanCoord::GetX(int n) const { return n >= 1 && n <= Count() ? points_[(n - 1) * kPair] : 0.0f; }
float TCleanCoord::GetY(int n) const { return n >= 1 && n <= Count() ? points_[(n - 1) * kPair + 1] : 0.0f; }

void TCleanCoord::SetX(int n, float value) {
  if (n >= 1 && n <= Count()) points_[(n - 1) * kPair] = value;
}

void TCleanCoord::SetY(int n, float value) {
  if (n >= 1 && n <= Count()) points_[(n - 1) * kPair + 1] = value;
}

}  // namespace ventrolo
