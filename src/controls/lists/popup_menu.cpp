#include "controls/lists/popup_menu.h"

#include <algorithm>
#include <cmath>

#include "base/strings.h"
#include "controls/lists/list_messages.h"
#include "controls/lists/list_owner.h"
#include "controls/lists/popup_geometry.h"
#include "graphics/colors.h"
#include "owl/owl_application.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/geometry.h"
#include "platform/ui/mouse_replay.h"
#include "platform/ui/paint.h"
#include "ports/port/gui_fonts.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/image_lists.h"
#include "screen/look/look_colors.h"
#include "screen/window/window_port.h"

namespace ventrolo {
namespace {

/// The frame around the rows.
constexpr std::int32_t kMenuFrame = 3;
/// Room beside the text column: check column, gap and the text's margins.
constexpr std::int32_t kContentExtra = 40;
constexpr std::int32_t kCheckColumnRight = 19;
constexpr std::int32_t kImageLeft = 20;
constexpr std::int32_t kTextLeft = 25;
/// A row is at least this much taller than the menu font.
constexpr std::int32_t kMenuRowExtra = 8;
constexpr std::uint8_t kRowSelectedState = 1;
constexpr std::uint8_t kRowPlainState = 0;
constexpr std::string_view kSubmenuArrowName = "LeftArr";
constexpr std::string_view kUpArrowName = "UpArr";
constexpr std::string_view kDownArrowName = "DnArr";
constexpr char kPathSeparator = '\\';

/// A caption without its hot-key mark; "&&" stands for one "&".
std::string StripHotKeys(std::string_view text) {
  std::string before;
  std::string after;
  char accel = 0;
  if (SplitAccel(text, before, accel, after)) return before + accel + after;
  return ReplaceText(text, "&&", "&");
}

TColor SystemColor(TSystemColor which) { return ResolveColor(SystemColorRef(which)); }

}  // namespace

// TPopupMenuEmulator

TPopupMenuEmulator::TPopupMenuEmulator(ui::WinControl* owner)
    : TWindow(nullptr, ""), Port(std::make_unique<TClientPort>()), owner_(owner) {
  SetStyle(ui::WindowFrame(ui::FrameKind::Popup));
  if (owner) {
    owner->InsertComponent(this);
    if (owner->HandleAllocated()) SetParentWindow(TopLevelOf(owner->HandleIfAllocated()));
  }
  if (!UseSystemGuiFont(*Port)) UseGuiFont(*Port);
  MenuHeight = Port->Font().Height() + kMenuRowExtra;
  ListBox = new TPMEmulatorListBox(*this);
}

TPopupMenuEmulator::~TPopupMenuEmulator() {
  CloseSubmenus();
  // The rows go while the menu is still whole: they must not reach it from the base class's destructor.
  if (TPMEmulatorListBox* rows = std::exchange(ListBox, nullptr)) {
    rows->Menu = nullptr;
    delete rows;
  }
  if (OnDestroy) OnDestroy(*this);
  if (AccelSuspended) {
    if (TOWLApplication* application = OWLApplication()) application->ResumeAccelerators();
  }
  // The press that closed the menu reaches the window under the pointer.
  if (ReplayMouse != 0 && !ParentMenu) {
    ui::ReplayClickAt(ui::CursorPosition(),
                      ReplayMouse == kReplayRight ? ui::ReplayButton::Right : ui::ReplayButton::Left);
  }
}

const MessageClass& TPopupMenuEmulator::StaticClass() {
  static const MessageClass kClass("TPopupMenuEmulator", &TWindow::StaticClass());
  return kClass;
}

ui::WindowHandle TPopupMenuEmulator::OwnerWindow() const {
  return owner_ && owner_->HandleAllocated() ? owner_->HandleIfAllocated() : ui::WindowHandle();
}

void TPopupMenuEmulator::SetCloseOnClick(bool on) { ListBox->CloseOnClick = on; }
bool TPopupMenuEmulator::GetCloseOnClick() const { return ListBox->CloseOnClick; }

TPMEmulatorDI& TPopupMenuEmulator::Append(std::string_view text, std::int32_t command,
                                          const TMenuEntryOptions& options) {
  auto entry = std::make_unique<TPMEmulatorDI>();
  entry->Menu = this;
  entry->Text = std::string(text);
  entry->Command = command;
  entry->Image = options.image;
  entry->Enabled = options.enabled;
  entry->Checked = options.checked;
  entry->Data = options.data;
  Items.push_back(std::move(entry));
  return *Items.back();
}

void TPopupMenuEmulator::AddItem(std::string_view text, std::int32_t command, const TMenuEntryOptions& options) {
  const std::size_t slash = text.find(kPathSeparator);
  if (slash == std::string_view::npos) {
    Append(StripHotKeys(text), command, options);
    return;
  }
  const std::string head = StripHotKeys(text.substr(0, slash));
  TPMEmulatorDI* parent = FindItemByText(head);
  if (!parent) {
    parent = &Append(head, 0, options);
    parent->StaysOpen = parent->HasArrow = parent->NoToggle = true;
  }
  auto child = std::make_unique<TPMEmulatorDI>();
  child->Text = std::string(text.substr(slash + 1));
  child->Command = command;
  child->Image = options.image;
  child->Enabled = options.enabled;
  child->Checked = options.checked;
  child->Data = options.data;
  parent->Children.push_back(std::move(child));
}

void TPopupMenuEmulator::AddToggleItem(std::string_view text, std::int32_t command, const TMenuEntryOptions& options) {
  Append(text, command, options).StaysOpen = true;
}

void TPopupMenuEmulator::AddSeparator() { Append("-", 0, {}); }

TPMEmulatorDI* TPopupMenuEmulator::GetItem(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(Items.size())) return nullptr;
  return Items[static_cast<std::size_t>(index)].get();
}

