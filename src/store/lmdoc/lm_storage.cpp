#include "store/lmdoc/lm_storage.h"

#include <system_error>

#include "base/collection.h"
#include "base/files.h"
#include "base/strings.h"
#include "store/record_signatures.h"

namespace ventrolo {

namespace {

constexpr int kIDTableLimit = 100;
constexpr int kIDTableDelta = 100;
constexpr std::string_view kTempPrefix = "QORLMDOC";
constexpr std::string_view kTempExtension = "TMP";

std::uint16_t OwnerOfKind(std::int32_t kind) { return static_cast<std::uint16_t>(kind & 0xFFFF); }

/// The stream form of the table's items: a sorted collection, each item a value block.
class TIDItemForm : public TSortedColl<TLMDocBinaryStorageIDItem, std::int32_t> {
 public:
  TIDItemForm() : TSortedColl(kIDTableLimit, kIDTableDelta) {}
  std::int32_t KeyOf(const TLMDocBinaryStorageIDItem& item) const override { return item.ID; }

 protected:
  Slot GetItem(TBaseStream& stream) override {
    auto item = std::make_unique<TLMDocBinaryStorageIDItem>();
    stream.BeginReadValueBlockEmpty();
    item->ID = stream.ReadLong();
    item->Kind = stream.ReadLong();
    item->Location.Pos = stream.ReadLong();
    item->Location.Size = stream.ReadLong();
    stream.EndReadBlock();
    return item;
  }
  void PutItem(TBaseStream& stream, const TLMDocBinaryStorageIDItem* item) const override {
    stream.BeginWriteEmptyHeader();
    stream.WriteLong(item->ID);
    stream.WriteLong(item->Kind);
    stream.WriteLong(item->Location.Pos);
    stream.WriteLong(item->Location.Size);
    stream.EndWriteValueBlock();
  }
};

/// The data of the record just read into the buffer.
std::string RecordData(THoleStream& storage, const TRecordHeader& header) {
  const std::string_view all = storage.Buffer().View();
  return std::string(all.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(header.DataSize, std::ssize(all)))));
}

}  // namespace

// --- The ID table -----------------------------------------------------------------------------------

void TLMDocBinaryStorageIDs::StoreRecord(TBaseStream& stream) const {
  TIDItemForm form;
  for (const auto& [id, item] : Items) form.Push(std::make_unique<TLMDocBinaryStorageIDItem>(item));
  stream.BeginWriteEmptyHeader();
  form.Store(stream);
  stream.WriteLong(NextID);
  stream.EndWriteValueBlock();
}

bool TLMDocBinaryStorageIDs::LoadRecord(TBaseStream& stream) {
  TIDItemForm form;
  stream.BeginReadValueBlockEmpty();
  form.Load(stream);
  const std::int32_t next = stream.ReadLong();
  stream.EndReadBlock();
  if (!stream.IsOK()) return false;
  std::map<std::int32_t, TLMDocBinaryStorageIDItem> items;
  for (const TLMDocBinaryStorageIDItem* item : form) {
    if (item->Location.Pos <= 0 || item->Location.Size < TRecordHeader::kSize) return false;
    if (!items.emplace(item->ID, *item).second) return false;
  }
  Items = std::move(items);
  NextID = next;
  Modified = false;
  return true;
}

bool TLMDocBinaryStorageIDs::Save(TLMDocBinaryStorage& storage) {
  if (!Modified) return true;
  storage.ResetBuffer();
  StoreRecord(storage.Buffer());
  THole written;
  if (!storage.Buffer().IsOK() || !storage.WriteRecord(written, 0, true)) return false;
  // The new record is in place before the old one goes: a failed write above left everything valid.
  const THole old = Location;
  Location = written;
  if (old.Pos > 0) storage.FreeRecord(old.Pos, old.Size, 0, false);
  Modified = false;
  return true;
}

// --- The root value ---------------------------------------------------------------------------------

TLMDocStorageRoot::TLMDocStorageRoot(TLMDocBinaryModel* model, TLMDocBinaryStorage* storage)
    : TLMFlexibleValue(LMType::ObjectRef, true), Model(model), Storage(storage) {
  if (!storage || !storage->HasID(kLMRootID)) {
    Modified = true;
    return;
  }
  if (storage->ReadObjectRecord(kLMRootID)) {
    TMemStream data(storage->Buffer().View());
    LoadFrom(data, LMType::ObjectRef);
    if (!data.IsOK() || ValueType() != LMType::ObjectRef) SetValueType(LMType::ObjectRef);
  }
  Modified = false;
}

