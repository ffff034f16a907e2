#include "line_fixture.h"
#include "support/window_input.h"

namespace ventrolo::test {
namespace {

using LineLayoutTest = LineTest;

TEST_F(LineLayoutTest, ControlsAskForTheirSizes) {
  TStatusLine* line = MakeLine();
  auto* spacer = Add<TSLSpacer>(line, std::uint8_t{0});
  EXPECT_EQ(spacer->GetWidth(), 5);
  EXPECT_EQ(spacer->GetHeight(), kNoHeightDemand);
  auto* comment = Add<TCommentControl>(line, "ab", std::uint16_t{0});
  TPortFont& font = comment->Port->Font();
  comment->MinChars = 10;
  EXPECT_EQ(comment->GetWidth(), font.AveCharWidth() * 10 + font.TextWidth("  "));
  comment->MinChars = 0;
  EXPECT_EQ(comment->GetWidth(), font.TextWidth("ab") + font.TextWidth("  "));
  EXPECT_EQ(comment->GetHeight(), line->TextHeight());
  EXPECT_EQ(line->TextHeight(), font.Height() + 4);
  auto* button = Add<TSLTextButton>(line, "", std::uint16_t{7});
  EXPECT_EQ(button->Caption, " ");
  EXPECT_EQ(button->GetHeight(), line->TextHeight() - 4);
  auto* picture = Add<TSLBmpButton>(line, TLineBitmap::ById(19), std::uint16_t{8});
  ASSERT_TRUE(picture->Image);
  EXPECT_EQ(picture->GetWidth(), 16 + 4);
  auto* missing = Add<TSLBmpButton>(line, TLineBitmap::ByName("NO_SUCH_PICTURE"), std::uint16_t{9});
  EXPECT_EQ(missing->Image, nullptr);
  EXPECT_EQ(missing->GetWidth(), 0);
  // A line is as high as its highest control and its margins.
  EXPECT_EQ(line->MaxControlHeight(), std::max(line->TextHeight(), picture->GetHeight()));
}

TEST_F(LineLayoutTest, AnEmptyLineTakesNoRoomAndTheTotalWidthCountsTheLeftList) {
  TStatusLine* line = MakeLine();
  EXPECT_EQ(line->MaxControlHeight() + 2 * line->Margin, 0);
  auto* a = Add<TCommentControl>(line, "a", std::uint16_t{0});
  auto* hidden = Add<TCommentControl>(line, "hidden", std::uint16_t{0});
  hidden->SetHidden(0, true);
  line->InsertRight(0, MakeLineControl<TCommentControl>(line, line, "right", std::uint16_t{0}));
  EXPECT_EQ(line->TotalWidth(), a->GetWidth() + line->Gap);
}

TEST_F(LineLayoutTest, LinesTakeTheirBandAndPlaceTheirControls) {
  TStatusLine* bottom = MakeLine(TLinePlacement::Bottom);
  TStatusLine* top = MakeLine(TLinePlacement::Top);
  auto* text = Add<TCommentControl>(bottom, "Ready", std::uint16_t{0});
  auto* right = MakeLineControl<TCommentControl>(bottom, bottom, "100 %", std::uint16_t{0});
  bottom->InsertRight(0, right);
  auto* stretch = MakeLineControl<TCommentControl>(bottom, bottom, "rest", std::uint16_t{0});
  bottom->SetStretchControl(stretch);
  Add<TSLTextButton>(top, "Go", std::uint16_t{5});
  frame_->Dock(600);
  // The first placement finds the line too low: it asks the frame to place its bars again.
  frame_->TakeCommands();
  EXPECT_GT(frame_->heightNotices, 0);
  frame_->Dock(600);
  const std::int32_t bottomHeight = bottom->MaxControlHeight() + 4;
  const std::int32_t topHeight = top->MaxControlHeight() + 4;
  EXPECT_EQ(bottom->Bounds(), (TRect{0, 300 - bottomHeight, 600, 300}));
  EXPECT_EQ(top->Bounds(), (TRect{0, 0, 600, topHeight}));
  EXPECT_EQ(frame_->free, (TRect{0, topHeight, 600, 300 - bottomHeight}));
  // Left from the margin, right from the right edge, the stretch control between.
  const std::int32_t gap = bottom->Gap;
  EXPECT_EQ(text->Bounds().Left, 2);
  EXPECT_EQ(text->Bounds().Width(), text->GetWidth() + gap);
  EXPECT_EQ(right->Bounds().Right, 600 - 2);
  EXPECT_EQ(stretch->Bounds().Left, text->Bounds().Right);
  EXPECT_EQ(stretch->Bounds().Right, right->Bounds().Left - gap);
  EXPECT_TRUE(IsShown(*text) && IsShown(*right) && IsShown(*stretch));
  // A status line shows no customise button.
  EXPECT_EQ(bottom->TailControl, nullptr);
  // No room: the line stays and remembers it.
  TRect none{0, 100, 600, 100};
  bottom->DockInRect(none, true);
  EXPECT_TRUE(bottom->NoRoom);
  EXPECT_EQ(none, (TRect{0, 100, 600, 100}));
}

TEST_F(LineLayoutTest, ALineOfTheWrongHeightAsksToBePlacedAgain) {
  TStatusLine* line = MakeLine();
  auto* text = Add<TCommentControl>(line, "Ready", std::uint16_t{0});
  frame_->Dock(600);
  frame_->Dock(600);
  frame_->TakeCommands();
  frame_->heightNotices = 0;
  const TRect placed = text->Bounds();
  text->FontSize = 0;
  line->SetBounds({0, 200, 600, 210});
  line->Arrange();
  frame_->TakeCommands();
  EXPECT_EQ(frame_->heightNotices, 1);
  EXPECT_EQ(text->Bounds(), placed);
}

TEST_F(LineLayoutTest, AChangedTextArrangesTheLine) {
  TStatusLine* line = MakeLine();
  auto* first = Add<TCommentControl>(line, "short", std::uint16_t{0});
  auto* second = Add<TCommentControl>(line, "next", std::uint16_t{0});
  frame_->Dock(600);
  frame_->Dock(600);
  first->SetComment("a much longer text");
  EXPECT_EQ(second->Bounds().Left, first->Bounds().Right);
  first->SetComment("");
  EXPECT_EQ(first->Comment, " ");
  EXPECT_EQ(second->Bounds().Left, first->Bounds().Right);
}

TEST_F(LineLayoutTest, ControlsThatDoNotFitOverflowIntoTheChevron) {
  TControlLine* line = MakeLine<TControlLine>();
  std::vector<TSLTextButton*> buttons;
  for (std::uint16_t command = 1001; command <= 1008; ++command) {
    buttons.push_back(Add<TSLTextButton>(line, "Button " + std::to_string(command), command));
  }
  // A control line shows its customise button as soon as it has a control.
  ASSERT_TRUE(line->TailControl);
  EXPECT_TRUE(line->TailControl->IsButtonShown(TTailButton::Customize));
  EXPECT_FALSE(line->TailControl->IsButtonShown(TTailButton::Chevron));
  frame_->Dock(800);
  frame_->Dock(800);
  EXPECT_TRUE(line->OverflowControls.empty());
  const std::int32_t each = buttons[0]->GetWidth() + line->Gap;
  frame_->Dock(4 * each + 10);
  // The fourth button reaches the tail: it and every later one overflow, and so does a third that the
  // grown tail now covers.
  ASSERT_TRUE(line->TailControl);
  EXPECT_TRUE(line->TailControl->IsButtonShown(TTailButton::Chevron));
  ASSERT_FALSE(line->OverflowControls.empty());
  EXPECT_EQ(line->OverflowControls.back(), buttons.back());
  const TSLControl* firstOut = line->OverflowControls.front();
  const auto firstIndex = std::find(buttons.begin(), buttons.end(), firstOut) - buttons.begin();
  EXPECT_EQ(line->OverflowControls.size(), buttons.size() - firstIndex);
  for (std::size_t index = 0; index < buttons.size(); ++index) {
    EXPECT_EQ(IsShown(*buttons[index]), static_cast<std::ptrdiff_t>(index) < firstIndex) << index;
  }
  for (std::ptrdiff_t index = 0; index < firstIndex; ++index) {
    EXPECT_LE(buttons[index]->Bounds().Right, line->TailControl->Bounds().Left);
  }
  // Wide again: the overflow empties and the chevron button goes.
  frame_->Dock(800);
  EXPECT_TRUE(line->OverflowControls.empty());
  EXPECT_FALSE(line->TailControl->IsButtonShown(TTailButton::Chevron));
  for (const TSLTextButton* button : buttons) EXPECT_TRUE(IsShown(*button));
}

TEST_F(LineLayoutTest, ToolbarControlsSplitAtTheLimit) {
  TStatusLine* line = MakeLine();
  auto* text = Add<TCommentControl>(line, "Zoom", std::uint16_t{0});
  auto* bar = Add<TSLToolBarControl>(line, TResId::Named("ZOOMLINE"));
  ASSERT_EQ(bar->ToolBar->Tools.Count(), 4);
  // A line toolbar has no margins.
  EXPECT_EQ(bar->ToolBar->Tools.At(0)->GetBounds().Left, 0);
  EXPECT_EQ(bar->GetWidth(), 1 + 3 * 22 + 6);
  frame_->Dock(600);
  frame_->Dock(600);
  EXPECT_TRUE(line->OverflowTools.empty());
  // Room for the text and the first tool and a half: the second tool and the rest go to the chevron.
  const std::int32_t width = text->Bounds().Right + 22 + 11 + 2;
  frame_->Dock(width + 25);
  ASSERT_EQ(line->SplitToolBar, bar);
  ASSERT_FALSE(line->OverflowTools.empty());
  EXPECT_EQ(line->OverflowTools.front(), bar->ToolBar->FindToolByCommand(302));
  EXPECT_TRUE(bar->ToolBar->IsOverflowed(bar->ToolBar->FindToolByCommand(303)));
  EXPECT_FALSE(bar->ToolBar->IsOverflowed(bar->ToolBar->FindToolByCommand(301)));
  EXPECT_EQ(bar->Bounds().Width(), 22 + 1);
  EXPECT_LE(bar->Bounds().Right, line->TailControl->Bounds().Left);
}

TEST_F(LineLayoutTest, TheChevronWindowShowsTheOverflowAndGivesItBack) {
  TStatusLine* line = MakeLine(TLinePlacement::Bottom);
  auto* text = Add<TCommentControl>(line, "Zoom", std::uint16_t{0});
  auto* bar = Add<TSLToolBarControl>(line, TResId::Named("ZOOMLINE"));
  auto* spacer = Add<TSLSpacer>(line, std::uint8_t{0});
  auto* button = Add<TSLTextButton>(line, "Apply", std::uint16_t{77});
  button->CommandTarget = frame_->HandleIfAllocated();
  frame_->Dock(600);
  frame_->Dock(600);
  frame_->Dock(text->Bounds().Right + 22 + 11 + 2 + 25);
  ASSERT_TRUE(line->TailControl);
  ASSERT_EQ(line->OverflowControls, (std::vector<TSLControl*>{spacer, button}));
  const TRect tail = ScreenRectOf(line->TailControl->Window());
  line->ShowChevron(true, nullptr);
  TSLChevronWindow* chevron = line->ChevronWindow;
  ASSERT_TRUE(chevron);
  // The lent tools stand first in their own toolbar; the spacer that would lead is left out.
  ASSERT_TRUE(chevron->OwnToolBarControl);
  TTool* zoomOut = bar->ToolBar->FindToolByCommand(302);
  EXPECT_EQ(zoomOut->Owner, chevron->OwnToolBarControl->ToolBar);
  EXPECT_EQ(chevron->OwnToolBarControl->ToolBar->Tools.Count(), 3);
  EXPECT_EQ(chevron->Borrowed, (std::vector<TSLControl*>{spacer, button}));
  EXPECT_EQ(ui::ParentOf(button->Window()), chevron->Window());
  EXPECT_TRUE(IsShown(*button));
  // A line at the bottom opens it above the tail, its left edge two thirds of its width left of the tail's
  // right edge.
  const TRect popup = ScreenRectOf(chevron->Window());
  EXPECT_EQ(popup.Top, tail.Top - (tail.Height() + 5));
  EXPECT_EQ(popup.Left, tail.Right - (2 * popup.Width()) / 3);
  // A click on the borrowed button sends its command and closes the window, which gives everything back.
  Click(*button);
  EXPECT_EQ(frame_->TakeCommands(), std::vector<std::int32_t>{77});
  EXPECT_EQ(line->ChevronWindow, nullptr);
  EXPECT_EQ(ui::ParentOf(button->Window()), line->Window());
  EXPECT_FALSE(IsShown(*button));
  EXPECT_EQ(zoomOut->Owner, bar->ToolBar);
  EXPECT_EQ(bar->ToolBar->Tools.Count(), 4);

  // A lent tool posts its command as from its own toolbar and closes the window.
  line->ShowChevron(true, nullptr);
  ASSERT_TRUE(line->ChevronWindow);
  TSLToolBar& own = *line->ChevronWindow->OwnToolBarControl->ToolBar;
  const TRect r = zoomOut->GetBounds();
  const TPoint at{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  test::Press(own.Window(), {at.X, at.Y}, ui::kRightButton);  // nothing in the chevron
  EXPECT_FALSE(line->CustomizeMenuOpen);
  test::Press(own.Window(), {at.X, at.Y});
  test::Release(own.Window(), {at.X, at.Y});
  EXPECT_EQ(line->ChevronWindow, nullptr);
  EXPECT_EQ(zoomOut->Owner, bar->ToolBar);
  EXPECT_EQ(frame_->TakeCommands(), std::vector<std::int32_t>{302});
}

TEST_F(LineLayoutTest, AControlThatLeftTheOverflowWhileTheChevronWasOpenComesBack) {
  TStatusLine* line = MakeLine();
  auto* first = Add<TCommentControl>(line, "A rather long status text", std::uint16_t{0});
  auto* second = Add<TSLTextButton>(line, "Second", std::uint16_t{2});
  frame_->Dock(600);
  frame_->Dock(600);
  frame_->Dock(first->Bounds().Right + 30);
  ASSERT_EQ(line->OverflowControls, std::vector<TSLControl*>{second});
  line->ShowChevron(true, nullptr);
  ASSERT_TRUE(line->ChevronWindow);
  ASSERT_EQ(ui::ParentOf(second->Window()), line->ChevronWindow->Window());
  // The text gets short while the chevron is open: the button fits again.
  first->SetComment("A");
  EXPECT_TRUE(line->OverflowControls.empty());
  line->ShowChevron(false, nullptr);
  EXPECT_EQ(ui::ParentOf(second->Window()), line->Window());
  EXPECT_TRUE(IsShown(*second));
  EXPECT_EQ(second->Bounds().Left, first->Bounds().Right);
  ui::Application::Instance()->ProcessMessages();
  // The freed chevron window took no control with it.
  EXPECT_TRUE(ui::IsWindow(second->Window()));
}

TEST_F(LineLayoutTest, ALineOrABorrowedControlMayGoWhileTheChevronIsOpen) {
  TStatusLine* line = MakeLine();
  auto* first = Add<TCommentControl>(line, "A rather long status text", std::uint16_t{0});
  auto* second = Add<TSLTextButton>(line, "Second", std::uint16_t{2});
  auto* third = Add<TSLTextButton>(line, "Third", std::uint16_t{3});
  frame_->Dock(600);
  frame_->Dock(first->Bounds().Right + 30);
  line->ShowChevron(true, nullptr);
  ASSERT_TRUE(line->ChevronWindow);
  ASSERT_EQ(line->ChevronWindow->Borrowed.size(), 2u);
  delete second;
  EXPECT_EQ(line->ChevronWindow->Borrowed, std::vector<TSLControl*>{third});
  ui::Application::Instance()->ProcessMessages();
  // The line goes with the chevron window open: the window and every control go with it, once.
  frame_.reset();
  ui::Application::Instance()->ProcessMessages();
  frame_ = std::make_unique<LineFrame>();
  ASSERT_TRUE(frame_->CreateElement());
}

}  // namespace
}  // namespace ventrolo::test
