#include "store/moldb/record_data.h"

#include <algorithm>

#include "base/strings.h"
#include "store/framed_record.h"
#include "store/lmdoc/string_table.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kPlainItems = 0;
constexpr std::uint8_t kNameItems = 1;
constexpr std::uint8_t kFramedNames = 3;
constexpr std::uint8_t kFramedBit = 2;
constexpr std::uint8_t kHasExtendedData = 1;

constexpr std::uint8_t kFieldFlagA = 1;
constexpr std::uint8_t kFieldMergeable = 2;
constexpr std::uint8_t kFieldMergeLocked = 4;
constexpr std::uint8_t kFieldHidden = 16;
constexpr std::uint8_t kFieldTable = 32;
constexpr std::uint8_t kFieldFlagG = 64;

constexpr std::uint8_t kExtFlagX = 1;
constexpr std::uint8_t kExtText = 2;
constexpr std::uint8_t kExtKind = 4;

/// The kind byte that an extended block without one gives.
constexpr std::uint8_t kDefaultExtraKind = 0;

}  // namespace

// ---- Values ------------------------------------------------------------------------------------------

TDBDataItem::TDBDataItem(const TDBDataItem& source) : Value(source.Value), ID(source.ID), Temporary(source.Temporary) {
  if (source.Data) {
    Data = std::make_unique<TMemStream>(source.Data->GetMemory());
  }
}

std::unique_ptr<TDBDataItem> TDBDataItem::Load(TBaseStream& stream) {
  const std::int16_t id = stream.ReadSmallInt();
  std::string value = stream.ReadStr();
  return std::make_unique<TDBDataItem>(id, value);
}

void TDBDataItem::Store(TBaseStream& stream) const {
  stream.WriteSmallInt(static_cast<std::int16_t>(ID));
  stream.WriteStr(Value);
}

void TDBDataItem::SetValue(std::string_view value) {
  if (Value == value) return;
  Value = value;
  State = 0;
  Cache = 0;
}

// ---- Records -----------------------------------------------------------------------------------------

void TDBData::Load(TBaseStream& stream) {
  stream.ReadByte();
  TSortedColl::Load(stream);
  Modified = false;
}

void TDBData::StoreItems(TBaseStream& stream, std::uint8_t lead, bool keepTemporary) const {
  stream.WriteByte(lead);
  if (keepTemporary || !HasTemporary()) {
    TSortedColl::Store(stream);
    return;
  }
  // The same collection without its temporary items.
  int kept = 0;
  for (const TDBDataItem* item : *this) kept += item->Temporary ? 0 : 1;
  StoreHeader(stream, kept);
  for (const TDBDataItem* item : *this) {
    if (!stream.IsOK()) break;
    if (!item->Temporary) PutItem(stream, item);
  }
  EndStore(stream);
  stream.WriteBool(Duplicates());
}

void TDBData::StoreRecord(TBaseStream& stream, bool keepTemporary) const {
  StoreItems(stream, kPlainItems, keepTemporary);
  const_cast<TDBData*>(this)->Modified = false;
}

void TDBData::Assign(const TDBData* source, bool skipTemporary) {
  FreeAll();
  if (source) {
    for (const TDBDataItem* item : *source) {
      if (!skipTemporary || !item->Temporary) Insert(DuplicateItem(*item));
    }
    Modified = source->Modified;
  } else {
    Modified = true;
  }
  Changed();
}

bool TDBData::HasTemporary() const {
  return FirstThat([](const TDBDataItem* item) { return item->Temporary; }) != nullptr;
}

void TDBData::SetModified(bool value) {
  Modified = value;
  if (value) Changed();
}

std::int32_t TDBData::MaxID() { return IsEmpty() ? 0 : Last()->ID; }

TDBDataItem* TDBData::InsertNew(Slot item, bool notify) {
  TDBDataItem* raw = item.get();
  if (Insert(std::move(item)) < 0) return nullptr;
  Modified = true;
  if (notify) Changed();
  return raw;
}