TLMDataModel* TLMDocStorageRoot::GetModel() const { return Model; }

bool TLMDocStorageRoot::NeedsSave() { return Modified || ObjectSource()->OwnedObject() != nullptr; }

bool TLMDocStorageRoot::Save() {
  if (!Storage) return true;
  auto* reference = static_cast<TLMPersistObjRef*>(ObjectSource());
  // The objects first, the root object's references before the root object: their records go through
  // the buffer that the root record needs next. Only what changed is written.
  if (TLMPersistentObject* object = reference->OwnedObject()) object->Save(false);
  if (reference->OwnedObject() && reference->Modified()) return false;
  if (!Modified) return true;
  TMemStream form;
  Store(form, true);
  Storage->ResetBuffer();
  Storage->Buffer().Write(form.GetMemory().data(), form.GetMemory().size());
  bool written = false;
  if (Storage->HasID(kLMRootID)) {
    written = Storage->RewriteObjectRecord(kLMRootID);
  } else {
    std::int32_t id = kLMRootID;
    written = Storage->WriteNewObjectRecord(id, 0, true);
  }
  if (written) Modified = false;
  return written;
}

// --- The storage ------------------------------------------------------------------------------------

std::unique_ptr<TLMDocBinaryStorage> TLMDocBinaryStorage::Open(const std::filesystem::path& file, HoleAccess mode) {
  return Make<TLMDocBinaryStorage>(std::make_unique<THoleStreamFileDepot>(file, mode));
}

std::unique_ptr<TLMDocBinaryStorage> TLMDocBinaryStorage::OpenOnDepot(std::unique_ptr<THoleStreamDepot> depot) {
  return Make<TLMDocBinaryStorage>(std::move(depot));
}

TLMDocBinaryStorage::~TLMDocBinaryStorage() { Close(); }

void TLMDocBinaryStorage::WriteHeader(TBaseStream& stream) {
  stream.WriteShortStr(kTag);
  stream.WriteLong(-1);
  stream.WriteLong(-1);
  stream.WriteSingle(RequiredVersion);
  stream.WriteStr(PadRight(RefusalText.substr(0, kRefusalTextLength), kRefusalTextLength));
  stream.WriteStr(kKind);
  stream.WriteLong(ids_ ? ids_->Location.Pos : -1);
  stream.WriteLong(ids_ ? ids_->Location.Size : -1);
  headerCurrent_ = true;
  headerEnd_ = static_cast<std::int32_t>(stream.GetPos());
}

bool TLMDocBinaryStorage::CreateFile() {
  ids_.reset();
  if (!THoleStream::CreateFile()) return false;
  ids_ = std::make_unique<TLMDocBinaryStorageIDs>();
  TBaseStream& stream = *GetStream();
  WriteHeader(stream);
  return stream.IsOK();
}

bool TLMDocBinaryStorage::OpenFile() {
  ids_.reset();
  if (!THoleStream::OpenFile()) return false;
  TBaseStream& stream = *GetStream();
  if (stream.ReadShortStr() != kTag || !stream.IsOK()) return false;
  stream.ReadLong();
  stream.ReadLong();
  const float required = stream.ReadSingle();
  const std::string text = stream.ReadStr();
  if (stream.ReadStr() != kKind) return false;
  const THole idTable{stream.ReadLong(), stream.ReadLong()};
  if (!stream.IsOK()) return false;
  RequiredVersion = required;
  RefusalText = TrimStr(text);
  headerCurrent_ = text.size() == kRefusalTextLength;
  headerEnd_ = static_cast<std::int32_t>(stream.GetPos());
  auto ids = std::make_unique<TLMDocBinaryStorageIDs>();
  if (idTable.Pos > 0) {
    THole read;
    const bool loaded = ReadRecord(idTable.Pos, &read) && read.Size == idTable.Size && ids->LoadRecord(Buffer());
    ResetBuffer();
    if (!loaded) return false;
    ids->Location = idTable;
  }
  ids_ = std::move(ids);
  if (!headerCurrent_) holes_->RemoveHolesInRange(0, headerEnd_ + kReserveSize);
  stream.Reset();
  stream.SeekTo(headerEnd_);
  return true;
}

bool TLMDocBinaryStorage::UpdateHeader() {
  if (!THoleStream::UpdateHeader()) return false;
  TBaseStream& stream = *GetStream();
  WriteHeader(stream);
  return stream.IsOK();
}

