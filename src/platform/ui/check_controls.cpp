#include "platform/ui/check_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "platform/ui/dispatch_guard.h"
#include "platform/ui/paint.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

/// Marks the list widgets whose items carry check boxes.
constexpr char kCheckListProperty[] = "ventroloCheckList";

QPixmap PixmapOf(std::string_view data) {
  QPixmap pixmap;
  pixmap.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<uint>(data.size()));
  return pixmap;
}

QListWidget* ListOf(WindowHandle window) { return qobject_cast<QListWidget*>(detail::WidgetOf(window)); }

struct KindLook {
  const char* caption;
  ModalResult result;
};

KindLook LookOf(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Ok:
      return {"OK", kModalOk};
    case ButtonKind::Cancel:
      return {"Cancel", kModalCancel};
    case ButtonKind::Help:
      return {"&Help", kModalNone};
    case ButtonKind::Yes:
      return {"&Yes", 6};
    case ButtonKind::No:
      return {"&No", 7};
    case ButtonKind::Close:
      return {"&Close", kModalNone};
    case ButtonKind::Abort:
      return {"Abort", 3};
    case ButtonKind::Retry:
      return {"&Retry", 4};
    case ButtonKind::Ignore:
      return {"&Ignore", 5};
    case ButtonKind::All:
      return {"&All", 8};
    case ButtonKind::Custom:
      break;
  }
  return {nullptr, kModalNone};
}

}  // namespace

// CheckBox

CheckBox::CheckBox(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetBounds(RectOfSize(0, 0, 97, 17));
}

const MessageClass& CheckBox::StaticClass() {
  static const MessageClass kClass("CheckBox", &WinControl::StaticClass());
  return kClass;
}

CheckState CheckBox::State() const {
  if (const WindowHandle window = HandleIfAllocated()) return detail::WidgetCheckState(window);
  return state_;
}

void CheckBox::SetState(CheckState state) {
  if (state == CheckState::Grayed && !allowGrayed_) allowGrayed_ = true;
  const CheckState before = State();
  state_ = state;
  if (before == state) return;
  if (const WindowHandle window = HandleIfAllocated()) detail::SetWidgetCheckState(window, state);
}

void CheckBox::SetAllowGrayed(bool allow) {
  if (allow == allowGrayed_) return;
  allowGrayed_ = allow;
  state_ = State();
  RecreateWindow();
}

void CheckBox::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = WindowKind::Button;
  params.options.button = allowGrayed_ ? ButtonType::AutoThreeState : ButtonType::AutoCheckBox;
}

void CheckBox::Toggled() {
  state_ = State();
  if (onClick) onClick();
}

void CheckBox::OwnNotice(const TControlNotice& notice) {
  if (notice.code == kButtonClicked) Toggled();
}

// RadioButton

RadioButton::RadioButton(Component* owner) : WinControl(owner) { SetBounds(RectOfSize(0, 0, 113, 17)); }

const MessageClass& RadioButton::StaticClass() {
  static const MessageClass kClass("RadioButton", &WinControl::StaticClass());
  return kClass;
}

void RadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (const WindowHandle window = HandleIfAllocated()) {
    detail::SetWidgetCheckState(window, checked ? CheckState::Checked : CheckState::Unchecked);
  }
  if (checked) Click();
}

void RadioButton::Click() {
  if (clicksSuppressed_) return;
  if (onClick) onClick();
}

void RadioButton::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = WindowKind::Button;
  params.options.button = ButtonType::Radio;
}

void RadioButton::OwnNotice(const TControlNotice& notice) {
  if (notice.code == kButtonClicked) SetChecked(true);
}

// GroupBox

GroupBox::GroupBox(Component* owner) : WinControl(owner) { SetBounds(RectOfSize(0, 0, 185, 105)); }

const MessageClass& GroupBox::StaticClass() {
  static const MessageClass kClass("GroupBox", &WinControl::StaticClass());
  return kClass;
}

void GroupBox::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = WindowKind::Button;
  params.options.button = ButtonType::GroupBox;
}

// BitButton

BitButton::BitButton(Component* owner) : Button(owner) {}

const MessageClass& BitButton::StaticClass() {
  static const MessageClass kClass("BitButton", &Button::StaticClass());
  return kClass;
}

