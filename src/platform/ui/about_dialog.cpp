#include "platform/ui/about_dialog.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "graphics/qt_raster_image.h"
#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

class LogoView final : public QWidget {
 public:
  LogoView(const AboutBoxContent& content, QWidget* parent) : QWidget(parent), content_(content) {
    setObjectName(QStringLiteral("logo"));
    setFixedSize(content.logo.Width(), content.logo.Height());
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (content_.logo.IsEmpty()) return;
    QPainter(this).drawImage(0, 0, content_.logo.Impl().image);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    setCursor(OverLink(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && OverLink(event->position().toPoint()) && content_.openLink) {
      content_.openLink();
    }
  }

 private:
  bool OverLink(const QPoint& point) const { return content_.link.Contains({point.x(), point.y()}); }

  const AboutBoxContent& content_;
};

class AboutBox final : public ProgramDialog {
 public:
  AboutBox(const AboutBoxContent& content, QWidget* owner)
      : ProgramDialog(owner, detail::FromCodePage(content.title), QStringLiteral("about")) {
    // The report and the notice stand before OK, all three at the right under the logo.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Action(QStringLiteral("&System Information..."), QStringLiteral("system_information"),
                          content.systemInformation));
    row->addWidget(Action(QStringLiteral("&Notice..."), QStringLiteral("notice"), content.notice));
    QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Ok);
    buttons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new LogoView(content, this));
    layout->addLayout(row);
    SetFixedLayout(*layout);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
  }

 private:
  QPushButton* Action(const QString& text, const QString& name, const std::function<void()>& action) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setEnabled(static_cast<bool>(action));
    connect(button, &QPushButton::clicked, this, [action] { action(); });
    return button;
  }
};

}  // namespace

void RunAboutBox(QWidget* owner, const AboutBoxContent& content) {
  if (!DialogsAllowed()) return;
  AboutBox box(content, owner);
  box.Run();
}

}  // namespace ventrolo::ui
