// The common part of the atoms and bonds of a drawn molecule: a state byte with selection, layout and
// highlight bits, the owning molecule, five work marks for the molecule's algorithms, a new flag and the
// size factor that scales the object's drawing. Also the neighbour list that every atom keeps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/base_object.h"

namespace ventrolo {

class TBaseStream;
class TEdAtom;
class TEdBond;
class TEdMol;

/// State bits of an atom or bond. The high nibble of the state byte marks which of them were changed.
enum TEdStateBit : std::uint8_t {
  /// A selection the molecule handler has set aside.
  kStateParked = 0x01,
  /// The user's selection.
  kStateSelected = 0x02,
  /// New or changed; its layout is due.
  kStateLayoutDue = 0x04,
  kStateHighlight = 0x08,
};
inline constexpr std::uint8_t kStateSelectedOrParked = kStateSelected | kStateParked;
/// What IncludeState(kStateLayoutDue) leaves on a new object.
inline constexpr std::uint8_t kNewObjectState = 0x44;
/// The selected bit and its change mark, cleared without recording anything.
inline constexpr std::uint8_t kQuietSelectionMask = 0x22;

inline constexpr int kWorkMarkCount = 5;
/// Work marks the molecule's algorithms agree on.
inline constexpr int kMarkVisit = 1;
inline constexpr int kMarkFragment = 4;

/// Size factors below this magnitude are taken as unset.
inline constexpr float kTinySizeFactor = 1e-6f;

class TEdObject : public TBaseObject {
 public:
  explicit TEdObject(TEdMol* owner);
  /// As the constructor above, then the size factor; a factor of magnitude below 1e-6 becomes 1.0.
  TEdObject(TBaseStream& stream, TEdMol* owner);
  TEdObject(const TEdObject&) = delete;
  TEdObject& operator=(const TEdObject&) = delete;

  /// Writes the size factor as a 4-byte single; atoms and bonds write their own fields after it.
  virtual void Store(TBaseStream& stream) const;
  /// The size factor to pass on to objects drawn next to this one: its own when it is drawn in the
  /// current style of its kind, else 1.0. The base answers its size factor.
  virtual float EffectiveScale() const;

  /// Owner, state, marks, new flag and size factor taken over.
  void CopyFrom(const TEdObject& source, TEdMol* newOwner);
  /// State and size factor taken over, marks cleared, new flag set.
  void CopyStateFrom(const TEdObject& source);

  void IncludeState(std::uint8_t bits);
  void ExcludeState(std::uint8_t bits);
  bool HasState(std::uint8_t bits) const { return (State & bits) != 0; }
  bool IsSelected() const { return HasState(kStateSelected); }
  /// Selected, or selected and set aside.
  bool IsFlagged() const { return HasState(kStateSelectedOrParked); }

  /// Multiplies the size factor, only while sizing by factor is on.
  void ScaleSize(float factor);
  /// TrueRound(value * size factor).
  std::int32_t ScaledSize(float value) const;

  /// Work mark 1 to 5.
  std::int32_t& Mark(int number) { return Marks[static_cast<std::size_t>(number - 1)]; }
  std::int32_t Mark(int number) const { return Marks[static_cast<std::size_t>(number - 1)]; }
  void ClearMarks() { Marks.fill(0); }

  std::uint8_t State = 0;
  /// Not owning.
  TEdMol* Owner = nullptr;
  std::array<std::int32_t, kWorkMarkCount> Marks{};
  bool IsNew = false;
  float SizeFactor = 1.0f;
};

/// The entries around one atom: the bonds that touch it and, between AddExtraNeighbours and the next
/// RebuildNeighbours, atoms tied to it by links. Owns nothing. The first few entries are held in place, so that
/// most atoms need no heap block for them.
class TEdNeibs : public TBaseObject {
 public:
  explicit TEdNeibs(TEdAtom* owner) : Owner(owner) {}

  int Count() const { return count_; }
  void Clear();
  void Add(TEdBond* bond) { Append({bond, nullptr}); }
  void AddAtom(TEdAtom* atom) { Append({nullptr, atom}); }
  /// Removes every entry of that bond.
  void Remove(const TEdBond* bond);
  void RemoveAtom(const TEdAtom* atom);
  /// The bond of the entry; null for an atom entry or an index out of range.
  TEdBond* BondAt(int index) const;
  /// An atom entry itself; for a bond, its end that is not the owner.
  TEdAtom* NeighbourAt(int index) const;

  TEdAtom* Owner;

 private:
  struct TEntry {
    TEdBond* bond;
    TEdAtom* atom;
  };
  /// Enough for every atom of an ordinary structure.
  static constexpr int kInPlaceEntries = 4;

  void Append(TEntry entry);
  /// Removes the entries that match; the rest keep their order.
  template <typename Match>
  void RemoveIf(Match match);
  const TEntry* Entries() const { return overflow_.empty() ? inPlace_.data() : overflow_.data(); }

  std::array<TEntry, kInPlaceEntries> inPlace_{};
  /// Holds every entry once more than kInPlaceEntries were added, until the list is empty again.
  std::vector<TEntry> overflow_;
  int count_ = 0;
};

/// The charge as drawn at atoms and rings: the magnitude when it is 2 or more, then "+" or "-"; "0" for 0.
std::string FormatChargeText(int charge);

}  // namespace ventrolo
