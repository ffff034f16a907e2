#include "controls/toolbar/command_bar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <charconv>

#include "base/settings.h"
#include "owl/command_table.h"
#include "owl/resource_ids.h"
#include "platform/ui/svg_icon.h"
#include "platform/ui/text_codec.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/look_colors.h"
#include "system/folders.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

constexpr std::string_view kToolBarsKey = "Common Settings\\ToolBars\\";
constexpr std::string_view kExtToolBarsKey = "Common Settings\\ExtToolBars\\";
constexpr std::string_view kMultiButtonsKey = "\\Multi Buttons";
constexpr std::string_view kStyleValue = "Style";
constexpr std::string_view kProhibitedValue = "Prohibited";
constexpr std::string_view kCellValue = "Cell";
constexpr std::string_view kShowFlatCmdValue = "ShowFlatCmd";
constexpr int kIconSize = 16;
/// The action property that holds the command of a button or an entry.
constexpr const char* kCommandProperty = "ventroloCommand";
/// The action property that holds the picture of a button or an entry.
constexpr const char* kPictureProperty = "ventroloPicture";
/// The thickness of the tail's options button along the bar.
constexpr int kTailExtent = 12;
/// The tag of the first control's entry in the customise menu: above every command.
constexpr std::int32_t kControlTag = 0x10000;

constexpr std::string_view kResetEntryText = "Reset the buttons";
constexpr std::string_view kLayoutEntryText = "Keep the buttons in one row";
constexpr std::string_view kGrayScaleEntryText = "Grey pictures";
constexpr std::string_view kColoredHilightEntryText = "Coloured highlight";
constexpr std::string_view kFrameEntryText = "Flat buttons";
constexpr std::string_view kResetQuestion = "Show the buttons of this toolbar as they were at first?";

/// The description of a resource name: "#" and a number names a numbered one.
std::optional<std::string_view> Description(std::string_view name) {
  const sys::ResourceKey type(kToolbarResourceType);
  std::uint16_t number = 0;
  if (name.starts_with('#')) {
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    if (error == std::errc() && end == name.data() + name.size())
      return sys::FindResource(type, sys::ResourceKey(number));
  }
  return sys::FindResource(type, sys::ResourceKey(name));
}

/// "#101|#205|Font" and the like: "#" and a number names a command, any other item a control by its hint.
THiddenItems HiddenFromText(std::string_view text) {
  THiddenItems hidden;
  const std::unique_ptr<TWinIDColl> ids = WinIdListFromText(text);
  for (const TResId* id : *ids) {
    if (id->IsName()) {
      hidden.names.insert(id->Name());
    } else if (id->IsInt()) {
      hidden.commands.insert(id->Int());
    }
  }
  return hidden;
}

std::uint16_t CommandOf(const QAction* action) {
  return action ? static_cast<std::uint16_t>(action->property(kCommandProperty).toUInt()) : 0;
}

std::uint16_t PictureOf(const QAction* action) {
  return static_cast<std::uint16_t>(action->property(kPictureProperty).toUInt());
}

std::string_view PictureSvg(std::uint16_t picture) {
  return sys::FindResource(sys::ResourceKey(kToolBitmapResourceType), sys::ResourceKey(picture)).value_or("");
}

QIcon PictureIcon(std::uint16_t picture) {
  return ui::IconFromSvg(PictureSvg(picture), kIconSize, TConcreteStyler::GetToolbarOptions().GrayScale);
}

QColor QColorOf(TColor color) {
  const TColor rgb = ResolveColor(color);
  return {RedOf(rgb), GreenOf(rgb), BlueOf(rgb)};
}

void DrawButtonLook(QPainter& painter, const QRect& rect, const TBarButtonLook& look, const QPalette& palette) {
  painter.save();
  if (look.fill) painter.fillRect(rect, QColorOf(*look.fill));
  const QRect edge = rect.adjusted(0, 0, -1, -1);
  auto frame = [&](const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
  };
  switch (look.edge) {
    case TBarButtonLook::Edge::Raised:
      frame(palette.light().color(), palette.dark().color());
      break;
    case TBarButtonLook::Edge::Sunken:
      frame(palette.dark().color(), palette.light().color());
      break;
    case TBarButtonLook::Edge::Highlight:
      frame(QColorOf(HighlightColor()), QColorOf(HighlightColor()));
      break;
    case TBarButtonLook::Edge::None:
      break;
  }
  if (look.blackFrame) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(edge);
  }
  painter.restore();
}

