#include "document/pages/bitmap_list.h"

#include <limits>
#include <vector>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/stream.h"
#include "base/write_marker.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kHandlerVersion = 0;
constexpr std::int32_t kMaxStoredHandlers = std::numeric_limits<std::uint16_t>::max();

}  // namespace

TBMPHandler::TBMPHandler(std::unique_ptr<TDib> dib, std::int32_t id) : dib_(std::move(dib)), id_(id) {
  if (!dib_) RaiseFail(*this);
}

TBMPHandler::TBMPHandler(TBaseStream& stream, std::int32_t id) : dib_(std::make_unique<TDib>()), id_(id) {
  stream.ReadByte();
  const TReadBlockBounds block = BeginReadMarkedBlock(stream);
  const bool read = stream.IsOK() && dib_->ReadFromStream(stream) == 0 && dib_->IsValid();
  if (!stream.IsOK() || !read) RaiseFail(*this);
  EndReadBlockAt(stream, block);
  if (!stream.IsOK()) RaiseFail(*this);
}

void TBMPHandler::Store(TBaseStream& stream) const {
  stream.WriteByte(kHandlerVersion);
  TMemStream image;
  WriteBmpFile(*dib_, image);
  if (!image.IsOK()) return stream.Error(image.Status(), image.ErrorInfo());
  TWriteMarker marker(stream);
  marker.BeginBlock();
  stream.Write(image.GetMemory().data(), image.GetMemory().size());
  marker.EndBlock();
}

TBMPHandler* TBMPList::Find(std::int32_t id) const {
  int index = 0;
  return Search(id, index) ? At(index) : nullptr;
}

TBMPHandler* TBMPList::AddBitmap(std::unique_ptr<TDib>& dib, std::int32_t id, bool& reused) {
  if (TBMPHandler* held = Find(id)) {
    ++held->RefCount;
    reused = true;
    return held;
  }
  reused = false;
  if (!dib) return nullptr;
  auto handler = std::make_unique<TBMPHandler>(std::move(dib), id);
  TBMPHandler* added = handler.get();
  if (Insert(std::move(handler)) < 0) return nullptr;
  added->RefCount = 1;
  return added;
}

TBMPHandler* TBMPList::RefBitmap(std::int32_t id) {
  TBMPHandler* held = Find(id);
  if (held) ++held->RefCount;
  return held;
}

void TBMPList::Store(TBaseStream& stream) const {
  std::vector<const TBMPHandler*> handlers;
  for (const TBMPHandler* handler : *this) handlers.push_back(handler);
  StoreHandlers(stream, handlers);
}

void TBMPList::StoreHandlers(TBaseStream& stream, std::span<const TBMPHandler* const> handlers) {
  if (handlers.size() > kMaxStoredHandlers) return stream.Error(kStreamBadData, std::ssize(handlers));
  stream.WriteWord(static_cast<std::uint16_t>(handlers.size()));
  TWriteMarker marker(stream);
  for (const TBMPHandler* handler : handlers) {
    if (!stream.IsOK()) return;
    marker.BeginBlock();
    stream.WriteLong(handler->Id());
    handler->Store(stream);
    marker.EndBlock();
  }
}

void TBMPList::Load(TBaseStream& stream) {
  const std::uint16_t count = stream.ReadWord();
  for (std::uint16_t entry = 0; entry < count && stream.IsOK(); ++entry) {
    const TReadBlockBounds block = BeginReadMarkedBlock(stream);
    if (!stream.IsOK()) return;
    const std::int32_t id = stream.ReadLong();
    if (stream.IsOK() && !Find(id)) {
      try {
        Insert(std::make_unique<TBMPHandler>(stream, id));
      } catch (const EFail&) {
        // An unreadable image costs only itself.
      }
    }
    stream.Reset();
    EndReadBlockAt(stream, block);
    stream.Reset();
    stream.SeekTo(block.end);
  }
}

}  // namespace ventrolo
