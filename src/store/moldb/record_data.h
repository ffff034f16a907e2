// The data of a database record: its values, each a text under a 16-bit field ID, kept sorted by ID; and
// the fields of a database, a list of the same kind whose items are the field names with their
// attributes and display numbers. Field IDs only grow: the list keeps the highest ID it ever handed out.
//
// Stream forms (little-endian):
//   value          SmallInt ID, the text (16-bit length and characters)
//   record         byte 0, then the sorted-collection form of its values
//   field          flags byte (1 FlagA, 2 Mergeable, 4 MergeLocked, 16 Hidden, 32 IsTable, 64 FlagG; 8 is
//                  written 0), the value form, SmallInt Number
//   field list     byte 0: the record form (old lists; fields numbered in ID order); byte 1: the collection
//                  of fields; byte 3: a framed piece (kind bit 0: extended data follow) holding byte 0, the
//                  collection of fields, DWord LastID, an empty framed piece and, with bit 0, a block of
//                  the count and, per field with extended data, its index and its extended block.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/collection.h"
#include "base/mem_stream.h"

namespace ventrolo {

class TDBDataItem {
 public:
  TDBDataItem(std::int32_t id, std::string_view value) : Value(value), ID(id) {}
  TDBDataItem(const TDBDataItem& source);
  TDBDataItem& operator=(const TDBDataItem&) = delete;
  virtual ~TDBDataItem() = default;
  /// An item in the value form.
  static std::unique_ptr<TDBDataItem> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  const std::string& GetValue() const { return Value; }
  /// Replaces the value and resets the owner's state and cache when it differs.
  void SetValue(std::string_view value);

  std::uint8_t State = 0;
  /// Binary data kept with the value; not part of the stream form.
  std::unique_ptr<TMemStream> Data;
  std::int32_t Cache = 0;
  std::string Value;
  std::int32_t ID = 0;
  /// Left out when the collection is stored, unless it is asked to keep such items.
  bool Temporary = false;
};

class TDBData : public TSortedColl<TDBDataItem, std::int32_t> {
 public:
  TDBData() : TSortedColl(10, 10) {}
  TDBData(const TDBData& source) : TDBData() { Assign(&source, false); }
  ~TDBData() override = default;

  /// The record form; clears Modified.
  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) const override { StoreRecord(stream, false); }
  void StoreRecord(TBaseStream& stream, bool keepTemporary) const;

  using TSortedColl::Assign;
  /// Copies every item of the source (temporary ones only when asked), or marks the record modified
  /// when there is none.
  void Assign(const TDBData* source, bool skipTemporary);
  bool HasTemporary() const;

  void SetModified(bool value);
  /// Told after each change; kinds that watch a record override it.
  virtual void Changed() {}
  virtual std::int32_t MaxID();
  std::int32_t NewID() { return MaxID() + 1; }

  struct PutOptions {
    bool addIfAbsent = true;
    bool notify = true;
    bool allowEmpty = false;
  };
  /// Sets the value under the ID: an empty value removes the item (null); the same value changes nothing
  /// (null); a new value is the item answered. An absent item is added when asked to.
  virtual TDBDataItem* Put(std::int32_t id, std::string_view value, PutOptions options);
  /// The ID of the first item equal to the value without regard to case, or of a new item; -1 otherwise.
  virtual std::int32_t IDOfValue(std::string_view value, bool addIfAbsent);
  virtual TDBDataItem* ItemByID(std::int32_t id, bool addIfAbsent);
  std::string ValueByID(std::int32_t id) const;
  TDBDataItem* FindByValue(std::string_view value) const;

  bool Modified = false;

 protected:
  std::int32_t KeyOf(const TDBDataItem& item) const override { return item.ID; }
  Slot GetItem(TBaseStream& stream) override { return TDBDataItem::Load(stream); }
  void PutItem(TBaseStream& stream, const TDBDataItem* item) const override { item->Store(stream); }
  Slot DuplicateItem(const TDBDataItem& item) override { return std::make_unique<TDBDataItem>(item); }
  /// The item that a new ID or name gets.
  virtual Slot NewItem(std::int32_t id, std::string_view value) { return std::make_unique<TDBDataItem>(id, value); }
  void StoreItems(TBaseStream& stream, std::uint8_t lead, bool keepTemporary) const;
  /// Inserts and tells: Modified, then Changed when notify.
  TDBDataItem* InsertNew(Slot item, bool notify);
};

class TDBDataNames;

/// The field of a database: its name in Value, its display number and its attributes.
class TDBDataName : public TDBDataItem {
 public:
  TDBDataName(std::int32_t id, std::string_view name, std::int32_t number) : TDBDataItem(id, name), Number(number) {}
  TDBDataName(const TDBDataName& source);
  static std::unique_ptr<TDBDataName> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  void LoadExtended(TBaseStream& stream);
  void StoreExtended(TBaseStream& stream) const;
  /// The attributes, not the extra text, its kind or the number.
  void CopyAttributes(const TDBDataName& source);
  bool IsSameField(const TDBDataName* other) const;
  bool SameAttributes(const TDBDataName& other) const;
  bool HasExtended() const { return FlagX || HasExtraText; }

