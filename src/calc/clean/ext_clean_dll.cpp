#include "calc/clean/ext_clean_dll.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "calc/clean/brelco_dll.h"
#include "calc/clean/drawn_structure.h"
#include "chem/convert/convert_errors.h"
#include "chem/convert/ed_molecule.h"
#include "chem/molecule/bond_code.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/stereo/conf_keeper.h"
#include "chem/stereo/stereo_restore.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/clean/fragment_cleaner.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

constexpr const char* kConvertCaption = "Clean structure";

struct TLastCleaned {
  std::unique_ptr<T3DCoordMolecule> Molecule;
  int Method = 0;
};

TLastCleaned& LastCleaned() {
  static TLastCleaned last;
  return last;
}

bool SameAtom(const TAtom& a, const TAtom& b) {
  return a.Symbol == b.Symbol && a.Charge == b.Charge && a.Isotope == b.Isotope && a.HCount == b.HCount &&
         a.Radical == b.Radical;
}

/// The same atoms with the same bonds, orders and marks in the same order: the same drawing to clean
/// again. A changed bond order or charge is another structure, and the method cycle starts over.
bool SameStructure(const TMolecule& a, const TMolecule& b) {
  if (a.Count() != b.Count()) return false;
  for (int atom = 1; atom <= a.Count(); ++atom) {
    if (!SameAtom(*a.Atom(atom), *b.Atom(atom))) return false;
    for (int other = atom + 1; other <= a.Count(); ++other) {
      if (a.GetBondCode(atom, other) != b.GetBondCode(atom, other)) return false;
    }
  }
  return true;
}

std::unique_ptr<TCleanCoord> CoordsFromAtoms(const TMolecule& molecule) {
  auto coords = std::make_unique<TCleanCoord>(molecule.Count());
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    coords->SetX(atom, static_cast<float>(molecule.Atom(atom)->X));
    coords->SetY(atom, static_cast<float>(molecule.Atom(atom)->Y));
  }
  return coords;
}

/// The pairs of atoms whose wedge must be turned over so that every drawn centre keeps its configuration.
std::vector<std::pair<int, int>> WedgesToTurn(TStereoConfKeeper* keeper, const TCleanCoord& coords) {
  std::vector<std::pair<int, int>> pairs;
  if (keeper == nullptr) return pairs;
  keeper->Apply(coords);
  for (int i = 0; i < keeper->PairCount(); ++i) {
    int a = 0;
    int b = 0;
    keeper->GetPair(i, a, b);
    pairs.emplace_back(a, b);
  }
  return pairs;
}

/// The structure editor's fragment clean-up through this wrapper.
class TLibraryFragmentCleaner : public TFragmentCleaner {
 public:
  bool CleanFragment(TEdMol& fragment, const TCleanSwitches& switches) override {
    TExtCleanDLL cleaner;
    cleaner.KeepStereo = switches.KeepStereo;
    cleaner.UseLibrary = switches.Refine;
    cleaner.MethodEnabled = {switches.FullLayout, switches.GentleLayout, switches.MirroringLayout};
    return cleaner.Clean(fragment, kCleanMethodAuto);
  }
};

}  // namespace

std::unique_ptr<T3DCoordMolecule> LayoutMoleculeOf(const TDrawnStructure& drawn) {
  auto molecule = std::make_unique<T3DCoordMolecule>();
  for (const TDrawnStructure::Atom& atom : drawn.Atoms) {
    TAtom& record = molecule->AddAtom(atom.Symbol);
    record.Charge = atom.Charge;
    record.HCount = std::min(atom.Hydrogens, kMaxHCount);
    record.X = TrueRound(atom.X);
    record.Y = TrueRound(atom.Y);
  }
  const int count = molecule->Count();
  for (const TDrawnStructure::Bond& bond : drawn.Bonds) {
    const int a = bond.A + 1;
    const int b = bond.B + 1;
    if (!molecule->IsValidAtom(a) || !molecule->IsValidAtom(b) || a == b) RaiseFailForClass("TEdMolecule");
    // An atom's table holds twelve bonds; the drawing may hold more.
    if (molecule->NeighbourCount(a, true) >= kMaxNeighbours || molecule->NeighbourCount(b, true) >= kMaxNeighbours)
      RaiseFailForClass("TEdMolecule");
    molecule->SetBondCode(a, b, BondWrite::Replace, bond.Code);
  }
  molecule->SetCoordCount(count);
  for (int i = 0; i < count; ++i) {
    const TDrawnStructure::Atom& atom = drawn.Atoms[static_cast<std::size_t>(i)];
    molecule->Coords[static_cast<std::size_t>(3 * i)] = atom.X;
    molecule->Coords[static_cast<std::size_t>(3 * i + 1)] = atom.Y;
    molecule->Coords[static_cast<std::size_t>(3 * i + 2)] = atom.Z;
  }
  return molecule;
}