TPMEmulatorDI* TPopupMenuEmulator::FindItemByText(std::string_view text) const {
  for (const auto& entry : Items) {
    if (entry->Text == text) return entry.get();
  }
  return nullptr;
}

std::int32_t TPopupMenuEmulator::IndexOfCommand(std::int32_t command) const {
  for (std::size_t index = 0; index < Items.size(); ++index) {
    const TPMEmulatorDI& entry = *Items[index];
    if (entry.Command == command && !entry.IsSeparator()) return static_cast<std::int32_t>(index);
    for (const auto& child : entry.Children) {
      if (child->Command == command) return static_cast<std::int32_t>(index);
    }
  }
  return -1;
}

TPopupMenuEmulator* TPopupMenuEmulator::RootMenu() {
  TPopupMenuEmulator* menu = this;
  while (menu->ParentMenu) menu = menu->ParentMenu;
  return menu;
}

void TPopupMenuEmulator::CloseSubmenus() {
  for (const auto& entry : Items) {
    if (TPopupMenuEmulator* submenu = std::exchange(entry->Submenu, nullptr)) {
      submenu->OnDestroy = nullptr;
      submenu->Closing = true;
      delete submenu;
    }
  }
  if (ListBox) ListBox->OpenIndex = -1;
}

void TPopupMenuEmulator::Measure() {
  TPortFont& font = Port->Font();
  ImageColWidth = MaxImageHeight = 0;
  std::int32_t textColumn = 0;
  std::int32_t separators = 0;
  const TQORImageListItem* arrow = SharedIcon(kSubmenuArrowName);
  const std::int32_t arrowRoom = 2 * (arrow ? arrow->ImageWidth() : kIconSize);
  for (const auto& entry : Items) {
    if (entry->IsSeparator()) {
      ++separators;
      continue;
    }
    if (entry->Image) {
      ImageColWidth = std::max(ImageColWidth, entry->Image->ImageWidth());
      MaxImageHeight = std::max(MaxImageHeight, entry->Image->ImageHeight());
    }
    // A row with a submenu arrow keeps room for it beside its text.
    textColumn = std::max(textColumn, font.TextWidth(entry->Text) + (entry->HasArrow ? arrowRoom : 0));
  }
  ContentWidth = textColumn + ImageColWidth + kContentExtra;
  ItemHeight = std::max(MenuHeight, MaxImageHeight + 2);
  const auto rows = static_cast<std::int32_t>(Items.size()) - separators;
  ContentHeight = rows * ItemHeight + separators * kSeparatorHeight;
}

std::int32_t TPopupMenuEmulator::RowHeight(std::int32_t index) const {
  const TPMEmulatorDI* entry = GetItem(index);
  return entry && entry->IsSeparator() ? kSeparatorHeight : ItemHeight;
}

