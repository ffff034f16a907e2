#include "controls/toolbar/base_toolbar.h"

#include "controls/toolbar/help_line_host.h"

#include "controls/lists/list_messages.h"
#include "controls/lists/popup_menu.h"

#include <algorithm>

#include "base/prompt.h"
#include "base/settings.h"
#include "controls/toolbar/multiple_check_button.h"
#include "controls/toolbar/popup_toolbar.h"
#include "controls/toolbar/toolbar_messages.h"
#include "owl/help_routing.h"
#include "platform/ui/application.h"
#include "platform/ui/geometry.h"
#include "platform/ui/tool_tip.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/look_colors.h"
#include "system/folders.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

/// The direction values of the look's element fill for horizontal and vertical bars.
constexpr std::uint8_t kHorizontalFill = 1;
constexpr std::uint8_t kVerticalFill = 0;
constexpr std::int32_t kAlignExtra = 7;
constexpr std::string_view kStyleValue = "Style";
constexpr std::string_view kProhibitedValue = "Prohibited";
constexpr std::string_view kCellValue = "Cell";
constexpr std::string_view kShowFlatCmdValue = "ShowFlatCmd";

bool frameOption = false;

/// The timer that shows the hint of the tool under the mouse once the mouse rests there.
constexpr std::uintptr_t kHintTimerId = 9;
constexpr int kHintDelayMs = 500;
/// The hint stands this far below the cursor.
constexpr std::int32_t kHintOffset = 20;

// The customise menu. The entry of a button carries the button's command as its data.
constexpr std::string_view kResetEntryText = "Reset the buttons";
constexpr std::string_view kLayoutEntryText = "Keep the buttons in one row";
constexpr std::string_view kGrayScaleEntryText = "Grey pictures";
constexpr std::string_view kColoredHilightEntryText = "Coloured highlight";
constexpr std::string_view kFrameEntryText = "Flat buttons";
constexpr std::string_view kResetQuestion = "Show the buttons of this toolbar as they were at first?";

std::uint16_t LowCommand(const TTool& tool) { return static_cast<std::uint16_t>(tool.GetCommand() & 0xFFFF); }

/// Every window of the program draws again, so that all toolbars show a changed shared option.
void RepaintAllWindows() {
  for (const ui::WindowHandle top : ui::TopLevelWindows()) {
    ui::InvalidateWindow(top);
    for (const ui::WindowHandle child : ui::ChildWindows(top)) ui::InvalidateWindow(child);
  }
}

}  // namespace

TBaseToolbar::TBaseToolbar(Control* parent, const TResId& resName, TPlacement placement)
    : TWindow(parent, ""), Placement(placement), ResName(resName) {
  SetStyle(ui::WindowFrame(parent ? ui::FrameKind::Child : ui::FrameKind::TopLevel,
                           {ui::FrameOption::Visible, ui::FrameOption::ClipSiblings}));
  SetBounds({-1, -1, -1 + ArrangedWidth, -1 + ArrangedHeight});
  SetShowHint(true);
}

TGraphToolbar::TGraphToolbar(Control* parent, const TResId& resName, TPlacement placement)
    : TBaseToolbar(parent, resName, placement) {
  SetStyle(GetStyle().Without(ui::FrameOption::Visible));
}

TBaseToolbar::~TBaseToolbar() {
  ClosePopup();
  if (CustomizeMenu) {
    ui::HideToolTip();
    CustomizeMenu->Close();
  }
  FreeTail();
  OverflowTools.clear();
  HoverTool = HotTool = CapturedTool = nullptr;
  // Tools reach back into the bar while they go, so they go while it is whole.
  while (!Tools.IsEmpty()) FreeTool(Tools.Count() - 1);
  styler_.reset();
}

const MessageClass& TBaseToolbar::StaticClass() {
  static const MessageClass kClass("TBaseToolbar", &TWindow::StaticClass());
  return kClass;
}

bool TBaseToolbar::IsOverflowed(const TTool* tool) const {
  return std::find(OverflowTools.begin(), OverflowTools.end(), tool) != OverflowTools.end();
}

TToolbarStyler& TBaseToolbar::GetStyler() {
  if (!styler_) styler_ = CreateStyler();
  return *styler_;
}

std::unique_ptr<TToolbarStyler> TBaseToolbar::CreateStyler() { return std::make_unique<TToolbarStyler>(); }

bool TBaseToolbar::FrameOption() { return frameOption; }

bool TBaseToolbar::ShowsFrameCommand() {
  return UserRegReadBoolDef(std::string(kToolBarsKey), kShowFlatCmdValue, false);
}

bool TBaseToolbar::SwitchSharedOption(std::uint16_t command) {
  switch (command) {
    case kCmdFrameOption:
      frameOption = !frameOption;
      UserRegWriteBool(std::string(kToolBarsKey), kCellValue, frameOption);
      RepaintAllWindows();
      return true;
    case kCmdGrayScale:
    case kCmdColoredHilight: {
      TToolbarOptions options = TConcreteStyler::GetToolbarOptions();
      if (command == kCmdGrayScale) {
        options.GrayScale = !options.GrayScale;
      } else {
        options.ColoredHilight = !options.ColoredHilight;
      }
      TConcreteStyler::SetToolbarOptions(options);
      RepaintAllWindows();
      return true;
    }
    default:
      return false;
  }
}

void TBaseToolbar::ReadFrameOption() {
  const std::string key(kToolBarsKey);
  bool value = frameOption;
  if (UserRegReadBool(key, kCellValue, value)) frameOption = value;
  if (!UserRegReadBoolDef(key, kShowFlatCmdValue, false)) frameOption = false;
}

