#include "app/host/com_stream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ventrolo {
namespace {

constexpr std::size_t kMarkerSize = 4;

}  // namespace

std::size_t TMemComStream::Read(std::span<std::uint8_t> buffer) {
  const std::size_t count = std::min(buffer.size(), bytes_.size() - std::min(position_, bytes_.size()));
  if (count != 0) std::memcpy(buffer.data(), bytes_.data() + position_, count);
  position_ += count;
  return count;
}

bool TMemComStream::Write(std::span<const std::uint8_t> bytes) {
  if (position_ + bytes.size() > bytes_.size()) bytes_.resize(position_ + bytes.size());
  if (!bytes.empty()) std::memcpy(bytes_.data() + position_, bytes.data(), bytes.size());
  position_ += bytes.size();
  return true;
}

bool TMemComStream::Seek(std::uint64_t position) {
  if (position > bytes_.size()) return false;
  position_ = static_cast<std::size_t>(position);
  return true;
}

std::unique_ptr<IComStream> MemStreamToIStream(const TMemStream& source) {
  auto stream = std::make_unique<TMemComStream>();
  const std::span<const std::uint8_t> data = source.GetMemory();
  const auto length = static_cast<std::uint32_t>(data.size());
  const std::array<std::uint8_t, kMarkerSize> marker{
      static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
      static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
  stream->Write(marker);
  stream->Write(data);
  stream->Seek(0);
  return stream;
}

std::unique_ptr<TMemStream> IStreamToMemStreamChecked(IComStream* source) {
  if (!source || !source->Seek(0)) return nullptr;
  std::array<std::uint8_t, kMarkerSize> marker{};
  if (source->Read(marker) != kMarkerSize) return nullptr;
  const std::uint32_t length = static_cast<std::uint32_t>(marker[0]) | static_cast<std::uint32_t>(marker[1]) << 8 |
                               static_cast<std::uint32_t>(marker[2]) << 16 |
                               static_cast<std::uint32_t>(marker[3]) << 24;
  if (source->Size() - kMarkerSize < length) return nullptr;
  std::vector<std::uint8_t> bytes(length);
  if (source->Read(bytes) != length) return nullptr;
  return std::make_unique<TMemStream>(std::span<const std::uint8_t>(bytes));
}

bool ReadWholeComStream(IComStream& source, TMemStream& target) {
  if (!source.Seek(0)) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source.Size()));
  if (source.Read(bytes) != bytes.size()) return false;
  target.Clear();
  target.Write(bytes.data(), bytes.size());
  target.SeekTo(0);
  return target.IsOK();
}

bool WriteMemToComStream(const TMemStream& source, IComStream& target) { return target.Write(source.GetMemory()); }

}  // namespace ventrolo
