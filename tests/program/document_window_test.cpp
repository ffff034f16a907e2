// The document window in the program: its bars beside the editor, saving and opening, the questions that
// keep work from being lost, the clipboard, the status line and the spectra kept in step.
#include "program/document_window.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <QAction>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "app/frame/frame_messages.h"
#include "app/frame/mail_service.h"
#include "app/frame/menu_resources.h"
#include "app/help/command_helper.h"
#include "app/host/qor_manager.h"
#include "app/shell/mail.h"
#include "base/command_line.h"
#include "base/prompt.h"
#include "chem/elements/element_table.h"
#include "controls/toolbar/command_bar.h"
#include "document/objects/kinds.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "editor/modes/tool_ids.h"
#include "editor/modes/tool_table.h"
#include "editor/molecule/mol_handler.h"
#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_table.h"
#include "editor_window/edit_wnd.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/settings/editor_state.h"
#include "filters/document_file.h"
#include "graphics/raster_context.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/file_drops.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "program/clipboard_content.h"
#include "program/document_context_menu.h"
#include "program/document_printing.h"
#include "program/document_status.h"
#include "program/main_window.h"
#include "program/program_commands.h"
#include "program/startup.h"
#include "program_fixture.h"
#include "screen/look/menu_tree.h"
#include "screen/window/ed_scr_port.h"
#include "spectra/oned/graph_spectrum.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/twod_view/graph_spectrum_2d.h"
#include "support/pointer_keys.h"
#include "support/sample_molecules.h"
#include "support/sandbox.h"
#include "support/window_input.h"

namespace ventrolo {
namespace {

using test::kLeftHeld;

constexpr std::string_view kBenzene =
    "benzene\n  test\n\n  6  6  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000   -1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  2  0\n  2  3  1  0\n  3  4  2  0\n  4  5  1  0\n  5  6  2  0\n  6  1  1  0\nM  END\n";

/// A V3000 molfile of a zigzag chain of carbon atoms.
std::string ChainMolfile(int atoms) {
  std::string chain = fmt::format(
      "chain\n  test\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS {} {} 0 0 0\n"
      "M  V30 BEGIN ATOM\n",
      atoms, atoms - 1);
  for (int atom = 1; atom <= atoms; ++atom) {
    chain += fmt::format("M  V30 {} C {:.4f} {:.4f} 0 0\n", atom, atom * 1.3, atom % 2 * 0.75);
  }
  chain += "M  V30 END ATOM\nM  V30 BEGIN BOND\n";
  for (int bond = 1; bond < atoms; ++bond) chain += fmt::format("M  V30 {} 1 {} {}\n", bond, bond, bond + 1);
  chain += "M  V30 END BOND\nM  V30 END CTAB\nM  END\n";
  return chain;
}

int AtomCount(const TPicture& page) {
  int count = 0;
  for (const TGraphObject* object : page.Objects()) {
    if (const auto* mol = dynamic_cast<const TEdMol*>(object)) count += mol->Atoms().Count();
  }
  return count;
}

class DocumentWindowTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    main = Start({"/NOBANNER"});
    ASSERT_NE(main, nullptr);
    ui::Application::Instance()->ProcessMessages();
    window = main->CurrentDocumentWindow();
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    // Nothing is to be asked while the test's windows go.
    for (TBaseToolWindow* tool : main->ToolWindows()) {
      if (auto* document = dynamic_cast<TDocumentWindow*>(tool)) document->Document().SetModified(false);
    }
    ProgramFixture::TearDown();
  }

  std::filesystem::path WriteEthanol() {
    const std::filesystem::path path = folder.Path() / "ethanol.mol";
    test::WriteFile(path, test::kEthanolMolfile);
    return path;
  }
  TPicture& Page() const { return *window->Editor().Handler()->Page(); }

  test::Sandbox sandbox;
  test::TempFolder folder;
  TVentroloMainWindow* main = nullptr;
  TDocumentWindow* window = nullptr;
};

TEST_F(DocumentWindowTest, TheBarsAndTheStatusLineLieAroundTheEditor) {
  const TRect editor = window->Editor().Bounds();
  EXPECT_GT(editor.Top, 0) << "the main bar takes the top";
  EXPECT_GT(editor.Left, 0) << "the drawing tools take the left";
  EXPECT_LT(editor.Bottom, window->Bounds().Height()) << "the status line takes the bottom";
  EXPECT_EQ(window->StatusLine()->Page(), "Page 1 of 1");
  EXPECT_EQ(window->StatusLine()->Help(), kReadyText);
  for (TCommandBar* bar : {window->MainBar(), window->ToolsBar()}) {
    EXPECT_GE(bar->height(), 20);
    EXPECT_GE(bar->width(), 20);
  }
}

TEST_F(DocumentWindowTest, AMolfileOpensAsAPageThatSaveAsksToStoreAsADocument) {
  TDocumentWindow* opened = main->OpenDocument(WriteEthanol());
  ASSERT_NE(opened, nullptr);
  window = opened;
  EXPECT_EQ(main->ToolWindows().size(), 1u) << "the untouched new document made room";
  EXPECT_EQ(Page().ObjectCount(), 1);
  EXPECT_TRUE(opened->Path().empty()) << "a molfile is no document file of its own";
  opened->UpdateStatus();
  EXPECT_EQ(opened->StatusLine()->Formula(), "C2H6O  46.07 g/mol");
  const std::filesystem::path saved = folder.Path() / "ethanol.vt2";
  ASSERT_TRUE(opened->SaveTo(saved));
  EXPECT_FALSE(opened->IsModified());
  EXPECT_EQ(opened->Path(), saved);
  std::unique_ptr<TGraphDocument> read = ReadDocumentFile(saved);
  EXPECT_EQ(read->CurrentPicture()->ObjectCount(), 1);
  EXPECT_EQ(main->RecentFiles().front().filename(), "ethanol.vt2");
}

TEST_F(DocumentWindowTest, TheBarsShowTheStatesOfTheCommandsAsSoonAsAnImportIsIn) {
  QAction* undo = window->MainBar() ? window->MainBar()->ButtonOf(cmd::kUndo) : nullptr;
  ASSERT_NE(undo, nullptr);
  EXPECT_FALSE(undo->isEnabled()) << "nothing to undo yet";
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  EXPECT_TRUE(undo->isEnabled()) << "before any idle time";
  window->RunCommand(cmd::kUndo);
  EXPECT_FALSE(undo->isEnabled());
}

TEST_F(DocumentWindowTest, AFailedSaveKeepsWhatWasThereAndTheChangedMark) {
  // A folder stands where the file should go: writing beside it works, putting the file in its place fails.
  const std::filesystem::path target = folder.Path() / "kept.vt2";
  std::filesystem::create_directory(target);
  test::WriteFile(target / "inside.txt", "kept");
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  EXPECT_FALSE(window->SaveTo(target));
  EXPECT_TRUE(window->IsModified());
  EXPECT_TRUE(window->Path().empty());
  EXPECT_EQ(test::ReadFile(target / "inside.txt"), "kept");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("was not saved"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("kept.vt2"), std::string::npos) << boxes[0];
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_TRUE(entry.path() == target || entry.path().extension() == ".mol") << "left behind: " << entry.path();
  }
}

TEST_F(DocumentWindowTest, ACopyForMailLeavesTheDocumentsOwnFileNameAndMark) {
  TDocumentWindow* opened = main->OpenDocument(WriteEthanol());
  ASSERT_NE(opened, nullptr);
  opened->Document().SetModified(true);
  opened->UpdateCommandStates();
  const std::string name = opened->Document().FileName();
  const std::string title = main->Text();
  std::filesystem::path attachment;
  ASSERT_TRUE(opened->PrepareSingleMailFile(attachment));
  EXPECT_TRUE(ReadDocumentFile(attachment)->CurrentPicture()->ObjectCount() == 1);
  EXPECT_TRUE(opened->IsModified());
  EXPECT_TRUE(opened->Path().empty());
  EXPECT_EQ(opened->Document().FileName(), name) << "the copy's name is no name of the document";
  opened->UpdateCommandStates();
  EXPECT_EQ(main->Text(), title);
  std::filesystem::remove(attachment);
}

TEST_F(DocumentWindowTest, AFailedSendLeavesTheTitleNamingTheCurrentDocument) {
  ASSERT_TRUE(window->RunCommand(cmd::kNew));
  TDocumentWindow* current = main->CurrentDocumentWindow();
  ASSERT_NE(current, window);
  const std::filesystem::path mailer = folder.Path() / "failing_mailer";
  test::WriteFile(mailer, "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(mailer, std::filesystem::perms::owner_all);
  SetMailerProgram(mailer);
  SetMailService(std::make_unique<TDesktopMailService>());
  test::RunCommand(main->HandleIfAllocated(), cmd::kFirstMail);
  ui::Application::Instance()->ProcessMessages();
  SetMailService(nullptr);
  SetMailerProgram({});
  EXPECT_FALSE(boxes.empty()) << "the failure is told";
  EXPECT_EQ(main->CurrentDocumentWindow(), current);
  EXPECT_NE(main->Text().find(current->Document().FileName()), std::string::npos) << main->Text();
}

TEST_F(DocumentWindowTest, SendHandsACopyOfTheDocumentToTheMailer) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  // A mailer that writes down its arguments and keeps a copy of the attachment, which goes at the end.
  const std::filesystem::path mailer = folder.Path() / "mailer";
  const std::filesystem::path record = folder.Path() / "arguments.txt";
  const std::filesystem::path copy = folder.Path() / "attached.vt2";
  test::WriteFile(mailer, "#!/bin/sh\nwhile [ $# -gt 0 ]; do echo \"$1\" >> '" + record.string() +
                              "'; if [ \"$1\" = --attach ]; then cp \"$2\" '" + copy.string() + "'; fi; shift; done\n");
  std::filesystem::permissions(mailer, std::filesystem::perms::owner_all);
  SetMailerProgram(mailer);
  SetMailService(std::make_unique<TDesktopMailService>());
  test::RunCommand(main->HandleIfAllocated(), cmd::kFirstMail);
  SetMailService(nullptr);
  SetMailerProgram({});
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  ASSERT_TRUE(std::filesystem::exists(copy)) << "the mailer got no attachment";
  const std::unique_ptr<TGraphDocument> sent = ReadDocumentFile(copy);
  ASSERT_NE(sent->CurrentPicture(), nullptr);
  EXPECT_EQ(AtomCount(*sent->CurrentPicture()), 3);
  EXPECT_NE(test::ReadFile(record).find("Emailing: Ventrolo document"), std::string::npos);
  EXPECT_TRUE(window->IsModified()) << "sending a copy is no save";
}

