#include "controls/panel/property_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "base/numbers.h"
#include "base/resources.h"
#include "base/settings.h"
#include "base/strings.h"
#include "controls/panel/atom_choices.h"
#include "controls/panel/colour_palette.h"
#include "controls/panel/font_values.h"
#include "controls/panel/panel_strings.h"
#include "controls/panel/pen_widths.h"
#include "controls/panel/table_controls.h"
#include "graphics/device_font.h"
#include "ports/port/port_objects.h"
#include "system/clock.h"

namespace ventrolo {

namespace {

struct TCodedEntry {
  std::string_view text;
  std::uint8_t code;
};

constexpr std::array<TCodedEntry, 6> kLineStyles{{{"None", kPenNone},
                                                  {"Solid", kPenSolid},
                                                  {"Dash", kPenDash},
                                                  {"Dot", kPenDot},
                                                  {"Dash dot", kPenDashDot},
                                                  {"Dash dot dot", kPenDashDotDot}}};
constexpr std::array<TCodedEntry, 4> kFillKinds{
    {{"None", kBrushNone}, {"Solid", kBrushSolid}, {"Hatched", kBrushHatched}, {"Shaded", kBrushShaded}}};
/// The hatches of a hatched fill by their stored codes, named as the port draws them (`HatchStyleOf`), and the
/// directions of a shaded one (which end carries the colour).
constexpr std::array<TCodedEntry, 6> kHatches{{{"Diagonal up", 0},
                                               {"Cross", 1},
                                               {"Diagonal cross", 2},
                                               {"Diagonal down", 3},
                                               {"Horizontal", 4},
                                               {"Vertical", 5}}};
constexpr std::array<TCodedEntry, 8> kShades{{{"Across, from the colour", 0},
                                              {"Across, to the colour", 1},
                                              {"Down, from the colour", 2},
                                              {"Down, to the colour", 3},
                                              {"Diagonal down, from the colour", 4},
                                              {"Diagonal up, to the colour", 5},
                                              {"Diagonal up, from the colour", 6},
                                              {"Diagonal down, to the colour", 7}}};
constexpr std::array<TCodedEntry, 4> kHeads{
    {{"None", kHeadNone}, {"Open", kHeadFull}, {"Filled", kHeadFull | kHeadFilled}, {"Half", kHeadHalf}}};
/// A vertex that names no particular element is a carbon.
constexpr std::string_view kDefaultElementSymbol = "C";

struct TFieldInfo {
  TPanelField field;
  std::string_view name;
};

constexpr std::array<TFieldInfo, kPanelFieldCount> kFieldNames{{
    {TPanelField::LineStyle, "line"},
    {TPanelField::LineWidth, "width"},
    {TPanelField::LineColour, "colour"},
    {TPanelField::FillKind, "fill"},
    {TPanelField::FillColour, "fill_colour"},
    {TPanelField::FillPattern, "pattern"},
    {TPanelField::ShadeLevel, "shade"},
    {TPanelField::StartHead, "start_head"},
    {TPanelField::EndHead, "end_head"},
    {TPanelField::ArrowBody, "body"},
    {TPanelField::HeadLength, "head_length"},
    {TPanelField::HeadWidth, "head_width"},
    {TPanelField::FontName, "font"},
    {TPanelField::FontSize, "size"},
    {TPanelField::Bold, "bold"},
    {TPanelField::Italic, "italic"},
    {TPanelField::Underline, "underline"},
    {TPanelField::StrikeOut, "strikeout"},
    {TPanelField::Superscript, "superscript"},
    {TPanelField::Subscript, "subscript"},
    {TPanelField::TextColour, "text_colour"},
    {TPanelField::HAlign, "align"},
    {TPanelField::VAlign, "valign"},
    {TPanelField::Fit, "fit"},
    {TPanelField::Element, "element"},
    {TPanelField::Charge, "charge"},
    {TPanelField::Isotope, "isotope"},
    {TPanelField::Valence, "valence"},
    {TPanelField::Radical, "radical"},
    {TPanelField::HydrogenSide, "hydrogen_side"},
    {TPanelField::ShowHydrogens, "show_hydrogens"},
}};

/// The fields of the style bar, in the order of its switches.
constexpr std::array<TPanelField, record_font::kStyleSwitches.size()> kStyleFields{
    TPanelField::Bold,      TPanelField::Italic,      TPanelField::Underline,
    TPanelField::StrikeOut, TPanelField::Superscript, TPanelField::Subscript};

std::optional<std::size_t> StyleSwitchOf(TPanelField field) {
  for (std::size_t i = 0; i < kStyleFields.size(); ++i) {
    if (kStyleFields[i] == field) return i;
  }
  return std::nullopt;
}

std::vector<ui::PanelButtonSpec> StyleButtons() {
  std::vector<ui::PanelButtonSpec> buttons;
  for (const record_font::TStyleSwitchInfo& info : record_font::kStyleSwitches) {
    ui::PanelButtonSpec spec{std::string(info.caption), std::string(info.hint)};
    spec.bold = info.command == record_font::TStyleSwitch::Bold;
    spec.italic = info.command == record_font::TStyleSwitch::Italic;
    spec.underline = info.command == record_font::TStyleSwitch::Underline;
    spec.strikeOut = info.command == record_font::TStyleSwitch::StrikeOut;
    buttons.push_back(spec);
  }
  return buttons;
}

/// The grid of the arrow head is so many cells high; the preview writes at most so large.
constexpr int kHeadGridRows = 8;
constexpr double kLargestPreviewPoints = 20.0;
constexpr int kPreviewHeight = 40;
constexpr double kPreviewDefaultPoints = 10.0;
constexpr std::string_view kPreviewDefaultFace = "Arial";

/// The mixed entry is offered only where the objects differ.
bool Mixed(std::uint8_t code) { return code == kMixedAtomByte; }

template <std::size_t N>
std::vector<std::string> TextsOf(const std::array<TCodedEntry, N>& entries) {
  std::vector<std::string> texts;
  for (const TCodedEntry& entry : entries) texts.emplace_back(entry.text);
  return texts;
}

template <std::size_t N>
int IndexOfCode(const std::array<TCodedEntry, N>& entries, std::uint8_t code) {
  for (std::size_t i = 0; i < N; ++i) {
    if (entries[i].code == code) return static_cast<int>(i);
  }
  return -1;
}

/// A list's entries, after the mixed entry when the objects differ.
std::vector<std::string> WithMixedEntry(std::vector<std::string> entries, bool mixed) {
  if (mixed) entries.insert(entries.begin(), LoadResStr(kIdsMixedValue));
  return entries;
}

/// A list of coded entries that offers the mixed entry at its top only where the objects differ in the code.
template <std::size_t N>
class TCodedList {
 public:
  TCodedList(const std::array<TCodedEntry, N>& entries, std::uint8_t shown, std::uint8_t mixedCode)
      : entries_(entries), shown_(shown), mixed_(shown == mixedCode) {}

