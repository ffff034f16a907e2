#include "controls/toolbar/help_line_host.h"
#include "line_fixture.h"
#include "owl/help_routing.h"
#include "support/window_input.h"

namespace ventrolo::test {
namespace {

/// A main window that answers commands as it is told and keeps the help lines asked of it.
class MainWindow : public TWindow, public IHelpLineHost {
 public:
  MainWindow() : TWindow(nullptr, "main") {}
  static const MessageClass& StaticClass() {
    static const MessageClass kClass("MainWindow", &TWindow::StaticClass());
    return kClass;
  }
  const MessageClass& Class() const override { return StaticClass(); }
  bool answer = true;
  std::vector<std::int32_t> commands;
  std::vector<std::int32_t> helpLines;

 private:
  bool CommandEvent(const ui::TCommandEvent& event) override {
    commands.push_back(event.id);
    return answer;
  }
  void ShowCommandHint(std::uint16_t command) override { helpLines.push_back(command); }
};

class LineCommandTest : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    line_ = MakeLine();
  }
  void TearDown() override {
    if (main_) ui::Application::Instance()->SetMainForm(nullptr);
    main_.reset();
    LineTest::TearDown();
  }
  MainWindow& Main() {
    if (!main_) {
      main_ = std::make_unique<MainWindow>();
      main_->CreateElement();
      ui::Application::Instance()->SetMainForm(main_.get());
    }
    return *main_;
  }
  TSLTextButton* Docked(std::string_view caption, std::uint16_t command) {
    auto* button = Add<TSLTextButton>(line_, caption, command);
    frame_->Dock(600);
    frame_->Dock(600);
    return button;
  }

  TStatusLine* line_ = nullptr;
  std::unique_ptr<MainWindow> main_;
};

TEST_F(LineCommandTest, AButtonPostsItsCommandWhenReleasedOnItself) {
  TSLTextButton* button = Docked("Apply", 41);
  Click(*button);
  EXPECT_EQ(frame_->TakeCommands(), std::vector<std::int32_t>{41});
  // Released outside, or disabled: no command, yet the release is still delivered.
  Click(*button, {3, 3}, {-20, 3});
  EXPECT_TRUE(frame_->TakeCommands().empty());
  EXPECT_FALSE(button->Pressed);
  line_->EnableCommand(41, false);
  EXPECT_FALSE(button->CmdEnabled);
  Click(*button);
  EXPECT_TRUE(frame_->TakeCommands().empty());
  EXPECT_NE(ui::CaptureWindow(), button->Window());
  // Command 0 never sends anything.
  TSLTextButton* none = Docked("None", 0);
  Click(*none);
  EXPECT_TRUE(frame_->TakeCommands().empty());
}

TEST_F(LineCommandTest, CommandsGoToTheTargetOrTheMainWindowFirst) {
  TSLTextButton* button = Docked("Apply", 42);
  CommandSink target;
  button->CommandTarget = target.Window();
  Click(*button);
  EXPECT_EQ(target.Take(), std::vector<std::int32_t>{42});
  EXPECT_TRUE(frame_->TakeCommands().empty());
  // Routed to the main window, which takes it: nothing else is posted.
  line_->RouteToMainWindow = true;
  Main();
  Click(*button);
  EXPECT_EQ(Main().commands, std::vector<std::int32_t>{42});
  EXPECT_TRUE(target.Take().empty());
  // A main window that answers 0, while the line requires it: the command takes the posting path too.
  line_->RequireMainWindow = true;
  Main().answer = false;
  Click(*button);
  EXPECT_EQ(Main().commands.size(), 2u);
  EXPECT_EQ(target.Take(), std::vector<std::int32_t>{42});
}

TEST_F(LineCommandTest, AControlWithoutALinePostsOnlyToItsTarget) {
  auto* button = MakeLineControl<TSLTextButton>(frame_.get(), nullptr, "Loose", std::uint16_t{43});
  button->CreateElement();
  ui::ShowWindow(button->Window(), ui::ShowCommand::Show);
  Click(*button);
  EXPECT_TRUE(frame_->TakeCommands().empty());
  CommandSink target;
  button->CommandTarget = target.Window();
  Click(*button);
  EXPECT_EQ(target.Take(), std::vector<std::int32_t>{43});
  EXPECT_TRUE(frame_->TakeCommands().empty());
}

