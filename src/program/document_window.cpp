#include "program/document_window.h"

#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "app/drawing/ventrolo_handle.h"
#include "app/exchange/frame_exchange.h"
#include "app/frame/base_app.h"
#include "app/frame/base_main_window.h"
#include "app/frame/frame_messages.h"
#include "app/frame/menu_resources.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "base/mem_stream.h"
#include "base/prompt.h"
#include "base/resources.h"
#include "base/strings.h"
#include "calc/dictionary/dictionary_dll.h"
#include "calc/inchi/inchi_dll.h"
#include "calc/optimize3d/drawn_shape.h"
#include "calc/props/structure_values.h"
#include "calc/tautomers/taut_forms_dll.h"
#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "chem/formula/mass_calculator.h"
#include "chem/formula/molecule_formula.h"
#include "chem/molfile/sdf_molecule.h"
#include "controls/dialogs/file_dialogs.h"
#include "controls/toolbar/command_bar.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "editor/core/editor_ids.h"
#include "editor/core/page_steps.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "editor/graphic/text_mode.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/template_library.h"
#include "editor/modes/tool_ids.h"
#include "editor/modes/tool_table.h"
#include "editor/molecule/extract_molecule.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/page_molecules.h"
#include "editor/molecule/place_molecule.h"
#include "editor/molecule/structure_edits.h"
#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_table.h"
#include "editor_window/edit_wnd.h"
#include "editor_window/manual_num_dialog.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/bridge/picture_molecules.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"
#include "filter_dialogs/filter_file_dialogs.h"
#include "filters/document_file.h"
#include "filters/framework/exp_imp_filter.h"
#include "filters/picture/picture_filters.h"
#include "graphics/colors.h"
#include "owl/printer.h"
#include "owl/window_handles.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/form.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/window_ref.h"
#include "ports/port/view_prefs.h"
#include "program/clipboard_content.h"
#include "program/d2_style_dialog.h"
#include "program/document_context_menu.h"
#include "program/document_printing.h"
#include "program/document_status.h"
#include "program/main_window.h"
#include "program/periodic_table.h"
#include "program/program_commands.h"
#include "program/properties_panel.h"
#include "program/props_dialogs.h"
#include "screen/look/menu_tree.h"
#include "spectra/oned/graph_spectrum.h"
#include "spectra/sync_group.h"
#include "spectra/twod_view/graph_spectrum_2d.h"
#include "system/folders.h"
#include "system/safe_file.h"
#include "system/temp_files.h"

