// Which peaks of a 2D spectrum belong to which atoms of its structure. An atom is its number and a
// qualifier (which identify it) with a display label ("?" when missing); an atom left open in one
// dimension is number -1 labelled "?". The list holds, per dimension, peaks to atoms and atoms to peaks,
// peaks to atom pairs and pairs to peaks, and a flat sorted list of assignments. Every change keeps both
// directions of a map in step.
//
// Stored form: six nested marked blocks, the newest fields innermost and first:
//   B1 { B2 { B3 { B4 { B5 { B6 {} assignments } the six maps } older peak to pairs, older pair to peaks }
//   older dimension 2 peak to atoms, atom to peaks } older dimension 1 peak to atoms, atom to peaks }
// The depth to which the blocks hold data tells a reader what the writer knew; what is missing is made
// from the older lists. Numbers are 32 bits, texts 16-bit-length texts, except in the older lists.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "spectra/twod/d2_map_list.h"

namespace ventrolo {

inline constexpr std::int32_t kOpenAtom = -1;
inline constexpr std::string_view kUnknownLabel = "?";

struct TD2NAtom {
  std::int32_t Atom = 0;
  std::string Qualifier;
  static int Order(const TD2NAtom& a, const TD2NAtom& b) { return OrderBy(a.Atom, b.Atom, a.Qualifier, b.Qualifier); }
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2NAtom> Load(TBaseStream& stream);
};
using TD2NAtomList = TD2MapList<TD2NAtom>;

struct TD2NAtomNAtom {
  std::int32_t Atom1 = 0;
  std::string Qualifier1;
  std::int32_t Atom2 = 0;
  std::string Qualifier2;
  static int Order(const TD2NAtomNAtom& a, const TD2NAtomNAtom& b) {
    return OrderBy(a.Atom1, b.Atom1, a.Atom2, b.Atom2, a.Qualifier1, b.Qualifier1, a.Qualifier2, b.Qualifier2);
  }
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2NAtomNAtom> Load(TBaseStream& stream);
};
using TD2NAtomNAtomList = TD2MapList<TD2NAtomNAtom>;

struct TD2NAtomNAtom2Peaks {
  std::int32_t Atom1 = 0;
  std::string Label1 = "?";
  std::string Qualifier1;
  std::int32_t Atom2 = 0;
  std::string Label2 = "?";
  std::string Qualifier2;
  TD2SortedIntegerColl Peaks;
  static int Order(const TD2NAtomNAtom2Peaks& a, const TD2NAtomNAtom2Peaks& b) {
    return OrderBy(a.Atom1, b.Atom1, a.Atom2, b.Atom2, a.Qualifier1, b.Qualifier1, a.Qualifier2, b.Qualifier2);
  }
  void Transpose();
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2NAtomNAtom2Peaks> Load(TBaseStream& stream);
};

struct TD2NAtom2Peaks {
  std::int32_t Atom = 0;
  std::string Label = "?";
  std::string Qualifier;
  TD2SortedIntegerColl Peaks;
  static int Order(const TD2NAtom2Peaks& a, const TD2NAtom2Peaks& b) {
    return OrderBy(a.Atom, b.Atom, a.Qualifier, b.Qualifier);
  }
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2NAtom2Peaks> Load(TBaseStream& stream);
};

struct TD2NPeak2Atoms {
  TD2NPeak2Atoms() = default;
  TD2NPeak2Atoms(const TD2NPeak2Atoms& source) : Peak(source.Peak), Atoms(source.Atoms) {}
  std::int32_t Peak = 0;
  TD2NAtomList Atoms{1, 1};
  static int Order(const TD2NPeak2Atoms& a, const TD2NPeak2Atoms& b) { return OrderBy(a.Peak, b.Peak); }
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2NPeak2Atoms> Load(TBaseStream& stream);
};

struct TD2NPeak2NAtomNAtoms {
  TD2NPeak2NAtomNAtoms() = default;
  TD2NPeak2NAtomNAtoms(const TD2NPeak2NAtomNAtoms& source) : Peak(source.Peak), Pairs(source.Pairs) {}
  std::int32_t Peak = 0;
  TD2NAtomNAtomList Pairs{1, 1};
  static int Order(const TD2NPeak2NAtomNAtoms& a, const TD2NPeak2NAtomNAtoms& b) { return OrderBy(a.Peak, b.Peak); }
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2NPeak2NAtomNAtoms> Load(TBaseStream& stream);
};

class TD2NAtomNAtom2PeaksList : public TD2MapList<TD2NAtomNAtom2Peaks> {
 public:
  /// An existing entry keeps its labels.
  void AddPeak(std::int32_t atom1, std::string_view label1, std::string_view qualifier1, std::int32_t atom2,
               std::string_view label2, std::string_view qualifier2, std::int32_t peak);
};

class TD2NAtom2PeaksList : public TD2MapList<TD2NAtom2Peaks> {
 public:
  void AddPeak(std::int32_t atom, std::int32_t peak, std::string_view label, std::string_view qualifier);
};

class TD2NPeak2NAtomNAtomsList : public TD2MapList<TD2NPeak2NAtomNAtoms> {
 public:
  void AddPair(std::int32_t peak, std::int32_t atom1, std::string_view qualifier1, std::int32_t atom2,
               std::string_view qualifier2);
};

class TD2NPeak2AtomsList : public TD2MapList<TD2NPeak2Atoms> {
 public:
  void AddAtom(std::int32_t peak, std::int32_t atom, std::string_view qualifier);
};

struct TD2DimAssignment {
  std::int32_t Atom = kOpenAtom;
  std::string Label = "?";
  std::string Qualifier;
  /// Once 1 it stays 1.
  std::uint8_t Flag = 0;
  float Value = 0;
};

struct TD2Assignment {
  std::array<TD2DimAssignment, 2> Dims;
  std::int32_t Peak = 0;
  static int Order(const TD2Assignment& a, const TD2Assignment& b) {
    return OrderBy(a.Dims[0].Atom, b.Dims[0].Atom, a.Dims[0].Qualifier, b.Dims[0].Qualifier, a.Dims[1].Atom,
                   b.Dims[1].Atom, a.Dims[1].Qualifier, b.Dims[1].Qualifier, a.Peak, b.Peak);
  }
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2Assignment> Load(TBaseStream& stream);
};

class TD2Assignments : public TD2MapList<TD2Assignment> {
 public:
  /// An existing assignment keeps its labels and takes each flag unless it is already 1.
  TD2Assignment& Add(const TD2DimAssignment& first, const TD2DimAssignment& second, std::int32_t peak);
};

/// The label, and the qualifier in angle brackets when there is one; blanks trimmed.
std::string AtomText(std::string_view label, std::string_view qualifier);

class TD2AssignList {
 public:
  TD2AssignList() = default;
  TD2AssignList(const TD2AssignList& source);
  std::unique_ptr<TD2AssignList> Clone() const { return std::make_unique<TD2AssignList>(*this); }

