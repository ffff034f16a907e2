#include "store/lmdoc/string_table.h"

#include <algorithm>

#include "base/base64.h"
#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

constexpr std::string_view kTableNameKey = "$TableName:";
constexpr std::string_view kHeaderKey = "$Header:";
constexpr std::string_view kColTypesKey = "$ColTypes:";
constexpr std::string_view kMaxColIDKey = "$MaxColID:";
constexpr std::string_view kLineBreak = "\r\n";

constexpr std::uint8_t kHasName = 1;
constexpr std::uint8_t kHasHeader = 2;
constexpr std::uint8_t kHasTypes = 4;
constexpr std::uint8_t kHasMaxColID = 8;

/// More columns than any table of peaks or properties holds; a damaged count above it is refused.
constexpr std::int32_t kMaxColumns = 1 << 16;

constexpr std::string_view kTags[] = {"",        "#Number",  "#String", "#Range",       "#Date",   "#Time",
                                      "#MolStr", "#AtomNum", "#ID",     "#NoNumberStr", "#Variant"};

std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

/// The smallest stored cell, header and type: a 16-bit length, or a byte.
bool CountFits(TBaseStream& stream, std::int64_t count, std::int64_t size) {
  if (count >= 0 && count * size <= stream.GetSize() - stream.GetPos()) return true;
  stream.Error(kStreamBadData, count);
  return false;
}

/// A stored table's counts. Each count is checked on its own, since a product with a zero in it passes any
/// size test: the cells must fit the bytes left, a table without columns has no rows (the writer stores the
/// row count of its first column), and columns without rows are held to a bound of their own.
bool CountsFit(TBaseStream& stream, std::int32_t colCount, std::int32_t rowCount) {
  if (colCount < 0 || rowCount < 0 || colCount > kMaxColumns || (colCount == 0 && rowCount != 0)) return false;
  return CountFits(stream, std::int64_t{colCount} * rowCount, 2);
}

}  // namespace

std::uint8_t ColumnTypeFromTag(std::string_view tag) {
  for (std::size_t code = 1; code < std::size(kTags); ++code) {
    if (SameText(kTags[code], tag)) return static_cast<std::uint8_t>(code);
  }
  return 0;
}

std::string_view ColumnTypeTag(std::uint8_t code) { return code < std::size(kTags) ? kTags[code] : ""; }

std::string StripTypeTag(std::string_view text) {
  const std::size_t hash = text.rfind('#');
  if (hash == std::string_view::npos) return std::string(text);
  return ReplaceText(text, text.substr(hash), "");
}

bool SameColumnName(std::string_view a, std::string_view b) { return SameText(StripTypeTag(a), StripTypeTag(b)); }

TStringTable::TStringTable(int colCount, std::string_view fillText, int rowCount) {
  SetSize(colCount, rowCount);
  if (!fillText.empty() && colCount >= 1 && rowCount >= 1) {
    for (auto& column : cells_) std::fill(column.begin(), column.end(), std::string(fillText));
  }
}

bool TStringTable::IsTextForm(std::string_view text) {
  return text.find(kTableNameKey) != std::string_view::npos || text.find(kHeaderKey) != std::string_view::npos;
}

std::unique_ptr<TStringTable> TStringTable::CreateFromText(std::string_view text) {
  if (text.empty()) return std::make_unique<TStringTable>();
  if (IsTextForm(text)) return CreateFromTextForm(text);
  auto table = std::make_unique<TStringTable>();
  if (std::optional<std::string> bytes = Base64DecodeStr(text)) {
    TMemStream stream{std::string_view(*bytes)};
    if (!table->Load(stream)) return std::make_unique<TStringTable>();
  }
  return table;
}

std::unique_ptr<TStringTable> TStringTable::CreateFromTextForm(std::string_view text) {
  auto table = std::make_unique<TStringTable>();
  table->ParseText(text);
  return table;
}