  std::vector<std::string> Texts() const { return WithMixedEntry(TextsOf(entries_), mixed_); }
  /// The look of each entry; the mixed entry is plain.
  template <typename LookOf>
  std::vector<ui::PanelEntryLook> Looks(LookOf lookOf) const {
    std::vector<ui::PanelEntryLook> looks(mixed_ ? 1 : 0);
    for (const TCodedEntry& entry : entries_) looks.push_back(lookOf(entry));
    return looks;
  }
  /// The mixed entry for differing objects; none for a code that no entry has.
  int Current() const { return mixed_ ? 0 : IndexOfCode(entries_, shown_); }
  /// The code of an entry; none for the mixed entry and outside the list.
  std::optional<std::uint8_t> CodeOf(int index) const {
    const int entry = index - (mixed_ ? 1 : 0);
    if (entry < 0 || entry >= static_cast<int>(N)) return std::nullopt;
    return entries_[static_cast<std::size_t>(entry)].code;
  }

 private:
  const std::array<TCodedEntry, N>& entries_;
  std::uint8_t shown_;
  bool mixed_;
};

using TLineStyleList = TCodedList<kLineStyles.size()>;
using TFillKindList = TCodedList<kFillKinds.size()>;
using THeadList = TCodedList<kHeads.size()>;

TLineStyleList LineStyleList(const TGrPenInfo& pen) { return {kLineStyles, pen.Style, MixedPenInfo.Style}; }
TFillKindList FillKindList(const TGrBrushInfo& brush) { return {kFillKinds, brush.Kind, MixedBrushInfo.Kind}; }
/// The hatch of a hatched fill, or the direction of a shaded one.
TCodedList<kHatches.size()> HatchList(const TGrBrushInfo& brush) {
  return {kHatches, brush.Hatch, MixedBrushInfo.Hatch};
}
TCodedList<kShades.size()> ShadeList(const TGrBrushInfo& brush) { return {kShades, brush.Shade, MixedBrushInfo.Shade}; }

/// The head at one end: a head on either line of a double body, or one that spans both, shows as the head
/// it was chosen as.
THeadList HeadList(const TArrowHeads& heads, bool start) {
  const std::uint8_t mixed = start ? MixedArrowHeads.StartHead : MixedArrowHeads.EndHead;
  const std::uint8_t head = start ? heads.StartHead : heads.EndHead;
  const std::uint8_t head2 = start ? heads.StartHead2 : heads.EndHead2;
  if (head == mixed) return {kHeads, mixed, mixed};
  const std::int32_t gap = heads.Double == MixedArrowHeads.Double ? 0 : heads.Double;
  const std::uint8_t mixed2 = start ? MixedArrowHeads.StartHead2 : MixedArrowHeads.EndHead2;
  return {kHeads, ShownHead(head, head2 == mixed2 ? std::uint8_t{kHeadNone} : head2, gap), mixed};
}

/// The pen widths in quarter points, after the mixed entry where the lines differ.
class TPenWidthList {
 public:
  explicit TPenWidthList(bool mixed) : mixed_(mixed) {}
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const std::int32_t width : PenWidthEntries()) texts.push_back(PenWidthCaption(width));
    return WithMixedEntry(std::move(texts), mixed_);
  }
  std::vector<ui::PanelEntryLook> Looks() const {
    std::vector<ui::PanelEntryLook> looks(mixed_ ? 1 : 0);
    for (const std::int32_t width : PenWidthEntries()) looks.push_back({.barQuarterPoints = width});
    return looks;
  }
  /// The mixed entry for differing widths, else the entry nearest to the width.
  int Current(std::int32_t quarterPoints) const {
    if (mixed_) return 0;
    const std::optional<std::size_t> entry = NearestPenWidthEntry(quarterPoints);
    return entry ? static_cast<int>(*entry) : -1;
  }
  /// The width of an entry; none for the mixed entry and outside the list.
  std::optional<std::int32_t> WidthOf(int index) const {
    const int entry = index - (mixed_ ? 1 : 0);
    if (entry < 0 || entry >= static_cast<int>(PenWidthEntries().size())) return std::nullopt;
    return PenWidthEntries()[static_cast<std::size_t>(entry)];
  }

 private:
  bool mixed_;
};

/// Shows a colour on a colour field through the colour button's states.
void ShowColour(ui::PropertyPanelView& view, ui::PanelFieldId field, TColor colour) {
  TMixedColorButton button;
  button.SetColor(colour);
  button.SetMixed(colour == kMixedColor);
  button.SetUnset(colour == kUnsetColor);
  const bool special = button.HasMixed() || button.HasUnset();
  view.SetColour(field, special ? std::nullopt : std::optional<TColor>(colour),
                 LoadResStr(button.HasUnset() ? kIdsUnsetValue : kIdsMixedValue), button.HasUnset());
}

/// What the fill colour's swatch shows of the brush. A shaded fill shows its colour.
ui::PanelSwatchFill SwatchFillOf(const TGrBrushInfo& brush) {
  using Fill = ui::PanelSwatchFill::Kind;
  switch (brush.Kind) {
    case kBrushNone:
      return {Fill::Empty};
    case kBrushHatched:
      if (brush.Hatch == MixedBrushInfo.Hatch) return {Fill::MixedPattern};
      if (brush.Hatch == kHatchPattern) return {Fill::Solid};
      return {Fill::Hatched, HatchStyleOf(brush.Hatch)};
    case kBrushShaded:
      return {brush.Shade == MixedBrushInfo.Shade ? Fill::MixedPattern : Fill::Solid};
    default:
      return {Fill::Solid};
  }
}

bool SameStyle(const TSelectionStyle& a, const TSelectionStyle& b) {
  return a.Parts == b.Parts && a.AtomCount == b.AtomCount && SamePenInfo(a.Pen, b.Pen) &&
         a.Brush.Kind == b.Brush.Kind && a.Brush.Color == b.Brush.Color && a.Brush.Level == b.Brush.Level &&
         a.Brush.Hatch == b.Brush.Hatch && a.Brush.Shade == b.Brush.Shade && a.Font.Size == b.Font.Size &&
         a.Font.Style == b.Font.Style && a.Font.Color == b.Font.Color && a.Font.Name == b.Font.Name &&
         a.Arrow == b.Arrow && a.Cell == b.Cell && a.Atoms == b.Atoms;
}

/// A change of one part with every field mixed.
TSelectionStyle ChangeOf(TSelectionPart part) {
  TSelectionStyle change;
  change.Parts = part;
  return change;
}

std::optional<int> IndexInTexts(const std::vector<std::string>& texts, std::string_view text) {
  const std::string trimmed = TrimStr(text);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (SameText(TrimStr(texts[i]), trimmed)) return static_cast<int>(i);
  }
  return std::nullopt;
}

/// The arrow bodies, the mixed entry offered only where the arrows differ.
TArrowBodyCombo BodiesFor(const TArrowHeads& heads) {
  return TArrowBodyCombo(true, heads.Double == MixedArrowHeads.Double, MixedArrowHeads.Double);
}

/// The list of a part of the cells' layout, with the mixed entry where the cells differ in it.
TTableAlignCombo TableComboFor(TPanelField field, const TCellStyleData& cell) {
  const TTableAlignPart part = field == TPanelField::HAlign   ? TTableAlignPart::Across
                               : field == TPanelField::VAlign ? TTableAlignPart::Down
                                                              : TTableAlignPart::Fit;
  return TTableAlignCombo(part, TTableAlignCombo::PartMixed(part, cell));
}