void TBaseToolbar::FreeTool(int index) {
  TTool* tool = Tools.At(index);
  if (!tool) return;
  // The chevron window may be showing the tool.
  ClosePopup();
  tool->BeforeRemove();
  ForgetTool(tool);
  Tools.AtFree(index);
}

void TBaseToolbar::ForgetTool(const TTool* tool) {
  if (HoverTool == tool) HoverTool = nullptr;
  if (HotTool == tool) HotTool = nullptr;
  if (CapturedTool == tool) CapturedTool = nullptr;
  OverflowTools.erase(std::remove(OverflowTools.begin(), OverflowTools.end(), tool), OverflowTools.end());
}

std::unique_ptr<TTool> TBaseToolbar::CreateTool(int, TPoint pos, const TToolRecord& record) {
  switch (KindOfRecord(record.Kind)) {
    case TToolRecordKind::Spacer:
      return std::make_unique<TToolSpacer>(this, static_cast<std::int16_t>(record.Id), pos.X, pos.Y);
    case TToolRecordKind::Button:
      return std::make_unique<TToolButton>(this, pos, record.Id, TBitmapArg::ById(record.Kind), record.Hint, false);
    case TToolRecordKind::CheckButton:
      return std::make_unique<TCheckButton>(this, pos, record.Id, TBitmapArg::ById(record.Kind), record.Hint, false);
    case TToolRecordKind::GroupButton:
      return std::make_unique<TGroupButton>(this, pos, record.Id, record.Kind, record.Hint);
    case TToolRecordKind::DropDown:
      return std::make_unique<TMultipleCheckButton>(this, pos, TResId(record.Id), false);
    case TToolRecordKind::RememberedDropDown:
      return std::make_unique<TMultipleCheckButton>(this, pos, TResId(record.Id), true);
  }
  return nullptr;
}

void TBaseToolbar::LoadTools() {
  LoadState();
  TPoint pos{MarginLeft, MarginTop};
  const std::optional<std::string_view> data =
      ResName.IsEmpty()
          ? std::nullopt
          : sys::FindResource(sys::ResourceKey(kToolbarResourceType),
                              ResName.IsName() ? sys::ResourceKey(ResName.Name()) : sys::ResourceKey(ResName.Int()));
  if (data) {
    int index = 0;
    for (const TToolRecord& record : ReadToolRecords(*data)) {
      std::unique_ptr<TTool> tool;
      try {
        tool = CreateTool(++index, pos, record);
      } catch (const EFail&) {
        continue;
      }
      if (!tool) continue;
      TTool& placed = *tool;
      PlaceTool(pos, placed);
      Tools.Push(std::move(tool));
      ApplyProhibited(placed, false);
    }
  }
  HideRedundantSpacers();
  ArrangedHeight += MarginBottom;
  ArrangedWidth += MarginRight;
}

void TBaseToolbar::PlaceTool(TPoint& pos, TTool& tool) {
  if (tool.Hidden) return;
  if (IsHorizontal()) {
    pos.X += tool.GetWidth();
    ArrangedHeight = std::max(ArrangedHeight, tool.GetHeight());
  } else {
    pos.Y += tool.GetHeight();
    ArrangedWidth = std::max(ArrangedWidth, tool.GetWidth());
  }
}

void TBaseToolbar::ReplaceAllTools() {
  TPoint pos{MarginLeft, MarginTop};
  for (TTool* tool : Tools) {
    tool->SetOrigin(pos.X, pos.Y);
    PlaceTool(pos, *tool);
  }
}

void TBaseToolbar::SetAlign(TPlacement placement) {
  if (placement == Placement) return;
  Placement = placement;
  ArrangedHeight = ArrangedWidth = kInitialArrangedSize;
  ReplaceAllTools();
  ArrangedWidth += kAlignExtra;
  ArrangedHeight += kAlignExtra;
  SetBounds({-1, -1, -1 + ArrangedWidth, -1 + ArrangedHeight});
}

void TBaseToolbar::InsertTool(std::unique_ptr<TTool> tool, int index, bool redraw) {
  if (!tool) return;
  TTool& inserted = *tool;
  if (index < 0 || index >= Tools.Count()) {
    TPoint pos{MarginLeft, MarginTop};
    for (TTool* each : Tools) {
      each->SetOrigin(pos.X, pos.Y);
      PlaceTool(pos, *each);
    }
    inserted.SetOrigin(pos.X, pos.Y);
    Tools.Push(std::move(tool));
  } else {
    Tools.AtInsert(index, std::move(tool));
    ReplaceAllTools();
  }
  ApplyProhibited(inserted, true);
  if (redraw) UpdateLayout();
}

std::unique_ptr<TTool> TBaseToolbar::InsertToolAfterCommand(std::int32_t command, std::unique_ptr<TTool> tool,
                                                            bool redraw) {
  const TTool* after = FindToolByCommand(command);
  if (!after || !tool) return tool;
  TTool& inserted = *tool;
  Tools.AtInsert(Tools.IndexOf(after) + 1, std::move(tool));
  ApplyProhibited(inserted, true);
  ReplaceAllTools();
  if (redraw) UpdateLayout();
  return nullptr;
}

void TBaseToolbar::ClearTools() {
  while (!Tools.IsEmpty()) FreeTool(Tools.Count() - 1);
  ClearImagesIfUnused();
}

void TBaseToolbar::RemoveTool(TTool* tool, bool redraw) {
  const int index = tool ? Tools.IndexOf(tool) : -1;
  if (index < 0) return;
  FreeTool(index);
  ReplaceAllTools();
  if (redraw) UpdateLayout();
}