  TD2NAtomNAtom2Peaks* FindPairPeaks(std::int32_t atom1, std::string_view qualifier1, std::int32_t atom2,
                                     std::string_view qualifier2) const;
  TD2NAtom2Peaks* FindAtomPeaks(std::int32_t atom, std::string_view qualifier, bool first) const;
  TD2NPeak2NAtomNAtoms* FindPeakPairs(std::int32_t peak) const;
  TD2NPeak2Atoms* FindPeakAtoms(std::int32_t peak, bool first) const;

  /// Assigns the peak in one dimension (first or second) to the atom, in both directions of the maps and
  /// in the assignments.
  void AssignAtom(std::int32_t peak, bool first, std::int32_t atom, std::string_view label, std::string_view qualifier);
  /// Assigns the peak to the pair of an atom of each dimension.
  void AssignPair(std::int32_t peak, const TD2DimAssignment& first, const TD2DimAssignment& second);

  /// "(C5, ?)(C5, H5)": the atoms of each dimension, then the pairs; empty for a peak without assignment.
  std::string AssignmentText(std::int32_t peak) const;
  /// Makes the assignments again from the maps.
  void RebuildAssignments();

  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);

  TD2NPeak2AtomsList FirstPeakAtoms;
  TD2NAtom2PeaksList FirstAtomPeaks;
  TD2NPeak2AtomsList SecondPeakAtoms;
  TD2NAtom2PeaksList SecondAtomPeaks;
  TD2NPeak2NAtomNAtomsList PeakPairs;
  TD2NAtomNAtom2PeaksList PairPeaks;
  TD2Assignments Assignments;
};

}  // namespace ventrolo
