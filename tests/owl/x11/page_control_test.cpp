#include <gtest/gtest.h>

#include "owl/button_wrappers.h"
#include "owl/edit_wrappers.h"
#include "owl/owl_application.h"
#include "owl/page_control_object.h"
#include "owl/tab_sheet_object.h"
#include "owl/window.h"
#include "support/apply_sheet.h"
#include "x11_server.h"

namespace ventrolo::test {
namespace {

constexpr int kSheets = 3;

/// A window with a page control of three sheets, each with two edits; the last sheet has a button.
class Pages : public TWindow {
 public:
  Pages() : TWindow(nullptr, "Pages") {
    SetBounds(ui::RectOfSize(80, 80, 420, 300));
    control = new TOWLPageControl(this, 10, ui::RectOfSize(10, 10, 395, 245));
    const char* captions[kSheets] = {"&Atoms", "&Bonds", "&Text"};
    for (int index = 0; index < kSheets; ++index) {
      auto* sheet = index == kSheets - 1 ? new ApplySheet(this) : new TOWLTabSheet(this);
      sheet->SetText(captions[index]);
      sheet->SetPageControl(control);
      for (int row = 0; row < 2; ++row) {
        const std::int32_t id = 100 + 10 * index + row;
        edits[index][row] = new TOWLEdit(sheet, id, "", ui::RectOfSize(20, 20 + 40 * row, 200, 26), 40);
      }
      sheets[index] = sheet;
    }
    new TOWLButton(sheets[2], kApplyId, "A&pply", ui::RectOfSize(20, 120, 90, 30), false);
  }
  ApplySheet& Last() { return *static_cast<ApplySheet*>(sheets[kSheets - 1]); }

  TOWLPageControl* control;
  TOWLTabSheet* sheets[kSheets];
  TOWLEdit* edits[kSheets][2];
};

class PageControlOnX11 : public testing::Test {
 protected:
  void SetUp() override {
    VENTROLO_NEED_X11();
    application_ = TOWLApplication::Create("Page control test");
    pages_ = new Pages;
    application_->SetMainWindow(pages_);
    ASSERT_TRUE(pages_->CreateElement());
    pages_->Show();
    ASSERT_TRUE(PumpUntil([this] { return ui::ActiveWindow() == pages_->HandleIfAllocated(); }));
    PumpFor(std::chrono::milliseconds(100));
  }
  void TearDown() override { application_.reset(); }

  bool Focused(ui::WinControl* control) {
    return PumpUntil([control] { return control->Focused(); });
  }
  bool Key(const std::string& keys) { return SendInput({"key", "--delay", "60", keys}); }
  bool ClickTab(ui::TabSheet* sheet) {
    const TRect tab = pages_->control->TabRect(sheet);
    if (tab.IsEmpty()) return false;
    const TPoint middle{tab.Left + tab.Width() / 2, tab.Top + tab.Height() / 2};
    return SendInput(MouseTo(pages_->control->Handle(), middle)) && SendInput({"click", "1"});
  }
  static void Shot(const std::string& name) {
    PumpFor(std::chrono::milliseconds(200));
    Screenshot(name);
  }
  bool Shows(ui::TabSheet* sheet) {
    return PumpUntil([this, sheet] { return pages_->control->ActivePage() == sheet && sheet->Showing(); });
  }