namespace ventrolo {
namespace {

constexpr TColor kDeskColour = RGBColor(150, 150, 150);
constexpr std::string_view kSaveCaption = "Save";
constexpr std::string_view kOpenCaption = "Open";
constexpr std::string_view kExportCaption = "Export";
constexpr std::string_view kImportCaption = "Import";
constexpr std::string_view kMacroCaption = "Save Recorded Macro";
constexpr std::string_view kCloseCaption = "Close";
constexpr std::string_view kPrintCaption = "Print";
constexpr std::string_view kPageSetupCaption = "Page Setup";
/// The copy's picture for other programs: true size in office programs, and sharp.
constexpr std::int32_t kClipboardPngResolution = 300;
constexpr std::string_view kDocumentFilter = "Ventrolo documents";
constexpr std::string_view kDocumentMask = "*.vt2";
constexpr std::string_view kMolfileFilter = "Molfiles and SD files";
constexpr std::string_view kMolfileMask = "*.mol;*.sdf;*.sd";
constexpr std::string_view kPdfFilter = "PDF documents";
constexpr std::string_view kPdfMask = "*.pdf";
constexpr std::string_view kExportDefaultMask = "*.mol";
constexpr std::string_view kExportDefaultExtension = ".mol";
/// What the molecule request of the status line takes: a part or several structures, perceived.
constexpr std::uint32_t kStatusRequest = kRequestParts | kRequestSeveral | kRequestPerceive;
/// What the status line's formula takes: the same, bare, without perception. The formula counts each atom's
/// element and hydrogens, which the conversion gives; rings and aromaticity do not change it (repeating units
/// perceive what they need themselves), and perceiving them cost forty times the rest on a large page.
constexpr std::uint32_t kStatusFormulaRequest = kRequestParts | kRequestSeveral | kRequestBare;
/// Above this many atoms the status line's formula is computed in idle time, not in the edit that asked.
constexpr int kForegroundFormulaAtoms = 2000;

int AtomCount(const TPicture* page) {
  int count = 0;
  if (!page) return count;
  for (const TGraphObject* object : page->Objects()) {
    if (const auto* mol = dynamic_cast<const TEdMol*>(object)) count += mol->Atoms().Count();
  }
  return count;
}

constexpr std::array kZoomCommands = {kCmZoomPage,    kCmZoomTrueSize,  kCmZoomPageWidth,
                                      kCmZoomContent, kCmZoomSelection, kCmZoomRectangle};

/// How a tool of the tool tables shows on the menus, bars and help made from the command table.
template <class Tool>
TCommandInfo DescriptionOf(const Tool& tool) {
  return {.caption = std::string(tool.Caption),
          .menu = std::string(tool.Menu),
          .icon = tool.Icon,
          .tooltip = std::string(tool.Tooltip),
          .helpContext = tool.HelpContext,
          .help = std::string(tool.Help)};
}

/// The commands of the Object menu that act on the selected graphic objects.
constexpr std::array kArrangeCommands = {
    kCmToBack,        kCmToFront,       kCmAlignLeft, kCmAlignTop,           kCmAlignRight,       kCmAlignBottom,
    kCmFlipTopBottom, kCmFlipLeftRight, kCmGroup,     kCmCentreHorizontally, kCmCentreVertically, kCmQuarterTurn};

}  // namespace

TDocumentWindow::TDocumentWindow(TBaseMainWindow* parent, std::int32_t number)
    : TDocumentWindow(parent, TGraphDocument::Create(number), {}) {
  bornNew_ = true;
  recorder_.Record(*MakeRecordedCommand(macro_cmd::kNew));
}

TDocumentWindow::TDocumentWindow(TBaseMainWindow* parent, std::unique_ptr<TGraphDocument> document,
                                 std::filesystem::path path)
    : TBaseToolWindow(parent), path_(std::move(path)) {
  SetMenu(LoadMenuResource(kDocumentMenuId));
  SetAccelerators(LoadAcceleratorResource(kDocumentKeysId));
  editor_ = new TEditWnd(this);
  properties_ = new TPropertiesPanelWindow(*this);
  TBaseEditHandler& handler = *editor_->Handler();
  handler.AdoptDocument(std::move(document));
  auto structures = std::make_unique<TMolLocalHandler>(handler);
  structures_ = structures.get();
  structures_->Id = 1;
  handler.AddLocalHandler(std::move(structures));
  auto graphics = std::make_unique<TDrawLocalHandler>(handler);
  graphics_ = graphics.get();
  graphics_->Id = 2;
  handler.AddLocalHandler(std::move(graphics));
  handler.SetLocalHandler(structures_);
  handler.ActivateLocal();
  AddCommands();
  contextMenu_ = std::make_unique<TDocumentContextMenu>(*this);
  editor_->Surface()->SetContextMenu(contextMenu_.get());
  handler.SetHints(this);
  ChooseTool(tool::kSingleBond);
  // Every edit, undo and redo goes through the history: each of them changes the document, unless it
  // brings the page back to the stored state and nothing else marked the document changed meanwhile.
  TEditHistory& history = handler.History();
  if (Document().Modified()) history.ForgetSaved();
  seenChangeMarks_ = Document().ChangeMarks();
  history.Changed = [previous = std::move(history.Changed), &history, this] {
    if (previous) previous();
    if (Document().ChangeMarks() != seenChangeMarks_) history.ForgetSaved();
    Document().SetModified(!history.AtSaved());
    seenChangeMarks_ = Document().ChangeMarks();
  };
}

TDocumentWindow::~TDocumentWindow() {
  properties_->SavePlacement();
  // The bars go before the window's children, while their parent is whole.
  delete mainBar_;
  delete toolsBar_;
  status_.reset();
  if (editor_ && editor_->Surface()) editor_->Surface()->SetContextMenu(nullptr);
  if (editor_ && editor_->Handler()) {
    editor_->Handler()->History().Changed = nullptr;
    editor_->Handler()->SetHints(nullptr);
  }
}

const MessageClass& TDocumentWindow::StaticClass() {
  static const MessageClass kClass("TDocumentWindow", &TBaseToolWindow::StaticClass());
  return kClass;
}

void TDocumentWindow::SetupWindow() {
  TBaseToolWindow::SetupWindow();
  Build();
}

TCommandBar* TDocumentWindow::MakeBar(std::uint16_t description, bool vertical) {
  TCommandBar::Hooks hooks{
      .run =
          [this](std::uint16_t command) {
            if (HandleAllocated())
              ui::DeliverEvent(HandleIfAllocated(), ui::TCommandEvent{command, ui::CommandSource::Tool});
          },
      .describe =
          [this](std::uint16_t command) {
            const TCommandInfo* info = Commands().Info(command);
            TCommandInfo described = info ? *info : TCommandInfo{};
            // The commands that no tool table describes take their help line from the help resources.
            if (described.help.empty()) described.help = CommandHelpText(command);
            return described;
          },
      .help = [this](std::string_view text) { ShowHelpLine(text); },
      .ask =
          [this](std::string_view question) {
            return MessageBoxFunc(ui::RefOfWidget(ui::WindowWidget(HandleIfAllocated())), question,
                                  LoadResStr(res::kCaptionQuestion), mb::kYesNo | mb::kIconQuestion) == mb::kIdYes;
          }};
  return new TCommandBar(ui::WindowWidget(HandleIfAllocated()), "#" + std::to_string(description),
                         vertical ? Qt::Vertical : Qt::Horizontal, std::move(hooks));
}

void TDocumentWindow::Build() {
  if (!mainBar_) {
    mainBar_ = MakeBar(kProgramMainBarId, false);
    // The grid command switches the grid itself and its checked test gives the button's state, so the button
    // sends that one command whether it goes down or up.
    mainBar_->SetSameCommand(cmd::kGrid);
  }
  if (!toolsBar_) toolsBar_ = MakeBar(kProgramToolsBarId, true);
  if (!status_) {
    status_ = std::make_unique<TDocumentStatusLine>(ui::WindowWidget(HandleIfAllocated()));
    status_->OnZoomChosen = [this](std::int32_t percent) {
      editor_->Handler()->ZoomTo(std::max(kMinimumZoom, percent * kTrueSizeZoom / 100));
      UpdateStatus();
    };
    status_->OnFinished = [this] {
      if (TEditTable* surface = editor_->Surface()) surface->SetFocus();
    };
  }
  DockBars();
  UpdateStatus();
  UpdateCommandStates();
}

void TDocumentWindow::DockBars() {
  if (!HandleAllocated() || !mainBar_ || !toolsBar_ || !status_) return;
  // Bars docked into no room would put all their tools out of sight.
  const TRect client = ui::ClientRect(HandleIfAllocated());
  if (client.Width() <= 0 || client.Height() <= 0) return;
  // The main bar takes the top, the status line the bottom, and the drawing tools the left of what is between.
  const int mainHeight = mainBar_->sizeHint().height();
  mainBar_->setGeometry(client.Left, client.Top, client.Width(), mainHeight);
  TRect rest = client;
  rest.Top += mainHeight;
  const int statusHeight = status_->Bar()->sizeHint().height();
  status_->Bar()->setGeometry(rest.Left, rest.Bottom - statusHeight, rest.Width(), statusHeight);
  status_->Bar()->show();
  rest.Bottom -= statusHeight;
  const int toolsWidth = toolsBar_->sizeHint().width();
  toolsBar_->setGeometry(rest.Left, rest.Top, toolsWidth, rest.Height());
  rest.Left += toolsWidth;
  mainBar_->show();
  toolsBar_->show();
  const int panelWidth = properties_->DockedWidth();
  // The docked panel takes the right of what the bars leave, as long as the page keeps some room.
  if (panelWidth > 0 && rest.Width() > 2 * panelWidth) {
    properties_->SetBounds(TRect{rest.Right - panelWidth, rest.Top, rest.Right, rest.Bottom});
    properties_->SetVisible(true);
    rest.Right -= panelWidth;
  } else {
    properties_->SetVisible(false);
  }
  editor_->PlaceIn(rest);
}

std::string TDocumentWindow::GetKindName() const { return std::string(kVentroloToolKind); }

std::string TDocumentWindow::GetCaptionSuffix() const {
  std::string name = DocumentName();
  if (IsModified()) name += " *";
  return name;
}

std::string TDocumentWindow::DocumentName() const {
  return !path_.empty() ? path_.filename().string() : std::filesystem::path(Document().FileName()).filename().string();
}

ui::WinControl* TDocumentWindow::GetFocusControl() {
  return editor_ && editor_->Surface() ? static_cast<ui::WinControl*>(editor_->Surface()) : this;
}

bool TDocumentWindow::HasSingleSend(bool& enabled) {
  enabled = true;
  return true;
}

std::string TDocumentWindow::GetSingleSendCaption() const { return "Sen&d..."; }

void TDocumentWindow::GetSingleMailTexts(std::string& description, std::string& extra) {
  description = "Ventrolo document";
  extra.clear();
}

bool TDocumentWindow::PrepareSingleMailFile(std::filesystem::path& file) {
  std::filesystem::path name =
      !path_.empty() ? path_.filename() : std::filesystem::path(Document().FileName()).filename();
  if (name.empty()) name = "document.vt2";
  file = sys::PrivateTempFolder() / name.replace_extension(".vt2");
  // The copy is written the way a save writes, but the document keeps its own name, file and changed mark:
  // the title goes on naming it, a molfile as a molfile.
  const bool modified = Document().Modified();
  const std::string ownName = Document().FileName();
  const auto keepOwn = [&] {
    Document().SetModified(modified);
    Document().SetFileName(ownName);
  };
  try {
    WriteDocumentFile(Document(), file);
  } catch (const std::exception& error) {
    keepOwn();
    ReportFailure("Send", fmt::format("The document could not be prepared for sending: {}.", error.what()));
    file.clear();
    return false;
  }
  keepOwn();
  return true;
}

TGraphDocument& TDocumentWindow::Document() const { return *editor_->Handler()->Document(); }

bool TDocumentWindow::IsPristine() const {
  // Edits undone to the empty page leave no changed mark, but the page was worked on.
  const TEditHistory& history = editor_->Handler()->History();
  return bornNew_ && path_.empty() && !Document().Modified() && history.UndoCount() == 0 && history.RedoCount() == 0;
}

bool TDocumentWindow::IsModified() const { return Document().Modified(); }

void TDocumentWindow::Paint(TDeviceContext& dc, TPaintInfo&) {
  dc.SetBrush(TDeviceBrush{.Color = kDeskColour});
  dc.FillRect(ui::ClientRect(HandleIfAllocated()));
}

// ---- Commands ------------------------------------------------------------------------------------------------

void TDocumentWindow::BeforeCommand() {
  // The help line of the menu item leaves with the menu: a command shows its own outcome, if any.
  ShowHelpLine({});
}

void TDocumentWindow::ReportCommandFailure(const std::exception& error) {
  ReportFailure("Ventrolo", fmt::format("The command stopped because of an unexpected error: {}. The "
                                        "document is still open; save it, under a new name if you prefer.",
                                        error.what()));
}

void TDocumentWindow::AddCommands() {
  AddFileCommands();
  AddEditCommands();
  AddViewCommands();
  AddToolCommands();
  AddSpectrumCommands();
  AddSpectrum2DCommands();
}

void TDocumentWindow::AddFileCommands() {
  Answer(cmd::kSave, [this] { Save(); });
  Answer(cmd::kSaveAs, [this] {
    std::filesystem::path path = path_;
    if (AskSavePath(path)) SaveTo(path);
  });
  Answer(cmd::kImport, [this] {
    std::filesystem::path file;
    if (ChooseImportFilter(WindowWidgetOf(this), file, {.Title = "Import into the page"}, false)) ImportFile(file);
  });
  Answer(cmd::kExport, [this] { ExportWithFilter(); });
  Answer(
      cmd::kExportMolfile, [this] { ExportAs(cmd::kExportMolfile); }, [this](CommandId) { return PageHasObjects(); });
  Answer(cmd::kExportPdf, [this] { ExportAs(cmd::kExportPdf); });
  Answer(cmd::kPrint, [this] { PrintDocument(); });
  Answer(
      cmd::kSaveRecordedMacro, [this] { SaveRecordedMacro(); }, [this](CommandId) { return !recorder_.Empty(); });
  Answer(cmd::kPageSetup, [this] { PageSetup(); });
}

void TDocumentWindow::AddEditCommands() {
  TBaseEditHandler& handler = *editor_->Handler();
  const auto selection = [this](CommandId) {
    if (const TTextMode* typing = TypingMode()) return typing->HasSelectedChars();
    return !CurrentHandler().IsSelectionEmpty();
  };
  Answer(
      cmd::kCut,
      [this] {
        if (TTextMode* typing = TypingMode()) {
          typing->Cut();
        } else {
          CopySelection();
          CurrentHandler().DeleteSelection();
        }
        AfterEdit();
      },
      selection);
  Answer(
      cmd::kCopy,
      [this] {
        if (TTextMode* typing = TypingMode()) {
          typing->Copy();
        } else {
          CopySelection();
        }
      },
      selection);
  Answer(
      cmd::kPaste,
      [this] {
        if (TTextMode* typing = TypingMode()) {
          typing->Paste();
          AfterEdit();
        } else {
          Paste();
        }
      },
      [this](CommandId) {
        if (TypingMode() != nullptr) return ui::ClipboardHasText();
        return ui::ClipboardHasText() || ui::ClipboardHasBytes(kPictureMimeType) ||
               ui::ClipboardHasBytes(kMolfileMimeType);
      });
  Answer(
      cmd::kDelete,
      [this] {
        CurrentHandler().DeleteSelection();
        AfterEdit();
      },
      selection);
  Answer(
      cmd::kUndo,
      [this, &handler] {
        handler.Undo();
        AfterEdit();
      },
      [&handler](CommandId) { return handler.History().CanUndo(); });
  Answer(
      cmd::kRedo,
      [this, &handler] {
        handler.Redo();
        AfterEdit();
      },
      [&handler](CommandId) { return handler.History().CanRedo(); });
  Answer(
      cmd::kSelectAll, [this] { SelectAll(); },
      [this](CommandId) { return TypingMode() != nullptr || PageHasObjects(); });
  for (const CommandId command :
       {cmd::kExplicitHydrogens, cmd::kImplicitHydrogens, cmd::kAromaticCircles, cmd::kInchi, cmd::kStructureProperties,
        cmd::kCleanIn3D, cmd::kTautomers, cmd::kNumberAtoms, cmd::kDictionary}) {
    Answer(command, [this, command] { StructureCommand(command); });
  }
  Answer(
      cmd::kSpectrum2DStyle, [this] { Spectrum2DStyle(); }, [this](CommandId) { return SelectionHas2DSpectrum(); });
  Answer(cmd::kNewPage, [this] { ChangePage(cmd::kNewPage); });
  Answer(
      cmd::kDeletePage, [this] { ChangePage(cmd::kDeletePage); },
      // The last page is never taken away, only emptied: an empty last page leaves nothing to delete.
      [this](CommandId) { return Document().PageCount() > 1 || PageHasObjects(); });
  Answer(
      cmd::kNextPage, [this] { ChangePage(cmd::kNextPage); },
      [this](CommandId) { return !Document().IsLastPageCurrent(); });
  Answer(
      cmd::kPreviousPage, [this] { ChangePage(cmd::kPreviousPage); },
      [this](CommandId) { return !Document().IsFirstPageCurrent(); });
}

void TDocumentWindow::AddViewCommands() {
  TBaseEditHandler& handler = *editor_->Handler();
  Answer(cmd::kZoomIn, [this, &handler] {
    handler.Command(kCmZoomStepIn);
    UpdateStatus();
  });
  Answer(cmd::kZoomOut, [this, &handler] {
    handler.Command(kCmZoomOut);
    UpdateStatus();
  });
  for (const CommandId command : kZoomCommands) {
    Answer(command, [this, &handler, command] {
      handler.Command(command);
      UpdateStatus();
    });
  }
  Answer(
      cmd::kProperties, [this] { properties_->SetShown(!properties_->Shown()); }, {},
      [this](CommandId) { return properties_->Shown(); });
  Answer(
      cmd::kFloatingProperties,
      [this] {
        // Asking for the panel to float also shows it, wherever it was hidden before.
        const bool floating = !properties_->Placement().floating;
        properties_->SetFloating(floating);
        if (floating && !properties_->Shown()) properties_->SetShown(true);
      },
      {}, [this](CommandId) { return properties_->Placement().floating; });
  Answer(
      cmd::kGrid,
      [this, &handler] {
        ViewPref().ShowGrid = ViewPref().ShowGrid != 0 ? 0 : 1;
        SaveViewPref();
        handler.InvalidateAll();
        UpdateCommandStates();
      },
      {}, [](CommandId) { return ViewPref().ShowGrid != 0; });
  Answer(
      cmd::kAtomNames,
      [this, &handler] {
        ViewPref().ShowAtomNames = ViewPref().ShowAtomNames != 0 ? 0 : 1;
        SaveViewPref();
        LayOutAtomLabels();
        handler.InvalidateAll();
        UpdateCommandStates();
        // Atoms rarely carry names: the status line says what changed, also where no atom shows one.
        ShowHelpLine(ViewPref().ShowAtomNames != 0 ? "The names that files give atoms are shown"
                                                   : "The names that files give atoms are hidden");
      },
      {}, [](CommandId) { return ViewPref().ShowAtomNames != 0; });
  Answer(
      cmd::kSpectraInStep, [this] { ToggleSpectraInStep(); }, {},
      [this](CommandId) { return spectraInStep_ != nullptr; });
}

void TDocumentWindow::ToggleSpectraInStep() {
  TPicture* picture = editor_->Handler()->Page();
  std::vector<TGraphSpectrum*> spectra;
  if (picture) {
    for (TGraphObject* object : picture->Objects()) {
      if (auto* spectrum = dynamic_cast<TGraphSpectrum*>(object)) spectra.push_back(spectrum);
    }
  }
  if (!spectraInStep_ && spectra.empty()) {
    ShowHelpLine("The page holds no spectrum to keep in step");
    return;
  }
  if (spectraInStep_) {
    for (TGraphSpectrum* spectrum : spectra) {
      if (spectrum->SyncItem && spectrum->SyncItem->Group == spectraInStep_.get()) spectrum->SetSyncItem(nullptr);
    }
    spectraInStep_.reset();
  } else {
    if (!stepTimer_) {
      stepTimer_ = std::make_unique<QTimer>();
      stepTimer_->setInterval(TGraphSpecSyncGroup::kTimerMilliseconds);
      QObject::connect(stepTimer_.get(), &QTimer::timeout, [this] { StepSpectraInStep(); });
    }
    // The group's timer runs while the group has members.
    spectraInStep_ = std::make_unique<TGraphSpecSyncGroup>(nullptr, [this](bool run) {
      if (run) {
        stepTimer_->start();
      } else {
        stepTimer_->stop();
      }
    });
    for (TGraphSpectrum* spectrum : spectra) spectrum->SetSyncItem(spectraInStep_.get());
    spectraInStep_->Tick();
  }
  editor_->Handler()->InvalidateAll();
  UpdateCommandStates();
}

void TDocumentWindow::StepSpectraInStep() {
  if (!spectraInStep_ || !spectraInStep_->Changed) return;
  spectraInStep_->Tick();
  editor_->Handler()->InvalidateAll();
}

void TDocumentWindow::AddToolCommands() {
  const auto structureTool = [this](CommandId command) {
    return &CurrentHandler() == structures_ && structures_->Tool() == command;
  };
  for (const TToolInfo& tool : StructureTools()) {
    if (!tool.Offered()) continue;
    const auto command = static_cast<CommandId>(tool.Id);
    Answer(
        command, [this, command] { ChooseTool(command); }, {}, structureTool);
    Commands().Describe(command, DescriptionOf(tool));
  }
  AnswerRange(
      cmd::kFirstTemplate, static_cast<CommandId>(cmd::kFirstTemplate + kTemplateNames.size() - 1),
      [this](CommandId command) { ChooseTemplate(command); }, {},
      [this](CommandId command) {
        return &CurrentHandler() == structures_ && structures_->Tool() == tool::kTemplate && chosenTemplate_ == command;
      });
  for (const TGraphicToolInfo& tool : GraphicTools()) {
    if (!tool.Offered()) continue;
    const auto command = static_cast<CommandId>(tool.Id);
    Answer(
        command, [this, command] { ChooseGraphic(command); }, {},
        [this](CommandId id) { return &CurrentHandler() == graphics_ && graphics_->ModeId() == id; });
    Commands().Describe(command, DescriptionOf(tool));
  }
  // Arranging applies to the graphic objects selected with the graphic tools.
  const auto arrangeable = [this](CommandId command) {
    if (&CurrentHandler() != graphics_ || graphics_->IsSelectionEmpty()) return false;
    return command != kCmGroup || graphics_->GroupState() != kCommandDisabled;
  };
  for (const CommandId command : kArrangeCommands) {
    Answer(
        command,
        [this, command] {
          graphics_->Command(command);
          // A group replaces its members: the repaint draws the page and the handles of what is selected now.
          editor_->Handler()->InvalidateAll();
          AfterEdit();
        },
        arrangeable);
  }
  Answer(cmd::kChooseElement, [this] { ChooseElement(); });
}

bool TDocumentWindow::PageHasObjects() const {
  const TPicture* page = editor_->Handler()->Page();
  return page != nullptr && page->ObjectCount() > 0;
}

void TDocumentWindow::ChooseTemplate(CommandId command) {
  editor_->Handler()->SetLocalHandler(structures_);
  if (!ChooseTemplateTool(*structures_, kTemplateNames[command - cmd::kFirstTemplate])) return;
  chosenTemplate_ = command;
  AfterToolChange();
}

TLocalHandler& TDocumentWindow::CurrentHandler() const {
  TLocalHandler* current = editor_->Handler()->Current();
  return current ? *current : static_cast<TLocalHandler&>(*structures_);
}

bool TDocumentWindow::ChooseTool(std::int32_t tool) {
  editor_->Handler()->SetLocalHandler(structures_);
  if (!ChooseStructureTool(*structures_, tool)) return false;
  AfterToolChange();
  // The status line says what the chosen tool does, until the pointer points at another command.
  ShowCommandHelp(static_cast<std::uint16_t>(tool));
  return true;
}

bool TDocumentWindow::ChooseGraphic(std::int32_t tool) {
  editor_->Handler()->SetLocalHandler(graphics_);
  if (!ChooseGraphicTool(*graphics_, tool)) return false;
  AfterToolChange();
  ShowCommandHelp(static_cast<std::uint16_t>(tool));
  return true;
}

void TDocumentWindow::AfterToolChange() {
  // The tool that went may have left its preview (a ring where a click would put one) on the image; a repaint
  // draws the page and only the new tool's feedback.
  if (HandleAllocated()) editor_->Handler()->InvalidateAll();
  UpdateCommandStates();
}

void TDocumentWindow::AfterEdit() {
  // Some edits of a page (the ring flags, hydrogens) reach it around the editor's own count of changes.
  formulaKey_.reset();
  UpdateStatus();
  UpdateCommandStates();
}

void TDocumentWindow::CopySelection() {
  TPicture* page = editor_->Handler()->Page();
  if (!page) return;
  TPicture copied(page->Owner(), page->Resolution());
  CurrentHandler().CopySelectionTo(copied);
  if (copied.ObjectCount() == 0) return;
  std::vector<ui::ClipboardItem> items;
  TMemStream picture;
  WritePictureBlock(copied, picture);
  items.push_back({std::string(kPictureMimeType), picture.ToString()});
  TMemStream png;
  if (WritePicturePng(copied, png, kClipboardPngResolution, kDefaultPageColor)) {
    items.push_back({std::string(kPngMimeType), png.ToString()});
  }
  TMemStream molfile;
  if (WritePictureMolfile(copied, molfile, {})) {
    items.push_back({std::string(kMolfileMimeType), molfile.ToString()});
    items.push_back({std::string(ui::kTextMimeType), molfile.ToString()});
  }
  ui::SetClipboardItems(items);
}

void TDocumentWindow::Paste() {
  TPicture* page = editor_->Handler()->Page();
  if (!page) return;
  std::unique_ptr<TPicture> pasted;
  if (const std::optional<std::string> own = ui::ClipboardBytes(kPictureMimeType)) {
    TMemStream stream(*own);
    pasted = ReadPictureBlock(stream, &Document());
  }
  if (!pasted) {
    if (const std::optional<std::string> molfile = ui::ClipboardBytes(kMolfileMimeType))
      pasted = PictureFromText(*molfile, *page);
  }
  const std::string text = pasted ? std::string() : ui::ClipboardText();
  if (!pasted) pasted = PictureFromText(text, *page);
  if (!pasted || pasted->ObjectCount() == 0) {
    ReportFailure("Paste", TrimView(text).empty()
                               ? "The clipboard holds nothing that can be pasted: no drawing, no structure and no "
                                 "molfile text."
                               : "The clipboard holds a text that is not a molfile, so there is no structure to "
                                 "paste. Paste takes drawings, structures and molfile texts.");
    return;
  }
  TRect visible;
  editor_->GetVisibleRect(visible);
  PlacePasted(*pasted, *page, visible, static_cast<float>(DefaultBondLength(0.0f)));
  const TRect placed = pasted->GetBoundsRect();
  CurrentHandler().InsertPicture(*pasted);
  // Beside a copy at the edge of the view the paste may find room only outside it: the view follows.
  editor_->ScrollIntoView(placed);
  // The handler draws only the selection marks of what it took in: the page must be painted again to show it.
  editor_->Handler()->InvalidateAll();
  AfterEdit();
}

TTextMode* TDocumentWindow::TypingMode() const {
  if (&CurrentHandler() != static_cast<TLocalHandler*>(graphics_)) return nullptr;
  auto* mode = dynamic_cast<TTextMode*>(graphics_->Mode());
  return mode != nullptr && mode->Typing() ? mode : nullptr;
}

void TDocumentWindow::SelectAll() {
  if (TTextMode* typing = TypingMode()) {
    typing->SelectAllChars();
    AfterEdit();
    return;
  }
  TPicture* page = editor_->Handler()->Page();
  if (!page) return;
  // A drawing tool keeps no selection: selecting everything takes the selection tool.
  if (&CurrentHandler() == structures_) {
    if (structures_->IsStructureTool()) ChooseTool(tool::kSelect);
  } else if (graphics_->ModeId() != kModeSelect) {
    ChooseGraphic(kModeSelect);
  }
  CurrentHandler().SetSelection();
  CurrentHandler().SelectObjects(0, page->ObjectCount());
  editor_->Handler()->InvalidateAll();
  AfterEdit();
}

void TDocumentWindow::LayOutAtomLabels() {
  for (int page = 0; page < Document().PageCount(); ++page) {
    const TPicture* picture = Document().GetPagePicture(page);
    if (!picture) continue;
    ForEachPictureMolecule(*picture, [](TEdMol& mol) {
      for (TEdAtom* atom : mol.Atoms()) atom->LayoutLabel();
      mol.RecalcGeometry();
    });
  }
}

void TDocumentWindow::StructureCommand(std::uint16_t command) {
  TPicture* page = editor_->Handler()->Page();
  if (!page) return;
  // The commands work on the structures' selection: the structure handler takes over.
  editor_->Handler()->SetLocalHandler(structures_);
  const bool selectedOnly = !structures_->IsSelectionEmpty();
  switch (command) {
    case cmd::kExplicitHydrogens:
    case cmd::kImplicitHydrogens:
      if (command == cmd::kExplicitHydrogens) {
        structures_->AddHydrogens(selectedOnly);
      } else {
        structures_->RemoveHydrogens(selectedOnly);
      }
      // Every label of the page may have changed its width, the old ones wider than the new.
      editor_->Handler()->InvalidateAll();
      break;
    case cmd::kAromaticCircles: {
      bool found = false;
      structures_->Edits().ChangePage([page, &found] { found = DetectAromaticRings(*page); });
      editor_->Handler()->InvalidateAll();
      AfterEdit();
      if (!found) ShowHelpLine("The structures hold no aromatic ring to draw a circle in");
      return;
    }
    case cmd::kInchi:
      AddInchi();
      break;
    case cmd::kStructureProperties:
      ShowStructureProperties();
      break;
    case cmd::kCleanIn3D:
      CleanIn3D();
      break;
    case cmd::kTautomers:
      PlaceTautomers();
      break;
    case cmd::kDictionary:
      OpenDictionary();
      return;
    case cmd::kNumberAtoms: {
      TManualNumOptions options = ManualNumOptions();
      if (!EditManualNumbering(options)) return;
      SetManualNumOptions(options);
      ChooseTool(tool::kNumbering);
      return;
    }
    default:
      return;
  }
  AfterEdit();
}

bool TDocumentWindow::ChooseElement() {
  const TElement* chosen = ChooseElementFromTable(WindowWidgetOf(this), EditorState().ChosenElement);
  if (!chosen) return false;
  EditorState().ChosenElement = chosen;
  return ChooseTool(tool::kElement);
}

bool TDocumentWindow::TakeElement(std::string_view symbol) {
  const std::string_view trimmed = symbol.substr(0, symbol.find_last_not_of(' ') + 1);
  const TElement* element = FindElement(trimmed.substr(std::min(trimmed.size(), trimmed.find_first_not_of(' '))));
  if (!element) {
    ReportFailure("Choose Element",
                  fmt::format("\"{}\" is the symbol of no element; the element stays as it was.", symbol));
    return false;
  }
  EditorState().ChosenElement = element;
  return ChooseTool(tool::kElement);
}

void TDocumentWindow::AddInchi() {
  std::unique_ptr<TEdMolecule> molecule = structures_->GetMolecule(kStatusRequest | kRequestReport);
  if (!molecule) return;
  std::string inchi;
  std::string key;
  try {
    TINChI_DLL library;
    TInchi_DllOptions options = TInchi_DllOptions::CreateDefault();
    options.UseDefault = true;
    inchi = library.GetInchiOf(*molecule, options);
    if (inchi.empty()) {
      ReportFailure("InChI", fmt::format("No InChI could be made: {}", library.GetErrorText()));
      return;
    }
    key = library.GetInchiKey(inchi, options);
  } catch (const std::exception& error) {
    ReportFailure("InChI", fmt::format("No InChI could be made: {}", error.what()));
    return;
  }
  TRect beside{0, 0, 0, 0};
  if (!structures_->GetSelectionBounds(beside)) structures_->GetContentBounds(beside);
  std::vector<std::string> lines{inchi};
  if (!key.empty()) lines.push_back("InChIKey=" + key);
  structures_->AddTextLines(lines, beside);
  ui::SetClipboardText(inchi);
}

void TDocumentWindow::ShowStructureProperties() {
  // Values of several structures added up describe no compound: without a selection the page must hold one.
  const TPicture& page = *editor_->Handler()->Page();
  if (const std::size_t count = PageMolecules(page).size(); count > 1 && SelectedPageMolecules(page).empty()) {
    ReportFailure("Properties",
                  fmt::format("The page holds {} structures: select the one whose properties to calculate.", count));
    return;
  }
  std::unique_ptr<TEdMolecule> molecule = structures_->GetMolecule(kStatusRequest | kRequestReport);
  if (!molecule) return;
  const auto relist = [&molecule] { return StructureValueLines(CalculateStructureValues(*molecule)); };
  std::vector<std::string> lines = relist();
  if (!PickStructureValues(WindowWidgetOf(this), lines, relist)) return;
  TRect beside{0, 0, 0, 0};
  if (!structures_->GetSelectionBounds(beside)) structures_->GetContentBounds(beside);
  structures_->AddTextLines(lines, beside);
}

void TDocumentWindow::CleanIn3D() {
  TPicture* page = editor_->Handler()->Page();
  std::vector<TEdMol*> molecules = SelectedPageMolecules(*page);
  if (molecules.empty()) molecules = PageMolecules(*page);
  if (molecules.size() != 1) {
    ReportFailure("Clean in 3D", "Select the one structure to give a 3D shape; the page is unchanged.");
    return;
  }
  T3DOptimizeDLL library;
  std::string why;
  const auto shape = ShapeDrawnMolecule(*molecules.front(), library, why);
  if (!shape) {
    ReportFailure("Clean in 3D", why + " The structure is unchanged.");
    return;
  }
  TEdMol& mol = *molecules.front();
  structures_->Edits().Reshape(mol, [&] { return Apply3DMolInfo(mol, *shape); });
}

void TDocumentWindow::OpenDictionary() {
  std::unique_ptr<TEdMolecule> molecule = structures_->GetMolecule(kStatusRequest | kRequestReport);
  if (!molecule) return;
  const std::uintptr_t window = HandleIfAllocated().Value();
  try {
    TDictionaryDll dictionary(window);
    dictionary.Execute(molecule.get(), window);
  } catch (const EQORException&) {
    ReportFailure("Dictionary",
                  fmt::format("The name dictionary {} could not be opened.", dictionary_entries::kLibraryFile));
  }
}

std::vector<TGraphObject*> TDocumentWindow::SelectedGraphicObjects() const {
  std::vector<TGraphObject*> objects;
  if (&CurrentHandler() == static_cast<TLocalHandler*>(graphics_)) {
    for (TGraphObject* object : graphics_->Selector().Objects()) objects.push_back(object);
  } else if (const TGraphObjSelector* selector = structures_->Selector(); selector && !selector->IsEmpty()) {
    // The structure tools select graphic objects too.
    selector->AddTo(objects);
  }
  return objects;
}

bool TDocumentWindow::SelectionHas2DSpectrum() const {
  return std::ranges::any_of(SelectedGraphicObjects(),
                             [](const TGraphObject* object) { return dynamic_cast<const TD2GraphSpectrum*>(object); });
}

void TDocumentWindow::Spectrum2DStyle() {
  std::vector<TD2GraphSpectrum*> spectra;
  for (TGraphObject* object : SelectedGraphicObjects()) {
    if (auto* spectrum = dynamic_cast<TD2GraphSpectrum*>(object)) spectra.push_back(spectrum);
  }
  if (spectra.empty()) return;
  TD2GraphSpectrumStyleInfo style;
  for (const TD2GraphSpectrum* spectrum : spectra) style.Gather(*spectrum);
  if (!EditD2SpectrumStyle(WindowWidgetOf(this), style)) return;
  graphics_->EditAsOneStep(kActStyle, [&] {
    for (TD2GraphSpectrum* spectrum : spectra) style.ApplyTo(*spectrum);
  });
  AfterEdit();
}

void TDocumentWindow::PlaceTautomers() {
  std::unique_ptr<TEdMolecule> molecule = structures_->GetMolecule(kStatusRequest | kRequestReport);
  if (!molecule) return;
  std::vector<std::unique_ptr<TSDFMolecule>> forms;
  try {
    const TTautFormsDll library;
    forms = library.Forms(*molecule, 0);
  } catch (const EQORException&) {
    ReportFailure("Tautomers", fmt::format("The tautomer library {} is not there: no forms were placed.",
                                           tautomer_entries::kLibraryFile));
    return;
  }
  if (forms.empty()) {
    ReportFailure("Tautomers", "No tautomeric forms could be found for the structure; the page is unchanged.");
    return;
  }
  TRect source{0, 0, 0, 0};
  if (!structures_->GetSelectionBounds(source)) structures_->GetContentBounds(source);
  // The forms stand in a row to the right of the structure, its top their top, and go as one step. A form
  // that would pass the page's right margin begins a new row under the structure and the forms before it.
  const float gap = static_cast<float>(DefaultBondLength(0.0f));
  float left = static_cast<float>(source.Right) + gap;
  float top = static_cast<float>(source.Top);
  float rowBottom = static_cast<float>(source.Bottom);
  TPicture& page = *editor_->Handler()->Page();
  const TPageStruct* format = Document().CurrentPageFormat();
  const float right = static_cast<float>(format ? format->pageWidth - format->marginRight : page.GetBoundsRect().Right);
  const TEditGesture step(structures_->Edits());
  for (const auto& form : forms) {
    if (!structures_->PutMolecule(form.get(), nullptr, {.Kind = TPlaceSourceKind::Molecule})) continue;
    TEdMol* placed = AsEdMol(page.GetObject(page.ObjectCount() - 1));
    if (!placed) continue;
    const TRect bounds = placed->GetBoundsRect();
    const float width = static_cast<float>(bounds.Right - bounds.Left);
    if (left + width > right && left > static_cast<float>(source.Left)) {
      left = static_cast<float>(source.Left);
      top = rowBottom + gap;
    }
    placed->Move(left - static_cast<float>(bounds.Left), top - static_cast<float>(bounds.Top));
    rowBottom = std::max(rowBottom, top + static_cast<float>(bounds.Bottom - bounds.Top));
    left += width + gap;
  }
  editor_->Handler()->InvalidateAll();
}

void TDocumentWindow::ChangePage(std::uint16_t command) {
  TGraphDocument& document = Document();
  TBaseEditHandler& handler = *editor_->Handler();
  handler.QueryGiveUndoNotice();
  switch (command) {
    case cmd::kNewPage:
      // Adding and deleting a page are steps of the history; Undo takes them back.
      if (!AddPageStep(handler)) {
        ReportFailure("New Page", "The document has as many pages as it can hold.");
        return;
      }
      break;
    case cmd::kDeletePage:
      if (!DeletePageStep(handler)) return;
      break;
    case cmd::kNextPage:
      document.SelectNextPage();
      break;
    case cmd::kPreviousPage:
      document.SelectPrevPage();
      break;
    default:
      return;
  }
  const bool modified = document.Modified();
  handler.PageChanged();
  // What was selected, or hot, lies on the page that went: no command may reach it from the new one.
  structures_->ObjectsDeleted();
  graphics_->ObjectsDeleted();
  if (document.Modified() != modified) document.SetModified(modified);
  handler.InvalidateAll();
  AfterEdit();
}

bool TDocumentWindow::OtherDocumentOpen() {
  TBaseMainWindow* main = MainWindow();
  return main != nullptr && main->ToolWindows().size() > 1;
}

// ---- Files -----------------------------------------------------------------------------------------------------

void TDocumentWindow::ReportFailure(std::string_view caption, std::string_view text) {
  MessageBoxFunc(WindowRef(), text, caption, mb::kIconError);
}

bool TDocumentWindow::AskSavePath(std::filesystem::path& path) {
  TFileDialogRun run;
  run.Owner = WindowWidgetOf(this);
  run.Title = "Save the document as";
  run.DefExt = "vt2";
  run.Filter.Add(kDocumentFilter, kDocumentMask);
  run.FilterIndex = 1;
  run.FileName = path.empty() ? std::filesystem::path(Document().FileName()).filename().replace_extension(".vt2")
                              : path.filename().replace_extension(".vt2");
  if (!RunFileSaveDialog(run)) return false;
  path = run.FileName;
  if (path.extension().empty()) path.replace_extension(".vt2");
  return true;
}

bool TDocumentWindow::Save() {
  if (path_.empty() || FileKindOf(path_) != TFileKind::Document) {
    std::filesystem::path path = path_;
    if (!AskSavePath(path)) return false;
    return SaveTo(path);
  }
  return SaveTo(path_);
}

bool TDocumentWindow::SaveTo(const std::filesystem::path& path) {
  try {
    WriteDocumentFile(Document(), path);
  } catch (const std::exception& error) {
    ReportFailure(kSaveCaption,
                  fmt::format("The document was not saved: {}. It is still open with its changes.", error.what()));
    return false;
  }
  const bool sameFile = !path_.empty() && path == path_;
  recorder_.Record(*MakeRecordedCommand(sameFile ? macro_cmd::kSave : macro_cmd::kSaveAs,
                                        sameFile ? std::string() : AbsoluteFileName(path).string()));
  path_ = path;
  Document().SetFileName(path.string());
  Document().SetModified(false);
  editor_->Handler()->History().MarkSaved();
  if (auto* main = dynamic_cast<TVentroloMainWindow*>(MainWindow())) main->NoteRecentFile(path);
  UpdateMainCaption();
  return true;
}

bool TDocumentWindow::QueryClose() {
  if (!IsModified()) return true;
  const std::string name = GetCaptionSuffix();
  const int answer = MessageBoxFunc(
      WindowRef(), fmt::format("Save the changes to {} before closing it?", name.substr(0, name.size() - 2)),
      kCloseCaption, mb::kYesNoCancel | mb::kIconQuestion);
  if (answer == mb::kIdCancel) return false;
  if (answer == mb::kIdNo) return true;
  return Save();
}

bool TDocumentWindow::ImportFile(const std::filesystem::path& path) {
  TPicture* page = editor_->Handler()->Page();
  if (!page) return false;
  std::unique_ptr<TPicture> imported;
  try {
    imported = ImportWithFilter(path);
  } catch (const std::exception& error) {
    ReportFailure(kImportCaption, fmt::format("Nothing was imported: {}.", error.what()));
    return false;
  }
  const TPageStruct* shown = Document().CurrentPageFormat();
  const std::unique_ptr<TPageStruct> fallback = shown == nullptr ? TPageStruct::CreateDefault() : nullptr;
  std::vector<std::unique_ptr<TPicture>> parts = FlowOntoPages(*imported, *page, shown ? *shown : *fallback);
  TRect placed{0, 0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // What does not fit the page shown goes on to new pages after the last, each an undo step of its own.
    if (i > 0 && !AddPageStep(*editor_->Handler())) {
      ReportFailure(kImportCaption, "The document has as many pages as it can hold; the rest was not imported.");
      break;
    }
    if (parts[i]->ObjectCount() == 0) continue;
    placed = parts[i]->GetBoundsRect();
    editor_->Handler()->SetLocalHandler(structures_);
    structures_->InsertPicture(*parts[i]);
  }
  // Beside or below what the page holds the import may lie outside the view: the view follows, as on a paste.
  if (!placed.IsEmpty()) editor_->ScrollIntoView(placed);
  editor_->Handler()->InvalidateAll();
  AfterEdit();
  recorder_.Record(*MakeRecordedCommand(macro_cmd::kImport, AbsoluteFileName(path).string()));
  return true;
}

bool TDocumentWindow::AskFileToWrite(std::string_view title, std::string_view extension, std::string_view filter,
                                     std::string_view mask, std::filesystem::path& path) {
  TFileDialogRun run;
  run.Owner = WindowWidgetOf(this);
  run.Title = title;
  run.DefExt = extension;
  run.Filter.Add(filter, mask);
  run.FilterIndex = 1;
  const std::string dotted = "." + std::string(extension);
  run.FileName = ExportNameWith(dotted);
  if (!RunFileSaveDialog(run)) return false;
  path = run.FileName;
  if (path.extension().empty()) path.replace_extension(dotted);
  return true;
}

std::filesystem::path TDocumentWindow::ExportNameWith(std::string_view dottedExtension) const {
  // A saved document's exports are proposed beside it, in its folder.
  std::filesystem::path name = path_.empty() ? std::filesystem::path(Document().FileName()) : path_;
  return name.replace_extension(dottedExtension);
}

bool TDocumentWindow::ExportAs(std::uint16_t command) {
  const bool pdf = command == cmd::kExportPdf;
  std::filesystem::path path;
  if (!AskFileToWrite(pdf ? "Export the document as PDF" : "Export the page's structures as a molfile",
                      pdf ? "pdf" : "mol", pdf ? kPdfFilter : kMolfileFilter, pdf ? kPdfMask : "*.mol", path))
    return false;
  try {
    if (pdf) {
      ExportPdf(Document(), path);
    } else if (!ExportMolfileAsking(*editor_->Handler()->Page(), path)) {
      return false;
    }
  } catch (const std::exception& error) {
    ReportFailure(kExportCaption, fmt::format("Nothing was exported: {}.", error.what()));
    return false;
  }
  recorder_.Record(
      *MakeRecordedCommand(pdf ? macro_cmd::kExportPdf : macro_cmd::kExportMolfile, AbsoluteFileName(path).string()));
  return true;
}

std::filesystem::path TDocumentWindow::PrintFileProposal() const {
  if (!path_.empty()) return std::filesystem::path(path_).replace_extension(".pdf");
  std::filesystem::path name = std::filesystem::path(Document().FileName()).filename();
  if (name.empty()) name = "document";
  std::error_code error;
  std::filesystem::path folder = sys::DocumentsFolder();
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) folder = std::filesystem::current_path(error);
  return folder / name.replace_extension(".pdf");
}

