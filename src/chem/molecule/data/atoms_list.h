// A set of atom numbers of a molecule, the common base of the data a molecule carries beside its atoms
// and bonds (polymer units, special-bond ends, spread charges). Element 0 stands for a removed atom
// until zeros are removed. The molecule rewrites the numbers when it renumbers its atoms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"

namespace ventrolo {

class TBaseStream;

class TMolDataAtomsList : public TBaseObject {
 public:
  explicit TMolDataAtomsList(int count = 0);
  /// Reads the stream form: one block (any tag) holding the atom vector.
  explicit TMolDataAtomsList(TBaseStream& stream);
  TMolDataAtomsList(const TMolDataAtomsList& source) = default;
  TMolDataAtomsList& operator=(const TMolDataAtomsList& source) = default;
  ~TMolDataAtomsList() override = default;

  /// One block with tag 0 holding the atom vector.
  virtual void Store(TBaseStream& stream) const;
  /// "[3 1 7]"; empty for an empty list. Descendants append their fields.
  virtual std::string AsText() const;
  /// Reads the list part of a text form; words that are no numbers are skipped.
  virtual void FromText(std::string_view text);

  int GetCount() const { return static_cast<int>(atoms_.size()); }
  void SetCount(int count) { atoms_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), 0); }
  /// The atom at a 0-based index, 0 outside.
  std::uint16_t Get(int index) const;
  void Put(int index, std::uint16_t atom);
  const std::vector<std::uint16_t>& Atoms() const { return atoms_; }

  /// Takes the source's atoms, without the zeros when asked; False for no source (the list is emptied).
  bool CopyAtoms(const TMolDataAtomsList* source, bool dropZeros);
  /// Appends the atom unless it is there; True when appended.
  bool AddAtom(std::uint16_t atom);
  bool RemoveAtom(std::uint16_t atom);
  bool ContainsAtom(std::uint16_t atom) const { return IndexOfAtom(atom) >= 0; }
  int IndexOfAtom(std::uint16_t atom) const;
  /// The atoms in ascending order, so that comparing two lists costs a sort and not their product.
  std::vector<std::uint16_t> SortedAtoms() const;
  /// Every atom of other is here; True for no other.
  bool ContainsAll(const TMolDataAtomsList* other) const;
  /// Some atom of other is here; False for no other.
  bool ContainsAny(const TMolDataAtomsList* other) const;
  void RemoveZeros();

 protected:
  void StoreAtoms(TBaseStream& stream) const;
  void LoadAtoms(TBaseStream& stream);

 private:
  std::vector<std::uint16_t> atoms_;
};

/// The key of a text form field: ",KEY=value", the comma only after something.
void AppendTextField(std::string& text, std::string_view key, std::string_view value);
/// A coordinate in a text form: "1.5", "10".
std::string CoordinateText(float value);
/// The texts sorted (equal ones kept) and joined by ";".
std::string JoinSortedTexts(std::vector<std::string> texts);

}  // namespace ventrolo
