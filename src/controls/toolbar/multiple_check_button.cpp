#include "controls/toolbar/multiple_check_button.h"

#include <utility>

#include "base/settings.h"
#include "controls/lists/popup_menu.h"
#include "controls/toolbar/popup_toolbar.h"
#include "platform/ui/tool_tip.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/look_colors.h"

namespace ventrolo {
namespace {

constexpr std::string_view kMultiButtonsKey = "\\Multi Buttons";
constexpr TColor kWhite = RGBColor(255, 255, 255);

}  // namespace

TMultipleCheckButton::TMultipleCheckButton(TBaseToolbar* owner, TPoint origin, const TResId& dropDownName,
                                           bool rememberChoice, std::string choiceName)
    : TGroupButton(owner, origin, 0, 0, ""), RememberChoice(rememberChoice), ChoiceName(std::move(choiceName)) {
  IsGroup = false;
  DropDown = TBaseToolbar::Make<TPopUpToolBar>(owner, this, dropDownName);
  TakeFirstTool(origin);
}

TMultipleCheckButton::~TMultipleCheckButton() {
  CloseChoices();
  if (DropDown) SaveChoice();
  Image = nullptr;
  DropDown.reset();
}

int TMultipleCheckButton::DropDownToolCount() const { return DropDown ? DropDown->Tools.Count() : 0; }

void TMultipleCheckButton::TakeLook(const TToolButton& tool) {
  Image = tool.Image;
  Command = tool.Command;
  Hint = tool.Hint;
  IsGroup = tool.IsGroup;
  if (const auto* group = dynamic_cast<const TGroupButton*>(&tool); group && IsGroup) Group = group->Group;
}

void TMultipleCheckButton::TakeFirstTool(TPoint origin) {
  if (!DropDown) return;
  for (TTool* tool : DropDown->Tools) {
    const auto* button = dynamic_cast<const TToolButton*>(tool);
    if (!button) continue;
    TakeLook(*button);
    BitmapWidth = button->BitmapWidth;
    BitmapHeight = button->BitmapHeight;
    WasDown = Down;
    const std::int32_t pad = Owner->GetStyler().Padding;
    Bounds = {origin.X, origin.Y, origin.X + BitmapWidth + 2 * pad, origin.Y + BitmapHeight + 2 * pad};
    AskedCommand = Command;
    if (RememberChoice) RestoreChoice();
    return;
  }
}

std::optional<std::pair<std::string, std::string>> TMultipleCheckButton::ChoiceValue() const {
  if (!Owner || Owner->ResName.IsEmpty()) return std::nullopt;
  std::string name = DropDown && !DropDown->ResName.IsEmpty() ? ResIdToStr(DropDown->ResName) : ChoiceName;
  if (name.empty()) return std::nullopt;
  return std::pair{std::string(kExtToolBarsKey) + ResIdToStr(Owner->ResName) + std::string(kMultiButtonsKey),
                   std::move(name)};
}

void TMultipleCheckButton::RestoreChoice() {
  const auto value = ChoiceValue();
  if (!value || !DropDown) return;
  const std::int32_t command = UserRegReadIntDef(value->first, value->second, 0);
  if (command == 0) return;
  if (auto* tool = dynamic_cast<TToolButton*>(DropDown->FindToolByCommand(command))) SelectTool(*tool, false);
}

void TMultipleCheckButton::SaveChoice() const {
  if (!RememberChoice) return;
  if (const auto value = ChoiceValue()) UserRegWriteInt(value->first, value->second, Command);
}

bool TMultipleCheckButton::InDropZone(TPoint p) const {
  if (DropDownToolCount() <= 1) return false;
  const std::int32_t pad = Owner->GetStyler().Padding;
  const TRect zone{Bounds.Right - kDropZoneSize - pad, Bounds.Bottom - pad - kDropZoneSize, Bounds.Right,
                   Bounds.Bottom};
  if (!zone.Contains(p)) return false;
  const TPoint q{p.X - zone.Left, p.Y - zone.Top};
  return !(zone.Width() / 2 > q.X && zone.Height() / 2 > q.Y);
}

void TMultipleCheckButton::MouseDown(TPoint p) {
  if (!Enabled) return;
  if (!InDropZone(p)) {
    TCheckButton::MouseDown(p);
    return;
  }
  const ui::WindowHandle window = Owner->Window();
  if (window) {
    const TPoint topLeft = ui::ClientToScreen(window, {Bounds.Left, Bounds.Top});
    ScreenBounds = {topLeft.X, topLeft.Y, topLeft.X + Bounds.Width(), topLeft.Y + Bounds.Height()};
    ui::DeliverEvent(window, ui::TPointerEvent{.action = ui::PointerAction::Release, .button = ui::kLeftButton});
  }
  OpenChoices();
}

void TMultipleCheckButton::OpenChoices() {
  if (!DropDown || ChoiceMenu || !Owner || !Owner->Window()) return;
  auto* menu = new TPopupMenuEmulator(Owner);
  bool separate = false;
  for (TTool* tool : DropDown->Tools) {
    if (dynamic_cast<const TToolSpacer*>(tool)) {
      separate = !menu->Items.empty();
      continue;
    }
    const auto* choice = dynamic_cast<const TToolButton*>(tool);
    if (!choice || tool->Hidden) continue;
    if (std::exchange(separate, false)) menu->AddSeparator();
    menu->AddItem(choice->GetHint(), choice->Command,
                  {.image = choice->Image, .enabled = choice->Enabled, .checked = Down && choice->Command == Command});
  }
  if (menu->Items.empty()) {
    delete menu;
    return;
  }
  menu->OnChoose = [this](const TPMEmulatorDI& entry) {
    if (auto* tool = DropDown ? dynamic_cast<TToolButton*>(DropDown->FindToolByCommand(entry.Command)) : nullptr) {
      SelectTool(*tool, true);
    }
  };
  menu->OnDestroy = [this](TPopupMenuEmulator&) { ChoiceMenu = nullptr; };
  ChoiceMenu = menu;
  ui::HideToolTip();
  const TRect& a = ScreenBounds;
  TPoint at{a.Left + a.Width() / 3, a.Bottom + 1};
  switch (Owner->Placement) {
    case TPlacement::Top:
      break;
    case TPlacement::Bottom:
      at.Y = a.Top - 1;
      break;
    case TPlacement::Left:
      at = {a.Right + 1, a.Top + a.Height() / 3};
      break;
    case TPlacement::Right:
      at = {a.Left - 1, a.Top + a.Height() / 3};
      break;
  }
  menu->Popup(at.X, at.Y, Owner->Placement == TPlacement::Bottom, Down ? Command : -1, true);
}

void TMultipleCheckButton::CloseChoices() {
  TPopupMenuEmulator* menu = std::exchange(ChoiceMenu, nullptr);
  if (!menu) return;
  // The menu may outlive the button for a moment: nothing of it reaches back.
  menu->OnChoose = [](const TPMEmulatorDI&) {};
  menu->OnDestroy = nullptr;
  menu->Close();
}

void TMultipleCheckButton::MouseMove(TPoint p) {
  if (Enabled) TCheckButton::MouseMove(p);
}

bool TMultipleCheckButton::MouseUp(ui::WindowHandle target, TPoint p) {
  return IsGroup ? TGroupButton::MouseUp(target, p) : TCheckButton::MouseUp(target, p);
}

bool TMultipleCheckButton::HasCommand(std::int32_t command) const {
  if (!DropDown) return false;
  if (command != Command && !DropDown->FindToolByCommand(command)) return false;
  AskedCommand = command;
  return true;
}

TTool* TMultipleCheckButton::FindByCommand(std::int32_t command) {
  if (command == Command) return this;
  return DropDown ? DropDown->FindSubTool(command) : nullptr;
}

void TMultipleCheckButton::SetChecked(bool value) {
  if (!DropDown) return;
  if (value && AskedCommand != Command) {
    if (auto* tool = dynamic_cast<TToolButton*>(DropDown->FindToolByCommand(AskedCommand))) {
      TakeLook(*tool);
      Invalidate(true);
      if (Owner && Owner->Window()) ui::UpdateWindow(Owner->Window());
    }
  }
  if (AskedCommand == Command) TGroupButton::SetChecked(value);
}

void TMultipleCheckButton::GroupChanged(std::uint16_t group, std::int32_t command) {
  if (IsGroup) TGroupButton::GroupChanged(group, command);
}

void TMultipleCheckButton::Toggle() {
  if (NeverDown) {
    ShowUp(true);
  } else {
    TCheckButton::Toggle();
  }
}

void TMultipleCheckButton::BeforeRemove() {
  CloseChoices();
  // The choice is kept under the drop-down bar's name, so it is written while the bar is still there.
  if (DropDown) SaveChoice();
  Image = nullptr;
  DropDown.reset();
}

void TMultipleCheckButton::SelectTool(TToolButton& tool, bool activate) {
  Image = tool.Image;
  if (activate && (Command != tool.Command || !Down) && Owner) {
    if (const ui::WindowHandle target = Owner->CommandTargetWindow()) {
      ui::DeliverEvent(target, ui::TCommandEvent{static_cast<std::uint16_t>(tool.Command), ui::CommandSource::Tool});
    }
  }
  TakeLook(tool);
  if (activate) {
    AskedCommand = Command;
    SetChecked(true);
  }
  if (Owner && Owner->Window()) Invalidate(true);
}

void TMultipleCheckButton::PaintFace(TDeviceContext& dc) {
  TToolButton::PaintFace(dc);
  if (DropDownToolCount() == 1) return;
  const std::int32_t pad = Owner->GetStyler().Padding;
  const bool highlighted = (Owner->HoverTool == this || Down) && TConcreteStyler::GetToolbarOptions().ColoredHilight;
  const TDeviceStateGuard guard(dc);
  dc.SetPen({TDevicePenStyle::Solid, 0, highlighted ? HighlightColor() : TConcreteStyler::ShadowColor()});
  dc.SetBrush({TDeviceBrushStyle::Solid, kWhite});
  const TPoint corner[] = {{Bounds.Right - kDropZoneSize - pad, Bounds.Bottom - 1},
                           {Bounds.Right - 1, Bounds.Bottom - kDropZoneSize - pad},
                           {Bounds.Right - 1, Bounds.Bottom - 1}};
  dc.Polygon(corner);
}

}  // namespace ventrolo
