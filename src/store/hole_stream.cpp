#include "store/hole_stream.h"

#include <chrono>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/crc.h"
#include "store/record_checks.h"
#include "store/record_signatures.h"

namespace ventrolo {

namespace {

/// Only lists newer than this are scanned for a signature record that they do not point to.
constexpr float kScanSignaturesAbove = 5.0f;

struct TOwnerRegistry {
  std::mutex lock;
  std::map<std::uint16_t, std::vector<std::string>> names;
};

TOwnerRegistry& OwnerRegistry() {
  static TOwnerRegistry registry;
  return registry;
}

std::string TagOf(bool compressed) {
  return std::string(compressed ? THoleStream::kTagCompressed : THoleStream::kTagPlain);
}

FileOpenMode FileModeOf(HoleAccess mode) {
  switch (mode) {
    case HoleAccess::Create:
      return FileOpenMode::Create;
    case HoleAccess::Write:
      return FileOpenMode::ReadWrite;
    case HoleAccess::Browse:
      break;
  }
  return FileOpenMode::Read;
}

bool IsKnownMode(HoleAccess mode) {
  return mode == HoleAccess::Create || mode == HoleAccess::Browse || mode == HoleAccess::Write;
}

/// Free bytes where the file lies; the largest value for memory containers.
std::int64_t FreeDiskSpace(const std::filesystem::path& file) {
  if (file.empty()) return std::numeric_limits<std::int64_t>::max();
  std::error_code error;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  if (error) return -1;
  return static_cast<std::int64_t>(std::min<std::uintmax_t>(space.available, std::numeric_limits<std::int64_t>::max()));
}

}  // namespace

EHoleStreamDiskFull::EHoleStreamDiskFull(std::string text, std::int64_t size)
    : EBaseStream(kStreamWriteError, size), text_(std::move(text)) {}

THoleStreamSwitches& HoleStreamSwitches() {
  static THoleStreamSwitches switches;
  return switches;
}

std::uint16_t OwnerIdOf(std::string_view name) { return Crc16Str(name); }

std::uint16_t RegisterOwnerID(std::string_view name) {
  const std::uint16_t id = OwnerIdOf(name);
  if (id == 0) return id;
  TOwnerRegistry& registry = OwnerRegistry();
  const std::lock_guard guard(registry.lock);
  std::vector<std::string>& names = registry.names[id];
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  return id;
}

std::vector<std::string> OwnerNames(std::uint16_t id) {
  TOwnerRegistry& registry = OwnerRegistry();
  const std::lock_guard guard(registry.lock);
  const auto at = registry.names.find(id);
  return at == registry.names.end() ? std::vector<std::string>{} : at->second;
}

// --- Streams and depots -----------------------------------------------------------------------------

TFlushStream::TFlushStream(std::unique_ptr<TBaseStream> base, TDosStream* sync)
    : TCustomBufStream(std::move(base), kBufSize), sync_(sync) {}

bool TFlushStream::DoFlush() {
  if (!TCustomBufStream::DoFlush()) return false;
  return sync_ == nullptr || sync_->SyncToDisk();
}

THoleStreamFileDepot::THoleStreamFileDepot(std::filesystem::path file, HoleAccess mode)
    : THoleStreamDepot(mode), file_(std::move(file)) {}

THoleStreamFileDepot::~THoleStreamFileDepot() { THoleStreamFileDepot::Close(false); }

std::unique_ptr<TBaseStream> THoleStreamFileDepot::CreateStream(const std::filesystem::path& file, HoleAccess mode) {
  auto dos = std::make_unique<TDosStream>(file, FileModeOf(mode));
  TDosStream* sync = dos.get();
  return std::make_unique<TFlushStream>(std::move(dos), sync);
}

bool THoleStreamFileDepot::Lock(HoleAccess mode) {
  auto* flush = dynamic_cast<TFlushStream*>(owned_.get());
  return flush == nullptr || flush->File() == nullptr || flush->File()->TryLock(mode != HoleAccess::Browse);
}

bool THoleStreamFileDepot::Open(bool keep, HoleAccess mode) {
  if (keep) return false;
  const auto start = std::chrono::steady_clock::now();
  heldByOther_ = false;
  for (;;) {
    owned_.reset();
    stream_ = nullptr;
    // A file that is replaced is cut only once this process holds it.
    std::error_code ignored;
    const bool replacing = mode == HoleAccess::Create && std::filesystem::exists(file_, ignored);
    try {
      owned_ = CreateStream(file_, replacing ? HoleAccess::Write : mode);
    } catch (const std::exception&) {
      owned_.reset();
    }
    heldByOther_ = owned_ && owned_->IsOK() && !Lock(mode);
    if (owned_ && owned_->IsOK() && !heldByOther_) {
      if (replacing) {
        owned_->SeekTo(0);
        owned_->Truncate();
      }
      if (owned_->IsOK()) break;
    }
    std::error_code error;
    const auto spent = std::chrono::steady_clock::now() - start;
    if (!std::filesystem::exists(file_, error) || spent > std::chrono::milliseconds(kRetryMilliseconds)) {
      owned_.reset();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryStepMilliseconds));
  }
  stream_ = owned_.get();
  accessMode_ = mode;
  return true;
}