void TBaseToolbar::RemoveToolByCommand(std::int32_t command, bool redraw) {
  RemoveTool(FindToolByCommand(command), redraw);
}

void TBaseToolbar::RemoveAllTools() {
  for (int index = Tools.Count(); index-- > 0;) RemoveTool(Tools.At(index), false);
  ClearImagesIfUnused();
  UpdateLayout();
}

void TBaseToolbar::RemoveToolsInRange(std::uint16_t first, std::uint16_t count) {
  for (int index = Tools.Count(); index-- > 0;) {
    TTool* tool = Tools.At(index);
    const std::uint32_t command = LowCommand(*tool);
    if (command >= first && command < static_cast<std::uint32_t>(first) + count) RemoveTool(tool, false);
  }
  ClearImagesIfUnused();
  UpdateLayout();
}

void TBaseToolbar::ClearImagesIfUnused() {
  if (Tools.IsEmpty()) Images.Clear();
}

void TBaseToolbar::Setup(const TResId& resName, bool redraw) {
  ClearTools();
  HoverTool = HotTool = CapturedTool = nullptr;
  ResName = resName;
  ArrangedWidth = ArrangedHeight = kInitialArrangedSize;
  LoadTools();
  if (redraw) UpdateLayout();
}

int TBaseToolbar::CountVisibleTools() const {
  int count = 0;
  for (const TTool* tool : Tools) count += tool->Hidden ? 0 : 1;
  return count;
}

TPoint TBaseToolbar::ToolsExtent() const {
  TPoint size{0, 0};
  for (const TTool* tool : Tools) {
    if (IsHorizontal()) {
      size.X += tool->GetWidth();
      size.Y = std::max(size.Y, tool->GetHeight());
    } else {
      size.Y += tool->GetHeight();
      size.X = std::max(size.X, tool->GetWidth());
    }
  }
  return size;
}

std::int32_t TBaseToolbar::BandThickness() const {
  const TPoint size = ToolsExtent();
  return IsHorizontal() ? size.Y : size.X;
}

TTool* TBaseToolbar::FindToolByCommand(std::int32_t command) const {
  for (TTool* tool : Tools) {
    if (tool->HasCommand(command)) return tool;
  }
  return nullptr;
}

TTool* TBaseToolbar::FindSubTool(std::int32_t command) const {
  for (TTool* tool : Tools) {
    if (TTool* found = tool->FindByCommand(command)) return found;
  }
  return nullptr;
}

TGroupButton* TBaseToolbar::FindCheckedInGroup(std::uint16_t group) const {
  for (TTool* tool : Tools) {
    auto* button = dynamic_cast<TGroupButton*>(tool);
    if (button && button->Group == group && button->Down) return button;
  }
  return nullptr;
}

void TBaseToolbar::EnableCommand(std::int32_t command, bool enable) {
  if (TTool* tool = FindToolByCommand(command)) tool->SetEnabled(enable);
}

void TBaseToolbar::CheckCommand(std::int32_t command, bool check) {
  if (TTool* tool = FindToolByCommand(command)) tool->SetChecked(check);
}

void TBaseToolbar::EnableAll(bool enable) {
  for (TTool* tool : Tools) tool->SetEnabled(enable);
}

void TBaseToolbar::UncheckAll() {
  for (TTool* tool : Tools) tool->SetChecked(false);
}

void TBaseToolbar::SetCheckHandler(std::int32_t command, TCanToggle handler) {
  auto* button = dynamic_cast<TCheckButton*>(FindToolByCommand(command));
  if (!button) return;
  if (auto* multiple = dynamic_cast<TMultipleCheckButton*>(button); multiple && multiple->DropDown) {
    multiple->DropDown->SetCheckHandler(command, handler);
  }
  button->OnCanToggle = std::move(handler);
}

void TBaseToolbar::InvalidateCommand(std::uint16_t linkId, bool) {
  if (!Window() || linkId == 0) return;
  for (const TTool* tool : Tools) {
    if (tool->LinkId == linkId) ui::InvalidateRect(Window(), tool->GetBounds());
  }
}

void TBaseToolbar::EndUpdate(bool relayout) {
  if (--UpdateLock <= 0) {
    UpdateLock = 0;
    if (Window()) ui::InvalidateWindow(Window());
  }
  if (relayout) UpdateLayout();
}

void TBaseToolbar::UpdateLayout() {
  if (UpdateLock <= 0) RequestHostLayout();
}

IBarHost* TBaseToolbar::FindBarHost() const {
  if (!Window()) return nullptr;
  for (ui::WindowHandle window = ui::ParentOf(Window()); window; window = ui::ParentOf(window)) {
    if (auto* host = dynamic_cast<IBarHost*>(ui::ControlOfWindow(window))) return host;
  }
  return nullptr;
}

bool TBaseToolbar::RequestHostLayout() {
  if (!Window()) return false;
  ui::InvalidateWindow(Window());
  IBarHost* host = FindBarHost();
  if (!host) return false;
  host->RelayoutBars();
  return true;
}

void TBaseToolbar::SetNoCustomize(bool value) {
  if (value == NoCustomize) return;
  NoCustomize = value;
  UpdateOptionsButton();
}

void TBaseToolbar::SetCellMode(bool value) {
  if (value == CellMode) return;
  CellMode = value;
  UpdateLayout();
  SaveState();
}