bool TDocumentWindow::PrintDocument() {
  TGraphDocument& document = Document();
  ui::TPrintDialogEx dialog;
  dialog.Options = ui::kPrintToFileOption | ui::kPrintPageNumbers;
  dialog.MinPage = 1;
  dialog.MaxPage = document.PageCount();
  dialog.FromPage = 1;
  dialog.ToPage = document.PageCount();
  dialog.NoCurrentPage = document.PageCount() < 2;
  dialog.OutputFile = PrintFileProposal();
  if (!dialog.Execute()) return false;
  TPrintedPages pages{0, document.PageCount() - 1};
  if (dialog.CurrentPage && !document.IsExtraPageCurrent()) {
    pages = {document.CurrentIndex(), document.CurrentIndex()};
  } else if (dialog.PrintRange == ui::PrintRange::PageNumbers && dialog.FromPage > 0) {
    pages = {dialog.FromPage - 1, std::max(dialog.FromPage, dialog.ToPage) - 1};
  }
  const TDocumentPage* first = document.GetPage(std::clamp(pages.first, 0, document.PageCount() - 1));
  if (!first) return false;
  std::unique_ptr<ui::PrintJob> job;
  std::unique_ptr<TPrinterAbortDlg> box;
  const auto closeBox = [&] { box.reset(); };
  try {
    job = ui::PrintJob::Start(GetCaptionSuffix(), SheetOfPage(first->PageFormat()));
    PrintAborted = false;
    if (pages.last > pages.first && ui::DialogsAllowed()) {
      // Several pages may take a while: the box lets the user stop, and the rest of the program waits, so that
      // no edit changes the pages while they print.
      box = std::make_unique<TPrinterAbortDlg>(GetCaptionSuffix(), job->Destination(), "");
      box->Show();
    }
    PrintPages(document, pages, *job, [&](std::int32_t) {
      if (box) ui::Application::Instance()->ProcessMessages();
      return !PrintAborted;
    });
    if (PrintAborted) {
      job->Abort();
      closeBox();
      PrintAborted = false;
      return false;
    }
    if (!job->Finish()) throw EFail("{} did not take the whole document", job->Destination());
  } catch (const std::exception& error) {
    if (job) job->Abort();
    closeBox();
    ReportFailure(kPrintCaption, fmt::format("The document was not printed: {}.", error.what()));
    return false;
  }
  closeBox();
  return true;
}