/// The entry of a list of coded entries whose text was given, as the list shows for the record.
std::optional<int> EntryOfText(TPanelField field, const TSelectionStyle& shown, std::string_view text) {
  switch (field) {
    case TPanelField::LineStyle:
      return IndexInTexts(LineStyleList(shown.Pen).Texts(), text);
    case TPanelField::FillKind:
      return IndexInTexts(FillKindList(shown.Brush).Texts(), text);
    case TPanelField::FillPattern:
      return shown.Brush.Kind == kBrushHatched  ? IndexInTexts(HatchList(shown.Brush).Texts(), text)
             : shown.Brush.Kind == kBrushShaded ? IndexInTexts(ShadeList(shown.Brush).Texts(), text)
                                                : std::nullopt;
    case TPanelField::StartHead:
    case TPanelField::EndHead:
      return IndexInTexts(HeadList(shown.Arrow, field == TPanelField::StartHead).Texts(), text);
    default:
      return std::nullopt;
  }
}

/// "#RRGGBB", as colours are written outside the program.
bool ReadColourText(std::string_view text, TColor& colour) {
  const std::string trimmed = TrimStr(text);
  if (trimmed.size() != 7 || trimmed[0] != '#') return false;
  std::int32_t value = 0;
  if (!TextToIntHex("$" + trimmed.substr(1), value)) return false;
  const auto rgb = static_cast<std::uint32_t>(value);
  colour = RGBColor(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                    static_cast<std::uint8_t>(rgb));
  return true;
}

/// The colour as ReadColourText reads it; empty for the mixed colour.
std::string ColourText(TColor colour) {
  if (colour == kMixedColor) return {};
  return fmt::format("#{:02X}{:02X}{:02X}", RedOf(colour), GreenOf(colour), BlueOf(colour));
}

}  // namespace

std::optional<TPanelField> PanelFieldByName(std::string_view name) {
  for (const TFieldInfo& info : kFieldNames) {
    if (SameText(info.name, name)) return info.field;
  }
  return std::nullopt;
}

std::string_view PanelFieldName(TPanelField field) {
  for (const TFieldInfo& info : kFieldNames) {
    if (info.field == field) return info.name;
  }
  return {};
}

TPropertyPanel::TPropertyPanel(ui::WindowHandle host, IPanelTarget& target)
    : target_(target), fontNames_(OutlineFontFamilies()) {
  ui::PanelViewEvents events;
  events.edited = [this](ui::PanelFieldId id) { typing_ = FieldOf(id); };
  events.committed = [this](ui::PanelFieldId id, std::string_view text) { OnCommitted(id, text); };
  events.cancelled = [this](ui::PanelFieldId id) { OnCancelled(id); };
  events.stepped = [this](ui::PanelFieldId id, int direction) { OnStep(id, direction, true); };
  events.upDownPressed = [this](ui::PanelFieldId id, int direction) { OnUpDownPressed(id, direction); };
  events.upDownReleased = [this](ui::PanelFieldId) { OnUpDownReleased(); };
  events.repeatTick = [this] { OnRepeatTick(); };
  events.chosen = [this](ui::PanelFieldId id, int index) { OnChosen(id, index); };
  events.colourChosen = [this](ui::PanelFieldId id, TColor colour) { OnColour(id, colour); };
  events.checkClicked = [this](ui::PanelFieldId id) { OnCheckClicked(id); };
  events.buttonClicked = [this](ui::PanelFieldId, int index, bool down) { OnStyleButton(index, down); };
  events.picturePointer = [this](ui::PanelFieldId id, ui::PanelPointerKind kind, TPoint point, TRect area) {
    if (id == headGridId_) OnHeadGrid(kind, point, area);
  };
  events.forwardKey = [this](const ui::TKeyEvent& key) { target_.ForwardKey(key); };
  events.floatingClosed = [this] { target_.FloatingClosed(); };
  events.dropDownAsked = [this](ui::PanelFieldId id) {
    if (id == FieldId(TPanelField::ShadeLevel)) OpenLevelBar();
  };
  view_ = std::make_unique<ui::PropertyPanelView>(host, "Properties", std::move(events));
  Build();
}

TPropertyPanel::~TPropertyPanel() = default;

void TPropertyPanel::Build() {
  auto section = [this](TPanelSection which, std::string_view title) {
    sections_[static_cast<std::size_t>(which)] = view_->AddSection(title);
    return sections_[static_cast<std::size_t>(which)];
  };
  auto set = [this](TPanelField field, ui::PanelFieldId id) { ids_[static_cast<std::size_t>(field)] = id; };
  ui::PropertyPanelView& v = *view_;

  const ui::PanelSectionId line = section(TPanelSection::Line, "Line");
  set(TPanelField::LineStyle, v.AddChoiceField(line, "Style", false));
  set(TPanelField::LineWidth, v.AddChoiceField(line, "Width", true));
  set(TPanelField::LineColour, v.AddColourField(line, "Colour"));

  const ui::PanelSectionId fill = section(TPanelSection::Fill, "Fill");
  set(TPanelField::FillKind, v.AddChoiceField(fill, "Kind", false));
  set(TPanelField::FillColour, v.AddColourField(fill, "Colour"));
  set(TPanelField::FillPattern, v.AddChoiceField(fill, "Pattern", false));
  set(TPanelField::ShadeLevel, v.AddValueField(fill, "Shade", true));

  const ui::PanelSectionId arrow = section(TPanelSection::Arrow, "Arrow");
  set(TPanelField::StartHead, v.AddChoiceField(arrow, "Start", false));
  set(TPanelField::EndHead, v.AddChoiceField(arrow, "End", false));
  set(TPanelField::ArrowBody, v.AddChoiceField(arrow, "Body", false));
  set(TPanelField::HeadLength, v.AddValueField(arrow, "Head length"));
  set(TPanelField::HeadWidth, v.AddValueField(arrow, "Head width"));
  headGridId_ = v.AddPictureField(arrow, "", kHeadGridRows * kHeadGridStep + 1);

  const ui::PanelSectionId text = section(TPanelSection::Text, "Text");
  set(TPanelField::FontName, v.AddChoiceField(text, "Font", true));
  set(TPanelField::FontSize, v.AddChoiceField(text, "Size", true));
  const ui::PanelFieldId styleBar = v.AddButtonBarField(text, "", StyleButtons());
  for (const TPanelField field : kStyleFields) set(field, styleBar);
  set(TPanelField::TextColour, v.AddColourField(text, "Colour"));
  previewId_ = v.AddPictureField(text, "", kPreviewHeight);

  const ui::PanelSectionId table = section(TPanelSection::Table, "Table cells");
  set(TPanelField::HAlign, v.AddChoiceField(table, "Across", false));
  set(TPanelField::VAlign, v.AddChoiceField(table, "Down", false));
  set(TPanelField::Fit, v.AddChoiceField(table, "Fit", false));

  const ui::PanelSectionId atom = section(TPanelSection::Atom, "Atom");
  set(TPanelField::Element, v.AddChoiceField(atom, "Element", true));
  set(TPanelField::Charge, v.AddChoiceField(atom, "Charge", true));
  set(TPanelField::Isotope, v.AddChoiceField(atom, "Mass number", true));
  set(TPanelField::Valence, v.AddChoiceField(atom, "Valence", false));
  set(TPanelField::Radical, v.AddChoiceField(atom, "Radical", false));
  set(TPanelField::HydrogenSide, v.AddChoiceField(atom, "Hydrogens at", false));
  set(TPanelField::ShowHydrogens, v.AddToggleField(atom, "Show hydrogens"));
  v.SetPalette(SelectorPanelColours());
  v.Finish();
}