void TLMDocBinaryStorage::KeepOutOfFreeList(THolesCollection& list) const {
  // No region inside the header, or inside the reserve of a header still to be rewritten, is free.
  list.RemoveHolesInRange(0, headerCurrent_ ? kHeaderEnd - 1 : headerEnd_ + kReserveSize);
}

bool TLMDocBinaryStorage::FreeRecord(std::int32_t pos, std::int32_t size, std::uint16_t ownerId, bool wipe) {
  if (pos > 0 && InReserve(pos)) return false;
  return THoleStream::FreeRecord(pos, size, ownerId, wipe);
}

bool TLMDocBinaryStorage::MoveRecordsOutOfReserve() {
  for (auto& [id, item] : ids_->Items) {
    if (item.Location.Pos <= 0 || !InReserve(item.Location.Pos)) continue;
    ResetBuffer();
    THole read;
    if (!ReadRecord(item.Location.Pos, &read, 0, nullptr, false)) return false;
    THole moved;
    if (!WriteRecord(moved, 0, true)) return false;
    item.Location = moved;
    ids_->Modified = true;
  }
  // The other records of the container that begin in the reserve are written anew elsewhere.
  if (ids_->Location.Pos > 0 && InReserve(ids_->Location.Pos)) ids_->Modified = true;
  if (holes_->Cookies().Pos > 0 && InReserve(holes_->Cookies().Pos)) GetCookies().Modified = true;
  if (holes_->Signatures().Pos > 0 && InReserve(holes_->Signatures().Pos)) {
    if (TRecSignContainer* signatures = GetRecSignatures(false, false)) signatures->Modified = true;
  }
  if (holeListLocation_.Pos > 0 && InReserve(holeListLocation_.Pos)) holes_->Modified = true;
  return true;
}

bool TLMDocBinaryStorage::Commit() {
  if (Suspended || !ids_ || !IsWritable()) return THoleStream::Commit();
  if (!headerCurrent_ && !MoveRecordsOutOfReserve()) return false;
  if (Root && Root->NeedsSave() && !Root->Save()) return false;
  if (!ids_->Save(*this)) return false;
  return THoleStream::Commit();
}

bool TLMDocBinaryStorage::IsModified() const {
  return THoleStream::IsModified() || (ids_ && ids_->Modified) || (Root && Root->Modified);
}

bool TLMDocBinaryStorage::HasID(std::int32_t id) const { return ids_ && ids_->Items.contains(id); }

bool TLMDocBinaryStorage::ReadObjectRecord(std::int32_t id) {
  if (!ids_) return false;
  const auto found = ids_->Items.find(id);
  if (found == ids_->Items.end()) return false;
  THole read;
  TRecordHeader header;
  if (!ReadRecord(found->second.Location.Pos, &read, OwnerOfKind(found->second.Kind), &header) ||
      read.Size != found->second.Location.Size) {
    ResetBuffer();
    return false;
  }
  const std::string data = RecordData(*this, header);
  ResetBuffer();
  Buffer().Write(data.data(), data.size());
  Buffer().SetSize(data.size());
  Buffer().SeekTo(0);
  return true;
}

bool TLMDocBinaryStorage::WriteNewObjectRecord(std::int32_t& id, std::int32_t kind, bool useGivenID) {
  THole written;
  if (!ids_ || !WriteRecord(written, OwnerOfKind(kind), true)) {
    id = -1;
    return false;
  }
  TLMDocBinaryStorageIDItem item{useGivenID ? id : ids_->NextID, kind, written};
  ++ids_->NextID;
  ids_->Items[item.ID] = item;
  ids_->Modified = true;
  id = item.ID;
  return true;
}

bool TLMDocBinaryStorage::RewriteObjectRecord(std::int32_t id) {
  if (!ids_) return false;
  const auto found = ids_->Items.find(id);
  if (found == ids_->Items.end()) return false;
  THole written;
  if (!WriteRecord(written, OwnerOfKind(found->second.Kind), true)) return false;
  const THole old = found->second.Location;
  FreeRecord(old.Pos, old.Size, OwnerOfKind(found->second.Kind), false);
  found->second.Location = written;
  ids_->Modified = true;
  return true;
}

bool TLMDocBinaryStorage::DeleteObjectRecord(std::int32_t id) {
  if (!ids_) return false;
  const auto found = ids_->Items.find(id);
  if (found == ids_->Items.end()) return false;
  const THole old = found->second.Location;
  if (!FreeRecord(old.Pos, old.Size, OwnerOfKind(found->second.Kind), false)) return false;
  ids_->Items.erase(found);
  ids_->Modified = true;
  return true;
}

