#include "store/moldb/mdb_index.h"

#include <algorithm>

#include "store/hole_stream.h"

namespace ventrolo {

bool TMDBIndex::DefaultSegmented = true;

// ---- Key cache -----------------------------------------------------------------------------------

void TIndexKeyCache::Touch(TIndexKeyEntry& entry) {
  byUse_.erase({entry.LastUse, entry.Item});
  entry.LastUse = ++UseCounter;
  byUse_.insert({entry.LastUse, entry.Item});
}

TIndexKeyEntry* TIndexKeyCache::Get(std::int32_t item) {
  if (const auto at = entries_.find(item); at != entries_.end()) {
    Touch(*at->second);
    return at->second.get();
  }
  std::unique_ptr<TIndexKeyEntry> entry = CreateEntry(item);
  return entry ? Add(std::move(entry)) : nullptr;
}

TIndexKeyEntry* TIndexKeyCache::Add(std::unique_ptr<TIndexKeyEntry> entry) {
  if (const auto at = entries_.find(entry->Item); at != entries_.end()) {
    byUse_.erase({at->second->LastUse, at->first});
    entries_.erase(at);
  }
  Evict();
  TIndexKeyEntry* raw = entry.get();
  raw->LastUse = 0;
  entries_.emplace(raw->Item, std::move(entry));
  byUse_.insert({0, raw->Item});
  Touch(*raw);
  return raw;
}

void TIndexKeyCache::Evict() {
  // Room for the one about to come.
  while (Count() >= std::max(Capacity, 1)) {
    auto oldest = byUse_.begin();
    if (oldest != byUse_.end() && oldest->second == Pinned) ++oldest;
    if (oldest == byUse_.end()) return;
    entries_.erase(oldest->second);
    byUse_.erase(oldest);
  }
}

// ---- Index ---------------------------------------------------------------------------------------

TMDBIndex::~TMDBIndex() {
  // A long chain is freed link by link, not by a recursion as deep as the chain.
  std::unique_ptr<TMDBIndex> next = std::move(NextSegment);
  while (next) next = std::move(next->NextSegment);
}

namespace {

/// Reads one chunk's values behind the ones held; false with kStreamBadData for a count outside
/// 0..kChunkValues or one that the stream does not hold.
bool ReadChunk(TBaseStream& stream, std::vector<std::int32_t>& values, bool& more) {
  const std::int16_t count = stream.ReadSmallInt();
  if (!stream.IsOK()) return false;
  const std::int64_t left = stream.Remaining();
  if (count < 0 || count > TMDBIndex::kChunkValues || (left >= 0 && std::int64_t{count} * 4 + 1 > left)) {
    stream.Error(kStreamBadData, count);
    return false;
  }
  for (int i = 0; i < count; ++i) values.push_back(static_cast<std::int32_t>(stream.ReadDWord()));
  more = stream.ReadBool();
  return stream.IsOK();
}

void WriteChunk(TBaseStream& stream, const std::int32_t* values, int count, bool more) {
  stream.WriteSmallInt(static_cast<std::int16_t>(count));
  for (int i = 0; i < count; ++i) stream.WriteDWord(static_cast<std::uint32_t>(values[i]));
  stream.WriteBool(more);
}

}  // namespace

void TMDBIndex::Load(TBaseStream& stream) {
  values_.clear();
  NextSegment.reset();
  Segmented = DefaultSegmented;
  KeySource = nullptr;
  Storage = nullptr;
  Modified = false;
  Record = {};
  bool more = true;
  if (Segmented) {
    while (more && ReadChunk(stream, values_, more)) {
    }
    if (stream.IsOK() && NeedsBoundaryFix()) RepairBoundaries();
  } else {
    TMDBIndex* segment = this;
    while (ReadChunk(stream, segment->values_, more) && more) {
      segment->NextSegment = segment->NewSegment();
      segment = segment->NextSegment.get();
    }
  }
  if (!stream.IsOK()) {
    values_.clear();
    NextSegment.reset();
  }
}

void TMDBIndex::Store(TBaseStream& stream) const {
  if (NextSegment) {
    for (const TMDBIndex* segment = this; segment; segment = segment->NextSegment.get()) {
      WriteChunk(stream, segment->values_.data(), segment->Count(), segment->NextSegment != nullptr);
    }
    return;
  }
  int at = 0;
  do {
    const int count = std::min(kChunkValues, Count() - at);
    WriteChunk(stream, values_.data() + at, count, at + count < Count());
    at += count;
  } while (at < Count() && stream.IsOK());
}

void TMDBIndex::Add(std::int32_t value) {
  Modified = true;
  TMDBIndex* segment = this;
  while (!segment->Segmented && segment->Count() >= kChunkValues) {
    if (!segment->NextSegment) segment->NextSegment = segment->NewSegment();
    segment = segment->NextSegment.get();
  }
  segment->values_.push_back(value);
}

void TMDBIndex::AddAll(const TMDBIndex& source) {
  for (const std::int32_t value : source.Values()) Add(value);
  Modified = true;
}

int TMDBIndex::Insert(std::int32_t value) {
  Modified = true;
  const std::int64_t key = KeyOf(value);
  const auto at = std::upper_bound(values_.begin(), values_.end(), key,
                                   [this](std::int64_t k, std::int32_t item) { return Compare(k, KeyOf(item)) < 0; });
  const int index = static_cast<int>(at - values_.begin());
  values_.insert(at, value);
  return index;
}

int TMDBIndex::LowerBound(std::int64_t key) const {
  const auto at = std::lower_bound(values_.begin(), values_.end(), key,
                                   [this](std::int32_t item, std::int64_t k) { return Compare(KeyOf(item), k) < 0; });
  return static_cast<int>(at - values_.begin());
}

int TMDBIndex::GlobalCount() const {
  int count = 0;
  for (const TMDBIndex* segment = this; segment; segment = segment->NextSegment.get()) count += segment->Count();
  return count;
}

int TMDBIndex::IndexOfValue(std::int32_t value) const {
  const auto at = std::find(values_.begin(), values_.end(), value);
  return at == values_.end() ? -1 : static_cast<int>(at - values_.begin());
}

int TMDBIndex::GlobalIndexOf(std::int32_t value) const {
  int before = 0;
  for (const TMDBIndex* segment = this; segment; segment = segment->NextSegment.get()) {
    if (const int index = segment->IndexOfValue(value); index >= 0) return before + index;
    before += segment->Count();
  }
  return -1;
}

std::int32_t TMDBIndex::GlobalAt(int index) const {
  for (const TMDBIndex* segment = this; segment && index >= 0; segment = segment->NextSegment.get()) {
    if (index < segment->Count()) return segment->ValueAt(index);
    index -= segment->Count();
  }
  return -1;
}

void TMDBIndex::GlobalDelete(int index) {
  Modified = true;
  TMDBIndex* previous = nullptr;
  for (TMDBIndex* segment = this; segment && index >= 0; previous = segment, segment = segment->NextSegment.get()) {
    if (index >= segment->Count()) {
      index -= segment->Count();
      continue;
    }
    segment->values_.erase(segment->values_.begin() + index);
    if (previous && segment->values_.empty()) previous->NextSegment = std::move(segment->NextSegment);
    return;
  }
}

bool TMDBIndex::RemoveValue(std::int32_t value) {
  const int index = GlobalIndexOf(value);
  if (index < 0) return false;
  GlobalDelete(index);
  return true;
}

std::vector<std::int32_t> TMDBIndex::Values() const {
  std::vector<std::int32_t> all;
  for (const TMDBIndex* segment = this; segment; segment = segment->NextSegment.get())
    all.insert(all.end(), segment->values_.begin(), segment->values_.end());
  return all;
}

std::int64_t TMDBIndex::KeyOf(std::int32_t item) const {
  if (!KeySource) return 0;
  const TIndexKeyEntry* entry = KeySource->Get(item);
  return entry ? KeyOfEntry(*entry) : 0;
}

bool TMDBIndex::NeedsBoundaryFix() const {
  if (NextSegment) return false;
  for (int k = kChunkValues; k < Count(); k += kChunkValues) {
    if (Compare(KeyOf(values_[k - 1]), KeyOf(values_[k])) > 0) return true;
  }
  return false;
}

bool TMDBIndex::ChunksAscending() const {
  for (int start = 0; start < Count(); start += kChunkValues) {
    const int end = std::min(Count(), start + kChunkValues);
    for (int i = start + 1; i < end; ++i) {
      if (Compare(KeyOf(values_[i - 1]), KeyOf(values_[i])) > 0) return false;
    }
  }
  return true;
}

void TMDBIndex::RepairBoundaries() {
  std::vector<std::int32_t> taken;
  std::vector<bool> gone(values_.size(), false);
  for (int k = kChunkValues; k < Count(); k += kChunkValues) {
    const std::int64_t boundary = KeyOf(values_[k]);
    for (int i = k - 1; i >= std::max(0, k - kChunkValues) && Compare(KeyOf(values_[i]), boundary) > 0; --i) {
      if (gone[i]) continue;
      gone[i] = true;
      taken.push_back(values_[i]);
    }
  }
  std::vector<std::int32_t> kept;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (!gone[i]) kept.push_back(values_[i]);
  }
  values_ = std::move(kept);
  for (const std::int32_t value : taken) {
    const std::int64_t key = KeyOf(value);
    values_.insert(std::upper_bound(values_.begin(), values_.end(), key,
                                    [this](std::int64_t k, std::int32_t item) { return Compare(k, KeyOf(item)) < 0; }),
                   value);
  }
}

bool TMDBIndex::Save() {
  if (!Modified || !Storage) return false;
  Storage->ResetBuffer();
  Store(Storage->Buffer());
  THole written;
  if (!Storage->Buffer().IsOK() || !Storage->WriteRecord(written, 0, true)) return false;
  // The old record goes only once the new one stands.
  if (Record.IsSet()) Storage->FreeRecord(Record.Pos, Record.Size, 0, false);
  Record = written;
  Modified = false;
  return true;
}

void TMDBIndex::CopyFrom(const TMDBIndex& source) {
  values_ = source.values_;
  NextSegment = source.NextSegment ? TCurrentIDList::CreateCopy(*source.NextSegment) : nullptr;
}

std::unique_ptr<TCurrentIDList> TCurrentIDList::CreateCopy(const TMDBIndex& source) {
  auto copy = std::make_unique<TCurrentIDList>();
  copy->CopyFrom(source);
  return copy;
}

std::unique_ptr<TMDBIndex> TCurrentIDList::NewSegment() {
  Segmented = false;
  auto segment = std::make_unique<TCurrentIDList>();
  segment->Segmented = false;
  return segment;
}

}  // namespace ventrolo
