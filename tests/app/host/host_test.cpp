#include <gtest/gtest.h>

#include <stdexcept>

#include "app/drawing/ventrolo_handle.h"
#include "app/host/com_stream.h"
#include "app/host/program_handles.h"
#include "app/host/qor_manager.h"
#include "base/buf_stream.h"
#include "base/command_line.h"
#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "chem/convert/ed_molecule.h"
#include "chem/molfile/rxn_file.h"
#include "platform/ui/application.h"
#include "screen/look/menu_items.h"
#include "support/quiet_program.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

constexpr const char* kCallerIcon = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";

/// A program of the family as another process would answer: it records the commands it is sent.
class FakeProgram : public test::QuietProgram {
 public:
  std::int32_t GetToolWindowCount() override { return static_cast<std::int32_t>(windows.size()); }
  std::optional<TToolWindowInfo> GetToolWindow(std::int32_t index) override { return windows.at(index); }
  void SetCaller(std::int32_t) override {}
  void ActivateToolWindow(std::int32_t windowId) override { activated = windowId; }
  bool QueryToolWindow(std::int32_t, std::int32_t) override { throw std::runtime_error("gone"); }
  void ShowToolWindow(std::int32_t, std::int32_t) override {}
  void HideToolWindow(std::int32_t) override {}
  bool ExecuteCommand(std::int32_t command, IComStream* data) override {
    commands.push_back(command);
    hadData = data != nullptr;
    if (data) {
      data->Seek(0);
      request.resize(data->Size());
      data->Read(request);
      data->Seek(0);
      data->Truncate();
      data->Write(reply);
      data->Seek(0);
    }
    return answer;
  }

  std::optional<TCallerSettings> GetCallerSettings(std::int32_t) override {
    return TCallerSettings{.Title = "Spectra", .HelpFile = "spectra.help", .BarValue = 3};
  }

  bool ProcessCommandLine(const std::string& line) override {
    commandLines.push_back(line);
    return takesCommandLine;
  }

  std::vector<TToolWindowInfo> windows{{5, "Ventrolo", {}}, {6, "Spectra", {}}};
  std::vector<std::string> commandLines;
  bool takesCommandLine = true;
  std::vector<std::int32_t> commands;
  std::vector<std::uint8_t> request;
  std::vector<std::uint8_t> reply;
  bool hadData = false;
  bool answer = true;
  std::int32_t activated = 0;
};

class FakeHost : public IQORHostCom {
 public:
  std::uint32_t GetVersion() override { return kHostVersionNewest; }
  std::string GetErrorText() override { return "refused by the host"; }
  bool RegisterRunning(const std::string&, const std::string&, std::int32_t, std::int32_t) override { return false; }
  void RegisterProgramObject(std::shared_ptr<IQORProgramCom>) override {}
  void ProgramClosing() override {}
  void ExecuteProgramsCommand(std::int32_t) override {}
  void ProgramActivated(std::int32_t) override {}
  void SwitchProgram(std::int32_t) override {}
  bool StartProgram(std::int32_t, const std::string& commandLine, bool) override {
    lastCommandLine = commandLine;
    return starts;
  }
  std::shared_ptr<IQORProgramCom> GetProgram(std::int32_t) override { return program; }
  void GetCurrentProgram(std::int32_t& programId, std::int32_t& windowId) override {
    if (fails) throw std::runtime_error("host failed");
    programId = 3;
    windowId = 4;
  }
  void WindowActivated(std::int32_t, std::int32_t) override {}
  std::int32_t NewWindowId() override {
    if (fails) throw std::runtime_error("host failed");
    return 900;
  }
  void ForwardCommandLine(std::int32_t, const std::string& line) override { forwarded = line; }
  void CloseCancelled() override {}
  bool IsLocked(std::int32_t) override {
    if (fails) throw std::runtime_error("host failed");
    return true;
  }
  void SetSplashWindow(QWidget*, bool) override {}
  void StartupComplete() override {}
  ui::WindowHandle GetHostWindow() override { return {}; }
  std::string GetProgramIcon(std::int32_t programId) override { return programId == 20 ? kCallerIcon : ""; }
  void ActivateProgramWindow(std::int32_t) override {}
  std::int32_t GetActiveWindowId(std::int32_t) override { return 4; }
  std::shared_ptr<IQORProgramsMenu> GetProgramsMenu(std::int32_t) override { return nullptr; }
  std::shared_ptr<IQORMainBarCom> GetMainBar(std::int32_t) override { return nullptr; }
  bool GetProgramInfo(TProgramInfo&) override { return false; }
  bool IsProgramKept(std::int32_t, bool) override { return false; }
  void ReleaseProgram() override {}
  std::int32_t InstallProgram(const std::string&, const std::string&, std::int32_t, bool) override { return 0; }
  std::int32_t UninstallProgram(const std::string&, const std::string&, std::int32_t) override { return 0; }
  void PutText(const std::string&) override {}
  bool RegisterRunningEx(const std::string&, const std::string&, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t) override {
    return false;
  }
  std::int32_t InstallProgramEx(const std::string&, const std::string&, std::int32_t, std::int32_t, std::int32_t,
                                bool) override {
    return 0;
  }

