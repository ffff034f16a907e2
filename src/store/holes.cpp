#include "store/holes.h"

#include <iterator>

#include "base/collection.h"

namespace ventrolo {

namespace {

/// Hole-list flags.
constexpr std::uint8_t kListSortedMerged = 1;
constexpr std::uint8_t kListHasSignatures = 2;
constexpr std::uint8_t kListCompress = 4;
constexpr std::uint8_t kListHasCookies = 8;
constexpr int kListLimit = 10;
constexpr int kListDelta = 10;

/// The stream form of the list: a sorted collection of (Pos, Size) pairs by size, duplicates allowed.
class THoleListForm : public TSortedColl<THole, std::int32_t> {
 public:
  THoleListForm() : TSortedColl(kListLimit, kListDelta) { SetDuplicates(true); }
  std::int32_t KeyOf(const THole& hole) const override { return hole.Size; }

 protected:
  Slot GetItem(TBaseStream& stream) override {
    auto hole = std::make_unique<THole>();
    hole->Pos = stream.ReadLong();
    hole->Size = stream.ReadLong();
    return hole;
  }
  void PutItem(TBaseStream& stream, const THole* hole) const override {
    stream.WriteLong(hole->Pos);
    stream.WriteLong(hole->Size);
  }
};

}  // namespace

std::vector<THole> THolesCollection::BySize() const {
  std::vector<THole> holes;
  holes.reserve(bySize_.size());
  for (const auto& [size, pos] : bySize_) holes.push_back({pos, size});
  return holes;
}

std::int64_t THolesCollection::TotalSize() const {
  std::int64_t total = 0;
  for (const auto& entry : byPos_) total += entry.second;
  return total;
}

void THolesCollection::Insert(std::int32_t pos, std::int32_t size) {
  byPos_[pos] = size;
  bySize_.insert({size, pos});
}

void THolesCollection::Erase(std::int32_t pos) {
  const auto at = byPos_.find(pos);
  if (at == byPos_.end()) return;
  bySize_.erase({at->second, pos});
  byPos_.erase(at);
}

bool THolesCollection::Load(TBaseStream& stream, std::int32_t recordSize) {
  const std::int64_t start = stream.GetPos();
  THoleListForm form;
  form.Load(stream);
  if (!stream.IsOK()) return false;
  byPos_.clear();
  bySize_.clear();
  for (const THole* hole : form) {
    if (hole->Pos <= 0 || hole->Size <= 0) {
      stream.Error(kStreamBadData, hole->Pos);
      return false;
    }
  }
  Modified = false;
  const std::int64_t consumed = stream.GetPos() - start;
  std::uint8_t flags = kListSortedMerged;
  if (consumed < std::int64_t{recordSize} - 1) {
    flags = stream.ReadByte();
    Version = stream.ReadSingle();
    Created = stream.ReadDWord();
    signatures_ = THole{};
    cookies_ = THole{};
    if ((flags & kListHasSignatures) != 0) {
      signatures_.Pos = stream.ReadLong();
      signatures_.Size = stream.ReadLong();
    }
    if ((flags & kListHasCookies) != 0) {
      cookies_.Pos = stream.ReadLong();
      cookies_.Size = stream.ReadLong();
    }
    CompressFlag = (flags & kListCompress) != 0;
  } else {
    Version = kOldVersion;
    Created = 0;
  }
  NoMerge = false;
  // Regions keyed by position: a damaged list with two regions at one place keeps the larger.
  for (const THole* hole : form) {
    const auto at = byPos_.find(hole->Pos);
    if (at == byPos_.end() || at->second < hole->Size) {
      Erase(hole->Pos);
      Insert(hole->Pos, hole->Size);
    }
  }
  if ((flags & kListSortedMerged) == 0 || std::ssize(byPos_) != form.Count()) Normalize(false);
  return stream.IsOK();
}

void THolesCollection::Store(TBaseStream& stream) const {
  THoleListForm form;
  for (const auto& [size, pos] : bySize_) form.Push(std::make_unique<THole>(THole{pos, size}));
  form.Store(stream);
  std::uint8_t flags = kListSortedMerged;
  const bool withSignatures = signatures_.Pos >= 0 || signatures_.Size >= 0;
  const bool withCookies = cookies_.Pos >= 0 || cookies_.Size >= 0;
  if (withSignatures) flags |= kListHasSignatures;
  if (withCookies) flags |= kListHasCookies;
  if (CompressFlag) flags |= kListCompress;
  stream.WriteByte(flags);
  stream.WriteSingle(Version);
  stream.WriteDWord(Created);
  if (withSignatures) {
    stream.WriteLong(signatures_.Pos);
    stream.WriteLong(signatures_.Size);
  }
  if (withCookies) {
    stream.WriteLong(cookies_.Pos);
    stream.WriteLong(cookies_.Size);
  }
}

void THolesCollection::AddHole(std::int32_t pos, std::int32_t size) {
  if (pos < 1 || size < 1) return;
  Modified = true;
  std::int64_t first = pos;
  std::int64_t end = std::int64_t{pos} + size;
  if (!NoMerge) {
    // A new region has at most one neighbour on each side.
    int merges = 0;
    auto at = byPos_.upper_bound(pos);
    if (at != byPos_.begin()) {
      const auto before = std::prev(at);
      if (std::int64_t{before->first} + before->second >= first) {
        first = before->first;
        end = std::max(end, std::int64_t{before->first} + before->second);
        Erase(before->first);
        ++merges;
      }
    }
    while (merges < 2) {
      at = byPos_.lower_bound(static_cast<std::int32_t>(first));
      if (at == byPos_.end() || at->first > end) break;
      end = std::max(end, std::int64_t{at->first} + at->second);
      Erase(at->first);
      ++merges;
    }
  }
  if (Count() > kMaxHoles - 1) Erase(bySize_.begin()->second);
  Erase(static_cast<std::int32_t>(first));
  Insert(static_cast<std::int32_t>(first), static_cast<std::int32_t>(end - first));
}

std::optional<THole> THolesCollection::FindBySize(std::int32_t size) const {
  const auto at = bySize_.lower_bound({size, 0});
  if (at == bySize_.end()) return std::nullopt;
  return THole{at->second, at->first};
}

void THolesCollection::TakeFromHole(const THole& hole, std::int32_t size) {
  Erase(hole.Pos);
  if (hole.Size > size) Insert(hole.Pos + size, hole.Size - size);
  Modified = true;
}

bool THolesCollection::TakeRegion(std::int32_t pos, std::int32_t size) {
  if (pos < 1 || size < 1) return false;
  auto at = byPos_.upper_bound(pos);
  if (at == byPos_.begin()) return false;
  --at;
  const THole region{at->first, at->second};
  const std::int64_t end = std::int64_t{pos} + size;
  if (region.End() < end) return false;
  Erase(region.Pos);
  if (pos > region.Pos) Insert(region.Pos, pos - region.Pos);
  if (region.End() > end) Insert(static_cast<std::int32_t>(end), static_cast<std::int32_t>(region.End() - end));
  Modified = true;
  return true;
}

void THolesCollection::Normalize(bool markModified) {
  std::vector<THole> merged;
  for (const auto& [pos, size] : byPos_) {
    if (!merged.empty() && merged.back().End() >= pos) {
      merged.back().Size =
          static_cast<std::int32_t>(std::max(merged.back().End(), std::int64_t{pos} + size) - merged.back().Pos);
      Modified = Modified || markModified;
    } else {
      merged.push_back({pos, size});
    }
  }
  byPos_.clear();
  bySize_.clear();
  for (const THole& hole : merged) Insert(hole.Pos, hole.Size);
}

void THolesCollection::RemoveHolesInRange(std::int32_t low, std::int32_t high) {
  if (low > high) return;
  std::vector<std::int32_t> doomed;
  for (const auto& [pos, size] : byPos_) {
    const std::int64_t end = std::int64_t{pos} + size;
    if ((pos >= low && pos <= high) || (end >= low && end <= high)) doomed.push_back(pos);
  }
  for (const std::int32_t pos : doomed) Erase(pos);
  if (!doomed.empty()) Modified = true;
}

bool THolesCollection::HasRegionOutside(std::int64_t first, std::int64_t end) const {
  if (byPos_.empty()) return false;
  const auto& last = *byPos_.rbegin();
  return byPos_.begin()->first < first || std::int64_t{last.first} + last.second > end;
}

void THolesCollection::SetSignatures(const THole& location) {
  if (location == signatures_) return;
  signatures_ = location;
  Modified = true;
}

void THolesCollection::SetCookies(const THole& location) {
  if (location == cookies_) return;
  cookies_ = location;
  Modified = true;
}

}  // namespace ventrolo
