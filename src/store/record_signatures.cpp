#include "store/record_signatures.h"

#include "base/mem_stream.h"
#include "store/hole_stream.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kRecSignatureBlockTag = 1;
/// Bit 0 of a record signature's block tag: its state follows.
constexpr std::uint8_t kRecSignatureHasState = 1;
constexpr std::uint8_t kContainerBlockTag = 0;
/// The state under which every entry of the electronic signature gets the status 2.
constexpr std::uint8_t kStateApplied = 2;

/// Writes the record that the buffer holds into a new place and only then frees the old one, so that
/// a failed write leaves the old record valid.
bool ReplaceRecord(THoleStream& owner, THole& location) {
  THole written;
  if (!owner.WriteRecord(written, 0, true)) return false;
  const THole old = location;
  location = written;
  owner.FreeRecord(old.Pos, old.Size, 0, false);
  return true;
}

}  // namespace

bool TDBCookies::LoadRecord(TBaseStream& stream) {
  if (stream.ReadStr() != kCookiesTag || !stream.IsOK()) return false;
  Load(stream);
  return stream.IsOK();
}

bool TDBCookies::SaveTo(THoleStream& owner) {
  if (!Modified) return true;
  owner.ResetBuffer();
  owner.Buffer().WriteStr(kCookiesTag);
  Store(owner.Buffer());
  if (!owner.Buffer().IsOK() || !ReplaceRecord(owner, Location)) return false;
  Modified = false;
  return true;
}

TRecSignature::Slot TRecSignature::GetItem(TBaseStream& stream) {
  auto item = std::make_unique<TRecSignatureItem>();
  item->Data1 = stream.ReadLong();
  item->Data2 = stream.ReadLong();
  item->Key = stream.ReadLong();
  return item;
}

void TRecSignature::PutItem(TBaseStream& stream, const TRecSignatureItem* item) const {
  stream.WriteLong(item->Data1);
  stream.WriteLong(item->Data2);
  stream.WriteLong(item->Key);
}

void TRecSignature::StoreForm(TBaseStream& stream) const {
  stream.BeginWriteBlock(kRecSignatureBlockTag);
  Store(stream);
  ElSignature.Store(stream);
  stream.WriteCompactInt(State);
  stream.EndWriteBlock();
}

void TRecSignature::LoadForm(TBaseStream& stream) {
  const std::uint8_t tag = stream.BeginReadBlock();
  Load(stream);
  ElSignature.Load(stream);
  State = (tag & kRecSignatureHasState) != 0 ? static_cast<std::uint8_t>(stream.ReadCompactInt()) : 0;
  stream.EndReadBlock();
  if (State == kStateApplied) ElSignature.SetAllItemStatus(kStateApplied);
}

TRecSignContainer::Slot TRecSignContainer::GetItem(TBaseStream& stream) {
  auto signature = std::make_unique<TRecSignature>();
  signature->LoadForm(stream);
  return signature;
}

void TRecSignContainer::PutItem(TBaseStream& stream, const TRecSignature* item) const {
  if (item) {
    item->StoreForm(stream);
  } else {
    TRecSignature().StoreForm(stream);
  }
}

void TRecSignContainer::StoreRecord(TBaseStream& stream) const {
  TMemStream form;
  form.BeginWriteBlock(kContainerBlockTag);
  Store(form);
  form.EndWriteBlock();
  std::string bytes = form.ToString();
  ScrambleBytes(bytes);
  stream.WriteShortStr(kRecSignatureTag);
  stream.WriteLong(static_cast<std::int32_t>(bytes.size()));
  stream.Write(bytes.data(), bytes.size());
}

bool TRecSignContainer::LoadRecord(TBaseStream& stream, bool checkTag) {
  if (checkTag && (stream.ReadShortStr() != kRecSignatureTag || !stream.IsOK())) return false;
  const std::int32_t count = stream.ReadLong();
  if (!stream.IsOK() || count < 0) return false;
  std::string bytes = stream.ReadBytes(static_cast<std::size_t>(count));
  if (!stream.IsOK()) return false;
  ScrambleBytes(bytes);
  TMemStream form(bytes);
  form.BeginReadAnyBlock();
  Load(form);
  form.EndReadBlock();
  Modified = false;
  Location = THole{};
  if (!form.IsOK()) FreeAll();
  return form.IsOK();
}

bool TRecSignContainer::SaveTo(THoleStream& owner) {
  if (!Modified) return true;
  owner.ResetBuffer();
  StoreRecord(owner.Buffer());
  if (!owner.Buffer().IsOK() || !ReplaceRecord(owner, Location)) return false;
  Modified = false;
  return true;
}

}  // namespace ventrolo
