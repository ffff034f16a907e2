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
  params.style |= KindStyle();
}

void StyledControl::PropertiesChanged() {
  const WindowHandle window = HandleIfAllocated();
  if (!window) return;
  CreateParams params;
  GetCreateParams(params);
  const Style general = StyleOf(window) & 0xFFFF0000;
  ui::SetStyle(window, general | (params.style & 0xFFFF));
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

Style Edit::KindStyle() const {
  Style style = kEsAutoHScroll;
  if (readOnly_) style |= kEsReadOnly;
  if (oemConvert_) style |= kEsOemConvert;
  if (!hideSelection_) style |= kEsNoHideSelection;
  if (passwordChar_ != 0) style |= kEsPassword;
  if (charCase_ == ui::CharCase::Upper) style |= kEsUpperCase;
  if (charCase_ == ui::CharCase::Lower) style |= kEsLowerCase;
  return style;
}

// Memo

Memo::Memo(Component* owner) : Edit(owner) { SetBounds(RectOfSize(0, 0, 185, 89)); }

const MessageClass& Memo::StaticClass() {
  static const MessageClass kClass("Memo", &Edit::StaticClass());
  return kClass;
}

void Memo::SetWantReturns(bool value) { Change(wantReturns_, value, *this, &Memo::PropertiesChanged); }
void Memo::SetWordWrap(bool value) { Change(wordWrap_, value, *this, &Memo::PropertiesChanged); }

void Memo::SetBars(ui::ScrollBars value) {
  if (value == scrollBars_) return;
  scrollBars_ = value;
  if (const WindowHandle window = HandleIfAllocated()) {
    Style style = StyleOf(window) & ~(kWsHScroll | kWsVScroll);
    if (value == ui::ScrollBars::Horizontal || value == ui::ScrollBars::Both) style |= kWsHScroll;
    if (value == ui::ScrollBars::Vertical || value == ui::ScrollBars::Both) style |= kWsVScroll;
    ui::SetStyle(window, style);
  }
}

Style Memo::KindStyle() const {
  Style style = (Edit::KindStyle() & ~(kEsAutoHScroll | kEsPassword | kEsUpperCase | kEsLowerCase)) | kEsMultiLine |
                kEsAutoVScroll;
  if (wantReturns_) style |= kEsWantReturn;
  if (!wordWrap_) style |= kEsAutoHScroll;
  return style;
}

void Memo::GetCreateParams(CreateParams& params) {
  Edit::GetCreateParams(params);
  if (scrollBars_ == ui::ScrollBars::Horizontal || scrollBars_ == ui::ScrollBars::Both) params.style |= kWsHScroll;
  if (scrollBars_ == ui::ScrollBars::Vertical || scrollBars_ == ui::ScrollBars::Both) params.style |= kWsVScroll;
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

Style ListBox::KindStyle() const {
  Style style = 0;
  if (sorted_) style |= kLbsSort;
  if (multiSelect_) style |= kLbsMultipleSelection;
  if (multiSelect_ && extendedSelect_) style |= kLbsExtendedSelection;
  if (!integralHeight_) style |= kLbsNoIntegralHeight;
  if (tabWidth_ != 0) style |= kLbsUseTabStops;
  if (columns_ != 0) style |= kLbsMultiColumn;
  if (style_ == ListStyle::OwnerDrawFixed) style |= kLbsOwnerDrawFixed;
  if (style_ == ListStyle::OwnerDrawVariable) style |= kLbsOwnerDrawVariable;
  return style;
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

Style ComboBox::KindStyle() const {
  Style style = 0;
  switch (style_) {
    case ComboStyle::DropDown:
      style = kCbsDropDown;
      break;
    case ComboStyle::Simple:
      style = kCbsSimple;
      break;
    case ComboStyle::DropDownList:
      style = kCbsDropDownList;
      break;
    case ComboStyle::OwnerDrawFixed:
      style = kCbsDropDownList | kCbsOwnerDrawFixed;
      break;
    case ComboStyle::OwnerDrawVariable:
      style = kCbsDropDownList | kCbsOwnerDrawVariable;
      break;
  }
  if (sorted_) style |= kCbsSort;
  if (charCase_ == ui::CharCase::Upper) style |= kCbsUpperCase;
  if (charCase_ == ui::CharCase::Lower) style |= kCbsLowerCase;
  return style;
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

Style ScrollBar::KindStyle() const { return orientation_ == ScrollBarOrientation::Vertical ? kSbsVertical : 0; }

// StaticText

StaticText::StaticText(Component* owner) : StyledControl(owner) { SetBounds(RectOfSize(0, 0, 65, 17)); }

const MessageClass& StaticText::StaticClass() {
  static const MessageClass kClass("StaticText", &StyledControl::StaticClass());
  return kClass;
}

void StaticText::SetAlignment(TextAlignment value) { Change(alignment_, value, *this, &StaticText::PropertiesChanged); }
void StaticText::SetShowAccelChar(bool value) { Change(showAccelChar_, value, *this, &StaticText::PropertiesChanged); }
void StaticText::SetColour(std::uint32_t rgb) { Change(colour_, rgb, *this, &StaticText::PropertiesChanged); }

Style StaticText::KindStyle() const {
  Style style = kSsLeft;
  if (colour_ == kBlack) {
    style = kSsBlackRect;
  } else if (colour_ == kGrey) {
    style = kSsGrayRect;
  } else if (colour_ == kWhite) {
    style = kSsWhiteRect;
  } else if (alignment_ == TextAlignment::Centre) {
    style = kSsCenter;
  } else if (alignment_ == TextAlignment::Right) {
    style = kSsRight;
  }
  if (!showAccelChar_) style |= kSsNoPrefix;
  return style;
}

}  // namespace ventrolo::ui