void THoleStreamFileDepot::Close(bool keep) {
  if (keep) return;
  if (owned_) owned_->Close();
  owned_.reset();
  stream_ = nullptr;
}

THoleStreamMemDepot::THoleStreamMemDepot(TMemStream* memory, HoleAccess mode)
    : THoleStreamDepot(mode),
      owned_(memory ? nullptr : std::make_unique<TMemStream>()),
      memory_(memory ? memory : owned_.get()) {}

THoleStreamMemDepot::~THoleStreamMemDepot() { THoleStreamMemDepot::Close(false); }

bool THoleStreamMemDepot::Open(bool /*keep*/, HoleAccess mode) {
  if (mode == HoleAccess::Create) memory_->Clear();
  stream_ = memory_;
  if (!memory_->IsOK()) return false;
  memory_->Reset();
  accessMode_ = mode;
  return true;
}

void THoleStreamMemDepot::Close(bool keep) {
  if (keep || stream_ == nullptr) return;
  memory_->Flush();
  stream_ = nullptr;
  memory_->SeekTo(0);
}

// --- Construction -----------------------------------------------------------------------------------

THoleStream::THoleStream(std::unique_ptr<THoleStreamDepot> depot) : depot_(std::move(depot)) {}

std::unique_ptr<THoleStream> THoleStream::Open(const std::filesystem::path& file, HoleAccess mode) {
  return Make<THoleStream>(std::make_unique<THoleStreamFileDepot>(file, mode));
}

std::unique_ptr<THoleStream> THoleStream::OpenOnDepot(std::unique_ptr<THoleStreamDepot> depot) {
  return Make<THoleStream>(std::move(depot));
}

void THoleStream::Setup() {
  const HoleAccess mode = depot_->AccessMode();
  if (!IsKnownMode(mode)) Fail("unknown access mode");
  if (!depot_->Open(Suspended, mode)) {
    depot_->Close(Suspended);
    const auto* file = dynamic_cast<const THoleStreamFileDepot*>(depot_.get());
    if (file && file->HeldByOther()) Fail("the file is in use by another program");
    Fail(mode == HoleAccess::Create ? "the file cannot be created" : "the file cannot be opened");
  }
  ownerId_ = OwnerIdOf(kHoleListOwner);
  if (mode == HoleAccess::Create) {
    if (!CreateFile() || !FlushStream()) {
      depot_->Close(Suspended);
      Fail("the new container cannot be written");
    }
    depot_->Close(Suspended);
    if (!depot_->Open(Suspended, HoleAccess::Write)) Fail("the new container cannot be opened for writing");
  } else if (!OpenFile()) {
    depot_->Close(Suspended);
    Fail("not a container file, or its header or free list is damaged");
  }
  active_ = true;
}

THoleStream::~THoleStream() { Close(); }

bool THoleStream::Close() {
  if (closed_) return true;
  closed_ = true;
  bool committed = true;
  if (active_ && GetAccessMode() == HoleAccess::Write) {
    try {
      committed = Commit();
    } catch (const std::exception&) {
      committed = false;
    }
  }
  depot_->Close(Suspended);
  return committed;
}

