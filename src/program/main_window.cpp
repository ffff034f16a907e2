#include "program/main_window.h"

#include "program/spectroscopy_file.h"

#include <charconv>

#include <fmt/format.h>

#include "app/drawing/ventrolo_handle.h"
#include "app/exchange/frame_exchange.h"
#include "app/frame/frame_messages.h"
#include "app/host/qor_manager.h"
#include "base/files.h"
#include "base/mem_stream.h"
#include "base/prompt.h"
#include "base/settings.h"
#include "base/version_texts.h"
#include "chem/convert/ed_molecule.h"
#include "chem/molecule/molecule.h"
#include "controls/dialogs/file_dialogs.h"
#include "document/pages/picture.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/bridge/molecule_to_edmol.h"
#include "edmol/bridge/molfile_bridge.h"
#include "filter_dialogs/filter_file_dialogs.h"
#include "filters/document_file.h"
#include "graphics/colors.h"
#include "graphics/device_font.h"
#include "owl/help_routing.h"
#include "owl/window_handles.h"
#include "owl/window_state.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/file_drops.h"
#include "platform/ui/geometry.h"
#include "program/database_window.h"
#include "program/document_window.h"
#include "screen/look/menu_tree.h"
#include "store/moldb/molecule_database.h"

namespace ventrolo {
namespace {

constexpr std::string_view kPlacementValue = "Placement";
constexpr std::string_view kMaximizedValue = "Maximized";
constexpr TRect kDefaultPlacement{80, 60, 80 + 1024, 60 + 720};
/// A kept place smaller than this, or one with no part on the screen, is not taken.
constexpr std::int32_t kLeastPlacedSize = 200;
constexpr std::string_view kRecentValuePrefix = "File";
constexpr std::string_view kMacroFileValue = "File";
constexpr std::string_view kMacroParametersValue = "Parameters";
constexpr std::string_view kOpenTitle = "Open a document";
constexpr std::string_view kOpenFailedCaption = "Open";

std::string PlacementKey() { return std::string(kMainWindowKey); }

std::optional<TRect> ParsePlacement(std::string_view text) {
  std::array<std::int32_t, 4> values{};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::int32_t& value : values) {
    while (at < end && *at == ' ') ++at;
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc()) return std::nullopt;
    at = next;
  }
  const TRect rect{values[0], values[1], values[2], values[3]};
  if (rect.Width() < kLeastPlacedSize || rect.Height() < kLeastPlacedSize) return std::nullopt;
  return rect;
}

bool OnScreen(const TRect& rect) {
  const std::int32_t width = ui::SystemMetric(ui::SystemMetricId::ScreenWidth);
  const std::int32_t height = ui::SystemMetric(ui::SystemMetricId::ScreenHeight);
  return rect.Right > 0 && rect.Bottom > 0 && rect.Left < width && rect.Top < height;
}

/// The first placement: the usual one, moved and shrunk into the work area of a small or highly scaled
/// screen so that no part of the window lies outside it.
TRect DefaultPlacement() {
  const TRect area = ui::WorkAreaOf({});
  if (area.Width() <= 0 || area.Height() <= 0) return kDefaultPlacement;
  const std::int32_t width = std::min(kDefaultPlacement.Width(), area.Width());
  const std::int32_t height = std::min(kDefaultPlacement.Height(), area.Height());
  const std::int32_t left = area.Left + std::min(kDefaultPlacement.Left, area.Width() - width);
  const std::int32_t top = area.Top + std::min(kDefaultPlacement.Top, area.Height() - height);
  return {left, top, left + width, top + height};
}

}  // namespace

TVentroloMainWindow::TVentroloMainWindow() : TBaseMainWindow(QORManager().ProgramName()) {
  CtrlTabCycles = true;
  TCommandTable& commands = Commands();
  commands.Add(cmd::kNew, [this](CommandId) { NewDocument(); });
  commands.Add(cmd::kOpen, [this](CommandId) { ChooseAndOpen(); });
  commands.Add(cmd::kCloseDocument,
               [this](CommandId) { CloseDocument(dynamic_cast<TDocumentWindow*>(ActiveToolWindow())); });
  commands.Add(cmd::kExit, [this](CommandId) { Close(); });
  commands.Add(
      cmd::kNextWindow, [this](CommandId) { ActivateNextDocument(); },
      [this](CommandId) { return ToolWindows().size() > 1; });
  commands.AddRange(cmd::kFirstRecentFile, cmd::kLastRecentFile, [this](CommandId id) { OpenRecentFile(id); });
  commands.AddRange(
      cmd::kFirstDocumentWindow, cmd::kLastDocumentWindow,
      [this](CommandId id) {
        const std::vector<TBaseToolWindow*> windows = ToolWindows();
        const std::size_t index = id - cmd::kFirstDocumentWindow;
        if (index < windows.size()) windows[index]->BringToFront();
      },
      {},
      [this](CommandId id) {
        const std::vector<TBaseToolWindow*> windows = ToolWindows();
        const std::size_t index = id - cmd::kFirstDocumentWindow;
        return index < windows.size() && windows[index] == ActiveToolWindow();
      });
  commands.Add(cmd::kConverterPrograms, [](CommandId) { ProgramDocManager().EditExeFilters(); });
  commands.Add(cmd::kRunMacro, [this](CommandId) {
    TMacroChoice choice = LastMacro();
    if (RunMacroInteractively(WindowWidgetOf(this), choice)) NoteMacro(choice);
  });
}