/// The desktop's style with the bars' own measures: buttons as close as the tool pictures allow, and narrow
/// gaps, so that the drawing tools fit down a window of ordinary height.
class TBarStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_ToolBarItemSpacing:
        return 0;
      case PM_ToolBarItemMargin:
        return 1;
      case PM_ToolBarSeparatorExtent:
        return kGapExtent;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    const QSize natural = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_ToolButton) return natural;
    return natural.boundedTo(size + QSize(kButtonPadding, kButtonPadding));
  }
  // A button's background and edges follow the shared options ("ColoredHilight" and the frame option), so
  // the toolkit draws only its picture, text and arrow.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (control != CC_ToolButton || !tool) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const bool enabled = (tool->state & State_Enabled) != 0;
    const TBarButtonLook look = BarButtonLook(enabled, (tool->state & State_MouseOver) != 0,
                                              (tool->state & State_Sunken) != 0, (tool->state & State_On) != 0);
    DrawButtonLook(*painter, tool->rect, look, tool->palette);
    QStyleOptionToolButton face = *tool;
    face.state &= ~(State_MouseOver | State_Sunken | State_On | State_Raised);
    face.state |= State_AutoRaise;
    QProxyStyle::drawComplexControl(control, &face, painter, widget);
  }

 private:
  static constexpr int kGapExtent = 5;
  static constexpr int kButtonPadding = 6;
};

QStyle* BarStyle() {
  static QPointer<TBarStyle> style;
  if (!style) {
    style = new TBarStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

/// A press on the little triangle in the corner of a drop-down button opens its menu; a press elsewhere on
/// the button is a click, and holding it down opens the menu too.
class TDropZone : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button || event->type() != QEvent::MouseButtonPress) return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    const QPoint at = press->position().toPoint();
    if (press->button() != Qt::LeftButton || at.x() < button->width() - kZone || at.y() < button->height() - kZone) {
      return false;
    }
    button->showMenu();
    return true;
  }

 private:
  /// The corner's size: the triangle with its padding.
  static constexpr int kZone = 10;
};

}  // namespace

bool ShowsFrameCommand() { return UserRegReadBoolDef(std::string(kToolBarsKey), kShowFlatCmdValue, false); }

bool FrameOption() { return ShowsFrameCommand() && UserRegReadBoolDef(std::string(kToolBarsKey), kCellValue, false); }

TBarButtonLook BarButtonLook(bool enabled, bool hot, bool pressed, bool down) {
  TBarButtonLook look{.blackFrame = FrameOption()};
  if (!enabled) return look;
  const bool hotOrPressed = hot || pressed;
  const bool lowered = down || pressed;
  if (TDeviceBrush brush; ButtonHighlightBrush(true, lowered, hotOrPressed, brush)) look.fill = brush.Color;
  if (TConcreteStyler::GetToolbarOptions().ColoredHilight) {
    if (lowered || hotOrPressed) look.edge = TBarButtonLook::Edge::Highlight;
  } else if (lowered) {
    look.edge = TBarButtonLook::Edge::Sunken;
  } else if (hotOrPressed) {
    look.edge = TBarButtonLook::Edge::Raised;
  }
  return look;
}

TCommandBar::TCommandBar(QWidget* parent, std::string name, Qt::Orientation orientation, Hooks hooks)
    : QToolBar(parent), name_(std::move(name)), hooks_(std::move(hooks)) {
  setObjectName(QString::fromStdString(name_));
  setOrientation(orientation);
  setMovable(false);
  setFloatable(false);
  setIconSize({kIconSize, kIconSize});
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setAutoFillBackground(true);
  setStyle(BarStyle());
  Load();
}

TCommandBar::~TCommandBar() {
  if (closeCustomize_) closeCustomize_();
}

void TCommandBar::Load() {
  loading_ = true;
  LoadState();
  const std::optional<std::string_view> data = Description(name_);
  if (data) {
    for (const TToolRecord& record : ReadToolRecords(*data)) {
      switch (KindOfRecord(record.Kind)) {
        case TToolRecordKind::Spacer:
          gaps_.push_back(addSeparator());
          break;
        case TToolRecordKind::DropDown:
        case TToolRecordKind::RememberedDropDown:
          AddDropDown(record);
          break;
        default:
          AddButton(record);
          break;
      }
    }
  }
  // A drop-down button is hidden when the settings name any of its kinds.
  for (Button& button : buttons_) {
    bool hidden = hidden_.commands.contains(button.command);
    for (const QAction* choice : button.choices) hidden = hidden || hidden_.commands.contains(CommandOf(choice));
    button.action->setVisible(!hidden);
  }
  if (!buttons_.empty()) AddTail();
  HideRedundantGaps();
  loading_ = false;
}

