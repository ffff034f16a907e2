#include "controls/dialogs/dlg_size_info.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <memory>

#include "base/settings.h"
#include "controls/dialogs/dialog_bounds.h"
#include "platform/ui/application.h"

namespace ventrolo {
namespace {

class DlgSizeInfo : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    dialog_ = std::make_unique<QDialog>();
    dialog_->setGeometry(100, 100, 400, 300);
    stretched_ = Child({10, 10, 200, 30});
    moved_ = Child({300, 10, 380, 30});
    corner_ = Child({300, 250, 380, 280});
    fixed_ = Child({10, 250, 80, 280});
  }

  QWidget* Child(const TRect& bounds) {
    auto* child = new QWidget(dialog_.get());
    child->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return child;
  }
  static TRect InDialog(const QWidget* control) {
    const QRect r = control->geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }
  void Resize(int dx, int dy) { dialog_->resize(dialog_->width() + dx, dialog_->height() + dy); }

  std::unique_ptr<QDialog> dialog_;
  QWidget *stretched_, *moved_, *corner_, *fixed_;
};

void ExpectRect(const TRect& actual, const TRect& expected) {
  EXPECT_EQ(actual.Left, expected.Left);
  EXPECT_EQ(actual.Top, expected.Top);
  EXPECT_EQ(actual.Right, expected.Right);
  EXPECT_EQ(actual.Bottom, expected.Bottom);
}

TEST_F(DlgSizeInfo, ControlsFollowTheirAnchorsAndComeBackExactly) {
  TDlgSizeInfo info(*dialog_, "");
  info.AddControl(stretched_, kAnchorRightToRight);
  info.AddControl(moved_, kAnchorMoveRight);
  info.AddControl(corner_, kAnchorMoveCorner);
  info.AddControl(fixed_, 0);
  info.AddControl(nullptr, kAnchorMoveCorner);
  QWidget stranger;
  info.AddControl(&stranger, kAnchorMoveCorner);
  EXPECT_EQ(info.Items().size(), 4u);
  info.ApplyOnce();
  EXPECT_TRUE(info.Applied());
  ExpectRect(InDialog(moved_), {300, 10, 380, 30});  // the first layout is the base

  for (int i = 0; i < 5; ++i) {
    Resize(100, 40);
    info.ApplyOnce();
  }
  ExpectRect(InDialog(stretched_), {10, 10, 700, 30});
  ExpectRect(InDialog(moved_), {800, 10, 880, 30});
  ExpectRect(InDialog(corner_), {800, 450, 880, 480});
  ExpectRect(InDialog(fixed_), {10, 250, 80, 280});
  Resize(-500, -200);
  info.ApplyOnce();
  ExpectRect(InDialog(stretched_), {10, 10, 200, 30});
  ExpectRect(InDialog(moved_), {300, 10, 380, 30});
  ExpectRect(InDialog(corner_), {300, 250, 380, 280});
}

TEST_F(DlgSizeInfo, RectangleIsWrittenOnDestructionAndRestoredCentred) {
  UserRegDeleteKeyTree("Common Settings\\Dialogs\\SizeTest");
  {
    TDlgSizeInfo info(*dialog_, "SizeTest");
    info.ApplyOnce();
    dialog_->setGeometry(20, 30, 600, 500);
  }
  const std::optional<TRect> saved = ReadDialogBounds("SizeTest");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Width(), 600);
  EXPECT_EQ(saved->Height(), 500);

  dialog_->setGeometry(0, 0, 300, 200);
  TDlgSizeInfo restored(*dialog_, "SizeTest");
  restored.Restore();
  EXPECT_EQ(dialog_->width(), 600);
  EXPECT_EQ(dialog_->height(), 500);
  const QRect work = dialog_->screen()->availableGeometry();
  EXPECT_LE(std::abs(dialog_->frameGeometry().center().x() - work.center().x()), 2);

  TDlgSizeInfo kept(*dialog_, "SizeTest", {.KeepPosition = true});
  dialog_->setGeometry(0, 0, 300, 200);
  kept.LoadBoundsKeepPos();
  EXPECT_EQ(dialog_->frameGeometry().topLeft(), QPoint(20, 30));
  EXPECT_EQ(dialog_->width(), 600);
  EXPECT_FALSE(kept.Applied());
}

TEST_F(DlgSizeInfo, WithoutNameNothingIsReadAndMinimumSizeOnlyGrows) {
  WriteDialogBounds("", {0, 0, 900, 900});
  TDlgSizeInfo info(*dialog_, "");
  info.SetMinimumSize(300, 200);
  info.ApplyOnce();
  EXPECT_EQ(dialog_->width(), 400);
  TRect small{10, 10, 110, 60};
  info.ApplyMinSize(small);
  ExpectRect(small, {10, 10, 310, 210});
  TRect large{0, 0, 500, 500};
  info.ApplyMinSize(large);
  ExpectRect(large, {0, 0, 500, 500});
  // The window cannot be made smaller than the minimum.
  dialog_->resize(50, 50);
  EXPECT_GE(dialog_->width(), 300);
  EXPECT_GE(dialog_->height(), 200);
}

TEST_F(DlgSizeInfo, AWatchedDialogComesBackAtItsSizeAndMovesItsControlsWhenResized) {
  UserRegDeleteKeyTree("Common Settings\\Dialogs\\WatchTest");
  WriteDialogBounds("WatchTest", {50, 60, 650, 460});
  auto* info = new TDlgSizeInfo(*dialog_, "WatchTest", {.KeepPosition = true});
  info->AddControl(moved_, kAnchorMoveRight);
  info->Watch();
  dialog_->show();
  // The remembered rectangle is the window's, frame included.
  EXPECT_EQ(dialog_->frameGeometry().width(), 600);
  EXPECT_EQ(dialog_->frameGeometry().height(), 400);
  const int grown = dialog_->width() - 400;
  ExpectRect(InDialog(moved_), {300 + grown, 10, 380 + grown, 30});
  dialog_->resize(400, 300);
  ExpectRect(InDialog(moved_), {300, 10, 380, 30});
  dialog_->hide();
  const std::optional<TRect> saved = ReadDialogBounds("WatchTest");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Width(), dialog_->frameGeometry().width());
}

}  // namespace
}  // namespace ventrolo
