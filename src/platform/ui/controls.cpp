#include "platform/ui/controls.h"

namespace ventrolo::ui {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;

template <typename T>
void Change(T& field, T value, StyledControl& control, void (StyledControl::*apply)()) {
  if (field == value) return;
  field = value;
  (control.*apply)();
}

}  // namespace

// StyledControl

const MessageClass& StyledControl::StaticClass() {
  static const MessageClass kClass("StyledControl", &WinControl::StaticClass());
  return kClass;
}

void StyledControl::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = Kind();
  params.options = KindOptions();
}

void StyledControl::PropertiesChanged() {
  const WindowHandle window = HandleIfAllocated();
  if (!window) return;
  ui::SetControlOptions(window, KindOptions());
}

// Edit

Edit::Edit(Component* owner) : StyledControl(owner) {
  SetTabStop(true);
  SetBounds(RectOfSize(0, 0, 120, 23));
}

const MessageClass& Edit::StaticClass() {
  static const MessageClass kClass("Edit", &StyledControl::StaticClass());
  return kClass;
}

void Edit::SetReadOnly(bool value) { Change(readOnly_, value, *this, &Edit::PropertiesChanged); }
void Edit::SetOemConvert(bool value) { Change(oemConvert_, value, *this, &Edit::PropertiesChanged); }
void Edit::SetHideSelection(bool value) { Change(hideSelection_, value, *this, &Edit::PropertiesChanged); }
void Edit::SetPasswordChar(char value) { Change(passwordChar_, value, *this, &Edit::PropertiesChanged); }
void Edit::SetCase(ui::CharCase value) { Change(charCase_, value, *this, &Edit::PropertiesChanged); }

ControlOptions Edit::KindOptions() const {
  ControlOptions options;
  options.edit = {.charCase = charCase_,
                  .password = passwordChar_ != 0,
                  .autoHScroll = true,
                  .keepSelection = !hideSelection_,
                  .oemConvert = oemConvert_,
                  .readOnly = readOnly_};
  return options;
}

// Memo

Memo::Memo(Component* owner) : Edit(owner) { SetBounds(RectOfSize(0, 0, 185, 89)); }

const MessageClass& Memo::StaticClass() {
  static const MessageClass kClass("Memo", &Edit::StaticClass());
  return kClass;
}

void Memo::SetWantReturns(bool value) { Change(wantReturns_, value, *this, &Memo::PropertiesChanged); }
void Memo::SetWordWrap(bool value) { Change(wordWrap_, value, *this, &Memo::PropertiesChanged); }

WindowFrame FrameWithScrollBars(WindowFrame frame, ScrollBars bars) {
  frame.Set(FrameOption::HorizontalScrollBar, bars == ScrollBars::Horizontal || bars == ScrollBars::Both);
  frame.Set(FrameOption::VerticalScrollBar, bars == ScrollBars::Vertical || bars == ScrollBars::Both);
  return frame;
}

ScrollBars ScrollBarsOfFrame(const WindowFrame& frame) {
  const bool horizontal = frame.Has(FrameOption::HorizontalScrollBar);
  const bool vertical = frame.Has(FrameOption::VerticalScrollBar);
  if (horizontal && vertical) return ScrollBars::Both;
  if (vertical) return ScrollBars::Vertical;
  return horizontal ? ScrollBars::Horizontal : ScrollBars::None;
}

void Memo::SetBars(ui::ScrollBars value) {
  if (value == scrollBars_) return;
  scrollBars_ = value;
  if (const WindowHandle window = HandleIfAllocated()) {
    SetFrame(window, FrameWithScrollBars(FrameOf(window), value));
  }
}

ControlOptions Memo::KindOptions() const {
  ControlOptions options = Edit::KindOptions();
  EditOptions& edit = options.edit;
  edit.multiLine = true;
  edit.charCase = ui::CharCase::Normal;
  edit.password = false;
  edit.autoHScroll = !wordWrap_;
  edit.autoVScroll = true;
  edit.wantReturn = wantReturns_;
  return options;
}

void Memo::GetCreateParams(CreateParams& params) {
  Edit::GetCreateParams(params);
  params.frame = FrameWithScrollBars(params.frame, scrollBars_);
}

// ListBox

ListBox::ListBox(Component* owner) : ItemControl(owner) {
  SetTabStop(true);
  SetBounds(RectOfSize(0, 0, 120, 97));
}

const MessageClass& ListBox::StaticClass() {
  static const MessageClass kClass("ListBox", &StyledControl::StaticClass());
  return kClass;
}