void BitButton::SetKind(ButtonKind kind) {
  kind_ = kind;
  const KindLook look = LookOf(kind);
  if (!look.caption) return;
  SetText(look.caption);
  SetModalResult(look.result);
  SetDefault(kind == ButtonKind::Ok || kind == ButtonKind::Yes);
  SetCancel(kind == ButtonKind::Cancel || kind == ButtonKind::No);
}

void BitButton::SetGlyph(std::string_view imageData) {
  glyph_ = imageData;
  ApplyLook();
}

void BitButton::SetBoldCaption(bool bold) {
  bold_ = bold;
  ApplyLook();
}

void BitButton::CreateWindowHandle(const CreateParams& params) {
  Button::CreateWindowHandle(params);
  ApplyLook();
}

void BitButton::ApplyLook() {
  auto* button = qobject_cast<QAbstractButton*>(detail::WidgetOf(HandleIfAllocated()));
  if (!button) return;
  button->setIcon(glyph_.empty() ? QIcon() : QIcon(PixmapOf(glyph_)));
  QFont font = button->font();
  font.setBold(bold_);
  button->setFont(font);
}

// Panel

Panel::Panel(Component* owner) : WinControl(owner) { SetBounds(RectOfSize(0, 0, 185, 41)); }

const MessageClass& Panel::StaticClass() {
  static const MessageClass kClass("Panel", &WinControl::StaticClass());
  return kClass;
}

void Panel::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = WindowKind::Window;
  params.frame.Set(FrameOption::ClipChildren);
}

void Panel::CreateWindowHandle(const CreateParams& params) {
  WinControl::CreateWindowHandle(params);
  if (const Form* form = ParentFormOf(this)) SetBackgroundColour(HandleIfAllocated(), form->Colour());
}

// ImageControl

ImageControl::ImageControl(Component* owner) : WinControl(owner) { SetBounds(RectOfSize(0, 0, 32, 32)); }

const MessageClass& ImageControl::StaticClass() {
  static const MessageClass kClass("ImageControl", &WinControl::StaticClass());
  return kClass;
}

void ImageControl::SetPicture(std::string_view imageData) {
  picture_ = imageData;
  icon_ = StandardIcon::None;
  ApplyPicture();
}

void ImageControl::SetIcon(StandardIcon icon) {
  icon_ = icon;
  picture_.clear();
  ApplyPicture();
}

void ImageControl::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = WindowKind::Static;
  params.options.text.noPrefix = true;
}

void ImageControl::CreateWindowHandle(const CreateParams& params) {
  WinControl::CreateWindowHandle(params);
  ApplyPicture();
}

void ImageControl::ApplyPicture() {
  auto* label = qobject_cast<QLabel*>(detail::WidgetOf(HandleIfAllocated()));
  if (!label) return;
  const QSize size(std::max(Width(), 1), std::max(Height(), 1));
  QPixmap pixmap;
  if (!picture_.empty()) {
    pixmap = PixmapOf(picture_);
  } else if (icon_ != StandardIcon::None && QApplication::style()) {
    static constexpr QStyle::StandardPixmap kIcons[] = {QStyle::SP_MessageBoxInformation,
                                                        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
                                                        QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion};
    pixmap = QApplication::style()->standardIcon(kIcons[static_cast<int>(icon_)]).pixmap(size);
  }
  label->setPixmap(pixmap.isNull() ? QPixmap() : pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// CheckListBox

CheckListBox::CheckListBox(Component* owner) : ListBox(owner) {}

const MessageClass& CheckListBox::StaticClass() {
  static const MessageClass kClass("CheckListBox", &ListBox::StaticClass());
  return kClass;
}

void CheckListBox::CreateWindowHandle(const CreateParams& params) {
  ListBox::CreateWindowHandle(params);
  QListWidget* list = ListOf(HandleIfAllocated());
  if (!list) return;
  list->setProperty(kCheckListProperty, true);
  QObject::connect(list, &QListWidget::itemChanged, list, [this, list](QListWidgetItem* item) {
    const int index = list->row(item);
    detail::Guarded([&] {
      if (onClickCheck) onClickCheck(index);
    });
  });
}

bool IsCheckList(const QWidget* widget) { return widget && widget->property(kCheckListProperty).toBool(); }

TPoint TextExtent(WindowHandle window, std::string_view text) {
  QWidget* widget = detail::WidgetOf(window);
  const QFontMetrics metrics(widget ? widget->font() : QApplication::font());
  const QString value = detail::FromCodePage(text);
  return {metrics.horizontalAdvance(value), metrics.height()};
}

}  // namespace ventrolo::ui
