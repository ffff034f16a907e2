// The open and save dialogs on a real screen, driven by key events from outside (file_dialog_screen_check.py runs
// them under a virtual X server). Without VENTROLO_SCREEN_FOLDER the tests are skipped, since on the
// offscreen platform nobody could answer the dialog.
#include <gtest/gtest.h>

#include <QLabel>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/settings.h"
#include "controls/dialogs/dialog_bounds.h"
#include "controls/dialogs/file_dialogs.h"
#include "controls/dialogs/file_history.h"
#include "platform/ui/application.h"

namespace ventrolo {
namespace {

std::filesystem::path ScreenFolder() {
  const char* folder = std::getenv("VENTROLO_SCREEN_FOLDER");
  return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

class FileDialogOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ScreenFolder();
    if (folder_.empty()) GTEST_SKIP() << "run by file_dialog_screen_check.py, which answers the dialogs";
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    ui::Application::Initialize();
  }

  TFileDialogRun SaveRun() {
    TFileDialogRun run{.Title = "Save the report", .FileName = folder_ / ""};
    run.Filter.Add("Ventrolo documents", "*.vt2");
    run.Filter.Add("Molfiles", "*.mol");
    run.FilterIndex = 1;
    return run;
  }

  std::filesystem::path folder_;
};

// The script types "report" and Enter; then again, answers "No" to the question, and accepts with "Yes".
TEST_F(FileDialogOnScreen, SavingReportAsDocumentAsksBeforeReplacingIt) {
  TFileDialogRun first = SaveRun();
  ASSERT_TRUE(RunFileSaveDialog(first));
  EXPECT_EQ(first.FileName, folder_ / "report.vt2");
  std::ofstream(first.FileName) << "old";
  std::cout << "saved as " << first.FileName << std::endl;

  TFileDialogRun second = SaveRun();
  ASSERT_TRUE(RunFileSaveDialog(second));
  EXPECT_EQ(second.FileName, folder_ / "report.vt2");
  std::cout << "replacing " << second.FileName << std::endl;
  const std::optional<TRect> bounds = ReadDialogBounds(kFileDialogSizeName);
  ASSERT_TRUE(bounds.has_value());
  std::cout << "remembered size " << bounds->Width() << " x " << bounds->Height() << std::endl;
}

// The script types names with blanks, commas and Cyrillic and Greek letters.
TEST_F(FileDialogOnScreen, NamesInAnyScriptSurviveTheRecentLists) {
  for (int i = 0; i < 2; ++i) {
    TFileDialogRun run = SaveRun();
    ASSERT_TRUE(RunFileSaveDialog(run));
    std::cout << "chosen " << run.FileName << std::endl;
  }
  for (const std::string& name : LoadHistoryList(kLastFilesValue)) std::cout << "recent file: " << name << std::endl;
  for (const std::string& name : LoadHistoryList(kLastFoldersValue))
    std::cout << "recent folder: " << name << std::endl;
  const std::vector<std::string> files = LoadHistoryList(kLastFilesValue);
  ASSERT_GE(files.size(), 2u);
  EXPECT_EQ(files[0], (folder_ / "Σ-Spektrum, Probe 2.vt2").string());
  EXPECT_EQ(files[1], (folder_ / "Отчёт, копия 1.vt2").string());
}

/// A preview beside the list, a note below it, a folder summary above the list, and options for molfiles only.
class PreviewAndNote : public TOpenSaveDlgCustomControls {
 public:
  QWidget* CreateControl(TDlgControlKind kind) override {
    switch (kind) {
      case TDlgControlKind::Right:
        return Text("Preview of the structure", 160, 200);
      case TDlgControlKind::Bottom:
        return Text("Note: the document keeps every page", 400, 40);
      case TDlgControlKind::Top:
        return Text("This folder: 3 structures, 1 reaction", 400, 28);
      case TDlgControlKind::Options:
        break;
    }
    return {};
  }
  bool HasOptions() override { return FilterIndex == 2; }
  std::string GetCaption(TDlgControlKind kind) override {
    switch (kind) {
      case TDlgControlKind::Right:
        return "Preview";
      case TDlgControlKind::Bottom:
        return "Note";
      case TDlgControlKind::Top:
        return "Folder summary";
      case TDlgControlKind::Options:
        break;
    }
    return {};
  }

 private:
  static QWidget* Text(const char* text, int width, int height) {
    auto* label = new QLabel(text);
    label->resize(width, height);
    return label;
  }
};

// The script shows the panels, picks the molfile type (whose options button appears) and accepts "panels".
TEST_F(FileDialogOnScreen, PanelsAndTheOptionsButtonFollowTheType) {
  PreviewAndNote controls;
  TFileDialogRun run = SaveRun();
  run.HelpContext = 77;
  run.CustomControls = &controls;
  ASSERT_TRUE(RunFileSaveDialog(run));
  EXPECT_EQ(run.FileName, folder_ / "panels.mol");
  EXPECT_EQ(run.FilterIndex, 2);
  std::cout << "chosen " << run.FileName << " with filter " << run.FilterIndex << std::endl;
}

}  // namespace
}  // namespace ventrolo
