#include "app/mainbar/main_bar_window.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "app/frame/base_main_window.h"
#include "app/frame/frame_messages.h"
#include "app/host/qor_manager.h"
#include "app/mainbar/bar_transfer.h"
#include "app/mainbar/main_bar_com.h"
#include "base/help_files.h"
#include "base/resources.h"
#include "base/settings.h"
#include "owl/owl_application.h"
#include "platform/ui/window.h"
#include "system/code_page.h"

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
constexpr int kFontPixels = 12;
const QColor kBarColor{0xC0, 0xC0, 0xC0};
const QColor kButtonTextColor{0x00, 0x00, 0x80};

TQORMainBar*& TheMainBar() {
  static TQORMainBar* bar = nullptr;
  return bar;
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

QString BarText(std::string_view text) { return QString::fromStdString(sys::Cp1252ToUtf8(text)); }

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

TQORMainBar::TQORMainBar(QWidget* parent, IProgramMessageTarget* target, std::uint32_t targetMessage, bool hideSingle)
    : QWidget(parent), target_(target), targetMessage_(targetMessage), hideSingle_(hideSingle) {
  setObjectName("MainBar");
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kBarColor);
  colours.setColor(QPalette::Button, kBarColor);
  colours.setColor(QPalette::ButtonText, kButtonTextColor);
  setPalette(colours);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(kFontPixels);
  setFont(font);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(kBarMargin, kButtonTop, kBarMargin, kButtonTop);
  row_->setSpacing(kButtonGap);
  hoverTimer_.setInterval(kBarHoverMilliseconds);
  connect(&hoverTimer_, &QTimer::timeout, this, [this] { HoverTick(); });
  hide();
  TheMainBar() = this;
}

TQORMainBar::~TQORMainBar() {
  if (TheMainBar() == this) TheMainBar() = nullptr;
}

TQORMainBar* GetMainBarWindow() { return TheMainBar(); }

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

