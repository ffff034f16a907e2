#include "store/moldb/molecule_database.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/formula/molecular_mass.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/sdf_record.h"

namespace ventrolo {

namespace {

constexpr std::string_view kRootTag = "VMDB";
constexpr std::uint16_t kRootVersion = 1;
constexpr int kWeightCacheCapacity = 4096;
/// Bytes of one entry in the entry table: ID and two locations.
constexpr std::int64_t kEntryBytes = 20;

std::uint16_t RootOwner() { return RegisterOwnerID("TMolDBRoot"); }
std::uint16_t EntriesOwner() { return RegisterOwnerID("TMolDBEntries"); }
std::uint16_t FieldsOwner() { return RegisterOwnerID("TDBDataNames"); }
std::uint16_t MoleculeOwner() { return RegisterOwnerID("TMDBMoleculeWithTime"); }
std::uint16_t DataOwner() { return RegisterOwnerID("TDBData"); }

void WriteHole(TBaseStream& stream, const THole& hole) {
  stream.WriteLong(hole.Pos);
  stream.WriteLong(hole.Size);
}

THole ReadHole(TBaseStream& stream) {
  THole hole;
  hole.Pos = stream.ReadLong();
  hole.Size = stream.ReadLong();
  return hole;
}

double AverageWeight(TMolecule& molecule) {
  double mass = 0;
  if (TextToDouble(MassText(molecule, MassKind::Average, {.Formatted = false}), mass)) return mass;
  return MassOfMarkedAtoms(molecule, {}, false, MassKind::Average);
}

std::int64_t WeightKey(double weight) { return std::llround(weight * kWeightKeyScale); }

/// A record of the database as the search sees it: its values, hidden fields left out of "Any Field".
class TRecordTarget : public TSearchedRecord {
 public:
  /// With a weight, the record answers for its molecular weight as for one more field.
  TRecordTarget(TDBData& data, const TDBDataNames& fields, std::optional<std::string> weight = std::nullopt)
      : data_(data), fields_(fields), weight_(std::move(weight)) {}
  TDBData* Data() override { return &data_; }
  int FieldCount() const override { return data_.Count() + (weight_ ? 1 : 0); }
  std::string GetFieldText(int index) const override {
    return index < data_.Count() ? data_.At(index)->Value : weight_.value_or("");
  }
  bool IsFieldSearchable(int index) const override {
    if (index >= data_.Count()) return true;
    const TDBDataName* field = fields_.FieldByID(data_.At(index)->ID);
    return !field || !field->Hidden;
  }

 private:
  TDBData& data_;
  const TDBDataNames& fields_;
  std::optional<std::string> weight_;
};

}  // namespace

/// The weights of entries, loaded from their molecule records as the weight index asks for them.
class TMoleculeDatabase::WeightKeys : public TIndexKeyCache {
 public:
  explicit WeightKeys(const TMoleculeDatabase& database) : TIndexKeyCache(kWeightCacheCapacity), database_(database) {}

 protected:
  std::unique_ptr<TIndexKeyEntry> CreateEntry(std::int32_t item) override {
    const Entry* at = database_.FindEntry(item);
    if (!at) return nullptr;
    database_.ReadRecordInto(at->Molecule, MoleculeOwner(), "a molecule record");
    TMDBMoleculeWithTime molecule;
    molecule.Load(database_.container_->Buffer());
    auto entry = std::make_unique<TIndexKeyEntry>();
    entry->Item = item;
    entry->Key = WeightKey(AverageWeight(molecule));
    return entry;
  }

 private:
  const TMoleculeDatabase& database_;
};

class TMoleculeDatabase::WeightIndex : public TMDBIndex {
 public:
  WeightIndex(TIndexKeyCache* keys, THoleStream* storage) : TMDBIndex(keys, storage) {}

