#include "screen/look/menu_tree.h"

#include <cctype>
#include <map>

#include "base/prompt.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kStateChecked = 0x08;
constexpr std::int32_t kStateDisabled = 0x03;
constexpr std::int32_t kStateBreak = 0x40;
constexpr std::int32_t kStateBarBreak = 0x20;
constexpr std::int32_t kStatePopup = 0x10;
constexpr std::int32_t kStateSeparator = 0x800;
constexpr int kCountShift = 8;

enum class TChangeMode : std::uint8_t { Append, Insert, Modify };

std::map<ui::WindowHandle, std::unique_ptr<TQORMenuItem>>& WindowTrees() {
  static std::map<ui::WindowHandle, std::unique_ptr<TQORMenuItem>> trees;
  return trees;
}

bool HasSubItems(const TQORMenuItem& item) { return item.Count() > 0; }

/// Whether the item is a separator for the walks: caption "-", or command 0 without sub-items.
bool IsSeparatorItem(const TQORMenuItem& item) {
  return !HasSubItems(item) && (item.IsSeparator() || item.Command() == 0);
}

TQORMenuItem* SearchBelow(TQORMenuItem* menu, const std::function<bool(const TQORMenuItem&)>& test,
                          const TQORMenuItem* skip) {
  for (int i = 0; i < menu->Count(); ++i) {
    TQORMenuItem* item = menu->Item(i);
    if (item == skip) continue;
    if (test(*item)) return item;
    if (TQORMenuItem* found = SearchBelow(item, test, skip)) return found;
  }
  return nullptr;
}

bool ChangeItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags, TActionList* actions, TChangeMode mode,
                std::string_view caption, std::int32_t command, std::unique_ptr<TQORMenuItem> popup) {
  if (flags & (kMfBitmap | kMfOwnerDraw)) {
    NotImplementedYet();
    return false;
  }
  if (!menu) return false;
  TQORMenuItem* parent = menu;
  int index = menu->Count();
  TQORMenuItem* replaced = nullptr;
  const bool at_end = mode == TChangeMode::Append || (mode == TChangeMode::Insert && id_or_pos == menu->Count());
  if (!at_end) {
    TQORMenuItem* found = MenuFindItem(menu, id_or_pos, flags);
    if (!found || !found->Parent()) return false;
    parent = found->Parent();
    index = parent->IndexOf(found);
    if (mode == TChangeMode::Modify) replaced = found;
  }
  std::unique_ptr<TQORMenuItem> item;
  if (flags & kMfPopup) {
    if (!popup) return false;
    item = std::move(popup);
    item->Caption = caption;
  } else {
    if ((flags & kMfSeparator) == 0) {
      // The replaced item does not count: it goes when the change is made.
      const auto number = static_cast<std::uint16_t>(command & 0xFFFF);
      TQORMenuItem* scope = mode == TChangeMode::Append ? menu : parent;
      if (SearchBelow(
              scope, [number](const TQORMenuItem& i) { return i.Command() == number; }, replaced)) {
        return false;
      }
    }
    item = TQORMenuItem::CreateEx(caption, actions, flags, command);
  }
  if (replaced) parent->Delete(index);
  parent->Insert(index, std::move(item));
  return true;
}

}  // namespace

TQORMenuItem* MenuSearch(TQORMenuItem* menu, const std::function<bool(const TQORMenuItem&)>& test) {
  if (!menu) return nullptr;
  if (test(*menu)) return menu;
  return SearchBelow(menu, test, nullptr);
}

TQORMenuItem* MenuFindById(TQORMenuItem* menu, std::uint16_t command) {
  return MenuSearch(menu, [command](const TQORMenuItem& item) { return item.Command() == command; });
}

TQORMenuItem* MenuFindByCaption(TQORMenuItem* menu, std::string_view caption) {
  return MenuSearch(menu, [caption](const TQORMenuItem& item) { return item.Caption == caption; });
}

TQORMenuItem* MenuFindItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags) {
  if (!menu) return nullptr;
  if (flags & kMfByPosition) return menu->Item(id_or_pos);
  return MenuFindById(menu, static_cast<std::uint16_t>(id_or_pos & 0xFFFF));
}

bool IsMenuSeparator(const TQORMenuItem* item) { return item && item->IsSeparator(); }

std::int32_t MenuItemState(const TQORMenuItem* item) {
  if (!item) return 0;
  std::int32_t state = 0;
  if (item->Checked) state |= kStateChecked;
  if (!item->Enabled) state |= kStateDisabled;
  if (item->Break == TMenuBreak::Column) state |= kStateBreak;
  if (item->Break == TMenuBreak::BarColumn) state |= kStateBarBreak;
  if (HasSubItems(*item)) {
    state |= kStatePopup | (item->Count() << kCountShift);
  } else if (item->IsSeparator()) {
    state |= kStateSeparator;
  }
  return state;
}