TEST_F(DocumentWindowTest, DroppedFilesOpenAsDocuments) {
  ASSERT_TRUE(ui::DeliverDroppedFiles(main->HandleIfAllocated(), {WriteEthanol()}));
  ASSERT_NE(main->CurrentDocumentWindow(), window);
  window = main->CurrentDocumentWindow();
  EXPECT_EQ(Page().ObjectCount(), 1);
}

TEST_F(DocumentWindowTest, ASaveIntoAMissingFolderSaysWhyAndChangesNothing) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  EXPECT_FALSE(window->SaveTo(folder.Path() / "missing" / "a.vt2"));
  EXPECT_TRUE(window->IsModified());
  EXPECT_TRUE(window->Path().empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("missing"), std::string::npos) << boxes[0];
}

TEST_F(DocumentWindowTest, AFailedImportSaysSoUnderItsOwnTitle) {
  const std::filesystem::path broken = folder.Path() / "broken.mol";
  test::WriteFile(broken, "no molfile at all\n");
  EXPECT_FALSE(window->ImportFile(broken));
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], "Import");
  EXPECT_EQ(Page().ObjectCount(), 0);
}

TEST_F(DocumentWindowTest, ClosingAChangedDocumentAsksAndCancelKeepsIt) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  answer = mb::kIdCancel;
  EXPECT_FALSE(main->CloseDocument(window));
  EXPECT_EQ(main->CurrentDocumentWindow(), window);
  EXPECT_FALSE(main->CloseQuery()) << "nor does the program end";
  EXPECT_EQ(boxes.size(), 2u);
  answer = mb::kIdNo;
  EXPECT_TRUE(main->CloseDocument(window));
  EXPECT_NE(main->CurrentDocumentWindow(), nullptr) << "a new document takes its place";
}

TEST_F(DocumentWindowTest, AFileThatCannotBeOpenedSaysWhyAndChangesNothing) {
  const std::filesystem::path broken = folder.Path() / "broken.mol";
  test::WriteFile(broken, "no molfile at all\n");
  EXPECT_EQ(main->OpenDocument(broken), nullptr);
  EXPECT_EQ(main->CurrentDocumentWindow(), window);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("broken.mol"), std::string::npos) << boxes[0];
  for (const std::filesystem::path& recent : main->RecentFiles()) EXPECT_NE(recent.filename(), "broken.mol");
  const std::filesystem::path strange = folder.Path() / "notes.xyz1";
  test::WriteFile(strange, "words\n");
  EXPECT_EQ(main->OpenDocument(strange), nullptr);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].find("cannot read"), std::string::npos) << boxes[1];
  EXPECT_EQ(main->CurrentDocumentWindow(), window);
}

TEST_F(DocumentWindowTest, SpectraInStepShareThePlotRangeUntilTheCommandIsOff) {
  TSpectrumSource source{
      .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = true, .Curves = {}};
  source.Curves.push_back({.Name = "c", .X = {0, 5, 10}, .Y = {0, 1, 0}, .Sticks = false});
  auto* wide = static_cast<TGraphSpectrum*>(Page().Insert(CreateSpectrum1D(Page(), source, {0, 0, 2000, 600})));
  source.Caption = "a caption narrows nothing sideways";
  source.ShowYAxis = false;
  auto* narrow = static_cast<TGraphSpectrum*>(Page().Insert(CreateSpectrum1D(Page(), source, {300, 700, 1500, 1300})));
  ASSERT_NE(wide->PlotRect.Left, narrow->PlotRect.Left);
  window->RunCommand(cmd::kSpectraInStep);
  EXPECT_TRUE(window->IsCommandChecked(cmd::kSpectraInStep));
  EXPECT_EQ(wide->PlotRect.Left, narrow->PlotRect.Left);
  EXPECT_EQ(wide->PlotRect.Right, narrow->PlotRect.Right);
  window->RunCommand(cmd::kSpectraInStep);
  EXPECT_FALSE(window->IsCommandChecked(cmd::kSpectraInStep));
  EXPECT_EQ(wide->SyncItem, nullptr);
  wide->Relayout();
  EXPECT_LT(wide->PlotRect.Left, narrow->PlotRect.Left);
}

