// The customising of a line: the customise menu, the hidden items and their settings, and the separators
// that would stand next to nothing.

#include <algorithm>

#include "base/prompt.h"
#include "base/settings.h"
#include "controls/lines/line_buttons.h"
#include "controls/lines/line_combo.h"
#include "controls/lines/line_messages.h"
#include "controls/lines/line_tail.h"
#include "controls/lines/line_toolbar.h"
#include "controls/lines/status_line.h"
#include "controls/lists/popup_menu.h"
#include "controls/toolbar/multiple_check_button.h"
#include "controls/toolbar/popup_toolbar.h"
#include "screen/look/concrete_styler.h"

namespace ventrolo {
namespace {

constexpr std::string_view kProhibitedValue = "Prohibited";
constexpr std::string_view kResetEntryText = "Show all controls";
constexpr std::string_view kResetQuestion = "Show every control and button of this line again?";
constexpr std::string_view kGrayScaleEntryText = "Grey pictures";
constexpr std::string_view kColoredHilightEntryText = "Coloured highlight";
constexpr std::string_view kFrameEntryText = "Flat buttons";
constexpr char kComboEntrySuffix = ':';

bool IsToggleEntry(const TStatusLine::TCustomizeEntry& entry) {
  return !entry.Separator && entry.Command == kCmdShowHideButton;
}

bool IsTail(const TSLControl* control) { return dynamic_cast<const TSLTailControl*>(control) != nullptr; }

std::string CommandKey(std::int32_t command) { return ResIdToStr(TResId(static_cast<std::uint16_t>(command))); }

}  // namespace

// Separators.

void TStatusLine::UpdateSpacers() {
  const auto pass = [](const std::vector<TSLControl*>& screenOrder) {
    bool previousHidden = true;
    for (auto it = screenOrder.rbegin(); it != screenOrder.rend(); ++it) {
      TSLControl* control = *it;
      if (dynamic_cast<TSLSpacer*>(control)) {
        control->SetHidden(0, previousHidden);
        previousHidden = true;
      } else if (auto* bar = dynamic_cast<TSLToolBarControl*>(control)) {
        if (bar->ToolBar->HideTrailingSpacers(previousHidden)) bar->RelayoutToolBar();
      } else {
        previousHidden = previousHidden && control->Hidden;
      }
    }
    for (TSLControl* control : screenOrder) {
      if (auto* bar = dynamic_cast<TSLToolBarControl*>(control)) {
        if (bar->ToolBar->HideLeadingSpacer()) {
          bar->RelayoutToolBar();
          return;
        }
      } else if (!control->Hidden) {
        if (dynamic_cast<TSLSpacer*>(control)) control->SetHidden(0, true);
        return;
      }
    }
  };
  pass(LeftControls);
  pass(std::vector<TSLControl*>(RightControls.rbegin(), RightControls.rend()));
}

// Hidden items.

void TStatusLine::ApplyProhibited(TSLControl* control, bool updateSeparators) {
  if (!control) return;
  if (auto* bar = dynamic_cast<TSLToolBarControl*>(control)) {
    for (TTool* tool : bar->ToolBar->Tools) {
      if (const auto* multiple = dynamic_cast<const TMultipleCheckButton*>(tool)) {
        bool any = false;
        if (multiple->DropDown) {
          for (const TTool* choice : multiple->DropDown->Tools) {
            any = any || Prohibited.Contains(TResId(static_cast<std::uint16_t>(choice->GetCommand())));
          }
        }
        tool->Hidden = any;
      } else if (dynamic_cast<const TToolButton*>(tool)) {
        tool->Hidden = Prohibited.Contains(TResId(static_cast<std::uint16_t>(tool->GetCommand())));
      }
    }
    bar->RelayoutToolBar();
  } else if (auto* command = dynamic_cast<TSLCommandControl*>(control)) {
    if (command->Command != 0) command->Hidden = Prohibited.Contains(TResId(command->Command));
  } else if (auto* combo = dynamic_cast<TSLComboControl*>(control)) {
    if (!combo->Hint().empty()) combo->Hidden = Prohibited.Contains(TResId::Named(combo->Hint()));
  }
  // A hidden control takes no place: its window goes at once, the others follow at the next arrangement.
  if (control->Hidden) control->SetVisible(false);
  if (updateSeparators) UpdateSpacers();
}

void TStatusLine::ApplyProhibitedAll() {
  for (TSLControl* control : AllControls()) ApplyProhibited(control, false);
  UpdateSpacers();
}

void TStatusLine::SaveState() {
  std::vector<TSLToolBarControl*> bars;
  for (TSLControl* control : AllControls()) {
    auto* bar = dynamic_cast<TSLToolBarControl*>(control);
    if (bar && !IsTail(bar) && !bar->ToolBar->ResName.IsEmpty()) bars.push_back(bar);
  }
  if (bars.empty()) return;
  const auto hiddenTools = [](const TSLToolBarControl& bar, std::vector<std::string>& items) {
    for (const TTool* tool : bar.ToolBar->Tools) {
      if (tool->Hidden && dynamic_cast<const TToolButton*>(tool)) items.push_back(CommandKey(tool->GetCommand()));
    }
  };
  const auto join = [](const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
      if (!text.empty()) text += '|';
      text += item;
    }
    return text;
  };
  std::vector<std::string> lineItems;
  for (TSLControl* control : AllControls()) {
    if (control == bars.front()) {
      hiddenTools(*bars.front(), lineItems);
    } else if (auto* command = dynamic_cast<TSLCommandControl*>(control)) {
      if (command->Hidden && command->Command != 0) lineItems.push_back(CommandKey(command->Command));
    } else if (auto* combo = dynamic_cast<TSLComboControl*>(control)) {
      if (combo->Hidden && !combo->Hint().empty()) lineItems.push_back(combo->Hint());
    }
  }
  for (const TSLToolBarControl* bar : bars) {
    const std::optional<std::string> key = bar->ToolBar->GetStateKey();
    if (!key) continue;
    std::vector<std::string> items;
    if (bar == bars.front()) {
      items = lineItems;
    } else {
      hiddenTools(*bar, items);
    }
    UserRegWriteStr(*key, kProhibitedValue, join(items));
  }
}

