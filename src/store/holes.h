// The free regions of a container file and the facts kept with them in the hole-list record. Regions
// are kept by size for a best-fit search and by position for merging neighbours; both orders hold the
// same regions.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "base/stream.h"

namespace ventrolo {

/// A region of the file, or the location of a record: its first byte and its size (a record's size
/// counts its 9 header bytes). -1, -1 is none.
struct THole {
  std::int32_t Pos = -1;
  std::int32_t Size = -1;

  bool IsSet() const { return Pos > 0 && Size > 0; }
  std::int64_t End() const { return std::int64_t{Pos} + Size; }
  bool operator==(const THole&) const = default;
};

class THolesCollection {
 public:
  /// The list never holds more regions; the smallest is dropped first.
  static constexpr int kMaxHoles = 16380;
  static constexpr float kCurrentVersion = 6.0f;
  static constexpr float kOldVersion = 1.0f;

  int Count() const { return static_cast<int>(bySize_.size()); }
  /// The regions, smallest first (equal sizes by position).
  std::vector<THole> BySize() const;
  /// The regions by position.
  const std::map<std::int32_t, std::int32_t>& ByPos() const { return byPos_; }
  std::int64_t TotalSize() const;

  /// Reads the list from a record of recordSize data bytes; false when it is damaged.
  bool Load(TBaseStream& stream, std::int32_t recordSize);
  void Store(TBaseStream& stream) const;

  /// Adds a free region, merged with the regions it touches unless NoMerge is set.
  void AddHole(std::int32_t pos, std::int32_t size);
  /// The smallest region of at least size bytes.
  std::optional<THole> FindBySize(std::int32_t size) const;
  /// A record of size bytes takes the start of the region; a remainder stays a hole.
  void TakeFromHole(const THole& hole, std::int32_t size);
  /// Takes [pos, pos + size) out of the one region that holds it, leaving what lies before and after;
  /// false when no single region holds it.
  bool TakeRegion(std::int32_t pos, std::int32_t size);
  /// Merges regions that touch or overlap.
  void Normalize(bool markModified);
  /// Drops every region whose start or end lies in [low, high].
  void RemoveHolesInRange(std::int32_t low, std::int32_t high);
  /// Whether any region lies outside [first, end).
  bool HasRegionOutside(std::int64_t first, std::int64_t end) const;

  const THole& Signatures() const { return signatures_; }
  const THole& Cookies() const { return cookies_; }
  void SetSignatures(const THole& location);
  void SetCookies(const THole& location);

  bool NoMerge = false;
  bool Modified = true;
  float Version = kCurrentVersion;
  /// The file date stamp of the stream when the container was made; 0 for old lists.
  std::uint32_t Created = 0;
  /// New records of the file may be compressed.
  bool CompressFlag = false;

 private:
  void Insert(std::int32_t pos, std::int32_t size);
  void Erase(std::int32_t pos);

  std::set<std::pair<std::int32_t, std::int32_t>> bySize_;  // (size, pos)
  std::map<std::int32_t, std::int32_t> byPos_;              // pos -> size
  THole signatures_;
  THole cookies_;
};

}  // namespace ventrolo