std::unique_ptr<TLMPersistentObject> TLMDocBinaryStorage::ReadModelObject(TLMDataModel* model) {
  TMemStream data(Buffer().View());
  std::unique_ptr<TLMPersistentObject> object = ReadLMObject(data, model);
  return data.IsOK() ? std::move(object) : nullptr;
}

void TLMDocBinaryStorage::WriteModelObject(TLMPersistentObject* object) {
  TMemStream form;
  WriteLMObject(form, object);
  ResetBuffer();
  Buffer().Write(form.GetMemory().data(), form.GetMemory().size());
}

// --- The model --------------------------------------------------------------------------------------

TLMDocBinaryModel::TLMDocBinaryModel() = default;

TLMDocBinaryModel::~TLMDocBinaryModel() {
  // The root is written while the storage closes, so the storage goes first, then the root; the
  // temporary file goes in any case, also when the last commit failed.
  try {
    SetStorage(nullptr);
  } catch (const std::exception&) {
    storage_.reset();
  }
  root_.reset();
  RemoveTempFile();
}

void TLMDocBinaryModel::RemoveTempFile() {
  if (tempFile_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(tempFile_, ignored);
  tempFile_.clear();
}

std::unique_ptr<TLMDocBinaryModel> TLMDocBinaryModel::OpenFile(const std::filesystem::path& file, HoleAccess mode) {
  auto model = std::make_unique<TLMDocBinaryModel>();
  model->SetStorage(TLMDocBinaryStorage::Open(file, mode));
  return model;
}

TLMDocBinaryStorage* TLMDocBinaryModel::GetStorage() {
  if (storage_) return storage_.get();
  std::filesystem::path file;
  try {
    file = MakeTempFileName(kTempPrefix, kTempExtension);
    SetStorage(TLMDocBinaryStorage::Open(file, HoleAccess::Create));
  } catch (const std::exception&) {
    std::error_code ignored;
    if (!file.empty()) std::filesystem::remove(file, ignored);
    return nullptr;
  }
  RemoveTempFile();
  tempFile_ = file;
  return storage_.get();
}

void TLMDocBinaryModel::SetStorage(std::unique_ptr<TLMDocBinaryStorage> storage) {
  if (storage && storage.get() == storage_.get()) {
    storage.release();
    return;
  }
  if (storage_) {
    std::unique_ptr<TLMDocBinaryStorage> old = std::move(storage_);
    old->Close();
  }
  RemoveTempFile();
  storage_ = std::move(storage);
  if (storage_) {
    storage_->SetCompressFlag(false);
    storage_->Root = root_.get();
  }
  if (root_) root_->Storage = storage_.get();
}

bool TLMDocBinaryModel::Commit() { return storage_ && storage_->Commit(); }

bool TLMDocBinaryModel::LoadObject(const TLMFlexibleValue& key, std::unique_ptr<TLMPersistentObject>& object) {
  if (key.ValueType() != LMType::Integer) return false;
  TLMDocBinaryStorage* storage = GetStorage();
  if (!storage || !storage->ReadObjectRecord(key.AsInteger())) return false;
  object = storage->ReadModelObject(this);
  return object != nullptr;
}

bool TLMDocBinaryModel::StoreObject(TLMFlexibleValue& key, TLMPersistentObject* object) {
  const LMType type = key.ValueType();
  if (type != LMType::Integer && type != LMType::Unknown) return false;
  TLMDocBinaryStorage* storage = GetStorage();
  if (!storage) return false;
  if (!object) return type == LMType::Unknown || storage->DeleteObjectRecord(key.AsInteger());
  storage->WriteModelObject(object);
  if (type == LMType::Integer) return storage->RewriteObjectRecord(key.AsInteger());
  std::int32_t id = 0;
  const bool written = storage->WriteNewObjectRecord(id, 0, false);
  key.SetAsInteger(id);
  return written;
}

TLMPersistentObject* TLMDocBinaryModel::GetRootObject() {
  if (!root_) {
    root_ = std::make_unique<TLMDocStorageRoot>(this, GetStorage());
    if (storage_) storage_->Root = root_.get();
  }
  return root_->AsObject();
}

void TLMDocBinaryModel::SetRootObject(std::unique_ptr<TLMPersistentObject> object) {
  if (!root_) {
    root_ = std::make_unique<TLMDocStorageRoot>(this, storage_.get());
    if (storage_) storage_->Root = root_.get();
  }
  root_->SetAsObject(std::move(object));
}

}  // namespace ventrolo
