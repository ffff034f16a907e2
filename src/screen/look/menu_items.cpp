#include "screen/look/menu_items.h"

#include <algorithm>
#include <map>

#include "base/command_line.h"
#include "base/strings.h"
#include "graphics/raster_context.h"
#include "ports/port/dc_port.h"
#include "ports/port/gui_fonts.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/image_lists.h"
#include "screen/look/look_colors.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kNoCommand = 0xFFFF;
constexpr std::int32_t kMenuItemPadding = 8;
constexpr std::int32_t kMinMenuItemHeight = 20;
constexpr std::int32_t kPopupTextWidthExtra = 28;
constexpr std::int32_t kShortcutWidthExtra = 10;
constexpr std::int32_t kSubmenuWidthExtra = 20;
constexpr std::int32_t kBarItemPadding = 14;
constexpr std::int32_t kCheckLeft = 1;
constexpr std::int32_t kCheckRight = 17;
constexpr std::int32_t kPopupTextLeft = 22;
constexpr std::int32_t kShortcutRightGap = 16;

struct TMenuState {
  std::uint16_t counter = kAutoIdStart;
  std::vector<std::uint16_t> pool;
  std::multimap<std::uint16_t, TQORMenuItem*> live;
};

TMenuState& MenuState() {
  static TMenuState state;
  return state;
}

TStyledMenuPainter& Painter() {
  static TStyledMenuPainter painter;
  return painter;
}

/// A port on the device for one item, with the menu font.
class TMenuPort {
 public:
  explicit TMenuPort(TDeviceContext& dc, bool bold) {
    port_.BeginDraw(&dc);
    UseSystemGuiFont(port_);
    if (bold) port_.Font().AddStyle(kFontBold);
  }
  ~TMenuPort() { port_.EndDraw(); }
  TMenuPort(const TMenuPort&) = delete;
  TMenuPort& operator=(const TMenuPort&) = delete;
  TDCPort& operator*() { return port_; }
  TDCPort* operator->() { return &port_; }

 private:
  TDCPort port_;
};

std::int32_t CaptionWidth(TDCPort& port, const TMenuCaption& parts) {
  return port.DeviceTextWidth(parts.Before + parts.Accel + parts.After);
}

}  // namespace

void TQORAction::Execute() {
  if (Toggle) Checked = !Checked;
}

TQORAction* TActionList::FindActionById(std::uint16_t command) const {
  for (const auto& action : actions_) {
    if (action->CommandId == command) return action.get();
  }
  return nullptr;
}

TQORAction& TActionList::FindOrCreateAction(std::uint16_t command, std::string_view caption) {
  if (command != 0) {
    if (TQORAction* found = FindActionById(command)) return *found;
  }
  actions_.push_back(std::make_unique<TQORAction>(std::string(caption), command));
  return *actions_.back();
}

std::uint16_t NextAutoId() {
  TMenuState& state = MenuState();
  for (;;) {
    if (state.pool.size() <= kAutoIdRest) return state.counter--;
    const std::uint16_t id = state.pool.front();
    state.pool.erase(state.pool.begin());
    if (!state.live.contains(id)) return id;
  }
}

std::uint16_t AutoIdCounter() { return MenuState().counter; }
const std::vector<std::uint16_t>& FreeIdPool() { return MenuState().pool; }

std::vector<TQORMenuItem*> LiveMenuItems(std::uint16_t command) {
  std::vector<TQORMenuItem*> items;
  const auto [first, last] = MenuState().live.equal_range(command);
  for (auto it = first; it != last; ++it) items.push_back(it->second);
  return items;
}

TQORMenuItem::TQORMenuItem() = default;

std::unique_ptr<TQORMenuItem> TQORMenuItem::CreateEx(std::string_view caption, TActionList* actions,
                                                     std::uint32_t flags, std::int32_t command) {
  std::unique_ptr<TQORMenuItem> item(new TQORMenuItem);
  const bool automatic = (command == -1 || command == kNoCommand || command == 0) && (flags & kMfPopup) != 0;
  item->command_ = automatic ? NextAutoId() : static_cast<std::uint16_t>(command & 0xFFFF);
  item->Caption = caption;
  ApplyMenuFlags(*item, flags);
  if (!item->IsSeparator() && actions) item->Action = &actions->FindOrCreateAction(item->command_, caption);
  MenuState().live.emplace(item->command_, item.get());
  return item;
}

std::unique_ptr<TQORMenuItem> TQORMenuItem::CreateAutoId() {
  std::unique_ptr<TQORMenuItem> item(new TQORMenuItem);
  item->command_ = NextAutoId();
  MenuState().live.emplace(item->command_, item.get());
  return item;
}

