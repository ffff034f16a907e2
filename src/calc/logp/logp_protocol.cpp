#include "calc/logp/logp_protocol.h"

#include <algorithm>
#include <fstream>

#include "base/exceptions.h"
#include "base/stream.h"
#include "base/stream_errors.h"
#include "base/stream_types.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {
namespace {

/// The version from which each kind of data stores interactions in the new form.
constexpr std::int32_t kNewFormVersion = 302;
constexpr std::int32_t kNewFormVersionFlagged = 400;
constexpr std::int32_t kKindWithoutFlag = 2;
constexpr std::uint16_t kKindOrderBits = 0x000F;
constexpr std::uint8_t kHasMoleculesAndRecords = 0x01;
constexpr std::size_t kSeparatorLength = 80;
constexpr std::string_view kProtocolFile = "protocol.txt";

TOldVersions& CurrentVersions() {
  static TOldVersions versions;
  return versions;
}

/// A present text as a short text; an absent one as length 0.
void WriteOptionalShort(TBaseStream& stream, const std::optional<std::string>& text) {
  stream.WriteShortStr(text ? *text : std::string());
}

/// A short text; empty reads as none.
std::optional<std::string> ReadOptionalShort(TBaseStream& stream) {
  std::string text = stream.ReadShortStr();
  if (text.empty()) return std::nullopt;
  return text;
}

std::int16_t Narrow(std::int32_t value) { return static_cast<std::int16_t>(value); }

/// An item's structure and record as the protocol stores them beside the interactions.
struct TMoleculeAndRecord {
  std::unique_ptr<TMolecule> Molecule;
  std::optional<TUserRecordInfo> Record;
};

void StoreMoleculeAndRecord(TBaseStream& stream, const TMolecule* molecule,
                            const std::optional<TUserRecordInfo>& record) {
  stream.BeginWriteEmptyHeader();
  stream.WriteBool(molecule != nullptr);
  if (molecule) molecule->StoreToStream(stream, false);
  stream.WriteBool(record.has_value());
  if (record) record->Store(stream);
  stream.EndWriteValueBlock();
}

TMoleculeAndRecord LoadMoleculeAndRecord(TBaseStream& stream) {
  TMoleculeAndRecord entry;
  stream.BeginReadValueBlockEmpty();
  if (stream.ReadBool() && stream.IsOK()) {
    try {
      entry.Molecule = TMolecule::CreateFromStream(stream);
    } catch (const EBaseStream&) {
      throw EFail("A structure of a logP training protocol cannot be read");
    }
  }
  if (stream.ReadBool() && stream.IsOK()) entry.Record = TUserRecordInfo::Load(stream);
  stream.EndReadBlock();
  return entry;
}

/// A 32-bit count that the rest of the stream can hold, at the least size of an entry.
std::int32_t ReadCount(TBaseStream& stream, std::int64_t leastEntry) {
  const std::int32_t count = stream.ReadLong();
  if (!stream.IsOK() || count < 0 || count > stream.Remaining() / leastEntry) {
    throw EFail("The structures of a logP training protocol cannot be read");
  }
  return count;
}

/// A collection of the protocol reads itself through Read, since its Load is the collection's own.
template <typename T>
void RegisterCollection(StreamTypeId id, const char* name) {
  RegisterStreamType(
      {.id = id,
       .name = name,
       .load = [](TBaseStream& stream) -> std::unique_ptr<TBaseObject> { return T::Read(stream); },
       .store = [](const TBaseObject& object, TBaseStream& stream) { static_cast<const T&>(object).Store(stream); }});
}

/// A value block's length and header size byte.
constexpr std::int64_t kLeastBlock = 5;

}  // namespace

void RegisterLogPProtocol() {
  if (FindStreamType(kLogPProtocolType)) return;
  RegisterStreamClass<TLogPProtocol>(kLogPProtocolType, "TLogPProtocol");
  RegisterStreamClass<TInteraction>(kInteractionType, "TInteraction");
  RegisterCollection<TLogPStrings>(kLogPStringsType, "TLogPStrings");
  RegisterCollection<TInteractions>(kInteractionsType, "TInteractions");
}

bool TOldVersions::InteractionsOfOldForm() const {
  if (FileKind == kKindWithoutFlag) return FileVersion < kNewFormVersion;
  return FileVersion < (FileFlag ? kNewFormVersionFlagged : kNewFormVersion);
}

const TOldVersions& TOldVersions::Current() { return CurrentVersions(); }

TOldVersionsScope::TOldVersionsScope(const TOldVersions& versions) : previous_(CurrentVersions()) {
  CurrentVersions() = versions;
}

TOldVersionsScope::~TOldVersionsScope() { CurrentVersions() = previous_; }

TUserRecordInfo TUserRecordInfo::Load(TBaseStream& stream) {
  TUserRecordInfo record;
  stream.BeginReadValueBlockEmpty();
  for (std::string& text : record.Texts) text = stream.ReadStr();
  stream.EndReadBlock();
  return record;
}

void TUserRecordInfo::Store(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  for (const std::string& text : Texts) stream.WriteStr(text);
  stream.EndWriteValueBlock();
}

