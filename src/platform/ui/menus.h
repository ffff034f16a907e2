// Menus. The program keeps its menus as a tree of its own items and hands this layer a snapshot of that tree
// to show: as the menu bar of a top-level window, or as a popup menu, drawn by the toolkit in the desktop's
// style. Choosing an entry delivers a command event with the entry's command number to the menu's window;
// resting the pointer on an entry delivers a menu hover event. Just before a menu of the program's commands
// opens, each entry asks the installed command state query whether it can act and is checked, so that what
// a menu shows is never stale. Menus work by keyboard (Alt and the underlined letter, arrows, Enter, Escape).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace ventrolo::ui {

enum class MenuBreak : std::uint8_t { None, Column, BarColumn };

struct MenuEntry {
  std::uint16_t command = 0;
  /// "&" marks the letter of the keyboard; a tab puts the shortcut text after it; "-" is a separator.
  std::string caption;
  bool enabled = true;
  bool checked = false;
  bool isDefault = false;
  /// A submenu, even while it holds no entries.
  bool popup = false;
  MenuBreak brk = MenuBreak::None;
  /// The name of an icon of the program's resources shown beside the caption.
  std::string icon;
  /// The picture shown beside the caption as SVG text, when it is no named icon.
  std::string iconSvg;
  /// Shows a check box even while unchecked.
  bool checkable = false;
  /// Choosing the entry flips its check mark and leaves the menu open (popup menus of OpenPopupMenu only).
  bool staysOpen = false;
  /// The owner's number for the entry, handed back when it is chosen (popup menus of OpenPopupMenu only).
  std::int32_t tag = -1;
  std::vector<MenuEntry> items;

  bool IsSeparator() const { return !popup && caption == "-"; }
};

/// How a command stands now, as the window that answers it says.
struct CommandState {
  bool enabled = true;
  bool checked = false;
};
/// Asked for each entry of a menu as it opens: the command's state seen from the menu's window (which may be
/// null), nothing when no window knows the command.
using CommandStateQuery = std::function<std::optional<CommandState>(WindowHandle window, std::uint16_t command)>;
/// Installed by the window object layer at start-up; without one, entries show what the snapshot says.
void SetCommandStateQuery(CommandStateQuery query);

/// Gives a top-level window its menu bar, along its top edge; an empty bar removes it. Answers the bar's
/// height in client pixels; the window lays its own contents out below it.
int SetWindowMenu(WindowHandle window, const std::vector<MenuEntry>& bar);
/// 0 when the window has no menu bar.
int MenuBarHeight(WindowHandle window);
/// Opens the first menu of the menu bar of the window's top-level window, as F10 does, so that the arrows
/// walk the bar from there. False when that window has no menu bar, or no entry of it can open.
bool OpenMenuBar(WindowHandle window);
/// Shows a popup menu with its top-left corner at a screen point and waits for the choice; answers the
/// chosen command, 0 when the menu was closed without one. The command also goes to the window.
std::uint16_t TrackPopupMenu(const std::vector<MenuEntry>& items, TPoint screen, WindowHandle window);
/// What the owner of a menu of OpenPopupMenu learns.
struct PopupMenuHandlers {
  /// An entry was chosen: its tag, and its check mark after the choice.
  std::function<void(std::int32_t tag, bool checked)> chosen;
  /// The menu has closed and is gone; called once, after the last choice.
  std::function<void()> closed;
};
/// Opens a popup menu of the owner's entries with its top-left corner at a screen point (its bottom-left
/// with `upward`) and returns at once. The entries' states are the owner's: no query is asked. The entry
/// whose tag is `current` is highlighted first. The answer closes the menu when it is still open.
std::function<void()> OpenPopupMenu(const std::vector<MenuEntry>& items, TPoint screen, bool upward,
                                    std::int32_t current, PopupMenuHandlers handlers);
/// Draws every menu bar and open menu again, after a change of the look.
void RepaintMenus();

// Settings of the process's look.
/// Whether menus open with an animation.
void SetMenuAnimation(bool on);
bool MenuAnimation();
/// Whether controls are drawn with the desktop's visual theme; without it they take a plain classic look.
void SetVisualThemes(bool on);
bool VisualThemesActive();

}  // namespace ventrolo::ui