void THoleStream::Fail(std::string_view what) const { throw EFail("{}: {}", DisplayName(), what); }

std::string THoleStream::DisplayName() const {
  const std::filesystem::path file = GetFileName();
  return file.empty() ? std::string("memory container") : file.string();
}

bool THoleStream::FlushStream() {
  TBaseStream* stream = GetStream();
  return stream != nullptr && stream->Flush();
}

// --- Records ----------------------------------------------------------------------------------------

void THoleStream::ResetBuffer() {
  if (Suspended) return;
  if (TBaseStream* stream = GetStream(); stream && !stream->IsOK()) stream->Reset();
  buffer_.Reset();
  buffer_.SeekTo(0);
}

bool THoleStream::WriteRecordAt(std::int32_t pos, THole* location, std::uint16_t ownerId, bool isCompressed) {
  TBaseStream* stream = GetStream();
  if (Suspended || stream == nullptr || pos < kHeaderSize) return false;
  const std::int64_t size = buffer_.GetPos();
  if (size < 0 || size + TRecordHeader::kSize + pos > std::numeric_limits<std::int32_t>::max()) return false;
  TRecordHeader header;
  header.Size = static_cast<std::int32_t>(size);
  if (HoleStreamSwitches().ChecksumOnWrite) {
    header.Check = HoleStreamChecksum16(buffer_, 0, size, false);
    header.Flags = TRecordHeader::kFlagCrc16;
  }
  if (ownerId != 0) {
    header.OwnerID = ownerId;
    header.Flags |= TRecordHeader::kFlagOwner;
  }
  if (isCompressed) header.Flags |= TRecordHeader::kFlagCompressed;
  stream->SeekTo(pos);
  stream->WriteLong(header.Size);
  stream->WriteDWord(header.Check | (std::uint32_t{header.OwnerID} << 16));
  stream->WriteByte(header.Flags);
  stream->Write(buffer_.GetMemory().data(), static_cast<std::size_t>(size));
  if (location) *location = THole{pos, static_cast<std::int32_t>(size + TRecordHeader::kSize)};
  const bool written = stream->IsOK();
  ResetBuffer();
  return written;
}

bool THoleStream::WriteRecord(THole& location, std::uint16_t ownerId, bool tryCompress, bool isCompressed) {
  TBaseStream* stream = GetStream();
  if (Suspended || stream == nullptr || !IsWritable()) return false;
  if (tryCompress && !isCompressed && GetCompressFlag() && WriteCompressedRecord(location, ownerId)) return true;
  const std::int64_t total = buffer_.GetPos() + TRecordHeader::kSize;
  if (total > std::numeric_limits<std::int32_t>::max()) return false;
  std::int64_t pos = 0;
  if (const std::optional<THole> hole = FindHole(static_cast<std::int32_t>(total))) {
    pos = hole->Pos;
    holes_->TakeFromHole(*hole, static_cast<std::int32_t>(total));
  } else {
    const THoleStreamSwitches& switches = HoleStreamSwitches();
    if (switches.CheckDiskSpace) {
      const std::int64_t free = FreeDiskSpace(GetFileName());
      if (free < 0 || total + switches.DiskReserve >= free) {
        if (switches.RaiseOnDiskFull) {
          const std::filesystem::path file = GetFileName();
          const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
          throw EHoleStreamDiskFull(fmt::format("{}: the disk that holds the folder {} has too little free space for a "
                                                "record of {} bytes; the record was not written",
                                                DisplayName(), folder.string(), total),
                                    total);
        }
        return false;
      }
    }
    pos = stream->GetSize();
    if (pos < kHeaderSize || pos + total > std::numeric_limits<std::int32_t>::max()) return false;
  }
  if (!WriteRecordAt(static_cast<std::int32_t>(pos), &location, ownerId, isCompressed)) return false;
  freshRecords_.insert(location.Pos);
  return true;
}