QAction* TCommandBar::MakeAction(const TToolRecord& record, QObject* parent) {
  const std::optional<TCommandInfo> info =
      hooks_.describe ? std::optional<TCommandInfo>(hooks_.describe(record.Id)) : std::nullopt;
  auto* action = new QAction(parent);
  const std::uint16_t picture = info && info->icon != 0 ? info->icon : record.Kind;
  action->setProperty(kPictureProperty, picture);
  action->setIcon(PictureIcon(picture));
  const std::string& tooltip = info && !info->tooltip.empty() ? info->tooltip : record.Hint;
  action->setText(ui::detail::FromCodePage(tooltip));
  action->setToolTip(ui::detail::FromCodePage(tooltip));
  if (info && !info->help.empty()) action->setStatusTip(ui::detail::FromCodePage(info->help));
  action->setProperty(kCommandProperty, record.Id);
  action->setCheckable(KindOfRecord(record.Kind) != TToolRecordKind::Button);
  return action;
}

void TCommandBar::AddButton(const TToolRecord& record) {
  QAction* action = MakeAction(record, this);
  addAction(action);
  if (QWidget* button = widgetForAction(action)) button->setStyle(BarStyle());
  buttons_.push_back({.action = action, .command = record.Id, .kind = KindOfRecord(record.Kind)});
  const std::size_t index = buttons_.size() - 1;
  connect(action, &QAction::triggered, this, [this, index] { Clicked(buttons_[index]); });
}

void TCommandBar::AddDropDown(const TToolRecord& record) {
  const std::string dropDown = "#" + std::to_string(record.Id);
  const std::optional<std::string_view> data = Description(dropDown);
  if (!data) return;
  auto* face = new QAction(this);
  face->setCheckable(true);
  auto* menu = new QMenu(this);
  Button button{.action = face,
                .kind = KindOfRecord(record.Kind),
                .dropDown = dropDown,
                .remembers = record.Kind == kRememberedDropDownKind};
  for (const TToolRecord& entry : ReadToolRecords(*data)) {
    if (KindOfRecord(entry.Kind) == TToolRecordKind::Spacer) {
      menu->addSeparator();
      continue;
    }
    if (KindOfRecord(entry.Kind) == TToolRecordKind::DropDown ||
        KindOfRecord(entry.Kind) == TToolRecordKind::RememberedDropDown) {
      continue;
    }
    QAction* choice = MakeAction(entry, menu);
    menu->addAction(choice);
    button.choices.push_back(choice);
  }
  if (button.choices.empty()) {
    delete face;
    delete menu;
    return;
  }
  face->setMenu(menu);
  addAction(face);
  if (auto* tool = qobject_cast<QToolButton*>(widgetForAction(face))) {
    tool->setPopupMode(QToolButton::DelayedPopup);
    tool->setStyle(BarStyle());
    tool->installEventFilter(new TDropZone(tool));
  }
  buttons_.push_back(std::move(button));
  const std::size_t index = buttons_.size() - 1;
  Button& added = buttons_[index];
  QAction* shown = added.choices.front();
  if (added.remembers) {
    const auto [key, value] = ChoiceSetting(added.dropDown);
    const std::int32_t chosen = UserRegReadIntDef(key, value, 0);
    for (QAction* choice : added.choices) {
      if (CommandOf(choice) == chosen) shown = choice;
    }
  }
  ShowChoice(added, shown, false);
  connect(face, &QAction::triggered, this, [this, index] { Clicked(buttons_[index]); });
  for (QAction* choice : added.choices) {
    connect(choice, &QAction::triggered, this, [this, index, choice] {
      ShowChoice(buttons_[index], choice, true);
      Clicked(buttons_[index]);
    });
  }
}

void TCommandBar::ShowChoice(Button& button, QAction* choice, bool save) {
  button.command = CommandOf(choice);
  button.action->setIcon(choice->icon());
  button.action->setText(choice->text());
  button.action->setToolTip(choice->toolTip());
  button.action->setStatusTip(choice->statusTip());
  button.action->setEnabled(choice->isEnabled());
  button.action->setProperty(kCommandProperty, button.command);
  button.action->setProperty(kPictureProperty, choice->property(kPictureProperty));
  if (save && button.remembers) {
    const auto [key, value] = ChoiceSetting(button.dropDown);
    UserRegWriteInt(key, value, button.command);
  }
}