TDBDataItem* TDBData::Put(std::int32_t id, std::string_view value, PutOptions options) {
  int index = 0;
  if (Search(id, index)) {
    TDBDataItem* item = At(index);
    if (value.empty()) {
      AtFree(index);
      SetModified(true);
      return nullptr;
    }
    if (item->Value == value) return nullptr;
    item->SetValue(value);
    Modified = true;
    if (options.notify) Changed();
    return item;
  }
  if (!options.addIfAbsent || (value.empty() && !options.allowEmpty)) return nullptr;
  return InsertNew(NewItem(id, value), options.notify);
}

std::int32_t TDBData::IDOfValue(std::string_view value, bool addIfAbsent) {
  if (const TDBDataItem* item = FindByValue(value)) return item->ID;
  if (!addIfAbsent) return -1;
  const std::int32_t id = NewID();
  InsertNew(NewItem(id, value), true);
  return id;
}

TDBDataItem* TDBData::ItemByID(std::int32_t id, bool addIfAbsent) {
  int index = 0;
  if (Search(id, index)) return At(index);
  return addIfAbsent ? InsertNew(NewItem(id, ""), true) : nullptr;
}

std::string TDBData::ValueByID(std::int32_t id) const {
  int index = 0;
  return Search(id, index) ? At(index)->Value : std::string();
}

TDBDataItem* TDBData::FindByValue(std::string_view value) const {
  return FirstThat([value](const TDBDataItem* item) { return SameText(item->Value, value); });
}

// ---- Fields ------------------------------------------------------------------------------------------

TDBDataName::TDBDataName(const TDBDataName& source)
    : TDBDataItem(source),
      ExtraText(source.ExtraText),
      HasExtraText(source.HasExtraText),
      IsTable(source.IsTable),
      ExtraKind(source.ExtraKind),
      Number(source.Number),
      FlagA(source.FlagA),
      Mergeable(source.Mergeable),
      MergeLocked(source.MergeLocked),
      Hidden(source.Hidden),
      FlagX(source.FlagX),
      FlagG(source.FlagG) {}

std::unique_ptr<TDBDataName> TDBDataName::Load(TBaseStream& stream) {
  const std::uint8_t flags = stream.ReadByte();
  const std::int16_t id = stream.ReadSmallInt();
  std::string name = stream.ReadStr();
  auto field = std::make_unique<TDBDataName>(id, name, stream.ReadSmallInt());
  field->FlagA = flags & kFieldFlagA;
  field->Mergeable = flags & kFieldMergeable;
  field->MergeLocked = flags & kFieldMergeLocked;
  field->Hidden = flags & kFieldHidden;
  field->IsTable = flags & kFieldTable;
  field->FlagG = flags & kFieldFlagG;
  return field;
}

void TDBDataName::Store(TBaseStream& stream) const {
  const std::uint8_t flags = (FlagA ? kFieldFlagA : 0) | (Mergeable ? kFieldMergeable : 0) |
                             (MergeLocked ? kFieldMergeLocked : 0) | (Hidden ? kFieldHidden : 0) |
                             (IsTable ? kFieldTable : 0) | (FlagG ? kFieldFlagG : 0);
  stream.WriteByte(flags);
  TDBDataItem::Store(stream);
  stream.WriteSmallInt(static_cast<std::int16_t>(Number));
}

void TDBDataName::LoadExtended(TBaseStream& stream) {
  std::uint8_t flags = 0;
  stream.BeginReadValueBlock(&flags, 1);
  FlagX = flags & kExtFlagX;
  HasExtraText = flags & kExtText;
  ExtraKind = kDefaultExtraKind;
  if (HasExtraText) ExtraText = stream.ReadLongStr();
  if (flags & kExtKind) ExtraKind = static_cast<std::uint8_t>(stream.ReadCompactInt());
  stream.EndReadBlock();
}

