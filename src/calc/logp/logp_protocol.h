// The protocol of a logP training: the interactions that the calculator derived from the user's structures
// and values, each with the training items it came from, and the structures and reference records of those
// items. Documents and calculator data store it through the object streams.
//
// Stream forms (little-endian; a short text is a length byte and at most 255 characters, a long text a 16-bit
// length and the characters):
// - training item: Value (single), Id (32-bit), Num1, Num2 (16-bit), Name (short text);
// - training items: the collection form of the items, the duplicates byte, Score (single), a note byte and,
//   when it is 1, Note (short text);
// - interaction (object 7904): TextA, TextB, TextC (short texts), Count (16-bit), Value1, Value2 (6-byte reals),
//   Order, Kind (16-bit); the new form goes on with TextD (short text), Last (byte), Count2 (16-bit), Comment
//   (short text), a training-items byte and the training items when it is 1;
// - interactions (object 7905): the collection form of the interaction objects and the duplicates byte;
// - protocol (object 7901): a value block whose one-byte header holds the flags, containing Params (fifteen
//   16-bit values), the interactions and the strings (object 7902) as objects, Active (byte), Title (short
//   text), Factor (single) and, with flag bit 0, the structures and records: a value block of a 32-bit count and
//   one value block an interaction, each of a 32-bit count and one value block a training item holding a
//   molecule byte, the molecule's stream form, a record byte and the record (a value block of four long texts).
//
// The two orders below never answer "equal": an item of equal key goes before the ones already there, and
// the lists are kept in order by inserting, never by sorting.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/base_object.h"
#include "base/collection.h"
#include "base/string_colls.h"

namespace ventrolo {

class TBaseStream;
class TMolecule;

inline constexpr StreamTypeId kLogPProtocolType = 7901;
inline constexpr StreamTypeId kLogPStringsType = 7902;
inline constexpr StreamTypeId kInteractionType = 7904;
inline constexpr StreamTypeId kInteractionsType = 7905;

/// Enters the protocol's stream types; a second call changes nothing.
void RegisterLogPProtocol();

/// The version of the data being read, set by the reader of the surrounding data while it reads older data.
struct TOldVersions {
  std::int32_t FileVersion = 400;
  std::int32_t FileKind = 2;
  bool FileFlag = false;

  /// Whether an interaction of such data lacks the fields after Kind.
  bool InteractionsOfOldForm() const;
  static const TOldVersions& Current();
};

/// Sets the version information for the reads in its scope and puts the previous one back at its end.
class TOldVersionsScope {
 public:
  explicit TOldVersionsScope(const TOldVersions& versions);
  ~TOldVersionsScope();
  TOldVersionsScope(const TOldVersionsScope&) = delete;
  TOldVersionsScope& operator=(const TOldVersionsScope&) = delete;

 private:
  TOldVersions previous_;
};

/// Four texts of a reference record.
struct TUserRecordInfo {
  std::array<std::string, 4> Texts;

  static TUserRecordInfo Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  bool operator==(const TUserRecordInfo&) const = default;
};

class TLPUBTrainItem : public TBaseObject {
 public:
  TLPUBTrainItem();
  ~TLPUBTrainItem() override;
  static std::unique_ptr<TLPUBTrainItem> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  /// Takes copies of what is present and keeps its own where nothing is given.
  void SetMoleculeAndRecord(const TMolecule* molecule, const TUserRecordInfo* record);

  float Value = 0;
  std::uint32_t Id = 0;
  std::string Name;
  std::int32_t Num1 = 0;
  std::int32_t Num2 = 0;
  std::unique_ptr<TMolecule> Molecule;
  std::optional<TUserRecordInfo> UserRecord;
};

/// The training items of an interaction by rising Value.
class TLPUBTrainProt : public TColl<TLPUBTrainItem> {
 public:
  TLPUBTrainProt() : TColl(10, 10) {}
  static std::unique_ptr<TLPUBTrainProt> Read(TBaseStream& stream);
  void Store(TBaseStream& stream) const override;
  /// -1 when a's key is smaller, else +1.
  static int Compare(float a, float b) { return a < b ? -1 : 1; }
  /// Puts the item before the first whose key is not smaller than its own.
  int InsertOrdered(std::unique_ptr<TLPUBTrainItem> item);

