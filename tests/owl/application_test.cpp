#include <gtest/gtest.h>

#include "owl/owl_application.h"
#include "owl/window.h"
#include "owl_fixture.h"
#include "platform/ui/accelerators.h"

namespace ventrolo::test {
namespace {

/// A dialog whose run looks at what the application does meanwhile.
class Probe : public ui::Form, public TExecutable {
 public:
  explicit Probe(int answer) : ui::Form(nullptr), answer_(answer) {}
  int Execute() override {
    TOWLApplication* application = OWLApplication();
    modalCountSeen = application->ModalCount();
    consumedSeen = ui::Application::Instance()->onKey(application->MainWindow()->HandleIfAllocated(), {.key = 'N'});
    return answer_;
  }
  int modalCountSeen = 0;
  bool consumedSeen = true;

 private:
  int answer_;
};

class ApplicationTest : public OwlTest {
 protected:
  void SetUp() override {
    OwlTest::SetUp();
    ui::NoDialogs = 1;  // the error box answers its default button, Yes
    application_ = TOWLApplication::Create("Test");
  }
  void TearDown() override {
    application_.reset();
    ui::NoDialogs = 0;
    OwlTest::TearDown();
  }
  std::unique_ptr<TOWLApplication> application_;
};

TEST_F(ApplicationTest, TheApplicationMakesItsMainWindow) {
  EXPECT_EQ(application_->Status(), 0);
  ASSERT_NE(application_->MainWindow(), nullptr);
  EXPECT_TRUE(application_->MainWindow()->HandleAllocated());
  EXPECT_EQ(OWLApplication(), application_.get());
}

TEST_F(ApplicationTest, ExecDialogCountsTheModalRunAndLetsTheDialogHaveTheKeys) {
  EXPECT_EQ(application_->ExecDialog(nullptr, false), 2);
  EXPECT_EQ(application_->ModalCount(), 0);
  application_->SetAcceleratorTable(
      std::make_shared<ui::AcceleratorTable>(std::vector<ui::Accelerator>{{'N', 0, 100}}));
  Probe probe(1);
  EXPECT_EQ(application_->ExecDialog(&probe, false), 1);
  EXPECT_EQ(probe.modalCountSeen, 1);
  EXPECT_FALSE(probe.consumedSeen);
  EXPECT_EQ(application_->ModalCount(), 0);
  EXPECT_TRUE(ApplicationIsModal() == false);
}

TEST_F(ApplicationTest, AFailedDialogReportsAndAnswersCancel) {
  EXPECT_EQ(application_->ExecDialogFree(new Probe(-5)), 2);
  EXPECT_EQ(application_->Status(), -5);
}

TEST_F(ApplicationTest, ErrorKeepsTheCodeWhenTheUserGoesOn) {
  application_->Error(5);
  EXPECT_EQ(application_->Status(), 5);
}

TEST_F(ApplicationTest, ResumingWithoutSuspendingStaysAtZero) {
  application_->ResumeAccelerators();
  EXPECT_EQ(application_->AccelSuspend(), 0);
  application_->SuspendAccelerators();
  application_->ResumeAccelerators();
  application_->ResumeAccelerators();
  EXPECT_EQ(application_->AccelSuspend(), 0);
}

TEST_F(ApplicationTest, TheFamilyProtocolDisablesOnceAndEnablesAgain) {
  TWindowsObject* main = application_->MainWindow();
  main->Show();
  const ui::WindowHandle appWindow = ui::Application::Instance()->Handle();
  EXPECT_EQ(AskFamilyEnabling(main->HandleIfAllocated(), false), FamilyAnswer::NotAMember);
  EXPECT_EQ(AskFamilyEnabling(appWindow, false), FamilyAnswer::Disabled);
  EXPECT_FALSE(ui::IsWindowEnabled(main->HandleIfAllocated()));
  EXPECT_EQ(AskFamilyEnabling(appWindow, false), FamilyAnswer::NoChange);
  EXPECT_EQ(application_->CloseItemState(), 1);
  EXPECT_EQ(AskFamilyEnabling(appWindow, true), FamilyAnswer::NoChange);
  EXPECT_TRUE(ui::IsWindowEnabled(main->HandleIfAllocated()));
  EXPECT_FALSE(application_->Disabled());
  EXPECT_EQ(application_->CloseItemState(), 0);
}

class AlwaysEnabled : public TWindow {
 public:
  AlwaysEnabled() : TWindow(nullptr, "tool") {}
  bool CanBeDisabled() const override { return false; }
};

TEST_F(ApplicationTest, AWindowThatMustStayEnabledSaysSoAndStays) {
  AlwaysEnabled tool;
  ASSERT_TRUE(tool.CreateElement());
  tool.Show();
  AskFamilyEnabling(ui::Application::Instance()->Handle(), false);
  EXPECT_TRUE(ui::IsWindowEnabled(tool.HandleIfAllocated()));
  AskFamilyEnabling(ui::Application::Instance()->Handle(), true);
}

TEST_F(ApplicationTest, AcceleratorsReachTheMainWindowUnlessSuspended) {
  application_->SetAcceleratorTable(
      std::make_shared<ui::AcceleratorTable>(std::vector<ui::Accelerator>{{'N', 0, 100}}));
  const ui::TKeyEvent key{.key = 'N'};
  const ui::WindowHandle main = application_->MainWindow()->HandleIfAllocated();
  EXPECT_TRUE(application_->ProcessAppKey(main, key));
  application_->SuspendAccelerators();
  EXPECT_FALSE(application_->ProcessAppKey(main, key));
  application_->ResumeAccelerators();
}

TEST_F(ApplicationTest, AProgramStartedHiddenRunsWithoutShowingItsMainWindow) {
  TOWLApplication::startHidden = true;
  bool shownWhileRunning = true;
  ui::Application::Instance()->onIdle = [this, &shownWhileRunning](bool& done) {
    shownWhileRunning = application_->MainWindow()->Visible();
    ui::Application::Instance()->Terminate();
    done = true;
  };
  application_->Run();
  TOWLApplication::startHidden = false;
  EXPECT_FALSE(shownWhileRunning);
  application_.reset();
  ui::Application::Shutdown();
}

TEST_F(ApplicationTest, ClosingTheMainWindowEndsTheLoop) {
  application_->MainWindow()->Show();
  TWindowsObject* window = application_->MainWindow();
  ui::PostCall(window->HandleIfAllocated(), [window] { window->CloseMainWindow(); });
  application_->Run();  // returns once the main window has closed
  EXPECT_TRUE(ui::Application::Instance()->Terminated());
  // The loop of this process has ended: the next test starts with a new one.
  application_.reset();
  ui::Application::Shutdown();
}

}  // namespace
}  // namespace ventrolo::test
