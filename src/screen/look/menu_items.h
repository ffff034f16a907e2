// The program's menus: a tree of its own items, each with a 16-bit command number chosen by the program or
// handed out for submenus, optionally bound to an action of an action list, and shown through the window
// layer's menus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/menus.h"

namespace ventrolo {

/// The menu flags of the classic interface, with their values.
enum TMenuFlags : std::uint32_t {
  kMfGrayed = 0x0001,
  kMfDisabled = 0x0002,
  kMfBitmap = 0x0004,
  kMfChecked = 0x0008,
  kMfPopup = 0x0010,
  kMfMenuBarBreak = 0x0020,
  kMfMenuBreak = 0x0040,
  kMfOwnerDraw = 0x0100,
  kMfByPosition = 0x0400,
  kMfSeparator = 0x0800,
};

/// A command that menu items and toolbar buttons share.
class TQORAction {
 public:
  TQORAction(std::string caption, std::uint16_t command) : Caption(std::move(caption)), CommandId(command) {}
  /// Flips Checked when Toggle is set.
  void Execute();

  std::string Caption;
  std::uint16_t CommandId;
  bool Toggle = false;
  bool Checked = false;
  bool Enabled = true;
};

class TActionList {
 public:
  TQORAction* FindActionById(std::uint16_t command) const;
  /// The action of the command when there is one (and the command is not 0), else a new one.
  TQORAction& FindOrCreateAction(std::uint16_t command, std::string_view caption);
  std::size_t Count() const { return actions_.size(); }

 private:
  std::vector<std::unique_ptr<TQORAction>> actions_;
};

enum class TMenuBreak : std::uint8_t { None = 0, Column = 1, BarColumn = 2 };

class TQORMenuItem {
 public:
  /// A command number of -1, 0xFFFF or 0 with kMfPopup takes an automatic number.
  static std::unique_ptr<TQORMenuItem> CreateEx(std::string_view caption, TActionList* actions, std::uint32_t flags,
                                                std::int32_t command);
  /// A submenu or root with an automatic number.
  static std::unique_ptr<TQORMenuItem> CreateAutoId();
  /// A copy of the item and all its sub-items.
  static std::unique_ptr<TQORMenuItem> CreateCopy(const TQORMenuItem& source);
  ~TQORMenuItem();
  TQORMenuItem(const TQORMenuItem&) = delete;
  TQORMenuItem& operator=(const TQORMenuItem&) = delete;

  std::uint16_t Command() const { return command_; }
  /// Numbers above the counter of automatic numbers were handed out by it.
  bool HasAutoId() const;

  std::string Caption;
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;
  bool Default = false;
  TMenuBreak Break = TMenuBreak::None;
  /// The name of an icon of the program's resources shown beside the caption.
  std::string Icon;
  TQORAction* Action = nullptr;

  bool IsSeparator() const { return Caption == "-"; }
  TQORMenuItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TQORMenuItem* Item(int index) const;
  int IndexOf(const TQORMenuItem* item) const;
  void Insert(int index, std::unique_ptr<TQORMenuItem> item);
  void Add(std::unique_ptr<TQORMenuItem> item) { Insert(Count(), std::move(item)); }
  /// Takes a sub-item out without freeing it.
  std::unique_ptr<TQORMenuItem> Take(TQORMenuItem* item);
  void Delete(int index);
  void Clear();

  /// What the window layer shows of the item and its visible sub-items.
  ui::MenuEntry ToEntry() const;

 private:
  TQORMenuItem();
  std::uint16_t command_ = 0;
  TQORMenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<TQORMenuItem>> items_;
};

/// The counter's start: above every command number of the program (they stay below 0x6000).
inline constexpr std::uint16_t kAutoIdStart = 0xF000;
/// Freed automatic numbers are used again only once more than this many wait.
inline constexpr std::size_t kAutoIdRest = 50;

std::uint16_t NextAutoId();
std::uint16_t AutoIdCounter();
/// The freed automatic numbers, in the order they were freed.
const std::vector<std::uint16_t>& FreeIdPool();
/// Live items with the command number.
std::vector<TQORMenuItem*> LiveMenuItems(std::uint16_t command);

/// Applies the state flags; without kMfPopup, kMfSeparator makes the item a separator.
void ApplyMenuFlags(TQORMenuItem& item, std::uint32_t flags);

}  // namespace ventrolo