  std::string ExtraText;
  bool HasExtraText = false;
  bool IsTable = false;
  std::uint8_t ExtraKind = 0;
  std::int32_t Number = 0;
  bool FlagA = true;
  /// Values of the field may be merged into other records and replaced.
  bool Mergeable = true;
  bool MergeLocked = false;
  bool Hidden = false;
  bool FlagX = false;
  bool FlagG = false;
};

class TDBDataNames : public TDBData {
 public:
  TDBDataNames() = default;
  TDBDataNames(const TDBDataNames& source, bool skipHidden) : TDBDataNames() { Assign(&source, skipHidden); }

  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) const override { StoreNames(stream, false); }
  void StoreNames(TBaseStream& stream, bool keepTemporary) const;
  using TDBData::Assign;
  void Assign(const TDBDataNames* source, bool skipHidden);

  std::int32_t MaxID() override;
  void SetLastID(std::int32_t value) { LastID = value; }
  TDBDataItem* Put(std::int32_t id, std::string_view value, PutOptions options) override;
  std::int32_t IDOfValue(std::string_view value, bool addIfAbsent) override;
  TDBDataItem* ItemByID(std::int32_t id, bool addIfAbsent) override;
  std::int32_t MaxNumber() const;
  /// The field of that name (without regard to case), added when absent; a new field takes the number
  /// unless it is kNextNumber.
  TDBDataName* AddField(std::string_view name, std::int32_t number = kNextNumber);
  TDBDataName* FindSameField(const TDBDataName& field, bool addIfAbsent);
  /// The first table field of the name, or of the table name that the text table names.
  TDBDataName* FindTableField(std::string_view textOrName, bool isName) const;
  TDBDataName* FieldAt(int index) const { return ValidIndex(index) ? Name(index) : nullptr; }
  TDBDataName* FieldByID(std::int32_t id) const;
  /// The fields by display number (equal numbers in ID order).
  std::vector<TDBDataName*> FieldsInOrder(bool skipHidden, bool keepTables) const;
  bool HasExtendedFields() const { return CountExtended() > 0; }
  int CountExtended() const;

  static constexpr std::int32_t kNextNumber = 2147483647;

  std::int32_t LastID = 0;
  std::int32_t Reserved1 = 0;
  std::int32_t Reserved2 = 0;
  bool NewFormat = true;

 protected:
  Slot GetItem(TBaseStream& stream) override { return TDBDataName::Load(stream); }
  void PutItem(TBaseStream& stream, const TDBDataItem* item) const override {
    static_cast<const TDBDataName*>(item)->Store(stream);
  }
  Slot DuplicateItem(const TDBDataItem& item) override {
    return std::make_unique<TDBDataName>(static_cast<const TDBDataName&>(item));
  }
  Slot NewItem(std::int32_t id, std::string_view value) override {
    return std::make_unique<TDBDataName>(id, value, MaxNumber() + 1);
  }

 private:
  TDBDataName* Name(int index) const { return static_cast<TDBDataName*>(At(index)); }
  void LoadPlainRecord(TBaseStream& stream);
  void LoadFramed(TBaseStream& stream);
};

/// What a merge takes over.
struct MergeOptions {
  /// Values present in the target are replaced.
  bool overwrite = false;
  /// Fields are merged whatever their merge attributes say.
  bool force = false;
  /// Empty source values are carried too.
  bool includeEmpty = false;
};

/// Merges the source record's values into the target record, field by field through the two field
/// lists; a filter, when given, names the fields taken. False when a list or the source is missing.
/// The target is marked modified and told once when a value of it changed.
bool MergeRecord(TDBData& target, const TDBData* source, TDBDataNames* sourceFields, TDBDataNames* targetFields,
                 MergeOptions options, const std::set<std::string>* filter);
/// Merges the named fields (upper-case filter): values present are replaced only when forced, and with
/// force the named fields of the source are ensured first so that empty values are carried too.
bool MergeNamed(TDBData& target, TDBData* source, TDBDataNames* sourceFields, TDBDataNames* targetFields,
                std::span<const std::string> names, bool force);

/// The value of the field of that name: its ID through the field list (added when absent) and Put.
TDBDataItem* SetFieldValue(TDBData& record, std::string_view fieldName, std::string_view value, TDBDataNames* fields);
/// Makes sure the record has an item (maybe empty) for the field of that name.
void EnsureField(TDBData& record, TDBDataNames* fields, std::string_view fieldName);

/// " : " after the first character: a column of a text-table field.
bool HasTableSeparator(std::string_view text);

}  // namespace ventrolo