void TPopupMenuEmulator::Popup(std::int32_t x, std::int32_t y, bool upward, std::int32_t currentCommand,
                               bool selectFirst) {
  Measure();
  if (TOWLApplication* application = OWLApplication()) {
    application->SuspendAccelerators();
    AccelSuspended = true;
  }
  std::int32_t width = ContentWidth + 2 * kMenuFrame;
  std::int32_t height = ContentHeight + 2 * kMenuFrame;
  const ui::WindowHandle owner = OwnerWindow();
  const TRect area = owner ? ui::WorkAreaOf(owner) : ui::WorkAreaOf(ui::WindowHandle());
  ArrowBand = 0;
  if (height > area.Height()) {
    height = area.Height();
    const TQORImageListItem* check = CheckMarkGlyph();
    ArrowBand = (check ? check->ImageHeight() : kIconSize) + 2;
  }
  x = std::min(x, area.Right - width);
  y = upward ? y - height : std::min(y, area.Bottom - height);
  SetBounds(ui::RectOfSize(x, y, width, height));
  ListBox->SetBounds(ui::RectOfSize(kMenuFrame, ArrowBand + kMenuFrame, width - 2 * kMenuFrame,
                                    height - 2 * kMenuFrame - 2 * ArrowBand));
  if (!Window() && !CreateElement()) {
    Release();
    return;
  }
  ui::ShowWindow(Window(), ShowActive ? ui::ShowCommand::Show : ui::ShowCommand::ShowNA);
  SetVisible(true);
  ListBox->SetVisible(true);
  if (ShowActive && ListBox->Window()) ui::SetFocus(ListBox->Window());
  // Only the root's rows hold the mouse; they pass its messages to the open submenus.
  if (!ParentMenu && ListBox->Window()) {
    if (CaptureMouse) {
      ui::SetCapture(ListBox->Window());
    } else {
      ui::SetTimer(ListBox->Window(), kMenuWatchTimerId, kMenuWatchPeriodMs);
    }
  }
  CurrentCommand = currentCommand;
  SelectFirst = selectFirst;
  ui::InvalidateWindow(Window());
  SelectInitial();
}

void TPopupMenuEmulator::SelectInitial() {
  if (CurrentCommand == -1) return;
  std::int32_t index = IndexOfCommand(CurrentCommand);
  if (index == -1 && SelectFirst) index = 0;
  ListBox->SetHighlight(index);
  const TPMEmulatorDI* entry = GetItem(index);
  if (entry && entry->HasArrow) ListBox->OpenSubmenu(index);
}

bool TPopupMenuEmulator::OwnsWindow(ui::WindowHandle window) const {
  if (!window) return false;
  if (window == Window() || (ListBox && window == ListBox->Window())) return true;
  for (const auto& entry : Items) {
    if (entry->Submenu && entry->Submenu->OwnsWindow(window)) return true;
  }
  return false;
}

bool TPopupMenuEmulator::ContainsScreenPoint(TPoint screen) const {
  if (Window() && ScreenClientRect(Window()).Contains(screen)) return true;
  for (const auto& entry : Items) {
    const TPopupMenuEmulator* submenu = entry->Submenu;
    if (submenu && submenu->Window() && ui::IsWindowVisible(submenu->Window()) &&
        submenu->ContainsScreenPoint(screen)) {
      return true;
    }
  }
  return false;
}

void TPopupMenuEmulator::ChooseCurrent() {
  const std::int32_t index = ListBox->Selected();
  const TPMEmulatorDI* entry = GetItem(index);
  if (entry && entry->Submenu && ListBox->OpenIndex == index) {
    entry->Submenu->ChooseCurrent();
    return;
  }
  ListBox->ChooseRow(index);
}

void TPopupMenuEmulator::RequestClose() {
  if (Window()) ui::PostCall(Window(), [this] { CloseMenu(); });
}

void TPopupMenuEmulator::CloseMenu() {
  if (Closing) return;
  Closing = true;
  CloseWindow();
}

bool TPopupMenuEmulator::CanClose() {
  if (AccelSuspended) {
    AccelSuspended = false;
    if (TOWLApplication* application = OWLApplication()) application->ResumeAccelerators();
  }
  Closing = true;
  CloseSubmenus();
  if (Window()) ui::ShowWindow(Window(), ui::ShowCommand::Hide);
  if (IListOwner* owner = ListOwnerOf(OwnerWindow())) owner->ListClosed(this);
  return true;
}