std::unique_ptr<TQORMenuItem> TQORMenuItem::CreateCopy(const TQORMenuItem& source) {
  std::unique_ptr<TQORMenuItem> item(new TQORMenuItem);
  item->command_ = source.command_;
  item->Caption = source.Caption;
  item->Action = source.Action;
  item->Enabled = source.Enabled;
  item->Visible = source.Visible;
  item->Checked = source.Checked;
  item->Break = source.Break;
  item->Default = source.Default;
  item->Icon = source.Icon;
  for (const auto& sub : source.items_) item->Add(CreateCopy(*sub));
  MenuState().live.emplace(item->command_, item.get());
  return item;
}

TQORMenuItem::~TQORMenuItem() {
  items_.clear();
  TMenuState& state = MenuState();
  const auto [first, last] = state.live.equal_range(command_);
  for (auto it = first; it != last; ++it) {
    if (it->second == this) {
      state.live.erase(it);
      break;
    }
  }
  if (command_ > state.counter && std::find(state.pool.begin(), state.pool.end(), command_) == state.pool.end()) {
    state.pool.push_back(command_);
  }
}

bool TQORMenuItem::HasAutoId() const { return command_ > AutoIdCounter(); }

TQORMenuItem* TQORMenuItem::Item(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

int TQORMenuItem::IndexOf(const TQORMenuItem* item) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<std::size_t>(i)].get() == item) return i;
  }
  return -1;
}

void TQORMenuItem::Insert(int index, std::unique_ptr<TQORMenuItem> item) {
  if (!item) return;
  index = std::clamp(index, 0, Count());
  item->parent_ = this;
  items_.insert(items_.begin() + index, std::move(item));
}

std::unique_ptr<TQORMenuItem> TQORMenuItem::Take(TQORMenuItem* item) {
  const int index = IndexOf(item);
  if (index < 0) return nullptr;
  std::unique_ptr<TQORMenuItem> taken = std::move(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + index);
  taken->parent_ = nullptr;
  return taken;
}

