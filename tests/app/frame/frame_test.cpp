#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/about/about_box.h"
#include "app/frame/base_app.h"
#include "app/frame/base_main_window.h"
#include "app/frame/base_tool_window.h"
#include "app/frame/frame_messages.h"
#include "app/frame/mail_service.h"
#include "app/frame/menu_resources.h"
#include "app/frame/program_window_state.h"
#include "app/host/com_stream.h"
#include "app/host/qor_manager.h"
#include "app/manager/program_com.h"
#include "app/shell/shell_open.h"
#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "edmol/settings/mol_pref.h"
#include "owl/help_routing.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "screen/look/menu_tree.h"
#include "support/sandbox.h"
#include "support/window_input.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kTestCommand = 500;

class TestToolWindow : public TBaseToolWindow {
 public:
  TestToolWindow(TBaseMainWindow* parent, std::string name, std::string_view menu, std::string_view keys)
      : TBaseToolWindow(parent), name_(std::move(name)) {
    SetMenu(MenuFromEntries(ParseMenuText(menu), nullptr));
    SetAccelerators(std::make_shared<const ui::AcceleratorTable>(ParseAcceleratorText(keys)));
  }
  std::string GetKindName() const override { return name_; }
  std::string GetCaptionSuffix() const override { return name_ + ".vt2"; }
  bool TakesDynamicCommands() const override { return true; }
  void DynamicCommand(std::uint16_t id) override { dynamicCommands.push_back(id); }

  std::vector<std::uint16_t> dynamicCommands;

 private:
  std::string name_;
};

class TestMainWindow : public TBaseMainWindow {
 public:
  bool ProcessCommandLine(std::vector<std::string>& arguments) override {
    handedOver.push_back(arguments);
    return true;
  }
  void AfterCreate() override { ++afterCreate; }
  void IdleHook() override { ++ticks; }
  /// Command 1 answers the sum of the integers and every memory stream reversed; command 2 raises.
  bool ExecuteRequest(std::int32_t command, TArgumentList& params, TArgumentList& results) override {
    if (command == 2) throw EFail("refused");
    if (command != 1) return false;
    std::int32_t sum = 0;
    for (TArgument& param : params) {
      if (param.Kind == ArgumentKind::Integer) sum += param.Integer;
      if (auto* memory = dynamic_cast<TMemStream*>(param.Object.get())) {
        const std::span<const std::uint8_t> bytes = memory->GetMemory();
        auto reversed = std::make_unique<TMemStream>();
        for (auto at = bytes.rbegin(); at != bytes.rend(); ++at) reversed->Write(&*at, 1);
        results.push_back(TArgument::OfObject(std::move(reversed)));
      }
    }
    results.insert(results.begin(), TArgument::OfInteger(sum));
    return true;
  }
  std::shared_ptr<IAutoObject> GetAutomationObject() override { return offered; }

  std::shared_ptr<IAutoObject> offered = std::make_shared<IAutoObject>();
  std::unique_ptr<TAboutDialog> CreateAboutDialog() override {
    ++aboutBoxes;
    return nullptr;
  }

  std::vector<std::vector<std::string>> handedOver;
  int afterCreate = 0;
  int testCommands = 0;
  int ticks = 0;
  int aboutBoxes = 0;

 private:
  friend class TBaseMainWindow;
  TestMainWindow() : TBaseMainWindow("Frame Test") {
    Commands().Add(kTestCommand, [this](CommandId) { ++testCommands; });
  }
};

class TestApp : public TBaseApp {
 public:
  explicit TestApp(std::string_view name) : TBaseApp(name, "splash", 3) {}
  void InitMainWindow() override { SetMainWindow(TBaseMainWindow::Create<TestMainWindow>()); }
};

constexpr std::string_view kDrawingMenu = R"(popup "&File"
  item 101 "&New\tCtrl+N"
end
popup "&Help"
  item 999 "old help"
end
)";
constexpr std::string_view kSpectraMenu = R"(popup "&Spectrum"
  item 201 "&Peaks"
end
)";

class FrameTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    InstallQORManager(std::make_unique<TQORManager>());
    QORManager().DisableRun(kProgramIdVentrolo, "Ventrolo");
    application = TOWLApplication::Create<TestApp>("Frame Test");
    main = dynamic_cast<TestMainWindow*>(application->MainWindow());
    ASSERT_NE(main, nullptr);
    main->SetBounds(ui::RectOfSize(0, 0, 640, 480));
    main->Show();
  }
  void TearDown() override {
    application.reset();
    InstallQORManager(nullptr);
    ui::Application::Instance()->ProcessMessages();
  }

  std::unique_ptr<TestApp> application;
  TestMainWindow* main = nullptr;
};

std::vector<std::string> BarCaptions(ui::WindowHandle window) {
  std::vector<std::string> captions;
  if (TQORMenuItem* bar = WindowMenu(window)) {
    for (int i = 0; i < bar->Count(); ++i) captions.push_back(bar->Item(i)->Caption);
  }
  return captions;
}

TEST_F(FrameTest, FrameMenuLosesItemsWithoutServiceAndNamesTheProgram) {
  EXPECT_EQ(main->afterCreate, 1);
  TQORMenuItem* menu = main->FrameMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(MenuFindById(menu, cmd::kHelpTopic), nullptr);
  EXPECT_EQ(MenuFindById(menu, cmd::kRemovedHelpItem), nullptr);
  EXPECT_EQ(MenuFindById(menu, cmd::kSettingsFile), nullptr);
  // Tips, web site, bug report and its settings are answered.
  EXPECT_NE(MenuFindById(menu, cmd::kTips), nullptr);
  EXPECT_NE(MenuFindById(menu, cmd::kWebSite), nullptr);
  EXPECT_NE(MenuFindById(menu, cmd::kBugReport), nullptr);
  EXPECT_NE(MenuFindById(menu, cmd::kBugSettings), nullptr);
  ASSERT_NE(MenuFindById(menu, cmd::kAbout), nullptr);
  EXPECT_EQ(MenuFindById(menu, cmd::kAbout)->Caption, "&About Ventrolo...");
  ASSERT_NE(main->CommandHelper(), nullptr);
  EXPECT_TRUE(main->CommandHelper()->ShowCommandHelp(3450));
  EXPECT_EQ(GetHelpContext(), kHelpProgramsMenu);
}

TEST_F(FrameTest, SwitchingToolWindowsSwapsMenuAcceleratorsAndTitle) {
  auto* drawing = new TestToolWindow(main, "drawing", kDrawingMenu, "Ctrl+N 101");
  auto* spectra = new TestToolWindow(main, "spectra", kSpectraMenu, "Ctrl+P 201\nF5 201");
  const ui::WindowHandle frame = main->HandleIfAllocated();

  drawing->BringToFront();
  EXPECT_EQ(main->ActiveToolWindow(), drawing);
  EXPECT_EQ(BarCaptions(frame), (std::vector<std::string>{"&File", "&Help"}));
  EXPECT_NE(MenuFindById(WindowMenu(frame), cmd::kHelpContents), nullptr);
  EXPECT_EQ(MenuFindById(WindowMenu(frame), 999), nullptr);
  EXPECT_EQ(main->Text(), "Frame Test: drawing.vt2");
  EXPECT_TRUE(drawing->Visible());
  ASSERT_TRUE(drawing->HandleAllocated());
  EXPECT_TRUE(ui::IsWindowVisible(drawing->HandleIfAllocated()));
  EXPECT_EQ(drawing->Accelerators()->Entries().size(), 1u);

  spectra->BringToFront();
  EXPECT_EQ(main->ActiveToolWindow(), spectra);
  EXPECT_EQ(BarCaptions(frame), (std::vector<std::string>{"&Spectrum", "&Help"}));
  EXPECT_EQ(main->Text(), "Frame Test: spectra.vt2");
  EXPECT_FALSE(drawing->Visible());
  EXPECT_FALSE(drawing->Enabled());
  EXPECT_TRUE(spectra->Visible());

  // The application's keys are the current window's: F5 is a key of the spectra window only.
  const auto pressF5 = [&] { return application->ProcessAppKey(frame, {.key = ui::key::kF1 + 4}); };
  EXPECT_TRUE(pressF5());
  drawing->BringToFront();
  EXPECT_FALSE(pressF5());
  spectra->BringToFront();

  EXPECT_EQ(main->FindToolWindowByName("drawing"), drawing);
  EXPECT_EQ(main->FindToolWindowById(spectra->GetId()), spectra);
  EXPECT_EQ(main->FirstToolWindow(), drawing);
}