void TVentroloMainWindow::AfterCreate() {
  // Without a help file the help commands could not show anything.
  if (GetHelpFile().empty()) {
    MenuDeleteItem(FrameMenu(), cmd::kHelpContents, 0);
    MenuDeleteItem(FrameMenu(), cmd::kHelpOnHelp, 0);
    MenuTidySeparators(MenuSubMenuAt(FrameMenu(), 0));
  }
}

void TVentroloMainWindow::AfterSetup() {
  NewDocument();
  // Files dropped on the window open as the command line's do.
  ui::AcceptDroppedFiles(HandleIfAllocated(), [this](const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& file : files) OpenDocument(file);
  });
}

void TVentroloMainWindow::DocumentWindowMade(TDocumentWindow& window) {
  window.ShowRecentFiles(RecentFiles());
  window.LoadCommandHelp(kDocumentHelpId);
  window.AddToolHelp();
  ShowDocumentLists();
}

void TVentroloMainWindow::ShowDocumentLists() {
  std::vector<std::string> names;
  const std::vector<TBaseToolWindow*> windows = ToolWindows();
  for (TBaseToolWindow* tool : windows) {
    auto* document = dynamic_cast<TDocumentWindow*>(tool);
    names.push_back(document ? document->DocumentName() : tool->GetKindName());
  }
  for (TBaseToolWindow* tool : windows) {
    if (auto* document = dynamic_cast<TDocumentWindow*>(tool)) document->ShowDocumentList(names);
  }
  if (TBaseToolWindow* active = ActiveToolWindow()) active->InstallMenu();
}

std::int32_t TVentroloMainWindow::GetToolWindowCount() { return static_cast<std::int32_t>(ToolWindows().size()); }

bool TVentroloMainWindow::GetToolWindowInfo(std::int32_t index, std::int32_t& windowId, std::string& name) {
  windowId = 0;
  name.clear();
  const std::vector<TBaseToolWindow*> windows = ToolWindows();
  if (index < 0 || index >= static_cast<std::int32_t>(windows.size())) return false;
  TBaseToolWindow* tool = windows[static_cast<std::size_t>(index)];
  windowId = tool->GetId();
  name = tool->GetKindName();
  return true;
}

TDocumentWindow* TVentroloMainWindow::CurrentDocumentWindow() {
  return dynamic_cast<TDocumentWindow*>(ActiveToolWindow());
}

namespace {

/// The drawn molecule of a molecule object, on the picture.
bool PutMoleculeOnPage(const TMolecule& molecule, TPicture& picture) {
  std::unique_ptr<TExternEdMol> drawn = TExternEdMol::CreateWithExtras(molecule, picture);
  return drawn && picture.Insert(std::move(drawn)) != nullptr;
}

bool ReceiveMolecule(TMemStream& data, TPicture& picture) {
  data.BeginReadAnyBlock();
  std::unique_ptr<TMolecule> molecule = TMolecule::CreateFromStream(data);
  if (molecule) molecule->LoadAttachedData(data);
  data.EndReadBlock();
  return data.IsOK() && molecule && PutMoleculeOnPage(*molecule, picture);
}

bool ReceiveEditMolecule(TMemStream& data, TPicture& picture) {
  data.BeginReadAnyBlock();
  std::unique_ptr<TEdMolecule> molecule = TEdMolecule::CreateFromStream(data);
  data.EndReadBlock();
  return data.IsOK() && molecule && PutMoleculeOnPage(*molecule, picture);
}

bool ReceivePicture(TMemStream& data, TGraphDocument& document, TPicture& picture) {
  std::unique_ptr<TPicture> received = ReadPictureBlock(data, &document);
  if (!received) return false;
  picture.AddPicture(*received);
  return true;
}

bool AnswerEditMolecule(TMemStream& data, TPicture& picture) {
  std::unique_ptr<TEdMol> gathered = GatherPictureMolecules(picture);
  if (!gathered) return false;
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMolLoose(*gathered, true);
  if (!molecule) return false;
  data.Clear();
  data.BeginWriteBlock(0);
  molecule->WriteToStream(data);
  data.EndWriteBlock();
  data.SeekTo(0);
  return data.IsOK();
}

}  // namespace