bool THoleStream::WriteCompressedRecord(THole& location, std::uint16_t ownerId) {
  const std::int64_t dataSize = buffer_.GetPos();
  if (dataSize <= 0) return false;
  std::string packed;
  if (!DeflateBytes(buffer_.GetMemory().data(), static_cast<std::size_t>(dataSize), packed)) return false;
  const auto compSize = static_cast<std::int64_t>(packed.size());
  if (TCompressedRecHeader::kHeaderSize + compSize > dataSize) return false;
  const std::string original(buffer_.View().substr(0, static_cast<std::size_t>(dataSize)));
  const float rate = static_cast<float>((1.0 - static_cast<double>(compSize) / static_cast<double>(dataSize)) * 100.0);
  buffer_.SeekTo(0);
  TCompressedRecHeader::Make(dataSize, compSize, rate).Write(buffer_);
  buffer_.Write(packed.data(), packed.size());
  bool written = false;
  try {
    written = buffer_.IsOK() && WriteRecord(location, ownerId, false, true);
  } catch (const std::exception&) {
    // A failure of the packed write leaves the record to the plain path, which reports it itself.
    written = false;
  }
  if (written) hasCompressedRecords_ = true;
  // The buffer holds the uncompressed record again, whatever happened.
  buffer_.Reset();
  buffer_.SeekTo(0);
  buffer_.Write(original.data(), original.size());
  if (!written) return false;
  buffer_.SeekTo(0);
  return true;
}

bool THoleStream::ReadHoleStreamRecord(std::int64_t pos, TBaseStream& source, TMemStream& target, THole* location,
                                       TRecordHeader* header, std::string_view expectedTag, bool zeroTail,
                                       bool rewind) {
  if (pos < 0) return false;
  source.Reset();
  target.Reset();
  target.SeekTo(0);
  source.SeekTo(pos);
  TRecordHeader read;
  read.Size = source.ReadLong();
  const std::uint32_t check = source.ReadDWord();
  read.Flags = source.ReadByte();
  read.Check = static_cast<std::uint16_t>(check & 0xFFFFu);
  read.OwnerID = static_cast<std::uint16_t>(check >> 16);
  if (!source.IsOK() || read.Size <= 0 || pos + read.Size + TRecordHeader::kSize > source.GetSize()) return false;
  const auto tagMatches = [&expectedTag](TBaseStream& stream) {
    if (expectedTag.empty()) return true;
    const std::int64_t at = stream.GetPos();
    const bool same = stream.ReadShortStr() == expectedTag && stream.IsOK();
    stream.Reset();
    stream.SeekTo(at);
    return same;
  };
  // The check covers the bytes as they are stored, which for a compressed record is its packed form.
  const auto checkHolds = [&read, check](TBaseStream& stream, std::int64_t start, std::int64_t count) {
    if (!HoleStreamSwitches().VerifyOnRead) return true;
    if ((read.Flags & TRecordHeader::kFlagCrc32) != 0) return HoleStreamCRC32(stream, start, count, true) == check;
    if ((read.Flags & TRecordHeader::kFlagCrc16) != 0) {
      return HoleStreamChecksum16(stream, start, count, true) == read.Check;
    }
    return true;
  };
  std::int64_t dataSize = read.Size;
  if ((read.Flags & TRecordHeader::kFlagCompressed) != 0) {
    const std::int64_t stored = source.GetPos();
    if (!checkHolds(source, stored, read.Size)) return false;
    source.SeekTo(stored);
    const TCompressedRecHeader packedHeader = TCompressedRecHeader::Read(source);
    // Compared without adding, for a damaged packed size may be anything up to the largest integer.
    if (!packedHeader.Valid || packedHeader.CompSize < 0 || packedHeader.CompSize > read.Size ||
        read.Size - packedHeader.CompSize < TCompressedRecHeader::kHeaderSize) {
      return false;
    }
    const std::string packed = source.ReadBytes(static_cast<std::size_t>(packedHeader.CompSize));
    if (!source.IsOK() || !InflateBytes(packed, packedHeader.OrigSize, target)) return false;
    dataSize = packedHeader.OrigSize;
    target.SeekTo(0);
    if (!tagMatches(target)) return false;
    target.SeekTo(dataSize);
  } else {
    if (!tagMatches(source)) return false;
    if (!target.CopyFrom(source, read.Size)) return false;
  }
  // Behind the data: zeros for up to kZeroTail bytes, then the end of the buffer.
  const std::int64_t oldSize = target.GetSize();
  const std::int64_t tail =
      zeroTail ? std::min<std::int64_t>(kZeroTail, std::max<std::int64_t>(0, oldSize - dataSize)) : 0;
  target.SeekTo(dataSize);
  target.WriteZeros(static_cast<std::size_t>(tail));
  target.SetSize(static_cast<std::size_t>(dataSize + tail));
  target.SeekTo(dataSize);
  if ((read.Flags & TRecordHeader::kFlagCompressed) == 0 && !checkHolds(target, 0, dataSize)) return false;
  target.SeekTo(dataSize);
  if (rewind) target.SeekTo(0);
  if (location) *location = THole{static_cast<std::int32_t>(pos), read.Size + TRecordHeader::kSize};
  const bool good = source.IsOK() && target.IsOK();
  read.DataSize = dataSize;
  if (good && header) *header = read;
  return good;
}

