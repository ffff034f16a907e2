#include "controls/dialogs/dlg_size_info.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "controls/dialogs/dialog_bounds.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/window_frame.h"

namespace ventrolo {
namespace {

class DlgSizeInfo : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    dialog_ = ui::CreateWindow(
        {.frame = ui::WindowFrame(ui::FrameKind::Popup, {ui::FrameOption::Visible}), .bounds = {100, 100, 500, 400}});
    stretched_ = Child({10, 10, 200, 30});
    moved_ = Child({300, 10, 380, 30});
    corner_ = Child({300, 250, 380, 280});
    fixed_ = Child({10, 250, 80, 280});
  }
  void TearDown() override { ui::DestroyWindow(dialog_); }

  ui::WindowHandle Child(const TRect& bounds) {
    return ui::CreateWindow({.frame = ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible}),
                             .parent = dialog_,
                             .bounds = bounds});
  }
  static TRect InDialog(ui::WindowHandle control) { return ui::WindowRect(control); }
  void Resize(std::int32_t dx, std::int32_t dy) {
    TRect r = ui::WindowRect(dialog_);
    r.Right += dx;
    r.Bottom += dy;
    ui::MoveWindow(dialog_, r);
  }

  ui::WindowHandle dialog_, stretched_, moved_, corner_, fixed_;
};

void ExpectRect(const TRect& actual, const TRect& expected) {
  EXPECT_EQ(actual.Left, expected.Left);
  EXPECT_EQ(actual.Top, expected.Top);
  EXPECT_EQ(actual.Right, expected.Right);
  EXPECT_EQ(actual.Bottom, expected.Bottom);
}

TEST_F(DlgSizeInfo, ControlsFollowTheirAnchorsAndComeBackExactly) {
  TDlgSizeInfo info(dialog_, "");
  info.AddControl(stretched_, kAnchorRightToRight);
  info.AddControl(moved_, kAnchorMoveRight);
  info.AddControl(corner_, kAnchorMoveCorner);
  info.AddControl(fixed_, 0);
  info.AddControl(ui::WindowHandle(), kAnchorMoveCorner);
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
    TDlgSizeInfo info(dialog_, "SizeTest");
    info.ApplyOnce();
    ui::MoveWindow(dialog_, {20, 30, 620, 530});
  }
  const std::optional<TRect> saved = ReadDialogBounds("SizeTest");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Width(), 600);
  EXPECT_EQ(saved->Height(), 500);

  ui::MoveWindow(dialog_, {0, 0, 300, 200});
  TDlgSizeInfo restored(dialog_, "SizeTest");
  restored.Restore();
  const TRect now = ui::WindowRect(dialog_);
  EXPECT_EQ(now.Width(), 600);
  EXPECT_EQ(now.Height(), 500);
  const TRect work = ui::WorkAreaOf(dialog_);
  EXPECT_LE(std::abs((now.Left + now.Right) - (work.Left + work.Right)), 2);

  TDlgSizeInfo kept(dialog_, "SizeTest", {.KeepPosition = true});
  ui::MoveWindow(dialog_, {0, 0, 300, 200});
  kept.LoadBoundsKeepPos();
  ExpectRect(ui::WindowRect(dialog_), {20, 30, 620, 530});
  EXPECT_FALSE(kept.Applied());
}

TEST_F(DlgSizeInfo, WithoutNameNothingIsReadAndMinimumSizeOnlyGrows) {
  WriteDialogBounds("", {0, 0, 900, 900});
  TDlgSizeInfo info(dialog_, "");
  info.MinWidth = 300;
  info.MinHeight = 200;
  info.ApplyOnce();
  EXPECT_EQ(ui::WindowRect(dialog_).Width(), 400);
  TRect small{10, 10, 110, 60};
  info.ApplyMinSize(small);
  ExpectRect(small, {10, 10, 310, 210});
  TRect large{0, 0, 500, 500};
  info.ApplyMinSize(large);
  ExpectRect(large, {0, 0, 500, 500});
}

}  // namespace
}  // namespace ventrolo
