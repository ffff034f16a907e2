#include "calc/clean/brelco_dll.h"

#include <algorithm>
#include <memory>

#include "base/exceptions.h"
#include "base/profile.h"
#include "chem/molecule/bond_code.h"
#include "chem/molecule/molecule.h"
#include "chem/perception/ring.h"
#include "system/folders.h"

namespace ventrolo {

namespace {

constexpr std::string_view kCleanSection = "CLEAN2D";
constexpr std::string_view kCleanLibKey = "QOR_Clean2";
constexpr std::int32_t kNeighbourCountOffset = 6;

/// The entries in the order the option bits are tried, with their bits.
constexpr std::array<std::pair<std::uint32_t, std::size_t>, 5> kEntryOrder{{
    {kFitLayOutAnew, 0},
    {kFitMirroring, 1},
    {kFitTurning, 2},
    {kFitUseCoords, 3},
    {kFitScaled, 4},
}};
/// The dispatch tries the bits in this order.
constexpr std::array<std::uint32_t, 5> kDispatchOrder{kFitLayOutAnew, kFitMirroring, kFitTurning, kFitScaled,
                                                      kFitUseCoords};

std::unique_ptr<TBrelcoDLL>& SharedLibrary() {
  static std::unique_ptr<TBrelcoDLL> library;
  return library;
}

/// The module of the library's file: its name looked up in its folder, the program's folder for a bare name.
sys::ModuleHandle LoadCleanModule(const std::filesystem::path& path) {
  if (!path.has_filename()) return sys::ModuleHandle::None;
  return sys::LoadModuleFrom(path.filename().string(),
                             path.has_parent_path() ? path.parent_path() : sys::ProgramFolder());
}

void WriteWord(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

TBrelcoDLL::TBrelcoDLL(const std::filesystem::path& libraryPath)
    : atoms_(kFitAtomBlock), neighbours_(kFitNeighbourBlock), coords_(kFitAtomBlock / sizeof(std::int32_t)) {
  if (libraryPath.empty()) RaiseFailForClass("TBrelcoDLL");
  module_ = LoadCleanModule(libraryPath);
  if (module_ == sys::ModuleHandle::None) RaiseFailForClass("TBrelcoDLL");
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i] = sys::FindEntry(module_, kFitEntryNames[i]);
}

TBrelcoDLL::~TBrelcoDLL() {
  if (module_ != sys::ModuleHandle::None) sys::FreeModule(module_);
}

std::uint8_t TBrelcoDLL::AtomCode(const TMolecule& molecule, int atom) {
  const std::string symbol = molecule.GetAtomSymbol(atom);
  const int valence = AtomValence(*molecule.Atom(atom));
  if (symbol == "C ") return kFitCodeC;
  if (symbol == "N ") return kFitCodeN;
  if (symbol == "O ") return kFitCodeO;
  if (symbol == "CL") return kFitCodeCl;
  if (symbol == "F ") return kFitCodeF;
  if (symbol == "BR") return kFitCodeBr;
  if (symbol == "I ") return kFitCodeI;
  if (symbol == "B ") return kFitCodeB;
  if (symbol == "SI") return kFitCodeSi;
  if (symbol == "S ") return valence == 6 ? kFitCodeS6 : valence == 4 ? kFitCodeS4 : kFitCodeS;
  if (symbol == "P ") return valence == 5 ? kFitCodeP5 : kFitCodeP;
  return kFitCodeOther;
}

std::uint8_t TBrelcoDLL::BondType(std::int32_t code) {
  const int digit = BondOrderOfCode(code);
  if (digit == bond_order::kRingZero || digit == bond_order::kChainZero) return 0;
  // The editor's order-4 kind has order digit 7: a triple bond to the library.
  return static_cast<std::uint8_t>(IsOrder4MarkCode(code) ? 3 : BondOrderOfPresentCode(code));
}

void TBrelcoDLL::FillBlocks(const TMolecule& molecule) {
  std::fill(atoms_.begin(), atoms_.end(), 0);
  std::fill(neighbours_.begin(), neighbours_.end(), 0);
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    std::uint8_t* record = atoms_.data() + (atom - 1) * kFitAtomRecord;
    std::uint8_t* slots = neighbours_.data() + (atom - 1) * kFitNeighbourRecord;
    record[0] = AtomCode(molecule, atom);
    record[1] = static_cast<std::uint8_t>(std::clamp(molecule.GetAtomHCount(atom), 0, 255));
    std::int32_t k = 0;
    for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
      if (!entry.IsOccupied()) continue;
      slots[k] = static_cast<std::uint8_t>(entry.Atom);
      slots[kFitNeighbourSlots + k] = BondType(entry.Code);
      ++k;
    }
    WriteWord(record + kNeighbourCountOffset, static_cast<std::uint16_t>(k));
  }
}