std::int32_t MenuItemCount(const TQORMenuItem* menu) { return menu ? menu->Count() : -1; }

std::int32_t MenuItemIdAt(const TQORMenuItem* menu, std::int32_t pos) {
  const TQORMenuItem* item = menu ? menu->Item(pos) : nullptr;
  if (!item || HasSubItems(*item) || item->HasAutoId()) return kNoItem;
  return item->Command();
}

TQORMenuItem* MenuSubMenuAt(TQORMenuItem* menu, std::int32_t pos) {
  if (!menu || pos < 0) return nullptr;
  TQORMenuItem* item = menu->Item(pos);
  return item && (HasSubItems(*item) || item->HasAutoId()) ? item : nullptr;
}

std::int32_t MenuGetState(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags) {
  const TQORMenuItem* item = MenuFindItem(menu, id_or_pos, flags);
  return item ? MenuItemState(item) : kNoItem;
}

std::int32_t MenuCheckItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags) {
  TQORMenuItem* item = MenuFindItem(menu, id_or_pos, flags);
  if (!item) return kNoItem;
  const std::int32_t previous = item->Checked ? kStateChecked : 0;
  item->Checked = (flags & kMfChecked) != 0;
  return previous;
}

std::int32_t MenuEnableItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags) {
  TQORMenuItem* item = MenuFindItem(menu, id_or_pos, flags);
  if (!item) return kNoItem;
  const std::int32_t previous = item->Enabled ? 0 : kStateDisabled;
  item->Enabled = (flags & (kMfGrayed | kMfDisabled)) == 0;
  return previous;
}

bool MenuDeleteItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags) {
  TQORMenuItem* item = MenuFindItem(menu, id_or_pos, flags);
  if (!item || !item->Parent()) return false;
  TQORMenuItem* parent = item->Parent();
  parent->Delete(parent->IndexOf(item));
  return true;
}

std::string MenuGetString(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags, std::size_t size) {
  const TQORMenuItem* item = MenuFindItem(menu, id_or_pos, flags);
  if (!item || item->IsSeparator()) return {};
  return item->Caption.substr(0, size);
}

bool MenuAppendItem(TQORMenuItem* menu, std::uint32_t flags, std::int32_t command, TActionList* actions,
                    std::string_view caption, std::unique_ptr<TQORMenuItem> popup) {
  return ChangeItem(menu, 0, flags, actions, TChangeMode::Append, caption, command, std::move(popup));
}

bool MenuInsertItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags, TActionList* actions,
                    std::string_view caption, std::int32_t command, std::unique_ptr<TQORMenuItem> popup) {
  return ChangeItem(menu, id_or_pos, flags, actions, TChangeMode::Insert, caption, command, std::move(popup));
}

bool MenuModifyItem(TQORMenuItem* menu, std::int32_t id_or_pos, std::uint32_t flags, TActionList* actions,
                    std::string_view caption, std::int32_t command, std::unique_ptr<TQORMenuItem> popup) {
  return ChangeItem(menu, id_or_pos, flags, actions, TChangeMode::Modify, caption, command, std::move(popup));
}

void MenuTidySeparators(TQORMenuItem* menu) {
  if (!menu) return;
  for (int i = menu->Count() - 2; i >= 0; --i) {
    if (menu->Item(i)->IsSeparator() && menu->Item(i + 1)->IsSeparator()) menu->Delete(i);
  }
  if (menu->Count() > 0 && menu->Item(0)->IsSeparator()) menu->Delete(0);
  if (menu->Count() > 0 && menu->Item(menu->Count() - 1)->IsSeparator()) menu->Delete(menu->Count() - 1);
}

bool MenuRemoveEmpty(TQORMenuItem* menu) {
  if (!menu) return true;
  int kept = 0;
  bool after_separator = true;
  int pos = 0;
  while (pos < menu->Count()) {
    TQORMenuItem* item = menu->Item(pos);
    // An item with sub-items is judged by them, whatever its command number.
    if (HasSubItems(*item) || item->HasAutoId()) {
      if (MenuRemoveEmpty(item)) {
        menu->Delete(pos);
        continue;
      }
    } else if (IsSeparatorItem(*item)) {
      if (after_separator) {
        menu->Delete(pos);
        continue;
      }
      after_separator = true;
      ++pos;
      continue;
    }
    ++kept;
    after_separator = false;
    ++pos;
  }
  if (kept >= 1 && menu->Count() > 0 && IsSeparatorItem(*menu->Item(menu->Count() - 1)))
    menu->Delete(menu->Count() - 1);
  return kept == 0;
}

