// Electronic signatures: a list of entries (who, when, a CRC-32 of the signed content) that any file may
// carry behind its own content, scrambled, and closed by a trailer with a marker text and the block's
// position. Readers of the file's own format never look at these bytes. The same scrambled form is the
// electronic part of a container's record signatures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/collection.h"
#include "base/stream.h"

namespace ventrolo {

inline constexpr std::string_view kSignatureMarker = "File is signed using Zovuvov electronic signature";
/// The trailer: the marker as a byte-length text, then the 32-bit position of the signature block.
inline constexpr std::int64_t kSignatureTrailerSize = 1 + static_cast<std::int64_t>(kSignatureMarker.size()) + 4;

/// Where the text that the scramble key is built from is kept, and its value when the setting is absent.
inline constexpr std::string_view kSignatureKeyKey = "Common Settings\\Electronic Signature";
inline constexpr std::string_view kSignatureKeyName = "ScrambleText";
inline constexpr std::string_view kDefaultSignatureKeyText = "Zovuvov QOR e-signature!";
inline constexpr std::size_t kSignatureKeyTextLength = 24;

struct TElSignatureItem {
  std::int32_t Number1 = 0;
  std::int32_t Number2 = 0;
  /// The low 16 bits hold a day number (days since 1900).
  std::uint32_t Date = 0;
  /// Seconds since midnight.
  std::int32_t Time = 0;
  /// The signer, as the signed-file warnings show it.
  std::string Text1;
  std::string Text2;
  std::string Text3;
  /// The CRC-32 of the signed content, when it was computed.
  std::uint32_t Checksum = 0;
  /// Not stored: 0 after loading; 2 for the entries of a record signature whose state is 2.
  std::uint8_t Status = 0;

  void Store(TBaseStream& stream) const;
  static TElSignatureItem Load(TBaseStream& stream);
  /// The date and the time of day as the signed-file warnings show them.
  std::string DateTimeText() const;
};

inline constexpr std::string_view kSignatureDatePattern = "dd.mm.yyyy";
inline constexpr std::string_view kSignatureTimePattern = "hh:mm:ss";

class TElSignature : public TColl<TElSignatureItem> {
 public:
  TElSignature() : TColl(10, 10) {}

  /// Not stored: while set the signature has no last entry and cannot be written.
  bool Locked = false;
  /// The file the signature was read from.
  std::string FileName;

  /// The collection of entries, then a block with tag 0 holding FileName.
  void Store(TBaseStream& stream) const override;
  void Load(TBaseStream& stream) override;
  /// Count (32-bit) and Count scrambled bytes of the stream form.
  void StoreScrambled(TBaseStream& stream) const;
  /// Reads the scrambled form; false (and the stream's status) when it is damaged.
  bool LoadScrambled(TBaseStream& stream);

  TElSignatureItem* LastItem() const { return Locked || IsEmpty() ? nullptr : At(Count() - 1); }
  void SetAllItemStatus(std::uint8_t status);
  void CopyFrom(const TElSignature& other);

 protected:
  Slot GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TElSignatureItem* item) const override;
  Slot DuplicateItem(const TElSignatureItem& item) override { return std::make_unique<TElSignatureItem>(item); }
};

/// The 24 characters combined with the bytes, built from the setting's text (the default when the
/// setting is missing or not 24 characters long).
std::string BuildSignatureKey();
/// Scrambles or unscrambles count bytes at the stream's position in place (one routine does both) and
/// leaves the stream there.
void ScrambleStreamBytes(TBaseStream& stream, std::int64_t count);
/// The same on bytes in memory.
void ScrambleBytes(std::string& bytes);

/// The CRC-32 of size bytes from start (from 0xFFFFFFFF, not inverted); the position is kept.
std::uint32_t ComputeFileCRC(TBaseStream& stream, std::int64_t start, std::int64_t size);

/// The position of the signature block of the range, or -1 when the range is unsigned. A block
/// position or Count that does not lie inside the range, before the trailer, counts as unsigned.
std::int64_t FindSignature(TBaseStream& stream, std::int64_t start, std::int64_t size);
std::int64_t FindSignature(TBaseStream& stream);
/// The signature of the range, none when unsigned or damaged; blockPos receives the block's position.
std::unique_ptr<TElSignature> ReadSignature(TBaseStream& stream, std::int64_t start, std::int64_t size,
                                            std::int64_t* blockPos = nullptr);
std::unique_ptr<TElSignature> ReadSignature(TBaseStream& stream, std::int64_t* blockPos = nullptr);
/// Writes or replaces the signature of the range: the stream is cut at the old block (or at the end of
/// the range), the block and the trailer follow. With checksum, the last entry gets the CRC-32 of the
/// content from start up to the block. False when the signature is missing, locked or empty, or the
/// stream fails.
bool WriteSignature(TBaseStream& stream, std::int64_t start, std::int64_t size, bool withChecksum,
                    TElSignature& signature);
/// The whole stream: an existing signature is replaced and the checksum covers only the content.
bool WriteSignature(TBaseStream& stream, bool withChecksum, TElSignature& signature);

bool IsFileSigned(const std::filesystem::path& file);
std::unique_ptr<TElSignature> ReadFileSignature(const std::filesystem::path& file, std::int64_t* blockPos = nullptr);
bool WriteFileSignature(const std::filesystem::path& file, bool withChecksum, TElSignature& signature);
/// Keeps a file's signature while it is rewritten: the callback (which may be empty) rewrites the file
/// and answers whether it did; the signature is then written back without a new checksum.
bool PreserveSignature(const std::filesystem::path& file,
                       const std::function<bool(const std::filesystem::path&)>& rewrite);

}  // namespace ventrolo