void TDBDataName::StoreExtended(TBaseStream& stream) const {
  stream.BeginWriteReserved(1);
  if (HasExtraText) {
    stream.WriteLongStr(ExtraText);
    stream.WriteCompactInt(ExtraKind);
  }
  const std::uint8_t flags = (FlagX ? kExtFlagX : 0) | (HasExtraText ? kExtText | kExtKind : 0);
  stream.EndWriteReserved(&flags, 1);
}

void TDBDataName::CopyAttributes(const TDBDataName& source) {
  FlagA = source.FlagA;
  Mergeable = source.Mergeable;
  MergeLocked = source.MergeLocked;
  Hidden = source.Hidden;
  Temporary = source.Temporary;
  FlagX = source.FlagX;
  FlagG = source.FlagG;
  IsTable = source.IsTable;
}

bool TDBDataName::IsSameField(const TDBDataName* other) const {
  return other && SameText(Value, other->Value) && SameAttributes(*other);
}

bool TDBDataName::SameAttributes(const TDBDataName& other) const {
  const bool same = FlagA == other.FlagA && Mergeable == other.Mergeable && MergeLocked == other.MergeLocked &&
                    Hidden == other.Hidden && Temporary == other.Temporary && FlagX == other.FlagX &&
                    HasExtraText == other.HasExtraText && ExtraText == other.ExtraText &&
                    ExtraKind == other.ExtraKind && IsTable == other.IsTable && FlagG == other.FlagG;
  return same && (!IsTable || SameTableStructure(Value, other.Value));
}

// ---- Field lists -------------------------------------------------------------------------------------

void TDBDataNames::Load(TBaseStream& stream) {
  FreeAll();
  LastID = 0;
  const std::int64_t start = stream.GetPos();
  const std::uint8_t lead = stream.ReadByte();
  if (!(lead & kFramedBit)) {
    stream.SeekTo(start);
    if (lead & kNameItems) {
      stream.ReadByte();
      TSortedColl::Load(stream);
    } else {
      LoadPlainRecord(stream);
    }
    NewFormat = false;
  } else {
    LoadFramed(stream);
    NewFormat = true;
  }
  Modified = false;
}

void TDBDataNames::LoadPlainRecord(TBaseStream& stream) {
  TDBData plain;
  plain.Load(stream);
  int number = 0;
  for (const TDBDataItem* item : plain) Insert(std::make_unique<TDBDataName>(item->ID, item->Value, ++number));
}

void TDBDataNames::LoadFramed(TBaseStream& stream) {
  TLSRec record = TLSRec::ReadHeader(stream);
  if (!stream.IsOK()) return;
  stream.ReadByte();
  TSortedColl::Load(stream);
  LastID = static_cast<std::int32_t>(stream.ReadDWord());
  TLSRec::ReadHeader(stream).Skip(stream);
  if ((record.Kind & kHasExtendedData) && stream.IsOK()) {
    stream.BeginReadValueBlockEmpty();
    const std::int32_t count = stream.ReadLong();
    for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
      const std::int32_t index = stream.ReadLong();
      if (!ValidIndex(index)) {
        stream.Error(kStreamBadData, index);
        break;
      }
      Name(index)->LoadExtended(stream);
    }
    stream.EndReadBlock();
  }
  // Whatever this reader understood, the next piece starts behind the record.
  if (stream.IsOK()) record.Skip(stream);
  if (!stream.IsOK()) FreeAll();
}