bool TBaseToolbar::HideTrailingSpacers(bool& flag) {
  bool changed = false;
  for (int index = Tools.Count(); index-- > 0;) {
    TTool* tool = Tools.At(index);
    if (dynamic_cast<TToolSpacer*>(tool)) {
      changed = changed || tool->Hidden != flag;
      tool->Hidden = flag;
      flag = true;
    } else {
      flag = flag && tool->Hidden;
    }
  }
  return changed;
}

bool TBaseToolbar::HideLeadingSpacer() {
  for (TTool* tool : Tools) {
    if (tool->Hidden) continue;
    if (dynamic_cast<TToolSpacer*>(tool)) tool->Hidden = true;
    return true;
  }
  return false;
}

bool TBaseToolbar::HideRedundantSpacers() {
  bool flag = true;
  HideTrailingSpacers(flag);
  return HideLeadingSpacer();
}

void TBaseToolbar::ResetOverflow() {
  OverflowTools.clear();
  ShowTailButton(kTailChevron, false, {});
}

void TBaseToolbar::Overflow(const TRect& rect, TTool& tool) {
  ShowTailButton(kTailChevron, true, rect);
  OverflowTools.push_back(&tool);
  if (!Tail) return;
  const TRect tail = Tail->GetBounds();
  // The tools that the chevron covers go with the overflow too.
  for (int index = Tools.IndexOf(&tool); index-- > 0;) {
    TTool* before = Tools.At(index);
    if (before->Hidden) continue;
    if (IntersectRect(before->GetBounds(), tail).IsEmpty()) break;
    if (!IsOverflowed(before)) OverflowTools.insert(OverflowTools.begin(), before);
  }
}

void TBaseToolbar::FreeTail() {
  if (!Tail) return;
  ForgetTool(Tail.get());
  for (const auto& button : Tail->Buttons) {
    if (button) ForgetTool(button.get());
  }
  Tail.reset();
}

void TBaseToolbar::ShowTailButton(int index, bool show, const TRect& rect) {
  if (show && !Tail) Tail = std::make_unique<TTBTailTool>(this);
  if (!Tail) return;
  if (!show && Tail->Buttons[static_cast<std::size_t>(index)]) {
    ForgetTool(Tail->Buttons[static_cast<std::size_t>(index)].get());
    if (HoverTool == Tail.get()) ClearHover();
  }
  if (!Tail->UpdateTailButton(index, show)) {
    FreeTail();
    return;
  }
  if (!show) return;
  if (IsHorizontal()) {
    Tail->SetOrigin(rect.Width() - Tail->GetWidth() - 2, MarginTop);
  } else {
    Tail->SetOrigin(MarginLeft, rect.Height() - Tail->GetHeight() - 2);
  }
}

void TBaseToolbar::UpdateOptionsButton() {
  const bool show = !NoCustomize && !Tools.IsEmpty();
  const TPoint extent = ToolsExtent();
  ShowTailButton(kTailOptions, show, show ? TRect{0, 0, extent.X, extent.Y} : TRect{});
}

void TBaseToolbar::ShowChevron(bool show) {
  if (!show) {
    ClosePopup();
    return;
  }
  if (Chevron || OverflowTools.empty() || !Window()) return;
  ClearHover();
  ui::KillTimer(Window(), kHintTimerId);
  ui::HideToolTip();
  auto* menu = new TPopupMenuEmulator(this);
  bool separate = false;
  for (TTool* tool : VisibleOverflow()) {
    if (dynamic_cast<const TToolSpacer*>(tool)) {
      separate = !menu->Items.empty();
      continue;
    }
    auto* button = dynamic_cast<TToolButton*>(tool);
    if (!button || tool->Hidden) continue;
    if (std::exchange(separate, false)) menu->AddSeparator();
    auto* multiple = dynamic_cast<TMultipleCheckButton*>(button);
    if (!multiple || multiple->DropDownToolCount() <= 1) {
      menu->AddItem(button->GetHint(), button->Command,
                    {.image = button->Image, .enabled = button->Enabled, .checked = button->Down});
      continue;
    }
    // A drop-down button lists its choices in a submenu named after the choice it shows.
    for (TTool* choice : multiple->DropDown->Tools) {
      const auto* option = dynamic_cast<const TToolButton*>(choice);
      if (!option) continue;
      menu->AddItem(button->GetHint() + "\\" + option->GetHint(), option->Command,
                    {.image = option->Image,
                     .enabled = button->Enabled,
                     .checked = button->Down && option->Command == button->Command});
    }
  }
  if (menu->Items.empty()) {
    delete menu;
    return;
  }
  menu->OnChoose = [this](const TPMEmulatorDI& entry) { ChooseOverflowTool(entry.Command); };
  Chevron = menu;
  TRect at = Tail && Tail->Buttons[kTailChevron] ? Tail->Buttons[kTailChevron]->GetBounds() : TRect{};
  const TPoint corner = IsHorizontal() ? TPoint{at.Left, Placement == TPlacement::Bottom ? at.Top : at.Bottom}
                                       : TPoint{Placement == TPlacement::Right ? at.Left : at.Right, at.Top};
  const TPoint screen = ui::ClientToScreen(Window(), corner);
  menu->Popup(screen.X, screen.Y, Placement == TPlacement::Bottom, -1, false);
}

void TBaseToolbar::ClosePopup() {
  if (TPopupMenuEmulator* menu = std::exchange(Chevron, nullptr)) menu->Close();
}