void TPopupMenuEmulator::Paint(TDeviceContext& dc, TPaintInfo&) {
  if (!Window()) return;
  TRect r = ui::ClientRect(Window());
  TConcreteStyler::FillBarBackground(dc, r, false, true, kRowPlainState);
  r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  Draw3DRectRaised(dc, r);
  if (ArrowBand == 0) return;
  const TQORImageListItem* up = SharedIcon(kUpArrowName);
  const TQORImageListItem* down = SharedIcon(kDownArrowName);
  const TRect upBand{r.Left, r.Top + kMenuFrame, r.Right, r.Top + kMenuFrame + ArrowBand - 1};
  const TRect downBand{r.Left, r.Bottom - kMenuFrame - ArrowBand, r.Right, r.Bottom - kMenuFrame};
  if (up) up->DrawAt(dc, upBand, false, ListBox->TopIndex() != 0, false);
  if (down) down->DrawAt(dc, downBand, false, ListBox->LastFullyVisible() != ListBox->Count() - 1, false);
}

void TPopupMenuEmulator::DrawRow(TDeviceContext& dc, std::int32_t index, const TRect& r, bool selected) {
  const TPMEmulatorDI* entry = GetItem(index);
  const bool highlighted = selected && entry && !entry->IsSeparator();
  TConcreteStyler::FillBarBackground(dc, r, false, true, highlighted ? kRowSelectedState : kRowPlainState);
  if (!entry) return;
  Port->BeginDraw(&dc);
  if (entry->IsSeparator()) {
    TConcreteStyler::DrawSeparator(*Port, r);
    Port->EndDraw();
    return;
  }
  if (entry->Checked) {
    if (const TQORImageListItem* check = CheckMarkGlyph()) {
      check->DrawAt(dc, {r.Left + 1, r.Top, r.Left + kCheckColumnRight, r.Bottom}, false, entry->Enabled, false);
    }
  }
  if (entry->Image) entry->Image->Draw(dc, r.Left + kImageLeft, r.Top + 1, false, entry->Enabled, false);
  Port->Font().SetColor(SystemColor(entry->Enabled ? TSystemColor::MenuText : TSystemColor::GrayText));
  Port->TextInRect({r.Left + ImageColWidth + kTextLeft, r.Top, r.Right, r.Bottom}, entry->Text,
                   kAlignLeft | kAlignMiddle);
  if (entry->Enabled && highlighted) {
    Port->Pen().SetSolid(1, TConcreteStyler::Element8Color());
    Port->Brush().SetNone();
    Port->Rectangle(r.Left, r.Top, r.Right - 1, r.Bottom - 1);
  }
  if (entry->HasArrow) {
    if (const TQORImageListItem* arrow = SharedIcon(kSubmenuArrowName)) {
      const double y = (r.Top + r.Bottom - arrow->ImageHeight() + 1) / 2.0;
      arrow->Draw(dc, r.Right - 2 * arrow->ImageWidth(), static_cast<std::int32_t>(std::nearbyint(y)), false, true,
                  false);
    }
  }
  Port->EndDraw();
}

// TPMEmulatorListBox

TPMEmulatorListBox::TPMEmulatorListBox(TPopupMenuEmulator& menu) : TWindow(&menu, ""), Menu(&menu) {
  SetStyle(ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible}));
}

TPMEmulatorListBox::~TPMEmulatorListBox() {
  if (Window()) {
    if (ScrollTimer != 0) ui::KillTimer(Window(), kMenuScrollTimerId);
    ui::KillTimer(Window(), kMenuWatchTimerId);
    if (ui::CaptureWindow() == Window()) ui::ReleaseCapture();
  }
}

const MessageClass& TPMEmulatorListBox::StaticClass() {
  static const MessageClass kClass("TPMEmulatorListBox", &TWindow::StaticClass());
  return kClass;
}

std::int32_t TPMEmulatorListBox::Count() const { return static_cast<std::int32_t>(Menu->Items.size()); }