std::optional<TPanelField> TPropertyPanel::FieldOf(ui::PanelFieldId id) const {
  for (std::size_t i = 0; i < kPanelFieldCount; ++i) {
    if (ids_[i] == id) return static_cast<TPanelField>(i);
  }
  return std::nullopt;
}

// ---- Showing --------------------------------------------------------------------------------------------------

void TPropertyPanel::Refresh() {
  if (held_ || heads_.Dragging()) return;
  const TSelectionStyle style = target_.CurrentStyle();
  if (hasShown_ && SameStyle(style, shown_)) return;
  Fill(style);
}

void TPropertyPanel::Fill(const TSelectionStyle& style) {
  shown_ = style;
  hasShown_ = true;
  ShowLine(style);
  ShowFill(style);
  ShowArrow(style);
  ShowText(style);
  ShowTable(style);
  ShowAtoms(style);
}

void TPropertyPanel::ShowFieldText(TPanelField field, std::string_view text) {
  // The user's typing stands until it is committed or cancelled.
  if (typing_ == field) return;
  view_->SetText(FieldId(field), text);
}

void TPropertyPanel::ShowLine(const TSelectionStyle& style) {
  view_->SetSectionShown(SectionId(TPanelSection::Line), style.Has(kPartPen));
  const TGrPenInfo& pen = style.Pen;
  const TLineStyleList styles = LineStyleList(pen);
  const ui::PanelFieldId styleField = FieldId(TPanelField::LineStyle);
  view_->SetEntries(styleField, styles.Texts());
  // Each style draws a thin line as the page draws it.
  view_->SetEntryLooks(styleField, styles.Looks([](const TCodedEntry& entry) {
    return ui::PanelEntryLook{.lineSample = ThinPenStyle(entry.code)};
  }));
  view_->SetCurrent(styleField, styles.Current());

  const bool mixedWidth = pen.Width == MixedPenInfo.Width;
  const TPenWidthList widths(mixedWidth);
  const ui::PanelFieldId widthField = FieldId(TPanelField::LineWidth);
  const std::int32_t quarters = mixedWidth ? 0 : PageUnitsToQuarterPoints(pen.Width, target_.PageResolution());
  width_.SetValue(static_cast<float>(quarters) / 4.0f);
  if (typing_ != TPanelField::LineWidth) {
    view_->SetEntries(widthField, widths.Texts());
    view_->SetEntryLooks(widthField, widths.Looks());
    view_->SetCurrent(widthField, widths.Current(quarters));
  }
  const int current = widths.Current(quarters);
  ShowFieldText(TPanelField::LineWidth,
                current >= 0 ? widths.Texts()[static_cast<std::size_t>(current)] : width_.Committed());
  ShowColour(*view_, FieldId(TPanelField::LineColour), pen.Color);
}

void TPropertyPanel::ShowFill(const TSelectionStyle& style) {
  view_->SetSectionShown(SectionId(TPanelSection::Fill), style.Has(kPartBrush));
  const TGrBrushInfo& brush = style.Brush;
  const TFillKindList kinds = FillKindList(brush);
  view_->SetEntries(FieldId(TPanelField::FillKind), kinds.Texts());
  view_->SetCurrent(FieldId(TPanelField::FillKind), kinds.Current());
  ShowColour(*view_, FieldId(TPanelField::FillColour), brush.Color);
  view_->SetSwatchFill(FieldId(TPanelField::FillColour), SwatchFillOf(brush));
  // The pattern is the hatch of a hatched fill and the direction of a shaded one; the level means
  // something only to a shaded fill.
  const ui::PanelFieldId pattern = FieldId(TPanelField::FillPattern);
  const auto showPattern = [&](const auto& list) {
    view_->SetEntries(pattern, list.Texts());
    view_->SetCurrent(pattern, list.Current());
  };
  if (brush.Kind == kBrushHatched) {
    const auto hatches = HatchList(brush);
    showPattern(hatches);
    view_->SetEntryLooks(pattern, hatches.Looks([](const TCodedEntry& entry) {
      return ui::PanelEntryLook{.hatchSample = HatchStyleOf(entry.code)};
    }));
  } else if (brush.Kind == kBrushShaded) {
    showPattern(ShadeList(brush));
  } else {
    view_->SetEntries(pattern, {});
  }
  view_->SetFieldEnabled(pattern, brush.Kind == kBrushHatched || brush.Kind == kBrushShaded);
  const bool shaded = brush.Kind == kBrushShaded || brush.Kind == kMixedCode;
  const std::string level = shade_.ShowLevel(brush.Level);
  ShowFieldText(TPanelField::ShadeLevel, shaded ? level : std::string());
  view_->SetFieldEnabled(FieldId(TPanelField::ShadeLevel), shaded);
}

void TPropertyPanel::ShowArrow(const TSelectionStyle& style) {
  view_->SetSectionShown(SectionId(TPanelSection::Arrow), style.Has(kPartArrow));
  const TArrowHeads& heads = style.Arrow;
  for (const TPanelField field : {TPanelField::StartHead, TPanelField::EndHead}) {
    const THeadList list = HeadList(heads, field == TPanelField::StartHead);
    view_->SetEntries(FieldId(field), list.Texts());
    view_->SetCurrent(FieldId(field), list.Current());
  }
  // The body is the gap of a double stroke; the list offers the mixed entry only where the arrows differ.
  const ui::PanelFieldId body = FieldId(TPanelField::ArrowBody);
  const TArrowBodyCombo bodies = BodiesFor(heads);
  view_->SetEntries(body, bodies.EntryTexts());
  std::vector<ui::PanelEntryLook> looks;
  for (const TArrowBodyItem& item : bodies.Items()) looks.push_back({.samplePoints = item.value});
  view_->SetEntryLooks(body, looks);
  std::int32_t gap = heads.Double;
  view_->SetCurrent(body, bodies.SetBody(gap));
  // Head lengths are points, as the arrow style keeps them.
  const auto showLength = [&](TLengthValue& model, std::int32_t points, TPanelField field) {
    if (points == kMixedSize) {
      ShowFieldText(field, "");
      return;
    }
    model.SetValueRounded(static_cast<float>(points));
    ShowFieldText(field, model.Committed());
  };
  showLength(headLength_, heads.HeadLength, TPanelField::HeadLength);
  showLength(headWidth_, heads.HeadWidth, TPanelField::HeadWidth);
  // The grid shows a cell a point; a mixed length shows as none.
  heads_.SetHeads(heads.HeadLength == kMixedSize ? 0 : std::clamp(heads.HeadLength, 0, kMaxHeadCells),
                  heads.HeadWidth == kMixedSize ? 0 : std::clamp(heads.HeadWidth, 0, kMaxHeadCells));
  ShowHeadGrid();
}

void TPropertyPanel::ShowHeadGrid() {
  const THeadPicture head = heads_.Picture(view_->PictureRect(headGridId_));
  ui::PanelPicture picture;
  picture.outline = head.outline;
  picture.dots = head.dots;
  view_->SetPicture(headGridId_, std::move(picture));
}