TEST_F(LineCommandTest, HoverTellsTheMainWindowTheCommand) {
  TSLTextButton* button = Docked("Apply", 44);
  auto* text = Add<TCommentControl>(line_, "Ready", std::uint16_t{0});
  line_->SetLineHelpContext(300);
  Main();
  test::MoveTo(button->Window(), {3, 3});
  EXPECT_EQ(line_->HotControl, button);
  test::MoveTo(text->Window(), {3, 3});
  EXPECT_EQ(line_->HotControl, nullptr);  // a text field shows no hot look
  EXPECT_EQ(GetHelpContext(), 300);       // but the line's help context
  test::MoveTo(line_->Window(), {1, 1});
  EXPECT_EQ(Main().helpLines, (std::vector<std::int32_t>{44, 0}));
  // Pressing a button drops the hot control.
  test::MoveTo(button->Window(), {3, 3});
  test::Press(button->Window(), {3, 3});
  EXPECT_EQ(line_->HotControl, nullptr);
  test::Release(button->Window(), {3, 3});
}

TEST_F(LineCommandTest, ARemovedControlLeavesNoReference) {
  auto* bar = Add<TSLToolBarControl>(line_, TResId::Named("ZOOMLINE"));
  TSLTextButton* button = Docked("Apply", 45);
  test::MoveTo(button->Window(), {3, 3});
  ASSERT_EQ(line_->HotControl, button);
  frame_->Dock(bar->Bounds().Left + 22 + 30);
  ASSERT_EQ(line_->SplitToolBar, bar);
  ASSERT_FALSE(line_->OverflowControls.empty());
  line_->RemoveControl(button);
  EXPECT_EQ(line_->HotControl, nullptr);
  EXPECT_TRUE(std::find(line_->OverflowControls.begin(), line_->OverflowControls.end(), button) ==
              line_->OverflowControls.end());
  delete button;
  line_->RemoveControl(bar);
  EXPECT_EQ(line_->SplitToolBar, nullptr);
  EXPECT_TRUE(line_->OverflowTools.empty());
  delete bar;
  // The hot timer finds nothing to call.
  ui::DeliverEvent(line_->Window(), ui::TTimerEvent{kLineHotTimerId});
  ui::Application::Instance()->ProcessMessages();
}

TEST_F(LineCommandTest, AToolOfALineToolbarPostsToTheLinesParent) {
  auto* bar = Add<TSLToolBarControl>(line_, TResId::Named("ZOOMLINE"));
  frame_->Dock(600);
  frame_->Dock(600);
  const TRect zoomIn = bar->ToolBar->FindToolByCommand(301)->GetBounds();
  const TPoint at{(zoomIn.Left + zoomIn.Right) / 2, (zoomIn.Top + zoomIn.Bottom) / 2};
  test::Press(bar->ToolBar->Window(), {at.X, at.Y});
  test::Release(bar->ToolBar->Window(), {at.X, at.Y});
  EXPECT_EQ(frame_->TakeCommands(), std::vector<std::int32_t>{301});
  line_->EnableCommand(302, false);
  EXPECT_FALSE(bar->ToolBar->FindToolByCommand(302)->IsEnabled());
}

TEST_F(LineCommandTest, TheComboCommitsOnLeavingAndHandsTheFocusBack) {
  auto* combo = Add<TSLComboControl>(line_, "Zoom");
  ASSERT_TRUE(combo->Combo && combo->Combo->HandleAllocated());
  combo->Combo->FocusWindow = frame_.get();
  combo->Combo->AddString("100 %");
  combo->Combo->AddString("200 %");
  combo->Combo->SetComboText("100 %");
  // Enter commits and is swallowed; the focus goes back to the window that lent it.
  combo->Combo->SetText("200 %");
  test::PressKey(combo->Combo->HandleIfAllocated(), ui::key::kReturn);
  ui::Application::Instance()->ProcessMessages();
  EXPECT_EQ(combo->Combo->LastText, "200 %");
  EXPECT_EQ(frame_->focusReturns, 1);
  // A refused text gives way to the last accepted one.
  struct Refusing : TSLComboControl {
    using TSLComboControl::TSLComboControl;
    bool TextChosen(std::string_view text) override { return text != "bad"; }
  };
  auto* picky = Add<Refusing>(line_, "Picky");
  picky->Combo->AddString("good");
  picky->Combo->SelectText("good");
  picky->Combo->SetText("bad");
  picky->Combo->Commit();
  EXPECT_EQ(picky->Combo->LastText, "good");
  EXPECT_EQ(picky->Combo->EditText(), "good");
}

}  // namespace
}  // namespace ventrolo::test