  float Score = 0;
  std::optional<std::string> Note;

 protected:
  std::unique_ptr<TLPUBTrainItem> GetItem(TBaseStream& stream) override { return TLPUBTrainItem::Load(stream); }
  void PutItem(TBaseStream& stream, const TLPUBTrainItem* item) const override { item->Store(stream); }
};

class TInteraction : public TBaseObject {
 public:
  static std::unique_ptr<TInteraction> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  StreamTypeId ObjectTypeId() const override { return kInteractionType; }

  std::uint16_t Kind = 0;
  std::string TextB, TextA, TextC;
  std::int32_t Count = 0;
  double Value1 = 0, Value2 = 0;
  std::uint16_t Order = 0;
  /// Belongs to the calculator while it runs; never stored.
  std::int32_t RunTime = 0;
  std::int32_t Count2 = 0;
  bool Last = false;
  std::unique_ptr<TLPUBTrainProt> TrainProt;
  std::string Comment;
  std::string TextD;
};

/// The interactions in their order: those marked Last after all others, then by Order, by the low four bits
/// of Kind, and the longer TextA first.
class TInteractions : public TColl<TInteraction> {
 public:
  TInteractions() : TColl(10, 10) {}
  static std::unique_ptr<TInteractions> Read(TBaseStream& stream);
  void Store(TBaseStream& stream) const override;
  StreamTypeId ObjectTypeId() const override { return kInteractionsType; }
  /// -1 when a goes first, else +1.
  static int Compare(const TInteraction& a, const TInteraction& b);
  int InsertOrdered(std::unique_ptr<TInteraction> interaction);
};

/// The protocol's own texts, kept sorted.
class TLogPStrings : public TStringColl {
 public:
  TLogPStrings() : TStringColl(10, 10) {}
  static std::unique_ptr<TLogPStrings> Read(TBaseStream& stream);
  void Store(TBaseStream& stream) const override { TStringColl::Store(stream); }
  StreamTypeId ObjectTypeId() const override { return kLogPStringsType; }
};

class TLogPProtocol : public TBaseObject {
 public:
  static constexpr std::size_t kParamCount = 15;

  TLogPProtocol();
  /// Raises EFail when the stream does not hold a protocol.
  static std::unique_ptr<TLogPProtocol> Load(TBaseStream& stream);
  /// The older form without a block, structures or records; Factor is 0.
  static std::unique_ptr<TLogPProtocol> LoadOld(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  StreamTypeId ObjectTypeId() const override { return kLogPProtocolType; }

  std::array<std::int32_t, kParamCount> Params{};
  std::unique_ptr<TInteractions> Interactions = std::make_unique<TInteractions>();
  std::optional<std::string> Title;
  std::unique_ptr<TLogPStrings> Strings = std::make_unique<TLogPStrings>();
  bool Active = false;
  float Factor = 0;

 private:
  void ReadFields(TBaseStream& stream);
  void StoreMoleculesAndRecords(TBaseStream& stream) const;
  void LoadMoleculesAndRecords(TBaseStream& stream);
};

/// The lines that the program adds while it runs, written at its end when the switch is on.
struct TProtocolText {
  bool Enabled = false;
  std::vector<std::string> Lines;

  static TProtocolText& Instance();
  /// Appends the lines that are not empty and a line of 80 "-" to "protocol.txt" in the folder, creating it,
  /// when the switch is on; the lines are dropped in any case. False when the file cannot be written.
  bool WriteProtocolFile(const std::filesystem::path& folder);
};

}  // namespace ventrolo
