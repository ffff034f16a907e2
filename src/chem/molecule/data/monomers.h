// Polymer units of a molecule: the atoms of a repeating unit with its labels, bracket lines and the units
// nested inside it. A molecule's collection and the nested collections of its units form a forest: a
// unit whose atoms all lie inside another unit is held by that unit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/collection.h"
#include "chem/molecule/data/atoms_list.h"

namespace ventrolo {

/// One bracket line of a unit, from (X1, Y1) to (X2, Y2).
struct TMolDataBracket {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

class TMolDataBrackets : public TColl<TMolDataBracket> {
 public:
  TMolDataBrackets();
  /// Raises EFail for no source.
  explicit TMolDataBrackets(const TMolDataBrackets* source);
  /// Reads one block (any tag) holding the collection.
  explicit TMolDataBrackets(TBaseStream& stream);

  void StoreBlock(TBaseStream& stream) const;
  void AddBracket(float x1, float y1, float x2, float y2);
  bool GetBracket(int index, float& x1, float& y1, float& x2, float& y2) const;
  /// "(X1 Y1 X2 Y2)" for every bracket, without separators.
  std::string AsText() const;

 protected:
  std::unique_ptr<TMolDataBracket> GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TMolDataBracket* item) const override;
};

class TMolDataMonomers;

/// Bracket style of a unit.
inline constexpr std::uint8_t kDefaultBracketType = 1;
inline constexpr std::int32_t kNotSet = -1;

class TMolDataMonomer : public TMolDataAtomsList {
 public:
  TMolDataMonomer();
  explicit TMolDataMonomer(TBaseStream& stream);
  /// Copies atoms (without zeros), labels, numbers, brackets and nested units.
  TMolDataMonomer(const TMolDataMonomer& source);
  TMolDataMonomer& operator=(const TMolDataMonomer&) = delete;
  ~TMolDataMonomer() override;

  void Store(TBaseStream& stream) const override;
  /// The list, then ",TL=…,BL=…,BR=…,LB=…,BT=…,DS=…" for the fields that are set.
  std::string AsText() const override;

  void AddBracket(float x1, float y1, float x2, float y2);
  bool GetBracket(int index, float& x1, float& y1, float& x2, float& y2) const;
  int BracketCount() const { return Brackets ? Brackets->Count() : 0; }
  /// "?" without labels, else TopLabel + "/" + BottomLabel.
  std::string LabelText() const;
  /// The nested units, created on first use.
  TMolDataMonomers& GetNested();
  /// A mark table over the atoms 0..atomCount: `mark` on the atoms of this unit that no nested unit
  /// holds, 0 elsewhere.
  std::vector<std::int32_t> OwnAtomMarks(int atomCount, std::int32_t mark) const;

  std::string TopLabel;     ///< connectivity text of the unit
  std::string BottomLabel;  ///< type, subtype and count of the unit, such as "n"
  std::int32_t StyleCode = kNotSet;
  std::unique_ptr<TMolDataBrackets> Brackets;
  std::int32_t LabelBracket = kNotSet;  ///< the bracket at which the labels are drawn
  std::uint8_t BracketType = kDefaultBracketType;
  std::unique_ptr<TMolDataMonomers> Nested;  ///< not streamed
};

class TMolDataMonomers : public TColl<TMolDataMonomer> {
 public:
  TMolDataMonomers();
  /// A copy of each unit, in order.
  explicit TMolDataMonomers(const TMolDataMonomers& source);
  explicit TMolDataMonomers(TBaseStream& stream);

  void StoreBlock(TBaseStream& stream) const;
  /// A new collection holding a copy of every unit of the source, placed in the forest by AddNested.
  static std::unique_ptr<TMolDataMonomers> CreateNested(const TMolDataMonomers& source);
  /// Takes the unit and places it in the forest: inside a unit that holds all its atoms, around the
  /// units whose atoms it holds, or split where it overlaps other units.
  void AddNested(std::unique_ptr<TMolDataMonomer> unit);
  /// Some unit of this collection (not the nested ones) holds the atom.
  bool AnyContainsAtom(std::uint16_t atom) const;
  /// The label texts of the units holding the atom, sorted, joined by ";".
  std::string LabelsOfAtom(std::uint16_t atom) const;

 protected:
  std::unique_ptr<TMolDataMonomer> GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TMolDataMonomer* item) const override;
  std::unique_ptr<TMolDataMonomer> DuplicateItem(const TMolDataMonomer& item) override;
};

}  // namespace ventrolo