bool TVentroloMainWindow::ExecuteStreamCommand(std::int32_t command, TMemStream& data) {
  TDocumentWindow* window = CurrentDocumentWindow();
  if (!window) return false;
  TGraphDocument& document = window->Document();
  TPicture* picture = document.CurrentPicture();
  if (!picture) return false;
  data.SeekTo(0);
  bool done = false;
  try {
    switch (static_cast<VentroloCommand>(command)) {
      case VentroloCommand::GetEditMolecule:
        return AnswerEditMolecule(data, *picture);
      case VentroloCommand::PutMolecule:
        done = ReceiveMolecule(data, *picture);
        break;
      case VentroloCommand::PutEditMolecule:
        done = ReceiveEditMolecule(data, *picture);
        break;
      case VentroloCommand::PutDrawnMolecule:
        done = ReceivePicture(data, document, *picture);
        break;
      default:
        return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  if (done) {
    document.SetModified(true);
    if (window->HandleAllocated()) ui::InvalidateWindow(window->HandleIfAllocated());
  }
  return done;
}

TDocumentWindow* TVentroloMainWindow::NewDocument() {
  auto* window = new TDocumentWindow(this, nextNumber_++);
  DocumentWindowMade(*window);
  RelayoutChildren();
  window->BringToFront();
  return window;
}

TDocumentWindow* TVentroloMainWindow::OpenDocument(const std::filesystem::path& path) {
  if (IsMolDatabaseFile(path)) {
    OpenMolDatabase(path);
    return nullptr;
  }
  // A document that is open already comes to the front: a second window on the same file would let one save
  // overwrite the other's work.
  if (TDocumentWindow* open = WindowOfFile(path)) {
    open->BringToFront();
    return open;
  }
  std::unique_ptr<TGraphDocument> document;
  try {
    document = ReadDocumentFile(path);
  } catch (const std::exception& error) {
    MessageBoxFunc(
        WindowRef(),
        fmt::format("The file {} could not be opened: {}. Nothing was changed.", path.string(), error.what()),
        kOpenFailedCaption, mb::kIconError);
    return nullptr;
  }
  // Before the first activation the new document of the start is the only window, not yet the active one.
  TBaseToolWindow* active = ActiveToolWindow();
  if (!active && ToolWindows().size() == 1) active = ToolWindows().front();
  auto* current = dynamic_cast<TDocumentWindow*>(active);
  // An imported file has no document file of its own: Save asks where to put one.
  const bool ownFile = FileKindOf(path) == TFileKind::Document;
  auto* window = new TDocumentWindow(this, std::move(document), ownFile ? path : std::filesystem::path());
  window->Recorder().Record(*MakeRecordedCommand(macro_cmd::kOpen, AbsoluteFileName(path).string()));
  DocumentWindowMade(*window);
  RelayoutChildren();
  window->BringToFront();
  if (current && current->IsPristine()) CloseDocument(current);
  NoteRecentFile(path);
  return window;
}

TDocumentWindow* TVentroloMainWindow::WindowOfFile(const std::filesystem::path& path) {
  for (TBaseToolWindow* tool : ToolWindows()) {
    auto* window = dynamic_cast<TDocumentWindow*>(tool);
    if (window == nullptr || window->Path().empty()) continue;
    std::error_code error;
    if (std::filesystem::equivalent(window->Path(), path, error)) return window;
  }
  return nullptr;
}

bool TVentroloMainWindow::CloseDocument(TDocumentWindow* window) {
  if (!window) return true;
  if (!window->QueryClose()) return false;
  const bool wasActive = ActiveToolWindow() == window;
  delete window;
  ShowDocumentLists();
  if (!wasActive) {
    // The family's main bar learns of the windows when one comes to the front: the one in front tells it.
    if (TBaseToolWindow* active = ActiveToolWindow()) active->BringToFront();
    return true;
  }
  if (TBaseToolWindow* next = FirstToolWindow()) {
    next->BringToFront();
  } else {
    NewDocument();
  }
  return true;
}

bool TVentroloMainWindow::CloseQuery() {
  for (TBaseToolWindow* tool : ToolWindows()) {
    auto* window = dynamic_cast<TDocumentWindow*>(tool);
    if (!window || !window->IsModified()) continue;
    window->BringToFront();
    if (!window->QueryClose()) return false;
    // Answered: the window is not asked again while the program ends.
    window->Document().SetModified(false);
  }
  return TBaseMainWindow::CloseQuery();
}

void TVentroloMainWindow::ShowCommandHint(std::uint16_t id) {
  TBaseMainWindow::ShowCommandHint(id);
  if (TDocumentWindow* window = CurrentDocumentWindow()) window->ShowCommandHelp(id);
}

std::vector<std::filesystem::path> TVentroloMainWindow::RecentFiles() const {
  std::vector<std::filesystem::path> files;
  for (std::size_t index = 1; index <= kMaxRecentFiles; ++index) {
    std::string text;
    if (!UserRegReadStr(kRecentFilesKey, fmt::format("{}{}", kRecentValuePrefix, index), text) || text.empty()) break;
    files.emplace_back(text);
  }
  return files;
}

void TVentroloMainWindow::NoteRecentFile(const std::filesystem::path& path) {
  const std::filesystem::path noted = AbsoluteFileName(path);
  std::vector<std::filesystem::path> files = RecentFiles();
  std::erase(files, noted);
  files.insert(files.begin(), noted);
  if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
  for (std::size_t index = 0; index < files.size(); ++index) {
    UserRegWriteStr(kRecentFilesKey, fmt::format("{}{}", kRecentValuePrefix, index + 1), files[index].string());
  }
  for (TBaseToolWindow* tool : ToolWindows()) {
    if (auto* window = dynamic_cast<TDocumentWindow*>(tool)) window->ShowRecentFiles(files);
  }
  // A saved or opened document may be known by a new name.
  ShowDocumentLists();
}

void TVentroloMainWindow::NoteMacro(const TMacroChoice& choice) {
  UserRegWriteStr(kMacrosKey, kMacroFileValue, AbsoluteFileName(choice.file).string());
  UserRegWriteStr(kMacrosKey, kMacroParametersValue, choice.parameters);
}

TMacroChoice TVentroloMainWindow::LastMacro() const {
  TMacroChoice choice;
  std::string file;
  if (UserRegReadStr(kMacrosKey, kMacroFileValue, file)) choice.file = file;
  UserRegReadStr(kMacrosKey, kMacroParametersValue, choice.parameters);
  return choice;
}

void TVentroloMainWindow::ActivateNextDocument() { ActivateNextToolWindow(CycleDirection::Forward); }

bool TVentroloMainWindow::ProcessCommandLine(std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) OpenDocument(argument);
  return true;
}

void TVentroloMainWindow::RestorePlacement() {
  std::string text;
  TRect placement = DefaultPlacement();
  if (UserRegReadStr(PlacementKey(), kPlacementValue, text)) {
    if (const std::optional<TRect> kept = ParsePlacement(text); kept && OnScreen(*kept)) placement = *kept;
  }
  SetBounds(placement);
  if (UserRegReadBoolDef(PlacementKey(), kMaximizedValue, false)) SetState(ui::WindowState::Maximized);
}

void TVentroloMainWindow::SavePlacement() {
  const bool maximized = State() == ui::WindowState::Maximized;
  UserRegWriteBool(PlacementKey(), kMaximizedValue, maximized);
  if (maximized || State() == ui::WindowState::Minimized) return;
  const TRect bounds = HandleAllocated() ? ui::WindowRect(HandleIfAllocated()) : Bounds();
  UserRegWriteStr(PlacementKey(), kPlacementValue,
                  fmt::format("{} {} {} {}", bounds.Left, bounds.Top, bounds.Right, bounds.Bottom));
}

void TVentroloMainWindow::DoClose(ui::CloseAction& action) {
  SavePlacement();
  TBaseMainWindow::DoClose(action);
}

void TVentroloMainWindow::ChooseAndOpen() {
  // The filters' dialog offers our documents and every format that a filter reads, and molecule databases.
  const TOpenFileType databases[] = {{"Molecule databases", fmt::format("*{}", kMolDatabaseExtension)}};
  std::filesystem::path file;
  if (ChooseFileToOpen(WindowWidgetOf(this), file, {.Title = std::string(kOpenTitle)}, databases)) OpenDocument(file);
}

void TVentroloMainWindow::OpenMolDatabase(const std::filesystem::path& path) {
  try {
    BrowseMolDatabase(WindowWidgetOf(this), path);
  } catch (const std::exception& error) {
    MessageBoxFunc(
        WindowRef(),
        fmt::format("The database {} could not be opened: {}. Nothing was changed.", path.string(), error.what()),
        kOpenFailedCaption, mb::kIconError);
    return;
  }
  NoteRecentFile(path);
}

void TVentroloMainWindow::OpenRecentFile(CommandId command) {
  const std::vector<std::filesystem::path> files = RecentFiles();
  const std::size_t index = command - cmd::kFirstRecentFile;
  if (index < files.size()) OpenDocument(files[index]);
}

TVentroloApp::TVentroloApp(std::string_view name) : TBaseApp(name, "", 0) {}

void TVentroloApp::InitMainWindow() {
  auto* main = TBaseMainWindow::Create<TVentroloMainWindow>();
  if (!NoRestore()) {
    main->RestorePlacement();
  } else {
    main->SetBounds(DefaultPlacement());
  }
  SetMainWindow(main);
}

}  // namespace ventrolo
