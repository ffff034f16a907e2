// Menus. The program keeps its menus as a tree of its own items and hands this layer a snapshot of that tree
// to show: as the menu bar of a top-level window, or as a popup menu. Choosing an entry delivers a command event
// with the entry's command number to the menu's window; resting the pointer on an entry delivers a menu hover event.
// The desktop draws the menus, unless a menu painter is installed: then the painter measures and draws every entry and
// every background itself, on a device context, so that menus follow the program's look. Menus work by keyboard either
// way (Alt and the underlined letter, arrows, Enter, Escape).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/device_context.h"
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
  /// The name of an icon that a menu painter shows beside the caption; plain menus show none.
  std::string icon;
  std::vector<MenuEntry> items;

  bool IsSeparator() const { return !popup && caption == "-"; }
};

/// The state bits that a painter is given for an entry.
inline constexpr std::uint32_t kMenuStateSelected = 0x0001;
inline constexpr std::uint32_t kMenuStateGrayed = 0x0002;
inline constexpr std::uint32_t kMenuStateChecked = 0x0008;
inline constexpr std::uint32_t kMenuStateDefault = 0x0020;
inline constexpr std::uint32_t kMenuStateHotLight = 0x0040;

class MenuPainter {
 public:
  virtual ~MenuPainter() = default;
  /// Width and height of an entry in client pixels.
  virtual TPoint MeasureItem(const MenuEntry& entry, bool onBar) = 0;
  /// Draws an entry over the rectangle, in client pixels of the device.
  virtual void DrawItem(const MenuEntry& entry, bool onBar, std::uint32_t state, TDeviceContext& dc,
                        const TRect& rect) = 0;
  /// What a menu bar shows beside its entries.
  virtual void DrawBarBackground(TDeviceContext& dc, const TRect& rect) = 0;
  /// The background and frame of a popup menu.
  virtual void DrawPopupBackground(TDeviceContext& dc, const TRect& rect) = 0;
};

/// The painter of every menu of the process; null gives the desktop's plain menus. Menus shown already are
/// drawn again.
void SetMenuPainter(MenuPainter* painter);
MenuPainter* CurrentMenuPainter();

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