std::pair<std::string, std::string> TCommandBar::ChoiceSetting(const std::string& dropDown) const {
  return {std::string(kExtToolBarsKey) + name_ + std::string(kMultiButtonsKey), dropDown};
}

void TCommandBar::Clicked(Button& button) {
  std::uint16_t command = button.command;
  if (button.kind == TToolRecordKind::CheckButton) {
    if (!button.action->isChecked() && !button.sameCommand)
      command = static_cast<std::uint16_t>(command + kUncheckOffset);
  } else if (button.action->isCheckable()) {
    // A group button or a drop-down stays down until another one goes down; the window's tests say what
    // stands once the command has run.
    button.action->setChecked(true);
  }
  Run(command);
}

void TCommandBar::Run(std::uint16_t command) {
  if (!hooks_.run) return;
  // The command runs once the click has unwound: it may close the window that holds the bar.
  QTimer::singleShot(0, this, [this, command] { hooks_.run(command); });
}

TCommandBar::Button* TCommandBar::FindButton(std::uint16_t command) {
  for (Button& button : buttons_) {
    if (button.command == command) return &button;
    for (const QAction* choice : button.choices) {
      if (CommandOf(choice) == command) return &button;
    }
  }
  return nullptr;
}

const TCommandBar::Button* TCommandBar::FindButton(std::uint16_t command) const {
  return const_cast<TCommandBar*>(this)->FindButton(command);
}

QAction* TCommandBar::ButtonOf(std::uint16_t command) const {
  const Button* button = FindButton(command);
  return button ? button->action : nullptr;
}

QAction* TCommandBar::ChoiceOf(std::uint16_t command) const {
  const Button* button = FindButton(command);
  if (!button) return nullptr;
  for (QAction* choice : button->choices) {
    if (CommandOf(choice) == command) return choice;
  }
  return nullptr;
}

std::vector<std::uint16_t> TCommandBar::Commands() const {
  std::vector<std::uint16_t> commands;
  for (const Button& button : buttons_) commands.push_back(button.command);
  return commands;
}

void TCommandBar::EnableCommand(std::uint16_t command, bool enable) {
  Button* button = FindButton(command);
  if (!button) return;
  if (QAction* choice = ChoiceOf(command)) choice->setEnabled(enable);
  if (button->command == command) button->action->setEnabled(enable);
}

void TCommandBar::CheckCommand(std::uint16_t command, bool check) {
  Button* button = FindButton(command);
  if (!button) return;
  if (QAction* choice = ChoiceOf(command)) {
    choice->setChecked(check);
    if (check) ShowChoice(*button, choice, true);
  }
  if (button->command == command) button->action->setChecked(check);
}

void TCommandBar::SetSameCommand(std::uint16_t command) {
  if (Button* button = FindButton(command)) button->sameCommand = true;
}

QComboBox* TCommandBar::AddCombo(std::string hint, int chars) {
  auto* combo = new QComboBox(this);
  combo->setToolTip(ui::detail::FromCodePage(hint));
  combo->setMinimumContentsLength(chars);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  AddControl(combo, std::move(hint));
  return combo;
}

void TCommandBar::AddControl(QWidget* widget, std::string hint) {
  widget->setStyle(BarStyle());
  QAction* action = tail_ ? insertWidget(tail_, widget) : addWidget(widget);
  action->setVisible(!hidden_.names.contains(hint));
  controls_.push_back({.action = action, .hint = std::move(hint)});
  HideRedundantGaps();
}

void TCommandBar::AddGap() { gaps_.push_back(tail_ ? insertSeparator(tail_) : addSeparator()); }

bool TCommandBar::IsControlHidden(std::string_view hint) const {
  const auto found = std::ranges::find(controls_, hint, &Control::hint);
  return found != controls_.end() && !found->action->isVisible();
}

void TCommandBar::SetControlHidden(std::string_view hint, bool hidden) {
  const auto found = std::ranges::find(controls_, hint, &Control::hint);
  if (found == controls_.end()) return;
  found->action->setVisible(!hidden);
  HideRedundantGaps();
  SaveState();
}

bool TCommandBar::IsButtonHidden(std::uint16_t command) const {
  const Button* button = FindButton(command);
  return button && !button->action->isVisible();
}