void TStringTable::ParseText(std::string_view text) {
  enum class Next { Classify, Header, Types, Data } next = Next::Classify;
  while (!text.empty()) {
    const std::size_t end = text.find(kLineBreak);
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + kLineBreak.size());
    if (line.empty()) continue;
    switch (next) {
      case Next::Header: {
        const std::vector<std::string> fields = SplitFields(line);
        for (std::size_t i = 0; i < fields.size(); ++i) SetHeader(static_cast<int>(i), fields[i]);
        next = Next::Classify;
        continue;
      }
      case Next::Types: {
        const std::vector<std::string> fields = SplitFields(line);
        for (std::size_t i = 0; i < fields.size(); ++i) SetColType(static_cast<int>(i), ColumnTypeFromTag(fields[i]));
        next = Next::Classify;
        continue;
      }
      case Next::Classify:
        if (line.starts_with(kTableNameKey)) {
          // The keyword and one separating character.
          TableName = line.size() > kTableNameKey.size() + 1 ? std::string(line.substr(kTableNameKey.size() + 1)) : "";
          continue;
        }
        if (line == kHeaderKey) {
          next = Next::Header;
          continue;
        }
        if (line == kColTypesKey) {
          next = Next::Types;
          continue;
        }
        next = Next::Data;
        if (line.starts_with(kMaxColIDKey)) {
          std::int32_t value = 0;
          const std::string_view rest =
              line.size() > kMaxColIDKey.size() + 1 ? line.substr(kMaxColIDKey.size() + 1) : std::string_view();
          if (TextToIntHex(rest, value)) MaxColID = value;
          continue;
        }
        break;
      case Next::Data:
        break;
    }
    const int row = RowCount();
    const std::vector<std::string> fields = SplitFields(line);
    for (std::size_t k = 0; k < fields.size(); ++k) SetCell(static_cast<int>(k), row, fields[k]);
  }
}

std::string TStringTable::TextForm() const {
  std::string text = std::string(kTableNameKey) + "\t" + TableName + std::string(kLineBreak);
  const auto line = [&](const auto& items, auto toText) {
    for (std::size_t i = 0; i < items.size(); ++i) text += (i > 0 ? "\t" : "") + toText(items[i]);
    text += kLineBreak;
  };
  if (!header_.empty()) {
    text += std::string(kHeaderKey) + std::string(kLineBreak);
    line(header_, [](const std::string& h) { return h; });
  }
  if (!colTypes_.empty()) {
    text += std::string(kColTypesKey) + std::string(kLineBreak);
    line(colTypes_, [](std::uint8_t code) { return std::string(ColumnTypeTag(code)); });
  }
  text += std::string(kMaxColIDKey) + "\t" + std::to_string(MaxColID) + std::string(kLineBreak);
  for (int row = 0; row < RowCount(); ++row) {
    for (int col = 0; col < ColCount(); ++col) text += (col > 0 ? "\t" : "") + GetCell(col, row);
    text += kLineBreak;
  }
  return text;
}

std::string TStringTable::Base64Form() const {
  TMemStream stream;
  Store(stream);
  return Base64EncodeStr(stream.View());
}

bool TStringTable::Load(TBaseStream& stream) {
  const std::uint8_t flags = stream.BeginReadBlock();
  const std::int32_t colCount = stream.ReadLong();
  const std::int32_t rowCount = stream.ReadLong();
  if (stream.IsOK() && CountsFit(stream, colCount, rowCount)) {
    cells_.assign(static_cast<std::size_t>(colCount), {});
    for (auto& column : cells_) {
      column.resize(static_cast<std::size_t>(rowCount));
      for (auto& cell : column) cell = stream.ReadStr();
    }
  } else {
    stream.Error(kStreamBadData, colCount);
  }
  if ((flags & kHasName) != 0) TableName = stream.ReadStr();
  if ((flags & kHasHeader) != 0) {
    const std::int32_t count = stream.ReadLong();
    if (stream.IsOK() && CountFits(stream, count, 2)) {
      header_.resize(static_cast<std::size_t>(count));
      for (auto& text : header_) text = stream.ReadStr();
    }
  }
  if ((flags & kHasTypes) != 0) {
    const std::int32_t count = stream.ReadLong();
    if (stream.IsOK() && CountFits(stream, count, 1)) {
      colTypes_.resize(static_cast<std::size_t>(count));
      for (auto& code : colTypes_) code = static_cast<std::uint8_t>(stream.ReadCompactInt());
    }
  }
  if ((flags & kHasMaxColID) != 0) MaxColID = stream.ReadLong();
  stream.EndReadBlock();
  return stream.IsOK();
}