TEST_F(DocumentWindowTest, LabelPeaksAnnotatesThePagesSpectrumAsOneStep) {
  EXPECT_FALSE(window->IsCommandEnabled(cmd::kSpectrumLabelPeaks)) << "no spectrum on the page";
  TSpectrumSource source{
      .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
  source.Curves.push_back(
      {.Name = "c", .X = {0, 2, 3, 4, 6, 7, 8, 10}, .Y = {0, 0, 2, 0, 0, 1, 0, 0}, .Sticks = false});
  Page().Insert(CreateSpectrum1D(Page(), source, {0, 0, 2000, 600}));
  window->UpdateCommandStates();
  ASSERT_TRUE(window->IsCommandEnabled(cmd::kSpectrumLabelPeaks));
  window->RunCommand(cmd::kSpectrumLabelPeaks);
  const auto labels = [this] {
    const auto* spectrum = dynamic_cast<const TGraphSpectrum*>(Page().Objects().At(0));
    return spectrum->Labels ? spectrum->Labels->Labels.size() : 0u;
  };
  EXPECT_EQ(labels(), 2u);
  ASSERT_TRUE(window->IsCommandEnabled(cmd::kUndo));
  window->RunCommand(cmd::kUndo);
  EXPECT_EQ(labels(), 0u);
  window->RunCommand(cmd::kRedo);
  EXPECT_EQ(labels(), 2u);
}

TEST_F(DocumentWindowTest, TheSpectrumStyleCommandsAreTheirOwnAndFindThePagesSpectrum) {
  TSpectrumSource source{
      .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
  source.Curves.push_back({.Name = "c", .X = {0, 5, 10}, .Y = {0, 1, 0}, .Sticks = false});
  Page().Insert(CreateSpectrum1D(Page(), source, {0, 0, 2000, 600}));
  window->UpdateCommandStates();
  EXPECT_NE(cmd::kSpectrumHalfWidth, cmd::kSpectrum2DStyle);
  EXPECT_TRUE(window->IsCommandEnabled(cmd::kSpectrumHalfWidth));
  EXPECT_FALSE(window->IsCommandEnabled(cmd::kSpectrum2DStyle)) << "no 2D spectrum is selected";
  EXPECT_TRUE(window->IsCommandEnabled(cmd::kSpectrumStyle)) << "the page's only spectrum";
}

TEST_F(DocumentWindowTest, The2DSpectrumCommandsFindThePagesOnly2DSpectrum) {
  const CommandId commands[] = {cmd::kSpectrum2DAnnotate, cmd::kSpectrum2DAssign, cmd::kSpectrum2DGridLine,
                                cmd::kSpectrum2DBand, cmd::kSpectrum2DSlices};
  auto matrix = std::make_shared<TD2ShortIntMatrix>();
  matrix->SetSize(8, 8);
  matrix->ZeroCells();
  matrix->Put(4, 4, 100);
  const TSpectrum2DSource source{.Matrix = matrix};
  window->UpdateCommandStates();
  for (const CommandId command : commands) EXPECT_FALSE(window->IsCommandEnabled(command)) << command;
  Page().Insert(CreateSpectrum2D(Page(), source, {0, 0, 1000, 1000}));
  window->UpdateCommandStates();
  for (const CommandId command : commands) EXPECT_TRUE(window->IsCommandEnabled(command)) << command;
  Page().Insert(CreateSpectrum2D(Page(), source, {1200, 0, 2200, 1000}));
  window->UpdateCommandStates();
  for (const CommandId command : commands) EXPECT_FALSE(window->IsCommandEnabled(command)) << "two, none chosen";
}

TEST_F(DocumentWindowTest, TheSpectrumCommandsActOnTheSpectrumTheStructureToolsSelected) {
  TSpectrumSource source{
      .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
  source.Curves.push_back({.Name = "c", .X = {0, 2, 3, 4, 10}, .Y = {0, 0, 2, 0, 0}, .Sticks = false});
  Page().Insert(CreateSpectrum1D(Page(), source, {0, 0, 2000, 600}));
  auto* second = static_cast<TGraphSpectrum*>(Page().Insert(CreateSpectrum1D(Page(), source, {0, 800, 2000, 1400})));
  window->RunCommand(tool::kSelect);
  window->UpdateCommandStates();
  EXPECT_FALSE(window->IsCommandEnabled(cmd::kSpectrumLabelPeaks)) << "two spectra, none chosen";
  ASSERT_NE(window->Structures().Selector(), nullptr);
  window->Structures().Selector()->Select(second);
  window->UpdateCommandStates();
  ASSERT_TRUE(window->IsCommandEnabled(cmd::kSpectrumLabelPeaks));
  window->RunCommand(cmd::kSpectrumLabelPeaks);
  EXPECT_TRUE(second->HasLabels());
  EXPECT_FALSE(static_cast<const TGraphSpectrum*>(Page().GetObject(0))->HasLabels());
}

TEST_F(DocumentWindowTest, ADragAlongTheSpectrumsPlotIntegratesBetweenItsEnds) {
  TSpectrumSource source{
      .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
  source.Curves.push_back({.Name = "c", .X = {0, 2, 3, 4, 10}, .Y = {0, 0, 2, 0, 0}, .Sticks = false});
  auto* spectrum = static_cast<TGraphSpectrum*>(Page().Insert(CreateSpectrum1D(Page(), source, {0, 0, 2000, 600})));
  window->UpdateCommandStates();
  window->RunCommand(cmd::kSpectrumIntegrateTool);
  EXPECT_TRUE(window->IsCommandChecked(cmd::kSpectrumIntegrateTool));
  const TRect plot = RRectToRect(spectrum->PlotRect);
  // The axis falls to the right: 1.5 ppm lies at 85 % of the plot's width, 4.5 ppm at 55 %.
  const auto at = [&](double share) {
    return TPoint{plot.Left + static_cast<std::int32_t>(share * (plot.Right - plot.Left)),
                  (plot.Top + plot.Bottom) / 2};
  };
  window->Editor().Handler()->LeftButtonDown(at(0.85), kLeftHeld);
  window->Editor().Handler()->PointerMove(at(0.7), kLeftHeld);
  window->Editor().Handler()->LeftButtonUp(at(0.55), {});
  ASSERT_TRUE(spectrum->HasIntegrals());
  const TGrIntCurve& integral = *spectrum->Integrals->At(0);
  EXPECT_NEAR(spectrum->UnitX(std::min(integral.Value2, integral.Value3)), 4.5, 0.02);
  EXPECT_NEAR(spectrum->UnitX(std::max(integral.Value2, integral.Value3)), 1.5, 0.02);
  EXPECT_GT(integral.Value1, 0);
  window->Editor().Handler()->LeftButtonDown(at(0.3), kLeftHeld);
  window->Editor().Handler()->LeftButtonUp(at(0.3), {});
  EXPECT_EQ(spectrum->Integrals->Count(), 1) << "a click integrates nothing";
  window->RunCommand(cmd::kUndo);
  EXPECT_FALSE(Page().Objects().At(0) && dynamic_cast<TGraphSpectrum*>(Page().Objects().At(0))->HasIntegrals());
}

TEST_F(DocumentWindowTest, UndoAndRedoTakeBackAndRepeatAnEdit) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  window->RunCommand(cmd::kSelectAll);
  ASSERT_TRUE(window->IsCommandEnabled(cmd::kDelete));
  window->RunCommand(cmd::kDelete);
  EXPECT_EQ(Page().ObjectCount(), 0);
  ASSERT_TRUE(window->IsCommandEnabled(cmd::kUndo));
  window->RunCommand(cmd::kUndo);
  EXPECT_EQ(Page().ObjectCount(), 1);
  window->UpdateCommandStates();
  ASSERT_TRUE(window->SaveTo(folder.Path() / "between.vt2"));
  EXPECT_TRUE(window->IsCommandEnabled(cmd::kRedo)) << "saving keeps what can be redone";
  window->RunCommand(cmd::kRedo);
  EXPECT_EQ(Page().ObjectCount(), 0);
}

TEST_F(DocumentWindowTest, UndoBackToTheSavedPageClearsTheChangedMarkUnlessSomethingElseChanged) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  ASSERT_TRUE(window->SaveTo(folder.Path() / "saved.vt2"));
  window->RunCommand(cmd::kSelectAll);
  window->RunCommand(cmd::kDelete);
  EXPECT_TRUE(window->IsModified());
  window->RunCommand(cmd::kUndo);
  EXPECT_FALSE(window->IsModified()) << "the page is as it was saved";
  window->RunCommand(cmd::kRedo);
  EXPECT_TRUE(window->IsModified());
  window->RunCommand(cmd::kUndo);
  // A new page is no edit of the history: undoing the edits does not bring the saved document back.
  window->RunCommand(cmd::kSelectAll);
  window->RunCommand(cmd::kDelete);
  window->RunCommand(cmd::kNewPage);
  window->RunCommand(cmd::kPreviousPage);
  window->RunCommand(cmd::kUndo);
  EXPECT_TRUE(window->IsModified()) << "the added page is still unsaved";
}

TEST_F(DocumentWindowTest, OpeningAFileReplacesOnlyAnUntouchedNewDocument) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  ASSERT_TRUE(window->SaveTo(folder.Path() / "first.vt2"));
  TDocumentWindow* second = main->OpenDocument(WriteEthanol());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(main->ToolWindows().size(), 2u) << "a saved document stays open";
  // An imported molfile has no file of its own and no changed mark, yet it is no new document.
  EXPECT_FALSE(second->IsModified());
  std::filesystem::copy_file(folder.Path() / "first.vt2", folder.Path() / "other.vt2");
  std::filesystem::copy_file(folder.Path() / "first.vt2", folder.Path() / "third.vt2");
  ASSERT_NE(main->OpenDocument(folder.Path() / "other.vt2"), nullptr);
  EXPECT_EQ(main->ToolWindows().size(), 3u) << "the opened molfile stays open";
  // Edits undone leave a new document unchanged, but it was worked on.
  TDocumentWindow* fresh = main->NewDocument();
  ASSERT_TRUE(fresh->ImportFile(WriteEthanol()));
  fresh->RunCommand(cmd::kUndo);
  ASSERT_NE(main->OpenDocument(folder.Path() / "third.vt2"), nullptr);
  EXPECT_EQ(main->ToolWindows().size(), 5u);
  // A document open already comes to the front, by whatever name of its file, and gets no second window.
  TDocumentWindow* first = main->WindowOfFile(folder.Path() / "first.vt2");
  ASSERT_EQ(first, window);
  EXPECT_EQ(main->OpenDocument(folder.Path() / "." / "first.vt2"), first);
  EXPECT_EQ(main->ToolWindows().size(), 5u);
  EXPECT_EQ(main->CurrentDocumentWindow(), first);
}

TEST_F(DocumentWindowTest, CopyCarriesOurPictureAndAMolfileAndPasteTakesEither) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  window->RunCommand(cmd::kSelectAll);
  window->RunCommand(cmd::kCopy);
  EXPECT_TRUE(ui::ClipboardHasBytes("application/x-ventrolo-picture"));
  EXPECT_NE(ui::ClipboardText().find("M  END"), std::string::npos);
  // Other programs get a PNG of the selection: the signature, then a header of a picture that has pixels.
  const std::string png = ui::ClipboardBytes("image/png").value_or("");
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  const auto bigEndian = [&](std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(png[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(png[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(png[at + 2])} << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_GT(bigEndian(16), 100u) << "ethanol is wider than a third of an inch at 300 dpi";
  EXPECT_GT(bigEndian(20), 10u);
  window->RunCommand(cmd::kPaste);
  EXPECT_EQ(Page().ObjectCount(), 2);
  ui::SetClipboardText(test::kEthanolMolfile);
  window->RunCommand(cmd::kPaste);
  EXPECT_EQ(Page().ObjectCount(), 3);
  // A text that is no molfile, a SMILES say, is told apart from an empty clipboard.
  ui::SetClipboardText("CCO");
  window->RunCommand(cmd::kPaste);
  EXPECT_EQ(Page().ObjectCount(), 3);
  ui::SetClipboardText(" \n");
  window->RunCommand(cmd::kPaste);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("a text that is not a molfile"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[1].find("a text"), std::string::npos) << boxes[1];
}

TEST_F(DocumentWindowTest, APasteTakesThePagesBondLengthLandsInViewAndStepsAsideFromItsOriginal) {
  TRect visible;
  window->Editor().GetVisibleRect(visible);
  ASSERT_FALSE(visible.IsEmpty());
  const auto inView = [&visible](const TRect& r) {
    return r.Left >= visible.Left && r.Top >= visible.Top && r.Right <= visible.Right && r.Bottom <= visible.Bottom;
  };
  const float bond = static_cast<float>(DefaultBondLength(0.0f));
  // A molfile offered only under its own type enables Paste, as a molfile text does.
  for (const bool asText : {false, true}) {
    if (asText) {
      ui::SetClipboardText(kBenzene);
    } else {
      ui::SetClipboardItems({{std::string(kMolfileMimeType), std::string(kBenzene)}});
    }
    window->UpdateCommandStates();
    ASSERT_TRUE(window->IsCommandEnabled(cmd::kPaste)) << "as text " << asText;
    window->RunCommand(cmd::kPaste);
    ASSERT_EQ(Page().ObjectCount(), asText ? 2 : 1);
    const auto* mol = dynamic_cast<const TEdMol*>(Page().GetObject(Page().ObjectCount() - 1));
    ASSERT_NE(mol, nullptr);
    EXPECT_NEAR(mol->AverageBondLength(), bond, bond * 0.02f) << "as text " << asText;
    EXPECT_TRUE(inView(mol->GetBoundsRect())) << "as text " << asText;
  }
  EXPECT_NE(Page().GetObject(0)->GetBoundsRect(), Page().GetObject(1)->GetBoundsRect());

  // Copy and paste twice: each copy stands beside the original and the copy before, covering neither, in view.
  window->RunCommand(cmd::kSelectAll);
  window->Editor().Handler()->Current()->SetSelection();
  window->Editor().Handler()->Current()->SelectObjects(0, 1);
  window->RunCommand(cmd::kCopy);
  window->RunCommand(cmd::kPaste);
  window->RunCommand(cmd::kPaste);
  ASSERT_EQ(Page().ObjectCount(), 4);
  for (int a = 0; a < 4; ++a) {
    EXPECT_TRUE(inView(Page().GetObject(a)->GetBoundsRect())) << a;
    for (int b = a + 1; b < 4; ++b) {
      const TRect overlap = IntersectRect(Page().GetObject(a)->GetBoundsRect(), Page().GetObject(b)->GetBoundsRect());
      EXPECT_TRUE(overlap.IsEmpty()) << a << " " << b;
    }
  }
}

TEST_F(DocumentWindowTest, AnImportBeyondTheViewIsBroughtIntoView) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  // Zoomed in on the page's top left corner, the second import lands beside the first, out of sight.
  window->Editor().SetZoom(window->Editor().Handler()->Zoom() * 4, true);
  window->Editor().DrawScroller()->ScrollTo(0, 0);
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  ASSERT_EQ(Page().ObjectCount(), 2);
  TRect visible;
  window->Editor().GetVisibleRect(visible);
  const TRect imported = Page().GetObject(1)->GetBoundsRect();
  EXPECT_TRUE(imported.Left >= visible.Left && imported.Top >= visible.Top && imported.Right <= visible.Right &&
              imported.Bottom <= visible.Bottom)
      << "the view shows what was imported";
}

TEST_F(DocumentWindowTest, APastedStructureIsLaidOutAtThePagesScale) {
  // Nitromethane: the charge of the nitrogen must find the gap between its three bonds at the page's bond
  // length, not at the file's, where the labels dwarf the bonds and hide the double bond to oxygen.
  ui::SetClipboardText(
      "nitromethane\n  test\n\n  4  3  0  0  0  0  0  0  0  0999 V2000\n"
      "   -1.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    0.0000    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    0.7500    1.2990    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    0.7500   -1.2990    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "  1  2  1  0\n  2  3  2  0\n  2  4  1  0\nM  CHG  2   2   1   4  -1\nM  END\n");
  window->RunCommand(cmd::kPaste);
  ASSERT_EQ(Page().ObjectCount(), 1);
  auto* mol = dynamic_cast<TEdMol*>(Page().GetObject(0));
  ASSERT_NE(mol, nullptr);
  std::vector<TRect> pasted;
  for (const TEdAtom* atom : mol->Atoms()) pasted.push_back(atom->Pieces[kPieceCharge]);
  mol->RecalcGeometry();
  for (int i = 0; i < mol->Atoms().Count(); ++i)
    EXPECT_EQ(mol->Atoms().At(i)->Pieces[kPieceCharge], pasted[i]) << "atom " << i + 1;
}

TEST_F(DocumentWindowTest, AMolfileWithoutCoordinatesIsLaidOutWhenPastedOrImported) {
  const std::string propanol =
      "propanol\n  test\n\n  4  3  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "  1  2  1  0\n  2  3  1  0\n  3  4  1  0\nM  END\n";
  ui::SetClipboardText(propanol);
  window->RunCommand(cmd::kPaste);
  const std::filesystem::path file = folder.Path() / "propanol.mol";
  test::WriteFile(file, propanol);
  ASSERT_TRUE(window->ImportFile(file));
  ASSERT_EQ(Page().ObjectCount(), 2);
  const float usual = static_cast<float>(DefaultBondLength(0.0f));
  for (int index = 0; index < 2; ++index) {
    const auto* mol = dynamic_cast<const TEdMol*>(Page().GetObject(index));
    ASSERT_NE(mol, nullptr);
    for (const TEdBond* bond : mol->Bonds()) EXPECT_NEAR(bond->GetLength(), usual, 0.05f * usual) << index;
  }
}

TEST_F(DocumentWindowTest, APasteBesideACopyInTheViewsCornerIsBroughtIntoView) {
  ui::SetClipboardText(kBenzene);
  window->RunCommand(cmd::kPaste);
  ASSERT_EQ(Page().ObjectCount(), 1);
  TRect visible;
  window->Editor().GetVisibleRect(visible);
  TGraphObject& original = *Page().GetObject(0);
  const TRect at = original.GetBoundsRect();
  // Inside the view's corner, with no room for a copy to its right or below it.
  constexpr std::int32_t kInside = 40;
  original.Move(static_cast<float>(visible.Right - at.Right - kInside),
                static_cast<float>(visible.Bottom - at.Bottom - kInside));
  window->RunCommand(cmd::kSelectAll);
  window->RunCommand(cmd::kCopy);
  window->RunCommand(cmd::kPaste);
  ASSERT_EQ(Page().ObjectCount(), 2);
  const TRect pasted = Page().GetObject(1)->GetBoundsRect();
  EXPECT_TRUE(IntersectRect(pasted, Page().GetObject(0)->GetBoundsRect()).IsEmpty());
  window->Editor().GetVisibleRect(visible);
  EXPECT_TRUE(pasted.Left >= visible.Left && pasted.Top >= visible.Top && pasted.Right <= visible.Right &&
              pasted.Bottom <= visible.Bottom)
      << "the view shows what was pasted";
}

TEST_F(DocumentWindowTest, TautomersOfAStructureAtThePagesRightMarginStayOnThePage) {
  const std::filesystem::path path = folder.Path() / "acetamide.mol";
  test::WriteFile(path,
                  "acetamide\n  test\n\n  4  3  0  0  0  0  0  0  0  0999 V2000\n"
                  "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  "    2.5981    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  "    1.2990    2.2500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  "  1  2  1  0\n  2  3  1  0\n  2  4  2  0\nM  END\n");
  ASSERT_TRUE(window->ImportFile(path));
  const TPageStruct& format = *window->Document().CurrentPageFormat();
  const std::int32_t right = format.pageWidth - format.marginRight;
  TGraphObject& original = *Page().GetObject(0);
  original.Move(static_cast<float>(right - original.GetBoundsRect().Right - 10), 0);
  window->RunCommand(cmd::kTautomers);
  ASSERT_GT(Page().ObjectCount(), 1) << "acetamide has an iminol form";
  for (std::int32_t a = 0; a < Page().ObjectCount(); ++a) {
    EXPECT_LE(Page().GetObject(a)->GetBoundsRect().Right, right) << a;
    for (std::int32_t b = a + 1; b < Page().ObjectCount(); ++b) {
      EXPECT_TRUE(IntersectRect(Page().GetObject(a)->GetBoundsRect(), Page().GetObject(b)->GetBoundsRect()).IsEmpty())
          << a << " " << b;
    }
  }
}

TEST_F(DocumentWindowTest, WhatACommandSaysOfItsOutcomeStaysWhenItsMenuCloses) {
  main->ShowCommandHint(cmd::kSpectraInStep);
  window->RunCommand(cmd::kSpectraInStep);
  const std::string said = window->StatusLine()->Help();
  ASSERT_NE(said.find("no spectrum"), std::string::npos) << said;
  // The menu closes after the command has run: pointing at nothing leaves the outcome.
  main->ShowCommandHint(0);
  EXPECT_EQ(window->StatusLine()->Help(), said);
  // The next item pointed at shows its own help, and closing the menu then gives the ready text.
  main->ShowCommandHint(cmd::kSelectAll);
  EXPECT_NE(window->StatusLine()->Help(), said);
  main->ShowCommandHint(0);
  EXPECT_EQ(window->StatusLine()->Help(), kReadyText);
}

TEST_F(DocumentWindowTest, ACommandClearsTheHelpLineOfItsMenuItem) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  main->ShowCommandHint(cmd::kSelectAll);
  const std::string hint = window->StatusLine()->Help();
  ASSERT_NE(hint, kReadyText) << "the menu item shows its help";
  window->RunCommand(cmd::kSelectAll);
  EXPECT_NE(window->StatusLine()->Help(), hint);
  // A command that chooses a tool leaves the tool's own help there: what the tool does.
  window->RunCommand(static_cast<CommandId>(tool::kRotate3D));
  EXPECT_NE(window->StatusLine()->Help().find("drag"), std::string::npos) << window->StatusLine()->Help();
  window->RunCommand(cmd::kZoomIn);
  EXPECT_EQ(window->StatusLine()->Help(), kReadyText);
}

TEST_F(DocumentWindowTest, GraphicToolsTakeTheGraphicHandlerAndStructureToolsBringTheStructuresBack) {
  ASSERT_TRUE(window->RunCommand(kModeArrow));
  EXPECT_EQ(&window->CurrentHandler(), static_cast<TLocalHandler*>(&window->Graphics()));
  EXPECT_TRUE(window->IsCommandChecked(kModeArrow));
  EXPECT_FALSE(window->IsCommandChecked(tool::kSingleBond));
  EXPECT_FALSE(window->IsCommandEnabled(kCmToFront)) << "nothing is selected to arrange";
  ASSERT_TRUE(window->RunCommand(tool::kSingleBond));
  EXPECT_EQ(&window->CurrentHandler(), static_cast<TLocalHandler*>(&window->Structures()));
  EXPECT_FALSE(window->IsCommandChecked(kModeArrow));
  window->RunCommand(kModeText);
  ASSERT_TRUE(window->RunCommand(cmd::kFirstTemplate)) << "a template is a structure tool too";
  EXPECT_EQ(&window->CurrentHandler(), static_cast<TLocalHandler*>(&window->Structures()));
}

TEST_F(DocumentWindowTest, WhileATextIsTypedTheClipboardKeysAndSelectAllWorkOnItsCharacters) {
  TBaseEditHandler& base = *window->Editor().Handler();
  ASSERT_TRUE(window->RunCommand(kModeText));
  const TPoint at{600, 600};
  base.PointerMove(at, {});
  base.LeftButtonDown(at, kLeftHeld);
  base.LeftButtonUp(at, {});
  for (const char c : std::string_view("Second text")) base.KeyChar(static_cast<unsigned char>(c), false);
  ASSERT_EQ(Page().ObjectCount(), 1);
  const auto* text = dynamic_cast<const TDrawText*>(Page().GetObject(0));
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(window->IsCommandEnabled(cmd::kCut)) << "no characters are selected yet";
  // Shift+Ctrl+Left takes the last word; Ctrl+X cuts that word, not the text.
  base.KeyDown(kVkShift, false);
  base.KeyDown(kVkControl, false);
  base.KeyDown(kVkLeft, false);
  base.KeyUp(kVkControl, false);
  base.KeyUp(kVkShift, false);
  ASSERT_TRUE(window->RunCommand(cmd::kCut));
  ASSERT_EQ(Page().ObjectCount(), 1);
  EXPECT_EQ(text->Text->PlainText(), "Second ");
  EXPECT_EQ(ui::ClipboardText(), "text");
  ASSERT_TRUE(window->RunCommand(cmd::kPaste));
  EXPECT_EQ(text->Text->PlainText(), "Second text") << "pasted at the caret";
  ASSERT_TRUE(window->RunCommand(cmd::kSelectAll));
  ASSERT_TRUE(window->RunCommand(cmd::kCopy));
  EXPECT_EQ(ui::ClipboardText(), "Second text");
  EXPECT_EQ(window->Graphics().ModeId(), kModeText) << "the text is still being typed";
}

TEST_F(DocumentWindowTest, StructureCommandsAddHydrogensAndTheInchiAndUndoTakesThemBack) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  const auto atoms = [this] { return AtomCount(Page()); };
  ASSERT_EQ(atoms(), 3);
  window->RunCommand(cmd::kExplicitHydrogens);
  EXPECT_EQ(atoms(), 9);
  EXPECT_EQ(window->FormulaText(), "C2H6O  46.07 g/mol") << "a drawn hydrogen carries no hydrogen of its own";
  window->RunCommand(cmd::kUndo);
  EXPECT_EQ(atoms(), 3);
  window->RunCommand(cmd::kInchi);
  EXPECT_EQ(Page().ObjectCount(), 2) << "the InChI stands beside the structure";
  EXPECT_EQ(ui::ClipboardText(), "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DocumentWindowTest, TheInchiOfAStructureAtThePagesRightEdgeStandsBelowItOnThePage) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  const TPageStruct* format = window->Document().CurrentPageFormat();
  ASSERT_NE(format, nullptr);
  TGraphObject* mol = Page().GetObject(0);
  const TRect at = mol->GetBoundsRect();
  mol->Move(static_cast<float>(format->pageWidth - format->marginRight - at.Right), 0);
  window->RunCommand(cmd::kInchi);
  ASSERT_EQ(Page().ObjectCount(), 2);
  const TRect text = Page().GetObject(1)->GetBoundsRect();
  const TRect structure = mol->GetBoundsRect();
  EXPECT_LE(text.Right, format->pageWidth) << "the text runs off the page";
  EXPECT_GE(text.Left, 0);
  EXPECT_GE(text.Top, structure.Bottom) << "the text stands below the structure";
}

TEST_F(DocumentWindowTest, ExplicitHydrogensOfARingPointAwayFromIt) {
  const std::filesystem::path benzene = folder.Path() / "benzene.mol";
  test::WriteFile(benzene, kBenzene);
  ASSERT_TRUE(window->ImportFile(benzene));
  ui::Application::Instance()->ProcessMessages();
  window->RunCommand(cmd::kExplicitHydrogens);
  const auto* mol = dynamic_cast<const TEdMol*>(Page().GetObject(0));
  ASSERT_NE(mol, nullptr);
  ASSERT_EQ(mol->Atoms().Count(), 12);
  double cx = 0;
  double cy = 0;
  for (int i = 0; i < 6; ++i) {
    cx += mol->Atoms().At(i)->X / 6.0;
    cy += mol->Atoms().At(i)->Y / 6.0;
  }
  const double ring = std::hypot(mol->Atoms().At(0)->X - cx, mol->Atoms().At(0)->Y - cy);
  for (int i = 6; i < 12; ++i) {
    const TEdAtom* hydrogen = mol->Atoms().At(i);
    EXPECT_GT(std::hypot(hydrogen->X - cx, hydrogen->Y - cy), ring * 1.5) << "hydrogen " << i << " inside the ring";
  }
}

TEST_F(DocumentWindowTest, AnyElementCanBeChosenAndAWrongSymbolChangesNothing) {
  EXPECT_TRUE(window->TakeElement(" Cl "));
  EXPECT_EQ(EditorState().CurrentElement->Symbol, "Cl");
  EXPECT_TRUE(window->IsCommandChecked(tool::kElement));
  EXPECT_FALSE(window->TakeElement("Qq"));
  EXPECT_EQ(EditorState().CurrentElement->Symbol, "Cl");
  EXPECT_TRUE(window->RunCommand(tool::kSingleBond));
  EXPECT_EQ(EditorState().CurrentElement, nullptr) << "the bond tool draws carbon";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Qq"), std::string::npos);
  EditorState().ChosenElement = nullptr;
}

TEST_F(DocumentWindowTest, ToolsAndPagesFollowTheirCommands) {
  EXPECT_TRUE(window->RunCommand(tool::kDoubleBond));
  EXPECT_EQ(window->Structures().Tool(), tool::kDoubleBond);
  EXPECT_TRUE(window->IsCommandChecked(tool::kDoubleBond));
  EXPECT_TRUE(window->RunCommand(cmd::kFirstTemplate));
  EXPECT_TRUE(window->IsCommandChecked(cmd::kFirstTemplate));
  window->RunCommand(cmd::kNewPage);
  EXPECT_EQ(window->Document().PageCount(), 2);
  window->UpdateStatus();
  EXPECT_EQ(window->StatusLine()->Page(), "Page 2 of 2");
  window->RunCommand(cmd::kPreviousPage);
  EXPECT_EQ(window->Document().CurrentIndex(), 0);
}

/// The submenus that hold the item, outermost first, without hotkey marks.
std::string MenuPathOf(const TQORMenuItem& item) {
  std::string path;
  for (const TQORMenuItem* menu = item.Parent(); menu && !menu->Caption.empty(); menu = menu->Parent()) {
    path = path.empty() ? StripHotkey(menu->Caption) : StripHotkey(menu->Caption) + " > " + path;
  }
  return path;
}

const TCommandHelpItem* HelpItemOf(const TCommandHelper& help, std::uint16_t command) {
  for (int index = 0; index < help.Count(); ++index) {
    if (help.At(index)->Id == command) return help.At(index);
  }
  return nullptr;
}

class DocumentWindowToolTest : public DocumentWindowTest {
 protected:
  /// The menu shows the tool as its table describes it; the status line, the help topic and the command's
  /// description are the table's.
  template <class Tool>
  void ExpectShownAsTheTableSays(TQORMenuItem& menu, const Tool& tool) {
    const auto command = static_cast<std::uint16_t>(tool.Id);
    const TQORMenuItem* item = MenuFindById(&menu, command);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption, tool.Caption);
    EXPECT_EQ(MenuPathOf(*item), tool.Menu);
    const TCommandHelpItem* line = HelpItemOf(*window->CommandHelper(), command);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->HelpContext, tool.HelpContext);
    EXPECT_EQ(line->Text.value_or(""), tool.Help);
    const TCommandInfo* info = window->Commands().Info(command);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->caption, tool.Caption);
    // A button of the drawing tools says what the table says.
    if (tool.Bar == TToolBar::Tools) {
      const QAction* button = window->ToolsBar()->ChoiceOf(static_cast<std::uint16_t>(tool.Id));
      if (!button) button = window->ToolsBar()->ButtonOf(static_cast<std::uint16_t>(tool.Id));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->toolTip().toStdString(), tool.Tooltip);
      EXPECT_EQ(button->statusTip().toStdString(), tool.Help);
    }
  }
};

