// The drawing program's stream commands, sent through its handles as another program of the family sends
// them, and received by the program's main window. The automation object is stood in for by a small
// adapter that hands each command to the main window, as the automation object does.
#include <gtest/gtest.h>

#include "app/drawing/ventrolo_handle.h"
#include "app/host/com_stream.h"
#include "app/host/qor_manager.h"
#include "base/mem_stream.h"
#include "chem/elements/element_table.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_mol.h"
#include "platform/ui/application.h"
#include "program/document_window.h"
#include "program/main_window.h"
#include "program/startup.h"

namespace ventrolo {
namespace {

/// Element Z stands at Z - 1 in the element table.
constexpr std::int32_t kOxygenPosition = 7;

class MainWindowProgram : public IQORProgramCom {
 public:
  explicit MainWindowProgram(TVentroloMainWindow*& main) : main_(main) {}
  // The main window asks for its own handle while it is being made, before it is there to answer.
  std::int32_t GetToolWindowCount() override { return main_ ? main_->GetToolWindowCount() : 0; }
  std::optional<TToolWindowInfo> GetToolWindow(std::int32_t index) override {
    TToolWindowInfo info;
    if (!main_ || !main_->GetToolWindowInfo(index, info.WindowId, info.Name)) return std::nullopt;
    return info;
  }
  void SetCaller(std::int32_t) override {}
  void ActivateToolWindow(std::int32_t) override {}
  bool QueryToolWindow(std::int32_t, std::int32_t) override { return true; }
  void ShowToolWindow(std::int32_t, std::int32_t) override {}
  void HideToolWindow(std::int32_t) override {}
  bool ExecuteCommand(std::int32_t command, IComStream* data) override {
    TMemStream memory;
    if (!main_) return false;
    if (data && !ReadWholeComStream(*data, memory)) return false;
    if (!main_->ExecuteStreamCommand(command, memory)) return false;
    if (data) {
      data->Seek(0);
      data->Truncate();
      WriteMemToComStream(memory, *data);
      data->Seek(0);
    }
    return true;
  }

 private:
  TVentroloMainWindow*& main_;
};

/// A host that knows this one program.
class OneProgramHost : public IQORHostCom {
 public:
  explicit OneProgramHost(std::shared_ptr<IQORProgramCom> program) : program_(std::move(program)) {}
  std::uint32_t GetVersion() override { return kHostVersionNewest; }
  std::string GetErrorText() override { return {}; }
  bool RegisterRunning(const std::string&, const std::string&, std::int32_t, std::int32_t) override { return false; }
  void RegisterProgramObject(std::shared_ptr<IQORProgramCom>) override {}
  void ProgramClosing() override {}
  void ExecuteProgramsCommand(std::int32_t) override {}
  void ProgramActivated(std::int32_t) override {}
  void SwitchProgram(std::int32_t) override {}
  bool StartProgram(std::int32_t, const std::string&, bool) override { return true; }
  std::shared_ptr<IQORProgramCom> GetProgram(std::int32_t) override { return program_; }
  void GetCurrentProgram(std::int32_t& programId, std::int32_t& windowId) override {
    programId = kProgramIdVentrolo;
    windowId = current_;
  }
  void WindowActivated(std::int32_t, std::int32_t windowId) override { current_ = windowId; }
  std::int32_t NewWindowId() override { return ++lastId_; }
  void ForwardCommandLine(std::int32_t, const std::string&) override {}
  void CloseCancelled() override {}
  bool IsLocked(std::int32_t) override { return false; }
  void SetSplashWindow(ui::WindowHandle, bool) override {}
  void StartupComplete() override {}
  ui::WindowHandle GetHostWindow() override { return {}; }
  void ActivateProgramWindow(std::int32_t) override {}
  std::int32_t GetActiveWindowId(std::int32_t) override { return current_; }

 private:
  std::shared_ptr<IQORProgramCom> program_;
  std::int32_t current_ = 0;
  std::int32_t lastId_ = 0;
};

TEST(StreamCommandsTest, TheProgramTakesAPictureAndAStructureAndAnswersItsStructure) {
  RegisterProgramLibraries();
  ui::Application::Initialize();
  TVentroloMainWindow* main = nullptr;
  InstallQORManager(std::make_unique<TQORManager>());
  QORManager().DisableRun(kProgramIdVentrolo, "Ventrolo");
  QORManager().SetHost(std::make_shared<OneProgramHost>(std::make_shared<MainWindowProgram>(main)));
  {
    auto application = TOWLApplication::Create<TVentroloApp>("Ventrolo");
    main = dynamic_cast<TVentroloMainWindow*>(application->MainWindow());
    ASSERT_NE(main, nullptr);
    // The main window's own handle was made before its first document window: make it again, as another
    // program of the family would.
    std::unique_ptr<TVentroloHandle> handle = TVentroloHandle::Create(main);
    auto* drawing = dynamic_cast<TWorkingVentrolo*>(handle->FindToolWindowByName(std::string(kVentroloToolKind)));
    ASSERT_NE(drawing, nullptr);
    TPicture* page = main->CurrentDocumentWindow()->Document().CurrentPicture();
    ASSERT_EQ(page->ObjectCount(), 0);

    TPicture source(nullptr, 300);
    const TElement* carbon = ElementTable().At(kCarbonPosition);
    const TElement* oxygen = ElementTable().At(kOxygenPosition);
    TEdAtom* first = AddEdAtom(source, carbon, nullptr, 100, 100, 0, 1);
    AddEdSingleBond(first, AddEdAtom(source, oxygen, first->Owner, 183, 100, 0, 1), 1);
    auto* drawn = dynamic_cast<TEdMol*>(source.GetObject(0));
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(main->CurrentDocumentWindow(), nullptr);
    EXPECT_TRUE(drawing->PutDrawnMolecule(drawn, true, false));
    ASSERT_EQ(page->ObjectCount(), 1);
    EXPECT_EQ(page->GetObject(0)->Kind, kGraphEdMol);

    std::unique_ptr<TEdMolecule> answered = drawing->GetEditMolecule(true, false, true, false, false);
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->Count(), 2);

    EXPECT_TRUE(drawing->PutMolecule(answered.get(), false));
    EXPECT_EQ(page->ObjectCount(), 2);
    EXPECT_TRUE(drawing->PutEditMolecule(answered.get(), false));
    EXPECT_EQ(page->ObjectCount(), 3);
    EXPECT_TRUE(main->CurrentDocumentWindow()->Document().Modified());
    EXPECT_EQ(drawing->GetReactions(0), nullptr);
    handle.reset();
  }
  InstallQORManager(nullptr);
}

}  // namespace
}  // namespace ventrolo