void TDBDataNames::StoreNames(TBaseStream& stream, bool keepTemporary) const {
  if (!NewFormat) {
    StoreItems(stream, kNameItems, keepTemporary);
  } else {
    stream.WriteByte(kFramedNames);
    const bool extended = HasExtendedFields();
    TLSRec record = TLSRec::BeginRecord(stream, extended ? kHasExtendedData : 0);
    StoreItems(stream, kPlainItems, keepTemporary);
    stream.WriteDWord(static_cast<std::uint32_t>(LastID));
    TLSRec::BeginRecord(stream, 0).EndRecord(stream);
    if (extended) {
      stream.BeginWriteEmptyHeader();
      stream.WriteLong(CountExtended());
      for (int index = 0; index < Count(); ++index) {
        if (!Name(index)->HasExtended()) continue;
        stream.WriteLong(index);
        Name(index)->StoreExtended(stream);
      }
      stream.EndWriteValueBlock();
    }
    record.EndRecord(stream);
  }
  const_cast<TDBDataNames*>(this)->Modified = false;
}

void TDBDataNames::Assign(const TDBDataNames* source, bool skipHidden) {
  FreeAll();
  LastID = 0;
  if (source) {
    for (int index = 0; index < source->Count(); ++index) {
      const TDBDataName* field = source->Name(index);
      if (!skipHidden || !field->Hidden) Insert(std::make_unique<TDBDataName>(*field));
    }
    NewFormat = source->NewFormat;
    LastID = source->LastID;
    Modified = source->Modified;
    Reserved1 = source->Reserved1;
    Reserved2 = source->Reserved2;
  } else {
    Modified = true;
    NewFormat = true;
  }
  Changed();
}

std::int32_t TDBDataNames::MaxID() {
  LastID = std::max(LastID, TDBData::MaxID());
  return LastID;
}

TDBDataItem* TDBDataNames::Put(std::int32_t id, std::string_view value, PutOptions options) {
  int index = 0;
  if (Search(id, index)) {
    TDBDataItem* field = At(index);
    if (field->Value != value && !value.empty()) {
      field->SetValue(value);
      SetModified(true);
    }
    return field;
  }
  if (!options.addIfAbsent || (value.empty() && !options.allowEmpty)) return nullptr;
  TDBDataItem* field = InsertNew(NewItem(id, value), options.notify);
  MaxID();
  return field;
}

std::int32_t TDBDataNames::IDOfValue(std::string_view value, bool addIfAbsent) {
  const std::int32_t id = TDBData::IDOfValue(value, addIfAbsent);
  if (id > LastID) LastID = id;
  return id;
}

TDBDataItem* TDBDataNames::ItemByID(std::int32_t id, bool addIfAbsent) {
  TDBDataItem* field = TDBData::ItemByID(id, addIfAbsent);
  if (field && id > LastID) LastID = id;
  return field;
}

std::int32_t TDBDataNames::MaxNumber() const {
  std::int32_t highest = 0;
  for (int index = 0; index < Count(); ++index) highest = std::max(highest, Name(index)->Number);
  return highest;
}

TDBDataName* TDBDataNames::AddField(std::string_view name, std::int32_t number) {
  if (auto* field = static_cast<TDBDataName*>(FindByValue(name))) return field;
  const std::int32_t id = NewID();
  auto field = std::make_unique<TDBDataName>(id, name, number == kNextNumber ? MaxNumber() + 1 : number);
  LastID = id;
  return static_cast<TDBDataName*>(InsertNew(std::move(field), true));
}

TDBDataName* TDBDataNames::FindSameField(const TDBDataName& field, bool addIfAbsent) {
  for (int index = 0; index < Count(); ++index) {
    if (Name(index)->IsSameField(&field)) return Name(index);
  }
  if (!addIfAbsent) return nullptr;
  auto copy = std::make_unique<TDBDataName>(field);
  copy->ID = NewID();
  copy->Number = MaxNumber() + 1;
  LastID = copy->ID;
  return static_cast<TDBDataName*>(InsertNew(std::move(copy), true));
}