TEST_F(DocumentWindowToolTest, EveryGraphicToolIsOnTheMenuWithItsHelpLine) {
  const std::unique_ptr<TQORMenuItem> menu = LoadMenuResource(kDocumentMenuId);
  for (const TGraphicToolInfo& tool : GraphicTools()) {
    if (!tool.Offered()) continue;
    SCOPED_TRACE(tool.Id);
    ExpectShownAsTheTableSays(*menu, tool);
    ASSERT_TRUE(window->RunCommand(static_cast<std::uint16_t>(tool.Id)));
    window->UpdateCommandStates();
    EXPECT_TRUE(window->IsCommandChecked(static_cast<std::uint16_t>(tool.Id)));
  }
}

TEST_F(DocumentWindowToolTest, EveryToolIsOnTheMenuWithAHelpLineAndEveryBondAndRingOnTheBar) {
  const std::unique_ptr<TQORMenuItem> menu = LoadMenuResource(kDocumentMenuId);
  TCommandBar& bar = *window->ToolsBar();
  for (const TToolInfo& tool : StructureTools()) {
    if (!tool.Offered()) continue;
    const std::int32_t id = tool.Id;
    SCOPED_TRACE(id);
    const auto command = static_cast<std::uint16_t>(id);
    ExpectShownAsTheTableSays(*menu, tool);
    ASSERT_TRUE(window->RunCommand(command));
    EXPECT_EQ(window->Structures().Tool(), id);
    window->UpdateCommandStates();
    EXPECT_TRUE(window->IsCommandChecked(command));
    const bool drawsBonds = tool.Bond.has_value() && !tool.Traits.ReplacesElement;
    if (!drawsBonds) continue;
    // A kind from the drop-down becomes the face of its button, pressed.
    const QAction* button = bar.ButtonOf(command);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(std::ranges::count(bar.Commands(), command) == 1) << "the button shows the kind";
    EXPECT_TRUE(button->isChecked());
  }
  for (std::uint16_t ring = cmd::kFirstTemplate; ring <= cmd::kLastTemplate; ++ring) {
    SCOPED_TRACE(ring);
    ASSERT_TRUE(window->RunCommand(ring));
    window->UpdateCommandStates();
    const QAction* button = bar.ButtonOf(ring);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(std::ranges::count(bar.Commands(), ring) == 1) << "the button shows the ring";
    EXPECT_TRUE(button->isChecked());
  }
}

