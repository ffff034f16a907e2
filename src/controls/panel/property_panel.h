// The property panel beside the page: the line, fill, arrow, text, table and atom properties of what is
// selected. Each time the selection changes, and at idle, the panel shows the record that its target
// gathers (a field in which the objects differ shows the mixed state); a field the user changes goes back
// as a record in which only that field is set. Showing never changes the document.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/panel/arrow_controls.h"
#include "controls/panel/atom_choices.h"
#include "controls/panel/mixed_controls.h"
#include "controls/panel/mixed_font_controls.h"
#include "controls/panel/record_font_controls.h"
#include "controls/panel/shade_level.h"
#include "controls/panel/up_down_repeat.h"
#include "controls/panel/value_models.h"
#include "document/styles/selection_style.h"
#include "platform/ui/property_panel_view.h"

namespace ventrolo {

/// What the panel edits: the selection of a document window, or the defaults of new objects.
class IPanelTarget {
 public:
  virtual ~IPanelTarget() = default;
  /// What the selection shares; with nothing selected, the defaults that new objects get.
  virtual TSelectionStyle CurrentStyle() = 0;
  /// One field changed: only its part is set, and in it only that field is not mixed. One undo step.
  virtual bool ApplyStyle(const TSelectionStyle& change) = 0;
  /// Page units per inch, for pen widths and arrow heads.
  virtual std::int32_t PageResolution() const = 0;
  /// A key for the document (Undo, Save) typed while a field had the focus.
  virtual void ForwardKey(const ui::TKeyEvent& key) = 0;
  /// The floating panel's window was closed by its title bar.
  virtual void FloatingClosed() {}
  /// The valences that the element's table lists; none for an unknown symbol.
  virtual std::vector<int> ListedValences(std::string_view symbol) const = 0;
  /// The known isotopes of the element; none for an unknown symbol.
  virtual TElementIsotopes Isotopes(std::string_view symbol) const = 0;
};

/// The fields, by the names that scripts and settings use.
enum class TPanelField : std::uint8_t {
  LineStyle,
  LineWidth,
  LineColour,
  FillKind,
  FillColour,
  FillPattern,
  ShadeLevel,
  StartHead,
  EndHead,
  ArrowBody,
  HeadLength,
  HeadWidth,
  FontName,
  FontSize,
  Bold,
  Italic,
  Underline,
  StrikeOut,
  Superscript,
  Subscript,
  TextColour,
  HAlign,
  VAlign,
  Fit,
  Element,
  Charge,
  Isotope,
  Valence,
  Radical,
  HydrogenSide,
  ShowHydrogens,
};
inline constexpr std::size_t kPanelFieldCount = static_cast<std::size_t>(TPanelField::ShowHydrogens) + 1;

enum class TPanelSection : std::uint8_t { Line, Fill, Arrow, Text, Table, Atom };
inline constexpr std::size_t kPanelSectionCount = 6;

/// The script name of a field ("width", "fill", "charge"); none for an unknown name.
std::optional<TPanelField> PanelFieldByName(std::string_view name);
std::string_view PanelFieldName(TPanelField field);

class TPropertyPanel {
 public:
  TPropertyPanel(ui::WindowHandle host, IPanelTarget& target);
  ~TPropertyPanel();
  TPropertyPanel(const TPropertyPanel&) = delete;
  TPropertyPanel& operator=(const TPropertyPanel&) = delete;

  /// Gathers the target's record and shows it, unless it is what the panel shows already. A field that
  /// the user is typing in keeps the typed text.
  void Refresh();
  /// Shows the record as it is.
  void Fill(const TSelectionStyle& style);
  const TSelectionStyle& Shown() const { return shown_; }

  /// Sets a field as the user would by typing the text and pressing Enter (or choosing the entry of that
  /// text); false when the field refused the text.
  bool EnterText(TPanelField field, std::string_view text);
  /// What a field shows.
  std::string FieldText(TPanelField field) const;