bool TBrelcoDLL::Calculate(TMolecule& molecule, bool useCoords, float param, std::uint32_t options) {
  const int count = molecule.Count();
  if (count == 0 || count > kFitMaxAtoms) return false;
  if (molecule.Rings && molecule.Rings->Count() > kFitMaxRings) return false;
  for (int atom = 1; atom <= count; ++atom) {
    // The neighbour block has six places per atom; a seventh would be written into the next atom's record.
    if (molecule.NeighbourCount(atom, true) > kFitNeighbourSlots) return false;
    for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
      if (entry.IsOccupied() && (entry.Atom < 1 || entry.Atom > count)) return false;
    }
  }
  FillBlocks(molecule);
  if (useCoords || (options & kFitUseCoords) != 0) {
    std::fill(coords_.begin(), coords_.end(), 0);
    for (int atom = 1; atom <= count; ++atom) {
      coords_[static_cast<std::size_t>(2 * (atom - 1))] = molecule.Atom(atom)->X;
      coords_[static_cast<std::size_t>(2 * (atom - 1) + 1)] = molecule.Atom(atom)->Y;
    }
  }
  std::int32_t result = -2;
  for (const auto& [bit, index] : kEntryOrder) {
    if ((options & bit) == 0 || entries_[index] == nullptr) continue;
    try {
      if (bit == kFitScaled) {
        result = reinterpret_cast<FitEntryWithParam>(entries_[index])(count, atoms_.data(), neighbours_.data(),
                                                                      coords_.data(), param);
      } else {
        result = reinterpret_cast<FitEntry>(entries_[index])(count, atoms_.data(), neighbours_.data(), coords_.data());
      }
    } catch (...) {
      result = -2;
    }
    break;
  }
  if (result < 0) return false;
  for (int atom = 1; atom <= count; ++atom) {
    molecule.Atom(atom)->X = coords_[static_cast<std::size_t>(2 * (atom - 1))];
    molecule.Atom(atom)->Y = coords_[static_cast<std::size_t>(2 * (atom - 1) + 1)];
  }
  molecule.SetFloatCoordsFlag(false);
  return true;
}

bool ReadCleanLibSetting(std::string_view name, std::filesystem::path& path) {
  std::string value;
  ReadProfileStr(kCleanSection, name, "", kDefaultProfile, value);
  path = value;
  return !value.empty();
}

std::filesystem::path CleanLibPath(const std::filesystem::path& folder, std::string_view fileName) {
  std::filesystem::path path;
  if (folder.empty() && fileName.empty()) ReadCleanLibSetting(kCleanLibKey, path);
  if (!path.empty()) return path;
  const std::filesystem::path base = folder.empty() ? sys::ProgramFolder() : folder;
  return base / (fileName.empty() ? std::string_view(kFittedCleanLibrary) : fileName);
}

TBrelcoDLL* GetCleanLibrary() {
  std::unique_ptr<TBrelcoDLL>& library = SharedLibrary();
  if (!library) {
    try {
      library = std::make_unique<TBrelcoDLL>(CleanLibPath({}, {}));
    } catch (const EFail&) {
      library.reset();
    }
  }
  return library.get();
}

void FreeCleanLibrary() { SharedLibrary().reset(); }

bool CleanLibraryAvailable() {
  if (SharedLibrary()) return true;
  const sys::ModuleHandle probe = LoadCleanModule(CleanLibPath({}, {}));
  if (probe == sys::ModuleHandle::None) return false;
  sys::FreeModule(probe);
  return true;
}

bool CleanMoleculeWith(TMolecule& molecule, TBrelcoDLL* library, bool fromScratch, float param, std::uint32_t options) {
  if (library == nullptr || molecule.Count() > kFitMaxAtoms) return false;
  for (const std::uint32_t bit : kDispatchOrder) {
    if ((options & bit) == 0) continue;
    try {
      return library->Calculate(molecule, !fromScratch, param, bit);
    } catch (const std::exception&) {
      return false;
    }
  }
  return false;
}

bool CleanXY1(TMolecule& molecule, bool fromScratch) {
  return CleanMoleculeWith(molecule, GetCleanLibrary(), fromScratch, 1.0f, kFitLayOutAnew);
}

bool CleanXY2(TMolecule& molecule, bool fromScratch) {
  return CleanMoleculeWith(molecule, GetCleanLibrary(), fromScratch, 1.0f, kFitMirroring);
}

bool CleanXY3(TMolecule& molecule, bool fromScratch) {
  return CleanMoleculeWith(molecule, GetCleanLibrary(), fromScratch, 1.0f, kFitTurning);
}

}  // namespace ventrolo