TEST_F(DocumentWindowTest, TheBarsGreyWhatCannotActAndAGreyCommandDoesNothing) {
  QAction* undo = window->MainBar()->ButtonOf(cmd::kUndo);
  QAction* cut = window->MainBar()->ButtonOf(cmd::kCut);
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(cut, nullptr);
  window->UpdateCommandStates();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(cut->isEnabled());
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(cut->isEnabled()) << "nothing is selected";
  // A key for a command that cannot act reaches the table and is refused there.
  EXPECT_TRUE(window->RunCommand(cmd::kCut));
  EXPECT_EQ(Page().ObjectCount(), 1);
  window->RunCommand(cmd::kSelectAll);
  EXPECT_TRUE(cut->isEnabled());
  EXPECT_FALSE(window->RunCommand(0xFFF0)) << "no window knows it";
}

TEST_F(DocumentWindowTest, ASelectionStaysOnItsPage) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  ASSERT_TRUE(window->RunCommand(kModeSelect));
  window->RunCommand(cmd::kSelectAll);
  ASSERT_FALSE(window->Graphics().IsSelectionEmpty());
  for (const std::uint16_t command : {cmd::kNewPage, cmd::kPreviousPage, cmd::kNextPage}) {
    window->RunCommand(command);
    EXPECT_TRUE(window->Graphics().IsSelectionEmpty()) << command;
    window->RunCommand(cmd::kDelete);
  }
  window->RunCommand(cmd::kPreviousPage);
  EXPECT_EQ(Page().ObjectCount(), 1) << "Delete on another page took the first page's structure";
}