bool THoleStream::ReadRecord(std::int32_t pos, THole* location, std::uint16_t ownerId, TRecordHeader* header,
                             bool rewind) {
  if (Suspended || GetStream() == nullptr) return false;
  ResetBuffer();
  if (pos <= 0) return false;
  if (!CheckRecordOwner(pos, ownerId, false)) return false;
  return ReadHoleStreamRecord(pos, *GetStream(), buffer_, location, header, {}, ClearBufferTail, rewind);
}

bool THoleStream::CheckRecordOwner(std::int32_t pos, std::uint16_t ownerId, bool writing) {
  if (Suspended || pos <= 0 || ownerId == 0) return true;
  TBaseStream& stream = *GetStream();
  stream.Reset();
  stream.SeekTo(pos);
  stream.Skip(4);
  const std::uint32_t check = stream.ReadDWord();
  const std::uint8_t flags = stream.ReadByte();
  if (!stream.IsOK()) {
    stream.Reset();
    return false;
  }
  if ((flags & TRecordHeader::kFlagOwner) == 0) return true;
  const auto found = static_cast<std::uint16_t>(check >> 16);
  if (found == ownerId) return true;
  if (HoleStreamSwitches().RaiseOnIntegrityError) {
    throw EHoleStream("{}: the record at {} belongs to owner {}, not to owner {}, and cannot be {} ({})", DisplayName(),
                      pos, found, ownerId, writing ? "freed" : "read", ClassName());
  }
  return false;
}

bool THoleStream::CheckRecordSize(std::int32_t pos, std::int32_t size) {
  TBaseStream& stream = *GetStream();
  stream.Reset();
  stream.SeekTo(pos);
  const std::int32_t stored = stream.ReadLong();
  const bool readable = stream.IsOK();
  stream.Reset();
  if (readable && std::int64_t{stored} + TRecordHeader::kSize == size) return true;
  if (HoleStreamSwitches().RaiseOnIntegrityError) {
    throw EHoleStream("{}: the record at {} should take {} bytes but takes {} ({})", DisplayName(), pos, size,
                      std::int64_t{stored} + TRecordHeader::kSize, ClassName());
  }
  return false;
}

bool THoleStream::FreeRecord(std::int32_t pos, std::int32_t size, std::uint16_t ownerId, bool wipe) {
  if (pos <= 0) return true;
  if (Suspended || GetStream() == nullptr || !IsWritable()) return false;
  if (!CheckRecordOwner(pos, ownerId, true)) return false;
  if (!CheckRecordSize(pos, size)) return false;
  // A record written since the last commit lies in a region that the file's committed state calls
  // free, so it may be reused at once; any other stays whole until the commit is on the disk.
  if (!DurableCommit() || freshRecords_.erase(pos) > 0) {
    holes_->AddHole(pos, size);
    if (WipeFreedRecords || wipe) ZeroFill(pos, size);
  } else {
    pendingFree_.push_back({pos, size});
    if (WipeFreedRecords || wipe) pendingWipe_.push_back({pos, size});
    holes_->Modified = true;
  }
  return true;
}