std::vector<TTool*> TBaseToolbar::VisibleOverflow() const {
  const auto usable = [this](const TTool* tool) {
    return !dynamic_cast<const TToolSpacer*>(tool) && Tools.IndexOf(tool) >= 0;
  };
  auto first = std::find_if(OverflowTools.begin(), OverflowTools.end(), usable);
  auto last = std::find_if(OverflowTools.rbegin(), OverflowTools.rend(), usable).base();
  std::vector<TTool*> tools;
  for (auto it = first; it < last; ++it) {
    if (Tools.IndexOf(*it) >= 0) tools.push_back(*it);
  }
  return tools;
}

void TBaseToolbar::ChooseOverflowTool(std::int32_t command) {
  const ui::WindowHandle target = CommandTargetWindow();
  for (TTool* tool : Tools) {
    auto* multiple = dynamic_cast<TMultipleCheckButton*>(tool);
    if (multiple && multiple->DropDownToolCount() > 1) {
      if (auto* choice = dynamic_cast<TToolButton*>(multiple->DropDown->FindToolByCommand(command))) {
        multiple->SelectTool(*choice, true);
        return;
      }
    } else if (auto* button = dynamic_cast<TToolButton*>(tool); button && button->Command == command) {
      button->Activate(target);
      return;
    }
  }
}

void TBaseToolbar::ArrangeInRect(const TRect& rect) {
  ResetOverflow();
  TPoint pos{MarginLeft, MarginTop};
  ArrangedHeight = ArrangedWidth = 0;
  for (TTool* tool : Tools) {
    tool->SetOrigin(pos.X, pos.Y);
    PlaceTool(pos, *tool);
  }
  const std::int32_t rowHeight = ArrangedHeight;
  const std::int32_t columnWidth = ArrangedWidth;
  pos = {MarginLeft, MarginTop};
  ArrangedHeight = ArrangedWidth = 0;
  bool overflowing = false;
  for (TTool* tool : Tools) {
    if (overflowing) {
      OverflowTools.push_back(tool);
    } else if (tool->Hidden) {
      tool->SetOrigin(pos.X, pos.Y);
      continue;
    } else if (IsHorizontal() && pos.X + tool->GetWidth() >= rect.Width() - MarginLeft) {
      if (CellMode) {
        pos.Y += rowHeight + MarginBottom;
        pos.X = MarginLeft;
      } else {
        Overflow(rect, *tool);
        overflowing = true;
      }
    } else if (!IsHorizontal() && pos.Y + tool->GetHeight() >= rect.Height() - MarginTop) {
      if (CellMode) {
        pos.X += columnWidth + MarginRight;
        pos.Y = MarginTop;
      } else {
        Overflow(rect, *tool);
        overflowing = true;
      }
    }
    tool->SetOrigin(pos.X, pos.Y);
    PlaceTool(pos, *tool);
  }
  if (IsHorizontal()) {
    ArrangedWidth = pos.X;
    if (pos.Y != MarginTop) ArrangedHeight = pos.Y + rowHeight;
  } else {
    ArrangedHeight = pos.Y;
    if (pos.X != MarginLeft) ArrangedWidth = pos.X + columnWidth;
  }
  if (Tail && OverflowTools.empty()) Tail->SetOrigin(pos.X, pos.Y);
  ArrangedWidth += MarginRight;
  ArrangedHeight += MarginBottom;
}

void TBaseToolbar::DockInRect(TRect& rect) {
  TRect area = rect;
  if (area.Bottom <= area.Top) {
    NoRoom = true;
    return;
  }
  std::vector<TRect> before;
  int hiddenCount = 0;
  for (const TTool* tool : Tools) {
    before.push_back(tool->GetBounds());
    if (tool->Hidden) ++hiddenCount;
  }
  const std::size_t overflowBefore = OverflowTools.size();
  const TRect tailBefore = Tail ? Tail->GetBounds() : TRect{};
  const std::int32_t oldWidth = ArrangedWidth;
  const std::int32_t oldHeight = ArrangedHeight;
  const TRect full = area;
  ArrangeInRect(area);
  TPoint origin{area.Left, area.Top};
  switch (Placement) {
    case TPlacement::Top:
      area.Top += ArrangedHeight;
      break;
    case TPlacement::Bottom:
      origin = {area.Left, area.Bottom - ArrangedHeight};
      area.Bottom -= ArrangedHeight;
      break;
    case TPlacement::Right:
      origin = {area.Right - ArrangedWidth, area.Top};
      area.Right -= ArrangedWidth;
      break;
    case TPlacement::Left:
      area.Left += ArrangedWidth;
      break;
  }
  bool changed = OverflowTools.size() != overflowBefore || hiddenCount != LastHiddenCount || NoRoom;
  for (int index = 0; !changed && index < Tools.Count(); ++index) {
    changed = Tools.At(index)->GetBounds() != before[static_cast<std::size_t>(index)];
  }
  if (IsHorizontal()) {
    ArrangedWidth = full.Width();
    if (ArrangedWidth != oldWidth && Window()) {
      ui::InvalidateRect(Window(),
                         {std::min(ArrangedWidth, oldWidth) - 1, 0, std::max(ArrangedWidth, oldWidth), ArrangedHeight});
    }
  } else {
    ArrangedHeight = full.Height();
    if (ArrangedHeight != oldHeight && Window()) {
      ui::InvalidateRect(
          Window(), {0, std::min(ArrangedHeight, oldHeight) - 1, ArrangedWidth, std::max(ArrangedHeight, oldHeight)});
    }
  }
  const TRect tailAfter = Tail ? Tail->GetBounds() : TRect{};
  if (changed && Window()) {
    ui::InvalidateWindow(Window());
  } else if (tailAfter != tailBefore && Window()) {
    if (!tailBefore.IsEmpty()) ui::InvalidateRect(Window(), tailBefore);
    if (!tailAfter.IsEmpty()) ui::InvalidateRect(Window(), tailAfter);
  }
  LastHiddenCount = hiddenCount;
  NoRoom = area.Bottom <= area.Top;
  SetBounds({origin.X, origin.Y, origin.X + ArrangedWidth, origin.Y + ArrangedHeight});
  rect = area;
}

