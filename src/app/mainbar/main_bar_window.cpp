#include "app/mainbar/main_bar_window.h"

#include <QTimer>
#include <algorithm>
#include <array>

#include "app/frame/base_main_window.h"
#include "app/frame/frame_messages.h"
#include "app/host/qor_manager.h"
#include "app/mainbar/bar_transfer.h"
#include "app/mainbar/main_bar_com.h"
#include "base/resources.h"
#include "base/settings.h"
#include "graphics/colors.h"
#include "graphics/device_font.h"
#include "owl/owl_application.h"
#include "platform/ui/application.h"
#include "platform/ui/dispatch_guard.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menus.h"
#include "platform/ui/window_frame.h"

namespace ventrolo {
namespace {

constexpr std::string_view kOptionsKey = "Common Settings\\Main Bar Menu Options";
constexpr std::string_view kMenuStateKey = "Common Settings\\Main Bar Menu State\\";
constexpr std::array<ResId, TQORMainBarOptions::kCount> kOptionNames{ResId{65118}, ResId{65119}, ResId{65088}};
constexpr ResId kOptionsCaption{65116};
constexpr ResId kOptionsHint{65117};

/// Programs of the family answer for the menus of their bar buttons from this version on.
constexpr std::uint32_t kProgramVersionBarMenus = 0x40000;
constexpr int kBarHoverMilliseconds = 200;
constexpr std::int32_t kButtonMinHeight = 20;
constexpr std::int32_t kButtonTop = 2;
constexpr std::int32_t kButtonGap = 2;
constexpr std::int32_t kButtonPadding = 8;
constexpr std::int32_t kBarMargin = 2;
/// A button never gets narrower than this when many share the bar.
constexpr std::int32_t kNarrowestButton = 48;
constexpr int kNumberedButtons = 9;
constexpr int kFontHeight = -12;
constexpr TColor kBarColor = RGBColor(0xC0, 0xC0, 0xC0);
constexpr TColor kButtonTextColor = RGBColor(0x00, 0x00, 0x80);
constexpr TColor kLightEdge = RGBColor(0xFF, 0xFF, 0xFF);
constexpr TColor kDarkEdge = RGBColor(0x80, 0x80, 0x80);
constexpr TColor kPressedColor = RGBColor(0xE0, 0xE0, 0xE0);

TQORMainBar*& TheMainBar() {
  static TQORMainBar* bar = nullptr;
  return bar;
}

const std::shared_ptr<const TDeviceFont>& BarFont() {
  static const std::shared_ptr<const TDeviceFont> font = TDeviceFont::Create({.Height = kFontHeight, .Face = "Arial"});
  return font;
}

std::string MenuStateKey(const TQORMainBarButton& button) {
  return std::string(kMenuStateKey) + std::to_string(button.Owner) + "\\" + std::to_string(button.Id);
}

/// The value name of a remembered entry: the entry numbers of the whole menu, one after the other.
std::string MenuStateName(const TQORMainBarButton& button) {
  std::string name;
  for (const TMainBarMenuItem& item : button.Menu) name += std::to_string(item.Value);
  return name;
}

void DrawEdge(TDeviceContext& dc, const TRect& r, bool pressed) {
  const TColor topLeft = pressed ? kDarkEdge : kLightEdge;
  const TColor bottomRight = pressed ? kLightEdge : kDarkEdge;
  dc.SetPen({TDevicePenStyle::Solid, 1, topLeft});
  dc.MoveTo({r.Left, r.Bottom - 1});
  dc.LineTo({r.Left, r.Top});
  dc.LineTo({r.Right - 1, r.Top});
  dc.SetPen({TDevicePenStyle::Solid, 1, bottomRight});
  dc.LineTo({r.Right - 1, r.Bottom - 1});
  dc.LineTo({r.Left, r.Bottom - 1});
}

/// The text as it fits the width: cut short with an ellipsis (code page 1252) when it is wider.
std::string CutToWidth(const TDeviceFont& font, std::string text, std::int32_t width) {
  if (font.TextWidth(text) <= width) return text;
  constexpr std::string_view kEllipsis = "\x85";
  while (!text.empty() && font.TextWidth(text + std::string(kEllipsis)) > width) text.pop_back();
  return text + std::string(kEllipsis);
}

}  // namespace

// ---- Options --------------------------------------------------------------------------------------------

std::string TQORMainBarOptions::Name(Option option) { return LoadResStr(kOptionNames[option]); }

void TQORMainBarOptions::Load() {
  for (int option = 0; option < kCount; ++option) {
    values_[option] = UserRegReadBoolDef(kOptionsKey, Name(static_cast<Option>(option)), values_[option]);
  }
}

void TQORMainBarOptions::Save() const {
  for (int option = 0; option < kCount; ++option) {
    UserRegWriteBool(kOptionsKey, Name(static_cast<Option>(option)), values_[option]);
  }
}

bool TQORMainBarOptions::GetOption(std::string_view name) const {
  for (int option = 0; option < kCount; ++option) {
    if (Name(static_cast<Option>(option)) == name) return values_[option];
  }
  return false;
}

void TQORMainBarOptions::SetOption(std::string_view name, bool value) {
  for (int option = 0; option < kCount; ++option) {
    if (Name(static_cast<Option>(option)) == name) values_[option] = value;
  }
}

// ---- Menu commands and remembered entries ---------------------------------------------------------------

void TMBMenuItems::Assign(std::int32_t owner, const TMainBarMenuList& menu) {
  MenuOwner = owner;
  numbers_.clear();
  for (const TMainBarMenuItem& item : menu) numbers_.push_back(item.Value);
}

std::int32_t TMBMenuItems::NumberOf(std::int32_t command) const {
  const std::int32_t index = command - kMainBarFirstMenuCommand;
  if (index < 0 || index >= static_cast<std::int32_t>(numbers_.size())) return 0;
  return numbers_[static_cast<std::size_t>(index)];
}

std::int32_t TMBMenuItems::CommandOf(std::int32_t number) const {
  const auto at = std::find(numbers_.begin(), numbers_.end(), number);
  return at == numbers_.end() ? 0 : kMainBarFirstMenuCommand + static_cast<std::int32_t>(at - numbers_.begin());
}

void TMBMenuItems::Clear() {
  numbers_.clear();
  MenuOwner = 0;
}

void TQORMainBarMenuState::Remember(const TQORMainBarButton& button, int index) {
  UserRegWriteInt(MenuStateKey(button), MenuStateName(button), index);
}

int TQORMainBarMenuState::Recall(const TQORMainBarButton* button) {
  if (!button) return -1;
  std::int32_t index = -1;
  if (!UserRegReadInt(MenuStateKey(*button), MenuStateName(*button), index)) return -1;
  return index >= 0 && index < static_cast<std::int32_t>(button->Menu.size()) ? index : -1;
}

// ---- The bar window -------------------------------------------------------------------------------------

TQORMainBar::TQORMainBar(Control* parent, ui::WindowHandle targetWindow, std::uint32_t targetMessage, bool hideSingle)
    : TWindow(parent, ""),
      targetWindow_(targetWindow),
      targetMessage_(targetMessage),
      hideSingle_(hideSingle),
      hoverTimer_(std::make_unique<QTimer>()) {
  hoverTimer_->setSingleShot(true);
  hoverTimer_->setInterval(kBarHoverMilliseconds);
  QObject::connect(hoverTimer_.get(), &QTimer::timeout, [this] { ui::detail::Guarded([this] { HoverRested(); }); });
  SetStyle(ui::WindowFrame(parent ? ui::FrameKind::Child : ui::FrameKind::TopLevel, {ui::FrameOption::ClipSiblings}));
  TheMainBar() = this;
}

TQORMainBar::~TQORMainBar() {
  if (TheMainBar() == this) TheMainBar() = nullptr;
}

TQORMainBar* GetMainBarWindow() { return TheMainBar(); }

const MessageClass& TQORMainBar::StaticClass() {
  static const MessageClass kClass("TQORMainBar", &TWindow::StaticClass());
  return kClass;
}

std::string TQORMainBar::MakeCaption(std::string_view text, int index, bool numbered) {
  std::string bare;
  for (const char c : text) {
    if (c != '&') bare += c;
  }
  const std::size_t first = bare.find_first_not_of(' ');
  const std::size_t last = bare.find_last_not_of(' ');
  bare = first == std::string::npos ? std::string() : bare.substr(first, last - first + 1);
  if (!numbered || index >= kNumberedButtons) return bare;
  return "&" + std::to_string(index + 1) + "-" + bare;
}

std::string TQORMainBar::OptionsMenuDescription() {
  std::string text;
  for (int option = 0; option < TQORMainBarOptions::kCount; ++option) {
    if (!text.empty()) text += '|';
    text += TQORMainBarOptions::Name(static_cast<TQORMainBarOptions::Option>(option)) + "|" +
            std::to_string(kMainBarOptionHover + option);
  }
  return text;
}

const TQORMainBarButton* TQORMainBar::HotButton() const {
  for (const TQORMainBarButton& button : buttons_) {
    if (hotId_ != 0 && button.Id == hotId_) return &button;
  }
  return nullptr;
}

TQORMainBarButton* TQORMainBar::FindButton(std::int32_t id) {
  for (TQORMainBarButton& button : buttons_) {
    if (button.Id == id) return &button;
  }
  return nullptr;
}

TQORMainBarButton* TQORMainBar::ButtonAt(TPoint point) {
  for (TQORMainBarButton& button : buttons_) {
    if (button.Bounds.Contains(point)) return &button;
  }
  return nullptr;
}

void TQORMainBar::Refresh(const std::shared_ptr<IQORMainBarCom>& bar, bool force) {
  if (refreshing_) return;
  refreshing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{refreshing_};
  barIntf_ = bar;
  menuItems_.Clear();
  options_.Load();
  if (!bar) return;
  // The bar's host is the program's host: its version is the one the manager asked.
  hostVersion_ = QORManager().HostVersion();
  const bool withMenus = hostVersion_ >= kHostVersionBarMenus;
  std::unique_ptr<TMainBar> read = TBarTransfer::ReadBar(bar.get(), withMenus);
  if (!read) return;
  currentId_ = read->Current;
  if (force || read->TakeChanged()) Rebuild(*read, withMenus);
  if (HandleAllocated()) ui::InvalidateWindow(HandleIfAllocated());
}

void TQORMainBar::Rebuild(const TMainBar& bar, bool withMenus) {
  // The buttons are made anew: no button of the old ones stays hot.
  buttons_.clear();
  hotId_ = 0;
  const int visible = bar.CountVisible();
  const bool numbered = options_.Get(TQORMainBarOptions::Numbers);
  for (int index = 0; index < visible; ++index) {
    const TMainBarButton* item = bar.VisibleAt(index);
    TQORMainBarButton button;
    button.Id = item->Id;
    button.Owner = item->Owner;
    button.Caption = MakeCaption(item->Caption, index, numbered);
    button.Hint = item->Hint;
    button.HelpContext = item->HelpContext;
    button.Menu = ParseMainBarMenuList(item->Menu);
    buttons_.push_back(std::move(button));
  }
  for (TQORMainBarButton& button : buttons_) ReloadMenu(button);
  const bool shown = !(visible <= 0 || (visible == 1 && hideSingle_));
  if (bar.AnyWithMenu() || shown) {
    TQORMainBarButton options;
    options.Id = kMainBarOptionsCommand;
    options.Caption = LoadResStr(kOptionsCaption);
    options.Hint = LoadResStr(kOptionsHint);
    if (withMenus) options.Menu = ParseMainBarMenuList(OptionsMenuDescription());
    buttons_.push_back(std::move(options));
  }
  const std::int32_t oldHeight = barHeight_;
  barHeight_ = shown ? std::max(kButtonMinHeight + 2 * kButtonTop, kBarMargin * 2 + kButtonMinHeight) : 0;
  LayoutButtons();
  if (barHeight_ != oldHeight) {
    if (auto* main = dynamic_cast<TBaseMainWindow*>(ApplicationMainForm()); main && main->HandleAllocated()) {
      ui::PostCall(main->HandleIfAllocated(), [main] { main->RelayoutChildren(); });
    }
  }
}

void FitButtonWidths(std::vector<std::int32_t>& widths, std::int32_t room, bool lastIsOptions) {
  if (widths.empty()) return;
  std::int32_t total = 0;
  for (const std::int32_t width : widths) total += width + kButtonGap;
  const std::int32_t kept = lastIsOptions ? widths.back() + kButtonGap : 0;
  const std::size_t shared = widths.size() - (lastIsOptions ? 1 : 0);
  if (total <= room || shared == 0) return;
  const std::int32_t each = std::max(kNarrowestButton, (room - kept) / static_cast<std::int32_t>(shared) - kButtonGap);
  for (std::size_t index = 0; index < shared; ++index) widths[index] = std::min(widths[index], each);
}

void TQORMainBar::LayoutButtons() {
  const std::shared_ptr<const TDeviceFont>& font = BarFont();
  std::vector<std::int32_t> widths;
  for (const TQORMainBarButton& button : buttons_)
    widths.push_back(font->TextWidth(button.Caption) + 2 * kButtonPadding);
  if (HandleAllocated() && !buttons_.empty()) {
    FitButtonWidths(widths, ui::ClientRect(HandleIfAllocated()).Right - 2 * kBarMargin,
                    buttons_.back().Id == kMainBarOptionsCommand);
  }
  std::int32_t x = kBarMargin;
  for (std::size_t index = 0; index < buttons_.size(); ++index) {
    buttons_[index].Bounds = {x, kButtonTop, x + widths[index], kButtonTop + kButtonMinHeight};
    x += widths[index] + kButtonGap;
  }
  // The options button stands at the right end.
  if (!buttons_.empty() && buttons_.back().Id == kMainBarOptionsCommand && HandleAllocated()) {
    const TRect client = ui::ClientRect(HandleIfAllocated());
    TRect& bounds = buttons_.back().Bounds;
    const std::int32_t width = bounds.Right - bounds.Left;
    const std::int32_t left = std::max(bounds.Left, client.Right - kBarMargin - width);
    bounds = {left, bounds.Top, left + width, bounds.Bottom};
  }
}

void TQORMainBar::ReloadMenu(TQORMainBarButton& button) {
  if (button.Id == kMainBarOptionsCommand || button.Owner == 0) return;
  CallGuarded(QORManager().ProgramInterface(button.Owner).get(), [&](IQORProgramCom& owner) {
    if (owner.GetVersion() < kProgramVersionBarMenus) return;
    if (const std::optional<std::string> text = owner.GetMainBarMenu(button.Id)) {
      button.Menu = ParseMainBarMenuList(*text);
    }
  });
}

void TQORMainBar::HostBarChanged(const std::shared_ptr<IQORMainBarCom>& bar, ui::WindowHandle) {
  // Menus are modal here: none is open while the host reports a change.
  Refresh(bar, true);
}

bool TQORMainBar::HandleAltDigit(char key) {
  const int n = key - '0';
  if (n < 1 || n > kNumberedButtons || n > static_cast<int>(buttons_.size())) return false;
  if (HandleAllocated() && !ui::IsWindowEnabled(HandleIfAllocated())) return false;
  if (ui::Form* main = ApplicationMainForm();
      main && main->HandleAllocated() && !ui::IsWindowEnabled(main->HandleIfAllocated())) {
    return false;
  }
  keyboardMode_ = true;
  const TQORMainBarButton button = buttons_[static_cast<std::size_t>(n - 1)];
  ButtonClicked(button);
  keyboardMode_ = false;
  return true;
}

void TQORMainBar::ButtonClicked(const TQORMainBarButton& clicked) {
  TQORMainBarButton* button = FindButton(clicked.Id);
  if (button && ShowMenu(*button, true)) return;
  if (clicked.Id == kMainBarOptionsCommand) return;
  if (targetWindow_) {
    PostProgramMessage(targetWindow_, targetMessage_, {.windowId = clicked.Id, .programId = clicked.Owner});
  }
}

bool TQORMainBar::ShowMenu(TQORMainBarButton& button, bool byClick) {
  ReloadMenu(button);
  menuItems_.Assign(button.Owner, button.Menu);
  if (button.Menu.empty()) return false;
  // In hover mode a click never opens a menu: resting the mouse on the button does.
  if (byClick && !keyboardMode_ && options_.Get(TQORMainBarOptions::Hover)) return true;
  if (menuOpen_) return true;
  std::vector<ui::MenuEntry> entries;
  const int remembered = options_.Get(TQORMainBarOptions::Recall) ? TQORMainBarMenuState::Recall(&button) : -1;
  for (std::size_t index = 0; index < button.Menu.size(); ++index) {
    ui::MenuEntry entry;
    entry.caption = button.Menu[index].Text;
    if (button.Id == kMainBarOptionsCommand) {
      entry.command = static_cast<std::uint16_t>(button.Menu[index].Value);
      entry.checked = options_.GetOption(entry.caption);
    } else {
      entry.command = static_cast<std::uint16_t>(menuItems_.CommandOf(button.Menu[index].Value));
      entry.isDefault = static_cast<int>(index) == remembered;
    }
    entries.push_back(std::move(entry));
  }
  menuOpen_ = true;
  menuButtonId_ = button.Id;
  hotId_ = button.Id;
  if (HandleAllocated()) ui::InvalidateWindow(HandleIfAllocated());
  const TPoint at = HandleAllocated() ? ui::ClientToScreen(HandleIfAllocated(), {button.Bounds.Left, button.Bounds.Top})
                                      : TPoint{button.Bounds.Left, button.Bounds.Top};
  const std::uint16_t chosen = ui::TrackPopupMenu(entries, at, HandleIfAllocated());
  menuOpen_ = false;
  if (chosen != 0 && !HandleAllocated()) RunMenuEntry(chosen);
  if (HandleAllocated()) ui::InvalidateWindow(HandleIfAllocated());
  return true;
}

bool TQORMainBar::CommandEvent(const ui::TCommandEvent& event) {
  RunMenuEntry(event.id);
  return true;
}

void TQORMainBar::RunMenuEntry(std::int32_t id) {
  if (id >= kMainBarOptionsCommand && id <= kMainBarLastOwnCommand) {
    const int option = id - kMainBarOptionHover;
    if (option >= 0 && option < TQORMainBarOptions::kCount) {
      const auto which = static_cast<TQORMainBarOptions::Option>(option);
      options_.Set(which, !options_.Get(which));
      options_.Save();
    }
    return;
  }
  const std::int32_t number = menuItems_.NumberOf(id);
  const std::int32_t owner = menuItems_.MenuOwner;
  if (const TQORMainBarButton* button = FindButton(menuButtonId_); button && number != 0) {
    TQORMainBarMenuState::Remember(*button, id - kMainBarFirstMenuCommand);
  }
  if (owner == kMainBarHostOwner) {
    if (hostVersion_ >= kHostVersionBarHostMenu) {
      CallGuarded(barIntf_.get(), [&](IQORMainBarCom& bar) { bar.ExecuteMenuItem(number); });
    }
    return;
  }
  if (number != 0 && targetWindow_) {
    PostProgramMessage(targetWindow_, targetMessage_, {.windowId = number, .programId = owner});
  }
}

void TQORMainBar::LayOut(TRect& free, bool repaint) {
  if (!HandleAllocated()) return;
  free.Bottom -= barHeight_;
  ui::MoveWindow(HandleIfAllocated(), {free.Left, free.Bottom, free.Right, free.Bottom + barHeight_});
  if (barHeight_ > 0) {
    ui::ShowWindow(HandleIfAllocated());
  } else {
    ui::HideWindow(HandleIfAllocated());
  }
  if (repaint) ui::InvalidateWindow(HandleIfAllocated());
}

void TQORMainBar::SizeEvent(const ui::TSizeEvent& event) {
  TWindow::SizeEvent(event);
  LayoutButtons();
  if (HandleAllocated()) ui::InvalidateWindow(HandleIfAllocated());
}

void TQORMainBar::SetHotButton(std::int32_t id) {
  if (hotId_ == id) return;
  hotId_ = id;
  if (HandleAllocated()) ui::InvalidateWindow(HandleIfAllocated());
}

bool TQORMainBar::PointerEvent(const ui::TPointerEvent& event) {
  if (event.IsRelease(ui::kLeftButton)) {
    if (const TQORMainBarButton* button = ButtonAt(event.point)) {
      const TQORMainBarButton clicked = *button;
      ButtonClicked(clicked);
    }
    return true;
  }
  if (event.action != ui::PointerAction::Move) return TWindow::PointerEvent(event);
  const TQORMainBarButton* button = ButtonAt(event.point);
  SetHotButton(button ? button->Id : 0);
  if (button && options_.Get(TQORMainBarOptions::Hover) && !button->Menu.empty() && !hoverTimer_->isActive() &&
      HandleAllocated()) {
    hoverTimer_->start();
  }
  return true;
}

void TQORMainBar::HoverRested() {
  // No hot button is the mouse being outside every button.
  if (hotId_ == 0 || menuOpen_ || !options_.Get(TQORMainBarOptions::Hover) || !HandleAllocated()) return;
  TQORMainBarButton* button = FindButton(hotId_);
  const TPoint mouse = ui::ScreenToClient(HandleIfAllocated(), ui::CursorPosition());
  if (button && button->Bounds.Contains(mouse)) ShowMenu(*button, false);
}

void TQORMainBar::Paint(TDeviceContext& dc, TPaintInfo&) {
  if (!HandleAllocated()) return;
  const TRect client = ui::ClientRect(HandleIfAllocated());
  dc.SetPen({TDevicePenStyle::Null, 0, 0});
  dc.SetBrush({TDeviceBrushStyle::Solid, kBarColor});
  dc.FillRect(client);
  dc.SetFont(BarFont());
  dc.SetTextColor(kButtonTextColor);
  const TTextMetrics& metrics = BarFont()->Metrics();
  for (const TQORMainBarButton& button : buttons_) {
    const bool pressed = button.Id == currentId_ || (menuOpen_ && button.Id == menuButtonId_);
    if (pressed || button.Id == hotId_) {
      dc.SetBrush({TDeviceBrushStyle::Solid, pressed ? kPressedColor : kBarColor});
      dc.FillRect(button.Bounds);
    }
    DrawEdge(dc, button.Bounds, pressed);
    // The "&" of a numbered caption marks the key; it is not drawn.
    std::string text;
    for (const char c : button.Caption) {
      if (c != '&') text += c;
    }
    text = CutToWidth(*BarFont(), text, button.Bounds.Right - button.Bounds.Left - 2 * kButtonPadding);
    const std::int32_t width = BarFont()->TextWidth(text);
    const std::int32_t x = button.Bounds.Left + (button.Bounds.Right - button.Bounds.Left - width) / 2;
    const std::int32_t y = button.Bounds.Top + (button.Bounds.Bottom - button.Bounds.Top - metrics.Height) / 2;
    dc.DrawText({x + (pressed ? 1 : 0), y + (pressed ? 1 : 0)}, text);
  }
}

}  // namespace ventrolo
