// Popup menus that an owner fills and opens at a point: entries with pictures and check marks, toggle entries
// that leave the menu open, and submenus named by paths. The toolkit's own menu shows them. The owner adds
// entries, calls Popup, and learns each choice from a command posted to its window and the end from
// IListOwner::ListClosed (or OnDestroy); it reads the check marks of the entries at any time. A menu frees
// itself once it has closed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/menus.h"

namespace ventrolo {

class TQORImageListItem;
class TPopupMenuEmulator;

/// One entry of a menu: a command, a separator ("-") or a submenu with child entries.
class TPMEmulatorDI {
 public:
  /// Not owned; nil for the child entries of a submenu entry.
  TPopupMenuEmulator* Menu = nullptr;
  bool StaysOpen = false;
  bool Enabled = true;
  /// Not owned.
  const TQORImageListItem* Image = nullptr;
  std::int32_t Command = 0;
  std::string Text;
  bool Checked = false;
  std::intptr_t Data = 0;
  bool HasArrow = false;
  bool NoToggle = false;
  std::vector<std::unique_ptr<TPMEmulatorDI>> Children;

  bool IsSeparator() const { return Text == "-"; }
};

/// The options of a new entry.
struct TMenuEntryOptions {
  const TQORImageListItem* image = nullptr;
  bool enabled = true;
  bool checked = false;
  std::intptr_t data = 0;
};

class TPopupMenuEmulator {
 public:
  /// Choices go to the owner's window; the owner learns of the end through its IListOwner.
  explicit TPopupMenuEmulator(ui::WinControl* owner);
  ~TPopupMenuEmulator();
  TPopupMenuEmulator(const TPopupMenuEmulator&) = delete;
  TPopupMenuEmulator& operator=(const TPopupMenuEmulator&) = delete;

  std::vector<std::unique_ptr<TPMEmulatorDI>> Items;
  /// Called as the menu goes, after the owner heard of it.
  std::function<void(TPopupMenuEmulator&)> OnDestroy;
  /// When set, takes each choice in place of the command posted to the owner.
  std::function<void(const TPMEmulatorDI&)> OnChoose;
  /// The command of the last entry chosen, -1 for none.
  std::int32_t ChosenCommand = -1;
  bool Chosen = false;
  /// The entry of this command is highlighted when the menu opens; -1 for none.
  std::int32_t CurrentCommand = -1;
  /// Highlights the first entry when none has CurrentCommand.
  bool SelectFirst = false;

  /// A text with "\" adds a submenu path: the part before it names the submenu entry, the rest an entry in
  /// that submenu (and so on, for further "\"). Hot-key marks ("&") are taken out.
  void AddItem(std::string_view text, std::int32_t command, const TMenuEntryOptions& options = {});
  /// Choosing it flips its check mark, posts its command and leaves the menu open; the text keeps its "&".
  void AddToggleItem(std::string_view text, std::int32_t command, const TMenuEntryOptions& options = {});
  void AddSeparator();
  /// Opens the menu at a screen point (its bottom-left with upward) and returns at once.
  void Popup(std::int32_t x, std::int32_t y, bool upward, std::int32_t currentCommand, bool selectFirst);
  /// Closes the open menu; it frees itself soon after. The owner calls it before it goes.
  void Close();

  /// Nil outside the entries.
  TPMEmulatorDI* GetItem(std::int32_t index) const;
  TPMEmulatorDI* FindItemByText(std::string_view text) const;
  /// The first entry whose command is the value or whose children hold it; -1 for none.
  std::int32_t IndexOfCommand(std::int32_t command) const;

  /// What the toolkit's menu shows; each entry's tag is its place in `Tagged`.
  std::vector<ui::MenuEntry> Entries();
  /// The entries in the order of their tags, as Entries numbered them.
  const std::vector<TPMEmulatorDI*>& Tagged() const { return tagged_; }
  /// The tag of an entry that can be chosen; -1 for a separator or an entry not shown.
  std::int32_t TagOf(const TPMEmulatorDI* entry) const;
  /// The entry of the tag was chosen, with its check mark as the menu shows it now: a disabled entry or a
  /// separator does nothing; a toggle entry takes the check mark; the command is posted to the owner, or
  /// handed to OnChoose.
  void Choose(std::int32_t tag, bool checked);
  /// The menu has closed: the owner hears of it, OnDestroy runs, and the menu frees itself.
  void Closed();

 private:
  TPMEmulatorDI& Append(std::string_view text, std::int32_t command, const TMenuEntryOptions& options);
  ui::MenuEntry EntryOf(TPMEmulatorDI& item);

  ui::WinControl* owner_;
  ui::WindowHandle ownerWindow_;
  std::vector<TPMEmulatorDI*> tagged_;
  std::function<void()> close_;
};

}  // namespace ventrolo
