// Stereo descriptors turned into drawing: a requested handedness at a tetrahedral centre becomes a wedge
// on one chosen bond, a requested arrangement at a double bond becomes moved substituents, and the whole
// stereo configuration of a molecule is captured before new coordinates and restored after them.
//
// Descriptors here are "M" and "P": handedness and arrangement with the ligands ranked by their rank marks
// (tag 3), which capture and restore set to the atom numbers; they are no CIP letters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/stereo/code_element.h"

namespace ventrolo {

class TMolecule;
class TStereoEngine;

/// Requested centre codes with a meaning of their own.
namespace restore_code {
inline constexpr int kCentrePlus = 1;
inline constexpr int kCentreMinus = 2;
inline constexpr int kOpposite = 3;
inline constexpr int kSameSide = 4;
inline constexpr int kSameSideAlternative = 20;
inline constexpr int kUndefinedCentre = 56;  ///< a wavy bond
}  // namespace restore_code

/// The handedness sign of a centre code: +1, -1 or 0.
int StereoDirectionSign(int code);

/// Realises a handedness at a tetrahedral centre by a wedge on one chosen bond.
class TRSStereoCenter {
 public:
  /// Raises EFail when the atom is no centre of four ligands.
  TRSStereoCenter(TMolecule& molecule, int code, int atom);
  ~TRSStereoCenter();
  TRSStereoCenter(const TRSStereoCenter&) = delete;
  TRSStereoCenter& operator=(const TRSStereoCenter&) = delete;

  /// True when the drawing now has the requested sign.
  bool Apply(int requestedSign, int preferredAtom);
  /// The sign of the drawing: +1, -1 or 0.
  int CurrentSign();
  /// Orders the four ligands by how well their bonds take a wedge, best first.
  void RankLigands();
  /// The ligand atoms in their present order; 0 for an implicit hydrogen.
  std::vector<int> LigandAtoms() const;

 private:
  struct Slot {
    int Atom = 0;
    std::int32_t Keys[10] = {};
  };
  void WriteMark(int target, std::int32_t mark);

  TMolecule& molecule_;
  int atom_;
  int code_;
  std::unique_ptr<TStereoEngine> engine_;
  std::unique_ptr<TCodeElement> centre_;
  Slot slots_[4];
};

/// Realises an arrangement at a double bond by moving the substituents of one end.
class TSGStereoBond {
 public:
  /// Raises EFail when the atom has no single double bond of code 2 or 6 or the ends do not fit.
  TSGStereoBond(TMolecule& molecule, int code, int atom);
  ~TSGStereoBond();
  TSGStereoBond(const TSGStereoBond&) = delete;
  TSGStereoBond& operator=(const TSGStereoBond&) = delete;

  /// True when the drawing has, or now has, the requested arrangement.
  bool Apply();
  int Atom1() const { return atom1_; }
  int Atom2() const { return atom2_; }

 private:
  TMolecule& molecule_;
  int code_;
  int atom1_ = 0;
  int atom2_ = 0;
  std::unique_ptr<TStereoEngine> engine_;
  std::unique_ptr<TCodeElement> end1_;
  std::unique_ptr<TCodeElement> end2_;
};

/// Tag 5 around a centre before a wedge is chosen: 9 for neighbours that are stereo centres, else 11.
void MarkStereoNeighbourhood(TMolecule& molecule, int atom);

struct TJCAMPStereoCenterInfo {
  int Atom = 0;
  std::string Descriptor;
};
struct TJCAMPStereoPairInfo {
  int Atom1 = 0;  ///< the smaller
  int Atom2 = 0;
  std::string Descriptor;
};
using TStereoCenterInfos = std::vector<TJCAMPStereoCenterInfo>;
using TStereoPairInfos = std::vector<TJCAMPStereoPairInfo>;

/// Every stereo centre and stereo double bond of the drawing with its descriptor; false for no molecule.
bool CaptureStereoConfig(const TMolecule* molecule, TStereoCenterInfos& centres, TStereoPairInfos& pairs);
/// Applies captured descriptors to new coordinates; false when one could not be realised. Resets the
/// floating coordinates to the integer ones.
bool RestoreStereoConfig(TMolecule* molecule, const TStereoCenterInfos& centres, const TStereoPairInfos& pairs);

// Geometry of the drawing (integer coordinates).
int StereoSign(double value);
/// The angle at a between the arms toward b and c, 0 to 180 degrees.
double BondAngleDeg(const TMolecule& molecule, int a, int b, int c);
/// The direction from a toward b, 0 to 360 degrees from the positive x axis.
double BondDirectionDeg(const TMolecule& molecule, int a, int b);
/// Turns the marked atoms about the centre by the angle (degrees).
void RotateMarkedAtoms(TMolecule& molecule, const std::vector<bool>& marks, int centre, double angleDeg);
/// Mirrors the marked atoms across the line from the centre through the reference, their marks turned.
void MirrorMarkedAtoms(TMolecule& molecule, int centre, int reference, const std::vector<bool>& marks);
/// Marks the start atom and everything reached from it; the excluded atom is left out of the first step.
void MarkFragment(const TMolecule& molecule, int start, int exclude, std::vector<bool>& marks);
void InvertMarkedStereoBonds(TMolecule& molecule, const std::vector<bool>& marks);
bool IsRingAtom(const TMolecule& molecule, int atom);

}  // namespace ventrolo
