#include "store/sdoc_hole_stream.h"

#include <charconv>
#include <mutex>

#include "base/collection.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kStoreHeaderBlockTag = 0;
constexpr int kIDTableLimit = 100;
constexpr int kIDTableDelta = 100;

struct TIDItem {
  std::int32_t ObjNum = 0;
  THole Location;
};

/// The stream form of the table's items: a sorted collection by object number.
class TIDItemForm : public TSortedColl<TIDItem, std::int32_t> {
 public:
  TIDItemForm() : TSortedColl(kIDTableLimit, kIDTableDelta) {}
  std::int32_t KeyOf(const TIDItem& item) const override { return item.ObjNum; }

 protected:
  Slot GetItem(TBaseStream& stream) override {
    auto item = std::make_unique<TIDItem>();
    item->ObjNum = stream.ReadLong();
    item->Location.Pos = stream.ReadLong();
    item->Location.Size = stream.ReadLong();
    return item;
  }
  void PutItem(TBaseStream& stream, const TIDItem* item) const override {
    stream.WriteLong(item->ObjNum);
    stream.WriteLong(item->Location.Pos);
    stream.WriteLong(item->Location.Size);
  }
};

struct TMemNames {
  std::mutex lock;
  std::int32_t last = 0;
  std::map<std::int32_t, TMemStream*> streams;
};

TMemNames& MemNames() {
  static TMemNames names;
  return names;
}

}  // namespace

// --- Class-name table and ID table ------------------------------------------------------------------

void TSDocS2IMap::StoreForm(TBaseStream& stream) const {
  Store(stream);
  stream.BeginWriteEmptyHeader();
  stream.WriteLong(LastClassID);
  stream.EndWriteValueBlock();
}

void TSDocS2IMap::LoadForm(TBaseStream& stream) {
  Load(stream);
  stream.BeginReadValueBlockEmpty();
  LastClassID = stream.ReadLong();
  stream.EndReadBlock();
}

void TSDocIDTable::StoreRecord(TBaseStream& stream) const {
  TIDItemForm form;
  for (const auto& [objNum, location] : Items) form.Push(std::make_unique<TIDItem>(TIDItem{objNum, location}));
  form.Store(stream);
  const std::uint8_t tag = ClassNames.IsEmpty() ? 0 : kClassTableFlag;
  stream.BeginWriteBlock(tag);
  stream.WriteLong(LastObjNum);
  stream.WriteLong(TableVersion);
  if ((tag & kClassTableFlag) != 0) ClassNames.StoreForm(stream);
  stream.EndWriteBlock();
}

bool TSDocIDTable::LoadRecord(TBaseStream& stream) {
  TIDItemForm form;
  form.Load(stream);
  const std::uint8_t tag = stream.BeginReadBlock();
  LastObjNum = stream.ReadLong();
  TableVersion = stream.ReadLong();
  ClassNames.Clear();
  ClassNames.LastClassID = 0;
  ClassNamesByID.clear();
  if ((tag & kClassTableFlag) != 0) ClassNames.LoadForm(stream);
  stream.EndReadBlock();
  if (!stream.IsOK()) return false;
  Items.clear();
  for (const TIDItem* item : form) {
    if (item->ObjNum <= 0 || item->ObjNum > LastObjNum || !Items.emplace(item->ObjNum, item->Location).second) {
      return false;
    }
  }
  for (const auto& [name, id] : ClassNames) {
    if (id <= 0 || id > ClassNames.LastClassID || !ClassNamesByID.emplace(id, name).second) return false;
  }
  Modified = false;
  Location = THole{};
  return true;
}

// --- The container ----------------------------------------------------------------------------------

std::unique_ptr<TSDocHoleStream> TSDocHoleStream::Open(const std::string& name, HoleAccess mode) {
  if (TMemStream* memory = ParseMemStreamName(name)) {
    return Make<TSDocHoleStream>(std::make_unique<THoleStreamMemDepot>(memory, mode));
  }
  return Make<TSDocHoleStream>(std::make_unique<THoleStreamFileDepot>(name, mode));
}

std::unique_ptr<TSDocHoleStream> TSDocHoleStream::OpenOnDepot(std::unique_ptr<THoleStreamDepot> depot) {
  return Make<TSDocHoleStream>(std::move(depot));
}