bool TDocumentWindow::PageSetup() {
  TGraphDocument& document = Document();
  const TPageStruct* current = document.CurrentPageFormat();
  if (!current) return false;
  ui::PageLayoutChoice layout = LayoutOfPage(*current);
  if (!ui::RunPageSetupDialog(WindowWidgetOf(this), layout)) return false;
  TBaseEditHandler& handler = *editor_->Handler();
  handler.QueryGiveUndoNotice();
  if (!ApplyPageLayout(document, layout)) {
    ReportFailure(kPageSetupCaption,
                  "The pages cannot take that paper with those margins: a page would be larger than a document "
                  "holds, or nothing would be left inside the margins. The pages stay as they were.");
    return false;
  }
  document.SetModified(true);
  handler.PageChanged();
  editor_->SetZoom(handler.Zoom(), true);
  handler.InvalidateAll();
  AfterEdit();
  return true;
}

bool TDocumentWindow::ExportWithFilter() {
  // The dialog opens on the molfile format: the proposed name carries its extension, not the document's.
  std::filesystem::path file = ExportNameWith(kExportDefaultExtension);
  TGrExpImpFilter* filter =
      ChooseExportFilter(WindowWidgetOf(this), file, {.Title = "Export the document"}, kExportDefaultMask, false);
  if (!filter) return false;
  try {
    ExportThroughFilter(*filter, Document(), file, {});
  } catch (const std::exception& error) {
    ReportFailure(kExportCaption, fmt::format("Nothing was exported: {}.", error.what()));
    return false;
  }
  recorder_.Record(*MakeRecordedCommand(macro_cmd::kExport, AbsoluteFileName(file).string(), filter->Description()));
  return true;
}

