#include "document/styles/table_style.h"

#include <array>

#include "base/settings.h"
#include "base/stream.h"
#include "document/styles/style_defaults.h"

namespace ventrolo {
namespace {

/// Bit 0 of the table record's header value: RowsAlign is stored.
constexpr std::uint8_t kTableRecordHasRowsAlign = 0x01;
constexpr std::uint8_t kTableRecordHeader = kTableRecordHasRowsAlign;
constexpr std::size_t kTableRecordHeaderSize = 1;

constexpr std::string_view kUseHeaderValue = "UseHeader";
constexpr std::string_view kProtectValue = "Protect";
constexpr std::string_view kMove2RightValue = "Move2Right";
constexpr std::string_view kMove2NextValue = "Move2Next";
constexpr std::string_view kRowsAlignValue = "RowsAlign";
constexpr std::string_view kAlignValue = "Align";
constexpr std::string_view kFitValue = "Fit";

std::array<std::uint8_t, 5> Bytes(const TTableStyleData& d) {
  return {d.UseHeader, d.Protect, d.Move2Right, d.Move2Next, d.RowsAlign};
}
std::array<std::uint8_t, 2> Bytes(const TCellStyleData& d) { return {d.Align, d.Fit}; }

template <std::size_t N>
int CompareBytes(const std::array<std::uint8_t, N>& a, const std::array<std::uint8_t, N>& b) {
  for (std::size_t i = 0; i < N; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

void MergeField(std::uint8_t& acc, std::uint8_t next) {
  if (acc != next) acc = kMixedTableField;
}

void ApplyField(std::uint8_t& target, std::uint8_t change) {
  if (change != kMixedTableField) target = change;
}

void MergeAlign(std::uint8_t& acc, std::uint8_t next) {
  for (const std::uint8_t nibble : {kMixedAlignAcross, kMixedAlignDown}) {
    if ((acc & nibble) != (next & nibble)) acc |= nibble;
  }
}

void ApplyAlign(std::uint8_t& target, std::uint8_t change) {
  for (const std::uint8_t nibble : {kMixedAlignAcross, kMixedAlignDown}) {
    if ((change & nibble) != nibble) target = static_cast<std::uint8_t>((target & ~nibble) | (change & nibble));
  }
}

template <typename S>
const S* SameKind(const TGraphStyle& other) {
  return other.Kind == S::kStyleKind ? dynamic_cast<const S*>(&other) : nullptr;
}

std::uint8_t RegistryByte(std::string_view key, std::string_view name, std::uint8_t defaultValue) {
  return static_cast<std::uint8_t>(UserRegReadDWordDef(key, name, defaultValue));
}

}  // namespace

bool SameTableStyleData(const TTableStyleData& a, const TTableStyleData& b) { return a == b; }

int CompareTableStyleData(const TTableStyleData& a, const TTableStyleData& b) {
  return CompareBytes(Bytes(a), Bytes(b));
}

void WriteTableStyleData(TBaseStream& stream, const TTableStyleData& data) {
  stream.BeginWriteReserved(kTableRecordHeaderSize);
  for (std::uint8_t byte : Bytes(data)) stream.WriteByte(byte);
  stream.EndWriteReserved(&kTableRecordHeader, kTableRecordHeaderSize);
}

void ReadTableStyleData(TBaseStream& stream, TTableStyleData& data) {
  std::uint8_t header = 0;
  stream.BeginReadValueBlock(&header, kTableRecordHeaderSize);
  data.UseHeader = stream.ReadByte();
  data.Protect = stream.ReadByte();
  data.Move2Right = stream.ReadByte();
  data.Move2Next = stream.ReadByte();
  data.RowsAlign = (header & kTableRecordHasRowsAlign) ? stream.ReadByte() : 0;
  stream.EndReadBlock();
}

void MergeTableStyleData(TTableStyleData& acc, const TTableStyleData& next) {
  MergeField(acc.UseHeader, next.UseHeader);
  MergeField(acc.Protect, next.Protect);
  MergeField(acc.Move2Right, next.Move2Right);
  MergeField(acc.Move2Next, next.Move2Next);
  MergeField(acc.RowsAlign, next.RowsAlign);
}

void ApplyTableStyleData(TTableStyleData& target, const TTableStyleData& changes) {
  ApplyField(target.UseHeader, changes.UseHeader);
  ApplyField(target.Protect, changes.Protect);
  ApplyField(target.Move2Right, changes.Move2Right);
  ApplyField(target.Move2Next, changes.Move2Next);
  ApplyField(target.RowsAlign, changes.RowsAlign);
}

bool SameCellStyleData(const TCellStyleData& a, const TCellStyleData& b) { return a == b; }

int CompareCellStyleData(const TCellStyleData& a, const TCellStyleData& b) { return CompareBytes(Bytes(a), Bytes(b)); }

void WriteCellStyleData(TBaseStream& stream, const TCellStyleData& data) {
  stream.BeginWriteEmptyHeader();
  stream.WriteByte(data.Align);
  stream.WriteByte(data.Fit);
  stream.EndWriteValueBlock();
}

void ReadCellStyleData(TBaseStream& stream, TCellStyleData& data) {
  stream.BeginReadValueBlockEmpty();
  data.Align = stream.ReadByte();
  data.Fit = stream.ReadByte();
  stream.EndReadBlock();
}

void MergeCellStyleData(TCellStyleData& acc, const TCellStyleData& next) {
  MergeAlign(acc.Align, next.Align);
  MergeField(acc.Fit, next.Fit);
}

void ApplyCellStyleData(TCellStyleData& target, const TCellStyleData& changes) {
  ApplyAlign(target.Align, changes.Align);
  ApplyField(target.Fit, changes.Fit);
}

// ---- TTableStyle -------------------------------------------------------------------------------------------

TTableStyle::TTableStyle(TBaseStream& stream) : TGraphStyle(stream) {
  Kind = kStyleTable;
  stream.BeginReadValueBlockEmpty();
  ReadTableStyleData(stream, Data);
  stream.EndReadBlock();
}

std::unique_ptr<TTableStyle> TTableStyle::CreateFromRegistry(std::string_view key) {
  const TTableStyleData& d = DefaultTableStyleData();
  return std::make_unique<TTableStyle>(TTableStyleData{
      .UseHeader = RegistryByte(key, kUseHeaderValue, d.UseHeader),
      .Protect = RegistryByte(key, kProtectValue, d.Protect),
      .Move2Right = RegistryByte(key, kMove2RightValue, d.Move2Right),
      .Move2Next = RegistryByte(key, kMove2NextValue, d.Move2Next),
      .RowsAlign = RegistryByte(key, kRowsAlignValue, d.RowsAlign),
  });
}

void TTableStyle::SaveToRegistry(std::string_view key) const {
  UserRegWriteDWord(key, kUseHeaderValue, Data.UseHeader);
  UserRegWriteDWord(key, kProtectValue, Data.Protect);
  UserRegWriteDWord(key, kMove2RightValue, Data.Move2Right);
  UserRegWriteDWord(key, kMove2NextValue, Data.Move2Next);
  UserRegWriteDWord(key, kRowsAlignValue, Data.RowsAlign);
}

void TTableStyle::Store(TBaseStream& stream) const {
  TGraphStyle::Store(stream);
  stream.BeginWriteEmptyHeader();
  WriteTableStyleData(stream, Data);
  stream.EndWriteValueBlock();
}

bool TTableStyle::IsEqual(const TGraphStyle& other) const {
  const TTableStyle* table = SameKind<TTableStyle>(other);
  return table && Data == table->Data;
}

int TTableStyle::Compare(const TGraphStyle& other) const {
  if (int order = TGraphStyle::Compare(other)) return order;
  const TTableStyle* table = SameKind<TTableStyle>(other);
  return table ? CompareTableStyleData(Data, table->Data) : 0;
}

// ---- TCellStyle --------------------------------------------------------------------------------------------

TCellStyle::TCellStyle(TBaseStream& stream) : TGraphStyle(stream) {
  Kind = kStyleCell;
  stream.BeginReadValueBlockEmpty();
  ReadCellStyleData(stream, Data);
  stream.EndReadBlock();
}

std::unique_ptr<TCellStyle> TCellStyle::CreateFromRegistry(std::string_view key) {
  const TCellStyleData& d = DefaultCellStyleData();
  return std::make_unique<TCellStyle>(TCellStyleData{
      .Align = RegistryByte(key, kAlignValue, d.Align),
      .Fit = RegistryByte(key, kFitValue, d.Fit),
  });
}

void TCellStyle::SaveToRegistry(std::string_view key) const {
  UserRegWriteDWord(key, kAlignValue, Data.Align);
  UserRegWriteDWord(key, kFitValue, Data.Fit);
}

void TCellStyle::Store(TBaseStream& stream) const {
  TGraphStyle::Store(stream);
  stream.BeginWriteEmptyHeader();
  WriteCellStyleData(stream, Data);
  stream.EndWriteValueBlock();
}

bool TCellStyle::IsEqual(const TGraphStyle& other) const {
  const TCellStyle* cell = SameKind<TCellStyle>(other);
  return cell && Data == cell->Data;
}

int TCellStyle::Compare(const TGraphStyle& other) const {
  if (int order = TGraphStyle::Compare(other)) return order;
  const TCellStyle* cell = SameKind<TCellStyle>(other);
  return cell ? CompareCellStyleData(Data, cell->Data) : 0;
}

}  // namespace ventrolo