TTool* TBaseToolbar::ToolAtCursor(TPoint p, bool mustBeEnabled, bool mustHaveHint) const {
  TTool* found = nullptr;
  if (Tail && !Tail->Hidden && Tail->ContainsPoint(p)) found = Tail.get();
  for (TTool* tool : Tools) {
    if (found) break;
    if (!tool->Hidden && !IsOverflowed(tool) && tool->ContainsPoint(p)) {
      found = tool;
      break;
    }
  }
  if (found && mustHaveHint && found->GetHint().empty()) return nullptr;
  if (found && mustBeEnabled && !found->IsEnabled()) return nullptr;
  return found;
}

std::optional<std::string> TBaseToolbar::ToolHintAt(TPoint p) const {
  const TTool* tool = ToolAtCursor(p, false, false);
  if (!tool || tool->GetHint().empty()) return std::nullopt;
  return tool->GetHint();
}

bool TBaseToolbar::CanTrackHot() {
  const WinControl* parent = Parent();
  return !CapturedTool && parent && parent->HandleAllocated() && ui::IsWindowVisible(parent->HandleIfAllocated());
}

void TBaseToolbar::ClearHover() {
  TTool* old = HoverTool;
  HoverTool = nullptr;
  if (old) old->MouseLeave();
}

void TBaseToolbar::TrackHover(TPoint p) {
  TTool* tool = CapturedTool ? nullptr : ToolAtCursor(p, true, false);
  // The tail's sub-buttons need every move.
  if (tool == HoverTool && (!tool || tool != Tail.get())) return;
  TTool* old = HoverTool;
  HoverTool = tool;
  if (old) old->MouseLeave();
  if (!tool) return;
  tool->MouseEnter(p);
  if (!hoverTimer_ && Window()) {
    ui::SetTimer(Window(), kHoverTimerId, kHoverTimerPeriodMs);
    hoverTimer_ = true;
  }
}

void TBaseToolbar::ShowCommandHelp(const TTool* tool) {
  IHelpLineHost* main = HelpLineHost();
  if (tool) {
    const std::int32_t command = tool->GetCommand();
    if (command == 0 || !main) return;
    main->ShowCommandHint(static_cast<std::uint16_t>(command));
    if (ventrolo::GetHelpContext() == 0 && BarHelpContext != 0) ventrolo::SetHelpContext(BarHelpContext, HelpFile);
  } else if (BarHelpContext != 0) {
    ventrolo::SetHelpContext(BarHelpContext, HelpFile);
  } else if (main) {
    main->ShowCommandHint(0);
  }
}

void TBaseToolbar::LeftButtonDown(TPoint p) {
  ui::HideToolTip();
  ClearHover();
  CapturedTool = ToolAtCursor(p, true, false);
  if (CapturedTool) CapturedTool->MouseDown(p);
}

void TBaseToolbar::MouseMoved(TPoint p) {
  TrackHover(p);
  if (CapturedTool) CapturedTool->MouseMove(p);
  if (!CanTrackHot()) return;
  const TTool* old = HotTool;
  HotTool = ToolAtCursor(p, false, true);
  if (HotTool != old) {
    ui::HideToolTip();
    ShowCommandHelp(HotTool);
    ShowHintSoon();
  }
}

void TBaseToolbar::ShowHintSoon() {
  if (!Window()) return;
  ui::KillTimer(Window(), kHintTimerId);
  if (HotTool) ui::SetTimer(Window(), kHintTimerId, kHintDelayMs);
}

bool TBaseToolbar::MenuOpen() const {
  if (CustomizeMenu || Chevron) return true;
  for (const TTool* tool : Tools) {
    if (const auto* button = dynamic_cast<const TMultipleCheckButton*>(tool); button && button->ChoiceMenu) return true;
  }
  return false;
}

void TBaseToolbar::ShowHintNow() {
  if (!Window()) return;
  ui::KillTimer(Window(), kHintTimerId);
  const TPoint cursor = ui::CursorPosition();
  const TPoint client = ui::ScreenToClient(Window(), cursor);
  const std::optional<std::string> hint = ToolHintAt(client);
  if (!hint || CapturedTool || MenuOpen()) return;
  const TTool* tool = ToolAtCursor(client, false, true);
  ui::ShowToolTip(Window(), {cursor.X, cursor.Y + kHintOffset}, *hint, tool ? tool->GetBounds() : TRect{});
}

void TBaseToolbar::LeftButtonUp(TPoint p) {
  TTool* tool = CapturedTool;
  if (!tool) return;
  const ui::WindowHandle target = CommandTargetWindow();
  CapturedTool = nullptr;
  tool->MouseUp(target, p);
}

ui::WindowHandle TBaseToolbar::CommandTargetWindow() const {
  if (CommandTarget) return CommandTarget;
  return Parent() ? Parent()->HandleIfAllocated() : ui::WindowHandle();
}

void TBaseToolbar::HoverTimerTick() {
  if (!Window()) return;
  const TPoint cursor = ui::ScreenToClient(Window(), ui::CursorPosition());
  if (ui::ClientRect(Window()).Contains(cursor) && ui::IsWindowVisible(Window())) return;
  ui::KillTimer(Window(), kHoverTimerId);
  ui::KillTimer(Window(), kHintTimerId);
  hoverTimer_ = false;
  ui::HideToolTip();
  ClearHover();
  HotTool = nullptr;
  ShowCommandHelp(nullptr);
}

