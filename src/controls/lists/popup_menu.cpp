#include "controls/lists/popup_menu.h"

#include <algorithm>

#include "base/strings.h"
#include "controls/lists/list_owner.h"
#include "screen/look/image_lists.h"

namespace ventrolo {
namespace {

constexpr char kPathSeparator = '\\';

/// A caption without its hot-key mark; "&&" stands for one "&".
std::string StripHotKeys(std::string_view text) {
  std::string before;
  std::string after;
  char accel = 0;
  if (SplitAccel(text, before, accel, after)) return before + accel + after;
  return ReplaceText(text, "&&", "&");
}

std::unique_ptr<TPMEmulatorDI> NewEntry(std::string_view text, std::int32_t command, const TMenuEntryOptions& options) {
  auto entry = std::make_unique<TPMEmulatorDI>();
  entry->Text = std::string(text);
  entry->Command = command;
  entry->Image = options.image;
  entry->Enabled = options.enabled;
  entry->Checked = options.checked;
  entry->Data = options.data;
  return entry;
}

/// Adds the text to the entries as AddItem does: each part before a "\" names a submenu entry, made when
/// no entry of that text is there yet.
TPMEmulatorDI& AddPath(std::vector<std::unique_ptr<TPMEmulatorDI>>& items, std::string_view text, std::int32_t command,
                       const TMenuEntryOptions& options) {
  const std::size_t slash = text.find(kPathSeparator);
  if (slash == std::string_view::npos) {
    items.push_back(NewEntry(StripHotKeys(text), command, options));
    return *items.back();
  }
  const std::string head = StripHotKeys(text.substr(0, slash));
  TPMEmulatorDI* parent = nullptr;
  for (const auto& item : items) {
    if (item->Text == head) {
      parent = item.get();
      break;
    }
  }
  if (!parent) {
    items.push_back(NewEntry(head, 0, options));
    parent = items.back().get();
    parent->StaysOpen = parent->HasArrow = parent->NoToggle = true;
  }
  return AddPath(parent->Children, text.substr(slash + 1), command, options);
}

/// The entry's picture as SVG text, for the toolkit's menu.
std::string PictureOf(const TQORImageListItem* image) { return image ? image->Svg() : std::string(); }

}  // namespace

TPopupMenuEmulator::TPopupMenuEmulator(ui::WinControl* owner) : owner_(owner) {}

TPopupMenuEmulator::~TPopupMenuEmulator() = default;

TPMEmulatorDI& TPopupMenuEmulator::Append(std::string_view text, std::int32_t command,
                                          const TMenuEntryOptions& options) {
  Items.push_back(NewEntry(text, command, options));
  Items.back()->Menu = this;
  return *Items.back();
}

void TPopupMenuEmulator::AddItem(std::string_view text, std::int32_t command, const TMenuEntryOptions& options) {
  AddPath(Items, text, command, options);
  for (const auto& item : Items) item->Menu = this;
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
  for (const auto& item : Items) {
    if (item->Text == text) return item.get();
  }
  return nullptr;
}

std::int32_t TPopupMenuEmulator::IndexOfCommand(std::int32_t command) const {
  for (std::size_t index = 0; index < Items.size(); ++index) {
    const TPMEmulatorDI& entry = *Items[index];
    if (entry.Command == command) return static_cast<std::int32_t>(index);
    for (const auto& child : entry.Children) {
      if (child->Command == command) return static_cast<std::int32_t>(index);
    }
  }
  return -1;
}

ui::MenuEntry TPopupMenuEmulator::EntryOf(TPMEmulatorDI& item) {
  ui::MenuEntry entry;
  if (item.IsSeparator()) {
    entry.caption = "-";
    return entry;
  }
  const bool toggle = item.StaysOpen && !item.NoToggle;
  // A toggle entry keeps its hot-key mark; the others lost theirs, and an "&" left in them is a letter.
  entry.caption = toggle ? item.Text : ReplaceText(item.Text, "&", "&&");
  entry.command = static_cast<std::uint16_t>(item.Command);
  entry.enabled = item.Enabled;
  entry.checked = item.Checked;
  entry.checkable = toggle;
  entry.staysOpen = toggle;
  entry.iconSvg = PictureOf(item.Image);
  entry.tag = static_cast<std::int32_t>(tagged_.size());
  tagged_.push_back(&item);
  if (item.HasArrow) {
    entry.popup = true;
    entry.checked = false;
    for (const auto& child : item.Children) entry.items.push_back(EntryOf(*child));
  }
  return entry;
}

std::vector<ui::MenuEntry> TPopupMenuEmulator::Entries() {
  tagged_.clear();
  std::vector<ui::MenuEntry> entries;
  for (const auto& item : Items) entries.push_back(EntryOf(*item));
  return entries;
}

void TPopupMenuEmulator::Popup(std::int32_t x, std::int32_t y, bool upward, std::int32_t currentCommand,
                               bool selectFirst) {
  CurrentCommand = currentCommand;
  SelectFirst = selectFirst;
  ownerWindow_ = owner_ && owner_->HandleAllocated() ? owner_->HandleIfAllocated() : ui::WindowHandle();
  const std::vector<ui::MenuEntry> entries = Entries();
  std::int32_t current = -1;
  if (const std::int32_t index = CurrentCommand == -1 ? -1 : IndexOfCommand(CurrentCommand); index >= 0) {
    current = entries[static_cast<std::size_t>(index)].tag;
  } else if (SelectFirst && !entries.empty()) {
    current = entries.front().tag;
  }
  close_ = ui::OpenPopupMenu(
      entries, {x, y}, upward, current,
      {.chosen = [this](std::int32_t tag, bool checked) { Choose(tag, checked); }, .closed = [this] { Closed(); }});
}

std::int32_t TPopupMenuEmulator::TagOf(const TPMEmulatorDI* entry) const {
  const auto found = std::find(tagged_.begin(), tagged_.end(), entry);
  return found == tagged_.end() ? -1 : static_cast<std::int32_t>(found - tagged_.begin());
}

void TPopupMenuEmulator::Close() {
  if (close_) close_();
}

void TPopupMenuEmulator::Choose(std::int32_t tag, bool checked) {
  ChosenCommand = -1;
  Chosen = false;
  if (tag < 0 || tag >= static_cast<std::int32_t>(tagged_.size())) return;
  TPMEmulatorDI& entry = *tagged_[static_cast<std::size_t>(tag)];
  if (!entry.Enabled || entry.IsSeparator()) return;
  if (entry.StaysOpen && !entry.NoToggle) entry.Checked = checked;
  ChosenCommand = entry.Command;
  Chosen = true;
  if (OnChoose) {
    OnChoose(entry);
  } else if (ui::IsWindow(ownerWindow_)) {
    ui::PostCommand(ownerWindow_, {static_cast<std::uint16_t>(entry.Command), ui::CommandSource::Menu});
  }
}

void TPopupMenuEmulator::Closed() {
  if (IListOwner* owner = ListOwnerOf(ownerWindow_)) owner->ListClosed(this);
  if (OnDestroy) OnDestroy(*this);
  delete this;
}

}  // namespace ventrolo