  std::shared_ptr<FakeProgram> program = std::make_shared<FakeProgram>();
  bool starts = true;
  bool fails = false;
  std::string lastCommandLine;
  std::string forwarded;
};

class HostTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallQORManager(std::make_unique<TQORManager>());
    QORManager().DisableRun(kProgramIdVentrolo, "Ventrolo");
  }
  void TearDown() override { InstallQORManager(nullptr); }

  std::shared_ptr<FakeHost> InstallHost() {
    auto host = std::make_shared<FakeHost>();
    QORManager().SetHost(host);
    return host;
  }
};

TEST_F(HostTest, WithoutHostTheProgramIsItsOwnMasterAndAlone) {
  TQORManager& manager = QORManager();
  EXPECT_FALSE(manager.IntegrationOn());
  EXPECT_EQ(manager.GetFullProgramName(), "QOR/Ventrolo");
  const std::int32_t first = manager.NewWindowId();
  EXPECT_GT(first, 0);
  EXPECT_EQ(manager.NewWindowId(), first + 1);
  manager.WindowActivated(first);
  std::int32_t program = 0;
  std::int32_t window = 0;
  manager.GetCurrentProgram(program, window);
  EXPECT_EQ(program, kProgramIdVentrolo);
  EXPECT_EQ(window, first);
  EXPECT_FALSE(manager.IsHostLocked(kHostLockAny));
  EXPECT_TRUE(manager.IsMasterProgram());
  std::string message;
  EXPECT_FALSE(manager.StartProgram(kProgramIdDrawingServer, "", message, false));
  EXPECT_EQ(manager.GetProgramInterface(kProgramIdVentrolo), nullptr);
  std::vector<std::string> words{"a.vt2"};
  EXPECT_FALSE(manager.ProcessCommandLine(words));
}

TEST_F(HostTest, FailingHostCallsGiveNeutralAnswers) {
  auto host = InstallHost();
  host->fails = true;
  TQORManager& manager = QORManager();
  EXPECT_TRUE(manager.IntegrationOn());
  std::int32_t program = -1;
  std::int32_t window = -1;
  manager.GetCurrentProgram(program, window);
  EXPECT_EQ(program, 0);
  EXPECT_EQ(window, 0);
  EXPECT_EQ(manager.NewWindowId(), 0);
  EXPECT_FALSE(manager.IsHostLocked(kHostLockAny));
}

TEST_F(HostTest, NoIntegrationSwitchKeepsTheProgramAlone) {
  InstallHost();
  const std::vector<std::string> arguments{"/NOINTEGR:7", "/install/a.vt2"};
  QORManager().Initialize(arguments);
  EXPECT_FALSE(QORManager().IntegrationOn());
  EXPECT_EQ(QORManager().NoIntegrValue(), "7");
  EXPECT_EQ(QORManager().InstanceNumber(), 7);
}

TEST_F(HostTest, NoIntegrationValueIsAnInstanceNumberOrAnEditionFile) {
  const test::TempFolder folder;
  {
    TBufStream out(folder / "campus.ed", FileOpenMode::Create);
    out.BeginWriteBlock(7);
    out.WriteStr("Campus Edition");
    out.WriteLong(12);
    out.WriteStr("");
    out.WriteStr("");
    out.WriteLong(0);
    out.EndWriteBlock();
  }
  struct TCase {
    std::string word;
    std::int32_t instance;
    bool refused;
  };
  const TCase cases[] = {
      {"/NOINTEGR$1F", 31, false},
      {"/nointegr:$1f", 31, false},
      {"/NOINTEGR:9", 9, false},
      {"/NOINTEGR", 0, false},
      {"/NOINTEGR:x5", 0, true},
      {"/NOINTEGR:" + (folder / "campus.ed").string(), 12, false},
      {"/NOINTEGR:" + (folder / "missing.ed").string(), 0, true},
  };
  for (const TCase& c : cases) {
    InstallQORManager(std::make_unique<TQORManager>());
    const std::vector<std::string> arguments{c.word};
    QORManager().Initialize(arguments);
    EXPECT_FALSE(QORManager().IntegrationOn()) << c.word;
    EXPECT_EQ(QORManager().InstanceNumber(), c.instance) << c.word;
    EXPECT_EQ(QORManager().StartupError().empty(), !c.refused) << c.word;
  }
}

TEST_F(HostTest, ProgramsMenuWithoutAListHasTheFallbackCaption) {
  InstallHost();
  const std::unique_ptr<TQORMenuItem> menu = QORManager().CreateProgramsMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Caption, "&Zovuvov");
}

