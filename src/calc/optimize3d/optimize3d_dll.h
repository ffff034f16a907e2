// The 3D optimiser: a test that a structure is fit to be sent, the wrapper that sends it in a global memory
// block and copies the coordinates back, and the result records (a triple per atom, then the hydrogens the
// optimiser added, each with the atom it is bound to) through which a 3D result reaches a drawn molecule.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/module/calc_module.h"
#include "calc/optimize3d/optimizer_entries.h"

namespace ventrolo {

class TBaseStream;
class TEdMol;
class TMolecule;
class T3DCoordMolecule;

/// The most atoms, hydrogens included, and the most neighbours of an atom that the optimiser takes.
inline constexpr int kMax3DAtoms = 1024;
inline constexpr int kMax3DNeighbours = 12;
inline constexpr int kMax3DCharge = 4;

/// Why a structure is not fit to be sent.
enum class T3DFitness : std::uint8_t {
  Fit,
  TooManyAtoms,
  UnknownHydrogens,
  TooManyNeighbours,
  SeveralFragments,
  ChargeOutOfRange,
  NotCopied,
};

std::filesystem::path Get3DOptimizerPath(const std::filesystem::path& folder = {});
bool Optimizer3DExists(const std::filesystem::path& folder = {});

/// The first failure of the structure, in the order of the checks.
T3DFitness Check3DFitness(const TMolecule& molecule);
/// The message of a failure; empty for Fit.
std::string FitnessMessage(T3DFitness fitness);
/// Check3DFitness, the failure shown in an error box when showErrors is set.
bool CheckMoleculeFor3DOptimization(const TMolecule& molecule, bool showErrors);

/// Target's block takes source's triples: all of them with wholeSource, else as many as both have.
void CopyCoordinates3D(const T3DCoordMolecule* source, T3DCoordMolecule* target, bool wholeSource);

/// One atom of a 3D result; attachedTo is, for an added atom, the number (from 1) of the atom it is bound to.
struct T3DAtomInfo4Ventrolo {
  float X = 0;
  float Y = 0;
  float Z = 0;
  std::int32_t AttachedTo = 0;
};

/// The atoms of a 3D result: first those sent, in order, then those the optimiser added.
struct T3DMolInfo4Ventrolo {
  std::vector<T3DAtomInfo4Ventrolo> Atoms;

  /// Inside one stream block: a count, then X, Y, Z (32-bit floats) and attachedTo for each; raises
  /// EBaseStream or EFail for a damaged block or a count that the block cannot hold.
  static T3DMolInfo4Ventrolo Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  /// The result of an optimisation whose first sentCount atoms are those sent; an added atom's partner is its
  /// first neighbour.
  static T3DMolInfo4Ventrolo FromResult(const T3DCoordMolecule& result, int sentCount);
};

/// The drawn molecule's atoms take the records' coordinates. While the editor's preference asks for them, the
/// hydrogens that the optimiser added are drawn too, each bound to its partner with the partner's size and
/// styles and selected when the first atom is; one that would leave its partner with a wrong valence or
/// another charge is taken back. Nothing changes, and the answer is false, when the list holds fewer records
/// than the molecule has atoms.
bool Apply3DMolInfo(TEdMol& molecule, const T3DMolInfo4Ventrolo& info);

class T3DOptimizeDLL {
 public:
  /// A library that does not load leaves the wrapper without entries.
  explicit T3DOptimizeDLL(const std::filesystem::path& folder = {});

  bool Loaded() const { return module_.Loaded(); }
  std::string GetLastErrorText() const;
  /// The molecule's triples for the atoms sent; false, with them unchanged, when the library lacks the entry,
  /// refuses, answers fewer atoms than were sent or fails. result, when given, takes the whole answer.
  bool Optimize(T3DCoordMolecule& molecule, std::uintptr_t ownerWindow,
                std::unique_ptr<T3DCoordMolecule>* result = nullptr);

 private:
  TCalcModule module_;
  optimizer_entries::GetVersionFn getVersion_ = nullptr;
  optimizer_entries::MolOptimize3DFn optimize_ = nullptr;
  optimizer_entries::GetLastErrorFn getLastError_ = nullptr;
  optimizer_entries::MolOptimize3DFileFileFn optimizeFile_ = nullptr;
};

}  // namespace ventrolo