void ListBox::SetSorted(bool value) { Change(sorted_, value, *this, &ListBox::PropertiesChanged); }
void ListBox::SetMultiSelect(bool value) { Change(multiSelect_, value, *this, &ListBox::PropertiesChanged); }
void ListBox::SetExtendedSelect(bool value) { Change(extendedSelect_, value, *this, &ListBox::PropertiesChanged); }
void ListBox::SetIntegralHeight(bool value) { Change(integralHeight_, value, *this, &ListBox::PropertiesChanged); }
void ListBox::SetTabWidth(int value) { Change(tabWidth_, value, *this, &ListBox::PropertiesChanged); }
void ListBox::SetColumns(int value) { Change(columns_, value, *this, &ListBox::PropertiesChanged); }
void ListBox::SetDrawStyle(ListStyle value) { Change(style_, value, *this, &ListBox::PropertiesChanged); }

ControlOptions ListBox::KindOptions() const {
  ControlOptions options;
  options.list = {.sorted = sorted_,
                  .multipleSelection = multiSelect_,
                  .extendedSelection = extendedSelect_,
                  .tabStops = tabWidth_ != 0,
                  .integralHeight = integralHeight_,
                  .multiColumn = columns_ != 0,
                  .drawStyle = style_};
  return options;
}

// ComboBox

ComboBox::ComboBox(Component* owner) : ItemControl(owner) {
  SetTabStop(true);
  SetBounds(RectOfSize(0, 0, 145, 23));
}

const MessageClass& ComboBox::StaticClass() {
  static const MessageClass kClass("ComboBox", &StyledControl::StaticClass());
  return kClass;
}

void ComboBox::SetSorted(bool value) { Change(sorted_, value, *this, &ComboBox::PropertiesChanged); }

void ComboBox::SetDrawStyle(ComboStyle value) {
  style_ = value;
  if (value == ComboStyle::OwnerDrawFixed) ownerDraw_ = OwnerDraw::Fixed;
  if (value == ComboStyle::OwnerDrawVariable) ownerDraw_ = OwnerDraw::Variable;
  if (value != ComboStyle::OwnerDrawFixed && value != ComboStyle::OwnerDrawVariable) ownerDraw_ = OwnerDraw::None;
  RecreateWindow();
}

void ComboBox::SetOwnerDrawKind(OwnerDraw value) {
  ownerDraw_ = value;
  // Owner drawing needs the list form; plain drawing gives the list form back.
  if (value == OwnerDraw::Fixed) style_ = ComboStyle::OwnerDrawFixed;
  if (value == OwnerDraw::Variable) style_ = ComboStyle::OwnerDrawVariable;
  if (value == OwnerDraw::None && (style_ == ComboStyle::OwnerDrawFixed || style_ == ComboStyle::OwnerDrawVariable)) {
    style_ = ComboStyle::DropDownList;
  }
  RecreateWindow();
}

void ComboBox::SetCase(ui::CharCase value) {
  if (value == charCase_) return;
  charCase_ = value;
  RecreateWindow();
}

ControlOptions ComboBox::KindOptions() const {
  ControlOptions options;
  options.combo = {.form = style_, .sorted = sorted_, .charCase = charCase_};
  return options;
}

// ScrollBar

ScrollBar::ScrollBar(Component* owner) : StyledControl(owner) { SetBounds(RectOfSize(0, 0, 121, 17)); }

const MessageClass& ScrollBar::StaticClass() {
  static const MessageClass kClass("ScrollBar", &StyledControl::StaticClass());
  return kClass;
}

void ScrollBar::SetOrientation(ScrollBarOrientation value) {
  if (value == orientation_) return;
  orientation_ = value;
  RecreateWindow();
}

ControlOptions ScrollBar::KindOptions() const {
  ControlOptions options;
  options.bar = orientation_;
  return options;
}

// StaticText

StaticText::StaticText(Component* owner) : StyledControl(owner) { SetBounds(RectOfSize(0, 0, 65, 17)); }

const MessageClass& StaticText::StaticClass() {
  static const MessageClass kClass("StaticText", &StyledControl::StaticClass());
  return kClass;
}

void StaticText::SetAlignment(TextAlignment value) { Change(alignment_, value, *this, &StaticText::PropertiesChanged); }
void StaticText::SetShowAccelChar(bool value) { Change(showAccelChar_, value, *this, &StaticText::PropertiesChanged); }
void StaticText::SetColour(std::uint32_t rgb) { Change(colour_, rgb, *this, &StaticText::PropertiesChanged); }

ControlOptions StaticText::KindOptions() const {
  ControlOptions options;
  StaticOptions& text = options.text;
  if (colour_ == kBlack) {
    text.fill = StaticFill::Black;
  } else if (colour_ == kGrey) {
    text.fill = StaticFill::Grey;
  } else if (colour_ == kWhite) {
    text.fill = StaticFill::White;
  } else {
    text.alignment = alignment_;
  }
  text.noPrefix = !showAccelChar_;
  return options;
}

}  // namespace ventrolo::ui
