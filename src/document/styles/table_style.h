// The two shared styles of tables: the table style holds the switches of a whole table (header row,
// protection, how rows flow when the frame is full), the cell style how a cell places its contents. The
// editing parts keep one default of each in the user's settings.
//
// Stored forms (inside a style record):
//   table style: format byte, value block { reserved block, header value 1 { five bytes } }
//   cell style:  format byte, value block { value block { Align, Fit } }
// A table style block whose header value lacks bit 0 holds four bytes; RowsAlign then reads as 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "document/styles/graph_style.h"

namespace ventrolo {

/// The horizontal place of a cell's contents in the low nibble of Align, the vertical one in the high
/// nibble; the coding of the drawing port's text alignment.
enum TCellFit : std::uint8_t {
  kCellFitNone = 0,
  /// Row heights and column widths follow the contents.
  kCellFitCell = 1,
  /// The contents are scaled to fit the cell, keeping their proportions.
  kCellFitContents = 2,
};

struct TTableStyleData {
  /// Not 0: the first row is a header, repeated at the top of every further block and part.
  std::uint8_t UseHeader = 0;
  /// Exactly 1: cells cannot be selected or edited.
  std::uint8_t Protect = 0;
  /// Not 0: rows that do not fit start a further block to the right.
  std::uint8_t Move2Right = 0;
  /// Not 0: rows that still do not fit go into the next part of the table.
  std::uint8_t Move2Next = 0;
  /// 1: the rows are spread evenly over the blocks that fit side by side.
  std::uint8_t RowsAlign = 0;
  friend bool operator==(const TTableStyleData&, const TTableStyleData&) = default;
};

struct TCellStyleData {
  std::uint8_t Align = 0x33;
  std::uint8_t Fit = kCellFitCell;
  friend bool operator==(const TCellStyleData&, const TCellStyleData&) = default;
};

/// The value that marks a field of a gathered record as differing across a selection; never stored.
inline constexpr std::uint8_t kMixedTableField = 0xFF;
/// In the alignment byte each nibble is marked apart: a nibble of all ones differs across the selection,
/// so that cells that share their horizontal alignment keep it while their vertical ones differ.
inline constexpr std::uint8_t kMixedAlignAcross = 0x0F;
inline constexpr std::uint8_t kMixedAlignDown = 0xF0;

bool SameTableStyleData(const TTableStyleData& a, const TTableStyleData& b);
/// -1, 0 or 1 by the bytes in field order.
int CompareTableStyleData(const TTableStyleData& a, const TTableStyleData& b);
/// The record block alone, as the table object also writes it in its own payload.
void WriteTableStyleData(TBaseStream& stream, const TTableStyleData& data);
void ReadTableStyleData(TBaseStream& stream, TTableStyleData& data);
/// Every field of acc that differs from next becomes kMixedTableField.
void MergeTableStyleData(TTableStyleData& acc, const TTableStyleData& next);
/// Every field of changes that is not mixed is copied into target.
void ApplyTableStyleData(TTableStyleData& target, const TTableStyleData& changes);

bool SameCellStyleData(const TCellStyleData& a, const TCellStyleData& b);
int CompareCellStyleData(const TCellStyleData& a, const TCellStyleData& b);
void WriteCellStyleData(TBaseStream& stream, const TCellStyleData& data);
void ReadCellStyleData(TBaseStream& stream, TCellStyleData& data);
void MergeCellStyleData(TCellStyleData& acc, const TCellStyleData& next);
void ApplyCellStyleData(TCellStyleData& target, const TCellStyleData& changes);

class TTableStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStyleTable;

  explicit TTableStyle(const TTableStyleData& data) : TGraphStyle(kStyleTable), Data(data) {}
  TTableStyle(const TTableStyle& source) = default;
  explicit TTableStyle(TBaseStream& stream);
  /// "UseHeader", "Protect", "Move2Right", "Move2Next" and "RowsAlign" under the key, each cut to a byte; an
  /// absent value takes the built-in default.
  static std::unique_ptr<TTableStyle> CreateFromRegistry(std::string_view key);
  void SaveToRegistry(std::string_view key) const;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TTableStyle>(*this); }
  bool IsEqual(const TGraphStyle& other) const override;
  int Compare(const TGraphStyle& other) const override;

  bool IsProtected() const { return Data.Protect == 1; }

  TTableStyleData Data;
};

class TCellStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStyleCell;

  explicit TCellStyle(const TCellStyleData& data) : TGraphStyle(kStyleCell), Data(data) {}
  TCellStyle(const TCellStyle& source) = default;
  explicit TCellStyle(TBaseStream& stream);
  /// "Align" (default 51, centred both ways) and "Fit" (default 1) under the key.
  static std::unique_ptr<TCellStyle> CreateFromRegistry(std::string_view key);
  void SaveToRegistry(std::string_view key) const;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TCellStyle>(*this); }
  bool IsEqual(const TGraphStyle& other) const override;
  int Compare(const TGraphStyle& other) const override;

  TCellStyleData Data;
};

}  // namespace ventrolo
