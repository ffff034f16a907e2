// A table of texts with a name, column headers and typed columns, which travels inside database fields as
// text: a readable form of TAB-separated lines after keyword lines ("$TableName:", "$Header:",
// "$ColTypes:", "$MaxColID:"), or the Base64 text of its stream form (docs/formats.md, "Text tables").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/stream.h"

namespace ventrolo {

/// Column type codes of the text form's tags; they are stored.
enum class StringColumnType : std::uint8_t {
  None = 0,
  Number = 1,
  String = 2,
  Range = 3,
  Date = 4,
  Time = 5,
  MolStr = 6,
  AtomNum = 7,
  ID = 8,
  NoNumberStr = 9,
  Variant = 10,
};

class TStringTable {
 public:
  TStringTable() = default;
  TStringTable(int colCount, std::string_view fillText, int rowCount);

  /// Empty for an empty text; the text form when the text has one of its keywords; else Base64 of the
  /// stream form (the stream's status tells whether it was whole).
  static std::unique_ptr<TStringTable> CreateFromText(std::string_view text);
  static std::unique_ptr<TStringTable> CreateFromTextForm(std::string_view text);
  static bool IsTextForm(std::string_view text);
  /// Reads the stream form; false when it is damaged.
  bool Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  /// The text form, which CreateFromTextForm reads back.
  std::string TextForm() const;
  /// The Base64 text of the stream form.
  std::string Base64Form() const;

  int ColCount() const { return static_cast<int>(cells_.size()); }
  int RowCount() const { return cells_.empty() ? 0 : static_cast<int>(cells_.front().size()); }
  void SetSize(int colCount, int rowCount);
  /// Empty outside the table.
  std::string GetCell(int col, int row) const;
  /// Grows the table to hold the cell; nothing for a negative index.
  void SetCell(int col, int row, std::string_view text);
  /// -1 means one more than now.
  void SetColCount(int count);
  void SetRowCount(int count);
  std::string GetHeader(int index) const;
  void SetHeader(int index, std::string_view text);
  int HeaderCount() const { return static_cast<int>(header_.size()); }
  std::uint8_t GetColType(int index) const;
  void SetColType(int index, std::uint8_t code);
  int IndexOfHeader(std::string_view name) const;
  bool SameStructure(const TStringTable* other) const;

  std::string TableName;
  std::int32_t MaxColID = 0;

 private:
  void ParseText(std::string_view text);

  std::vector<std::string> header_;
  std::vector<std::uint8_t> colTypes_;
  std::vector<std::vector<std::string>> cells_;
};

/// The text without its type tag ("#Number" and the like).
std::string StripTypeTag(std::string_view text);
bool SameColumnName(std::string_view a, std::string_view b);
std::uint8_t ColumnTypeFromTag(std::string_view tag);
/// The tag of a code; empty for 0 and unknown codes.
std::string_view ColumnTypeTag(std::uint8_t code);
std::string TableNameOfText(std::string_view text);
bool SameTableStructure(std::string_view text1, std::string_view text2);

}  // namespace ventrolo
