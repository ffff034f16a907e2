#include "chem/convert/clean_dll.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/exceptions.h"
#include "base/gm_stream.h"
#include "base/numbers.h"
#include "base/resources.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/graph.h"
#include "chem/molecule/molecule.h"
#include "chem/stereo/conf_keeper.h"

namespace ventrolo {
namespace {

constexpr ResId kCleanLibraryNameId{12800};
constexpr ResId kUnableToLoadId{12801};
constexpr ResId kFatalErrorId{12802};
/// The name used when the string table lacks one.
constexpr const char* kDefaultCleanLibrary = "LAYOUT2D.DLL";

/// Fragments are measured 10 % wider than they are and set apart by 5 % of their width and this much.
constexpr double kFragmentWidening = 1.1;
constexpr double kFragmentGapShare = 0.05;
constexpr double kFragmentGap = 333.0;

struct Extent {
  float MinX = std::numeric_limits<float>::max();
  float MaxX = std::numeric_limits<float>::lowest();
  float MinY = std::numeric_limits<float>::max();
  float MaxY = std::numeric_limits<float>::lowest();
  void Add(float x, float y) {
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
  }
};

}  // namespace

std::string CleanLibraryName() {
  std::string name;
  return LoadResStr(kCleanLibraryNameId, name) ? name : kDefaultCleanLibrary;
}

TCleanDLL::TCleanDLL(const std::filesystem::path& folder) {
  const std::string name = CleanLibraryName();
  module_ = folder.empty() ? sys::LoadModule(name) : sys::LoadModuleFrom(name, folder);
  if (!IsLoaded()) return;
  clean_ = reinterpret_cast<CleanMoleculeEntry>(sys::FindEntry(module_, kCleanMoleculeOrdinal));
  setUseLibrary_ = reinterpret_cast<SetUseLibraryFunction>(sys::FindEntry(module_, kSetUseLibraryEntry));
  if (!sys::FindEntry(module_, kCleanVersionOrdinal) || !clean_) {
    sys::FreeModule(module_);
    module_ = sys::ModuleHandle::None;
    clean_ = nullptr;
    setUseLibrary_ = nullptr;
  }
}

TCleanDLL::~TCleanDLL() {
  if (IsLoaded()) sys::FreeModule(module_);
}

std::string TCleanDLL::GetErrorText() const {
  if (!IsLoaded()) return LoadResStr(kUnableToLoadId) + CleanLibraryName();
  return errorText_;
}

bool TCleanDLL::Clean(const T3DCoordMolecule& molecule, std::unique_ptr<TCleanCoord>& coords) {
  coords.reset();
  if (!IsLoaded()) return false;
  TGMStream input(kCleanBlockSize, kCleanBlockSize);
  // With its attached data, so that the library sees the polymer units and special bonds it lays out.
  molecule.StoreWithCoords(input, true);
  sys::GlobalHandle result = sys::GlobalHandle::None;
  try {
    result = clean_(input.Handle());
  } catch (...) {
    errorText_ = LoadResStr(kFatalErrorId) + CleanLibraryName();
    result = sys::GlobalHandle::None;
  }
  input.FreeBlock();
  if (result != sys::GlobalHandle::None) {
    try {
      TGMStream answer = TGMStream::CreateOnHandle(result);
      coords = std::make_unique<TCleanCoord>(answer);
      answer.FreeBlock();
    } catch (const EQORException&) {
      coords.reset();
      sys::GlobalFree(result);
    }
  }
  if (coords) {
    for (int n = 1; n <= coords->Count(); ++n) {
      const float x = coords->GetX(n);
      const float y = coords->GetY(n);
      if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kCleanCoordLimit ||
          std::fabs(y) > kCleanCoordLimit) {
        coords.reset();
        break;
      }
    }
  }
  if (coords && coords->Count() == molecule.Count()) return true;
  coords.reset();
  return false;
}

