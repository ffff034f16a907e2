#include "base/coll_base.h"

#include <algorithm>
#include <atomic>

#include "base/exceptions.h"
#include "base/stream.h"

namespace ventrolo {

namespace {

std::atomic<bool> globalRaise{false};
std::atomic<bool> defaultOldFormat{false};

constexpr std::uint8_t kCollectionBlockTag = 1;
constexpr int kOldFormatMaxCount = 0xFFFF;

}  // namespace

TCollBase::TCollBase(int limit, int delta)
    : limit_(std::clamp(limit, 0, kMaxCollectionSize)), delta_(delta), oldFormat_(defaultOldFormat.load()) {}

void TCollBase::SetLimit(int limit) { limit_ = std::clamp(limit, 0, kMaxCollectionSize); }

void TCollBase::Error(int code, std::int64_t info) const {
  if (status_ == kCollOK) status_ = code;
  if (raiseOnError_ || (globalRaise.load() && code < kCollGlobalRaiseBelow)) throw EColl(code, info);
}

void TCollBase::SetGlobalRaise(bool raise) { globalRaise.store(raise); }

bool TCollBase::GlobalRaise() { return globalRaise.load(); }

void TCollBase::SetDefaultOldFormat(bool old) { defaultOldFormat.store(old); }

bool TCollBase::DefaultOldFormat() { return defaultOldFormat.load(); }

int TCollBase::NextLimit(int count) const {
  int step = delta_ < 1 ? kDefaultCollDelta : delta_;
  if (growths_ + 1 >= kQuarterGrowthFrom) step = std::max(step, count / 4);
  return static_cast<int>(std::min<std::int64_t>(std::int64_t{limit_} + step, kMaxCollectionSize));
}

bool TCollBase::GrowFor(int count) {
  if (count < limit_) return true;
  if (count >= kMaxCollectionSize) {
    Error(kCollOverflow, count);
    return false;
  }
  limit_ = std::max(NextLimit(count), count + 1);
  ++growths_;
  return true;
}

void TCollBase::StoreHeader(TBaseStream& stream, int count) const {
  if (oldFormat_) {
    if (count > kOldFormatMaxCount) return stream.Error(kStreamWriteError, count);
    stream.WriteWord(static_cast<std::uint16_t>(count));
    stream.WriteWord(static_cast<std::uint16_t>(std::min(limit_, kOldFormatMaxCount)));
    stream.WriteSmallInt(static_cast<std::int16_t>(std::clamp(delta_, -0x8000, 0x7FFF)));
    return;
  }
  stream.BeginWriteBlock(kCollectionBlockTag);
  stream.WriteLong(count);
  stream.WriteLong(limit_);
  stream.WriteLong(delta_);
}

void TCollBase::EndStore(TBaseStream& stream) const {
  if (!oldFormat_) stream.EndWriteBlock();
}

int TCollBase::LoadHeader(TBaseStream& stream, int minItemBytes) {
  std::int64_t count = 0;
  std::int64_t limit = 0;
  std::int64_t delta = 0;
  if (oldFormat_) {
    count = stream.ReadWord();
    limit = stream.ReadWord();
    delta = stream.ReadSmallInt();
  } else {
    const std::uint8_t tag = stream.BeginReadBlock();
    if (stream.IsOK() && tag != kCollectionBlockTag) stream.Error(kStreamBadData, tag);
    count = stream.ReadLong();
    limit = stream.ReadLong();
    delta = stream.ReadLong();
  }
  if (!stream.IsOK()) return -1;
  const std::int64_t left = stream.Remaining();
  if (count < 0 || count > kMaxCollectionSize || (left >= 0 && count * minItemBytes > left)) {
    stream.Error(kStreamBadData, count);
    return -1;
  }
  // The stored limit is bookkeeping only: nothing is allocated by it.
  limit_ = static_cast<int>(std::clamp<std::int64_t>(limit, count, kMaxCollectionSize));
  delta_ = static_cast<int>(delta);
  return static_cast<int>(count);
}

void TCollBase::EndLoad(TBaseStream& stream) const {
  if (!oldFormat_) stream.EndReadBlock();
}

}  // namespace ventrolo
