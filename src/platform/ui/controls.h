// The standard controls as objects. Each keeps its properties and makes its window from them; a change
// to a property reaches a window that exists at once. Notices arrive at the parent as typed calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/control.h"
#include "platform/ui/control_content.h"
#include "platform/ui/control_options.h"

namespace ventrolo::ui {

enum class ScrollBars : std::uint8_t { None, Horizontal, Vertical, Both };

/// The frame with exactly the scroll bars given.
WindowFrame FrameWithScrollBars(WindowFrame frame, ScrollBars bars);
/// The scroll bars a frame has.
ScrollBars ScrollBarsOfFrame(const WindowFrame& frame);

/// A windowed control whose window options are the sum of its properties.
class StyledControl : public WinControl {
 public:
  using WinControl::WinControl;
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  /// The window options of the control's kind, as its properties give them.
  virtual ControlOptions KindOptions() const = 0;

 protected:
  virtual WindowKind Kind() const = 0;
  void GetCreateParams(CreateParams& params) override;
  /// Applies the properties to a window that exists.
  void PropertiesChanged();
};

class Edit : public StyledControl {
 public:
  explicit Edit(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  bool OemConvert() const { return oemConvert_; }
  void SetOemConvert(bool value);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char value);
  ui::CharCase Case() const { return charCase_; }
  void SetCase(ui::CharCase value);

  /// From `start` to `end` (-1: the end of the text).
  void SetSelection(int start, int end) { ui::SetSelection(Handle(), start, end); }
  /// 0 lifts the limit.
  void LimitText(int limit) { ui::LimitText(Handle(), limit); }
  int LineIndex(int line) { return ui::LineIndex(Handle(), line); }
  int LineLength(int charIndex) { return ui::LineLength(Handle(), charIndex); }

 protected:
  ControlOptions KindOptions() const override;
  WindowKind Kind() const override { return WindowKind::Edit; }

 private:
  bool readOnly_ = false;
  bool oemConvert_ = false;
  bool hideSelection_ = true;
  char passwordChar_ = 0;
  ui::CharCase charCase_ = ui::CharCase::Normal;
};

class Memo : public Edit {
 public:
  explicit Memo(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  ui::ScrollBars Bars() const { return scrollBars_; }
  void SetBars(ui::ScrollBars value);

 protected:
  ControlOptions KindOptions() const override;
  WindowKind Kind() const override { return WindowKind::Memo; }
  void GetCreateParams(CreateParams& params) override;

 private:
  bool wantReturns_ = true;
  bool wordWrap_ = true;
  ui::ScrollBars scrollBars_ = ui::ScrollBars::None;
};

/// A control that holds a list of text items: a list box or a combo box. See control_content.h.
class ItemControl : public StyledControl {
 public:
  using StyledControl::StyledControl;

  int AddItem(std::string_view text) { return ui::AddItem(Handle(), text); }
  int InsertItem(int index, std::string_view text) { return ui::InsertItem(Handle(), index, text); }
  int DeleteItem(int index) { return ui::DeleteItem(Handle(), index); }
  void ClearItems() { ui::ClearItems(Handle()); }
  int ItemCount() const { return ui::ItemCount(HandleIfAllocated()); }
  std::optional<std::string> ItemText(int index) const { return ui::ItemText(HandleIfAllocated(), index); }
  /// The current item; -1 for none.
  int ItemIndex() const { return CurrentItem(HandleIfAllocated()); }
  int SetItemIndex(int index) { return SetCurrentItem(Handle(), index); }
};

class ListBox : public ItemControl {
 public:
  explicit ListBox(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool value);
  bool IntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool value);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int value);
  int Columns() const { return columns_; }
  void SetColumns(int value);
  ListStyle DrawStyle() const { return style_; }
  void SetDrawStyle(ListStyle value);

  /// `index` -1 selects or deselects all.
  void SetItemSelected(int index, bool selected) { ui::SetItemSelected(Handle(), index, selected); }
  std::vector<int> SelectedItems() const { return ui::SelectedItems(HandleIfAllocated()); }

 protected:
  ControlOptions KindOptions() const override;
  WindowKind Kind() const override { return WindowKind::ListBox; }

 private:
  bool sorted_ = false;
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  bool integralHeight_ = false;
  int tabWidth_ = 0;
  int columns_ = 0;
  ListStyle style_ = ListStyle::Standard;
};

class ComboBox : public ItemControl {
 public:
  explicit ComboBox(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  ComboStyle DrawStyle() const { return style_; }
  /// Setting an owner-draw style also sets the owner-draw kind, and the reverse.
  void SetDrawStyle(ComboStyle value);
  OwnerDraw OwnerDrawKind() const { return ownerDraw_; }
  void SetOwnerDrawKind(OwnerDraw value);
  ui::CharCase Case() const { return charCase_; }
  /// Recreates a window that exists.
  void SetCase(ui::CharCase value);

  int SelectItemByPrefix(std::string_view prefix, int after) { return ui::SelectItemByPrefix(Handle(), prefix, after); }
  void SetEditSelection(int start, int end) { ui::SetSelection(Handle(), start, end); }
  void LimitText(int limit) { ui::LimitText(Handle(), limit); }

 protected:
  ControlOptions KindOptions() const override;
  WindowKind Kind() const override { return WindowKind::ComboBox; }

 private:
  bool sorted_ = false;
  ComboStyle style_ = ComboStyle::DropDown;
  OwnerDraw ownerDraw_ = OwnerDraw::None;
  ui::CharCase charCase_ = ui::CharCase::Normal;
};

class ScrollBar : public StyledControl {
 public:
  explicit ScrollBar(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  ScrollBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(ScrollBarOrientation value);

  ScrollInfo BarInfo() { return ScrollInfoOf(Handle()); }
  void SetBarRange(int min, int max) { SetScrollBarRange(Handle(), min, max); }
  /// Answers the former position.
  int SetBarPosition(int position) { return SetScrollBarPosition(Handle(), position); }

 protected:
  ControlOptions KindOptions() const override;
  WindowKind Kind() const override { return WindowKind::ScrollBar; }

 private:
  ScrollBarOrientation orientation_ = ScrollBarOrientation::Horizontal;
};

class StaticText : public StyledControl {
 public:
  explicit StaticText(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  /// The colour of a filled rectangle (0xRRGGBB), when the text is one; see the static kinds.
  std::uint32_t Colour() const { return colour_; }
  void SetColour(std::uint32_t rgb);
  /// The control that a click on the text, or its accelerator, gives the focus to.
  WinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(WinControl* control) { focusControl_ = control; }

 protected:
  ControlOptions KindOptions() const override;
  WindowKind Kind() const override { return WindowKind::Static; }

 private:
  TextAlignment alignment_ = TextAlignment::Left;
  bool showAccelChar_ = true;
  std::uint32_t colour_ = kNoColour;
  WinControl* focusControl_ = nullptr;

 public:
  static constexpr std::uint32_t kNoColour = 0xFFFFFFFF;
};

}  // namespace ventrolo::ui