void TPMEmulatorListBox::SetSelected(std::int32_t index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index == selected_) return;
  selected_ = index;
  if (index >= 0) {
    if (index < top_) {
      SetTopIndex(index);
    } else {
      while (top_ < index && ItemRect(index).Bottom > ui::ClientRect(Window()).Bottom) SetTopIndex(top_ + 1);
    }
  }
  if (Window()) ui::InvalidateWindow(Window());
}

void TPMEmulatorListBox::SetTopIndex(std::int32_t index) {
  index = std::clamp(index, 0, std::max(Count() - 1, 0));
  if (index == top_) return;
  top_ = index;
  if (Window()) ui::InvalidateWindow(Window());
  if (Menu->Window()) ui::InvalidateWindow(Menu->Window());
}

TRect TPMEmulatorListBox::ItemRect(std::int32_t index) const {
  const TRect client = Window() ? ui::ClientRect(Window()) : TRect{};
  std::int32_t y = client.Top;
  if (index >= top_) {
    for (std::int32_t row = top_; row < index; ++row) y += Menu->RowHeight(row);
  } else {
    for (std::int32_t row = index; row < top_; ++row) y -= Menu->RowHeight(row);
  }
  return {client.Left, y, client.Right, y + Menu->RowHeight(index)};
}

std::int32_t TPMEmulatorListBox::LastFullyVisible() const {
  if (Count() == 0 || !Window()) return -1;
  const std::int32_t bottom = ui::ClientRect(Window()).Bottom;
  std::int32_t last = -1;
  for (std::int32_t index = top_; index < Count() && ItemRect(index).Bottom <= bottom; ++index) last = index;
  return last;
}

std::int32_t TPMEmulatorListBox::RowAtPoint(TPoint p) const {
  const std::int32_t last = LastFullyVisible();
  for (std::int32_t index = top_; index <= last; ++index) {
    const TRect r = ItemRect(index);
    if (r.Top > p.Y) break;
    if (r.Contains(p)) return index;
  }
  return -1;
}

void TPMEmulatorListBox::Paint(TDeviceContext& dc, TPaintInfo&) {
  if (!Window()) return;
  const TRect client = ui::ClientRect(Window());
  TConcreteStyler::FillBarBackground(dc, client, false, true, kRowPlainState);
  for (std::int32_t index = top_; index < Count(); ++index) {
    const TRect r = ItemRect(index);
    if (r.Top >= client.Bottom) break;
    Menu->DrawRow(dc, index, r, index == selected_);
  }
}

void TPMEmulatorListBox::SetHighlight(std::int32_t index) {
  TPopupMenuEmulator* root = Menu->RootMenu();
  if (index == -1 && selected_ >= 0) {
    // The pointer left the rows: the highlight goes back to the row of the current command.
    index = Menu->IndexOfCommand(root->CurrentCommand);
    if (index == -1 && root->SelectFirst) index = 0;
  }
  HotIndex = index;
  SetSelected(index);
  const TPMEmulatorDI* entry = Menu->GetItem(selected_);
  if (entry && !entry->Children.empty() && selected_ != OpenIndex && Menu->ContainsScreenPoint(ui::CursorPosition())) {
    OpenSubmenu(selected_);
  } else if (selected_ != OpenIndex && OpenIndex >= 0) {
    CloseSubmenu(OpenIndex);
  }
}

void TPMEmulatorListBox::OpenSubmenu(std::int32_t index) {
  TPMEmulatorDI* entry = Menu->GetItem(index);
  if (!entry || !entry->HasArrow || index == OpenIndex) return;
  if (OpenIndex >= 0) CloseSubmenu(OpenIndex);
  const TRect r = ItemRect(index);
  const TPoint corner = ui::ClientToScreen(Window(), {r.Right, r.Bottom});
  auto* submenu = new TPopupMenuEmulator(Menu);
  submenu->ParentMenu = Menu;
  submenu->ShowActive = Menu->ShowActive;
  submenu->CaptureMouse = Menu->CaptureMouse;
  submenu->SetCloseOnClick(CloseOnClick);
  submenu->ListBox->IsSubmenuList = true;
  submenu->OnDestroy = [entry](TPopupMenuEmulator&) { entry->Submenu = nullptr; };
  for (const auto& child : entry->Children) {
    submenu->AddItem(
        child->Text, child->Command,
        {.image = child->Image, .enabled = child->Enabled, .checked = child->Checked, .data = child->Data});
  }
  entry->Submenu = submenu;
  OpenIndex = index;
  TPopupMenuEmulator* root = Menu->RootMenu();
  submenu->Popup(corner.X, corner.Y, true, root->CurrentCommand, root->SelectFirst);
}

