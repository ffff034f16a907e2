// The properties panel driven as a user drives it: the program's own document window, under the offscreen
// platform, opens a document, selects, and sets fields of its panel by their texts; the fields before and
// after and the number of undo steps come out as one JSON line, and the document is saved.
#include <memory>
#include <string>

#include "app/host/qor_manager.h"
#include "base/command_line.h"
#include "commands.h"
#include "controls/panel/property_panel.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "editor/molecule/graph_obj_selector.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/page_molecules.h"
#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_wnd.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "json_line.h"
#include "platform/ui/application.h"
#include "program/document_window.h"
#include "program/main_window.h"
#include "program/program_commands.h"
#include "program/properties_panel.h"
#include "program/startup.h"

namespace ventrolo::probe {

namespace {

enum class TSelection : std::uint8_t { All, Atoms, Bonds };

JsonLine PanelFields(TPropertyPanel& panel) {
  JsonLine fields;
  for (std::size_t i = 0; i < kPanelFieldCount; ++i) {
    const auto field = static_cast<TPanelField>(i);
    fields.Text(PanelFieldName(field), panel.FieldText(field));
  }
  return fields;
}

void Select(TDocumentWindow& window, TSelection selection) {
  window.RunCommand(cmd::kSelectAll);
  if (selection == TSelection::All) return;
  TPicture& page = *window.Editor().Handler()->Page();
  // Only the atoms, or only the bonds, of the structures: the graphic objects go out of the selection.
  if (TGraphObjSelector* selector = window.Structures().Selector()) selector->Clear();
  for (TEdMol* mol : PageMolecules(page)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (selection == TSelection::Atoms) {
        atom->IncludeState(kStateSelected);
      } else {
        atom->ExcludeState(kStateSelected);
      }
    }
    for (TEdBond* bond : mol->Bonds()) {
      if (selection == TSelection::Bonds) {
        bond->IncludeState(kStateSelected);
      } else {
        bond->ExcludeState(kStateSelected);
      }
    }
  }
}

/// The program's application object, made as main makes it, for the length of the command.
class TProgram {
 public:
  TProgram() {
    RegisterProgramLibraries();
    ui::Application::Initialize();
    InstallQORManager(std::make_unique<TQORManager>());
    QORManager().DisableRun(kProgramIdVentrolo, "Ventrolo");
    const char* argv[] = {"ventrolo", "/NOBANNER"};
    SetProgramArguments(2, argv);
    application_ = TOWLApplication::Create<TVentroloApp>("Ventrolo");
    main_ = dynamic_cast<TVentroloMainWindow*>(application_->MainWindow());
    if (main_ != nullptr) main_->Show();
    application_->IdleAction();
  }
  ~TProgram() {
    if (main_ != nullptr) {
      for (TBaseToolWindow* tool : main_->ToolWindows()) {
        if (auto* document = dynamic_cast<TDocumentWindow*>(tool)) document->Document().SetModified(false);
      }
    }
    application_.reset();
    InstallQORManager(nullptr);
    ui::Application::Instance()->ProcessMessages();
  }
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  TVentroloMainWindow* Main() const { return main_; }
  void Settle() {
    ui::Application::Instance()->ProcessMessages();
    application_->IdleAction();
  }

 private:
  std::unique_ptr<TVentroloApp> application_;
  TVentroloMainWindow* main_ = nullptr;
};

}  // namespace

int Panel(std::span<const std::string_view> args) {
  if (args.size() < 2) return Fail("usage: probe panel IN.vt2 OUT.vt2 [--select all|atoms|bonds] FIELD=VALUE...");
  const std::filesystem::path input(args[0]);
  const std::filesystem::path output(args[1]);
  TSelection selection = TSelection::All;
  std::vector<std::pair<TPanelField, std::string>> settings;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--select" && i + 1 < args.size()) {
      const std::string_view what = args[++i];
      if (what == "all") {
        selection = TSelection::All;
      } else if (what == "atoms") {
        selection = TSelection::Atoms;
      } else if (what == "bonds") {
        selection = TSelection::Bonds;
      } else {
        return Fail("--select takes all, atoms or bonds");
      }
      continue;
    }
    const std::size_t equals = args[i].find('=');
    const std::optional<TPanelField> field =
        equals == std::string_view::npos ? std::nullopt : PanelFieldByName(args[i].substr(0, equals));
    if (!field) return Fail("not a field of the panel: " + std::string(args[i]));
    settings.emplace_back(*field, std::string(args[i].substr(equals + 1)));
  }

  TProgram program;
  if (program.Main() == nullptr) return Fail("the program made no main window");
  TDocumentWindow* window = program.Main()->OpenDocument(input);
  if (window == nullptr) return Fail("cannot open " + input.string());
  program.Settle();
  TPropertiesPanelWindow* properties = window->Properties();
  if (properties == nullptr || properties->Panel() == nullptr) return Fail("the document window has no panel");
  if (!properties->Shown()) properties->SetShown(true);
  Select(*window, selection);
  TPropertyPanel& panel = *properties->Panel();
  panel.Refresh();
  const JsonLine before = PanelFields(panel);
  const std::size_t stepsBefore = window->Editor().Handler()->History().UndoCount();
  for (const auto& [field, value] : settings) {
    if (!panel.EnterText(field, value)) {
      return Fail("the panel refused " + std::string(PanelFieldName(field)) + "=" + value);
    }
    program.Settle();
  }
  panel.Refresh();
  const JsonLine after = PanelFields(panel);
  const std::size_t steps = window->Editor().Handler()->History().UndoCount() - stepsBefore;
  if (!window->SaveTo(output)) return Fail("cannot write " + output.string());
  std::printf("%s\n", JsonLine()
                          .Object("before", before)
                          .Object("after", after)
                          .Int("undo_steps", static_cast<std::int64_t>(steps))
                          .Finish()
                          .c_str());
  return 0;
}

}  // namespace ventrolo::probe