TEST_F(FrameTest, ToolWindowsTakeTheClientAreaAndAnswerFrameMessages) {
  auto* drawing = new TestToolWindow(main, "drawing", kDrawingMenu, "");
  drawing->BringToFront();
  main->RelayoutChildren();
  TRect client = ui::ClientRect(main->HandleIfAllocated());
  // The menu bar lies over the top of the client area; the tool window begins below it.
  client.Top = ui::MenuBarHeight(main->HandleIfAllocated());
  EXPECT_GT(client.Top, 0);
  EXPECT_EQ(drawing->Bounds(), client);

  drawing->AddCommandRange(3400, 3401, 1018);
  EXPECT_TRUE(drawing->CommandHelper()->ShowCommandHelp(3401));
  EXPECT_EQ(GetHelpContext(), 1018);
  EXPECT_FALSE(drawing->CommandHelper()->ShowCommandHelp(3402));
  drawing->AddCommand(77, 7700);
  EXPECT_TRUE(drawing->CommandHelper()->ShowCommandHelp(77));
  EXPECT_EQ(GetHelpContext(), 7700);
}

TEST_F(FrameTest, ProgramMessageCarriesOutCommandsAndActivatesWindows) {
  auto* drawing = new TestToolWindow(main, "drawing", kDrawingMenu, "");
  auto* spectra = new TestToolWindow(main, "spectra", kSpectraMenu, "");
  drawing->BringToFront();
  const ui::WindowHandle frame = main->HandleIfAllocated();
  const auto post = [&](std::uint32_t number, TProgramMessage message) {
    ASSERT_TRUE(PostProgramMessage(frame, number, message));
    ui::Application::Instance()->ProcessMessages();
  };
  post(kMsgProgram, {.windowId = kTestCommand});
  EXPECT_EQ(main->testCommands, 1);
  post(kMsgProgram, {.windowId = spectra->GetId()});
  EXPECT_EQ(main->ActiveToolWindow(), spectra);
  EXPECT_EQ(main->Text(), "Frame Test: spectra.vt2");
  // A message for another program, or under another number, is not carried out here.
  post(kMsgProgram, {.windowId = kTestCommand, .programId = 99});
  post(kMsgProgram + 1, {.windowId = kTestCommand});
  EXPECT_EQ(main->testCommands, 1);
}

TEST_F(FrameTest, TheHelpMenusCommandsReachTheFrameFromTheMenuBar) {
  auto* drawing = new TestToolWindow(main, "drawing", kDrawingMenu, "");
  drawing->BringToFront();
  test::RunCommand(main->HandleIfAllocated(), cmd::kAbout);
  EXPECT_EQ(main->aboutBoxes, 1);
}

TEST_F(FrameTest, DynamicCommandsReachTheToolWindowOnlyWhenSwitchedOn) {
  auto* drawing = new TestToolWindow(main, "drawing", kDrawingMenu, "");
  drawing->BringToFront();
  const ui::WindowHandle frame = main->HandleIfAllocated();
  test::RunCommand(frame, DynamicFirstId());
  EXPECT_TRUE(drawing->dynamicCommands.empty());
  SetDynamicCommandsOn(true);
  test::RunCommand(frame, DynamicFirstId() + 4);
  SetDynamicCommandsOn(false);
  EXPECT_EQ(drawing->dynamicCommands, (std::vector<std::uint16_t>{static_cast<std::uint16_t>(DynamicFirstId() + 4)}));
}

TEST_F(FrameTest, FirstIdleHandsTheCommandLineOverOnce) {
  EXPECT_FALSE(application->IdleAction());
  EXPECT_FALSE(application->IdleAction());
  ASSERT_EQ(main->handedOver.size(), 1u);
  EXPECT_TRUE(main->handedOver[0].empty());
  EXPECT_TRUE(application->FirstIdleDone());
  EXPECT_EQ(application->Splash(), nullptr);
}

