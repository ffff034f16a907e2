// Length-prefixed blocks outside the tag and value blocks of TBaseStream.
//
// A marked block is a 32-bit length that counts the whole block, its own 4 bytes included, then the
// content; an empty block is the length 4 alone. A word block is a 16-bit length that counts only the
// bytes after it. Readers move to the block's end whatever they read of it.
#pragma once

#include <cstdint>
#include <vector>

namespace ventrolo {

class TBaseStream;

/// Writes marked blocks: BeginBlock puts a placeholder, EndBlock patches the newest one. Blocks nest.
class TWriteMarker {
 public:
  explicit TWriteMarker(TBaseStream& stream) : stream_(stream) {}

  void BeginBlock();
  /// Patches the newest open block and returns to the end; kStreamNoWriteBlock when none is open.
  void EndBlock();
  int OpenBlocks() const { return static_cast<int>(starts_.size()); }

 private:
  TBaseStream& stream_;
  std::vector<std::int64_t> starts_;
};

/// Where a block read with one of the Begin…Block calls below ends.
struct TReadBlockBounds {
  std::int64_t start = 0;
  std::int64_t end = 0;
};

/// Reads a marked block's length; a length below 4 or beyond the data reports kStreamBadData.
TReadBlockBounds BeginReadMarkedBlock(TBaseStream& stream);
/// Reads a word block's 16-bit length, checked against the data.
TReadBlockBounds BeginReadWordBlock(TBaseStream& stream);
/// Moves to the block's end; having read beyond it reports kStreamBadData.
void EndReadBlockAt(TBaseStream& stream, const TReadBlockBounds& block);

/// Reads a marked block's length and moves past the whole block.
void SkipMarkedBlock(TBaseStream& stream);
/// Steps over the 4-byte length only, to read the block's content.
void SkipBlockLength(TBaseStream& stream);
/// True when the next marked block's length is above 4; the position is restored.
bool MarkedBlockHasData(TBaseStream& stream);

/// Writes a 16-bit length placeholder and answers its position.
std::int64_t BeginWriteWordBlock(TBaseStream& stream);
/// Patches the placeholder at lengthAt with the number of bytes written after it (at most 65535).
void EndWriteWordBlock(TBaseStream& stream, std::int64_t lengthAt);

}  // namespace ventrolo
