#include "controls/forms/floating_panel.h"

#include <QContextMenuEvent>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

#include "controls/forms/caption_bar.h"
#include "platform/ui/text_codec.h"

namespace ventrolo {

TFloatingPanel::TFloatingPanel(QWidget& window, QWidget& fields, TPanelOptions options)
    : QObject(&window), window_(window), fields_(fields), options_(options) {
  caption_ = new TQORCaptionBar(window_);
  caption_->CloseButton().setVisible(options_.closable);
  if (options_.hideButton) {
    hide_ = new TQORHidePanelButton(*caption_);
    // The button collapses and expands the window itself; an expanded one fits its fields anew.
    connect(hide_, &QToolButton::clicked, this, [this] {
      if (!IsCollapsed()) FitToControls();
    });
  }
  // A child added to a window that is already shown stays hidden until it is shown itself.
  caption_->show();
  window_.installEventFilter(this);
  fields_.installEventFilter(this);
  caption_->installEventFilter(this);
  lastWidth_ = window_.width();
}

TFloatingPanel::~TFloatingPanel() = default;

bool TFloatingPanel::IsCollapsed() const { return hide_ != nullptr && hide_->Collapsed(); }

void TFloatingPanel::ToggleCollapse() {
  if (hide_ == nullptr) return;
  hide_->Toggle();
  if (!IsCollapsed()) FitToControls();
}

int TFloatingPanel::FittedHeight() const {
  const QMargins frame = window_.contentsMargins();
  const QMargins inner = window_.layout() != nullptr ? window_.layout()->contentsMargins() : QMargins();
  const int wanted = frame.top() + frame.bottom() + inner.top() + inner.bottom() + fields_.sizeHint().height();
  const QScreen* screen = window_.screen();
  return screen != nullptr ? std::min(wanted, screen->availableGeometry().height()) : wanted;
}

void TFloatingPanel::FitToControls() {
  if (fitting_) return;
  fitting_ = true;
  const int height = FittedHeight();
  if (IsCollapsed()) {
    full_ = QSize(window_.width(), height);
  } else {
    window_.resize(window_.width(), height);
  }
  fitting_ = false;
}

void TFloatingPanel::FillWindowMenu(QMenu& menu) {
  using ui::detail::FromCodePage;
  if (hide_ != nullptr) {
    QAction* collapse = menu.addAction(FromCodePage(LoadResStr(kIdsCollapsePanel)));
    collapse->setEnabled(!IsCollapsed());
    connect(collapse, &QAction::triggered, this, &TFloatingPanel::ToggleCollapse);
    QAction* expand = menu.addAction(FromCodePage(LoadResStr(kIdsExpandPanel)));
    expand->setEnabled(IsCollapsed());
    connect(expand, &QAction::triggered, this, &TFloatingPanel::ToggleCollapse);
  }
  if (options_.closable) {
    if (!menu.isEmpty()) menu.addSeparator();
    connect(menu.addAction(QObject::tr("Close")), &QAction::triggered, &window_, &QWidget::close);
  }
}

void TFloatingPanel::SaveState(std::string_view key) const {
  if (hide_ != nullptr) hide_->SaveState(key);
}

void TFloatingPanel::LoadState(std::string_view key) {
  if (hide_ == nullptr) return;
  hide_->LoadState(key);
  FitToControls();
}

bool TFloatingPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Resize) {
    // Only a new width refits; the height alone is left as it is.
    if (window_.width() != lastWidth_) {
      lastWidth_ = window_.width();
      QMetaObject::invokeMethod(this, &TFloatingPanel::FitToControls, Qt::QueuedConnection);
    }
  } else if (watched == &fields_ && event->type() == QEvent::LayoutRequest && !fixedSize_) {
    // A field grew or shrank: the window follows once the fields are laid out.
    QMetaObject::invokeMethod(this, &TFloatingPanel::FitToControls, Qt::QueuedConnection);
  } else if (watched == caption_ && event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool onHideButton = hide_ != nullptr && hide_->geometry().contains(mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton && !onHideButton) {
      ToggleCollapse();
      return true;
    }
  } else if (watched == caption_ && event->type() == QEvent::ContextMenu) {
    QMenu menu(caption_);
    FillWindowMenu(menu);
    if (!menu.isEmpty()) menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ventrolo