void TPropertyPanel::ShowPreview(const TGrFontInfo& font) {
  ui::PanelPictureText text;
  text.text = font.Name.empty() ? LoadResStr(kIdsMixedValue) : font.Name;
  text.face = font.Name.empty() ? std::string(kPreviewDefaultFace) : font.Name;
  text.points = font.Size == kMixedSize ? kPreviewDefaultPoints : std::min(font.Size / 2.0, kLargestPreviewPoints);
  text.bold = (font.Style & (kFontBold | kFontBoldMixed)) == kFontBold;
  text.italic = (font.Style & (kFontItalic | kFontItalicMixed)) == kFontItalic;
  text.underline = (font.Style & (kFontUnderline | kFontUnderlineMixed)) == kFontUnderline;
  text.strikeOut = (font.Style & (kFontStrikeOut | kFontStrikeOutMixed)) == kFontStrikeOut;
  text.colour = font.Color == kMixedColor ? 0 : font.Color;
  ui::PanelPicture picture;
  picture.text = std::move(text);
  view_->SetPicture(previewId_, std::move(picture));
}

void TPropertyPanel::ShowText(const TSelectionStyle& style) {
  view_->SetSectionShown(SectionId(TPanelSection::Text), style.Has(kPartFont));
  const TGrFontInfo& font = style.Font;
  // The lists offer their mixed entry only while the texts differ.
  const ui::PanelFieldId name = FieldId(TPanelField::FontName);
  fontNames_.SetMixedItem(font.Name.empty());
  view_->SetEntries(name, fontNames_.EntryTexts());
  if (font.Name.empty()) {
    fontNames_.Select(0);
  } else {
    fontNames_.SelectName(font.Name);
  }
  if (typing_ != TPanelField::FontName) view_->SetCurrent(name, fontNames_.Selected());
  ShowFieldText(TPanelField::FontName, font.Name.empty() ? LoadResStr(kIdsMixedValue) : font.Name);

  const ui::PanelFieldId size = FieldId(TPanelField::FontSize);
  fontSizes_.SetMixedItem(font.Size == kMixedSize);
  view_->SetEntries(size, fontSizes_.EntryTexts());
  fontSizes_.SetSize(font.Size);
  if (typing_ != TPanelField::FontSize) view_->SetCurrent(size, fontSizes_.Selected());
  ShowFieldText(TPanelField::FontSize,
                font.Size == kMixedSize ? LoadResStr(kIdsMixedValue) : FloatToTextDigits(1, font.Size / 2.0));

  fontStyle_.SetFontStyle(font);
  std::vector<bool> down;
  for (const record_font::TStyleSwitchInfo& info : record_font::kStyleSwitches) {
    down.push_back(fontStyle_.Checked(info.command));
  }
  view_->SetButtonsDown(FieldId(TPanelField::Bold), down);
  ShowColour(*view_, FieldId(TPanelField::TextColour), font.Color);
  ShowPreview(font);
}

void TPropertyPanel::ShowTable(const TSelectionStyle& style) {
  view_->SetSectionShown(SectionId(TPanelSection::Table), style.Has(kPartCell));
  for (const TPanelField field : {TPanelField::HAlign, TPanelField::VAlign, TPanelField::Fit}) {
    TTableAlignCombo combo = TableComboFor(field, style.Cell);
    view_->SetEntries(FieldId(field), combo.Entries());
    view_->SetText(FieldId(field), combo.SetAlign(style.Cell));
  }
}

void TPropertyPanel::ShowAtoms(const TSelectionStyle& style) {
  view_->SetSectionShown(SectionId(TPanelSection::Atom), style.Has(kPartAtoms));
  const TAtomLook& atoms = style.Atoms;
  // Atoms that differ show the mixed entry at the top of each list.
  const bool elementMixed = atoms.Element.empty();
  ShowAtomList(TPanelField::Element, ElementList(atoms.Element, elementMixed));
  const bool chargeMixed = atoms.Charge == kMixedAtomCharge || atoms.Radical == kMixedRadical;
  ShowAtomList(TPanelField::Charge, ChargeList(chargeMixed ? TChargeChoice{kMixedCharge, kNoRadical}
                                                           : TChargeChoice{atoms.Charge, atoms.Radical},
                                               chargeMixed));
  ShowMassNumbers(atoms);
  const bool valenceMixed = atoms.Valence == kMixedAtomNumber;
  ShowAtomList(TPanelField::Valence, ValenceList(atoms.Valence, valenceMixed));
  // The valences that the element allows stand out.
  const std::vector<int> allowed = AllowedValences(atoms.Element, target_.ListedValences(TrimStr(atoms.Element)));
  std::vector<ui::PanelEntryLook> looks;
  if (valenceMixed) looks.emplace_back();
  for (const TEditLabelState& label : ValenceLabels(allowed)) looks.push_back({label.Colour(), label.Bold()});
  view_->SetEntryLooks(FieldId(TPanelField::Valence), looks);

  const auto showChoice = [this](TPanelField field, const TMixedChoice& choice, std::uint8_t code) {
    const bool mixed = code == kMixedAtomByte;
    view_->SetEntries(FieldId(field), choice.Entries(mixed));
    view_->SetCurrent(FieldId(field), mixed ? 0 : choice.IndexOf(code, false));
  };
  showChoice(TPanelField::Radical, TMixedChoice::FourWay(), atoms.Radical);
  showChoice(TPanelField::HydrogenSide, TMixedChoice::FiveWay(), atoms.HydrogenSide);
  showHydrogens_.SetValue(atoms.ShowHydrogens);
  view_->SetCheck(FieldId(TPanelField::ShowHydrogens),
                  showHydrogens_.State() == TMixedCheckBox::Grayed    ? ui::PanelCheck::Mixed
                  : showHydrogens_.State() == TMixedCheckBox::Checked ? ui::PanelCheck::On
                                                                      : ui::PanelCheck::Off);
}

void TPropertyPanel::ShowAtomList(TPanelField field, const TAtomChoiceList& list) {
  const ui::PanelFieldId id = FieldId(field);
  view_->SetEntries(id, list.entries);
  if (typing_ == field) return;
  view_->SetCurrent(id, list.selected);
  if (list.selected >= 0) ShowFieldText(field, list.entries[static_cast<std::size_t>(list.selected)]);
}

void TPropertyPanel::ShowMassNumbers(const TAtomLook& atoms) {
  // The numbers around the atoms' own, or from 1 for the natural mix; the element's known isotopes stand out.
  const bool mixed = atoms.MassNumber == kMixedAtomNumber;
  const TElementIsotopes isotopes = target_.Isotopes(TrimStr(atoms.Element));
  const std::int32_t shown = mixed ? kNaturalMassNumber : atoms.MassNumber;
  const std::vector<std::int32_t> numbers = NearMassNumbers(shown);
  std::vector<std::string> entries;
  std::vector<ui::PanelEntryLook> looks;
  for (const std::int32_t number : numbers) {
    entries.push_back(std::to_string(number));
    const bool known = std::ranges::find(isotopes.massNumbers, number) != isotopes.massNumbers.end();
    looks.push_back(known ? ui::PanelEntryLook{kAllowedValenceLabel.Colour(), kAllowedValenceLabel.Bold()}
                          : ui::PanelEntryLook{});
  }
  if (mixed) looks.insert(looks.begin(), ui::PanelEntryLook{});
  const ui::PanelFieldId field = FieldId(TPanelField::Isotope);
  view_->SetEntries(field, WithMixedEntry(std::move(entries), mixed));
  view_->SetEntryLooks(field, looks);
  const auto at = std::ranges::find(numbers, shown);
  const int offset = mixed ? 1 : 0;
  if (typing_ != TPanelField::Isotope) {
    view_->SetCurrent(field, mixed ? 0 : at != numbers.end() ? offset + static_cast<int>(at - numbers.begin()) : -1);
  }
  ShowFieldText(TPanelField::Isotope, mixed                         ? LoadResStr(kIdsMixedValue)
                                      : shown == kNaturalMassNumber ? std::string()
                                                                    : std::to_string(shown));
}