bool TDocumentWindow::SaveRecordedMacro() {
  std::filesystem::path path;
  if (!AskFileToWrite("Save the recorded commands as a macro", kMacroFileExtension.substr(1), kMacroFileFilter,
                      kMacroFileMask, path))
    return false;
  try {
    sys::WriteFileSafely(path, RecordedMacroText(recorder_.Commands()));
  } catch (const std::exception& error) {
    ReportFailure(kMacroCaption,
                  fmt::format("The macro was not saved: {}. The recorded commands are kept.", error.what()));
    return false;
  }
  if (auto* main = dynamic_cast<TVentroloMainWindow*>(MainWindow())) main->NoteMacro({path, {}});
  return true;
}

// ---- Status and command states ------------------------------------------------------------------------------

std::string TDocumentWindow::FormulaText() {
  TPicture* page = editor_->Handler()->Page();
  if (!page || page->ObjectCount() == 0) return {};
  std::unique_ptr<TEdMolecule> molecule;
  try {
    molecule = ExtractMolecule(*page, kStatusFormulaRequest);
  } catch (const std::exception&) {
    return {};
  }
  if (!molecule || molecule->Count() == 0) return {};
  const std::string formula = FormulaTextPlain(*molecule, false);
  if (formula.empty()) return {};
  TMassCalculator mass;
  if (!mass.Parse(formula)) return formula;
  return fmt::format("{}  {:.2f} g/mol", formula, mass.Mass());
}