void TCommandBar::SetButtonHidden(std::uint16_t command, bool hidden) {
  Button* button = FindButton(command);
  if (!button) return;
  button->action->setVisible(!hidden);
  HideRedundantGaps();
  SaveState();
}

void TCommandBar::SetDefaultHidden(std::string_view text) { defaultHidden_ = HiddenFromText(text); }

void TCommandBar::ResetHidden() {
  for (Button& button : buttons_) {
    bool hidden = defaultHidden_.commands.contains(button.command);
    for (const QAction* choice : button.choices) hidden = hidden || defaultHidden_.commands.contains(CommandOf(choice));
    button.action->setVisible(!hidden);
  }
  for (Control& control : controls_) control.action->setVisible(!defaultHidden_.names.contains(control.hint));
  HideRedundantGaps();
  SaveState();
}

void TCommandBar::SetCellMode(bool on) {
  cellMode_ = on;
  SaveState();
}

void TCommandBar::HideRedundantGaps() {
  // A gap shows only between two shown buttons, and two gaps in a row show as one.
  bool shownBefore = false;
  QAction* pending = nullptr;
  for (QAction* action : actions()) {
    if (action == tail_) continue;
    const bool gap = std::find(gaps_.begin(), gaps_.end(), action) != gaps_.end();
    if (gap) {
      action->setVisible(false);
      if (shownBefore && !pending) pending = action;
      continue;
    }
    if (!action->isVisible()) continue;
    if (pending) pending->setVisible(true);
    pending = nullptr;
    shownBefore = true;
  }
}

void TCommandBar::LoadState() {
  const std::string key = std::string(kToolBarsKey) + sys::ProgramPath().stem().string() + "\\" + name_;
  cellMode_ = UserRegReadBoolDef(key, kStyleValue, false);
  std::string text;
  if (UserRegReadStr(key, kProhibitedValue, text)) hidden_ = HiddenFromText(text);
}

void TCommandBar::SaveState() const {
  if (loading_) return;
  const std::string key = std::string(kToolBarsKey) + sys::ProgramPath().stem().string() + "\\" + name_;
  UserRegWriteBool(key, kStyleValue, cellMode_);
  // The stored form is the sorted identifier set's: the numbers, then the names.
  TWinIDColl hidden;
  for (const Button& button : buttons_) {
    if (!button.action->isVisible()) hidden.AddId(button.command);
  }
  for (const Control& control : controls_) {
    if (!control.action->isVisible()) hidden.AddResId(TResId::Named(control.hint));
  }
  UserRegWriteStr(key, kProhibitedValue, TWinIDColl::ToText(&hidden));
}

std::vector<ui::MenuEntry> TCommandBar::CustomizeEntries() const {
  std::vector<ui::MenuEntry> entries;
  // A button's entry carries the button's command; the other entries carry their own command, negated.
  for (const Button& button : buttons_) {
    entries.push_back({.command = kCmdShowHideButton,
                       .caption = ui::detail::ToCodePage(button.action->toolTip()),
                       .checked = button.action->isVisible(),
                       .iconSvg = std::string(PictureSvg(PictureOf(button.action))),
                       .checkable = true,
                       .staysOpen = true,
                       .tag = button.command});
  }
  // A control is listed by its hint and a colon; its tag counts on from kControlTag.
  for (std::size_t index = 0; index < controls_.size(); ++index) {
    entries.push_back({.command = kCmdShowHideButton,
                       .caption = controls_[index].hint + ":",
                       .checked = controls_[index].action->isVisible(),
                       .checkable = true,
                       .staysOpen = true,
                       .tag = kControlTag + static_cast<std::int32_t>(index)});
  }
  const auto entry = [](std::string_view text, std::uint16_t command, bool checked, bool staysOpen) {
    return ui::MenuEntry{.command = command,
                         .caption = std::string(text),
                         .checked = checked,
                         .checkable = staysOpen || checked,
                         .staysOpen = staysOpen,
                         .tag = -command};
  };
  const ui::MenuEntry separator{.caption = "-"};
  entries.push_back(separator);
  entries.push_back(entry(kResetEntryText, kCmdResetHidden, false, false));
  entries.push_back(separator);
  entries.push_back(entry(kLayoutEntryText, kCmdToggleCellLayout, !cellMode_, false));
  const TToolbarOptions options = TConcreteStyler::GetToolbarOptions();
  if (options.Third != 0) {
    entries.push_back(separator);
    entries.push_back(entry(kGrayScaleEntryText, kCmdGrayScale, options.GrayScale, true));
    entries.push_back(entry(kColoredHilightEntryText, kCmdColoredHilight, options.ColoredHilight, true));
  }
  if (ShowsFrameCommand()) entries.push_back(entry(kFrameEntryText, kCmdFrameOption, !FrameOption(), true));
  return entries;
}

