#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "controls/dialogs/file_dialogs.h"
#include "platform/ui/form.h"

namespace ventrolo {
namespace {

/// Options for the second filter only, as an export format with settings would have.
class OptionsForSecondFilter : public TOpenSaveDlgCustomControls {
 public:
  bool HasOptions() override { return FilterIndex == 2; }
  void OptionsClick() override { ++clicks; }
  int clicks = 0;
};

TEST(OpenSaveDlgCustomControls, TellTheirListenersAndKeepTheFolderWhileLocked) {
  OptionsForSecondFilter controls;
  int folderChanges = 0;
  int fileChanges = 0;
  std::vector<bool> options;
  controls.OnFolderChange = [&](TOpenSaveDlgCustomControls&) { ++folderChanges; };
  controls.OnFileNameChange = [&](TOpenSaveDlgCustomControls&) { ++fileChanges; };
  controls.OnFilterIndexChange = [&](TOpenSaveDlgCustomControls& c) { options.push_back(c.HasOptions()); };

  controls.SetFolder("/data");
  controls.Locked = true;
  controls.SetFolder("/elsewhere");
  EXPECT_EQ(controls.Folder, "/data");
  EXPECT_EQ(folderChanges, 1);
  controls.SetFileName("/data/a.vt2");
  EXPECT_EQ(fileChanges, 1);
  controls.SetFilterIndex(1);
  controls.SetFilterIndex(2);
  EXPECT_EQ(options, (std::vector<bool>{false, true}));
  controls.Reset();
  EXPECT_FALSE(controls.Locked);
}

class CaptionedPanels : public TOpenSaveDlgCustomControls {
 public:
  std::string GetCaption(TDlgControlKind kind) override {
    return kind == TDlgControlKind::Right ? "Preview" : std::string();
  }
};

TEST(OpenSaveDlgCustomControls, VisibilityChangesOnceAndNamesTheToggle) {
  CaptionedPanels controls;
  int changes = 0;
  controls.OnVisibleChange = [&](TOpenSaveDlgCustomControls&) { ++changes; };
  EXPECT_EQ(controls.GetToggleCaption(TDlgControlKind::Right), "Hide Preview");
  controls.SetControlVisible(TDlgControlKind::Right, true);
  EXPECT_EQ(changes, 0);
  controls.SetControlVisible(TDlgControlKind::Right, false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(controls.GetToggleCaption(TDlgControlKind::Right), "Show Preview");
  EXPECT_EQ(controls.GetToggleCaption(TDlgControlKind::Bottom), "");
  controls.Reset();
  EXPECT_TRUE(controls.IsControlVisible(TDlgControlKind::Right));
  EXPECT_FALSE(controls.IsControlVisible(TDlgControlKind::Options));
}

TEST(OpenSaveOptions, PanelVisibilityIsKeptPerHelpContext) {
  EXPECT_TRUE(ReadOpenSaveOption(4711, "RightControlVisible"));
  ASSERT_TRUE(WriteOpenSaveOption(4711, "RightControlVisible", false));
  EXPECT_FALSE(ReadOpenSaveOption(4711, "RightControlVisible"));
  EXPECT_TRUE(ReadOpenSaveOption(4712, "RightControlVisible"));
}

TEST(FileDialogRuns, QuietModeAnswersCancelAndLeavesTheNameAlone) {
  ui::NoDialogs = 1;
  TFileDialogRun run{.Title = "Open", .FileName = "/data/x.mol"};
  run.Filter.Add("Documents", "*.vt2");
  EXPECT_FALSE(RunFileOpenDialog(run));
  EXPECT_EQ(run.FileName, "/data/x.mol");
  // The type of the proposed file was added for the dialog to start on.
  EXPECT_EQ(run.Filter.Count(), 2);
  EXPECT_EQ(run.FilterIndex, 2);
  std::filesystem::path name = "/data/report";
  EXPECT_FALSE(SaveFileDialogStr(nullptr, name, "Save"));
  EXPECT_EQ(name, "/data/report");
  TFileDialogRun broken{.FileName = "/data/re\tport.vt2"};
  broken.Filter.Add("Documents", "*.mol");
  EXPECT_THROW(RunFileSaveDialog(broken), EFail);
  EXPECT_EQ(broken.Filter.Count(), 1);
  EXPECT_EQ(broken.FileName, "/data/re\tport.vt2");
  ui::NoDialogs = 0;
}

}  // namespace
}  // namespace ventrolo