TDocumentWindow::FormulaKey TDocumentWindow::CurrentFormulaKey() const {
  const TBaseEditHandler& handler = *editor_->Handler();
  const TPicture* page = handler.Page();
  return {.Page = page, .Revision = handler.ContentRevision(), .Objects = page ? page->ObjectCount() : 0};
}

void TDocumentWindow::UpdateStatus() { RenewStatus(false); }

void TDocumentWindow::RenewStatus(bool inIdle) {
  if (!status_) return;
  const FormulaKey key = CurrentFormulaKey();
  if (formulaKey_ != key) {
    // Perceiving the rings of a large page takes long: the input that changed it goes first, and the
    // formula follows in the next idle time.
    if (inIdle || AtomCount(key.Page) <= kForegroundFormulaAtoms) {
      formula_ = FormulaText();
      formulaKey_ = key;
    } else {
      formula_.clear();
      SetIdleWorkPending();
    }
  }
  TGraphDocument& document = Document();
  const std::string page = fmt::format("Page {} of {}", document.CurrentIndex() + 1, document.PageCount());
  status_->ShowState(page, editor_->Handler()->Zoom() * 100 / kTrueSizeZoom, formula_);
}

void TDocumentWindow::ShowHelpLine(std::string_view text) {
  // What a command says of its outcome stays when its menu closes after it has run.
  outcomeShown_ = !text.empty();
  if (status_) status_->ShowHelp(text);
}