bool MenuMergeItems(TQORMenuItem* target, const TQORMenuItem* source) {
  if (!source) return true;
  if (!target || target->Count() == 0) return false;
  bool pending = false;
  auto flush_separator = [&] {
    if (pending) MenuAppendItem(target, kMfSeparator, 0, nullptr, "");
    pending = false;
  };
  for (int i = 0; i < source->Count(); ++i) {
    const TQORMenuItem& item = *source->Item(i);
    if (HasSubItems(item)) {
      if (!MenuFindCaptionItem(target, item.Caption, true).Submenu) {
        flush_separator();
        MenuMergeInto(target, item.Caption, &item, false);
      }
    } else if (item.IsSeparator()) {
      pending = true;
    } else if (!MenuFindById(target, item.Command())) {
      flush_separator();
      target->Add(TQORMenuItem::CreateCopy(item));
    }
  }
  MenuTidySeparators(target);
  return false;
}

bool MenuMergeInto(TQORMenuItem* target, std::string_view caption, const TQORMenuItem* source, bool clear) {
  if (!target || target->Count() == 0) return false;
  for (int i = 0; i < target->Count(); ++i) {
    TQORMenuItem* destination = target->Item(i);
    if (destination->Caption != caption) continue;
    if (clear) destination->Clear();
    return MenuMergeItems(destination, source);
  }
  if (!source) return false;
  return MenuAppendItem(target, kMfPopup, 0, nullptr, caption, TQORMenuItem::CreateCopy(*source));
}

int CaptionCompare(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    if (i < a.size() && a[i] == '&') ++i;
    if (j < b.size() && b[j] == '&') ++j;
    const bool a_end = i >= a.size() || a[i] == '\t';
    const bool b_end = j >= b.size() || b[j] == '\t';
    if (a_end && b_end) return 0;
    if (a_end || b_end) {
      return (a_end ? 0 : std::toupper(static_cast<unsigned char>(a[i]))) -
             (b_end ? 0 : std::toupper(static_cast<unsigned char>(b[j])));
    }
    const int difference =
        std::toupper(static_cast<unsigned char>(a[i])) - std::toupper(static_cast<unsigned char>(b[j]));
    if (difference != 0) return difference;
    ++i;
    ++j;
  }
}

TCaptionMatch MenuFindCaptionItem(TQORMenuItem* menu, std::string_view caption, bool need_sub_items) {
  if (!menu || caption.empty()) return {};
  for (int i = 0; i < menu->Count(); ++i) {
    TQORMenuItem* item = menu->Item(i);
    if (CaptionCompare(item->Caption, caption) != 0 || (need_sub_items && !HasSubItems(*item))) continue;
    return HasSubItems(*item) ? TCaptionMatch{0, item} : TCaptionMatch{item->Command(), nullptr};
  }
  return {};
}

std::unique_ptr<TQORMenuItem> MenuFromEntries(const std::vector<ui::MenuEntry>& entries, TActionList* actions) {
  auto root = TQORMenuItem::CreateAutoId();
  for (const ui::MenuEntry& entry : entries) {
    std::uint32_t flags = entry.enabled ? 0u : std::uint32_t{kMfGrayed};
    if (entry.checked) flags |= kMfChecked;
    if (entry.IsSeparator()) flags |= kMfSeparator;
    if (entry.popup || !entry.items.empty()) {
      auto sub = MenuFromEntries(entry.items, actions);
      sub->Caption = entry.caption;
      ApplyMenuFlags(*sub, flags);
      sub->Icon = entry.icon;
      root->Add(std::move(sub));
      continue;
    }
    auto item = TQORMenuItem::CreateEx(entry.caption, actions, flags, entry.command);
    item->Icon = entry.icon;
    item->Default = entry.isDefault;
    root->Add(std::move(item));
  }
  return root;
}

TQORMenuItem* WindowMenu(ui::WindowHandle window) {
  const auto found = WindowTrees().find(window);
  return found == WindowTrees().end() ? nullptr : found->second.get();
}

std::int32_t SetWindowMenuTree(ui::WindowHandle window, std::unique_ptr<TQORMenuItem> tree) {
  if (!ui::IsWindow(window)) return 0;
  if (!tree || tree->Count() == 0) {
    WindowTrees().erase(window);
    return ui::SetWindowMenu(window, {});
  }
  TQORMenuItem* shown = tree.get();
  WindowTrees()[window] = std::move(tree);
  return ui::SetWindowMenu(window, shown->ToEntry().items);
}

void MenuRefreshTree(ui::WindowHandle window) {
  if (const TQORMenuItem* tree = WindowMenu(window)) ui::SetWindowMenu(window, tree->ToEntry().items);
}

void ForgetWindowMenus() {
  std::erase_if(WindowTrees(), [](const auto& entry) { return !ui::IsWindow(entry.first); });
}

}  // namespace ventrolo