// The customise menu.

std::vector<TStatusLine::TCustomizeEntry> TStatusLine::CustomizeEntries() const {
  std::vector<TCustomizeEntry> entries;
  const auto toggle = [&entries](std::string text, bool fixed, bool hidden, std::uint16_t data,
                                 const TQORImageListItem* image = nullptr) {
    entries.push_back({.Text = std::move(text),
                       .Command = kCmdShowHideButton,
                       .Enabled = !fixed,
                       .Checked = !hidden,
                       .Data = data,
                       .Image = image});
  };
  std::vector<TSLControl*> controls = LeftControls;
  controls.insert(controls.end(), RightControls.begin(), RightControls.end());
  for (TSLControl* control : controls) {
    if (auto* bmp = dynamic_cast<TSLBmpButton*>(control)) {
      toggle(bmp->Hint(), bmp->Fixed, bmp->Hidden, bmp->Command, bmp->Image);
    } else if (auto* text = dynamic_cast<TSLTextButton*>(control)) {
      toggle(text->Hint().empty() ? text->Caption : text->Hint(), text->Fixed, text->Hidden, text->Command);
    } else if (auto* bar = dynamic_cast<TSLToolBarControl*>(control)) {
      for (const TTool* tool : bar->ToolBar->Tools) {
        const auto* button = dynamic_cast<const TToolButton*>(tool);
        if (!button) continue;
        toggle(tool->GetHint(), tool->Fixed, tool->Hidden, static_cast<std::uint16_t>(tool->GetCommand()),
               button->Image);
      }
    } else if (auto* combo = dynamic_cast<TSLComboControl*>(control)) {
      toggle(combo->Hint() + kComboEntrySuffix, combo->Fixed, combo->Hidden, 0);
    }
  }
  entries.push_back({.Separator = true});
  entries.push_back({.Text = std::string(kResetEntryText), .Command = kCmdResetHidden});
  const TToolbarOptions options = TConcreteStyler::GetToolbarOptions();
  if (options.Third != 0) {
    entries.push_back({.Separator = true});
    entries.push_back(
        {.Text = std::string(kGrayScaleEntryText), .Command = kCmdGrayScale, .Checked = options.GrayScale});
    entries.push_back({.Text = std::string(kColoredHilightEntryText),
                       .Command = kCmdColoredHilight,
                       .Checked = options.ColoredHilight});
  }
  if (TBaseToolbar::ShowsFrameCommand()) {
    entries.push_back(
        {.Text = std::string(kFrameEntryText), .Command = kCmdFrameOption, .Checked = !TBaseToolbar::FrameOption()});
  }
  return entries;
}

