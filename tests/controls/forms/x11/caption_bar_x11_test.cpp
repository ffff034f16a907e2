// A floating panel with its own title bar under real pointer events: the hide button collapses it to the bar
// and shows it again, dragging the bar moves it, and the close button closes it.
#include <gtest/gtest.h>

#include <QFormLayout>
#include <QLineEdit>

#include "../../../owl/x11/x11_server.h"
#include "controls/forms/caption_bar.h"
#include "platform/ui/application.h"

namespace ventrolo::test {
namespace {

class FloatingPanel : public QWidget {
 public:
  FloatingPanel() {
    setWindowTitle(QStringLiteral("Atom properties"));
    setGeometry(200, 150, 320, 180);
    bar = new TQORCaptionBar(*this);
    hide = new TQORHidePanelButton(*bar);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Charge:"), new QLineEdit(QStringLiteral("+1")));
  }

  TQORCaptionBar* bar;
  TQORHidePanelButton* hide;
};

/// The tool counts in the screen's pixels, the widgets in device-independent ones.
std::vector<std::string> MouseTo(const QWidget& widget, QPoint at) {
  const QPoint screen = widget.mapToGlobal(at);
  const double ratio = widget.devicePixelRatioF();
  return {"mousemove", "--sync", std::to_string(std::lround(screen.x() * ratio)),
          std::to_string(std::lround(screen.y() * ratio))};
}

bool ClickAt(const QWidget& widget) {
  std::vector<std::string> move = MouseTo(widget, widget.rect().center());
  move.insert(move.end(), {"click", "1"});
  return SendInput(move);
}

TEST(CaptionBarX11, HideMoveAndCloseWithThePointer) {
  VENTROLO_NEED_X11();
  ui::Application::Initialize();
  FloatingPanel panel;
  panel.show();
  ASSERT_TRUE(PumpUntil([&] { return panel.isVisible(); }));
  PumpFor(std::chrono::milliseconds(400));
  Screenshot("caption_bar_open");

  ASSERT_TRUE(ClickAt(*panel.hide));
  ASSERT_TRUE(PumpUntil([&] { return panel.hide->Collapsed(); }));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(panel.height(), TQORCaptionBar::BarHeight());
  Screenshot("caption_bar_collapsed");
  // Away and back, so that the second click is no double click on an unmoved pointer.
  ASSERT_TRUE(SendInput(MouseTo(*panel.bar, {20, 12})));
  PumpFor(std::chrono::milliseconds(600));
  ASSERT_TRUE(ClickAt(*panel.hide));
  ASSERT_TRUE(PumpUntil([&] { return !panel.hide->Collapsed(); }));
  PumpUntil([&] { return panel.height() == 180; });
  EXPECT_EQ(panel.height(), 180);

  const QPoint before = panel.pos();
  std::vector<std::string> drag = MouseTo(*panel.bar, {60, 12});
  drag.insert(drag.end(), {"mousedown", "1", "mousemove_relative", "--sync", "80", "50", "mouseup", "1"});
  ASSERT_TRUE(SendInput(drag));
  PumpUntil([&] { return panel.pos().x() != before.x(); });
  EXPECT_NEAR(panel.pos().x() - before.x(), 80, 2);
  EXPECT_NEAR(panel.pos().y() - before.y(), 50, 2);

  ASSERT_TRUE(ClickAt(panel.bar->CloseButton()));
  EXPECT_TRUE(PumpUntil([&] { return !panel.isVisible(); }));
}

}  // namespace
}  // namespace ventrolo::test