bool TCleanDLL::CleanMolecule(T3DCoordMolecule& molecule, bool keepStereo) {
  if (!IsLoaded() || molecule.Count() == 0) return false;
  errorText_.clear();
  std::unique_ptr<TStereoConfKeeper> keeper;
  if (keepStereo) keeper = std::make_unique<TStereoConfKeeper>(molecule);

  NumberFragments(molecule, true);
  const int fragments = molecule.FragmentCount;
  std::vector<std::int32_t> fragmentOf(static_cast<std::size_t>(molecule.Count()) + 1, 0);
  for (int atom = 1; atom <= molecule.Count(); ++atom)
    fragmentOf[static_cast<std::size_t>(atom)] = molecule.GetAtomFragment(atom);
  std::vector<std::int32_t> leftEdge(static_cast<std::size_t>(fragments) + 1, 0);
  std::int32_t totalWidth = 0;
  float maxHeight = 0;
  float minY = 0;
  bool cleaned = false;
  molecule.SetCoordCount(molecule.Count());

  for (int f = 1; f <= fragments; ++f) {
    std::unique_ptr<T3DCoordMolecule> part = T3DCoordMolecule::CreateMarked(&molecule, fragmentOf, f);
    std::unique_ptr<TCleanCoord> coords;
    if (!part || !Clean(*part, coords)) continue;
    cleaned = true;
    Extent extent;
    int k = 0;
    for (int atom = 1; atom <= molecule.Count(); ++atom) {
      if (fragmentOf[static_cast<std::size_t>(atom)] != f) continue;
      ++k;
      const float x = coords->GetX(k);
      const float y = coords->GetY(k);
      const std::size_t at = static_cast<std::size_t>(atom - 1) * 3;
      molecule.Coords[at] = x;
      molecule.Coords[at + 1] = y;
      molecule.Coords[at + 2] = 0;
      molecule.Atom(atom)->X = TrueRound(x);
      molecule.Atom(atom)->Y = TrueRound(y);
      extent.Add(static_cast<float>(molecule.Atom(atom)->X), y);
    }
    leftEdge[static_cast<std::size_t>(f)] = TrueRound(extent.MinX);
    totalWidth += TrueRound((extent.MaxX - extent.MinX) * kFragmentWidening) + 1;
    maxHeight = std::max(maxHeight, extent.MaxY - extent.MinY);
    minY = std::min(minY, extent.MinY);
  }

  if (totalWidth != 0 || maxHeight != 0) {
    const float scale = kCleanPictureSize / std::max(static_cast<float>(totalWidth), maxHeight);
    std::int32_t cursor = 0;
    for (int f = 1; f <= fragments; ++f) {
      const std::int32_t start = cursor;
      std::int32_t least = std::numeric_limits<std::int32_t>::max();
      std::int32_t greatest = std::numeric_limits<std::int32_t>::min();
      for (int atom = 1; atom <= molecule.Count(); ++atom) {
        if (fragmentOf[static_cast<std::size_t>(atom)] != f) continue;
        TAtom& record = *molecule.Atom(atom);
        record.X = TrueRound((record.X - leftEdge[static_cast<std::size_t>(f)]) * static_cast<double>(scale) + start);
        record.Y = TrueRound((record.Y - minY) * static_cast<double>(scale));
        least = std::min(least, record.X);
        greatest = std::max(greatest, record.X);
        cursor = std::max(cursor, record.X);
      }
      if (least <= greatest) cursor += TrueRound((greatest - least) * kFragmentGapShare + kFragmentGap);
    }
  }

  if (keeper) {
    keeper->CheckMolecule(molecule);
    for (int k = 0; k < keeper->PairCount(); ++k) {
      int first = 0;
      int second = 0;
      keeper->GetPair(k, first, second);
      const std::int32_t code = molecule.GetBondCode(first, second);
      if (code != 0) molecule.SetBondCode(first, second, BondWrite::Replace, InvertStereoCode(code));
    }
  }
  return cleaned;
}

bool TCleanDLL::CleanAll(TMolecule& molecule, bool keepStereo) {
  if (molecule.Count() == 0) return false;
  errorText_.clear();
  std::unique_ptr<T3DCoordMolecule> copy = T3DCoordMolecule::CreateFromMolecule(&molecule);
  if (!copy) return false;
  const bool result = CleanMolecule(*copy, keepStereo);
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    molecule.Atom(atom)->X = copy->Atom(atom)->X;
    molecule.Atom(atom)->Y = copy->Atom(atom)->Y;
  }
  if (keepStereo) {
    for (int i = 1; i <= molecule.Count(); ++i) {
      for (const TNeighbourEntry& entry : copy->Atom(i)->Neighbours) {
        if (entry.IsOccupied() && entry.Atom > i) molecule.SetBondCode(i, entry.Atom, BondWrite::Replace, entry.Code);
      }
    }
  }
  return result;
}

bool TCleanDLL::SetUseLibrary(bool flag) {
  constexpr std::int32_t kTrue = -1;
  constexpr std::int32_t kFalse = 0;
  if (!setUseLibrary_) return false;
  return setUseLibrary_(flag ? kTrue : kFalse) != 0;
}

}  // namespace ventrolo