TEST_F(FrameTest, SplashComesFromTheFactoryAndGoesAfterStartUp) {
  int made = 0;
  SetSplashFactory([&](const TSplashRequest& request) {
    ++made;
    EXPECT_EQ(request.Title, "Ventrolo");
    EXPECT_EQ(request.Text, "splash");
    return std::make_unique<ui::Form>(nullptr);
  });
  application.reset();
  application = TOWLApplication::Create<TestApp>("Frame Test");
  SetSplashFactory(nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(application->Splash(), nullptr);
  EXPECT_NE(application->MainWindow(), nullptr);
}

TEST_F(FrameTest, ToolWindowMadeWhileTheMainWindowIsHiddenShowsWithIt) {
  main->Hide();
  ui::Application::Instance()->ProcessMessages();
  auto* drawing = new TestToolWindow(main, "drawing", kDrawingMenu, "");
  drawing->BringToFront();
  main->SetBounds(ui::RectOfSize(0, 0, 700, 500));
  main->Show();
  ui::Application::Instance()->ProcessMessages();
  EXPECT_TRUE(ui::IsWindowVisible(drawing->HandleIfAllocated()));
  EXPECT_TRUE(drawing->Painted());
  TRect client = ui::ClientRect(main->HandleIfAllocated());
  client.Top = ui::MenuBarHeight(main->HandleIfAllocated());
  EXPECT_EQ(drawing->Bounds(), client);
}

TEST_F(FrameTest, ModalDialogsRunWithTheFlagSetAndTheSplashGone) {
  struct Probe : ui::Form, TExecutable {
    Probe() : ui::Form(nullptr) {}
    int Execute() override {
      running = ModalDialogRunning();
      return ui::kModalOk;
    }
    bool running = false;
  } probe;
  SetHelpContext(77);
  EXPECT_EQ(application->ExecDialog(&probe, false), ui::kModalOk);
  EXPECT_TRUE(probe.running);
  EXPECT_FALSE(ModalDialogRunning());
  EXPECT_EQ(GetHelpContext(), 0);
}

class FakeMail : public TMailService {
 public:
  bool Available(QWidget*) override { return available; }
  bool Send(QWidget*, const TMailMessage& message) override {
    sent.push_back(message);
    return true;
  }
  bool available = true;
  std::vector<TMailMessage> sent;
};

class MailingWindow : public TestToolWindow {
 public:
  using TestToolWindow::TestToolWindow;
  bool PrepareSingleMailFile(std::filesystem::path& file) override {
    file = prepared;
    return !prepared.empty();
  }
  std::uint32_t GetSingleMailFlags() override { return 4; }
  std::filesystem::path prepared;
};

TEST_F(FrameTest, SendByMailComposesSubjectAndBodyOfTheDocumentFile) {
  test::TempFolder folder;
  auto* window = new MailingWindow(main, "drawing", kDrawingMenu, "");
  window->prepared = folder / "scheme.vt2";
  test::WriteFile(window->prepared, std::string(1536, 'x'));
  window->BringToFront();
  const ui::WindowHandle frame = main->HandleIfAllocated();

  // Without a mail service the command does nothing.
  test::RunCommand(frame, cmd::kFirstMail);
  auto service = std::make_unique<FakeMail>();
  FakeMail* mail = service.get();
  SetMailService(std::move(service));
  test::RunCommand(frame, cmd::kFirstMail);
  ASSERT_EQ(mail->sent.size(), 1u);
  const TMailMessage& message = mail->sent[0];
  EXPECT_EQ(message.Subject, "Emailing: scheme.vt2 (Size: 1.5 KB)");
  EXPECT_EQ(message.Body.rfind("File attached: scheme.vt2\r\nCreated with Ventrolo (v.", 0), 0u);
  EXPECT_EQ(message.Flags, 4u | kMailShowDialog);
  EXPECT_EQ(message.Attachment, window->prepared);

  window->prepared.clear();
  mail->available = true;
  test::RunCommand(frame, cmd::kFirstMail);
  EXPECT_EQ(mail->sent.size(), 1u);
  SetMailService(nullptr);

  const TMailMessage described = ComposeDocumentMail(folder / "gone.mol", " Molfile ", "Extra line", 0);
  EXPECT_EQ(described.Subject, "Emailing: Molfile");
  EXPECT_NE(described.Body.find("File attached: gone.mol (Molfile)\r\n"), std::string::npos);
  EXPECT_NE(described.Body.find("\r\nExtra line\r\n"), std::string::npos);
}

TEST_F(FrameTest, KeyFilterTakesF1AndLeavesOtherKeysToTheAccelerators) {
  auto* drawing = new TestToolWindow(main, "drawing", kDrawingMenu, "Ctrl+N 101");
  drawing->BringToFront();
  const ui::WindowHandle frame = main->HandleIfAllocated();
  // Without a help file F1 opens the program's help document: a quiet opener stands in for the desktop's.
  SetShellOpener("/bin/true");
  EXPECT_TRUE(application->ProcessAppKey(frame, {.key = ui::key::kF1}));
  SetShellOpener({});
  EXPECT_FALSE(application->ProcessAppKey(frame, {.key = 'Q'}));
  EXPECT_FALSE(application->ProcessAppKey(frame, {.key = '5', .modifiers = ui::kAltModifier}));
}

TEST_F(FrameTest, MenuHintsSetTheHelpContextOfCommandsAndSubmenus) {
  auto* drawing = new TestToolWindow(main, "drawing", kDrawingMenu, "");
  drawing->AddCommand(101, 4101);
  drawing->BringToFront();
  const ui::WindowHandle frame = main->HandleIfAllocated();
  ui::DeliverEvent(frame, ui::TMenuHoverEvent{.command = cmd::kAbout});
  EXPECT_EQ(GetHelpContext(), 1004);
  ui::DeliverEvent(frame, ui::TMenuHoverEvent{.command = 101});
  EXPECT_EQ(GetHelpContext(), 4101);
  const std::string file = "&File";
  ui::DeliverEvent(frame, ui::TMenuHoverEvent{.submenu = file});
  EXPECT_EQ(GetHelpContext(), 1100);
}

TEST_F(FrameTest, IdleTimeTicksAtMostOnceASecond) {
  main->Idle();
  EXPECT_EQ(main->ticks, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(kTickMilliseconds + 50));
  main->Idle();
  main->Idle();
  EXPECT_EQ(main->ticks, 1);
  main->Suspended = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(kTickMilliseconds + 50));
  main->Idle();
  EXPECT_EQ(main->ticks, 1);
}

