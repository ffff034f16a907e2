#include "store/el_signature.h"

#include "base/buf_stream.h"
#include "base/crc.h"
#include "base/dates.h"
#include "base/mem_stream.h"
#include "base/safe_file_stream.h"
#include "base/settings.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kItemBlockTag = 1;
/// Bit 0 of an entry's block tag: the entry carries its own date.
constexpr std::uint8_t kItemHasDate = 1;
constexpr std::uint8_t kFileNameBlockTag = 0;
constexpr std::size_t kSignedFileBufSize = 32768;
constexpr std::size_t kKeyBaseCount = 22;

}  // namespace

void TElSignatureItem::Store(TBaseStream& stream) const {
  stream.BeginWriteBlock(kItemBlockTag);
  stream.WriteLong(Number1);
  stream.WriteLong(Number2);
  stream.WriteLong(Time);
  stream.WriteStr(Text1);
  stream.WriteStr(Text2);
  stream.WriteStr(Text3);
  stream.WriteDWord(Checksum);
  stream.WriteDWord(Date);
  stream.EndWriteBlock();
}

TElSignatureItem TElSignatureItem::Load(TBaseStream& stream) {
  TElSignatureItem item;
  const std::uint8_t tag = stream.BeginReadBlock();
  item.Number1 = stream.ReadLong();
  item.Number2 = stream.ReadLong();
  item.Time = stream.ReadLong();
  item.Text1 = stream.ReadStr();
  item.Text2 = stream.ReadStr();
  item.Text3 = stream.ReadStr();
  item.Checksum = stream.ReadDWord();
  item.Date = (tag & kItemHasDate) != 0 ? stream.ReadDWord() : static_cast<std::uint32_t>(item.Number1);
  stream.EndReadBlock();
  return item;
}

std::string TElSignatureItem::DateTimeText() const {
  const auto day = static_cast<std::uint16_t>(Date & 0xFFFFu);
  return DayNumberToText(kSignatureDatePattern, day) + " " + SecondsToText(Time, kSignatureTimePattern);
}

TElSignature::Slot TElSignature::GetItem(TBaseStream& stream) {
  return std::make_unique<TElSignatureItem>(TElSignatureItem::Load(stream));
}

void TElSignature::PutItem(TBaseStream& stream, const TElSignatureItem* item) const {
  (item ? *item : TElSignatureItem{}).Store(stream);
}

void TElSignature::Store(TBaseStream& stream) const {
  TColl::Store(stream);
  stream.BeginWriteBlock(kFileNameBlockTag);
  stream.WriteStr(FileName);
  stream.EndWriteBlock();
}

void TElSignature::Load(TBaseStream& stream) {
  TColl::Load(stream);
  stream.BeginReadBlock();
  FileName = stream.ReadStr();
  stream.EndReadBlock();
  Locked = false;
  if (!stream.IsOK()) FreeAll();
}

void TElSignature::StoreScrambled(TBaseStream& stream) const {
  TMemStream form;
  Store(form);
  std::string bytes = form.ToString();
  ScrambleBytes(bytes);
  stream.WriteLong(static_cast<std::int32_t>(bytes.size()));
  stream.Write(bytes.data(), bytes.size());
}

bool TElSignature::LoadScrambled(TBaseStream& stream) {
  const std::int32_t count = stream.ReadLong();
  if (!stream.IsOK()) return false;
  if (count < 0) {
    stream.Error(kStreamBadData, count);
    return false;
  }
  std::string bytes = stream.ReadBytes(static_cast<std::size_t>(count));
  if (!stream.IsOK()) return false;
  ScrambleBytes(bytes);
  TMemStream form(bytes);
  Load(form);
  if (!form.IsOK()) stream.Error(kStreamBadData, form.Status());
  return stream.IsOK();
}

void TElSignature::SetAllItemStatus(std::uint8_t status) {
  for (TElSignatureItem* item : *this) item->Status = status;
}

void TElSignature::CopyFrom(const TElSignature& other) {
  Assign(other);
  Locked = other.Locked;
  FileName = other.FileName;
}

std::string BuildSignatureKey() {
  std::string text = UserRegReadStrDef(kSignatureKeyKey, kSignatureKeyName, kDefaultSignatureKeyText);
  if (text.size() != kSignatureKeyTextLength) text = std::string(kDefaultSignatureKeyText);
  std::string key;
  for (std::size_t i = 0; i < kKeyBaseCount; ++i) {
    key += text[i + 2];
    key += text[i + 1];
    key += text[i];
  }
  key.resize(kSignatureKeyTextLength);
  return key;
}

void ScrambleBytes(std::string& bytes) {
  const std::string key = BuildSignatureKey();
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
}

void ScrambleStreamBytes(TBaseStream& stream, std::int64_t count) {
  if (count <= 0) return;
  const std::int64_t position = stream.GetPos();
  std::string bytes = stream.ReadBytes(static_cast<std::size_t>(count));
  if (!stream.IsOK()) return;
  ScrambleBytes(bytes);
  stream.SeekTo(position);
  stream.Write(bytes.data(), bytes.size());
  stream.SeekTo(position);
}