TDBDataName* TDBDataNames::FindTableField(std::string_view textOrName, bool isName) const {
  const std::string name = isName ? std::string(textOrName) : TableNameOfText(textOrName);
  if (name.empty()) return nullptr;
  for (int index = 0; index < Count(); ++index) {
    TDBDataName* field = Name(index);
    if (field->IsTable && SameText(TableNameOfText(field->Value), name)) return field;
  }
  return nullptr;
}

TDBDataName* TDBDataNames::FieldByID(std::int32_t id) const {
  int index = 0;
  return Search(id, index) ? Name(index) : nullptr;
}

std::vector<TDBDataName*> TDBDataNames::FieldsInOrder(bool skipHidden, bool keepTables) const {
  std::vector<TDBDataName*> fields;
  for (int index = 0; index < Count(); ++index) {
    TDBDataName* field = Name(index);
    if (skipHidden && field->Hidden && !(keepTables && field->IsTable)) continue;
    fields.push_back(field);
  }
  std::stable_sort(fields.begin(), fields.end(),
                   [](const TDBDataName* a, const TDBDataName* b) { return a->Number < b->Number; });
  return fields;
}

int TDBDataNames::CountExtended() const {
  int count = 0;
  for (int index = 0; index < Count(); ++index) count += Name(index)->HasExtended() ? 1 : 0;
  return count;
}

// ---- Merging -----------------------------------------------------------------------------------------

namespace {

bool MergeAllowed(const TDBDataName& field) { return field.Mergeable && !field.MergeLocked; }

}  // namespace

bool MergeRecord(TDBData& target, const TDBData* source, TDBDataNames* sourceFields, TDBDataNames* targetFields,
                 MergeOptions options, const std::set<std::string>* filter) {
  if (!source || !sourceFields || !targetFields) return false;
  bool changed = false;
  for (const TDBDataItem* item : *source) {
    if (item->Value.empty() && !options.includeEmpty) continue;
    const TDBDataName* field = sourceFields->FieldByID(item->ID);
    if (!field) continue;
    if (filter && !filter->contains(UpStr(field->Value))) continue;
    if (!options.force && !MergeAllowed(*field)) continue;
    TDBDataName* targetField = targetFields->FindSameField(*field, false);
    if (targetField && !options.force && !MergeAllowed(*targetField)) continue;
    if (!targetField) {
      targetField = targetFields->FindSameField(*field, true);
      targetField->CopyAttributes(*field);
    }
    TDBDataItem* value = target.ItemByID(targetField->ID, false);
    if (value && !options.overwrite) continue;
    if (!value) value = target.ItemByID(targetField->ID, true);
    if (value->Value != item->Value) {
      value->SetValue(item->Value);
      changed = true;
    }
  }
  // A value replaced in place goes past Put: the record must still learn that it changed.
  if (changed) target.SetModified(true);
  return true;
}

bool MergeNamed(TDBData& target, TDBData* source, TDBDataNames* sourceFields, TDBDataNames* targetFields,
                std::span<const std::string> names, bool force) {
  std::set<std::string> filter;
  for (const std::string& name : names) filter.insert(UpStr(name));
  if (force && source) {
    for (const std::string& name : names) EnsureField(*source, sourceFields, name);
  }
  return MergeRecord(target, source, sourceFields, targetFields, {.overwrite = force, .includeEmpty = true}, &filter);
}

TDBDataItem* SetFieldValue(TDBData& record, std::string_view fieldName, std::string_view value, TDBDataNames* fields) {
  if (fieldName.empty() || !fields) return nullptr;
  return record.Put(fields->IDOfValue(fieldName, true), value, {});
}

void EnsureField(TDBData& record, TDBDataNames* fields, std::string_view fieldName) {
  if (!fields) return;
  const std::int32_t id = fields->IDOfValue(fieldName, true);
  if (record.ValueByID(id).empty()) record.Put(id, "", {.allowEmpty = true});
}

bool HasTableSeparator(std::string_view text) {
  const std::size_t at = text.find(" : ");
  return at != std::string_view::npos && at > 0;
}

}  // namespace ventrolo