void TBaseToolbar::DestroyWindowHandle() {
  if (hoverTimer_ && Window()) ui::KillTimer(Window(), kHoverTimerId);
  if (Window()) ui::KillTimer(Window(), kHintTimerId);
  hoverTimer_ = false;
  TWindow::DestroyWindowHandle();
}

void TBaseToolbar::Paint(TDeviceContext& dc, TPaintInfo& info) {
  if (IsUpdating()) return;
  ReadFrameOption();
  FillBackground(dc);
  PaintBackground(dc);
  const TRect clip = dc.ClipBox();
  for (TTool* tool : Tools) {
    if (tool->Hidden || IsOverflowed(tool)) continue;
    TRect bounds = tool->GetBounds();
    ++bounds.Right;
    ++bounds.Bottom;
    if (!IntersectRect(bounds, clip).IsEmpty()) tool->Paint(dc, info);
  }
  if (Tail && !Tail->Hidden) Tail->Paint(dc, info);
}

void TBaseToolbar::PaintBackground(TDeviceContext& dc) {
  if (!Window()) return;
  TRect r = ui::ClientRect(Window());
  --r.Right;
  --r.Bottom;
  if (!DrawsBorderLine()) return;
  if (GetStyler().CustomDraw) {
    GetStyler().DrawBackground(dc, r);
    return;
  }
  const TDeviceStateGuard guard(dc);
  dc.SetPen({TDevicePenStyle::Solid, 0, TConcreteStyler::ShadowColor()});
  auto line = [&dc](TPoint from, TPoint to) {
    dc.MoveTo(from);
    dc.LineTo(to);
  };
  switch (Placement) {
    case TPlacement::Top:
      line({r.Right, r.Bottom}, {r.Left - 1, r.Bottom});
      break;
    case TPlacement::Bottom:
      line({r.Right, r.Top}, {r.Left - 1, r.Top});
      break;
    case TPlacement::Left:
      line({r.Right, r.Top}, {r.Right, r.Bottom + 1});
      break;
    case TPlacement::Right:
      line({r.Left, r.Top}, {r.Left, r.Bottom + 1});
      break;
  }
  if (!CellMode) return;
  if (IsHorizontal()) {
    const std::int32_t pitch = BandThickness() + MarginBottom;
    if (pitch == 0) return;
    const std::int32_t rows = (r.Bottom - r.Top + 1) / pitch - 1;
    for (std::int32_t i = 1; i <= rows; ++i) line({r.Right, i * pitch + r.Top - 1}, {r.Left, i * pitch + r.Top - 1});
  } else {
    const std::int32_t pitch = BandThickness() + MarginRight;
    if (pitch == 0) return;
    const std::int32_t columns = (r.Right - r.Left + 1) / pitch - 1;
    for (std::int32_t i = 1; i <= columns; ++i) {
      line({i * pitch + r.Left - 1, r.Bottom}, {i * pitch + r.Left - 1, r.Top});
    }
  }
}

std::optional<std::string> TBaseToolbar::GetStateKey() const {
  if (ResName.IsEmpty()) return std::nullopt;
  return std::string(kToolBarsKey) + sys::ProgramPath().stem().string() + "\\" + ResIdToStr(ResName);
}

void TBaseToolbar::LoadState() {
  const std::optional<std::string> key = GetStateKey();
  if (!key) return;
  CellMode = UserRegReadBoolDef(*key, kStyleValue, false);
  Prohibited.reset();
  std::string text;
  if (UserRegReadStr(*key, kProhibitedValue, text)) Prohibited = WinIdListFromText(text);
}

void TBaseToolbar::SaveState() {
  const std::optional<std::string> key = GetStateKey();
  if (!key) return;
  UserRegWriteBool(*key, kStyleValue, CellMode);
  TWinIDColl hidden;
  for (const TTool* tool : Tools) {
    if (tool->Hidden && dynamic_cast<const TToolButton*>(tool)) hidden.AddId(LowCommand(*tool));
  }
  UserRegWriteStr(*key, kProhibitedValue, TWinIDColl::ToText(&hidden));
}

void TBaseToolbar::ApplyProhibited(TTool& tool, bool relayout) {
  if (!Prohibited || Prohibited->IsEmpty() || !dynamic_cast<TToolButton*>(&tool)) return;
  if (const auto* multiple = dynamic_cast<const TMultipleCheckButton*>(&tool)) {
    bool any = false;
    if (multiple->DropDown) {
      for (const TTool* each : multiple->DropDown->Tools) any = any || Prohibited->Contains(TResId(LowCommand(*each)));
    }
    tool.Hidden = any;
  } else {
    tool.Hidden = Prohibited->Contains(TResId(LowCommand(tool)));
  }
  if (relayout) HideRedundantSpacers();
}

void TBaseToolbar::ResetHidden() {
  Prohibited = WinIdListFromText(DefaultProhibited);
  for (TTool* tool : Tools) {
    if (dynamic_cast<TToolSpacer*>(tool)) continue;
    tool->Hidden = Prohibited->Contains(TResId(LowCommand(*tool)));
  }
}

void TBaseToolbar::SetButtonHidden(std::int32_t command, bool hidden) {
  TTool* tool = FindToolByCommand(command);
  if (!tool || tool->Fixed) return;
  tool->Hidden = hidden;
  if (hidden && tool == HoverTool) ClearHover();
  HideRedundantSpacers();
  UpdateLayout();
  SaveState();
}

