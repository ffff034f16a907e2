#include "owl/window_styles.h"

#include <map>
#include <vector>

#include "owl/owl_dispatch.h"
#include "owl/window_handles.h"
#include "owl/windows_object.h"
#include "platform/ui/check_controls.h"
#include "platform/ui/system_colours.h"

namespace ventrolo {
namespace {

using namespace ui;  // the frame options and control options

constexpr int kTabWidthOfOptions = 10;
constexpr char kPasswordMask = '*';
constexpr std::uint32_t kStaticBlack = 0x000000;
constexpr std::uint32_t kStaticGrey = 0x808080;
constexpr std::uint32_t kStaticWhite = 0xFFFFFF;
constexpr std::uintptr_t kLastColourIndexPlusOne = 50;

void FormStyle(const Form& form, WindowFrame& style) {
  style.Set(FrameOption::Minimized, form.State() == ui::WindowState::Minimized);
  style.Set(FrameOption::Maximized, form.State() == ui::WindowState::Maximized);
  style.Set(FrameOption::Border, form.Border() == BorderStyle::Single);
  style.Set(FrameOption::SizableFrame, form.Border() == BorderStyle::Sizeable);
  style.Set(FrameOption::MaximizeBox, (form.Icons() & kIconMaximize) != 0);
  style.Set(FrameOption::MinimizeBox, (form.Icons() & kIconMinimize) != 0);
  style.Set(FrameOption::SystemMenu, (form.Icons() & kIconSystemMenu) != 0);
}

void FillForm(Form& form, const WindowFrame& style) {
  if (style.Has(FrameOption::Minimized)) {
    form.SetState(ui::WindowState::Minimized);
  } else if (style.Has(FrameOption::Maximized)) {
    form.SetState(ui::WindowState::Maximized);
  }
  // A title bar comes with a thin border.
  if (style.Has(FrameOption::Border) || style.Has(FrameOption::Caption)) form.SetBorder(BorderStyle::Single);
  BorderIcons icons = form.Icons();
  icons = style.Has(FrameOption::MaximizeBox) ? icons | kIconMaximize : icons & ~kIconMaximize;
  icons = style.Has(FrameOption::MinimizeBox) ? icons | kIconMinimize : icons & ~kIconMinimize;
  if (style.Has(FrameOption::SystemMenu)) icons |= kIconSystemMenu;
  form.SetIcons(icons);
  if (style.IsChild()) form.SetBorder(BorderStyle::None);
}

void FillMemoBars(Memo& memo, const WindowFrame& style) {
  // A frame without scroll bars leaves the memo's as they are.
  if (const ScrollBars bars = ScrollBarsOfFrame(style); bars != ScrollBars::None) memo.SetBars(bars);
}

void ApplyListOptions(ListBox& list, const ListOptions& options) {
  list.SetSorted(options.sorted);
  list.SetMultiSelect(options.multipleSelection);
  list.SetExtendedSelect(options.extendedSelection);
  list.SetIntegralHeight(options.integralHeight);
  if (options.tabStops) list.SetTabWidth(kTabWidthOfOptions);
  if (options.drawStyle != ListStyle::Standard) list.SetDrawStyle(options.drawStyle);
}

void ApplyComboOptions(ComboBox& combo, const ComboOptions& options) {
  combo.SetSorted(options.sorted);
  combo.SetDrawStyle(options.form);
  combo.SetCase(options.charCase);
}

void ApplyEditCommon(Edit& edit, const EditOptions& options) {
  edit.SetReadOnly(options.readOnly);
  edit.SetOemConvert(options.oemConvert);
  edit.SetHideSelection(!options.keepSelection);
}

void ApplyEditOptions(Edit& edit, const EditOptions& options) {
  ApplyEditCommon(edit, options);
  edit.SetPasswordChar(options.password ? kPasswordMask : '\0');
  edit.SetCase(options.charCase);
}

void ApplyMemoOptions(Memo& memo, const EditOptions& options) {
  ApplyEditCommon(memo, options);
  memo.SetWantReturns(options.wantReturn);
  memo.SetWordWrap(!options.autoHScroll);
}

void ApplyStaticOptions(StaticText& text, const StaticOptions& options) {
  switch (options.fill) {
    case StaticFill::None:
      text.SetAlignment(options.alignment);
      break;
    case StaticFill::Black:
      text.SetColour(kStaticBlack);
      break;
    case StaticFill::Grey:
      text.SetColour(kStaticGrey);
      break;
    case StaticFill::White:
      text.SetColour(kStaticWhite);
      break;
  }
  text.SetShowAccelChar(!options.noPrefix);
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

void StyleFromControl(const Control* control, WindowFrame& style) {
  style = {};
  if (!control) return;
  style.Set(FrameOption::Visible, control->Visible());
  style.Set(FrameOption::Disabled, !control->Enabled());
  if (const auto* windowed = dynamic_cast<const WinControl*>(control)) {
    style.Set(FrameOption::TabStop, windowed->TabStop());
  }
  if (control->Parent()) style.SetKind(FrameKind::Child);
  if (const auto* form = dynamic_cast<const Form*>(control)) {
    FormStyle(*form, style);
  } else if (const auto* memo = dynamic_cast<const Memo*>(control)) {
    style = FrameWithScrollBars(style, memo->Bars());
  }
}

void FillProperty(Control* control, const WindowFrame& newStyle) {
  if (!control) return;
  control->SetVisible(newStyle.Has(FrameOption::Visible));
  control->SetEnabled(!newStyle.Has(FrameOption::Disabled));
  auto* windowed = dynamic_cast<WinControl*>(control);
  if (windowed) windowed->SetTabStop(newStyle.Has(FrameOption::TabStop));
  if (newStyle.IsChild()) {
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
  } else if (auto* memo = dynamic_cast<Memo*>(control)) {
    FillMemoBars(*memo, newStyle);
  }
}

void ApplyControlOptions(Control* control, const ControlOptions& options) {
  if (auto* list = dynamic_cast<ListBox*>(control)) {
    ApplyListOptions(*list, options.list);
  } else if (auto* combo = dynamic_cast<ComboBox*>(control)) {
    ApplyComboOptions(*combo, options.combo);
  } else if (auto* memo = dynamic_cast<Memo*>(control)) {
    ApplyMemoOptions(*memo, options.edit);
  } else if (auto* edit = dynamic_cast<Edit*>(control)) {
    ApplyEditOptions(*edit, options.edit);
  } else if (auto* button = dynamic_cast<Button*>(control)) {
    button->SetDefault(options.button == ButtonType::DefaultPush);
  } else if (auto* check = dynamic_cast<CheckBox*>(control)) {
    check->SetAllowGrayed(IsThreeStateType(options.button));
  } else if (auto* bar = dynamic_cast<ScrollBar*>(control)) {
    bar->SetOrientation(options.bar);
  } else if (auto* text = dynamic_cast<StaticText*>(control)) {
    ApplyStaticOptions(*text, options.text);
  }
}

ControlOptions ControlOptionsOfControl(const Control* control) {
  if (const auto* styled = dynamic_cast<const StyledControl*>(control)) return styled->KindOptions();
  ControlOptions options;
  if (const auto* button = dynamic_cast<const Button*>(control)) {
    options.button = button->Default() ? ButtonType::DefaultPush : ButtonType::Push;
  } else if (const auto* check = dynamic_cast<const CheckBox*>(control)) {
    options.button = check->AllowGrayed() ? ButtonType::AutoThreeState : ButtonType::AutoCheckBox;
  }
  return options;
}

void ChangeStyle(Control* control, WindowFrame& style, const WindowFrame& newStyle) {
  if (newStyle == style) return;
  style = newStyle;
  FillProperty(control, style);
}

WindowFrame StyleShowingVisibility(WindowFrame style, const Control& control) {
  return style.With(FrameOption::Visible, control.Visible());
}

WindowFrame StyleShowingEnabling(WindowFrame style, const Control& control) {
  return style.With(FrameOption::Disabled, !control.Enabled());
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

WindowFrame StyleOfControl(Control* control) {
  if (IWindowObject* object = WindowObjectOf(control)) return object->GetStyle();
  WindowFrame style;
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
