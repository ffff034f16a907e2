// The older stored layout of the assignment maps, from before atoms carried a qualifier: four lists with
// atom and peak numbers in 16 bits and labels of at most 255 characters. They are read when a document
// holds nothing newer and still written beside the newer maps, for older readers.
//
//   pair to peaks   empty block; atom 1: i16; label 1: short text; atom 2: i16; label 2: short text; peaks
//   peak to pairs   empty block; peak: i16; the pairs as a sorted collection of 16-bit points (atom 1, atom 2)
//   atom to peaks   empty block; atom: i16; label: short text; peaks
//   peak to atoms   empty block; peak: i16; the atom numbers as a set of peaks is stored
#pragma once

#include <cstdint>
#include <string>

#include "spectra/twod/d2_map_list.h"

namespace ventrolo {

struct TD2NAtomNAtom2PeaksOld {
  std::int32_t Atom1 = 0;
  std::string Label1 = "?";
  std::int32_t Atom2 = 0;
  std::string Label2 = "?";
  TD2SortedIntegerColl Peaks;

  static int Order(const TD2NAtomNAtom2PeaksOld& a, const TD2NAtomNAtom2PeaksOld& b) {
    return OrderBy(a.Atom1, b.Atom1, a.Atom2, b.Atom2);
  }
  void Transpose() {
    std::swap(Atom1, Atom2);
    std::swap(Label1, Label2);
  }
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2NAtomNAtom2PeaksOld> Load(TBaseStream& stream);
};

struct TD2NPeak2NAtomNAtomsOld {
  TD2NPeak2NAtomNAtomsOld() = default;
  TD2NPeak2NAtomNAtomsOld(const TD2NPeak2NAtomNAtomsOld& source) : Peak(source.Peak) {
    Points.CopyItemsFrom(source.Points);
  }
  std::int32_t Peak = 0;
  TD2SortedPointColl Points;

  static int Order(const TD2NPeak2NAtomNAtomsOld& a, const TD2NPeak2NAtomNAtomsOld& b) {
    return OrderBy(a.Peak, b.Peak);
  }
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2NPeak2NAtomNAtomsOld> Load(TBaseStream& stream);
};

struct TD2NAtom2PeaksOld {
  std::int32_t Atom = 0;
  std::string Label = "?";
  TD2SortedIntegerColl Peaks;

  static int Order(const TD2NAtom2PeaksOld& a, const TD2NAtom2PeaksOld& b) { return OrderBy(a.Atom, b.Atom); }
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2NAtom2PeaksOld> Load(TBaseStream& stream);
};

struct TD2NPeak2AtomsOld {
  std::int32_t Peak = 0;
  TD2SortedIntegerColl Atoms;

  static int Order(const TD2NPeak2AtomsOld& a, const TD2NPeak2AtomsOld& b) { return OrderBy(a.Peak, b.Peak); }
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2NPeak2AtomsOld> Load(TBaseStream& stream);
};

class TD2NAtomNAtom2PeaksListOld : public TD2MapList<TD2NAtomNAtom2PeaksOld> {
 public:
  /// An existing entry keeps its labels.
  void AddPeak(std::int32_t atom1, std::string_view label1, std::int32_t atom2, std::string_view label2,
               std::int32_t peak);
};

class TD2NPeak2NAtomNAtomsListOld : public TD2MapList<TD2NPeak2NAtomNAtomsOld> {
 public:
  void AddPair(std::int32_t peak, std::int32_t x, std::int32_t y);
};

class TD2NAtom2PeaksListOld : public TD2MapList<TD2NAtom2PeaksOld> {
 public:
  void AddPeak(std::int32_t atom, std::int32_t peak, std::string_view label);
};

class TD2NPeak2AtomsListOld : public TD2MapList<TD2NPeak2AtomsOld> {
 public:
  void AddAtom(std::int32_t peak, std::int32_t atom);
};

}  // namespace ventrolo