TEST_F(DocumentWindowTest, NewAndDeletedPagesAreStepsOfTheOneHistory) {
  const auto objectsOn = [this](std::int32_t index) { return window->Document().GetPagePicture(index)->ObjectCount(); };
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  window->RunCommand(cmd::kNewPage);
  ASSERT_EQ(window->Document().PageCount(), 2);
  EXPECT_TRUE(window->IsCommandEnabled(cmd::kUndo)) << "a new page keeps the history";
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  window->RunCommand(cmd::kDeletePage);
  EXPECT_TRUE(boxes.empty()) << "Undo brings a deleted page back: nothing to ask";
  ASSERT_EQ(window->Document().PageCount(), 1);
  EXPECT_EQ(objectsOn(0), 1);

  window->RunCommand(cmd::kUndo);
  ASSERT_EQ(window->Document().PageCount(), 2);
  EXPECT_EQ(window->Document().CurrentIndex(), 1) << "the deleted page is back and shown";
  EXPECT_EQ(objectsOn(1), 1);
  window->RunCommand(cmd::kPreviousPage);
  window->RunCommand(cmd::kUndo);
  EXPECT_EQ(window->Document().CurrentIndex(), 1) << "undo shows the page of its edit first";
  EXPECT_EQ(objectsOn(1), 0);
  window->RunCommand(cmd::kUndo);
  EXPECT_EQ(window->Document().PageCount(), 1) << "the new page goes again";
  window->RunCommand(cmd::kUndo);
  EXPECT_EQ(objectsOn(0), 0);

  for (const std::int32_t pages : {1, 2, 2, 1}) {
    window->RunCommand(cmd::kRedo);
    EXPECT_EQ(window->Document().PageCount(), pages);
  }
  EXPECT_FALSE(window->IsCommandEnabled(cmd::kRedo));
  EXPECT_EQ(objectsOn(0), 1);
  window->UpdateStatus();
  EXPECT_EQ(window->StatusLine()->Page(), "Page 1 of 1");
}

TEST_F(DocumentWindowTest, DeletingTheOnlyPageLeavesAnEmptyOneAndUndoBringsItBack) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  window->RunCommand(cmd::kDeletePage);
  ASSERT_EQ(window->Document().PageCount(), 1);
  EXPECT_EQ(Page().ObjectCount(), 0);
  window->RunCommand(cmd::kUndo);
  ASSERT_EQ(window->Document().PageCount(), 1);
  EXPECT_EQ(Page().ObjectCount(), 1);
  window->RunCommand(cmd::kRedo);
  ASSERT_EQ(window->Document().PageCount(), 1);
  EXPECT_EQ(Page().ObjectCount(), 0);
}

TEST_F(DocumentWindowTest, PropertiesWithoutASelectionAskForOneStructureAndTheirLinesStayClear) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  ASSERT_EQ(Page().ObjectCount(), 2);
  window->RunCommand(cmd::kStructureProperties);
  ASSERT_EQ(boxes.size(), 1u) << "two structures are not one compound";
  EXPECT_NE(boxes[0].find("select the one"), std::string::npos) << boxes[0];
  EXPECT_EQ(Page().ObjectCount(), 2);

  // Lines beside the first structure that would run into the second go below it.
  const TRRect first = Page().GetObject(0)->GetBounds();
  const TRRect second = Page().GetObject(1)->GetBounds();
  const TRect beside{static_cast<std::int32_t>(first.Left), static_cast<std::int32_t>(second.Top),
                     static_cast<std::int32_t>(first.Right), static_cast<std::int32_t>(second.Bottom)};
  window->Structures().AddTextLines({"Formula: C2H6O", "Molecular weight: 46.07"}, beside);
  ASSERT_EQ(Page().ObjectCount(), 3);
  const TRRect text = Page().GetObject(2)->GetBounds();
  for (const TRRect& taken : {first, second}) {
    const bool apart =
        text.Right <= taken.Left || taken.Right <= text.Left || text.Bottom <= taken.Top || taken.Bottom <= text.Top;
    EXPECT_TRUE(apart) << "the lines lie over a structure";
  }
}

TEST_F(DocumentWindowTest, PageAndDocumentCommandsAreGreyedWhenThereIsNothingToGoTo) {
  EXPECT_FALSE(window->IsCommandEnabled(cmd::kDeletePage)) << "the only page is empty";
  EXPECT_FALSE(window->IsCommandEnabled(cmd::kNextWindow)) << "no other document is open";
  window->RunCommand(cmd::kNewPage);
  EXPECT_TRUE(window->IsCommandEnabled(cmd::kDeletePage));
  answer = mb::kIdYes;
  window->RunCommand(cmd::kDeletePage);
  ASSERT_EQ(window->Document().PageCount(), 1);
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  EXPECT_TRUE(window->IsCommandEnabled(cmd::kDeletePage)) << "deleting the only page empties it";
  ASSERT_NE(main->NewDocument(), nullptr);
  EXPECT_TRUE(window->IsCommandEnabled(cmd::kNextWindow));
}

TEST_F(DocumentWindowTest, TheWindowMenuListsTheOpenDocumentsAndBringsOneToTheFront) {
  TDocumentWindow* second = main->NewDocument();
  TDocumentWindow* third = main->NewDocument();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  ui::Application::Instance()->ProcessMessages();
  for (TDocumentWindow* each : {window, second, third}) {
    for (std::uint16_t id = cmd::kFirstDocumentWindow; id < cmd::kFirstDocumentWindow + 3; ++id) {
      EXPECT_NE(MenuFindById(each->Menu(), id), nullptr) << id;
    }
    EXPECT_EQ(MenuFindById(each->Menu(), cmd::kFirstDocumentWindow + 3), nullptr);
  }
  const std::string caption = MenuFindById(third->Menu(), cmd::kFirstDocumentWindow)->Caption;
  EXPECT_NE(caption.find(window->DocumentName()), std::string::npos) << caption;
  EXPECT_TRUE(main->RunCommand(cmd::kFirstDocumentWindow));
  ui::Application::Instance()->ProcessMessages();
  EXPECT_EQ(main->CurrentDocumentWindow(), window);
  EXPECT_TRUE(main->IsCommandChecked(cmd::kFirstDocumentWindow));
  EXPECT_FALSE(main->IsCommandChecked(cmd::kFirstDocumentWindow + 2));
  ASSERT_TRUE(main->CloseDocument(third));
  EXPECT_EQ(MenuFindById(window->Menu(), cmd::kFirstDocumentWindow + 2), nullptr) << "a closed one goes";
}

TEST_F(DocumentWindowTest, AnIdleProgramFinishesTheEditorsIdleWorkAndThenSleeps) {
  TBaseEditHandler& handler = *window->Editor().Handler();
  const auto drag = [&handler](TPoint from, TPoint to) {
    handler.PointerMove(from, {});
    handler.LeftButtonDown(from, kLeftHeld);
    handler.PointerMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2}, kLeftHeld);
    handler.PointerMove(to, kLeftHeld);
    handler.LeftButtonUp(to, {});
  };
  ASSERT_TRUE(window->RunCommand(tool::kSingleBond));
  drag({1000, 1000}, {1400, 1000});
  drag({1400, 1000}, {1200, 1350});
  drag({1200, 1350}, {1000, 1000});
  drag({1200, 800}, {1200, 1150});
  ASSERT_EQ(Page().ObjectCount(), 2);
  ASSERT_TRUE(handler.QueryLocalIdleWork());

  int turns = 0;
  while (application->IdleAction() && turns < 1000) ++turns;
  EXPECT_LT(turns, 1000) << "the idle work comes to an end";
  EXPECT_FALSE(handler.QueryLocalIdleWork());
  const auto* ring = static_cast<const TEdMol*>(Page().GetObject(0));
  ASSERT_EQ(ring->Bonds().Count(), 3);
  for (const TEdBond* bond : ring->Bonds()) EXPECT_TRUE(bond->RingBond);
  ASSERT_NE(ring->CrossingStyle, nullptr);
  EXPECT_EQ(ring->CrossingStyle->Crossings.Count(), 1) << "the crossing bond is settled";
  const auto* across = static_cast<const TEdMol*>(Page().GetObject(1));
  EXPECT_EQ(across->Bonds().At(0)->OutlineState, kOutlineCrossed);

  // With nothing left to do the program sleeps: idle asks for no second turn, and nothing keeps the loop awake.
  EXPECT_FALSE(application->IdleAction());
  ui::Application::Instance()->ProcessMessages();
  EXPECT_FALSE(ui::Application::Instance()->ProcessMessage()) << "no message or timer is waiting";
  EXPECT_FALSE(application->IdleAction());
}