void TPMEmulatorListBox::CloseSubmenu(std::int32_t index) {
  if (index == OpenIndex) OpenIndex = -1;
  TPMEmulatorDI* entry = Menu->GetItem(index);
  if (!entry || !entry->HasArrow) return;
  if (TPopupMenuEmulator* submenu = std::exchange(entry->Submenu, nullptr)) {
    submenu->OnDestroy = nullptr;
    // Hidden now, freed once the current message is handled: its own handlers may be on the stack.
    submenu->Closing = true;
    if (submenu->Window()) ui::ShowWindow(submenu->Window(), ui::ShowCommand::Hide);
    submenu->Release();
  }
}

void TPMEmulatorListBox::ChooseRow(std::int32_t index) {
  ChosenCommand = -1;
  Chosen = false;
  TPMEmulatorDI* entry = Menu->GetItem(index);
  if (!entry || !entry->Enabled || entry->IsSeparator()) return;
  if (entry->StaysOpen) {
    if (!entry->NoToggle) entry->Checked = !entry->Checked;
    selected_ = -1;
    SetSelected(index);
    PassOn(entry->Command, false);
    return;
  }
  PassOn(entry->Command, true);
}

void TPMEmulatorListBox::PassOn(std::int32_t command, bool close) {
  if (IsSubmenuList && Menu->ParentMenu && Menu->ParentMenu->ListBox) {
    Menu->ParentMenu->ListBox->PassOn(command, close);
    return;
  }
  if (const ui::WindowHandle owner = Menu->OwnerWindow()) {
    ui::PostCommand(owner, {static_cast<std::uint16_t>(command), ui::CommandSource::Menu});
  }
  ChosenCommand = command;
  Chosen = true;
  if (close) Menu->RequestClose();
}

void TPMEmulatorListBox::MoveSelection(int step) {
  const std::int32_t count = Count();
  if (count == 0) return;
  std::int32_t index = selected_;
  for (std::int32_t tries = 0; tries < count; ++tries) {
    index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
    if (!Menu->GetItem(index)->IsSeparator()) {
      SetSelected(index);
      return;
    }
  }
}

namespace {

/// The list of the menu tree whose rows lie under a screen point: the deepest open submenu first.
TPMEmulatorListBox* ListAtScreenPoint(TPopupMenuEmulator& menu, TPoint screen) {
  for (const auto& entry : menu.Items) {
    if (entry->Submenu && entry->Submenu->Window() && ui::IsWindowVisible(entry->Submenu->Window())) {
      if (TPMEmulatorListBox* list = ListAtScreenPoint(*entry->Submenu, screen)) return list;
    }
  }
  if (menu.Window() && ScreenClientRect(menu.Window()).Contains(screen)) return menu.ListBox;
  return nullptr;
}

/// The event as the list under the pointer sees it, when that is another list of the tree.
TPMEmulatorListBox* Redirect(TPMEmulatorListBox& self, ui::TPointerEvent& event) {
  if (!self.Window() || ui::CaptureWindow() != self.Window()) return nullptr;
  const TPoint screen = ui::ClientToScreen(self.Window(), event.point);
  TPMEmulatorListBox* target = ListAtScreenPoint(*self.Menu->RootMenu(), screen);
  if (!target || target == &self || !target->Window()) return nullptr;
  event.point = ui::ScreenToClient(target->Window(), screen);
  return target;
}

}  // namespace

bool TPMEmulatorListBox::PointerEvent(const ui::TPointerEvent& event) {
  ui::TPointerEvent seen = event;
  if (TPMEmulatorListBox* target = Redirect(*this, seen)) return target->PointerEvent(seen);
  const TPoint p = event.point;
  if (event.action == ui::PointerAction::Move) {
    PointerMoved(p);
  } else if (event.IsPress(ui::kLeftButton)) {
    // A press on the rows chooses on its release; elsewhere it closes the menu and reaches what lies there.
    if (ui::ClientRect(Window()).Contains(p) || !CloseOnClick) return true;
    TPopupMenuEmulator* root = Menu->RootMenu();
    root->ReplayMouse = kReplayLeft;
    root->RequestClose();
  } else if (event.IsRelease(ui::kLeftButton)) {
    if (ui::ClientRect(Window()).Contains(p)) ChooseRow(selected_);
  } else if (event.IsPress(ui::kRightButton)) {
    if (!CloseOnClick) return true;
    TPopupMenuEmulator* root = Menu->RootMenu();
    root->ReplayMouse = kReplayRight;
    root->RequestClose();
  } else {
    return TWindow::PointerEvent(event);
  }
  return true;
}