 protected:
  std::unique_ptr<TMDBIndex> NewSegment() override { return std::make_unique<WeightIndex>(KeySource, Storage); }
};

TMoleculeDatabase::TMoleculeDatabase(std::unique_ptr<THoleStream> container)
    : container_(std::move(container)),
      weightKeys_(std::make_unique<WeightKeys>(*this)),
      weights_(std::make_unique<WeightIndex>(weightKeys_.get(), container_.get())) {
  ids_.Storage = container_.get();
}

TMoleculeDatabase::~TMoleculeDatabase() = default;

TDBData DataOfSDRecord(const TSDFRecord& record, TDBDataNames& fields) {
  TDBData data;
  const std::string title = record.Molfile ? TrimStr(record.Molfile->GetName()) : std::string();
  if (!title.empty() && record.FindDataItem(kRecordNameField, false) == nullptr) {
    SetFieldValue(data, kRecordNameField, title, &fields);
  }
  for (const TSDFDataItem& item : record.Items) SetFieldValue(data, item.GetName(), item.GetText(), &fields);
  return data;
}

std::unique_ptr<TMoleculeDatabase> TMoleculeDatabase::Create(const std::filesystem::path& file) {
  return OpenOn(THoleStream::Open(file, HoleAccess::Create), true);
}

std::unique_ptr<TMoleculeDatabase> TMoleculeDatabase::Open(const std::filesystem::path& file, bool writable) {
  std::unique_ptr<THoleStream> container;
  try {
    container = THoleStream::Open(file, writable ? HoleAccess::Write : HoleAccess::Browse);
  } catch (const EFail& failure) {
    throw EFail(fmt::format("The database {} cannot be opened: {}", file.string(), failure.Message()));
  }
  return OpenOn(std::move(container), false);
}

std::unique_ptr<TMoleculeDatabase> TMoleculeDatabase::OpenOn(std::unique_ptr<THoleStream> container, bool create) {
  std::unique_ptr<TMoleculeDatabase> database(new TMoleculeDatabase(std::move(container)));
  if (create)
    database->InitEmpty();
  else
    database->ReadRoot();
  return database;
}

void TMoleculeDatabase::Damaged(std::string_view what) const {
  throw EFail(fmt::format("The database {} is damaged: {}", container_->DisplayName(), what));
}

void TMoleculeDatabase::InitEmpty() {
  fields_.Modified = true;
  modified_ = true;
  ids_.Modified = true;
  weights_->Modified = true;
}

std::int64_t TMoleculeDatabase::ReadRecordInto(const THole& location, std::uint16_t owner, std::string_view what,
                                               int number) const {
  container_->ResetBuffer();
  TRecordHeader header;
  if (!location.IsSet() || !container_->ReadRecord(location.Pos, nullptr, owner, &header)) {
    const std::string named = number > 0 ? fmt::format("{} of record {}", what, number) : std::string(what);
    Damaged(fmt::format("{} at {} cannot be read", named, location.Pos));
  }
  container_->Buffer().SeekTo(0);
  return header.DataSize;
}

void TMoleculeDatabase::ReadIndex(TMDBIndex& index, const THole& location, std::string_view what) {
  ReadRecordInto(location, 0, what);
  TMemStream& buffer = container_->Buffer();
  index.Load(buffer);
  if (!buffer.IsOK()) Damaged(fmt::format("{} holds a chunk with a bad count of values", what));
  index.Record = location;
  index.Storage = container_.get();
}

void TMoleculeDatabase::ReadRoot() {
  std::string cookie;
  if (!container_->GetCookie(std::string(kMolDatabaseRootCookie), cookie))
    throw EFail(fmt::format("{} is no molecule database: it names no root record", container_->DisplayName()));
  std::int32_t pos = 0, size = 0;
  const std::size_t blank = cookie.find(' ');
  if (blank == std::string::npos || !TextToInt(cookie.substr(0, blank), pos) ||
      !TextToInt(cookie.substr(blank + 1), size)) {
    Damaged("the name of its root record is unreadable");
  }
  root_ = {pos, size};
  const std::int64_t rootSize = ReadRecordInto(root_, RootOwner(), "its root record");
  TMemStream& buffer = container_->Buffer();
  const std::string tag = buffer.ReadBytes(kRootTag.size());
  const std::uint16_t version = buffer.ReadWord();
  lastID_ = buffer.ReadLong();
  fieldsRecord_ = ReadHole(buffer);
  entriesRecord_ = ReadHole(buffer);
  const THole idsRecord = ReadHole(buffer);
  const THole weightsRecord = ReadHole(buffer);
  if (!buffer.IsOK() || tag != kRootTag || buffer.GetPos() > rootSize) Damaged("its root record is cut short");
  if (version > kRootVersion) Damaged(fmt::format("its root record has the newer version {}", version));
  for (const THole& hole : {fieldsRecord_, entriesRecord_, idsRecord, weightsRecord}) {
    if (!hole.IsSet()) Damaged("its root record points outside the file");
  }

  ReadRecordInto(fieldsRecord_, FieldsOwner(), "its field list");
  fields_.Load(buffer);
  if (!buffer.IsOK()) Damaged("its field list is cut short");

  const std::int64_t tableSize = ReadRecordInto(entriesRecord_, EntriesOwner(), "its entry table");
  const std::int32_t count = buffer.ReadLong();
  if (!buffer.IsOK() || count < 0 || 4 + count * kEntryBytes > tableSize)
    Damaged(fmt::format("its entry table claims {} entries", count));
  for (std::int32_t i = 0; i < count; ++i) {
    Entry entry;
    entry.ID = buffer.ReadLong();
    entry.Molecule = ReadHole(buffer);
    entry.Data = ReadHole(buffer);
    if (!entry.Molecule.IsSet() || !entry.Data.IsSet()) Damaged(fmt::format("entry {} points outside the file", i + 1));
    if (!entries_.empty() && entry.ID <= entries_.back().ID)
      Damaged(fmt::format("its entry table is out of order at entry {}", i + 1));
    entries_.push_back(entry);
  }

  ReadIndex(ids_, idsRecord, "its index by ID");
  ReadIndex(*weights_, weightsRecord, "its index by weight");
  weights_->KeySource = weightKeys_.get();
  if (ids_.GlobalCount() != count || weights_->GlobalCount() != count)
    Damaged(fmt::format("its indexes hold {} and {} of its {} entries", ids_.GlobalCount(), weights_->GlobalCount(),
                        count));
  for (const std::int32_t id : ids_.Values()) {
    if (!FindEntry(id)) Damaged(fmt::format("its index by ID names the missing entry {}", id));
  }
}

THole TMoleculeDatabase::WriteRecord(const std::function<void(TBaseStream&)>& write, std::uint16_t owner) {
  container_->ResetBuffer();
  write(container_->Buffer());
  THole location;
  if (!container_->Buffer().IsOK())
    throw EFail(fmt::format("A record of {} cannot be written: its content does not fit", DisplayName()));
  if (!container_->WriteRecord(location, owner, true))
    throw EFail(fmt::format("A record of {} cannot be written", DisplayName()));
  return location;
}

std::int32_t TMoleculeDatabase::Add(const TMolecule& source, const TDBData& data) {
  TMDBMoleculeWithTime molecule(&source);
  if (!molecule.FitsStoredForm()) {
    throw EFail(
        fmt::format("The molecule with {} atoms cannot be stored: a database record holds at most {} atoms "
                    "with charges of {}..{} and {} hydrogens",
                    molecule.Count(), TStoreMolecule::kMaxAtoms, TStoreMolecule::kMinCharge, TStoreMolecule::kMaxCharge,
                    TStoreMolecule::kMaxHydrogens));
  }
  Entry entry;
  entry.ID = lastID_ + 1;
  entry.Molecule = WriteRecord([&](TBaseStream& stream) { molecule.Store(stream); }, MoleculeOwner());
  entry.Data = WriteRecord([&](TBaseStream& stream) { data.Store(stream); }, DataOwner());
  lastID_ = entry.ID;
  entries_.push_back(entry);
  ids_.Add(entry.ID);
  auto key = std::make_unique<TIndexKeyEntry>();
  key->Item = entry.ID;
  key->Key = WeightKey(AverageWeight(molecule));
  weightKeys_->Add(std::move(key));
  weights_->Insert(entry.ID);
  modified_ = true;
  return entry.ID;
}

const TMoleculeDatabase::Entry* TMoleculeDatabase::FindEntry(std::int32_t id) const {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& entry, std::int32_t key) { return entry.ID < key; });
  return at != entries_.end() && at->ID == id ? &*at : nullptr;
}