std::string TPropertyPanel::FieldText(TPanelField field) const {
  const ui::PanelFieldId id = FieldId(field);
  switch (field) {
    case TPanelField::LineColour:
      return ColourText(shown_.Pen.Color);
    case TPanelField::FillColour:
      return ColourText(shown_.Brush.Color);
    case TPanelField::TextColour:
      return ColourText(shown_.Font.Color);
    case TPanelField::ShowHydrogens: {
      const ui::PanelCheck check = view_->Check(id);
      return check == ui::PanelCheck::Mixed ? "" : check == ui::PanelCheck::On ? "on" : "off";
    }
    default:
      break;
  }
  if (const std::optional<std::size_t> index = StyleSwitchOf(field)) {
    const record_font::TStyleSwitchInfo& info = record_font::kStyleSwitches[*index];
    if ((shown_.Font.Style & info.mask) == info.mixed) return {};
    return fontStyle_.Checked(info.command) ? "on" : "off";
  }
  return view_->Text(id);
}

// ---- Changing -------------------------------------------------------------------------------------------------

void TPropertyPanel::Apply(const TSelectionStyle& change) {
  target_.ApplyStyle(change);
  // What the objects made of the change is shown, also where they kept a field of their own.
  Fill(target_.CurrentStyle());
}

bool TPropertyPanel::ChangeFromText(TPanelField field, std::string_view text, TSelectionStyle& change) {
  const std::int32_t resolution = target_.PageResolution();
  switch (field) {
    case TPanelField::LineWidth: {
      const TCommitOutcome outcome = width_.Commit(text);
      if (outcome.refused) return false;
      change = ChangeOf(kPartPen);
      change.Pen.Width = QuarterPointsToPageUnits(TrueRound(width_.Value() * 4.0f), resolution);
      return true;
    }
    case TPanelField::ShadeLevel: {
      const std::int32_t level = shade_.ReadLevel(text);
      if (level == kMixedLevel) return false;
      change = ChangeOf(kPartBrush);
      change.Brush.Level = level;
      return true;
    }
    case TPanelField::HeadLength:
    case TPanelField::HeadWidth: {
      TLengthValue& model = field == TPanelField::HeadLength ? headLength_ : headWidth_;
      if (model.Commit(text).refused) return false;
      change = ChangeOf(kPartArrow);
      std::int32_t& target = field == TPanelField::HeadLength ? change.Arrow.HeadLength : change.Arrow.HeadWidth;
      target = TrueRound(model.Value());
      return true;
    }
    case TPanelField::FontName: {
      const std::string name = TrimStr(text);
      // The mixed text typed or left standing changes nothing.
      if (fontNames_.HasMixedItem() && SameText(name, LoadResStr(kIdsMixedValue))) return false;
      for (const std::string& family : OutlineFontFamilies()) {
        if (SameText(family, name)) {
          change = ChangeOf(kPartFont);
          change.Font.Name = family;
          return true;
        }
      }
      return false;
    }
    case TPanelField::FontSize: {
      std::int32_t halfPoints = shown_.Font.Size;
      if (!fontSizes_.ApplySize(text, halfPoints) || halfPoints == mixed_font::kMixedSize) return false;
      change = ChangeOf(kPartFont);
      change.Font.Size = halfPoints;
      return true;
    }
    case TPanelField::Element: {
      const std::string symbol = TrimStr(text);
      if (symbol.empty() || SameText(symbol, LoadResStr(kIdsMixedValue))) return false;
      change = ChangeOf(kPartAtoms);
      change.Atoms.Element = SameText(symbol, LoadResStr(kIdsDefaultElement)) ? kDefaultElementSymbol : symbol;
      return true;
    }
    case TPanelField::Charge: {
      TChargeChoice choice;
      if (!ReadChargeText(text, choice)) return false;
      change = ChangeOf(kPartAtoms);
      change.Atoms.Charge = choice.charge;
      change.Atoms.Radical = choice.radical;
      return true;
    }
    case TPanelField::Isotope: {
      std::int32_t massNumber = kNaturalMassNumber;
      if (!ReadMassNumberText(text, massNumber)) return false;
      change = ChangeOf(kPartAtoms);
      change.Atoms.MassNumber = massNumber;
      return true;
    }
    default:
      break;
  }
  // The lists that take no typing accept the text of an entry; the pattern's list is that of the fill's kind.
  std::optional<int> index = EntryOfText(field, shown_, text);
  switch (field) {
    case TPanelField::ArrowBody:
      index = IndexInTexts(BodiesFor(shown_.Arrow).EntryTexts(), text);
      break;
    case TPanelField::Valence:
      index = IndexInTexts(ValenceList(kMixedAtomNumber, shown_.Atoms.Valence == kMixedAtomNumber).entries, text);
      break;
    case TPanelField::HAlign:
    case TPanelField::VAlign:
    case TPanelField::Fit:
      index = IndexInTexts(TableComboFor(field, shown_.Cell).Entries(), text);
      break;
    case TPanelField::Radical:
      index = IndexInTexts(TMixedChoice::FourWay().Entries(Mixed(shown_.Atoms.Radical)), text);
      break;
    case TPanelField::HydrogenSide:
      index = IndexInTexts(TMixedChoice::FiveWay().Entries(Mixed(shown_.Atoms.HydrogenSide)), text);
      break;
    default:
      break;
  }
  return index && ChangeFromEntry(field, *index, change);
}