class FormatsWindow : public TestToolWindow {
 public:
  using TestToolWindow::TestToolWindow;
  int GetMailFormatCount() override { return formats; }
  bool IsMailFormatEnabled(int index) override { return index != 1; }
  std::string GetMailFormatCaption(int index) override { return "Format " + std::to_string(index); }
  bool HasSingleSend(bool& enabled) override {
    enabled = true;
    return single;
  }
  int formats = 0;
  bool single = false;
};

constexpr std::string_view kFileExitMenu = R"(popup "&File"
  item 101 "&New"
  item 106 "E&xit"
end
)";

std::vector<std::string> FileCaptions(ui::WindowHandle window) {
  std::vector<std::string> captions;
  TQORMenuItem* file = MenuSubMenuAt(WindowMenu(window), 0);
  for (int i = 0; file && i < file->Count(); ++i) captions.push_back(file->Item(i)->Caption);
  return captions;
}

TEST_F(FrameTest, FileMenuOffersSendEntriesOnlyWithAMailService) {
  auto* window = new FormatsWindow(main, "drawing", kFileExitMenu, "");
  window->single = true;
  const ui::WindowHandle frame = main->HandleIfAllocated();
  window->BringToFront();
  EXPECT_EQ(FileCaptions(frame), (std::vector<std::string>{"&New", "E&xit"}));

  SetMailService(std::make_unique<FakeMail>());
  window->InstallMenu();
  EXPECT_EQ(FileCaptions(frame), (std::vector<std::string>{"&New", "Send...", "-", "E&xit"}));
  EXPECT_NE(MenuFindById(WindowMenu(frame), cmd::kFirstMail), nullptr);

  window->single = false;
  window->formats = 3;
  window->InstallMenu();
  EXPECT_EQ(FileCaptions(frame), (std::vector<std::string>{"&New", "Sen&d To", "-", "E&xit"}));
  TQORMenuItem* formats = MenuSubMenuAt(MenuSubMenuAt(WindowMenu(frame), 0), 1);
  ASSERT_NE(formats, nullptr);
  ASSERT_EQ(formats->Count(), 3);
  EXPECT_EQ(formats->Item(2)->Command(), cmd::kFirstMail + 2);
  EXPECT_FALSE(formats->Item(1)->Enabled);

  window->formats = 1;
  window->InstallMenu();
  EXPECT_EQ(FileCaptions(frame), (std::vector<std::string>{"&New", "Format 0", "-", "E&xit"}));
  SetMailService(nullptr);
}