void TStatusLine::ApplyCustomizeEntries(const std::vector<TCustomizeEntry>& entries) {
  BeginUpdate();
  for (const TCustomizeEntry& entry : entries) {
    if (!IsToggleEntry(entry) || !entry.Enabled) continue;
    if (entry.Data != 0) {
      TSLControl* control = FindControlByCommand(entry.Data);
      if (!control) continue;
      const bool changed = control->SetHidden(entry.Data, !entry.Checked);
      if (auto* bar = dynamic_cast<TSLToolBarControl*>(control); bar && changed) bar->RelayoutToolBar();
    } else if (!entry.Text.empty()) {
      const std::string hint = entry.Text.substr(0, entry.Text.size() - 1);
      if (TSLComboControl* combo = FindComboByHint(hint)) combo->SetHiddenByName(hint, !entry.Checked);
    }
  }
  UpdateSpacers();
  Arrange();
  SaveState();
  EndUpdate(true);
}

void TStatusLine::ResetHiddenItems() {
  BeginUpdate();
  for (TSLControl* control : AllControls()) {
    if (auto* bar = dynamic_cast<TSLToolBarControl*>(control)) {
      for (TTool* tool : bar->ToolBar->Tools) bar->SetToolHidden(*tool, false);
      bar->ToolBar->ResetHidden();
      bar->RelayoutToolBar();
    } else if (auto* command = dynamic_cast<TSLCommandControl*>(control)) {
      command->SetHidden(command->Command, false);
    } else if (auto* combo = dynamic_cast<TSLComboControl*>(control)) {
      combo->SetHiddenByName(combo->Hint(), false);
    } else {
      control->SetHidden(0, false);
    }
  }
  UpdateSpacers();
  Arrange();
  SaveState();
  EndUpdate(true);
}

bool TStatusLine::CustomizeCommand(std::uint16_t command) {
  switch (command) {
    case kCmdShowHideButton:
      // Every click on an item's entry applies the check marks of the whole menu.
      if (CustomizeMenu) ApplyCustomizeEntries(EntriesOfMenu(*CustomizeMenu));
      return true;
    case kCmdResetHidden: {
      const int answer = MessageBoxFunc(static_cast<WindowId>(Window().Value()), kResetQuestion,
                                        LoadResStr(res::kCaptionQuestion), mb::kYesNo | mb::kIconQuestion);
      if (answer == mb::kIdYes) ResetHiddenItems();
      return true;
    }
    case kCmdFrameOption:
    case kCmdGrayScale:
    case kCmdColoredHilight:
      return TBaseToolbar::SwitchSharedOption(command);
    default:
      return false;
  }
}

std::vector<TStatusLine::TCustomizeEntry> TStatusLine::EntriesOfMenu(const TPopupMenuEmulator& menu) {
  std::vector<TCustomizeEntry> entries;
  for (const auto& item : menu.Items) {
    entries.push_back({.Text = item->Text,
                       .Command = static_cast<std::uint16_t>(item->Command),
                       .Enabled = item->Enabled,
                       .Checked = item->Checked,
                       .Data = static_cast<std::uint16_t>(item->Data),
                       .Separator = item->IsSeparator()});
  }
  return entries;
}

void TStatusLine::ShowCustomizeMenu() {
  if (NoCustomize || CustomizeMenu || ui::CaptureWindow() || !Window()) return;
  ClearHot();
  const TPoint screen = ui::CursorPosition();
  auto* menu = new TPopupMenuEmulator(this);
  for (const TCustomizeEntry& entry : CustomizeEntries()) {
    const TMenuEntryOptions options{
        .image = entry.Image, .enabled = entry.Enabled, .checked = entry.Checked, .data = entry.Data};
    if (entry.Separator) {
      menu->AddSeparator();
    } else if (entry.Command == kCmdResetHidden) {
      menu->AddItem(entry.Text, entry.Command, options);
    } else {
      // The items and the shared options stay open: each click applies at once.
      menu->AddToggleItem(entry.Text, entry.Command, options);
    }
  }
  CustomizeMenu = menu;
  CustomizeMenuOpen = true;
  menu->Popup(screen.X, screen.Y, false, -1, false);
}

void TStatusLine::ListClosed(const TPopupMenuEmulator* menu) {
  if (CustomizeMenu && menu == CustomizeMenu) {
    CustomizeMenu = nullptr;
    CustomizeMenuOpen = false;
  }
}

}  // namespace ventrolo