const TMoleculeDatabase::Entry* TMoleculeDatabase::EntryOf(int number) const {
  // Records stand in the order of their IDs, as the entries do: the entry at the record's place is the one,
  // unless the ID index and the table disagree.
  const std::int32_t id = IDOf(number);
  if (number >= 1 && number <= static_cast<int>(entries_.size()) && entries_[number - 1].ID == id)
    return &entries_[number - 1];
  return FindEntry(id);
}

const TMoleculeDatabase::Entry& TMoleculeDatabase::EntryOrFail(int number) const {
  const Entry* entry = EntryOf(number);
  if (!entry) throw EFail(fmt::format("{} has no record {}", DisplayName(), number));
  return *entry;
}

std::unique_ptr<TMDBMoleculeWithTime> TMoleculeDatabase::Molecule(int number) const {
  ReadRecordInto(EntryOrFail(number).Molecule, MoleculeOwner(), "the molecule", number);
  auto molecule = std::make_unique<TMDBMoleculeWithTime>();
  molecule->Load(container_->Buffer());
  if (!container_->Buffer().IsOK()) Damaged(fmt::format("the molecule of record {} is cut short", number));
  return molecule;
}

TDBData TMoleculeDatabase::Data(int number) const {
  ReadRecordInto(EntryOrFail(number).Data, DataOwner(), "the data", number);
  TDBData data;
  data.Load(container_->Buffer());
  if (!container_->Buffer().IsOK()) Damaged(fmt::format("the data of record {} is cut short", number));
  return data;
}