TSDocHoleStream::~TSDocHoleStream() { Close(); }

bool TSDocHoleStream::CreateFile() {
  if (!THoleStream::CreateFile()) return false;
  storageHeader_ = THole{};
  ids_ = std::make_unique<TSDocIDTable>();
  TBaseStream& stream = *GetStream();
  stream.WriteShortStr(kTag);
  stream.BeginWriteBlock(kStoreHeaderBlockTag);
  stream.WriteLong(-1);
  stream.WriteLong(-1);
  stream.EndWriteBlock();
  return stream.IsOK();
}

bool TSDocHoleStream::OpenFile() {
  if (!THoleStream::OpenFile()) return false;
  TBaseStream& stream = *GetStream();
  if (stream.ReadShortStr() != kTag || !stream.IsOK()) return false;
  stream.BeginReadAnyBlock();
  THole location;
  location.Pos = stream.ReadLong();
  location.Size = stream.ReadLong();
  stream.EndReadBlock();
  if (!stream.IsOK()) return false;
  const std::int64_t position = stream.GetPos();
  const bool loaded = LoadStorageHeader(location);
  stream.Reset();
  stream.SeekTo(position);
  return loaded;
}

bool TSDocHoleStream::LoadStorageHeader(const THole& location) {
  storageHeader_ = THole{};
  idTableLocation_ = THole{};
  if (location.Pos < 0) return true;
  THole read;
  if (!ReadRecord(location.Pos, &read) || read.Size != location.Size) return false;
  TMemStream& buffer = Buffer();
  buffer.BeginReadValueBlockEmpty();
  idTableLocation_.Pos = buffer.ReadLong();
  idTableLocation_.Size = buffer.ReadLong();
  buffer.EndReadBlock();
  const bool good = buffer.IsOK();
  ResetBuffer();
  if (good) storageHeader_ = location;
  return good;
}

bool TSDocHoleStream::UpdateHeader() {
  if (!THoleStream::UpdateHeader()) return false;
  TBaseStream& stream = *GetStream();
  stream.WriteShortStr(kTag);
  stream.BeginWriteBlock(kStoreHeaderBlockTag);
  stream.WriteLong(storageHeader_.Pos);
  stream.WriteLong(storageHeader_.Size);
  stream.EndWriteBlock();
  return stream.IsOK();
}

TSDocIDTable* TSDocHoleStream::GetIDContainer() {
  if (ids_) return ids_.get();
  if (idTableDamaged_) return nullptr;
  if (idTableLocation_.Pos < 0) {
    ids_ = std::make_unique<TSDocIDTable>();
    return ids_.get();
  }
  auto ids = std::make_unique<TSDocIDTable>();
  THole read;
  if (ReadRecord(idTableLocation_.Pos, &read) && read.Size == idTableLocation_.Size && ids->LoadRecord(Buffer())) {
    ids->Location = idTableLocation_;
    ids_ = std::move(ids);
  } else {
    idTableDamaged_ = true;
  }
  ResetBuffer();
  return ids_.get();
}

std::int32_t TSDocHoleStream::NextObjNum() {
  TSDocIDTable* ids = GetIDContainer();
  if (!ids) return 0;
  ids->LastObjNum += 1;
  ids->Modified = true;
  return ids->LastObjNum;
}

std::int32_t TSDocHoleStream::ClassNameID(const std::string& name) {
  TSDocIDTable* ids = GetIDContainer();
  if (!ids) return 0;
  std::int32_t id = 0;
  if (ids->ClassNames.Find(name, id)) return id;
  id = ++ids->ClassNames.LastClassID;
  ids->ClassNames.Put(name, id);
  ids->ClassNamesByID[id] = name;
  ids->Modified = true;
  return id;
}

bool TSDocHoleStream::ClassNameByID(std::int32_t id, std::string& name) {
  TSDocIDTable* ids = GetIDContainer();
  if (!ids) return false;
  const auto at = ids->ClassNamesByID.find(id);
  if (at == ids->ClassNamesByID.end()) return false;
  name = at->second;
  return true;
}

