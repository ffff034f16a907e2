#include "spectra/version_support.h"

#include "base/stream.h"

namespace ventrolo {

void TVersionSupportInfo::AddByte(std::uint8_t value) {
  if (!flags_.empty()) flags_.back() |= kContinued;
  flags_.push_back(value);
}

bool TVersionSupportInfo::HasFlag(std::uint16_t flagId) const {
  const std::size_t index = flagId >> 8;
  return index < flags_.size() && (flags_[index] & flagId & 0xFF & ~kContinued) != 0;
}

void TVersionSupportInfo::SetFlag(std::uint16_t flagId) {
  const std::size_t index = flagId >> 8;
  while (flags_.size() <= index) AddByte(0);
  flags_[index] |= static_cast<std::uint8_t>(flagId & 0xFF & ~kContinued);
}

void TVersionSupportInfo::Store(TBaseStream& stream) const {
  for (const std::uint8_t value : flags_) {
    stream.WriteByte(value);
    if ((value & kContinued) == 0) break;
  }
}

void TVersionSupportInfo::Load(TBaseStream& stream) {
  flags_.clear();
  while (stream.IsOK()) {
    if (flags_.size() == kMaxChain) return stream.Error(kStreamBadData, stream.GetPos());
    const std::uint8_t value = stream.ReadByte();
    AddByte(value & ~kContinued);
    if ((value & kContinued) == 0) break;
  }
  if (flags_.empty()) flags_.push_back(0);
}

void TVersionSupportInfo::BeginWrite(TBaseStream& stream) {
  Store(stream);
  sizePos_ = stream.GetPos();
  dataStart_ = sizePos_ + 4;
  dataSize_ = 0;
  stream.WriteDWord(0);
}

void TVersionSupportInfo::EndWrite(TBaseStream& stream) {
  if (!stream.IsOK()) return;
  const std::int64_t end = stream.GetPos();
  if (end - dataStart_ > UINT32_MAX) return stream.Error(kStreamWriteError, end - dataStart_);
  dataSize_ = static_cast<std::uint32_t>(end - dataStart_);
  stream.SeekTo(sizePos_);
  stream.WriteDWord(dataSize_);
  stream.SeekTo(end);
}

void TVersionSupportInfo::BeginRead(TBaseStream& stream) {
  Load(stream);
  dataSize_ = stream.ReadDWord();
  dataStart_ = stream.GetPos();
  if (!stream.IsOK()) {
    dataSize_ = 0;
    return;
  }
  if (const std::int64_t left = stream.Remaining(); left >= 0 && dataSize_ > left) {
    dataSize_ = 0;
    stream.Error(kStreamBadData, dataStart_);
  }
}

void TVersionSupportInfo::EndRead(TBaseStream& stream) const {
  if (!stream.IsOK()) return;
  if (stream.GetPos() > dataStart_ + dataSize_) return stream.Error(kStreamBadData, dataStart_);
  stream.SeekTo(dataStart_ + dataSize_);
}

}  // namespace ventrolo