void TMoleculeDatabase::SetData(int number, const TDBData& data) {
  Entry& entry = entries_[static_cast<std::size_t>(&EntryOrFail(number) - entries_.data())];
  const THole written = WriteRecord([&](TBaseStream& stream) { data.Store(stream); }, DataOwner());
  container_->FreeRecord(entry.Data.Pos, entry.Data.Size, DataOwner(), false);
  entry.Data = written;
  modified_ = true;
}

std::string TMoleculeDatabase::Value(int number, std::string_view fieldName) const {
  const TDBDataItem* field = fields_.FindByValue(fieldName);
  return field ? Data(number).ValueByID(field->ID) : std::string();
}

std::string WeightText(double weight) { return fmt::format("{:.3f}", weight); }

double TMoleculeDatabase::Weight(int number) const {
  auto molecule = Molecule(number);
  return AverageWeight(*molecule);
}

namespace {

void BindOrFail(TDataSearchRequest& request, const TDBDataNames& fields) {
  int badIndex = -1;
  if (!request.Validate(badIndex))
    throw EFail(fmt::format("Condition {} of the search is not complete or its value cannot be read", badIndex));
  request.Bind(&fields);
}

}  // namespace

std::vector<int> TMoleculeDatabase::Search(TDataSearchRequest& request) const {
  BindOrFail(request, fields_);
  std::unique_ptr<TDBDataSearchProcessor> processor = request.CreateProcessor();
  std::vector<int> found;
  for (int number = 1; number <= Count(); ++number) {
    TDBData data = Data(number);
    const std::string weight = WeightText(Weight(number));
    TRecordTarget target(data, fields_, weight);
    const auto weightField = [&weight](TSearchedRecord&, std::string_view name, std::string& text) {
      if (!SameText(name, kWeightFieldName)) return false;
      text = weight;
      return true;
    };
    if (processor->Search(&target, weightField)) found.push_back(number);
  }
  return found;
}