TExtCleanDLL::TExtCleanDLL(const std::filesystem::path& folder) : TCleanDLL(folder) {}

int TExtCleanDLL::NextEnabledMethod(int from) const {
  for (int method = std::max(from, 1); method <= kCleanMethodCount; ++method) {
    if (MethodEnabled[static_cast<std::size_t>(method - 1)]) return method;
  }
  for (int method = 1; method <= kCleanMethodCount; ++method) {
    if (MethodEnabled[static_cast<std::size_t>(method - 1)]) return method;
  }
  return kCleanMethodFull;
}

int TExtCleanDLL::ChooseMethod(const T3DCoordMolecule& molecule) {
  TLastCleaned& last = LastCleaned();
  int method = NextEnabledMethod(1);
  if (last.Molecule && SameStructure(*last.Molecule, molecule)) method = NextEnabledMethod(last.Method + 1);
  last.Molecule = T3DCoordMolecule::CreateCopy(&molecule);
  last.Method = method;
  return method;
}

bool TExtCleanDLL::CleanEdMolecule(T3DCoordMolecule& molecule, std::unique_ptr<TCleanCoord>& coords, int method) {
  if (method == kCleanMethodAuto) method = ChooseMethod(molecule);
  LastCleaned().Method = method;
  if (method == kCleanMethodFull) return TCleanDLL::Clean(molecule, coords);
  // The fitted layouts know no double-bond configuration: it is read before and imposed again after.
  TStereoCenterInfos centres;
  TStereoPairInfos pairs;
  CaptureStereoConfig(&molecule, centres, pairs);
  const bool cleaned = method == kCleanMethodGentle ? CleanXY3(molecule, false) : CleanXY2(molecule, false);
  if (!cleaned) return false;
  RestoreStereoConfig(&molecule, {}, pairs);
  coords = CoordsFromAtoms(molecule);
  return true;
}

bool TExtCleanDLL::Clean(TEdMol& mol, int method) {
  if (!IsLoaded() || mol.Atoms().Count() == 0) return false;
  ClearErrorText();
  // The editor's own conversion, in its loose form that leaves no atom out: atom i is drawn atom i, and
  // bonds go with the codes every other computation on the drawing sees.
  std::unique_ptr<TEdMolecule> molecule;
  try {
    molecule = CreateEdMoleculeFromEdMolLoose(mol, false);
  } catch (const EQORException&) {
    molecule.reset();
  }
  if (!molecule || molecule->Count() != mol.Atoms().Count()) {
    ShowMolConvertError(kConvertCaption);
    return false;
  }
  SetUseLibrary(UseLibrary);
  std::unique_ptr<TStereoConfKeeper> keeper;
  if (KeepStereo) {
    try {
      keeper = std::make_unique<TStereoConfKeeper>(*molecule);
    } catch (const EQORException&) {
      keeper.reset();
    }
  }
  std::unique_ptr<TCleanCoord> coords;
  bool applied = false;
  if (CleanEdMolecule(*molecule, coords, method) && coords && coords->Count() == molecule->Count()) {
    std::vector<std::pair<float, float>> points;
    points.reserve(static_cast<std::size_t>(coords->Count()));
    for (int n = 1; n <= coords->Count(); ++n) points.emplace_back(coords->GetX(n), coords->GetY(n));
    ApplyDrawnPositions(mol, points);
    TurnDrawnWedges(mol, WedgesToTurn(keeper.get(), *coords));
    applied = true;
  }
  SetUseLibrary(true);
  return applied;
}

void ForgetLastCleanedStructure() { LastCleaned() = {}; }

void RegisterFragmentClean() { SetFragmentCleaner(std::make_unique<TLibraryFragmentCleaner>()); }

}  // namespace ventrolo