void TPMEmulatorListBox::PointerMoved(TPoint p) {
  const TRect client = ui::ClientRect(Window());
  const bool beyond = p.Y < client.Top || p.Y >= client.Bottom;
  const bool beside = p.X < client.Left || p.X >= client.Right;
  if (beyond && !beside && ScrollTimer == 0) {
    ui::SetTimer(Window(), kMenuScrollTimerId, kMenuScrollPeriodMs);
    ScrollTimer = kMenuScrollTimerId;
  } else if (!beyond && ScrollTimer != 0) {
    ui::KillTimer(Window(), kMenuScrollTimerId);
    ScrollTimer = 0;
  }
  const std::int32_t row = beside ? -1 : RowAtPoint(p);
  if (row != HotIndex || row != selected_) SetHighlight(row);
}

bool TPMEmulatorListBox::KeyEvent(const ui::TKeyEvent& event) {
  if (event.action != ui::KeyAction::Press) return TWindow::KeyEvent(event);
  switch (event.key) {
    case ui::key::kReturn:
    case ui::key::kSpace:
      ChooseRow(selected_);
      return true;
    case ui::key::kEscape:
      Menu->RequestClose();
      return true;
    case ui::key::kLeft:
      if (IsSubmenuList) Menu->RequestClose();
      return true;
    case ui::key::kUp:
      MoveSelection(-1);
      return true;
    case ui::key::kDown:
      MoveSelection(1);
      return true;
    case ui::key::kRight:
      if (const TPMEmulatorDI* entry = Menu->GetItem(selected_); entry && entry->HasArrow) {
        CloseSubmenu(selected_);
        OpenSubmenu(selected_);
      }
      return true;
    default:
      return TWindow::KeyEvent(event);
  }
}

// The mouse going to another window of the same menu tree is no reason to close.
void TPMEmulatorListBox::CaptureLost() {
  if (!Menu || Menu->Closing) return;
  const ui::WindowHandle next = ui::CaptureWindow();
  if (next == Window() || Menu->RootMenu()->OwnsWindow(next)) return;
  if (Menu->RootMenu()->CaptureMouse) Menu->RootMenu()->RequestClose();
}

void TPMEmulatorListBox::TimerEvent(const ui::TTimerEvent& event) {
  if (event.id == kMenuScrollTimerId) {
    AutoScroll();
  } else if (event.id == kMenuWatchTimerId) {
    WatchPresses();
  } else {
    TWindow::TimerEvent(event);
  }
}

void TPMEmulatorListBox::AutoScroll() {
  const TPoint p = ui::ScreenToClient(Window(), ui::CursorPosition());
  const TRect client = ui::ClientRect(Window());
  bool scrolled = false;
  if (p.Y < client.Top && top_ > 0) {
    SetTopIndex(top_ - 1);
    scrolled = true;
  } else if (p.Y >= client.Bottom && LastFullyVisible() < Count() - 1) {
    SetTopIndex(top_ + 1);
    scrolled = true;
  }
  if (!scrolled) {
    ui::KillTimer(Window(), kMenuScrollTimerId);
    ScrollTimer = 0;
  }
}

// A menu that holds no mouse capture sees no press elsewhere: it looks for one on each tick.
void TPMEmulatorListBox::WatchPresses() {
  TPopupMenuEmulator* root = Menu->RootMenu();
  const std::uint64_t releases = ui::LeftButtonUpCount();
  const bool pressed =
      releases != releasesSeen_ || ui::IsKeyDown(ui::key::kLButton) || ui::IsKeyDown(ui::key::kRButton);
  releasesSeen_ = releases;
  if (pressed && CloseOnClick && !root->ContainsScreenPoint(ui::CursorPosition())) root->RequestClose();
}

}  // namespace ventrolo
