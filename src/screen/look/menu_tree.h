// Menus addressed as the classic menu functions address them: by command number or by position, with menu
// flags and item states as bit sets, over trees of the program's own menu items. A "menu" is the root item of
// a tree; a window's menu is the tree it shows in its menu bar.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "screen/look/menu_items.h"

namespace ventrolo {

/// What the classic functions answer for a missing item or a position without a command.
inline constexpr std::int32_t kNoItem = -1;

TQORMenuItem* MenuSearch(TQORMenuItem* menu, const std::function<bool(const TQORMenuItem&)>& test);
TQORMenuItem* MenuFindById(TQORMenuItem* menu, std::uint16_t command);
TQORMenuItem* MenuFindByCaption(TQORMenuItem* menu, std::string_view caption);
/// With kMfByPosition the item at that position of the menu, else the item of that command anywhere below.
TQORMenuItem* MenuFindItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags);
bool IsMenuSeparator(const TQORMenuItem* item);
/// The state bits of the classic functions: checked, disabled, breaks; a submenu's count in the high byte.
std::int32_t MenuItemState(const TQORMenuItem* item);

std::int32_t MenuItemCount(const TQORMenuItem* menu);
/// The command at the position; kNoItem for a submenu or an automatically numbered item.
std::int32_t MenuItemIdAt(const TQORMenuItem* menu, std::int32_t pos);
/// The item at the position when it is a submenu; null otherwise.
TQORMenuItem* MenuSubMenuAt(TQORMenuItem* menu, std::int32_t pos);
std::int32_t MenuGetState(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags);
/// Each answers the previous state (8 or 0; 0 or 3), kNoItem when the item is not found.
std::int32_t MenuCheckItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags);
std::int32_t MenuEnableItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags);
bool MenuDeleteItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags);
/// The caption of the item (none for a separator), cut to size characters.
std::string MenuGetString(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags, std::size_t size);

/// With kMfPopup the submenu is given in `popup` (and command is not used); false when the place is not found,
/// or when an item of that command exists already below the place's parent (separators excepted).
bool MenuAppendItem(TQORMenuItem* menu, std::uint32_t flags, std::int32_t command, TActionList* actions,
                    std::string_view caption, std::unique_ptr<TQORMenuItem> popup = nullptr);
bool MenuInsertItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags, TActionList* actions,
                    std::string_view caption, std::int32_t command, std::unique_ptr<TQORMenuItem> popup = nullptr);
/// Replaces the found item; a refused change leaves the menu as it was.
bool MenuModifyItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags, TActionList* actions,
                    std::string_view caption, std::int32_t command, std::unique_ptr<TQORMenuItem> popup = nullptr);

/// Of a run of separators the last stays; separators at the start and end go.
void MenuTidySeparators(TQORMenuItem* menu);
/// Deletes empty submenus and the separators they leave; true when no command is left.
bool MenuRemoveEmpty(TQORMenuItem* menu);
/// Adds the submenus and commands of source that target lacks, keeping source's separators between them.
bool MenuMergeItems(TQORMenuItem* target, const TQORMenuItem* source);
/// Merges source into the submenu of target with that caption (emptied first when clear), or appends a copy.
bool MenuMergeInto(TQORMenuItem* target, std::string_view caption, const TQORMenuItem* source, bool clear);

/// Captions compare alike when they differ only in letter case, in an "&" before a letter, or in a tab and
/// what follows it. 0 when alike.
int CaptionCompare(std::string_view a, std::string_view b);
struct TCaptionMatch {
  std::uint16_t Command = 0;
  TQORMenuItem* Submenu = nullptr;
};
/// The first item alike by CaptionCompare (with sub-items when need_sub_items): its command, or the item for
/// a submenu.
TCaptionMatch MenuFindCaptionItem(TQORMenuItem* menu, std::string_view caption, bool need_sub_items);

/// A tree built from entries of the window layer, as menus come from resources.
std::unique_ptr<TQORMenuItem> MenuFromEntries(const std::vector<ui::MenuEntry>& entries, TActionList* actions);

/// The tree that the window shows in its menu bar; null when it has none.
TQORMenuItem* WindowMenu(ui::WindowHandle window);
/// Gives the window the tree as its menu bar (an empty or null tree removes it); answers the bar's height.
std::int32_t SetWindowMenuTree(ui::WindowHandle window, std::unique_ptr<TQORMenuItem> tree);
/// Shows the window's tree again after its items changed.
void MenuRefreshTree(ui::WindowHandle window);
/// Forgets the trees of windows that are gone.
void ForgetWindowMenus();

}  // namespace ventrolo