void TQORMenuItem::Delete(int index) {
  if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void TQORMenuItem::Clear() { items_.clear(); }

ui::MenuEntry TQORMenuItem::ToEntry() const {
  ui::MenuEntry entry;
  entry.command = command_;
  entry.caption = Caption;
  entry.enabled = Action ? Action->Enabled && Enabled : Enabled;
  entry.checked = Action && Action->Toggle ? Action->Checked : Checked;
  entry.isDefault = Default;
  entry.popup = !items_.empty() || HasAutoId();
  entry.brk = static_cast<ui::MenuBreak>(Break);
  entry.icon = Icon;
  for (const auto& item : items_) {
    if (item->Visible) entry.items.push_back(item->ToEntry());
  }
  return entry;
}

void ApplyMenuFlags(TQORMenuItem& item, std::uint32_t flags) {
  item.Enabled = (flags & (kMfGrayed | kMfDisabled)) == 0;
  item.Checked = (flags & kMfChecked) != 0;
  item.Break = (flags & kMfMenuBreak)      ? TMenuBreak::Column
               : (flags & kMfMenuBarBreak) ? TMenuBreak::BarColumn
                                           : TMenuBreak::None;
  if ((flags & kMfPopup) == 0 && (flags & kMfSeparator) != 0) item.Caption = "-";
}

TMenuCaption SplitMenuCaption(std::string_view caption) {
  TMenuCaption parts;
  std::string_view text = caption;
  if (const std::size_t tab = caption.find('\t'); tab != std::string_view::npos) {
    parts.Shortcut = caption.substr(tab + 1);
    text = caption.substr(0, tab);
  }
  char accel = 0;
  if (SplitAccel(text, parts.Before, accel, parts.After)) {
    parts.Accel = std::string(1, accel);
  } else {
    parts.Before = text;
    parts.After.clear();
  }
  return parts;
}

std::int32_t MenuItemHeight() {
  TRasterImage image(1, 1);
  const std::unique_ptr<TDeviceContext> dc = CreateRasterContext(image);
  TMenuPort port(*dc, false);
  return std::max(kMinMenuItemHeight, port->Font().Height() + kMenuItemPadding);
}

TPoint TStyledMenuPainter::MeasureItem(const ui::MenuEntry& entry, bool on_bar) {
  TRasterImage image(1, 1);
  const std::unique_ptr<TDeviceContext> dc = CreateRasterContext(image);
  TMenuPort port(*dc, entry.isDefault);
  const std::int32_t line = std::max(kMinMenuItemHeight, port->Font().Height() + kMenuItemPadding);
  if (entry.IsSeparator()) return {kPopupTextWidthExtra, kSeparatorHeight};
  const TMenuCaption parts = SplitMenuCaption(entry.caption);
  std::int32_t width = CaptionWidth(*port, parts);
  if (on_bar) return {width + kBarItemPadding, line};
  width += kPopupTextWidthExtra;
  if (!parts.Shortcut.empty()) width += kShortcutWidthExtra + port->DeviceTextWidth(parts.Shortcut);
  if (entry.popup) width += kSubmenuWidthExtra;
  width += TConcreteStyler::MenuExtraWidth();
  return {width, line};
}

void TStyledMenuPainter::DrawItem(const ui::MenuEntry& entry, bool on_bar, std::uint32_t state, TDeviceContext& dc,
                                  const TRect& rect) {
  const bool enabled = entry.enabled && (state & ui::kMenuStateGrayed) == 0;
  std::uint8_t highlight = kHighlightNone;
  if (on_bar) {
    if (state & ui::kMenuStateHotLight)
      highlight = kHighlightHot;
    else if (state & ui::kMenuStateSelected)
      highlight = kHighlightOpen;
  } else if (state & ui::kMenuStateSelected) {
    highlight = kHighlightHot;
  }
  if (!on_bar && !TConcreteStyler::PrepareMenuWindow(dc, rect)) {
    TConcreteStyler::FillBarBackground(dc, rect, false, enabled, kHighlightNone);
  }
  TConcreteStyler::FillBarBackground(dc, rect, on_bar, enabled, highlight);
  TMenuPort port(dc, entry.isDefault);
  if (entry.IsSeparator()) {
    TConcreteStyler::DrawSeparator(*port, rect);
    return;
  }
  const TMenuCaption parts = SplitMenuCaption(entry.caption);
  std::int32_t x = rect.Left + kPopupTextLeft;
  if (on_bar) {
    x = rect.Left + (rect.Width() - CaptionWidth(*port, parts)) / 2;
  } else {
    const TRect box{rect.Left + kCheckLeft, rect.Top, rect.Left + kCheckRight, rect.Bottom};
    TQORImageListItem* glyph =
        entry.checked ? CheckMarkGlyph() : (entry.icon.empty() ? nullptr : SharedIcon(entry.icon));
    if (glyph) glyph->DrawAt(dc, {box.Left + 2, box.Top, box.Right + 2, box.Bottom}, false, enabled, false);
  }
  const TColor color = TConcreteStyler::StateTextColor(on_bar, enabled, highlight != kHighlightNone);
  port->Font().SetColor(color);
  // The text cursor stands on the baseline.
  const std::int32_t y = rect.Top + (rect.Height() - port->Font().Height()) / 2 + port->Font().Ascent();
  port->MoveTextCursor(x, y);
  port->WriteText(parts.Before);
  if (!parts.Accel.empty()) {
    port->Font().AddStyle(kFontUnderline);
    port->WriteText(parts.Accel);
    port->Font().RemoveStyle(kFontUnderline);
  }
  port->WriteText(parts.After);
  if (!parts.Shortcut.empty()) {
    std::int32_t cursor_x = 0;
    std::int32_t cursor_y = 0;
    port->GetTextCursor(cursor_x, cursor_y);
    port->MoveTextCursor(rect.Right - port->DeviceTextWidth(parts.Shortcut) - kShortcutRightGap, cursor_y);
    port->WriteText(parts.Shortcut);
  }
  if (!on_bar && entry.popup) TConcreteStyler::Styler().DrawSubmenuArrow(dc, rect, highlight != kHighlightNone);
  if (enabled && highlight != kHighlightNone) {
    const TColor frame = TConcreteStyler::Element8Color();
    Draw3DRect(dc, {rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1}, frame, 1, frame);
  }
}

void TStyledMenuPainter::DrawBarBackground(TDeviceContext& dc, const TRect& rect) {
  TConcreteStyler::FillBarBackground(dc, rect, true, true, kHighlightNone);
}

void TStyledMenuPainter::DrawPopupBackground(TDeviceContext& dc, const TRect& rect) {
  if (!TConcreteStyler::PrepareMenuWindow(dc, rect)) {
    TConcreteStyler::FillBarBackground(dc, rect, false, true, kHighlightNone);
  }
}

bool StdMenuSwitchGiven(std::span<const std::string> words) {
  for (const std::string& word : words) {
    const std::string upper = UpStr(word);
    if (upper == "/STDMENU" || upper == "-STDMENU") return true;
  }
  return false;
}

void ApplyMenuLook() { ui::SetMenuPainter(TConcreteStyler::OwnerDrawMenus() ? &Painter() : nullptr); }

void InitMenuLook(std::span<const std::string> words) {
  if (StdMenuSwitchGiven(words)) TConcreteStyler::SetOwnerDrawMenus(false);
  ApplyMenuLook();
}

std::uint16_t TrackStyledPopup(const TQORMenuItem* tree, TPoint screen, ui::WindowHandle window,
                               bool keep_single_root) {
  if (!tree || tree->Count() == 0) return 0;
  const TQORMenuItem* root =
      tree->Count() == 1 && !keep_single_root && tree->Item(0)->Count() > 0 ? tree->Item(0) : tree;
  return ui::TrackPopupMenu(root->ToEntry().items, screen, window);
}

}  // namespace ventrolo