void TDocumentWindow::AddToolHelp() {
  EnsureCommandHelper();
  TCommandHelper* helper = CommandHelper();
  if (!helper) return;
  for (const TToolInfo& tool : StructureTools()) {
    if (tool.Offered()) helper->AddCommand(static_cast<std::uint16_t>(tool.Id), tool.HelpContext, tool.Help);
  }
  for (const TGraphicToolInfo& tool : GraphicTools()) {
    if (tool.Offered()) helper->AddCommand(static_cast<std::uint16_t>(tool.Id), tool.HelpContext, tool.Help);
  }
}

std::string TDocumentWindow::CommandHelpText(std::uint16_t command) const {
  for (const TCommandHelper* helper = CommandHelper(); helper; helper = helper->Next()) {
    for (int index = 0; index < helper->Count(); ++index) {
      const TCommandHelpItem* item = helper->At(index);
      const bool matches = item->IsRange() ? command >= item->Id && command <= item->LastId : command == item->Id;
      if (matches && item->Text && !item->Text->empty()) return *item->Text;
    }
  }
  return {};
}

void TDocumentWindow::ShowCommandHelp(std::uint16_t command) {
  if (command == 0 && outcomeShown_) return;
  outcomeShown_ = false;
  if (status_) status_->ShowHelp(CommandHelpText(command));
}