TLPUBTrainItem::TLPUBTrainItem() = default;
TLPUBTrainItem::~TLPUBTrainItem() = default;

std::unique_ptr<TLPUBTrainItem> TLPUBTrainItem::Load(TBaseStream& stream) {
  auto item = std::make_unique<TLPUBTrainItem>();
  item->Value = stream.ReadSingle();
  item->Id = stream.ReadDWord();
  item->Num1 = stream.ReadSmallInt();
  item->Num2 = stream.ReadSmallInt();
  item->Name = stream.ReadShortStr();
  return item;
}

void TLPUBTrainItem::Store(TBaseStream& stream) const {
  stream.WriteSingle(Value);
  stream.WriteDWord(Id);
  stream.WriteSmallInt(Narrow(Num1));
  stream.WriteSmallInt(Narrow(Num2));
  stream.WriteShortStr(Name);
}

void TLPUBTrainItem::SetMoleculeAndRecord(const TMolecule* molecule, const TUserRecordInfo* record) {
  if (molecule) Molecule = TMolecule::CreateCopy(*molecule);
  if (record) UserRecord = *record;
}

int TLPUBTrainProt::InsertOrdered(std::unique_ptr<TLPUBTrainItem> item) {
  int index = 0;
  while (index < Count() && Compare(At(index)->Value, item->Value) < 0) ++index;
  AtInsert(index, std::move(item));
  return index;
}

std::unique_ptr<TLPUBTrainProt> TLPUBTrainProt::Read(TBaseStream& stream) {
  TLPUBTrainProt read;
  read.TColl::Load(stream);
  // A sorted collection inserts what it reads, each before the items that are not smaller.
  auto prot = std::make_unique<TLPUBTrainProt>();
  while (read.Count() > 0) prot->InsertOrdered(read.AtDelete(0));
  stream.ReadBool();
  prot->Score = stream.ReadSingle();
  if (stream.ReadBool()) prot->Note = stream.ReadShortStr();
  if (!stream.IsOK()) return nullptr;
  return prot;
}

void TLPUBTrainProt::Store(TBaseStream& stream) const {
  TColl::Store(stream);
  stream.WriteBool(true);
  stream.WriteSingle(Score);
  stream.WriteBool(Note.has_value());
  if (Note) stream.WriteShortStr(*Note);
}

std::unique_ptr<TInteraction> TInteraction::Load(TBaseStream& stream) {
  auto interaction = std::make_unique<TInteraction>();
  TInteraction& i = *interaction;
  i.TextA = stream.ReadShortStr();
  i.TextB = stream.ReadShortStr();
  i.TextC = stream.ReadShortStr();
  i.Count = stream.ReadSmallInt();
  i.Value1 = stream.ReadReal48();
  i.Value2 = stream.ReadReal48();
  i.Order = stream.ReadWord();
  i.Kind = stream.ReadWord();
  if (TOldVersions::Current().InteractionsOfOldForm()) return interaction;
  i.TextD = stream.ReadShortStr();
  i.Last = stream.ReadBool();
  i.Count2 = stream.ReadSmallInt();
  i.Comment = stream.ReadShortStr();
  if (stream.ReadBool() && stream.IsOK()) {
    // A training protocol that cannot be read is dropped; the interaction stays.
    try {
      i.TrainProt = TLPUBTrainProt::Read(stream);
    } catch (const std::exception&) {
      i.TrainProt.reset();
    }
  }
  return interaction;
}

void TInteraction::Store(TBaseStream& stream) const {
  stream.WriteShortStr(TextA);
  stream.WriteShortStr(TextB);
  stream.WriteShortStr(TextC);
  stream.WriteSmallInt(Narrow(Count));
  stream.WriteReal48(Value1);
  stream.WriteReal48(Value2);
  stream.WriteWord(Order);
  stream.WriteWord(Kind);
  stream.WriteShortStr(TextD);
  stream.WriteBool(Last);
  stream.WriteSmallInt(Narrow(Count2));
  stream.WriteShortStr(Comment);
  stream.WriteBool(TrainProt != nullptr);
  if (TrainProt) TrainProt->Store(stream);
}

int TInteractions::Compare(const TInteraction& a, const TInteraction& b) {
  if (a.Last) return 1;
  if (b.Last) return -1;
  if (a.Order != b.Order) return a.Order < b.Order ? -1 : 1;
  const std::uint16_t kindA = a.Kind & kKindOrderBits, kindB = b.Kind & kKindOrderBits;
  if (kindA != kindB) return kindA < kindB ? -1 : 1;
  return a.TextA.size() > b.TextA.size() ? -1 : 1;
}

int TInteractions::InsertOrdered(std::unique_ptr<TInteraction> interaction) {
  int index = 0;
  while (index < Count() && Compare(*At(index), *interaction) < 0) ++index;
  AtInsert(index, std::move(interaction));
  return index;
}