std::optional<THole> THoleStream::FindHole(std::int32_t size) const {
  return holes_ ? holes_->FindBySize(size) : std::nullopt;
}

std::int32_t THoleStream::GetPosByID(std::int32_t /*id*/) { RaiseAbstract(*this, "holestrm - THoleStream.GetPosByID"); }

void THoleStream::ZeroFill(std::int64_t pos, std::int64_t count) {
  TBaseStream* stream = GetStream();
  if (Suspended || stream == nullptr || pos < 0 || count < 0 || pos + count > stream->GetSize()) return;
  stream->SeekTo(pos);
  stream->WriteZeros(static_cast<std::size_t>(count));
}

void THoleStream::SetCompressFlag(bool value) {
  if (!holes_ || holes_->CompressFlag == value) return;
  holes_->CompressFlag = value;
  holes_->Modified = true;
}

// --- Header and hole list ---------------------------------------------------------------------------

bool THoleStream::OpenFile() {
  TBaseStream* stream = GetStream();
  if (Suspended || stream == nullptr) return false;
  stream->Reset();
  stream->SeekTo(0);
  const std::string tag = stream->ReadFixedShortStr(kTagLength);
  const std::int32_t listPos = stream->ReadLong();
  const std::int32_t listSize = stream->ReadLong();
  if (!stream->IsOK() || (tag != kTagPlain && tag != kTagCompressed)) return false;
  hasCompressedRecords_ = tag != kTagPlain;
  holeListLocation_ = THole{listPos, listSize};
  const std::int64_t position = stream->GetPos();
  const bool read = ReadHoleList();
  stream->Reset();
  stream->SeekTo(position);
  return read;
}

bool THoleStream::ReadHoleList() {
  if (Suspended) return false;
  holes_.reset();
  if (holeListLocation_.Pos == -1 && holeListLocation_.Size == -1) {
    // A container that was never committed has no list yet.
    holes_ = std::make_unique<THolesCollection>();
    holes_->Modified = false;
    return true;
  }
  THole location;
  if (!holeListLocation_.IsSet() || !ReadRecord(holeListLocation_.Pos, &location, 0, nullptr, true) ||
      location.Size > holeListLocation_.Size) {
    return false;
  }
  auto holes = std::make_unique<THolesCollection>();
  const bool loaded = holes->Load(buffer_, location.Size - TRecordHeader::kSize);
  ResetBuffer();
  const std::int64_t fileSize = GetStream()->GetSize();
  if (!loaded || holes->HasRegionOutside(kHeaderSize, fileSize) || holeListLocation_.End() > fileSize) return false;
  holes_ = std::move(holes);
  return true;
}

bool THoleStream::CreateFile() {
  TBaseStream* stream = GetStream();
  if (Suspended || stream == nullptr) return false;
  stream->SeekTo(0);
  stream->WriteFixedShortStr(TagOf(hasCompressedRecords_), kTagLength);
  stream->WriteLong(-1);
  stream->WriteLong(-1);
  holes_ = std::make_unique<THolesCollection>();
  holes_->Created = stream->GetFileDate();
  holeListLocation_ = THole{};
  recSignatures_ = std::make_unique<TRecSignContainer>();
  recSignatures_->Modified = true;
  if (GetCookies().Get(std::string(kCreationCookie)).empty()) {
    const std::string none = std::to_string(static_cast<std::int32_t>(kCrc32Start));
    cookies_->Put(std::string(kCreationCookie), none + "," + none);
    cookies_->Modified = true;
  }
  return stream->IsOK();
}

bool THoleStream::UpdateHeader() {
  TBaseStream* stream = GetStream();
  if (Suspended || stream == nullptr) return false;
  ResetBuffer();
  stream->SeekTo(0);
  stream->WriteFixedShortStr(TagOf(hasCompressedRecords_), kTagLength);
  stream->WriteLong(holeListLocation_.Pos);
  stream->WriteLong(holeListLocation_.Size);
  return stream->IsOK();
}