  std::unique_ptr<TOWLApplication> application_;
  Pages* pages_ = nullptr;
};

TEST_F(PageControlOnX11, CtrlTabSwitchesSheetsAndTabWalksEachSheetsControls) {
  Pages& pages = *pages_;
  ASSERT_TRUE(Shows(pages.sheets[0]));
  pages.edits[0][0]->SetFocus();
  ASSERT_TRUE(Focused(pages.edits[0][0]));
  Shot("page_control_atoms");
  ASSERT_TRUE(Key("Tab"));
  EXPECT_TRUE(Focused(pages.edits[0][1]));
  ASSERT_TRUE(Key("shift+Tab"));
  EXPECT_TRUE(Focused(pages.edits[0][0]));

  // Ctrl+Tab goes to the next sheet and its first control; Tab stays among that sheet's controls.
  ASSERT_TRUE(Key("ctrl+Tab"));
  EXPECT_TRUE(Shows(pages.sheets[1]));
  EXPECT_FALSE(pages.sheets[0]->Showing());
  EXPECT_TRUE(Focused(pages.edits[1][0]));
  ASSERT_TRUE(Key("Tab"));
  EXPECT_TRUE(Focused(pages.edits[1][1]));
  ASSERT_TRUE(Key("ctrl+Tab"));
  EXPECT_TRUE(Shows(pages.sheets[2]));
  ASSERT_TRUE(Key("ctrl+Tab"));
  EXPECT_TRUE(Shows(pages.sheets[0]));  // round to the first
  ASSERT_TRUE(Key("ctrl+shift+Tab"));
  EXPECT_TRUE(Shows(pages.sheets[2]));  // and back round to the last
  EXPECT_TRUE(Focused(pages.edits[2][0]));
  ASSERT_TRUE(Key("ctrl+shift+Tab"));
  EXPECT_TRUE(Shows(pages.sheets[1]));
  ASSERT_TRUE(SendInput({"type", "--delay", "20", "C=O"}));
  EXPECT_TRUE(PumpUntil([&pages] { return pages.edits[1][0]->Text() == "C=O"; }));
}

TEST_F(PageControlOnX11, AClickOnATabShowsItsSheetWhoseButtonReachesTheWindow) {
  Pages& pages = *pages_;
  ASSERT_TRUE(ClickTab(pages.sheets[2]));
  EXPECT_TRUE(Shows(pages.sheets[2]));
  Shot("page_control_text");
  auto* apply = dynamic_cast<ui::WinControl*>(pages.sheets[2]->ChildWithId(kApplyId));
  ASSERT_NE(apply, nullptr);
  ASSERT_TRUE(SendInput(MouseTo(apply->Handle(), {20, 10})));
  ASSERT_TRUE(SendInput({"click", "1"}));
  EXPECT_TRUE(PumpUntil([&pages] { return pages.Last().applied == 1; }));
  ASSERT_TRUE(ClickTab(pages.sheets[1]));
  EXPECT_TRUE(Shows(pages.sheets[1]));
}

TEST_F(PageControlOnX11, SheetsAddedAndRemovedWhileShownTakeAndGiveUpTheirTabs) {
  Pages& pages = *pages_;
  auto* added = new TOWLTabSheet(&pages);
  added->SetText("&Spectra");
  auto* field = new TOWLEdit(added, 200, "", ui::RectOfSize(20, 20, 200, 26), 40);
  added->SetPageControl(pages.control);
  ASSERT_TRUE(added->CreateElement());
  EXPECT_EQ(pages.control->PageCount(), kSheets + 1);
  PumpFor(std::chrono::milliseconds(100));
  ASSERT_TRUE(ClickTab(added));
  EXPECT_TRUE(Shows(added));
  Shot("page_control_added");
  field->SetFocus();
  ASSERT_TRUE(Focused(field));
  ASSERT_TRUE(Key("ctrl+Tab"));
  EXPECT_TRUE(Shows(pages.sheets[0]));  // the new last sheet leads round to the first

  // The shown sheet removed: the one after it shows, with the focus on its first control.
  pages.control->SetActivePage(pages.sheets[1]);
  pages.edits[1][1]->SetFocus();
  ASSERT_TRUE(Focused(pages.edits[1][1]));
  delete pages.sheets[1];
  EXPECT_EQ(pages.control->PageCount(), kSheets);
  EXPECT_TRUE(Shows(pages.sheets[2]));
  EXPECT_TRUE(Focused(pages.edits[2][0]));
  PumpFor(std::chrono::milliseconds(100));
  Shot("page_control_removed");
  ASSERT_TRUE(Key("ctrl+Tab"));
  EXPECT_TRUE(Shows(added));
  EXPECT_TRUE(ClickTab(pages.sheets[0]));
  EXPECT_TRUE(Shows(pages.sheets[0]));
}

}  // namespace
}  // namespace ventrolo::test