void TBaseToolbar::ApplyResetHidden() {
  ResetHidden();
  Prohibited.reset();
  AfterResetHidden();
  HideRedundantSpacers();
  UpdateLayout();
  SaveState();
}

void TBaseToolbar::FillBackground(TDeviceContext& dc) {
  if (!Window()) return;
  const TRect client = ui::ClientRect(Window());
  TConcreteStyler::FillElement(dc, client, IntersectRect(client, dc.ClipBox()),
                               IsHorizontal() ? kHorizontalFill : kVerticalFill, GetStyler().BackgroundElement);
}

bool TBaseToolbar::PointerEvent(const ui::TPointerEvent& event) {
  if (event.action == ui::PointerAction::Move) {
    MouseMoved(event.point);
  } else if (event.IsPress(ui::kLeftButton)) {
    LeftButtonDown(event.point);
  } else if (event.IsRelease(ui::kLeftButton)) {
    LeftButtonUp(event.point);
  } else if (event.IsPress(ui::kRightButton)) {
    ShowCustomizeMenu(event.point);
  } else {
    return TWindow::PointerEvent(event);
  }
  return true;
}

void TBaseToolbar::TimerEvent(const ui::TTimerEvent& event) {
  if (event.id == kHoverTimerId) {
    HoverTimerTick();
  } else if (event.id == kHintTimerId) {
    ShowHintNow();
  } else {
    TWindow::TimerEvent(event);
  }
}

bool TBaseToolbar::CommandEvent(const ui::TCommandEvent& event) {
  const std::uint16_t command = event.id;
  const bool ours = command == kCmdToggleCellLayout || command == kCmdResetHidden || command == kCmdFrameOption ||
                    command == kCmdGrayScale || command == kCmdColoredHilight ||
                    (CustomizeMenu && command == kCmdShowHideButton);
  if (!ours) return TWindow::CommandEvent(event);
  ApplyCustomizeCommand(command);
  return true;
}

void TBaseToolbar::FillCustomizeMenu(TPopupMenuEmulator& menu) const {
  for (const TTool* tool : Tools) {
    const auto* button = dynamic_cast<const TToolButton*>(tool);
    if (!button) continue;
    menu.AddToggleItem(
        tool->GetHint(), kCmdShowHideButton,
        {.image = button->Image, .enabled = !tool->Fixed, .checked = !tool->Hidden, .data = tool->GetCommand()});
  }
  menu.AddSeparator();
  menu.AddItem(kResetEntryText, kCmdResetHidden);
  menu.AddSeparator();
  menu.AddItem(kLayoutEntryText, kCmdToggleCellLayout, {.checked = !CellMode});
  const TToolbarOptions options = TConcreteStyler::GetToolbarOptions();
  if (options.Third != 0) {
    menu.AddSeparator();
    menu.AddToggleItem(kGrayScaleEntryText, kCmdGrayScale, {.checked = options.GrayScale != 0});
    menu.AddToggleItem(kColoredHilightEntryText, kCmdColoredHilight, {.checked = options.ColoredHilight != 0});
  }
  if (ShowsFrameCommand()) menu.AddToggleItem(kFrameEntryText, kCmdFrameOption, {.checked = !frameOption});
}

void TBaseToolbar::ShowCustomizeMenu(TPoint p) {
  if (NoCustomize || CustomizeMenu || !Window() || !FindBarHost()) return;
  ClearHover();
  ui::KillTimer(Window(), kHintTimerId);
  ui::HideToolTip();
  const TPoint screen = ui::ClientToScreen(Window(), p);
  auto* menu = new TPopupMenuEmulator(this);
  FillCustomizeMenu(*menu);
  CustomizeMenu = menu;
  menu->Popup(screen.X, screen.Y, false, -1, false);
}

void TBaseToolbar::ListClosed(const TPopupMenuEmulator* menu) {
  if (CustomizeMenu && menu == CustomizeMenu) CustomizeMenu = nullptr;
  if (Chevron && menu == Chevron) Chevron = nullptr;
}

void TBaseToolbar::ApplyMenuCheckMarks() {
  if (!CustomizeMenu) return;
  // Every click on a button's entry applies the check marks of the whole menu.
  for (const auto& item : CustomizeMenu->Items) {
    if (item->Data == 0 || item->Command != kCmdShowHideButton) continue;
    TTool* tool = FindToolByCommand(static_cast<std::int32_t>(item->Data));
    if (tool && !tool->Fixed && tool->Hidden == item->Checked) {
      SetButtonHidden(static_cast<std::int32_t>(item->Data), !item->Checked);
    }
  }
}

void TBaseToolbar::ApplyCustomizeCommand(std::uint16_t command) {
  switch (command) {
    case kCmdToggleCellLayout:
      ToggleCellMode();
      return;
    case kCmdResetHidden: {
      const int answer = MessageBoxFunc(static_cast<WindowId>(Window().Value()), kResetQuestion,
                                        LoadResStr(res::kCaptionQuestion), mb::kYesNo | mb::kIconQuestion);
      if (answer == mb::kIdYes) ApplyResetHidden();
      return;
    }
    default:
      if (SwitchSharedOption(command)) return;
      break;
  }
  if (command == kCmdShowHideButton) ApplyMenuCheckMarks();
}

void TBaseToolbar::DockIn(TRect& free, bool) {
  if (!Window()) return;
  if (Tools.IsEmpty()) {
    SetBounds({0, 0, 0, 0});
    return;
  }
  DockInRect(free);
}

}  // namespace ventrolo