bool THoleStream::WriteHoleList(THolesCollection& next) {
  if (Suspended) return false;
  TBaseStream& stream = *GetStream();
  if (DurableCommit()) {
    // The new list goes behind everything and leaves the old one, which the header still names, whole.
    for (const THole& hole : pendingFree_) next.AddHole(hole.Pos, hole.Size);
    if (holeListLocation_.IsSet()) next.AddHole(holeListLocation_.Pos, holeListLocation_.Size);
    KeepOutOfFreeList(next);
    if (WriteHoleListIntoFreeRegion(next)) return true;
    ResetBuffer();
    next.Store(buffer_);
    THole location;
    const std::int64_t end = stream.GetSize();
    if (end < kHeaderSize || !WriteRecordAt(static_cast<std::int32_t>(end), &location, ownerId_, false)) return false;
    holeListLocation_ = location;
    next.Modified = false;
    return true;
  }
  KeepOutOfFreeList(*holes_);
  ResetBuffer();
  holes_->Store(buffer_);
  const std::int64_t total = buffer_.GetPos() + TRecordHeader::kSize;
  bool written = false;
  if (holeListLocation_.IsSet() && holeListLocation_.Size >= total) {
    written = WriteRecordAt(holeListLocation_.Pos, nullptr, ownerId_, false);
  } else if (holeListLocation_.IsSet() && holeListLocation_.End() == stream.GetSize()) {
    written = WriteRecordAt(holeListLocation_.Pos, &holeListLocation_, ownerId_, false);
  } else {
    holes_->AddHole(holeListLocation_.Pos, holeListLocation_.Size);
    KeepOutOfFreeList(*holes_);
    ResetBuffer();
    holes_->Store(buffer_);
    written = WriteRecordAt(static_cast<std::int32_t>(stream.GetSize()), &holeListLocation_, ownerId_, false);
  }
  if (written) holes_->Modified = false;
  return written;
}

bool THoleStream::WriteHoleListIntoFreeRegion(THolesCollection& next) {
  // Only a region that the committed state calls free may take the new list: the live free list less
  // what records written since took. Regions freed since the commit, and the list the header still
  // names, are free only in next. Carving the region out of next may split a merged region and so add
  // an item; the reserve leaves room for that, and a candidate that still does not fit is passed over.
  constexpr int kCandidates = 3;
  constexpr std::int32_t kItemSize = 8;
  ResetBuffer();
  next.Store(buffer_);
  const std::int64_t total = buffer_.GetPos() + TRecordHeader::kSize;
  if (total + kItemSize > std::numeric_limits<std::int32_t>::max()) return false;
  int tried = 0;
  for (const THole& candidate : holes_->BySize()) {
    if (candidate.Size < total) continue;
    if (++tried > kCandidates) break;
    const std::int32_t reserve = std::min(candidate.Size, static_cast<std::int32_t>(total + kItemSize));
    THolesCollection trial = next;
    if (!trial.TakeRegion(candidate.Pos, reserve)) continue;
    ResetBuffer();
    trial.Store(buffer_);
    if (buffer_.GetPos() + TRecordHeader::kSize > reserve) continue;
    if (!WriteRecordAt(candidate.Pos, nullptr, ownerId_, false)) return false;
    // The region keeps its reserved size, which may exceed the record's, so freeing it later loses nothing.
    holeListLocation_ = THole{candidate.Pos, reserve};
    trial.Modified = false;
    next = std::move(trial);
    return true;
  }
  return false;
}

bool THoleStream::Commit() {
  if (Suspended) return true;
  if (GetAccessMode() == HoleAccess::Browse) {
    throw EHoleStream("Attempt to update {} database on browse mode", ClassName());
  }
  if (GetStream() == nullptr || !holes_) return false;
  if (recSignatures_) {
    if (!recSignatures_->SaveTo(*this)) return false;
    holes_->SetSignatures(recSignatures_->Location);
  }
  if (cookies_) {
    if (!cookies_->SaveTo(*this)) return false;
    holes_->SetCookies(cookies_->Location);
  }
  const THole oldLocation = holeListLocation_;
  const bool listChanged = holes_->Modified || !pendingFree_.empty();
  THolesCollection next = *holes_;
  if (listChanged && !WriteHoleList(next)) return false;
  // Everything the new header points to reaches the disk before the header does.
  const bool durable = DurableCommit();
  if ((durable && !FlushStream()) || !UpdateHeader() || !FlushStream()) {
    holeListLocation_ = oldLocation;
    holes_->Modified = holes_->Modified || listChanged;
    buffer_.SeekTo(0);
    return false;
  }
  if (durable && listChanged) {
    *holes_ = next;
    const std::vector<THole> wipes = std::move(pendingWipe_);
    pendingWipe_.clear();
    pendingFree_.clear();
    for (const THole& hole : wipes) ZeroFill(hole.Pos, hole.Size);
    if (!wipes.empty()) FlushStream();
  }
  freshRecords_.clear();
  buffer_.SeekTo(0);
  return true;
}