bool TPropertyPanel::ChangeFromEntry(TPanelField field, int index, TSelectionStyle& change) {
  if (index < 0) return false;
  const auto entry = static_cast<std::size_t>(index);
  switch (field) {
    // The mixed entry of a list changes nothing: each object keeps its own.
    case TPanelField::LineStyle: {
      const std::optional<std::uint8_t> code = LineStyleList(shown_.Pen).CodeOf(index);
      if (!code) return false;
      change = ChangeOf(kPartPen);
      change.Pen.Style = *code;
      return true;
    }
    case TPanelField::LineWidth: {
      const std::optional<std::int32_t> width = TPenWidthList(shown_.Pen.Width == MixedPenInfo.Width).WidthOf(index);
      if (!width) return false;
      change = ChangeOf(kPartPen);
      change.Pen.Width = QuarterPointsToPageUnits(*width, target_.PageResolution());
      return true;
    }
    case TPanelField::FillKind: {
      const std::optional<std::uint8_t> code = FillKindList(shown_.Brush).CodeOf(index);
      if (!code) return false;
      change = ChangeOf(kPartBrush);
      change.Brush.Kind = *code;
      return true;
    }
    case TPanelField::FillPattern: {
      const bool hatched = shown_.Brush.Kind == kBrushHatched;
      if (!hatched && shown_.Brush.Kind != kBrushShaded) return false;
      const std::optional<std::uint8_t> code =
          hatched ? HatchList(shown_.Brush).CodeOf(index) : ShadeList(shown_.Brush).CodeOf(index);
      if (!code) return false;
      change = ChangeOf(kPartBrush);
      (hatched ? change.Brush.Hatch : change.Brush.Shade) = *code;
      return true;
    }
    case TPanelField::StartHead:
    case TPanelField::EndHead: {
      const bool start = field == TPanelField::StartHead;
      const std::optional<std::uint8_t> code = HeadList(shown_.Arrow, start).CodeOf(index);
      if (!code) return false;
      change = ChangeOf(kPartArrow);
      (start ? change.Arrow.StartHead : change.Arrow.EndHead) = *code;
      return true;
    }
    case TPanelField::HAlign:
    case TPanelField::VAlign:
    case TPanelField::Fit: {
      TTableAlignCombo combo = TableComboFor(field, shown_.Cell);
      const std::vector<std::string> entries = combo.Entries();
      if (entry >= entries.size()) return false;
      combo.SetAlign(shown_.Cell);
      combo.CheckText(index, entries[entry]);
      if (combo.ValueMixed()) return false;
      // Only this part is set: the other nibble, or the alignment, stays each cell's own.
      change = ChangeOf(kPartCell);
      combo.GetAlign(change.Cell);
      return true;
    }
    case TPanelField::Valence: {
      const std::optional<std::int32_t> valence = ValenceOfEntry(index, shown_.Atoms.Valence == kMixedAtomNumber);
      if (!valence) return false;
      change = ChangeOf(kPartAtoms);
      change.Atoms.Valence = *valence;
      return true;
    }
    case TPanelField::ArrowBody: {
      std::int32_t body = MixedArrowHeads.Double;
      BodiesFor(shown_.Arrow).GetBody(index, body);
      if (body == MixedArrowHeads.Double) return false;
      change = ChangeOf(kPartArrow);
      change.Arrow.Double = body;
      return true;
    }
    case TPanelField::Radical:
    case TPanelField::HydrogenSide: {
      const bool radical = field == TPanelField::Radical;
      const TMixedChoice choice = radical ? TMixedChoice::FourWay() : TMixedChoice::FiveWay();
      const std::uint8_t shown = radical ? shown_.Atoms.Radical : shown_.Atoms.HydrogenSide;
      std::uint8_t code = choice.MixedCode();
      choice.Apply(index, Mixed(shown), code);
      if (code == choice.MixedCode()) return false;
      change = ChangeOf(kPartAtoms);
      (radical ? change.Atoms.Radical : change.Atoms.HydrogenSide) = code;
      return true;
    }
    case TPanelField::FontName: {
      fontNames_.Select(index);
      std::string name;
      if (!fontNames_.GetNameIfSet(name) || name.empty()) return false;
      change = ChangeOf(kPartFont);
      change.Font.Name = name;
      return true;
    }
    case TPanelField::FontSize: {
      if (entry >= fontSizes_.Entries().size()) return false;
      const std::int32_t points = fontSizes_.Entries()[entry].value;
      if (points == mixed_font::kMixedSize || points == mixed_font::kUnsetSize) return false;
      change = ChangeOf(kPartFont);
      change.Font.Size = 2 * points;
      return true;
    }
    case TPanelField::Element:
    case TPanelField::Charge:
    case TPanelField::Isotope:
      return ChangeFromText(field, view_->Text(FieldId(field)), change);
    default:
      return false;
  }
}

bool TPropertyPanel::EnterText(TPanelField field, std::string_view text) {
  switch (field) {
    case TPanelField::LineColour:
    case TPanelField::FillColour:
    case TPanelField::TextColour: {
      TColor colour = 0;
      if (!ReadColourText(text, colour)) return false;
      OnColour(FieldId(field), colour);
      return true;
    }
    case TPanelField::ShowHydrogens: {
      const std::string word = TrimStr(text);
      if (!SameText(word, "on") && !SameText(word, "off")) return false;
      TSelectionStyle change = ChangeOf(kPartAtoms);
      change.Atoms.ShowHydrogens = SameText(word, "on") ? 1 : 0;
      Apply(change);
      return true;
    }
    default:
      break;
  }
  if (const std::optional<std::size_t> index = StyleSwitchOf(field)) {
    const std::string word = TrimStr(text);
    if (!SameText(word, "on") && !SameText(word, "off")) return false;
    OnStyleButton(static_cast<int>(*index), SameText(word, "on"));
    return true;
  }
  TSelectionStyle change;
  if (!ChangeFromText(field, text, change)) {
    Fill(shown_);
    return false;
  }
  typing_.reset();
  Apply(change);
  return true;
}

void TPropertyPanel::OnCommitted(ui::PanelFieldId id, std::string_view text) {
  const std::optional<TPanelField> field = FieldOf(id);
  if (!field) return;
  const bool typed = typing_ == field;
  typing_.reset();
  // Leaving a field that nobody typed in commits nothing.
  if (!typed) return;
  TSelectionStyle change;
  if (!ChangeFromText(*field, text, change)) {
    Fill(shown_);
    return;
  }
  Apply(change);
}

void TPropertyPanel::OpenLevelBar() {
  ui::LevelBarSpec spec;
  spec.level = shown_.Brush.Level == kMixedLevel ? 0 : shown_.Brush.Level;
  // A mixed colour shows its shades in grey.
  spec.colour = shown_.Brush.Color == kMixedColor ? 0x808080 : shown_.Brush.Color;
  spec.levelAt = [](int top, int bottom, int labelHeight, int y) -> std::optional<int> {
    std::int32_t level = 0;
    if (!ShadeLevelAt(TShadeBar{top, bottom, labelHeight}, y, level)) return std::nullopt;
    return level;
  };
  spec.caption = [](int level) { return ShadeBarCaption(level); };
  spec.chosen = [this](int level) {
    TSelectionStyle change = ChangeOf(kPartBrush);
    change.Brush.Level = level;
    Apply(change);
  };
  view_->ShowLevelBar(FieldId(TPanelField::ShadeLevel), std::move(spec));
}

void TPropertyPanel::OnCancelled(ui::PanelFieldId id) {
  if (typing_ == FieldOf(id)) typing_.reset();
  Fill(shown_);
}

void TPropertyPanel::OnChosen(ui::PanelFieldId id, int index) {
  const std::optional<TPanelField> field = FieldOf(id);
  if (!field) return;
  typing_.reset();
  TSelectionStyle change;
  if (ChangeFromEntry(*field, index, change)) Apply(change);
}

void TPropertyPanel::OnColour(ui::PanelFieldId id, TColor colour) {
  const std::optional<TPanelField> field = FieldOf(id);
  if (!field) return;
  TSelectionStyle change;
  switch (*field) {
    case TPanelField::LineColour:
      change = ChangeOf(kPartPen);
      change.Pen.Color = colour;
      break;
    case TPanelField::FillColour:
      change = ChangeOf(kPartBrush);
      change.Brush.Color = colour;
      break;
    case TPanelField::TextColour:
      change = ChangeOf(kPartFont);
      change.Font.Color = colour;
      break;
    default:
      return;
  }
  Apply(change);
}

