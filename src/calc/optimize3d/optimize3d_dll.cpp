#include "calc/optimize3d/optimize3d_dll.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/exceptions.h"
#include "base/gm_stream.h"
#include "base/prompt.h"
#include "chem/elements/element_table.h"
#include "chem/formula/valence.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/graph.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/mol_pref.h"
#include "system/folders.h"

namespace ventrolo {
namespace {

namespace oe = optimizer_entries;

constexpr std::uint32_t kBlockSize = 4096;
constexpr std::string_view kFitnessCaption = "Clean in 3D";
constexpr std::string_view kFailureCaption = "3D optimisation";
/// The bytes of one record of the result list.
constexpr std::int64_t kAtomInfoBytes = 16;

}  // namespace

std::filesystem::path Get3DOptimizerPath(const std::filesystem::path& folder) {
  return (folder.empty() ? sys::ProgramFolder() : folder) / oe::kLibraryFile;
}

bool Optimizer3DExists(const std::filesystem::path& folder) { return CalcModuleExists(oe::kLibraryFile, folder); }

T3DFitness Check3DFitness(const TMolecule& molecule) {
  std::unique_ptr<TMolecule> copy;
  try {
    copy = molecule.Clone();
  } catch (const std::exception&) {
    return T3DFitness::NotCopied;
  }
  if (!copy) return T3DFitness::NotCopied;
  int total = copy->Count();
  for (int atom = 1; atom <= copy->Count(); ++atom) total += copy->GetAtomHCount(atom);
  if (total > kMax3DAtoms) return T3DFitness::TooManyAtoms;
  for (int index = 1; index <= copy->Count(); ++index) {
    TAtom& atom = *copy->Atom(index);
    if (!AtomImplicitHydrogens(atom, copy.get())) return T3DFitness::UnknownHydrogens;
    if (std::abs(copy->GetAtomCharge(index)) > kMax3DCharge) return T3DFitness::ChargeOutOfRange;
    if (copy->NeighbourCount(index) + copy->GetAtomHCount(index) > kMax3DNeighbours) {
      return T3DFitness::TooManyNeighbours;
    }
  }
  if (FindFragments(*copy, {}) > 1) return T3DFitness::SeveralFragments;
  return T3DFitness::Fit;
}

std::string FitnessMessage(T3DFitness fitness) {
  switch (fitness) {
    case T3DFitness::Fit:
      return {};
    case T3DFitness::TooManyAtoms:
      return "The structure has more than 1024 atoms, counting its hydrogens: it cannot be optimised in 3D.";
    case T3DFitness::UnknownHydrogens:
      return "The hydrogens of an atom cannot be determined: check the valences before optimising in 3D.";
    case T3DFitness::TooManyNeighbours:
      return "An atom has more than 12 neighbours, counting its hydrogens: it cannot be optimised in 3D.";
    case T3DFitness::SeveralFragments:
      return "The structure consists of more than one fragment: select one structure to optimise in 3D.";
    case T3DFitness::ChargeOutOfRange:
      return "An atom carries a charge beyond -4 to +4: it cannot be optimised in 3D.";
    case T3DFitness::NotCopied:
      return "The structure could not be prepared for the 3D optimisation.";
  }
  return {};
}

bool CheckMoleculeFor3DOptimization(const TMolecule& molecule, bool showErrors) {
  const T3DFitness fitness = Check3DFitness(molecule);
  if (fitness == T3DFitness::Fit) return true;
  if (showErrors && fitness != T3DFitness::NotCopied) {
    MessageBoxFunc(WindowRef(), FitnessMessage(fitness), kFitnessCaption, mb::kIconError);
  }
  return false;
}

void CopyCoordinates3D(const T3DCoordMolecule* source, T3DCoordMolecule* target, bool wholeSource) {
  if (!source || !target) return;
  const int count = wholeSource ? source->Count() : std::min(source->Count(), target->Count());
  const int available = std::min(count, source->CoordCount());
  target->SetCoordCount(count);
  std::copy_n(source->Coords.begin(), 3 * available, target->Coords.begin());
}

T3DMolInfo4Ventrolo T3DMolInfo4Ventrolo::Load(TBaseStream& stream) {
  T3DMolInfo4Ventrolo info;
  stream.BeginReadBlock();
  const std::int32_t count = stream.ReadLong();
  if (!stream.IsOK() || count < 0 || count * kAtomInfoBytes > stream.Remaining())
    RaiseFailForClass("T3DMolInfo4Ventrolo");
  info.Atoms.resize(static_cast<std::size_t>(count));
  for (T3DAtomInfo4Ventrolo& atom : info.Atoms) {
    atom.X = stream.ReadSingle();
    atom.Y = stream.ReadSingle();
    atom.Z = stream.ReadSingle();
    atom.AttachedTo = stream.ReadLong();
  }
  if (!stream.IsOK()) RaiseFailForClass("T3DMolInfo4Ventrolo");
  stream.EndReadBlock();
  return info;
}

void T3DMolInfo4Ventrolo::Store(TBaseStream& stream) const {
  stream.BeginWriteBlock(0);
  stream.WriteLong(static_cast<std::int32_t>(Atoms.size()));
  for (const T3DAtomInfo4Ventrolo& atom : Atoms) {
    stream.WriteSingle(atom.X);
    stream.WriteSingle(atom.Y);
    stream.WriteSingle(atom.Z);
    stream.WriteLong(atom.AttachedTo);
  }
  stream.EndWriteBlock();
}

T3DMolInfo4Ventrolo T3DMolInfo4Ventrolo::FromResult(const T3DCoordMolecule& result, int sentCount) {
  T3DMolInfo4Ventrolo info;
  const int count = std::min(result.Count(), result.CoordCount());
  for (int atom = 1; atom <= count; ++atom) {
    const std::size_t at = static_cast<std::size_t>(3 * (atom - 1));
    T3DAtomInfo4Ventrolo record{result.Coords[at], result.Coords[at + 1], result.Coords[at + 2], 0};
    if (atom > sentCount && result.NeighbourCount(atom) > 0) record.AttachedTo = result.FirstNeighbour(atom);
    info.Atoms.push_back(record);
  }
  return info;
}

namespace {

/// The hydrogens of the records after the first sent ones, each bound to the atom it names.
void AddOptimizerHydrogens(TEdMol& molecule, const T3DMolInfo4Ventrolo& info, std::int32_t sent) {
  if (molecule.Owner == nullptr || sent == 0) return;
  const TElement* hydrogen = ElementTable().At(kHydrogenPosition);
  const bool selected = molecule.Atoms().At(0)->IsSelected();
  for (std::size_t k = static_cast<std::size_t>(sent); k < info.Atoms.size(); ++k) {
    const T3DAtomInfo4Ventrolo& record = info.Atoms[k];
    if (record.AttachedTo < 1 || record.AttachedTo > sent) continue;
    TEdAtom* parent = molecule.Atoms().At(record.AttachedTo - 1);
    const std::int8_t charge = parent->Charge;
    const TEdBond* first = parent->NextBond(nullptr);
    const TBondStyle* bondStyle = first != nullptr ? &first->Style() : nullptr;
    TEdAtom* atom = AddEdAtom(*molecule.Owner, hydrogen, &molecule, record.X, record.Y, record.Z, parent->SizeFactor);
    if (atom == nullptr) continue;
    atom->SetAtomStyle(parent->Style());
    TEdBond* bond = AddEdSingleBond(atom, parent, parent->SizeFactor);
    parent->CheckValence();
    if (bond == nullptr || !parent->ValenceCorrect || parent->Charge != charge) {
      if (bond != nullptr) molecule.Bonds().Free(bond);
      molecule.Atoms().Free(atom);
      parent->Charge = charge;
      parent->CheckValence();
      continue;
    }
    if (bondStyle != nullptr) bond->SetBondStyle(bondStyle);
    if (selected) {
      atom->IncludeState(kStateSelected);
      bond->IncludeState(kStateSelected);
    }
    atom->Refresh();
    parent->Refresh();
  }
}

}  // namespace

bool Apply3DMolInfo(TEdMol& molecule, const T3DMolInfo4Ventrolo& info) {
  const std::int32_t count = molecule.Atoms().Count();
  if (static_cast<std::int64_t>(info.Atoms.size()) < count) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    TEdAtom* atom = molecule.Atoms().At(i);
    const T3DAtomInfo4Ventrolo& record = info.Atoms[static_cast<std::size_t>(i)];
    atom->X = record.X;
    atom->Y = record.Y;
    atom->Z = record.Z;
  }
  if (GetMolPref().DrawOptimizerHydrogens) AddOptimizerHydrogens(molecule, info, count);
  return true;
}