bool THoleStream::IsModified() const {
  return (holes_ && (holes_->Modified || !pendingFree_.empty())) || (recSignatures_ && recSignatures_->Modified) ||
         (cookies_ && cookies_->Modified);
}

bool THoleStream::SetAccessMode(HoleAccess mode) {
  if (Suspended) return false;
  const HoleAccess current = GetAccessMode();
  if (mode == current) return true;
  if (mode == HoleAccess::Create || !IsKnownMode(mode)) return false;
  if (current == HoleAccess::Write && !Commit()) return false;
  depot_->Close(Suspended);
  if (depot_->Open(Suspended, mode)) return true;
  depot_->Close(Suspended);
  depot_->Open(Suspended, current);
  return false;
}

// --- Cookies and record signatures ------------------------------------------------------------------

TDBCookies& THoleStream::GetCookies() {
  if (!cookies_ && holes_ && holes_->Cookies().Pos > 0) {
    auto cookies = std::make_unique<TDBCookies>();
    if (ReadRecord(holes_->Cookies().Pos) && cookies->LoadRecord(buffer_)) {
      cookies->Location = holes_->Cookies();
      cookies_ = std::move(cookies);
    }
    ResetBuffer();
  }
  if (!cookies_) cookies_ = std::make_unique<TDBCookies>();
  return *cookies_;
}

void THoleStream::SetCookie(const std::string& name, const std::string& value) {
  TDBCookies& cookies = GetCookies();
  if (cookies.Get(name) == value) return;
  cookies.Put(name, value);
  if (IsWritable()) cookies.Modified = true;
}

bool THoleStream::GetCookie(const std::string& name, std::string& value) { return GetCookies().Find(name, value); }

TRecSignContainer* THoleStream::GetRecSignatures(bool scanOlder, bool createIfMissing) {
  if (recSignatures_) return recSignatures_.get();
  if (holes_ && holes_->Signatures().Pos > 0) {
    auto signatures = std::make_unique<TRecSignContainer>();
    if (ReadRecord(holes_->Signatures().Pos) && signatures->LoadRecord(buffer_, true)) {
      signatures->Location = holes_->Signatures();
      recSignatures_ = std::move(signatures);
    }
    ResetBuffer();
  } else if (holes_ && holes_->Version > kScanSignaturesAbove && scanOlder) {
    ScanForSignatures();
  }
  if (!recSignatures_ && createIfMissing) {
    recSignatures_ = std::make_unique<TRecSignContainer>();
    recSignatures_->Modified = IsWritable();
  }
  return recSignatures_.get();
}

bool THoleStream::ScanForSignatures() {
  TBaseStream& stream = *GetStream();
  const std::int64_t size = stream.GetSize();
  TMemStream found;
  TRecordHeader header;
  for (std::int64_t pos = kHeaderSize; pos + TRecordHeader::kSize < size;) {
    if (!ReadHoleStreamRecord(pos, stream, found, nullptr, &header, kRecSignatureTag, false, true)) {
      ++pos;
      continue;
    }
    auto signatures = std::make_unique<TRecSignContainer>();
    if (signatures->LoadRecord(found, true)) {
      recSignatures_ = std::move(signatures);
      break;
    }
    pos += std::max<std::int64_t>(1, header.Size);
  }
  stream.Reset();
  return recSignatures_ != nullptr;
}

}  // namespace ventrolo
