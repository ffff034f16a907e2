// The floating panel fits its height round its fields below its caption, refits when its width changes or a
// field grows and never for a change of height alone, and collapses to its caption by the hide button, a
// double click on the caption and its window menu.
#include "controls/forms/floating_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "controls/forms/caption_bar.h"
#include "platform/ui/application.h"

namespace ventrolo {
namespace {

constexpr int kMargin = 2;

/// A field that would like the height the test gives it.
class Field : public QWidget {
 public:
  QSize sizeHint() const override { return {200, wanted}; }
  int wanted = 300;
};

/// A column of fields with one field whose height the test sets.
class Fields : public QWidget {
 public:
  Fields() : field(new Field) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field);
  }
  void Grow(int to) {
    height = to;
    field->wanted = to;
    field->updateGeometry();
  }
  Field* field;
  int height = 300;
};

void Settle() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 50) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class FloatingPanel : public testing::Test {
 protected:
  FloatingPanel() {
    window.setWindowTitle(QStringLiteral("Properties"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    fields = new Fields;
    layout->addWidget(fields);
    window.setGeometry(100, 100, 260, 120);
  }
  int Fitted() const { return TQORCaptionBar::BarHeight() + 2 * kMargin + fields->height; }
  void DoubleClickCaption(TFloatingPanel& panel, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), panel.Caption().mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel.Caption(), &event);
  }

  /// The window layer runs before the first widget is made.
  bool initialized_ = (ui::Application::Initialize(), true);
  QWidget window;
  Fields* fields = nullptr;
};

TEST_F(FloatingPanel, TheHeightFollowsTheFieldsWhenTheWidthChangesButNotForAHeightAlone) {
  TFloatingPanel panel(window, *fields, {});
  window.show();
  Settle();
  EXPECT_EQ(window.height(), Fitted()) << "shown, it fits its fields";
  window.resize(260, 500);
  Settle();
  EXPECT_EQ(window.height(), 500) << "the height alone is the user's";
  window.resize(300, 500);
  Settle();
  EXPECT_EQ(window.height(), Fitted());
  fields->Grow(340);
  Settle();
  EXPECT_EQ(window.height(), Fitted()) << "a field that grew makes room";
  panel.SetFixedSize(true);
  fields->Grow(200);
  Settle();
  EXPECT_EQ(window.height(), TQORCaptionBar::BarHeight() + 2 * kMargin + 340);
}

TEST_F(FloatingPanel, ItCollapsesToItsCaptionAndRemembersTheFullSize) {
  TFloatingPanel panel(window, *fields, {});
  window.show();
  panel.FitToControls();
  ASSERT_NE(panel.HideButton(), nullptr);
  panel.HideButton()->click();
  EXPECT_TRUE(panel.IsCollapsed());
  EXPECT_EQ(window.height(), TQORCaptionBar::BarHeight());
  // Refitted while collapsed, the panel keeps its caption and records what it would need.
  fields->Grow(250);
  panel.FitToControls();
  EXPECT_EQ(window.height(), TQORCaptionBar::BarHeight());
  EXPECT_EQ(panel.FullSize(), QSize(260, Fitted()));
  // A double click on the caption away from the hide button expands it, fitted to its fields.
  DoubleClickCaption(panel, {30, 10});
  EXPECT_FALSE(panel.IsCollapsed());
  EXPECT_EQ(window.height(), Fitted());
  const QPoint onButton = panel.HideButton()->geometry().center();
  DoubleClickCaption(panel, onButton);
  EXPECT_FALSE(panel.IsCollapsed()) << "the hide button's own clicks are its own";
}

TEST_F(FloatingPanel, TheWindowMenuOffersCollapseOrExpandAndCloseAsThePanelAllows) {
  struct Case {
    TPanelOptions options;
    std::vector<std::string> entries;
  };
  const std::string collapse = LoadResStr(kIdsCollapsePanel);
  const std::string expand = LoadResStr(kIdsExpandPanel);
  for (const Case& c : {Case{{}, {collapse, expand, "", "Close"}}, Case{{.closable = false}, {collapse, expand}},
                        Case{{.hideButton = false}, {"Close"}}}) {
    QWidget other;
    new QVBoxLayout(&other);
    auto* otherFields = new Fields;
    other.layout()->addWidget(otherFields);
    TFloatingPanel panel(other, *otherFields, c.options);
    QMenu menu;
    panel.FillWindowMenu(menu);
    std::vector<std::string> entries;
    for (const QAction* action : menu.actions()) entries.push_back(action->text().toStdString());
    EXPECT_EQ(entries, c.entries) << c.options.closable << c.options.hideButton;
    EXPECT_EQ(panel.Caption().CloseButton().isVisibleTo(&other), c.options.closable);
    if (c.options.hideButton) {
      EXPECT_TRUE(menu.actions()[0]->isEnabled());
      EXPECT_FALSE(menu.actions()[1]->isEnabled());
      menu.actions()[0]->trigger();
      EXPECT_TRUE(panel.IsCollapsed());
      QMenu again;
      panel.FillWindowMenu(again);
      EXPECT_FALSE(again.actions()[0]->isEnabled());
      EXPECT_TRUE(again.actions()[1]->isEnabled());
    } else {
      panel.ToggleCollapse();
      EXPECT_FALSE(panel.IsCollapsed()) << "without a hide button nothing collapses";
    }
  }
}

}  // namespace
}  // namespace ventrolo
