// Resource identifiers: a resource of the program is named either by a 16-bit number or by a text name.
// Identifiers have an order (numbers first, by value; then names, byte by byte), a text form ("#12" for
// a number, the name itself for a name) and a sorted set, whose text form ("#5|#120|OPEN") settings keep.
// The external resource index lets resource data come from outside files instead of the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/collection.h"

namespace ventrolo {

class TResId {
 public:
  /// The empty identifier: the number 0.
  TResId() = default;
  TResId(std::uint16_t number) : number_(number) {}  // NOLINT: a number stands where an identifier does.
  /// A name; the empty name gives the number 0.
  static TResId Named(std::string_view name);
  /// A name given in UTF-16, turned into the code page first.
  static TResId NamedWide(std::u16string_view name);

  bool IsName() const { return isName_; }
  /// True for a number other than 0.
  bool IsInt() const { return !isName_ && number_ != 0; }
  bool IsEmpty() const { return !isName_ && number_ == 0; }
  /// The number; 0 for a name.
  std::uint16_t Int() const { return isName_ ? 0 : number_; }
  /// The name; empty for a number.
  const std::string& Name() const { return name_; }

  bool operator==(const TResId& other) const = default;

 private:
  std::uint16_t number_ = 0;
  bool isName_ = false;
  std::string name_;
};

/// Below, equal to or above 0: numbers by value before any name, names byte by byte.
int CompareResId(const TResId& a, const TResId& b);
/// "#" and the number ("#0" for the empty identifier), or the name.
std::string ResIdToStr(const TResId& id);
/// The empty identifier for a blank text; "#" and a number of 0..65535 (blanks around it allowed) give that
/// number; any other text is a name holding the whole, untrimmed text.
TResId StrToResId(std::string_view text);

/// A sorted set of identifiers without duplicates.
class TWinIDColl : public TSortedColl<TResId> {
 public:
  explicit TWinIDColl(int limit = 5, int delta = 5) : TSortedColl<TResId>(limit, delta) {}

  int Compare(const TResId& a, const TResId& b) const override { return CompareResId(a, b); }

  bool FindId(std::uint16_t id, int& position) const { return Search(TResId(id), position); }
  void AddId(std::uint16_t id) { AddResId(TResId(id)); }
  /// Inserts the identifier at its place; nothing when an equal one is there.
  void AddResId(TResId id);
  void RemoveId(std::uint16_t id) { RemoveResId(TResId(id)); }
  void RemoveResId(const TResId& id);
  /// Adds the identifier when `present`, else removes it.
  void SetResId(TResId id, bool present);
  bool Contains(const TResId& id) const;

  /// The text forms joined by "|"; empty for nullptr or an empty set.
  static std::string ToText(const TWinIDColl* ids);
};

/// Splits the text at "|" (runs of "|" count as one) and inserts each piece through StrToResId.
std::unique_ptr<TWinIDColl> WinIdListFromText(std::string_view text);

/// One entry of an external resource index: where the data of a resource lie in an outside file.
struct ExternalResourceEntry {
  TResId name;
  TResId type;
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
  std::filesystem::path file;

  /// Reads `size` bytes from `offset` of the file; false for a missing file, a bad position or a short read.
  bool ReadData(std::string& data) const;
};

/// Entries sorted by name; an index without entries finds nothing.
class ExternalResourceIndex {
 public:
  void Add(ExternalResourceEntry entry);
  /// Among the entries of that name, the first of that type; nullptr when there is none.
  const ExternalResourceEntry* Find(const TResId& type, const TResId& name) const;
  std::size_t Count() const { return entries_.size(); }

 private:
  std::vector<ExternalResourceEntry> entries_;
};

}  // namespace ventrolo