/// A started program of the family other than this one.
class OtherProgramHandle : public TQORProgramHandle {
 public:
  OtherProgramHandle() : TQORProgramHandle(kProgramIdDrawingServer, "Other") {}
};

TEST_F(HostTest, CommandLineGoesToStartedProgramsWithEveryArgumentWhole) {
  auto host = InstallHost();
  std::vector<std::string> words{"a \"b\".vt2", "/x\\y", "c;d,e"};
  // No started program: nothing is handed over.
  EXPECT_FALSE(QORManager().ProcessCommandLine(words));
  auto handle = TQORProgramHandle::Create<OtherProgramHandle>();
  EXPECT_TRUE(QORManager().ProcessCommandLine(words));
  ASSERT_EQ(host->program->commandLines.size(), 1u);
  EXPECT_EQ(CmdLineToList(host->program->commandLines[0]), words);
  host->program->takesCommandLine = false;
  EXPECT_FALSE(QORManager().ProcessCommandLine(words));
}

TEST_F(HostTest, WorkingForACallerTakesItsTitleAndIcon) {
  InstallHost();
  const std::string own = ui::ApplicationIconSource();
  QORManager().SetCallerProgram(20);
  EXPECT_FALSE(QORManager().IsMasterProgram());
  EXPECT_EQ(QORManager().CallerTitle(), "Spectra");
  EXPECT_EQ(ui::ApplicationIconSource(), kCallerIcon);
  ui::SetApplicationIcon(own);
}

TEST_F(HostTest, ProgramHandleListsToolWindowsAndSendsCommands) {
  auto host = InstallHost();
  struct Owner : TVentroloHandleOwner {
    std::unique_ptr<TQORToolWindowHandle> CreateToolHandle(TQORProgramHandle& program, std::int32_t id) override {
      return std::make_unique<TWorkingVentrolo>(&program, id);
    }
  } owner;
  std::unique_ptr<TVentroloHandle> handle = TVentroloHandle::Create(&owner);
  EXPECT_EQ(host->lastCommandLine, "/NOBANNER /NORESTORE /DEPENDENT");
  ASSERT_EQ(handle->ToolWindowCount(), 2);
  auto* drawing = dynamic_cast<TWorkingVentrolo*>(handle->FindToolWindowByName("Ventrolo"));
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(handle->FindToolWindowByName("ventrolo"), nullptr);
  EXPECT_EQ(dynamic_cast<TVentrolo*>(handle->FindToolWindowByName("Spectra")), nullptr);
  EXPECT_EQ(QORManager().ProgramHandles().size(), 1u);

  // Flags 1 + 4 + 16; the request is a block of tag 0 holding them.
  EXPECT_EQ(drawing->GetEditMolecule(true, false, true, false, true), nullptr);
  ASSERT_EQ(host->program->commands.back(), 1);
  const std::vector<std::uint8_t> expected{9, 0, 0, 0, 0, 21, 0, 0, 0};
  EXPECT_EQ(host->program->request, expected);

  EXPECT_FALSE(drawing->PutReactions({}));
  EXPECT_EQ(host->program->commands.size(), 1u);
  EXPECT_FALSE(drawing->PutMolecule(nullptr, true));

  EXPECT_TRUE(handle->ExecuteCommand(42, nullptr));
  EXPECT_FALSE(host->program->hadData);
  TMemStream data;
  data.WriteLong(1);
  host->program->reply = {7, 8, 9};
  EXPECT_TRUE(handle->ExecuteCommand(43, &data));
  EXPECT_EQ(data.ToString(), std::string("\x07\x08\x09"));
  EXPECT_EQ(data.GetPos(), 0);

  // A tool-window call that raises in the other program answers false.
  EXPECT_FALSE(drawing->Query(1));
  drawing->Activate();
  EXPECT_EQ(host->program->activated, 5);

  handle.reset();
  EXPECT_TRUE(QORManager().ProgramHandles().empty());
}

TEST_F(HostTest, RefusedStartRaisesWithTheHostsReason) {
  auto host = InstallHost();
  host->starts = false;
  try {
    TVentroloHandle::Create(nullptr);
    FAIL() << "no failure";
  } catch (const EFail& error) {
    EXPECT_STREQ(error.what(), "refused by the host");
  }
  EXPECT_THROW(TVentroloHandle::Create(nullptr), EFail);
  InstallQORManager(std::make_unique<TQORManager>());
  EXPECT_THROW(TVentroloHandle::Create(nullptr), EFail);
}

TEST(TVentroloTest, PlainDrawingWindowAnswersNothing) {
  TVentrolo plain(nullptr, 3);
  EXPECT_FALSE(plain.IsAvailable());
  EXPECT_EQ(plain.GetEditMoleculeByFlags(1), nullptr);
  EXPECT_FALSE(plain.PutMolecule(nullptr, false));
  EXPECT_EQ(EditMoleculeFlags(true, false, true, false, true), 21);
}

}  // namespace
}  // namespace ventrolo