void TPropertyPanel::OnStyleButton(int index, bool down) {
  if (index < 0 || index >= static_cast<int>(record_font::kStyleSwitches.size())) return;
  const record_font::TStyleSwitchInfo& info = record_font::kStyleSwitches[static_cast<std::size_t>(index)];
  fontStyle_.SetFontStyle(shown_.Font);
  const auto command = static_cast<std::uint16_t>(info.command);
  fontStyle_.Command(down ? command : static_cast<std::uint16_t>(command + record_font::kReleaseOffset));
  // Only the pressed switch changes: every other pair of the change stays mixed, so that each object keeps
  // its own.
  TSelectionStyle change = ChangeOf(kPartFont);
  change.Font.Style = static_cast<std::uint16_t>((MixedFontInfo.Style & ~info.mask) | (fontStyle_.Style() & info.mask));
  Apply(change);
}

void TPropertyPanel::OnCheckClicked(ui::PanelFieldId id) {
  if (FieldOf(id) != TPanelField::ShowHydrogens) return;
  // A grey box is never the user's choice: the click after a grey box clears it for all atoms.
  showHydrogens_.SetAllowMixed(false);
  showHydrogens_.SetValue(shown_.Atoms.ShowHydrogens);
  showHydrogens_.Click();
  TSelectionStyle change = ChangeOf(kPartAtoms);
  change.Atoms.ShowHydrogens = showHydrogens_.GetValue();
  Apply(change);
}

void TPropertyPanel::OnHeadGrid(ui::PanelPointerKind kind, TPoint point, const TRect& area) {
  switch (kind) {
    case ui::PanelPointerKind::Press:
      heads_.Press(area, point);
      ShowHeadGrid();
      return;
    case ui::PanelPointerKind::Move:
      if (!heads_.Move(area, point)) return;
      ShowHeadGrid();
      // The fields follow the drag; the arrows take the head once, when it is let go.
      headLength_.SetValueRounded(static_cast<float>(heads_.HeadLength()));
      headWidth_.SetValueRounded(static_cast<float>(heads_.HeadWidth()));
      view_->SetText(FieldId(TPanelField::HeadLength), headLength_.Committed());
      view_->SetText(FieldId(TPanelField::HeadWidth), headWidth_.Committed());
      return;
    case ui::PanelPointerKind::Release: {
      if (!heads_.Release()) return;
      TSelectionStyle change = ChangeOf(kPartArrow);
      change.Arrow.HeadLength = heads_.HeadLength();
      change.Arrow.HeadWidth = heads_.HeadWidth();
      Apply(change);
      return;
    }
  }
}

TPanelValue* TPropertyPanel::StepModel(TPanelField field) {
  switch (field) {
    case TPanelField::HeadLength:
      return &headLength_;
    case TPanelField::HeadWidth:
      return &headWidth_;
    default:
      return nullptr;
  }
}

void TPropertyPanel::OnStep(ui::PanelFieldId id, int direction, bool apply) {
  const std::optional<TPanelField> field = FieldOf(id);
  if (!field) return;
  typing_.reset();
  std::string text;
  if (*field == TPanelField::ShadeLevel) {
    // Five percent a step, within -100 % .. 100 %.
    const std::int32_t level = shade_.Level() == kMixedLevel ? 0 : shade_.Level();
    const std::int32_t percent = std::clamp(ShadePercent(level) + 5 * direction, -100, 100);
    text = shade_.ShowLevel(TrueRound(percent * 1.28));
  } else if (TPanelValue* model = StepModel(*field)) {
    text = model->Step(direction);
  } else {
    return;
  }
  view_->SetText(id, text);
  if (!apply) return;
  TSelectionStyle change;
  if (ChangeFromText(*field, text, change)) Apply(change);
}

void TPropertyPanel::OnUpDownPressed(ui::PanelFieldId id, int direction) {
  const std::optional<TPanelField> field = FieldOf(id);
  if (!field) return;
  const int step = repeat_.Press(direction > 0 ? TUpDownHalf::Up : TUpDownHalf::Down,
                                 static_cast<std::uint32_t>(sys::TickCountMs()), view_->FieldEnabled(id));
  if (step == 0) return;
  held_ = field;
  // While the button is held the field only counts; the objects take the value once, at the release.
  OnStep(id, step, false);
  view_->StartRepeat(repeat_.PeriodMs());
}

void TPropertyPanel::OnRepeatTick() {
  if (!held_) {
    view_->StopRepeat();
    return;
  }
  const int step = repeat_.Tick(static_cast<std::uint32_t>(sys::TickCountMs()));
  if (step == 0) {
    view_->StopRepeat();
    return;
  }
  OnStep(FieldId(*held_), step, false);
  view_->StartRepeat(repeat_.PeriodMs());
}

void TPropertyPanel::OnUpDownReleased() {
  repeat_.Release();
  view_->StopRepeat();
  const std::optional<TPanelField> field = std::exchange(held_, std::nullopt);
  if (!field) return;
  TSelectionStyle change;
  if (ChangeFromText(*field, view_->Text(FieldId(*field)), change)) Apply(change);
}

std::uint32_t TPropertyPanel::FoldedSections() const {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kPanelSectionCount; ++i) {
    if (view_->SectionFolded(sections_[i])) bits |= 1u << i;
  }
  return bits;
}

void TPropertyPanel::SetFoldedSections(std::uint32_t bits) {
  for (std::size_t i = 0; i < kPanelSectionCount; ++i) view_->SetSectionFolded(sections_[i], (bits & (1u << i)) != 0);
}

// ---- Settings -------------------------------------------------------------------------------------------------

TPanelPlacement LoadPanelPlacement() {
  TPanelPlacement placement;
  placement.shown = UserRegReadBoolDef(kPanelSettingsKey, "Shown", placement.shown);
  placement.floating = UserRegReadBoolDef(kPanelSettingsKey, "Floating", placement.floating);
  placement.width = std::clamp(UserRegReadIntDef(kPanelSettingsKey, "Width", placement.width), 120, 1200);
  placement.floatRect.Left = UserRegReadIntDef(kPanelSettingsKey, "Left", 0);
  placement.floatRect.Top = UserRegReadIntDef(kPanelSettingsKey, "Top", 0);
  placement.floatRect.Right = UserRegReadIntDef(kPanelSettingsKey, "Right", 0);
  placement.floatRect.Bottom = UserRegReadIntDef(kPanelSettingsKey, "Bottom", 0);
  placement.folded = UserRegReadDWordDef(kPanelSettingsKey, "Folded", 0);
  return placement;
}

void SavePanelPlacement(const TPanelPlacement& placement) {
  UserRegWriteBool(kPanelSettingsKey, "Shown", placement.shown);
  UserRegWriteBool(kPanelSettingsKey, "Floating", placement.floating);
  UserRegWriteInt(kPanelSettingsKey, "Width", placement.width);
  UserRegWriteInt(kPanelSettingsKey, "Left", placement.floatRect.Left);
  UserRegWriteInt(kPanelSettingsKey, "Top", placement.floatRect.Top);
  UserRegWriteInt(kPanelSettingsKey, "Right", placement.floatRect.Right);
  UserRegWriteInt(kPanelSettingsKey, "Bottom", placement.floatRect.Bottom);
  UserRegWriteDWord(kPanelSettingsKey, "Folded", placement.folded);
}

}  // namespace ventrolo