TEST_F(DocumentWindowTest, TheStatusFormulaFollowsEachEditAndALargePageGetsItInIdleTime) {
  const auto settle = [this] {
    for (int turn = 0; turn < 1000 && application->IdleAction(); ++turn) {
    }
  };
  // A bond drawn with the mouse reaches the status line in the next idle time.
  TBaseEditHandler& handler = *window->Editor().Handler();
  ASSERT_TRUE(window->TakeElement("C"));
  ASSERT_TRUE(window->RunCommand(tool::kSingleBond));
  handler.PointerMove({1000, 1000}, {});
  handler.LeftButtonDown({1000, 1000}, kLeftHeld);
  handler.PointerMove({1200, 1000}, kLeftHeld);
  handler.PointerMove({1400, 1000}, kLeftHeld);
  handler.LeftButtonUp({1400, 1000}, {});
  settle();
  EXPECT_EQ(window->StatusLine()->Formula(), "C2H6  30.07 g/mol");

  window->RunCommand(cmd::kSelectAll);
  window->RunCommand(cmd::kDelete);
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  EXPECT_EQ(window->StatusLine()->Formula(), "C2H6O  46.07 g/mol");
  window->RunCommand(cmd::kSelectAll);
  window->RunCommand(cmd::kDelete);
  EXPECT_EQ(window->StatusLine()->Formula(), "");
  window->RunCommand(cmd::kUndo);
  settle();
  EXPECT_EQ(window->StatusLine()->Formula(), "C2H6O  46.07 g/mol") << "undo brings the formula back";

  // A chain of 2,500 atoms: the import returns before its formula is computed, idle time brings it.
  constexpr int kAtoms = 2500;
  const std::string chain = ChainMolfile(kAtoms);
  const std::filesystem::path large = folder.Path() / "chain.mol";
  test::WriteFile(large, chain);
  window->RunCommand(cmd::kSelectAll);
  window->RunCommand(cmd::kDelete);
  ASSERT_TRUE(window->ImportFile(large));
  EXPECT_EQ(window->StatusLine()->Formula(), "") << "no ring perception of a large page inside the edit";
  settle();
  EXPECT_EQ(window->StatusLine()->Formula(), "C2500H5002  35069.52 g/mol");
}

TEST_F(DocumentWindowTest, AStructureBeyondTheDocumentsCountsIsNotSavedAndTheMessageSaysWhatFits) {
  const std::filesystem::path large = folder.Path() / "long.mol";
  test::WriteFile(large, ChainMolfile(kMaxStoredEdMolItems + 1));
  ASSERT_TRUE(window->ImportFile(large));
  // Told as it comes in, with the limit, and not first when the work is to be saved.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("holds a structure of 32768 atoms"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("at most 32767 atoms and 32767 bonds"), std::string::npos) << boxes[0];
  const std::filesystem::path saved = folder.Path() / "long.vt2";
  test::WriteFile(saved, "before");
  EXPECT_FALSE(window->SaveTo(saved));
  EXPECT_EQ(test::ReadFile(saved), "before");
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find("holds at most 32767 atoms and 32767 bonds"), std::string::npos) << boxes.back();
  EXPECT_TRUE(window->IsModified());
}

TEST_F(DocumentWindowTest, AnImportStandsBesideWhatThePageHoldsAndBelowItAtThePagesEdge) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  ASSERT_EQ(Page().ObjectCount(), 2);
  const TRect first = Page().GetObject(0)->GetBoundsRect();
  const TRect second = Page().GetObject(1)->GetBoundsRect();
  EXPECT_GT(second.Left, first.Right) << "the second import must not cover the first";
  EXPECT_EQ(second.Top, first.Top);

  std::unique_ptr<TPicture> third = ImportWithFilter(WriteEthanol());
  const TRect content = Page().GetBoundsRect();
  PlaceBesideContent(*third, Page(), content.Right + 10);
  const TRect below = third->GetBoundsRect();
  EXPECT_EQ(below.Left, content.Left);
  EXPECT_GT(below.Top, content.Bottom);
}

// A file of many spectra imported into a page that holds a structure: the spectra go below it and on to new
// pages where the page ends, as opening the file lays them out, and nothing lies past a page's bottom.
TEST_F(DocumentWindowTest, AnImportLongerThanThePageFlowsOnToFurtherPages) {
  constexpr int kSpectra = 12;
  std::string jcamp;
  for (int s = 0; s < kSpectra; ++s) {
    jcamp += fmt::format(
        "##TITLE=spectrum {}\n##JCAMP-DX=4.24\n##DATA TYPE=MASS SPECTRUM\n##XUNITS=M/Z\n"
        "##YUNITS=RELATIVE ABUNDANCE\n##NPOINTS=3\n##PEAK TABLE=(XY..XY)\n"
        "15,10\n29,40\n{},100\n##END=\n",
        s + 1, 40 + s);
  }
  const std::filesystem::path file = folder.Path() / "many.jdx";
  test::WriteFile(file, jcamp);
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  ASSERT_TRUE(window->ImportFile(file));
  TGraphDocument& document = window->Document();
  ASSERT_GT(document.PageCount(), 1);
  int spectra = 0;
  for (std::int32_t p = 0; p < document.PageCount(); ++p) {
    TDocumentPage& page = *document.GetPage(p);
    const TPageStruct& format = page.PageFormat();
    for (const TGraphObject* object : page.Picture().Objects()) {
      spectra += dynamic_cast<const TGraphSpectrum*>(object) != nullptr;
      EXPECT_LE(object->GetBoundsRect().Bottom, format.pageHeight - format.marginBottom) << "page " << p + 1;
      EXPECT_LE(object->GetBoundsRect().Right, format.pageWidth - format.marginRight) << "page " << p + 1;
    }
  }
  EXPECT_EQ(spectra, kSpectra);
  EXPECT_EQ(document.GetPage(0)->Picture().GetObject(0)->GetKind(), kGraphEdMol) << "the structure stays first";

  // Undo takes the import back page by page, down to the structure alone.
  while (document.PageCount() > 1 && window->IsCommandEnabled(cmd::kUndo)) window->RunCommand(cmd::kUndo);
  window->RunCommand(cmd::kUndo);
  EXPECT_EQ(document.PageCount(), 1);
  EXPECT_EQ(document.GetPage(0)->Picture().ObjectCount(), 1);
}

// One drawing larger than the page is shrunk onto it, beginning at the import origin.
TEST_F(DocumentWindowTest, AnImportedDrawingLargerThanThePageIsShrunkOntoIt) {
  TPicture large(nullptr, Page().Resolution());
  TSpectrumSource source{
      .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = true, .Curves = {}};
  source.Curves.push_back({.Name = "c", .X = {0, 5, 10}, .Y = {0, 1, 0}, .Sticks = false});
  large.Insert(CreateSpectrum1D(large, source, {0, 0, 9000, 12000}));
  const std::unique_ptr<TPageStruct> format = TPageStruct::CreateDefault();
  std::vector<std::unique_ptr<TPicture>> parts = FlowOntoPages(large, Page(), *format);
  ASSERT_EQ(parts.size(), 1u);
  // The bounds in whole units round outwards, by a unit or two beyond the shrunk geometry.
  constexpr std::int32_t kRounding = 3;
  const TRect placed = parts[0]->GetBoundsRect();
  EXPECT_LE(placed.Right, format->pageWidth - format->marginRight + kRounding);
  EXPECT_LE(placed.Bottom, format->pageHeight - format->marginBottom + kRounding);
  EXPECT_GT(placed.Width(), 1000) << "shrunk to the page, not to nothing";
}

/// Counts the words of a PDF's page objects and media boxes.
struct PrintedPdf {
  std::size_t pages = 0;
  std::vector<std::string> mediaBoxes;
};

PrintedPdf ReadPrintedPdf(const std::filesystem::path& path) {
  const std::string bytes = test::ReadFile(path);
  PrintedPdf pdf;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pdf.pages;
  }
  for (std::size_t at = bytes.find("/MediaBox"); at != std::string::npos; at = bytes.find("/MediaBox", at + 1)) {
    pdf.mediaBoxes.push_back(bytes.substr(at, bytes.find(']', at) - at + 1));
  }
  return pdf;
}

TEST_F(DocumentWindowTest, PrintingIntoAFileGivesEveryPageASheetOfItsOwnSize) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  window->RunCommand(cmd::kNewPage);
  window->Document().GetPage(1)->PageFormat().SetOrientation(static_cast<std::int32_t>(PageOrientation::Landscape));
  const std::filesystem::path saved = folder.Path() / "two pages.vt2";
  ASSERT_TRUE(window->SaveTo(saved));
  ++ui::NoDialogs;
  window->RunCommand(cmd::kPrint);
  --ui::NoDialogs;
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  const std::filesystem::path printed = folder.Path() / "two pages.pdf";
  ASSERT_TRUE(std::filesystem::exists(printed)) << "without a printer printing goes into a file beside the document";
  const PrintedPdf pdf = ReadPrintedPdf(printed);
  EXPECT_EQ(pdf.pages, 2u);
  ASSERT_EQ(pdf.mediaBoxes.size(), 2u);
  EXPECT_NE(pdf.mediaBoxes[0], pdf.mediaBoxes[1]) << "the second page lies on its side";
  EXPECT_FALSE(window->IsModified()) << "printing changes nothing";
}

/// A printer that keeps the sheets it was given and draws them on one small picture.
class SheetRecorder : public ui::PrintJob {
 public:
  explicit SheetRecorder(const ui::PrintedSheet& first) : sheets{first}, dc_(CreateRasterContext(image_, 10)) {}
  TDeviceContext& Context() override { return *dc_; }
  int Resolution() const override { return 10; }
  bool NewSheet(const ui::PrintedSheet& sheet) override {
    sheets.push_back(sheet);
    return true;
  }
  bool Finish() override { return true; }
  void Abort() override {}
  std::string Destination() const override { return "recorder"; }

  std::vector<ui::PrintedSheet> sheets;

 private:
  TRasterImage image_{100, 150};
  std::unique_ptr<TDeviceContext> dc_;
};

TEST_F(DocumentWindowTest, PagesPrintOneASheetOfTheirOwnOrientationUntilTheUserStops) {
  TGraphDocument& document = window->Document();
  document.AddPage();
  document.AddPage();
  document.GetPage(1)->PageFormat().SetOrientation(static_cast<std::int32_t>(PageOrientation::Landscape));
  SheetRecorder all(SheetOfPage(document.GetPage(0)->PageFormat()));
  EXPECT_EQ(PrintPages(document, {0, 99}, all), 3) << "the range is clamped to the pages";
  ASSERT_EQ(all.sheets.size(), 3u);
  EXPECT_LT(all.sheets[0].widthMm, all.sheets[0].heightMm);
  EXPECT_GT(all.sheets[1].widthMm, all.sheets[1].heightMm);
  EXPECT_NEAR(all.sheets[1].widthMm, all.sheets[0].heightMm, 0.1);

  SheetRecorder stopped(SheetOfPage(document.GetPage(0)->PageFormat()));
  EXPECT_EQ(PrintPages(document, {0, 2}, stopped, [](std::int32_t printed) { return printed < 2; }), 2);
  EXPECT_EQ(stopped.sheets.size(), 2u);
}

