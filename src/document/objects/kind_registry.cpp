#include "document/objects/kind_registry.h"

#include <array>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/stream.h"
#include "document/objects/extern_object.h"
#include "document/objects/graph_object.h"
#include "document/objects/record_length.h"
#include "document/styles/graph_style.h"

namespace ventrolo {
namespace {

struct TRegistry {
  std::array<std::unique_ptr<TGraphRegInfo>, 256> objects;
  std::vector<TGraphStyleRegInfo> styles;
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

/// Writes kind, length and payload, the payload first into memory so that its length is known.
template <typename WritePayload>
void WriteRecord(TBaseStream& stream, std::uint8_t kind, WritePayload&& writePayload) {
  TMemStream payload;
  writePayload(payload);
  if (!payload.IsOK()) return stream.Error(payload.Status(), payload.ErrorInfo());
  const auto length = static_cast<std::uint32_t>(payload.GetPos());
  stream.WriteByte(kind);
  WriteRecordLength(stream, length);
  stream.Write(payload.GetMemory().data(), length);
}

/// The record's header; the end is checked against the data, so a length beyond it is refused.
struct TRecordHeader {
  std::uint8_t kind = 0;
  std::int64_t end = 0;
};

bool ReadRecordHeader(TBaseStream& stream, TRecordHeader& header) {
  header.kind = stream.ReadByte();
  const std::uint32_t length = ReadRecordLength(stream);
  if (!stream.IsOK()) return false;
  const std::int64_t remaining = stream.Remaining();
  if (remaining >= 0 && length > remaining) {
    stream.Error(kStreamReadError, length);
    return false;
  }
  header.end = stream.GetPos() + length;
  return true;
}

/// The end of the style record being read while its loader reads the styles it holds (a bond style its
/// pens); -1 outside any. A record held in another must end within it: otherwise damaged lengths let the
/// held styles read on past their holder, which then reads the same bytes again for its next style, and
/// the work grows with the power of the depth.
std::int64_t& EnclosingStyleEnd() {
  thread_local std::int64_t end = -1;
  return end;
}

class TEnclosingStyle {
 public:
  explicit TEnclosingStyle(std::int64_t end) : outer_(std::exchange(EnclosingStyleEnd(), end)) {}
  ~TEnclosingStyle() { EnclosingStyleEnd() = outer_; }
  TEnclosingStyle(const TEnclosingStyle&) = delete;
  TEnclosingStyle& operator=(const TEnclosingStyle&) = delete;

 private:
  std::int64_t outer_;
};

/// Runs a loader and turns any failure into null, with the stream good again and at the record's end.
template <typename Load>
auto LoadGuarded(TBaseStream& stream, std::int64_t end, Load&& load) -> decltype(load()) {
  decltype(load()) result;
  try {
    result = load();
    if (!stream.IsOK() || stream.GetPos() > end) result.reset();
  } catch (const std::exception&) {
    // A loader may fail in any way (EFail for data it refuses, an exhausted allocation); the record
    // is lost, the stream is not.
    result.reset();
  }
  // Reset also forgets the stream's open blocks, so it is called only when there is an error to clear.
  if (!stream.IsOK()) stream.Reset();
  stream.SeekTo(end);
  return result;
}

}  // namespace

std::unique_ptr<TGraphObject> TGraphRegInfo::LoadObject(TBaseStream& stream, TPicture& owner) const {
  std::unique_ptr<TGraphObject> object = Loader ? Loader(stream, owner) : nullptr;
  if (object) object->Kind = Kind;
  return object;
}

void TGraphRegInfo::StoreObject(TBaseStream& stream, const TGraphObject& object) const { object.Store(stream); }

void RegisterGraphObjectClass(std::uint8_t kind, TGraphObjectLoader loader, std::int32_t extra) {
  Registry().objects[kind] = std::make_unique<TGraphRegInfo>(kind, loader, extra);
}

void SetGraphRegInfo(std::unique_ptr<TGraphRegInfo> entry) {
  if (!entry) return;
  const std::uint8_t kind = entry->Kind;
  Registry().objects[kind] = std::move(entry);
}

const TGraphRegInfo* GetGraphRegInfo(std::uint8_t kind) { return Registry().objects[kind].get(); }

void RegisterGraphStyleClass(std::uint8_t kind, TGraphStyleLoader loader, std::int32_t extra) {
  Registry().styles.push_back({kind, loader, extra});
}

const TGraphStyleRegInfo* FindGraphStyleClass(std::uint8_t kind) {
  for (const TGraphStyleRegInfo& entry : Registry().styles) {
    if (entry.Kind == kind) return &entry;
  }
  return nullptr;
}

void FreeGraphRegistry() {
  for (auto& entry : Registry().objects) entry.reset();
  Registry().styles.clear();
}

bool CanWriteGraphObject(const TGraphObject& object) {
  return GetGraphRegInfo(object.GetKind()) != nullptr || object.IsDefaultExtern();
}

bool WriteGraphObject(TBaseStream& stream, const TGraphObject* object) {
  if (!object) return false;
  if (const TGraphRegInfo* entry = GetGraphRegInfo(object->GetKind())) {
    WriteRecord(stream, entry->Kind, [&](TBaseStream& payload) { entry->StoreObject(payload, *object); });
    return true;
  }
  if (object->IsDefaultExtern()) {
    WriteRecord(stream, object->Kind, [&](TBaseStream& payload) { object->Store(payload); });
  }
  return false;
}

std::unique_ptr<TGraphObject> ReadGraphObject(TBaseStream& stream, TPicture& owner) {
  TRecordHeader header;
  if (!ReadRecordHeader(stream, header)) return nullptr;
  const TGraphRegInfo* entry = GetGraphRegInfo(header.kind);
  std::unique_ptr<TGraphObject> object = LoadGuarded(stream, header.end, [&] {
    return entry ? entry->LoadObject(stream, owner) : TDefaultExternObject::LoadUnknown(stream, owner);
  });
  if (object && !entry) object->Kind = header.kind;
  return object;
}

void WriteGraphStyle(TBaseStream& stream, const TGraphStyle* style) {
  if (!style) return stream.Error(kStreamGetError, 0);
  WriteRecord(stream, style->Kind, [&](TBaseStream& payload) { style->Store(payload); });
}

std::unique_ptr<TGraphStyle> ReadGraphStyle(TBaseStream& stream) {
  TRecordHeader header;
  if (!ReadRecordHeader(stream, header)) return nullptr;
  if (EnclosingStyleEnd() >= 0 && header.end > EnclosingStyleEnd()) {
    stream.Error(kStreamReadError, header.end - EnclosingStyleEnd());
    return nullptr;
  }
  const TGraphStyleRegInfo* entry = FindGraphStyleClass(header.kind);
  std::unique_ptr<TGraphStyle> style;
  {
    const TEnclosingStyle enclosing(header.end);
    style = LoadGuarded(stream, header.end, [&]() -> std::unique_ptr<TGraphStyle> {
      return entry && entry->Loader ? entry->Loader(stream) : nullptr;
    });
  }
  if (style) style->Kind = header.kind;
  return style;
}

}  // namespace ventrolo