bool TSDocHoleStream::StoreObjectRecord(std::int32_t objNum, const std::function<bool(TBaseStream&)>& write) {
  TSDocIDTable* ids = GetIDContainer();
  if (!ids || objNum <= 0 || !IsWritable()) return false;
  ResetBuffer();
  if (!write(Buffer()) || !Buffer().IsOK()) {
    ResetBuffer();
    return false;
  }
  THole location;
  if (!WriteRecord(location, 0, true)) return false;
  const auto at = ids->Items.find(objNum);
  if (at != ids->Items.end()) FreeRecord(at->second.Pos, at->second.Size, 0, false);
  ids->Items[objNum] = location;
  ids->Modified = true;
  return true;
}

bool TSDocHoleStream::LoadObjectRecord(std::int32_t objNum) {
  TSDocIDTable* ids = GetIDContainer();
  if (!ids) return false;
  const auto at = ids->Items.find(objNum);
  THole read;
  return at != ids->Items.end() && ReadRecord(at->second.Pos, &read) && read.Size == at->second.Size;
}

bool TSDocHoleStream::DeleteObject(std::int32_t objNum) {
  TSDocIDTable* ids = GetIDContainer();
  if (!ids || !IsWritable()) return false;
  const auto at = ids->Items.find(objNum);
  if (at == ids->Items.end()) return false;
  FreeRecord(at->second.Pos, at->second.Size, 0, false);
  ids->Items.erase(at);
  ids->Modified = true;
  return true;
}

bool TSDocHoleStream::HasObject(std::int32_t objNum) {
  TSDocIDTable* ids = GetIDContainer();
  return ids && ids->Items.contains(objNum);
}

bool TSDocHoleStream::SaveIDTable() {
  if (!ids_ || !ids_->Modified) return true;
  ResetBuffer();
  ids_->StoreRecord(Buffer());
  THole written;
  if (!Buffer().IsOK() || !WriteRecord(written, 0, true)) return false;
  const THole old = ids_->Location;
  ids_->Location = written;
  FreeRecord(old.Pos, old.Size, 0, false);
  ids_->Modified = false;
  idTableLocation_ = written;
  storageHeaderModified_ = true;
  return true;
}

bool TSDocHoleStream::SaveStorageHeader() {
  if (!storageHeaderModified_) return true;
  ResetBuffer();
  TMemStream& buffer = Buffer();
  buffer.BeginWriteEmptyHeader();
  buffer.WriteLong(idTableLocation_.Pos);
  buffer.WriteLong(idTableLocation_.Size);
  buffer.EndWriteValueBlock();
  THole written;
  if (!buffer.IsOK() || !WriteRecord(written, 0, true)) return false;
  const THole old = storageHeader_;
  storageHeader_ = written;
  FreeRecord(old.Pos, old.Size, 0, false);
  storageHeaderModified_ = false;
  return true;
}

bool TSDocHoleStream::Commit() {
  if (Suspended) return true;
  if (GetAccessMode() == HoleAccess::Browse) return THoleStream::Commit();
  if (!SaveIDTable() || !SaveStorageHeader()) return false;
  // The store's header changes with its storage-header record, so the header is rewritten.
  return THoleStream::Commit();
}

bool TSDocHoleStream::IsModified() const {
  return THoleStream::IsModified() || (ids_ && ids_->Modified) || storageHeaderModified_;
}

// --- Memory container names -------------------------------------------------------------------------

TMemContainerName::TMemContainerName(TMemStream& stream) {
  TMemNames& names = MemNames();
  const std::lock_guard guard(names.lock);
  number_ = ++names.last;
  names.streams[number_] = &stream;
  name_ = std::string(kPrefix) + std::to_string(number_);
}

TMemContainerName::~TMemContainerName() {
  TMemNames& names = MemNames();
  const std::lock_guard guard(names.lock);
  names.streams.erase(number_);
}

TMemStream* ParseMemStreamName(std::string_view name) {
  if (!name.starts_with(TMemContainerName::kPrefix)) return nullptr;
  const std::string_view digits = name.substr(TMemContainerName::kPrefix.size());
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return nullptr;
  TMemNames& names = MemNames();
  const std::lock_guard guard(names.lock);
  const auto at = names.streams.find(number);
  return at == names.streams.end() ? nullptr : at->second;
}

}  // namespace ventrolo