TEST(PageLayout, EveryPageTakesThePaperOrientationAndMarginsOrNoneDoes) {
  struct Case {
    const char* what;
    ui::PageLayoutChoice layout;
    bool fits;
    std::int32_t width, height, orientation, left, bottom;
  };
  const Case cases[] = {
      {"A4 on its side", {{297, 210}, 10, 10, 10, 20}, true, 3508, 2480, 2, 118, 236},
      {"Letter upright", {{215.9, 279.4}, 25.4, 25.4, 25.4, 25.4}, true, 2550, 3300, 1, 300, 300},
      {"margins that leave nothing", {{210, 297}, 110, 10, 110, 10}, false, 0, 0, 0, 0, 0},
      {"paper beyond the largest page", {{1250, 1250}, 10, 10, 10, 10}, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TGraphDocument> document = TGraphDocument::Create(1);
    document->AddPage();
    const TPageStruct before = *document->GetPageFormat(0);
    EXPECT_EQ(ApplyPageLayout(*document, c.layout), c.fits) << c.what;
    for (const std::int32_t index : {0, 1, kExtraPageIndex}) {
      const TPageStruct& format = *document->GetPageFormat(index);
      if (!c.fits) {
        EXPECT_EQ(format.pageWidth, before.pageWidth) << c.what;
        EXPECT_EQ(format.marginLeft, before.marginLeft) << c.what;
        continue;
      }
      EXPECT_EQ(format.pageWidth, c.width) << c.what;
      EXPECT_EQ(format.pageHeight, c.height) << c.what;
      EXPECT_EQ(format.orientation, c.orientation) << c.what;
      EXPECT_EQ(format.marginLeft, c.left) << c.what;
      EXPECT_EQ(format.marginBottom, c.bottom) << c.what;
    }
    if (c.fits) {
      // What page setup opens with is what it was given.
      const ui::PageLayoutChoice back = LayoutOfPage(*document->GetPageFormat(0));
      EXPECT_NEAR(back.sheet.widthMm, c.layout.sheet.widthMm, 0.1) << c.what;
      EXPECT_NEAR(back.bottomMm, c.layout.bottomMm, 0.1) << c.what;
    }
  }
}

// A click on a bar button goes the way a user's click goes: the command runs once the click has unwound.
void ClickBarButton(TCommandBar& bar, std::uint16_t command) {
  QAction* button = bar.ButtonOf(command);
  ASSERT_NE(button, nullptr) << command;
  auto* widget = qobject_cast<QToolButton*>(bar.widgetForAction(button));
  ASSERT_NE(widget, nullptr) << command;
  widget->click();
  ui::Application::Instance()->ProcessMessages();
}

TEST_F(DocumentWindowTest, TheMainBarButtonsActAsTheirMenuCommands) {
  TCommandBar& bar = *window->MainBar();
  const std::int32_t before = main->GetToolWindowCount();
  ClickBarButton(bar, cmd::kNew);
  EXPECT_EQ(main->GetToolWindowCount(), before + 1) << "New makes a document";
  // The grid button switches the grid both ways, and the button follows.
  TDocumentWindow* current = main->CurrentDocumentWindow();
  ASSERT_NE(current, nullptr);
  TCommandBar& currentBar = *current->MainBar();
  const bool shown = current->IsCommandChecked(cmd::kGrid);
  for (const bool expected : {!shown, shown}) {
    ClickBarButton(currentBar, cmd::kGrid);
    EXPECT_EQ(current->IsCommandChecked(cmd::kGrid), expected);
    EXPECT_EQ(currentBar.ButtonOf(cmd::kGrid)->isChecked(), expected);
  }
}

TEST_F(DocumentWindowTest, ACutStructurePastesBackWhole) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  const std::string formula = window->FormulaText();
  window->RunCommand(cmd::kSelectAll);
  ASSERT_TRUE(window->RunCommand(cmd::kCut));
  EXPECT_EQ(Page().ObjectCount(), 0);
  ASSERT_TRUE(window->RunCommand(cmd::kPaste));
  ASSERT_EQ(Page().ObjectCount(), 1);
  EXPECT_EQ(AtomCount(Page()), 3);
  // Once deselected, the page holds the structure that the status line names.
  window->CurrentHandler().SetSelection();
  window->UpdateStatus();
  EXPECT_EQ(Page().ObjectCount(), 1);
  EXPECT_EQ(window->FormulaText(), formula);
}

TEST_F(DocumentWindowTest, TheContextMenuOffersWhatAppliesWhereItOpensAndItsToolActsThere) {
  ASSERT_TRUE(window->ImportFile(WriteEthanol()));
  TEdMol* mol = dynamic_cast<TEdMol*>(Page().Objects().At(0));
  ASSERT_NE(mol, nullptr);
  TEdAtom* oxygen = mol->Atoms().At(2);
  ASSERT_EQ(oxygen->GetElementText(), "O");
  const TPoint atom = RPointToPoint(oxygen->Position());
  const TPoint bond = RPointToPoint((mol->Atoms().At(0)->Position() + mol->Atoms().At(1)->Position()) * 0.5f);
  const TPoint empty{atom.X + 1500, atom.Y + 1500};
  TDocumentContextMenu& menu = window->ContextMenu();
  EXPECT_EQ(menu.TargetAt(atom), TContextTarget::Atom);
  EXPECT_EQ(menu.TargetAt(bond), TContextTarget::Bond);
  EXPECT_EQ(menu.TargetAt(empty), TContextTarget::Page);
  window->RunCommand(cmd::kSelectAll);
  EXPECT_EQ(menu.TargetAt(empty), TContextTarget::Selection);
  window->CurrentHandler().SetSelection();

  // Nitrogen chosen over the oxygen makes the nitrogen tool current and turns that atom, and only it.
  ASSERT_TRUE(window->RunCommand(static_cast<CommandId>(tool::kElementN)));
  menu.ApplyAt(static_cast<std::uint16_t>(tool::kElementN), atom);
  EXPECT_EQ(oxygen->GetElementText(), "N");
  EXPECT_EQ(mol->Atoms().At(0)->GetElementText(), "C");
  // A page command does its own work: nothing is clicked after it.
  menu.ApplyAt(cmd::kZoomIn, bond);
  EXPECT_EQ(mol->Bonds().At(0)->Order, kOrderSingle);
}

TEST_F(DocumentWindowTest, TheContextMenuOverASpectrumsPlotOffersItsAnnotations) {
  TSpectrumSource source{
      .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
  source.Curves.push_back({.Name = "c", .X = {0, 2, 3, 4, 10}, .Y = {0, 0, 2, 0, 0}, .Sticks = false});
  const auto* spectrum =
      static_cast<TGraphSpectrum*>(Page().Insert(CreateSpectrum1D(Page(), source, {1000, 1000, 3000, 1600})));
  const TRect plot = RRectToRect(spectrum->PlotRect);
  TDocumentContextMenu& menu = window->ContextMenu();
  EXPECT_EQ(menu.TargetAt({(plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2}), TContextTarget::Spectrum);
  EXPECT_EQ(menu.TargetAt({plot.Left - 200, plot.Top - 200}), TContextTarget::Page);
  const std::vector<std::uint16_t> commands = ContextCommands(TContextTarget::Spectrum);
  for (const std::uint16_t command :
       {cmd::kSpectrumIntegrateTool, cmd::kSpectrumLabelPeaks, cmd::kSpectrumFillRegion, cmd::kSpectrumMarkDistance}) {
    EXPECT_NE(std::find(commands.begin(), commands.end(), command), commands.end()) << command;
  }
}

TEST_F(DocumentWindowTest, AStructureWiderThanThePageIsShrunkOntoItWithItsLabels) {
  const std::filesystem::path wide = folder.Path() / "wide.mol";
  std::string chain = ChainMolfile(300);
  chain.replace(chain.find("M  V30 1 C"), 10, "M  V30 1 O");
  test::WriteFile(wide, chain);
  ASSERT_TRUE(window->ImportFile(wide));
  const TPageStruct& page = *window->Document().CurrentPageFormat();
  const TRRect bounds = Page().GetBounds();
  EXPECT_LE(bounds.Right, static_cast<float>(page.pageWidth - page.marginRight) + 1.0f);
  EXPECT_GE(bounds.Left, static_cast<float>(page.marginLeft));
  const TEdMol* mol = dynamic_cast<const TEdMol*>(Page().GetObject(0));
  ASSERT_NE(mol, nullptr);
  EXPECT_EQ(mol->Atoms().Count(), 300);
  const TEdAtom* oxygen = mol->Atoms().At(0);
  EXPECT_LT(oxygen->SizeFactor, 0.5f) << "the labels shrink with the bonds";
  EXPECT_TRUE(oxygen->LabelHit(RPointToPoint(oxygen->Position())));
}

TEST_F(DocumentWindowTest, ARightClickShiftF10AndTheMenuKeyAskForTheContextMenu) {
  struct Recorder : IEditorContextMenu {
    void ShowContextMenu(const TPoint& page, const TPoint&) override { pages.push_back(page); }
    std::vector<TPoint> pages;
  } recorder;
  TEditTable& surface = *window->Editor().Surface();
  surface.SetContextMenu(&recorder);
  const ui::WindowHandle handle = surface.HandleIfAllocated();
  test::Click(handle, {40, 30}, ui::kRightButton);
  test::PressKey(handle, ui::key::kF10, false, ui::kShiftModifier);
  test::PressKey(handle, ui::key::kApps);
  test::PressKey(handle, ui::key::kF10);
  surface.SetContextMenu(&window->ContextMenu());
  ASSERT_EQ(recorder.pages.size(), 3u) << "F10 alone is the menu bar's";
  TPoint expected = surface.ClientToSurface({40, 30});
  surface.ViewPort().DeviceToLogical({&expected, 1});
  TEditTable::ClampToPage(expected);
  EXPECT_EQ(recorder.pages[0], expected);
}

}  // namespace
}  // namespace ventrolo