void TDocumentWindow::ShowRecentFiles(const std::vector<std::filesystem::path>& files) {
  TQORMenuItem* menu = Menu();
  TQORMenuItem* exit = menu ? MenuFindById(menu, cmd::kExit) : nullptr;
  TQORMenuItem* file = exit ? exit->Parent() : nullptr;
  if (!file) return;
  for (int index = file->Count() - 1; index >= 0; --index) {
    const std::uint16_t id = file->Item(index)->Command();
    if (id >= cmd::kFirstRecentFile && id <= cmd::kLastRecentFile) file->Delete(index);
  }
  MenuTidySeparators(file);
  // The recent files go before the separator that stands before Exit.
  int place = file->IndexOf(exit);
  if (place > 0 && file->Item(place - 1)->IsSeparator()) --place;
  const std::size_t count = std::min<std::size_t>(files.size(), cmd::kLastRecentFile - cmd::kFirstRecentFile + 1);
  if (count == 0) return;
  file->Insert(place++, TQORMenuItem::CreateEx("-", nullptr, kMfSeparator, 0));
  for (std::size_t index = 0; index < count; ++index) {
    const std::string caption = fmt::format("&{} {}", index + 1, files[index].filename().string());
    file->Insert(place++,
                 TQORMenuItem::CreateEx(caption, nullptr, 0, static_cast<std::int32_t>(cmd::kFirstRecentFile + index)));
  }
}

void TDocumentWindow::ShowDocumentList(const std::vector<std::string>& names) {
  TQORMenuItem* menu = Menu();
  TQORMenuItem* next = menu ? MenuFindById(menu, cmd::kNextWindow) : nullptr;
  TQORMenuItem* popup = next ? next->Parent() : nullptr;
  if (!popup) return;
  for (int index = popup->Count() - 1; index >= 0; --index) {
    const std::uint16_t id = popup->Item(index)->Command();
    if (id >= cmd::kFirstDocumentWindow && id <= cmd::kLastDocumentWindow) popup->Delete(index);
  }
  MenuTidySeparators(popup);
  const std::size_t count =
      std::min<std::size_t>(names.size(), cmd::kLastDocumentWindow - cmd::kFirstDocumentWindow + 1);
  if (count == 0) return;
  popup->Insert(popup->Count(), TQORMenuItem::CreateEx("-", nullptr, kMfSeparator, 0));
  for (std::size_t index = 0; index < count; ++index) {
    // The first nine are chosen by their digit.
    const std::string caption =
        index < 9 ? fmt::format("&{} {}", index + 1, names[index]) : fmt::format("{}", names[index]);
    popup->Insert(popup->Count(), TQORMenuItem::CreateEx(caption, nullptr, 0,
                                                         static_cast<std::int32_t>(cmd::kFirstDocumentWindow + index)));
  }
}

void TDocumentWindow::UpdateCommandStates() {
  ShowCommandStates({mainBar_, toolsBar_});
  UpdateMainCaption();
}

// ---- Messages --------------------------------------------------------------------------------------------------

void TDocumentWindow::LayOut(TRect& free, bool repaint) {
  TBaseToolWindow::LayOut(free, repaint);
  DockBars();
}

void TDocumentWindow::SizeEvent(const ui::TSizeEvent& event) {
  TBaseToolWindow::SizeEvent(event);
  DockBars();
}

void TDocumentWindow::Idle() {
  TBaseToolWindow::Idle();
  RunEditorIdleStep();
  RenewStatus(true);
  UpdateCommandStates();
  properties_->Refresh();
}

void TDocumentWindow::RunEditorIdleStep() {
  TBaseEditHandler* handler = editor_ != nullptr ? editor_->Handler() : nullptr;
  if (handler == nullptr || !handler->QueryLocalIdleWork()) return;
  handler->RunLocalIdleWork();
  // Each step is short, so that input goes first; the loop comes straight back while work remains and
  // sleeps once the editor answers that there is none.
  if (handler->QueryLocalIdleWork()) SetIdleWorkPending();
}

}  // namespace ventrolo
