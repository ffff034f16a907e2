// The default styles that the drawing tools give to new objects, kept in the user's settings between runs
// (one key per kind under "Common Settings\DrawStyle"), and the partial style records with which colour
// commands change the selection.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "base/base_object.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TArrowStyle;
class TBrushStyle;
class TCellStyle;
class TFontStyle;
class TGraphObject;
class TParStyle;
class TPenStyle;
class TTableStyle;

inline constexpr const char* kPenDefaultsKey = "Common Settings\\DrawStyle\\Pen";
inline constexpr const char* kBrushDefaultsKey = "Common Settings\\DrawStyle\\Brush";
inline constexpr const char* kArrowDefaultsKey = "Common Settings\\DrawStyle\\Arrow";
inline constexpr const char* kCellDefaultsKey = "Common Settings\\DrawStyle\\Cell";
inline constexpr const char* kTableDefaultsKey = "Common Settings\\DrawStyle\\Table";
inline constexpr const char* kFontDefaultsKey = "Common Settings\\DrawStyle\\Font";
inline constexpr const char* kParDefaultsKey = "Common Settings\\DrawStyle\\Par";

/// One default style of each kind; a style whose key cannot be read stays null.
struct TDrawDefaults {
  TDrawDefaults();
  ~TDrawDefaults();
  TDrawDefaults(const TDrawDefaults&) = delete;
  TDrawDefaults& operator=(const TDrawDefaults&) = delete;

  /// Reads every key, each on its own, at the picture's resolution.
  void Load(std::int32_t resolution);
  /// Writes every style back; the arrow key gets the arrow that was read, not the plain one in use.
  void Save() const;

  std::unique_ptr<TPenStyle> pen;
  std::unique_ptr<TBrushStyle> brush;
  std::unique_ptr<TArrowStyle> savedArrow;
  std::unique_ptr<TArrowStyle> plainArrow;
  std::unique_ptr<TCellStyle> cell;
  std::unique_ptr<TTableStyle> table;
  std::unique_ptr<TFontStyle> font;
  std::unique_ptr<TParStyle> par;
};

/// A partial pen, brush or font record for the selection's SetStyle: fields that hold their mixed value
/// leave the object's own value alone.
class TDrStyleInfo : public TBaseObject {
 public:
  explicit TDrStyleInfo(const TGrPenInfo& pen) : kind_(kStylePenKind), record_(pen) {}
  explicit TDrStyleInfo(const TGrBrushInfo& brush) : kind_(kStyleBrushKind), record_(brush) {}
  explicit TDrStyleInfo(const TGrFontInfo& font) : kind_(kStyleFontKind), record_(font) {}

  std::uint8_t Kind() const { return kind_; }
  void ApplyTo(TGraphObject& object) const;

 private:
  static constexpr std::uint8_t kStylePenKind = 1;
  static constexpr std::uint8_t kStyleBrushKind = 2;
  static constexpr std::uint8_t kStyleFontKind = 3;
  std::uint8_t kind_;
  std::variant<TGrPenInfo, TGrBrushInfo, TGrFontInfo> record_;
};

/// Every field undetermined but the one given.
TGrPenInfo PenRecordWithStyle(std::uint8_t style);
TGrPenInfo PenRecordWithColour(TColor colour);
TGrBrushInfo BrushRecordWithKind(std::uint8_t kind);
TGrBrushInfo BrushRecordWithColour(TColor colour);
TGrFontInfo FontRecordWithColour(TColor colour);

}  // namespace ventrolo