  ui::PropertyPanelView& View() { return *view_; }
  ui::PanelFieldId FieldId(TPanelField field) const { return ids_[static_cast<std::size_t>(field)]; }
  ui::PanelSectionId SectionId(TPanelSection section) const { return sections_[static_cast<std::size_t>(section)]; }
  /// The drawing fields: the font preview and the grid of the arrow head.
  ui::PanelFieldId PreviewId() const { return previewId_; }
  ui::PanelFieldId HeadGridId() const { return headGridId_; }
  /// The sections folded, as a bit set by section.
  std::uint32_t FoldedSections() const;
  void SetFoldedSections(std::uint32_t bits);

 private:
  void Build();
  void ShowLine(const TSelectionStyle& style);
  void ShowFill(const TSelectionStyle& style);
  void ShowArrow(const TSelectionStyle& style);
  void ShowText(const TSelectionStyle& style);
  void ShowTable(const TSelectionStyle& style);
  void ShowAtoms(const TSelectionStyle& style);
  void ShowMassNumbers(const TAtomLook& atoms);
  void ShowAtomList(TPanelField field, const TAtomChoiceList& list);
  void ShowFieldText(TPanelField field, std::string_view text);

  std::optional<TPanelField> FieldOf(ui::PanelFieldId id) const;
  void OnCommitted(ui::PanelFieldId id, std::string_view text);
  void OnChosen(ui::PanelFieldId id, int index);
  void OnColour(ui::PanelFieldId id, TColor colour);
  void OnCheckClicked(ui::PanelFieldId id);
  /// A switch of the style bar pressed (down) or let go.
  void OnStyleButton(int index, bool down);
  void OnHeadGrid(ui::PanelPointerKind kind, TPoint point, const TRect& area);
  void ShowHeadGrid();
  void ShowPreview(const TGrFontInfo& font);
  void OnStep(ui::PanelFieldId id, int direction, bool apply);
  void OnUpDownPressed(ui::PanelFieldId id, int direction);
  void OnUpDownReleased();
  void OnRepeatTick();
  void OnCancelled(ui::PanelFieldId id);
  /// The level bar of a shaded fill under the shade field.
  void OpenLevelBar();

  /// Builds the change of one field from its text; false when the text cannot be read.
  bool ChangeFromText(TPanelField field, std::string_view text, TSelectionStyle& change);
  bool ChangeFromEntry(TPanelField field, int index, TSelectionStyle& change);
  void Apply(const TSelectionStyle& change);
  /// The value edit's model behind a field, for stepping; null for fields that do not step.
  TPanelValue* StepModel(TPanelField field);

  IPanelTarget& target_;
  std::unique_ptr<ui::PropertyPanelView> view_;
  std::array<ui::PanelFieldId, kPanelFieldCount> ids_{};
  std::array<ui::PanelSectionId, kPanelSectionCount> sections_{};
  TSelectionStyle shown_;
  bool hasShown_ = false;
  /// The field the user types in, whose text a refresh leaves alone.
  std::optional<TPanelField> typing_;

  ui::PanelFieldId previewId_ = 0;
  ui::PanelFieldId headGridId_ = 0;
  TLengthValue width_{LengthUnit::Point, 0.0f, 72.0f, 0.25f};
  TLengthValue headLength_{LengthUnit::Point, 0.0f, 72.0f, 0.5f};
  TLengthValue headWidth_{LengthUnit::Point, 0.0f, 72.0f, 0.5f};
  mixed_font::TFontNameCombo fontNames_;
  mixed_font::TFontSizeCombo fontSizes_;
  record_font::TFontStyleControl fontStyle_;
  THeadsSizeControl heads_;
  TMixedCheckBox showHydrogens_;
  TShadeLevelText shade_;
  TUpDownRepeat repeat_;
  std::optional<TPanelField> held_;
};

// ---- Place, size and folded sections, kept in the settings -----------------------------------------------------

inline constexpr const char* kPanelSettingsKey = "Common Settings\\Panels\\Properties";

struct TPanelPlacement {
  bool shown = true;
  bool floating = false;
  /// Of the docked panel, in logical pixels.
  std::int32_t width = 250;
  /// Of the floating panel, on the screen.
  TRect floatRect{0, 0, 0, 0};
  std::uint32_t folded = 0;
  friend bool operator==(const TPanelPlacement&, const TPanelPlacement&) = default;
};

TPanelPlacement LoadPanelPlacement();
void SavePanelPlacement(const TPanelPlacement& placement);

}  // namespace ventrolo