std::vector<int> TMoleculeDatabase::Replace(TDataReplaceRequest& request, const ReplaceProgress& progress,
                                            const PromptReplace& prompt) {
  BindOrFail(request, fields_);
  bool stop = false;
  if (!request.StopFlag) request.StopFlag = &stop;
  std::unique_ptr<TDBDataSearchProcessor> processor = request.CreateProcessor();
  processor->OnPromptReplace = prompt;
  std::vector<int> changed;
  for (int number = 1; number <= Count() && !*request.StopFlag; ++number) {
    TDBData data = Data(number);
    TRecordTarget target(data, fields_);
    if (processor->Search(&target) && data.Modified) {
      SetData(number, data);
      changed.push_back(number);
      if (progress) progress(number);
    }
  }
  if (request.StopFlag == &stop) request.StopFlag = nullptr;
  if (!changed.empty() && !Commit())
    throw EFail(fmt::format("The changed records of {} cannot be saved; the database keeps its last saved state",
                            DisplayName()));
  return changed;
}

std::vector<int> TMoleculeDatabase::ByWeight(double low, double high) const {
  if (low > high) std::swap(low, high);
  const std::vector<std::int32_t> ids = ids_.Values();
  std::vector<int> found;
  const std::int64_t highKey = WeightKey(high);
  for (int index = weights_->LowerBound(WeightKey(low)); index < weights_->Count(); ++index) {
    const std::int32_t id = weights_->ValueAt(index);
    if (weights_->KeyOf(id) > highKey) break;
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id) found.push_back(static_cast<int>(at - ids.begin()) + 1);
  }
  std::sort(found.begin(), found.end());
  return found;
}

bool TMoleculeDatabase::WriteEntries() {
  const THole written = WriteRecord(
      [&](TBaseStream& stream) {
        stream.WriteLong(static_cast<std::int32_t>(entries_.size()));
        for (const Entry& entry : entries_) {
          stream.WriteLong(entry.ID);
          WriteHole(stream, entry.Molecule);
          WriteHole(stream, entry.Data);
        }
      },
      EntriesOwner());
  if (entriesRecord_.IsSet()) container_->FreeRecord(entriesRecord_.Pos, entriesRecord_.Size, EntriesOwner(), false);
  entriesRecord_ = written;
  return true;
}

bool TMoleculeDatabase::Commit() {
  try {
    if (fields_.Modified || !fieldsRecord_.IsSet()) {
      const THole written = WriteRecord([&](TBaseStream& stream) { fields_.Store(stream); }, FieldsOwner());
      if (fieldsRecord_.IsSet()) container_->FreeRecord(fieldsRecord_.Pos, fieldsRecord_.Size, FieldsOwner(), false);
      fieldsRecord_ = written;
    }
    if (modified_ || !entriesRecord_.IsSet()) WriteEntries();
    if (ids_.Modified && !ids_.Save()) return false;
    if (weights_->Modified && !weights_->Save()) return false;
    const THole root = WriteRecord(
        [&](TBaseStream& stream) {
          stream.Write(kRootTag.data(), kRootTag.size());
          stream.WriteWord(kRootVersion);
          stream.WriteLong(lastID_);
          for (const THole& hole : {fieldsRecord_, entriesRecord_, ids_.Record, weights_->Record})
            WriteHole(stream, hole);
        },
        RootOwner());
    if (root_.IsSet()) container_->FreeRecord(root_.Pos, root_.Size, RootOwner(), false);
    root_ = root;
    container_->SetCookie(std::string(kMolDatabaseRootCookie), fmt::format("{} {}", root_.Pos, root_.Size));
  } catch (const EFail&) {
    return false;
  }
  if (!container_->Commit()) return false;
  modified_ = false;
  return true;
}

}  // namespace ventrolo