QToolButton* TQORMainBar::WidgetOf(std::int32_t id) const {
  for (std::size_t index = 0; index < buttons_.size(); ++index) {
    if (buttons_[index].Id == id) return widgets_[index];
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
  ShowPressedStates();
}

void TQORMainBar::Rebuild(const TMainBar& bar, bool withMenus) {
  CloseMenu();
  // The buttons are made anew: no button of the old ones stays hot.
  buttons_.clear();
  hotId_ = 0;
  closedByClick_ = false;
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
  MakeButtonWidgets();
  const std::int32_t oldHeight = barHeight_;
  std::int32_t tallest = 0;
  for (const QToolButton* widget : widgets_) tallest = std::max(tallest, widget->sizeHint().height());
  barHeight_ = shown ? std::max(tallest + 2 * kButtonTop, kBarMargin * 2 + kButtonMinHeight) : 0;
  if (barHeight_ != oldHeight) {
    // The main window places its parts again once the refresh that the host asked for has unwound.
    QTimer::singleShot(0, this, [] {
      if (auto* main = dynamic_cast<TBaseMainWindow*>(ApplicationMainForm())) main->RelayoutChildren();
    });
  }
}

void TQORMainBar::MakeButtonWidgets() {
  for (QToolButton* widget : widgets_) delete widget;
  widgets_.clear();
  while (QLayoutItem* item = row_->takeAt(0)) delete item;
  for (const TQORMainBarButton& button : buttons_) {
    auto* widget = new QToolButton(this);
    widget->setToolButtonStyle(Qt::ToolButtonTextOnly);
    widget->setCheckable(true);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setMinimumHeight(kButtonMinHeight);
    widget->setToolTip(BarText(button.Hint));
    widget->installEventFilter(this);
    const std::int32_t id = button.Id;
    connect(widget, &QToolButton::clicked, this, [this, id] {
      ShowPressedStates();
      if (const TQORMainBarButton* clicked = FindButton(id)) ButtonClicked(TQORMainBarButton(*clicked));
    });
    // The options button stands at the right end.
    if (id == kMainBarOptionsCommand) row_->addStretch(1);
    row_->addWidget(widget);
    widgets_.push_back(widget);
  }
  if (widgets_.empty() || buttons_.back().Id != kMainBarOptionsCommand) row_->addStretch(1);
  FitButtons();
  ShowPressedStates();
}

void TQORMainBar::ShowPressedStates() {
  for (std::size_t index = 0; index < buttons_.size(); ++index) {
    const bool menuShown = menu_ && buttons_[index].Id == menuButtonId_;
    widgets_[index]->setChecked(buttons_[index].Id == currentId_ || menuShown);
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

void TQORMainBar::FitButtons() {
  if (widgets_.empty()) return;
  const QFontMetrics metrics(font());
  std::vector<std::int32_t> widths;
  for (const TQORMainBarButton& button : buttons_) {
    widths.push_back(metrics.horizontalAdvance(QString(BarText(button.Caption)).remove('&')) + 2 * kButtonPadding);
  }
  FitButtonWidths(widths, width() - 2 * kBarMargin, buttons_.back().Id == kMainBarOptionsCommand);
  for (std::size_t index = 0; index < buttons_.size(); ++index) {
    const QString caption = BarText(buttons_[index].Caption);
    const QString bare = QString(caption).remove('&');
    const int room = widths[index] - 2 * kButtonPadding;
    // A caption cut short loses its key mark with the end of its text.
    widgets_[index]->setText(metrics.horizontalAdvance(bare) <= room ? caption
                                                                     : metrics.elidedText(bare, Qt::ElideRight, room));
    widgets_[index]->setFixedWidth(widths[index]);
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

void TQORMainBar::HostBarChanged(const std::shared_ptr<IQORMainBarCom>& bar, ui::WindowHandle window) {
  // A change that the open menu's own window reports only closes the menu once the mouse has left it.
  if (window && menu_) {
    if (!MouseInsideHotOrMenu()) CloseMenu();
    return;
  }
  Refresh(bar, true);
}

bool TQORMainBar::HandleAltDigit(char key) {
  const int n = key - '0';
  if (n < 1 || n > kNumberedButtons || n > static_cast<int>(buttons_.size())) return false;
  if (!isEnabled()) return false;
  if (ui::Form* main = ApplicationMainForm();
      main && main->HandleAllocated() && !ui::IsWindowEnabled(main->HandleIfAllocated())) {
    return false;
  }
  keyboardMode_ = true;
  const TQORMainBarButton button = buttons_[static_cast<std::size_t>(n - 1)];
  ButtonClicked(button);
  // A menu opened from the keyboard keeps the mode until it closes.
  if (!menu_) keyboardMode_ = false;
  return true;
}

void TQORMainBar::ButtonClicked(const TQORMainBarButton& clicked) {
  TQORMainBarButton* button = FindButton(clicked.Id);
  if (button && ShowMenu(*button, true)) return;
  if (clicked.Id == kMainBarOptionsCommand) return;
  PostToTarget({.windowId = clicked.Id, .programId = clicked.Owner});
}

void TQORMainBar::PostToTarget(const TProgramMessage& message) {
  if (!target_) return;
  // Queued on the bar, a child of the target's window: it does not run once that window is gone.
  QMetaObject::invokeMethod(
      this, [this, message] { target_->ProgramMessageArrived(targetMessage_, message); }, Qt::QueuedConnection);
}

bool TQORMainBar::ShowMenu(TQORMainBarButton& button, bool byClick) {
  ReloadMenu(button);
  menuItems_.Assign(button.Owner, button.Menu);
  if (button.Menu.empty()) return false;
  if (byClick && !keyboardMode_) {
    if (menu_ && menuButtonId_ == button.Id) {
      // A click on the button of the open menu chooses its highlighted entry.
      QAction* highlighted = menu_->activeAction();
      closedByClick_ = true;
      CloseMenu();
      if (highlighted) highlighted->trigger();
      return true;
    }
    // In hover mode a click never opens a menu: resting the mouse on the button does.
    if (options_.Get(TQORMainBarOptions::Hover)) return true;
  }
  if (menu_) return true;
  QToolButton* widget = WidgetOf(button.Id);
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const int remembered = options_.Get(TQORMainBarOptions::Recall) ? TQORMainBarMenuState::Recall(&button) : -1;
  QAction* initial = nullptr;
  for (std::size_t index = 0; index < button.Menu.size(); ++index) {
    QAction* entry = menu->addAction(BarText(button.Menu[index].Text));
    std::int32_t command = 0;
    if (button.Id == kMainBarOptionsCommand) {
      command = button.Menu[index].Value;
      entry->setCheckable(true);
      entry->setChecked(options_.GetOption(button.Menu[index].Text));
    } else {
      command = menuItems_.CommandOf(button.Menu[index].Value);
      if (static_cast<int>(index) == remembered) initial = entry;
    }
    connect(entry, &QAction::triggered, this, [this, command] { RunMenuEntry(command); });
  }
  connect(menu, &QMenu::aboutToHide, this, [this] { MenuClosed(); });
  menu_ = menu;
  menuButtonId_ = button.Id;
  hotId_ = button.Id;
  ShowPressedStates();
  // The bar lies along the bottom of the window: its menus open upwards from the button.
  const QPoint corner = widget ? widget->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
  menu->popup(corner - QPoint(0, menu->sizeHint().height()), initial);
  if (initial) menu->setActiveAction(initial);
  hoverTimer_.start();
  return true;
}

void TQORMainBar::MenuClosed() {
  hoverTimer_.stop();
  keyboardMode_ = false;
  menu_ = nullptr;
  ShowPressedStates();
}

void TQORMainBar::CloseMenu() {
  if (menu_) menu_->close();
}

bool TQORMainBar::MouseInsideHotOrMenu() const {
  const QPoint mouse = QCursor::pos();
  if (menu_ && menu_->isVisible() && menu_->geometry().contains(mouse)) return true;
  const QToolButton* hot = WidgetOf(hotId_);
  return hot && hot->rect().contains(hot->mapFromGlobal(mouse));
}

void TQORMainBar::HoverTick() {
  if (keyboardMode_) return;
  if (!options_.Get(TQORMainBarOptions::Hover)) {
    // In click mode the menu closes on a click outside it; the timer has nothing to watch.
    hoverTimer_.stop();
    return;
  }
  if (menu_) {
    if (MouseInsideHotOrMenu()) return;
    CloseMenu();
  }
  std::int32_t under = 0;
  for (std::size_t index = 0; index < widgets_.size(); ++index) {
    if (widgets_[index]->rect().contains(widgets_[index]->mapFromGlobal(QCursor::pos()))) under = buttons_[index].Id;
  }
  if (under != hotId_) {
    // The mouse moved on: the new button's menu opens once it has rested there.
    hotId_ = under;
    closedByClick_ = false;
    if (under == 0) hoverTimer_.stop();
    return;
  }
  TQORMainBarButton* hot = FindButton(hotId_);
  if (!hot || closedByClick_ || !ShowMenu(*hot, false)) hoverTimer_.stop();
}

void TQORMainBar::PointerOver(std::int32_t id) {
  const TQORMainBarButton* button = FindButton(id);
  ShowHelpContext(button ? button->HelpContext : 0);
  if (!options_.Get(TQORMainBarOptions::Hover) || menu_) return;
  if (id != hotId_) closedByClick_ = false;
  hotId_ = id;
  if (id != 0) hoverTimer_.start();
}

void TQORMainBar::ShowHelpContext(std::int32_t helpContext) const {
  if (helpContext == 0) helpContext = HelpOverride != 0 ? HelpOverride : kMainBarHelpContext;
  if (HelpOverride != 0) {
    SetSecondHelpContext(static_cast<std::uint16_t>(helpContext));
  } else {
    SetHelpContext(static_cast<std::uint16_t>(helpContext));
  }
}

bool TQORMainBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
    for (std::size_t index = 0; index < widgets_.size(); ++index) {
      if (widgets_[index] != watched) continue;
      PointerOver(event->type() == QEvent::Enter ? buttons_[index].Id : 0);
    }
  }
  return QWidget::eventFilter(watched, event);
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
  if (number != 0) PostToTarget({.windowId = number, .programId = owner});
}

void TQORMainBar::LayOut(TRect& free, bool repaint) {
  free.Bottom -= barHeight_;
  setGeometry(free.Left, free.Bottom, free.Width(), barHeight_);
  setVisible(barHeight_ > 0);
  if (repaint) update();
}

void TQORMainBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitButtons();
}

}  // namespace ventrolo