void TCommandBar::CustomizeChosen(std::int32_t tag, bool checked) {
  if (tag < 0) {
    CustomizeCommand(static_cast<std::uint16_t>(-tag));
  } else if (tag >= kControlTag) {
    if (static_cast<std::size_t>(tag - kControlTag) < controls_.size()) {
      SetControlHidden(controls_[static_cast<std::size_t>(tag - kControlTag)].hint, !checked);
    }
  } else {
    SetButtonHidden(static_cast<std::uint16_t>(tag), !checked);
  }
}

void TCommandBar::OpenCustomizeMenu(QPoint global) {
  if (closeCustomize_) return;
  QPointer<TCommandBar> self(this);
  closeCustomize_ = ui::OpenPopupMenu(CustomizeEntries(), {global.x(), global.y()}, false, -1,
                                      {.chosen =
                                           [self](std::int32_t tag, bool checked) {
                                             if (self) self->CustomizeChosen(tag, checked);
                                           },
                                       .closed =
                                           [self] {
                                             if (self) self->closeCustomize_ = nullptr;
                                           }});
}

bool TCommandBar::CustomizeCommand(std::uint16_t command) {
  switch (command) {
    case kCmdToggleCellLayout:
      SetCellMode(!cellMode_);
      return true;
    case kCmdResetHidden:
      if (!hooks_.ask || hooks_.ask(kResetQuestion)) ResetHidden();
      return true;
    case kCmdFrameOption:
      UserRegWriteBool(std::string(kToolBarsKey), kCellValue, !FrameOption());
      for (QWidget* widget : QApplication::allWidgets()) widget->update();
      return true;
    case kCmdGrayScale:
    case kCmdColoredHilight: {
      TToolbarOptions options = TConcreteStyler::GetToolbarOptions();
      if (command == kCmdGrayScale) {
        options.GrayScale = !options.GrayScale;
      } else {
        options.ColoredHilight = !options.ColoredHilight;
      }
      TConcreteStyler::SetToolbarOptions(options);
      for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* bar = dynamic_cast<TCommandBar*>(widget)) bar->ApplyIcons();
        widget->update();
      }
      return true;
    }
    default:
      return false;
  }
}

void TCommandBar::ApplyIcons() {
  for (Button& button : buttons_) {
    for (QAction* choice : button.choices) choice->setIcon(PictureIcon(PictureOf(choice)));
    button.action->setIcon(PictureIcon(PictureOf(button.action)));
  }
}

void TCommandBar::contextMenuEvent(QContextMenuEvent* event) { OpenCustomizeMenu(event->globalPos()); }

void TCommandBar::AddTail() {
  // The tail's options button stands right after the last button and opens the customise menu below its
  // corner; buttons that do not fit go into the toolkit's chevron at the far end.
  auto* options = new QToolButton(this);
  options->setObjectName(QStringLiteral("options"));
  options->setAutoRaise(true);
  options->setFocusPolicy(Qt::NoFocus);
  options->setArrowType(orientation() == Qt::Horizontal ? Qt::DownArrow : Qt::RightArrow);
  options->setToolTip(QStringLiteral("Customise the toolbar"));
  options->setStyle(BarStyle());
  if (orientation() == Qt::Horizontal) {
    options->setFixedSize(kTailExtent, kIconSize + kTailExtent / 2);
  } else {
    options->setFixedSize(kIconSize + kTailExtent / 2, kTailExtent);
  }
  connect(options, &QToolButton::clicked, this,
          [this, options] { OpenCustomizeMenu(options->mapToGlobal(options->rect().bottomRight())); });
  tail_ = addWidget(options);
}

bool TCommandBar::event(QEvent* event) {
  // The help line of a button or an entry under the pointer goes to the window's status line.
  if (event->type() == QEvent::StatusTip && hooks_.help) {
    hooks_.help(ui::detail::ToCodePage(static_cast<QStatusTipEvent*>(event)->tip()));
    return true;
  }
  return QToolBar::event(event);
}

}  // namespace ventrolo