void TStringTable::Store(TBaseStream& stream) const {
  std::uint8_t flags = kHasMaxColID;
  if (!TableName.empty()) flags |= kHasName;
  if (!header_.empty()) flags |= kHasHeader;
  if (!colTypes_.empty()) flags |= kHasTypes;
  stream.BeginWriteBlock(flags);
  stream.WriteLong(ColCount());
  stream.WriteLong(RowCount());
  for (const auto& column : cells_) {
    for (const auto& cell : column) stream.WriteStr(cell);
  }
  if ((flags & kHasName) != 0) stream.WriteStr(TableName);
  if ((flags & kHasHeader) != 0) {
    stream.WriteLong(HeaderCount());
    for (const auto& text : header_) stream.WriteStr(text);
  }
  if ((flags & kHasTypes) != 0) {
    stream.WriteLong(static_cast<std::int32_t>(colTypes_.size()));
    for (std::uint8_t code : colTypes_) stream.WriteCompactInt(code);
  }
  stream.WriteLong(MaxColID);
  stream.EndWriteBlock();
}

void TStringTable::SetSize(int colCount, int rowCount) {
  cells_.resize(static_cast<std::size_t>(std::max(colCount, 0)));
  for (auto& column : cells_) column.resize(static_cast<std::size_t>(std::max(rowCount, 0)));
}

std::string TStringTable::GetCell(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
  return cells_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

void TStringTable::SetCell(int col, int row, std::string_view text) {
  if (col < 0 || row < 0) return;
  SetSize(std::max(ColCount(), col + 1), std::max(RowCount(), row + 1));
  cells_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = text;
}

void TStringTable::SetColCount(int count) { SetSize(count == -1 ? ColCount() + 1 : count, RowCount()); }

void TStringTable::SetRowCount(int count) { SetSize(ColCount(), count == -1 ? RowCount() + 1 : count); }

std::string TStringTable::GetHeader(int index) const {
  return index >= 0 && index < HeaderCount() ? header_[static_cast<std::size_t>(index)] : std::string();
}

void TStringTable::SetHeader(int index, std::string_view text) {
  if (index < 0) return;
  if (index >= HeaderCount()) header_.resize(static_cast<std::size_t>(std::max(ColCount(), index + 1)));
  header_[static_cast<std::size_t>(index)] = text;
}

std::uint8_t TStringTable::GetColType(int index) const {
  return index >= 0 && index < std::ssize(colTypes_) ? colTypes_[static_cast<std::size_t>(index)] : 0;
}

void TStringTable::SetColType(int index, std::uint8_t code) {
  if (index < 0) return;
  if (index >= std::ssize(colTypes_)) colTypes_.resize(static_cast<std::size_t>(std::max(ColCount(), index + 1)), 0);
  colTypes_[static_cast<std::size_t>(index)] = code;
}

int TStringTable::IndexOfHeader(std::string_view name) const {
  for (int i = 0; i < HeaderCount(); ++i) {
    if (header_[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

bool TStringTable::SameStructure(const TStringTable* other) const {
  if (!other || !SameColumnName(TableName, other->TableName) || HeaderCount() != other->HeaderCount()) return false;
  for (int i = 0; i < HeaderCount(); ++i) {
    if (!SameText(GetHeader(i), other->GetHeader(i)) || GetColType(i) != other->GetColType(i)) return false;
  }
  return true;
}

std::string TableNameOfText(std::string_view text) { return TStringTable::CreateFromText(text)->TableName; }

bool SameTableStructure(std::string_view text1, std::string_view text2) {
  return TStringTable::CreateFromText(text1)->SameStructure(TStringTable::CreateFromText(text2).get());
}

}  // namespace ventrolo