TEST_F(FrameTest, LateBoundCallsReachTheMainWindowThroughTheAutomationObject) {
  TQORProgramCom program;
  auto data = std::make_unique<TMemStream>();
  data->Write("abc", 3);
  TArgumentList request;
  request.push_back(TArgument::OfInteger(40));
  request.push_back(TArgument::OfInteger(2));
  request.push_back(TArgument::OfObject(std::move(data)));
  const TAutoVariant params = ArgumentsToVariant(request);

  const std::optional<TAutoVariant> answer = program.Execute(1, params);
  ASSERT_TRUE(answer.has_value());
  const TArgumentList results = VariantToArguments(*answer);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].Integer, 42);
  const auto* reply = dynamic_cast<const TMemStream*>(results[1].Object.get());
  ASSERT_NE(reply, nullptr);
  const std::span<const std::uint8_t> bytes = reply->GetMemory();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "cba");

  // A command the window does not know, one that raises and parameters without records are not carried out.
  EXPECT_FALSE(program.Execute(9, params).has_value());
  EXPECT_FALSE(program.Execute(2, params).has_value());
  EXPECT_FALSE(program.Execute(1, TAutoVariant::Date(2.0)).has_value());

  EXPECT_EQ(program.GetAutomationObject(), main->offered);
  EXPECT_EQ(program.GetNoObject(), nullptr);
}

TEST_F(FrameTest, ACalledMoleculeEditorTakesOverWhetherAtomLabelsAreShown) {
  TQORProgramCom program;
  TMolPref& pref = GetMolPref();
  const bool saved = pref.QueryLabelsOn;
  for (const bool shown : {true, false}) {
    pref.QueryLabelsOn = shown;
    const std::optional<TCallerSettings> settings = program.GetCallerSettings(kProgramIdVentrolo);
    ASSERT_TRUE(settings.has_value());
    ASSERT_TRUE(settings->Settings.IsArray());
    ASSERT_EQ(settings->Settings.Elements().size(), 1u);
    EXPECT_EQ(settings->Settings.LowBound(), 0);
    EXPECT_EQ(settings->Settings.Elements()[0].AsBoolean(), shown);
  }
  pref.QueryLabelsOn = saved;
  // Another program of the family gets nothing it would not know.
  const std::optional<TCallerSettings> other = program.GetCallerSettings(kProgramIdVentrolo + 1);
  ASSERT_TRUE(other.has_value());
  EXPECT_TRUE(other->Settings.IsEmptyOrNull());
}

TEST_F(FrameTest, RestoreWindowStateTakesTheStoredPlacementOnly) {
  test::Sandbox sandbox;
  const TRect before = ui::WindowRect(main->HandleIfAllocated());
  TQORProgramCom program;
  program.RestoreWindowState();
  EXPECT_EQ(ui::WindowRect(main->HandleIfAllocated()), before);

  TWindowPlacement stored;
  stored.ShowCommand = TWindowPlacement::kShowNormal;
  stored.Normal = {30, 40, 30 + 500, 40 + 300};
  ASSERT_TRUE(TQORWndState::SavePlacement({}, stored));
  program.RestoreWindowState();
  EXPECT_EQ(main->Bounds(), stored.Normal);

  // The stored show code gives the state; one that would hide the window, or that no window knows,
  // shows it normally.
  constexpr std::int32_t kHidingCode = 0;
  constexpr std::int32_t kUnknownCode = 42;
  const struct {
    std::int32_t code;
    ui::WindowState state;
  } cases[] = {
      {TWindowPlacement::kShowMaximized, ui::WindowState::Maximized},
      {TWindowPlacement::kRestore, ui::WindowState::Normal},
      {TWindowPlacement::kShowMinimized, ui::WindowState::Minimized},
      {kHidingCode, ui::WindowState::Normal},
      {TWindowPlacement::kMinimize, ui::WindowState::Minimized},
      {kUnknownCode, ui::WindowState::Normal},
  };
  for (const auto& c : cases) {
    stored.ShowCommand = c.code;
    ASSERT_TRUE(TQORWndState::SavePlacement({}, stored));
    program.RestoreWindowState();
    EXPECT_EQ(main->State(), c.state) << "code " << c.code;
    EXPECT_TRUE(main->Visible()) << "code " << c.code;
  }
}

