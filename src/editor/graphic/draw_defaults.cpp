#include "editor/graphic/draw_defaults.h"

#include <exception>

#include "document/objects/graph_object.h"
#include "document/objects/kinds.h"
#include "document/objects/style_record.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/styles/table_style.h"

namespace ventrolo {

namespace {

/// The default pen's width is kept as a byte.
constexpr std::int32_t kDefaultPenWidthMask = 0xFF;

/// One unreadable key costs only its own default.
template <typename Make>
auto Guarded(Make make) -> decltype(make()) {
  try {
    return make();
  } catch (const std::exception&) {
    return nullptr;
  }
}

template <typename Write>
void GuardedWrite(Write write) {
  try {
    write();
  } catch (const std::exception&) {
    // A key that cannot be written keeps its old value.
  }
}

}  // namespace

TDrawDefaults::TDrawDefaults() = default;
TDrawDefaults::~TDrawDefaults() = default;

void TDrawDefaults::Load(std::int32_t resolution) {
  pen = Guarded([] { return TPenStyle::CreateFromRegistry(kPenDefaultsKey); });
  // The default pen keeps its width in a byte: a stored 300 comes back as 44. Pens of the documents
  // themselves keep their whole widths.
  if (pen) pen->Info.Width &= kDefaultPenWidthMask;
  brush = Guarded([] { return TBrushStyle::CreateFromRegistry(kBrushDefaultsKey); });
  savedArrow = Guarded([resolution] { return TArrowStyle::CreateFromRegistry(kArrowDefaultsKey, resolution); });
  plainArrow = Guarded([resolution] { return std::make_unique<TArrowStyle>(TArrowHeads{}, resolution); });
  cell = Guarded([] { return TCellStyle::CreateFromRegistry(kCellDefaultsKey); });
  table = Guarded([] { return TTableStyle::CreateFromRegistry(kTableDefaultsKey); });
  font = Guarded([resolution] { return TFontStyle::CreateFromRegistry(kFontDefaultsKey, resolution); });
  par = Guarded([] { return TParStyle::CreateFromRegistry(kParDefaultsKey); });
}

void TDrawDefaults::Save() const {
  if (pen) GuardedWrite([this] { pen->WriteToRegistry(kPenDefaultsKey); });
  if (brush) GuardedWrite([this] { brush->WriteToRegistry(kBrushDefaultsKey); });
  if (savedArrow) GuardedWrite([this] { savedArrow->WriteToRegistry(kArrowDefaultsKey); });
  if (cell) GuardedWrite([this] { cell->SaveToRegistry(kCellDefaultsKey); });
  if (table) GuardedWrite([this] { table->SaveToRegistry(kTableDefaultsKey); });
  if (font) GuardedWrite([this] { font->WriteToRegistry(kFontDefaultsKey); });
  if (par) GuardedWrite([this] { par->WriteToRegistry(kParDefaultsKey); });
}

void TDrStyleInfo::ApplyTo(TGraphObject& object) const {
  // SetStyle takes a mutable record; each object gets a fresh copy so that none sees another's changes.
  std::visit(
      [this, &object](const auto& record) {
        auto copy = record;
        object.SetStyle(kind_, TStyleRecordRef(copy));
      },
      record_);
}

TGrPenInfo PenRecordWithStyle(std::uint8_t style) {
  TGrPenInfo record = MixedPenInfo;
  record.Style = style;
  return record;
}

TGrPenInfo PenRecordWithColour(TColor colour) {
  TGrPenInfo record = PenRecordWithStyle(kPenVisible);
  record.Color = colour;
  return record;
}

TGrBrushInfo BrushRecordWithKind(std::uint8_t kind) {
  TGrBrushInfo record = MixedBrushInfo;
  record.Kind = kind;
  return record;
}

TGrBrushInfo BrushRecordWithColour(TColor colour) {
  TGrBrushInfo record = BrushRecordWithKind(kBrushVisible);
  record.Color = colour;
  return record;
}

TGrFontInfo FontRecordWithColour(TColor colour) {
  TGrFontInfo record = MixedFontInfo;
  record.Color = colour;
  return record;
}

}  // namespace ventrolo