std::uint32_t ComputeFileCRC(TBaseStream& stream, std::int64_t start, std::int64_t size) {
  const std::int64_t position = stream.GetPos();
  stream.SeekTo(start);
  std::uint32_t crc = kCrc32Start;
  std::vector<std::uint8_t> piece(TBaseStream::kCopyBlockSize);
  for (std::int64_t done = 0; done < size && stream.IsOK();) {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(size - done, std::ssize(piece)));
    stream.Read(piece.data(), count);
    for (std::size_t i = 0; i < count; ++i) crc = Crc32Step(piece[i], crc);
    done += static_cast<std::int64_t>(count);
  }
  stream.Reset();
  stream.SeekTo(position);
  return crc;
}

std::int64_t FindSignature(TBaseStream& stream, std::int64_t start, std::int64_t size) {
  if (!stream.IsOK() || start < 0 || size < kSignatureTrailerSize) return -1;
  const std::int64_t trailer = start + size - kSignatureTrailerSize;
  stream.SeekTo(trailer);
  const std::string marker = stream.ReadShortStr();
  const std::int64_t block = stream.ReadLong();
  std::int64_t count = -1;
  if (stream.IsOK() && marker == kSignatureMarker && block >= start && block + 4 <= trailer) {
    stream.SeekTo(block);
    count = stream.ReadLong();
  }
  const bool inside = stream.IsOK() && count >= 0 && block + 4 + count <= trailer;
  stream.Reset();
  return inside ? block : -1;
}

std::int64_t FindSignature(TBaseStream& stream) { return FindSignature(stream, 0, stream.GetSize()); }

std::unique_ptr<TElSignature> ReadSignature(TBaseStream& stream, std::int64_t start, std::int64_t size,
                                            std::int64_t* blockPos) {
  const std::int64_t block = FindSignature(stream, start, size);
  if (block < 0) return nullptr;
  stream.SeekTo(block);
  auto signature = std::make_unique<TElSignature>();
  const bool read = signature->LoadScrambled(stream);
  stream.Reset();
  if (!read) return nullptr;
  if (blockPos) *blockPos = block;
  return signature;
}

std::unique_ptr<TElSignature> ReadSignature(TBaseStream& stream, std::int64_t* blockPos) {
  return ReadSignature(stream, 0, stream.GetSize(), blockPos);
}

namespace {

/// The signature block and its trailer, at the stream's position, which is where the content ends.
void StoreSignatureBlock(TBaseStream& stream, std::int64_t block, const TElSignature& signature) {
  signature.StoreScrambled(stream);
  stream.WriteShortStr(kSignatureMarker);
  stream.WriteLong(static_cast<std::int32_t>(block));
}

}  // namespace

bool WriteSignature(TBaseStream& stream, std::int64_t start, std::int64_t size, bool withChecksum,
                    TElSignature& signature) {
  if (!stream.IsOK() || signature.LastItem() == nullptr) return false;
  std::int64_t block = FindSignature(stream, start, size);
  if (block < 0) block = start + size;
  // The checksum is taken while the old block still stands, so that nothing is lost before the new one is made.
  if (withChecksum) signature.LastItem()->Checksum = ComputeFileCRC(stream, start, block - start);
  stream.SeekTo(block);
  stream.Truncate();
  StoreSignatureBlock(stream, block, signature);
  return stream.Flush();
}

bool WriteSignature(TBaseStream& stream, bool withChecksum, TElSignature& signature) {
  const std::int64_t size = stream.GetSize();
  const std::int64_t block = FindSignature(stream, 0, size);
  return WriteSignature(stream, 0, block < 0 ? size : block, withChecksum, signature);
}

bool IsFileSigned(const std::filesystem::path& file) {
  TBufStream stream(file, FileOpenMode::Read, kSignedFileBufSize);
  return FindSignature(stream) >= 0;
}

std::unique_ptr<TElSignature> ReadFileSignature(const std::filesystem::path& file, std::int64_t* blockPos) {
  TBufStream stream(file, FileOpenMode::Read, kSignedFileBufSize);
  auto signature = ReadSignature(stream, blockPos);
  if (signature) signature->FileName = file.string();
  return signature;
}

bool WriteFileSignature(const std::filesystem::path& file, bool withChecksum, TElSignature& signature) {
  if (signature.LastItem() == nullptr) return false;
  TBufStream source(file, FileOpenMode::Read, kSignedFileBufSize);
  if (!source.IsOK()) return false;
  const std::int64_t old = FindSignature(source);
  const std::int64_t block = old < 0 ? source.GetSize() : old;
  if (withChecksum) signature.LastItem()->Checksum = ComputeFileCRC(source, 0, block);
  // The signed file is made beside the old one and takes its place whole, so that a kill at any moment
  // leaves the old signatures or the new ones, never a file without any.
  TSafeFileStream signed_(file);
  source.SeekTo(0);
  signed_.CopyFrom(source, block);
  StoreSignatureBlock(signed_, block, signature);
  return source.IsOK() && signed_.Close();
}

bool PreserveSignature(const std::filesystem::path& file,
                       const std::function<bool(const std::filesystem::path&)>& rewrite) {
  std::unique_ptr<TElSignature> signature = ReadFileSignature(file);
  if (rewrite && !rewrite(file)) return false;
  if (!signature) return true;
  return WriteFileSignature(file, false, *signature);
}

}  // namespace ventrolo
