// The version-support header in front of a stored data block: a chain of flag bytes that says which
// optional fields the writer put in, then the 32-bit length of the body, so that a reader can always
// skip to the end of the block whatever it understood of it. The length counts only the body.
//
// A flag id is 16 bits: the high byte is the index of the byte in the chain, the low byte the mask within
// it (bits 0 to 6; bit 7 of every chain byte but the last marks that another byte follows).
#pragma once

#include <cstdint>
#include <vector>

namespace ventrolo {

class TBaseStream;

class TVersionSupportInfo {
 public:
  /// Set on every byte of the chain but the last.
  static constexpr std::uint8_t kContinued = 0x80;
  /// The longest chain that a flag id can reach.
  static constexpr std::size_t kMaxChain = 256;

  TVersionSupportInfo() { flags_.push_back(0); }

  bool HasFlag(std::uint16_t flagId) const;
  void SetFlag(std::uint16_t flagId);
  const std::vector<std::uint8_t>& Chain() const { return flags_; }

  /// The chain, the first byte without the continuation mark ending it.
  void Store(TBaseStream& stream) const;
  /// A chain longer than kMaxChain reports kStreamBadData.
  void Load(TBaseStream& stream);

  /// Writes the chain and a placeholder for the length.
  void BeginWrite(TBaseStream& stream);
  /// Patches the length with the bytes written since BeginWrite.
  void EndWrite(TBaseStream& stream);
  /// Reads the chain and the length; a length beyond the data reports kStreamBadData.
  void BeginRead(TBaseStream& stream);
  /// Moves to the end of the body.
  void EndRead(TBaseStream& stream) const;
  bool HasData() const { return dataSize_ != 0; }

 private:
  void AddByte(std::uint8_t value);

  std::vector<std::uint8_t> flags_;
  std::int64_t sizePos_ = 0;
  std::int64_t dataStart_ = 0;
  std::uint32_t dataSize_ = 0;
};

}  // namespace ventrolo