std::unique_ptr<TInteractions> TInteractions::Read(TBaseStream& stream) {
  TColl<TInteraction> read;
  read.Load(stream);
  auto interactions = std::make_unique<TInteractions>();
  while (read.Count() > 0) {
    std::unique_ptr<TInteraction> interaction = read.AtDelete(0);
    // A sorted collection never holds a null item: one in the stream is damage.
    if (!interaction) {
      stream.Error(kStreamBadData, interactions->Count());
      break;
    }
    interactions->InsertOrdered(std::move(interaction));
  }
  stream.ReadBool();
  return interactions;
}

void TInteractions::Store(TBaseStream& stream) const {
  TColl::Store(stream);
  stream.WriteBool(true);
}

std::unique_ptr<TLogPStrings> TLogPStrings::Read(TBaseStream& stream) {
  auto strings = std::make_unique<TLogPStrings>();
  strings->TStringColl::Load(stream);
  return strings;
}

TLogPProtocol::TLogPProtocol() = default;

void TLogPProtocol::ReadFields(TBaseStream& stream) {
  for (std::int32_t& param : Params) param = stream.ReadSmallInt();
  Interactions = stream.GetAs<TInteractions>();
  Strings = stream.GetAs<TLogPStrings>();
  if (!Interactions) Interactions = std::make_unique<TInteractions>();
  if (!Strings) Strings = std::make_unique<TLogPStrings>();
  Active = stream.ReadBool();
  Title = ReadOptionalShort(stream);
}

std::unique_ptr<TLogPProtocol> TLogPProtocol::Load(TBaseStream& stream) {
  auto protocol = std::make_unique<TLogPProtocol>();
  std::uint8_t flags = 0;
  stream.BeginReadValueBlock(&flags, sizeof flags);
  protocol->ReadFields(stream);
  protocol->Factor = stream.ReadSingle();
  if ((flags & kHasMoleculesAndRecords) != 0 && stream.IsOK()) protocol->LoadMoleculesAndRecords(stream);
  stream.EndReadBlock();
  if (!stream.IsOK()) throw EFail("A logP training protocol cannot be read");
  return protocol;
}

std::unique_ptr<TLogPProtocol> TLogPProtocol::LoadOld(TBaseStream& stream) {
  auto protocol = std::make_unique<TLogPProtocol>();
  protocol->ReadFields(stream);
  if (!stream.IsOK()) throw EFail("A logP training protocol of the older form cannot be read");
  return protocol;
}

void TLogPProtocol::Store(TBaseStream& stream) const {
  stream.BeginWriteReserved(sizeof(std::uint8_t));
  for (const std::int32_t param : Params) stream.WriteSmallInt(Narrow(param));
  stream.Put(Interactions.get());
  stream.Put(Strings.get());
  stream.WriteBool(Active);
  WriteOptionalShort(stream, Title);
  stream.WriteSingle(Factor);
  StoreMoleculesAndRecords(stream);
  const std::uint8_t flags = kHasMoleculesAndRecords;
  stream.EndWriteReserved(&flags, sizeof flags);
}

void TLogPProtocol::StoreMoleculesAndRecords(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  stream.WriteLong(Interactions->Count());
  for (const TInteraction* interaction : *Interactions) {
    stream.BeginWriteEmptyHeader();
    const std::int32_t items = interaction->TrainProt ? interaction->TrainProt->Count() : 0;
    stream.WriteLong(items);
    for (std::int32_t j = 0; j < items; ++j) {
      const TLPUBTrainItem& item = *interaction->TrainProt->At(j);
      StoreMoleculeAndRecord(stream, item.Molecule.get(), item.UserRecord);
    }
    stream.EndWriteValueBlock();
  }
  stream.EndWriteValueBlock();
}

void TLogPProtocol::LoadMoleculesAndRecords(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  const std::int32_t interactions = ReadCount(stream, kLeastBlock);
  for (std::int32_t i = 0; i < interactions && stream.IsOK(); ++i) {
    stream.BeginReadValueBlockEmpty();
    const std::int32_t items = ReadCount(stream, kLeastBlock);
    TLPUBTrainProt* prot = i < Interactions->Count() ? Interactions->At(i)->TrainProt.get() : nullptr;
    for (std::int32_t j = 0; j < items && stream.IsOK(); ++j) {
      const TMoleculeAndRecord entry = LoadMoleculeAndRecord(stream);
      if (prot && j < prot->Count()) {
        prot->At(j)->SetMoleculeAndRecord(entry.Molecule.get(), entry.Record ? &*entry.Record : nullptr);
      }
    }
    stream.EndReadBlock();
  }
  stream.EndReadBlock();
}

TProtocolText& TProtocolText::Instance() {
  static TProtocolText text;
  return text;
}

bool TProtocolText::WriteProtocolFile(const std::filesystem::path& folder) {
  bool written = true;
  if (Enabled) {
    std::ofstream file(folder / kProtocolFile, std::ios::binary | std::ios::app);
    for (const std::string& line : Lines) {
      if (!line.empty()) file << line << "\r\n";
    }
    file << std::string(kSeparatorLength, '-') << "\r\n";
    file.flush();
    written = static_cast<bool>(file);
  }
  Lines.clear();
  return written;
}

}  // namespace ventrolo
