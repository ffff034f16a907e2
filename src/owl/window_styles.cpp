#include "owl/window_styles.h"

#include <map>
#include <vector>

#include "owl/owl_dispatch.h"
#include "owl/window_handles.h"
#include "owl/windows_object.h"
#include "platform/ui/system_colours.h"

namespace ventrolo {
namespace {

using namespace ui;  // the style bits

constexpr int kTabWidthOfStyle = 10;
constexpr char kPasswordMask = '*';
constexpr std::uint32_t kStaticBlack = 0x000000;
constexpr std::uint32_t kStaticGrey = 0x808080;
constexpr std::uint32_t kStaticWhite = 0xFFFFFF;
constexpr std::uintptr_t kLastColourIndexPlusOne = 50;

void SetBit(Style& style, Style bit, bool on) {
  if (on) style |= bit;
}

void FormStyle(const Form& form, Style& style) {
  SetBit(style, kWsMinimize, form.State() == ui::WindowState::Minimized);
  SetBit(style, kWsMaximize, form.State() == ui::WindowState::Maximized);
  SetBit(style, kWsBorder, form.Border() == BorderStyle::Single);
  SetBit(style, kWsThickFrame, form.Border() == BorderStyle::Sizeable);
  SetBit(style, kWsMaximizeBox, (form.Icons() & kIconMaximize) != 0);
  SetBit(style, kWsMinimizeBox, (form.Icons() & kIconMinimize) != 0);
  SetBit(style, kWsSysMenu, (form.Icons() & kIconSystemMenu) != 0);
}

void ListStyleOf(const ListBox& list, Style& style) {
  SetBit(style, kLbsSort, list.Sorted());
  SetBit(style, kLbsMultipleSelection, list.MultiSelect());
  SetBit(style, kLbsExtendedSelection, list.ExtendedSelect());
  SetBit(style, kLbsNoIntegralHeight, !list.IntegralHeight());
  SetBit(style, kLbsUseTabStops, list.TabWidth() != 0);
  SetBit(style, kLbsMultiColumn, list.Columns() != 0);
  SetBit(style, kLbsOwnerDrawFixed, list.DrawStyle() == ListStyle::OwnerDrawFixed);
  SetBit(style, kLbsOwnerDrawVariable, list.DrawStyle() == ListStyle::OwnerDrawVariable);
}

void ComboStyleOf(const ComboBox& combo, Style& style) {
  SetBit(style, kCbsSort, combo.Sorted());
  switch (combo.DrawStyle()) {
    case ComboStyle::DropDown:
      style |= kCbsDropDown;
      break;
    case ComboStyle::Simple:
      style |= kCbsSimple;
      break;
    case ComboStyle::DropDownList:
      style |= kCbsDropDownList;
      break;
    case ComboStyle::OwnerDrawFixed:
      style |= kCbsDropDownList | kCbsOwnerDrawFixed;
      break;
    case ComboStyle::OwnerDrawVariable:
      style |= kCbsDropDownList | kCbsOwnerDrawVariable;
      break;
  }
  SetBit(style, kCbsOwnerDrawFixed, combo.OwnerDrawKind() == OwnerDraw::Fixed);
  SetBit(style, kCbsOwnerDrawVariable, combo.OwnerDrawKind() == OwnerDraw::Variable);
  SetBit(style, kCbsUpperCase, combo.Case() == CharCase::Upper);
  SetBit(style, kCbsLowerCase, combo.Case() == CharCase::Lower);
}

void EditStyleOf(const Edit& edit, Style& style) {
  SetBit(style, kEsReadOnly, edit.ReadOnly());
  SetBit(style, kEsOemConvert, edit.OemConvert());
  SetBit(style, kEsNoHideSelection, !edit.HideSelection());
  style |= kEsAutoVScroll;
}

void MemoStyleOf(const Memo& memo, Style& style) {
  EditStyleOf(memo, style);
  SetBit(style, kEsWantReturn, memo.WantReturns());
  SetBit(style, kEsAutoHScroll, !memo.WordWrap());
  const ScrollBars bars = memo.Bars();
  SetBit(style, kWsHScroll, bars == ScrollBars::Horizontal || bars == ScrollBars::Both);
  SetBit(style, kWsVScroll, bars == ScrollBars::Vertical || bars == ScrollBars::Both);
}

void StaticStyleOf(const StaticText& text, Style& style) {
  SetBit(style, kSsRight, text.Alignment() == TextAlignment::Right);
  SetBit(style, kSsCenter, text.Alignment() == TextAlignment::Centre);
  SetBit(style, kSsNoPrefix, !text.ShowAccelChar());
}

void FillForm(Form& form, Style style) {
  if (style & kWsMinimize) {
    form.SetState(ui::WindowState::Minimized);
  } else if (style & kWsMaximize) {
    form.SetState(ui::WindowState::Maximized);
  }
  if (style & kWsBorder) form.SetBorder(BorderStyle::Single);
  BorderIcons icons = form.Icons();
  icons = (style & kWsMaximizeBox) ? icons | kIconMaximize : icons & ~kIconMaximize;
  icons = (style & kWsMinimizeBox) ? icons | kIconMinimize : icons & ~kIconMinimize;
  if (style & kWsSysMenu) icons |= kIconSystemMenu;
  form.SetIcons(icons);
  if (style & kWsChild) form.SetBorder(BorderStyle::None);
}

void FillList(ListBox& list, Style style) {
  list.SetSorted((style & kLbsSort) != 0);
  list.SetMultiSelect((style & kLbsMultipleSelection) != 0);
  list.SetExtendedSelect((style & kLbsExtendedSelection) != 0);
  list.SetIntegralHeight((style & kLbsNoIntegralHeight) == 0);
  if (style & kLbsUseTabStops) list.SetTabWidth(kTabWidthOfStyle);
  if (style & kLbsOwnerDrawFixed) {
    list.SetDrawStyle(ListStyle::OwnerDrawFixed);
  } else if (style & kLbsOwnerDrawVariable) {
    list.SetDrawStyle(ListStyle::OwnerDrawVariable);
  }
}

void FillCombo(ComboBox& combo, Style style) {
  combo.SetSorted((style & kCbsSort) != 0);
  switch (style & kCbsKindMask) {
    case kCbsSimple:
      combo.SetDrawStyle(ComboStyle::Simple);
      break;
    case kCbsDropDown:
      combo.SetDrawStyle(ComboStyle::DropDown);
      break;
    case kCbsDropDownList:
      combo.SetDrawStyle(ComboStyle::DropDownList);
      break;
    default:
      break;
  }
  if (style & kCbsOwnerDrawFixed) {
    combo.SetOwnerDrawKind(OwnerDraw::Fixed);
  } else if (style & kCbsOwnerDrawVariable) {
    combo.SetOwnerDrawKind(OwnerDraw::Variable);
  }
  if (style & kCbsUpperCase) {
    combo.SetCase(CharCase::Upper);
  } else if (style & kCbsLowerCase) {
    combo.SetCase(CharCase::Lower);
  } else {
    combo.SetCase(CharCase::Normal);
  }
}

void FillEditCommon(Edit& edit, Style style) {
  edit.SetReadOnly((style & kEsReadOnly) != 0);
  edit.SetOemConvert((style & kEsOemConvert) != 0);
  edit.SetHideSelection((style & kEsNoHideSelection) == 0);
}

void FillEdit(Edit& edit, Style style) {
  FillEditCommon(edit, style);
  edit.SetPasswordChar((style & kEsPassword) ? kPasswordMask : '\0');
  if (style & kEsUpperCase) {
    edit.SetCase(CharCase::Upper);
  } else if (style & kEsLowerCase) {
    edit.SetCase(CharCase::Lower);
  } else {
    edit.SetCase(CharCase::Normal);
  }
}

void FillMemo(Memo& memo, Style style) {
  FillEditCommon(memo, style);
  memo.SetWantReturns((style & kEsWantReturn) != 0);
  memo.SetWordWrap((style & kEsAutoHScroll) == 0);
  const Style bars = style & (kWsHScroll | kWsVScroll);
  if (bars == (kWsHScroll | kWsVScroll)) {
    memo.SetBars(ScrollBars::Both);
  } else if (bars == kWsVScroll) {
    memo.SetBars(ScrollBars::Vertical);
  } else if (bars == kWsHScroll) {
    memo.SetBars(ScrollBars::Horizontal);
  }
}

void FillStatic(StaticText& text, Style style) {
  switch (style & kSsKindMask) {
    case kSsLeft:
      text.SetAlignment(TextAlignment::Left);
      break;
    case kSsCenter:
      text.SetAlignment(TextAlignment::Centre);
      break;
    case kSsRight:
      text.SetAlignment(TextAlignment::Right);
      break;
    case kSsBlackRect:
      text.SetColour(kStaticBlack);
      break;
    case kSsGrayRect:
      text.SetColour(kStaticGrey);
      break;
    case kSsWhiteRect:
      text.SetColour(kStaticWhite);
      break;
    default:
      break;
  }
  text.SetShowAccelChar((style & kSsNoPrefix) == 0);
}

/// System colour value -> index + 1, the lower index winning; filled on first use.
const std::map<std::uint32_t, std::uintptr_t>& ColourIndexes() {
  static const std::map<std::uint32_t, std::uintptr_t> indexes = [] {
    std::map<std::uint32_t, std::uintptr_t> made;
    for (int index = kSystemColourCount - 1; index >= 0; --index) {
      if (!SystemColourBrush(index)) continue;
      if (const auto colour = SystemColour(index)) made[*colour] = static_cast<std::uintptr_t>(index) + 1;
    }
    return made;
  }();
  return indexes;
}

}  // namespace

void StyleFromControl(const Control* control, Style& style) {
  style = 0;
  if (!control) return;
  SetBit(style, kWsVisible, control->Visible());
  SetBit(style, kWsDisabled, !control->Enabled());
  if (const auto* windowed = dynamic_cast<const WinControl*>(control)) SetBit(style, kWsTabStop, windowed->TabStop());
  SetBit(style, kWsChild, control->Parent() != nullptr);
  if (const auto* form = dynamic_cast<const Form*>(control)) {
    FormStyle(*form, style);
  } else if (const auto* list = dynamic_cast<const ListBox*>(control)) {
    ListStyleOf(*list, style);
  } else if (const auto* combo = dynamic_cast<const ComboBox*>(control)) {
    ComboStyleOf(*combo, style);
  } else if (const auto* memo = dynamic_cast<const Memo*>(control)) {
    MemoStyleOf(*memo, style);
  } else if (const auto* edit = dynamic_cast<const Edit*>(control)) {
    EditStyleOf(*edit, style);
    SetBit(style, kEsPassword, edit->PasswordChar() != 0);
    SetBit(style, kEsUpperCase, edit->Case() == CharCase::Upper);
    SetBit(style, kEsLowerCase, edit->Case() == CharCase::Lower);
  } else if (const auto* button = dynamic_cast<const Button*>(control)) {
    SetBit(style, kBsDefPushButton, button->Default());
  } else if (const auto* bar = dynamic_cast<const ScrollBar*>(control)) {
    SetBit(style, kSbsVertical, bar->Orientation() == ScrollBarOrientation::Vertical);
  } else if (const auto* text = dynamic_cast<const StaticText*>(control)) {
    StaticStyleOf(*text, style);
  }
}

void FillProperty(Control* control, Style newStyle, Style /*oldStyle*/) {
  if (!control) return;
  control->SetVisible((newStyle & kWsVisible) != 0);
  control->SetEnabled((newStyle & kWsDisabled) == 0);
  auto* windowed = dynamic_cast<WinControl*>(control);
  if (windowed) windowed->SetTabStop((newStyle & kWsTabStop) != 0);
  if (newStyle & kWsChild) {
    if (!control->Parent()) {
      auto* parent = dynamic_cast<WinControl*>(ControlParentOrOwner(control));
      if (!parent) {
        throw EOWLError("Invalid owner at {} [ID: {}]", std::string(control->ClassName()),
                        WindowObjectOf(control) ? WindowObjectOf(control)->GetControlId() : 0);
      }
      control->SetParent(parent);
    }
  } else if (control->Parent()) {
    control->SetParent(nullptr);
    if (control->Visible()) control->VisibleChanged();
  }
  if (auto* form = dynamic_cast<Form*>(control)) {
    FillForm(*form, newStyle);
  } else if (auto* list = dynamic_cast<ListBox*>(control)) {
    FillList(*list, newStyle);
  } else if (auto* combo = dynamic_cast<ComboBox*>(control)) {
    FillCombo(*combo, newStyle);
  } else if (auto* memo = dynamic_cast<Memo*>(control)) {
    FillMemo(*memo, newStyle);
  } else if (auto* edit = dynamic_cast<Edit*>(control)) {
    FillEdit(*edit, newStyle);
  } else if (auto* button = dynamic_cast<Button*>(control)) {
    button->SetDefault((newStyle & kBsTypeMask) == kBsDefPushButton);
  } else if (auto* bar = dynamic_cast<ScrollBar*>(control)) {
    bar->SetOrientation((newStyle & kSbsVertical) ? ScrollBarOrientation::Vertical : ScrollBarOrientation::Horizontal);
  } else if (auto* text = dynamic_cast<StaticText*>(control)) {
    FillStatic(*text, newStyle);
  }
}

void ChangeStyle(Control* control, Style& style, Style newStyle) {
  if (newStyle == style) return;
  if ((newStyle & kWsPopup) && (newStyle & kWsChild)) newStyle &= ~kWsChild;
  const Style old = style;
  style = newStyle;
  FillProperty(control, style, old);
}

Style StyleShowingVisibility(Style style, const Control& control) {
  return control.Visible() ? style | kWsVisible : style & ~kWsVisible;
}

Style StyleShowingEnabling(Style style, const Control& control) {
  return control.Enabled() ? style & ~kWsDisabled : style | kWsDisabled;
}

void NormaliseClassBrush(Form& form, std::uintptr_t& brush) {
  const auto& indexes = ColourIndexes();
  if (brush == 0) return;
  if (brush <= kLastColourIndexPlusOne) {
    if (const auto colour = SystemColour(static_cast<int>(brush) - 1)) form.SetColour(*colour);
    return;
  }
  // The window layer hands out brush handles only for the system colours; any other handle cannot be
  // read, and an unreadable brush leaves the class brush as it was.
  const auto index = SystemColourOfBrush(brush);
  if (!index) return;
  const auto colour = SystemColour(*index);
  if (!colour) return;
  const auto found = indexes.find(*colour);
  brush = found != indexes.end() ? found->second : static_cast<std::uintptr_t>(*index) + 1;
  form.SetColour(*colour);
}

bool CopyControlProperties(Control* target, const Control* source) {
  if (!target || !source) return false;
  target->SetBounds(source->Bounds());
  target->SetEnabled(source->Enabled());
  target->SetVisible(source->Visible());
  auto* targetWindowed = dynamic_cast<WinControl*>(target);
  const auto* sourceWindowed = dynamic_cast<const WinControl*>(source);
  if (targetWindowed && sourceWindowed) targetWindowed->SetTabStop(sourceWindowed->TabStop());
  target->SetHelpContext(source->HelpContext());
  target->SetAlignment(source->Alignment());
  target->SetControlState(source->ControlState());
  target->SetControlStyle(source->ControlStyle());
  target->SetShowHint(source->ShowHint());
  target->SetHint(source->Hint());
  return true;
}

StaticText* FindLabelFor(Control* owner, const Control* control) {
  auto* windowed = dynamic_cast<WinControl*>(owner);
  if (!windowed || !control) return nullptr;
  for (Control* child : windowed->Controls()) {
    auto* label = dynamic_cast<StaticText*>(child);
    if (label && label->FocusControl() == control) return label;
  }
  return nullptr;
}

bool ReplaceControl(Control* owner, Control* newControl, Control* oldControl) {
  if (!owner || !newControl) return false;
  auto* form = dynamic_cast<Form*>(owner);
  auto* ownerWindowed = dynamic_cast<WinControl*>(owner);
  auto* oldWindowed = dynamic_cast<WinControl*>(oldControl);
  auto* newWindowed = dynamic_cast<WinControl*>(newControl);
  const bool wasActive = form && oldWindowed && form->ActiveControl() == oldWindowed;
  const int tabOrder = oldWindowed ? oldWindowed->TabOrder() : -1;
  StaticText* label = FindLabelFor(owner, oldControl);

  if (IWindowObject* holder = WindowObjectOf(owner)) holder->RemoveChild(oldControl);
  if (IWindowObject* holder = WindowObjectOf(owner)) holder->AddChild(newControl);
  if (label) label->SetFocusControl(newWindowed);
  if (!newControl->Parent() && ownerWindowed) newControl->SetParent(ownerWindowed);
  if (newWindowed && tabOrder >= 0) newWindowed->SetTabOrder(tabOrder);
  if (wasActive) form->SetActiveControl(newWindowed);
  if (ownerWindowed) {
    const std::vector<Control*> siblings = ownerWindowed->Controls();
    for (Control* sibling : siblings) {
      if (IWindowObject* object = WindowObjectOf(sibling)) object->SiblingReplaced(oldControl, newControl);
    }
  }
  return true;
}

Style StyleOfControl(Control* control) {
  if (IWindowObject* object = WindowObjectOf(control)) return object->GetStyle();
  Style style = 0;
  StyleFromControl(control, style);
  return style;
}

Control* AdoptControl(Control* parent, Control* adopter, std::int32_t id) {
  const IWindowObject* holder = WindowObjectOf(parent);
  Control* found = holder ? holder->ChildWithId(id) : nullptr;
  if (!found || found == adopter) return nullptr;
  CopyControlProperties(adopter, found);
  ReplaceControl(parent, adopter, found);
  return found;
}

}  // namespace ventrolo