T3DOptimizeDLL::T3DOptimizeDLL(const std::filesystem::path& folder) : module_(oe::kLibraryFile, folder) {
  getVersion_ = module_.Entry<oe::GetVersionFn>("GetVersion");
  optimize_ = module_.Entry<oe::MolOptimize3DFn>("MolOptimize3D");
  getLastError_ = module_.Entry<oe::GetLastErrorFn>("GetLastError");
  optimizeFile_ = module_.Entry<oe::MolOptimize3DFileFileFn>("MolOptimize3D_File_File");
}

std::string T3DOptimizeDLL::GetLastErrorText() const {
  if (!module_.Loaded()) return std::string("Unable to load library ") + oe::kLibraryFile;
  std::vector<char> buffer(oe::kTextBufferSize, '\0');
  if (CallEntry<std::uint8_t>(getLastError_, 0, buffer.data(), oe::kTextBufferSize - 1) == 0) return {};
  return BufferText(buffer.data(), buffer.size());
}

bool T3DOptimizeDLL::Optimize(T3DCoordMolecule& molecule, std::uintptr_t ownerWindow,
                              std::unique_ptr<T3DCoordMolecule>* result) {
  if (!optimize_) return false;
  try {
    auto record = TSDFMolecule::CreateWithCoords(molecule);
    const auto text = record ? SDFMoleculeToText(record.get(), sd_text_option::kNoSizeAndKekule) : std::nullopt;
    if (!text) return false;
    TGMStream block(kBlockSize, kBlockSize);
    block.Write(text->data(), text->size());
    if (!block.IsOK()) return false;
    if (CallEntry<std::uint8_t>(optimize_, 0, static_cast<std::uintptr_t>(block.Handle()), ownerWindow) == 0) {
      block.FreeBlock();
      return false;
    }
    std::string answer;
    block.WithData(
        [&](const std::byte* data, std::uint32_t size) { answer.assign(reinterpret_cast<const char*>(data), size); });
    block.FreeBlock();
    auto optimised = MoleculeFromSDText(answer, sd_text_option::kNoSizeAndKekule);
    if (!optimised) return false;
    auto coords = T3DCoordMolecule::CreateFromMolecule(optimised.get());
    optimised->GetCoordsTo(*coords);
    // A reply that lost atoms is no answer: the molecule keeps every coordinate it had.
    if (coords->Count() < molecule.Count() || coords->CoordCount() < molecule.Count()) return false;
    CopyCoordinates3D(coords.get(), &molecule, false);
    if (result) *result = std::move(coords);
    return true;
  } catch (const std::exception& error) {
    MessageBoxFunc(WindowRef(), fmt::format("The 3D optimisation failed: {}", error.what()), kFailureCaption,
                   mb::kIconError);
    return false;
  }
}

}  // namespace ventrolo