TEST(FollowOwnerTest, OwnedWindowsMoveWithTheMainWindowAndStayOnScreen) {
  const TRect screen{0, 0, 1280, 800};
  EXPECT_EQ(FollowOwner({50, 40, 250, 140}, 100, 0, screen), (TRect{150, 40, 350, 140}));
  EXPECT_EQ(FollowOwner({1100, 40, 1250, 140}, 100, 0, screen), (TRect{1130, 40, 1280, 140}));
  EXPECT_EQ(FollowOwner({20, 40, 120, 140}, -50, -60, screen), (TRect{0, 0, 100, 100}));
}

TEST_F(FrameTest, OwnedWindowFollowsAMovedMainWindow) {
  ui::WindowSpec spec;
  spec.parent = main->HandleIfAllocated();
  spec.bounds = ui::RectOfSize(50, 50, 120, 80);
  const ui::WindowHandle owned = ui::CreateWindow(spec);
  ui::ShowWindow(owned, {.activate = false});
  ui::Application::Instance()->ProcessMessages();
  const TRect before = ui::WindowRect(owned);
  const TRect mainBefore = ui::WindowRect(main->HandleIfAllocated());
  main->SetBounds(ui::RectOfSize(mainBefore.Left + 100, mainBefore.Top, 640, 480));
  // The offscreen platform reports no moves of its own: the move arrives as the desktop would send it.
  ui::DeliverEvent(main->HandleIfAllocated(), ui::TMoveEvent{});
  ui::Application::Instance()->ProcessMessages();
  // The offscreen platform reports a top-level frame a few pixels off from where it was put.
  constexpr int kFrameSlack = 2;
  EXPECT_NEAR(ui::WindowRect(owned).Left, before.Left + 100, kFrameSlack);
  EXPECT_NEAR(ui::WindowRect(owned).Top, before.Top, kFrameSlack);
  ui::DestroyWindow(owned);
}

TEST(PrepareCommandLineTest, DropsFamilySwitchesAndExpandsResponseFiles) {
  test::TempFolder folder;
  const std::filesystem::path response = folder / "words.txt";
  std::ofstream(response) << "first.vt2\r\n\r\nsecond file.mol\n";
  std::filesystem::create_directories(folder / "install");
  const std::string underInstall = (folder / "install" / "a.vt2").string();
  std::ofstream(underInstall) << "x";
  const std::vector<std::string> words =
      PrepareCommandLine({"/NOBANNER", "-norestore", "/DEPENDENT", "/NOINTEGR:2", "-AlwaysShowHelp",
                          "/!" + response.string(), underInstall, "plain.vt2"});
  EXPECT_EQ(words, (std::vector<std::string>{"first.vt2", "second file.mol", underInstall, "plain.vt2"}));
}

TEST(MenuResourcesTest, ParsesMenusAndKeysAndRejectsFaults) {
  const auto entries =
      ParseMenuText("popup \"&File\"\n  item 1 \"&Open\\tCtrl+O\"\n  separator\n  item 2 \"x\" grayed\nend\n");
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_EQ(entries[0].items.size(), 3u);
  EXPECT_EQ(entries[0].items[0].caption, "&Open\tCtrl+O");
  EXPECT_TRUE(entries[0].items[1].IsSeparator());
  EXPECT_FALSE(entries[0].items[2].enabled);
  EXPECT_THROW(ParseMenuText("popup \"a\"\n"), EFail);
  EXPECT_THROW(ParseMenuText("end\n"), EFail);
  EXPECT_THROW(ParseMenuText("item 0 \"zero\"\n"), EFail);
  EXPECT_THROW(ParseMenuText("item 1 \"open\n"), EFail);

  const auto keys = ParseAcceleratorText("Ctrl+Shift+F12 11230\nAlt+1 3400\nDel 5\n# note\n");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].virtualKey, 0x7B);
  EXPECT_EQ(keys[0].modifiers, ui::kAccelControl | ui::kAccelShift);
  EXPECT_EQ(keys[1].virtualKey, '1');
  EXPECT_EQ(keys[2].virtualKey, ui::key::kDelete);
  EXPECT_THROW(ParseAcceleratorText("Hyper+A 1\n"), EFail);
  EXPECT_THROW(ParseAcceleratorText("Ctrl+Nothing 1\n"), EFail);
  EXPECT_THROW(ParseAcceleratorText("F1\n"), EFail);
  EXPECT_THROW(LoadMenuResource(65001), EFail);
}

}  // namespace
}  // namespace ventrolo
