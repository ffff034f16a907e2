#include "owl/page_control_object.h"

#include <gtest/gtest.h>

#include <memory>

#include "owl/button_wrappers.h"
#include "owl/dialog.h"
#include "owl/edit_wrappers.h"
#include "owl/tab_sheet_object.h"
#include "owl_fixture.h"
#include "support/apply_sheet.h"
#include "support/window_input.h"
#include "template_block.h"

namespace ventrolo {
namespace {

using test::ApplySheet;
using test::kApplyId;
using test::TemplateBlock;
using namespace ui;

constexpr std::uint32_t kChildVisible = test::kStoredChild | test::kStoredVisible;

/// A child page with a caption: an edit and three radio buttons in a group box, the last one checked.
TemplateBlock SheetTemplate() {
  TemplateBlock block;
  block.Header(test::kStoredChild | test::kStoredCaption, 5, 0, 0, 180, 100).Ordinal(0).Ordinal(0).Text("&Layout");
  block.Control(kChildVisible | test::kStoredTabStop | test::kStoredBorder, {5, 5, 100, 12, 101}, test::kEditClass, "");
  block.SizeGroup();
  return block;
}

constexpr std::uint16_t kRefreshCommand = 500;

/// A dialog that counts a command.
class CommandDialog : public TDialog {
 public:
  CommandDialog() : TDialog(kTitled, nullptr, "Commands") {
    Commands().Add(kRefreshCommand, [this](CommandId) { ++refreshed; });
  }
  int refreshed = 0;
};

class PageControlTest : public test::OwlTest {
 protected:
  /// A dialog with a page control of three sheets "One", "Two" and "Three".
  void MakePages() {
    dialog = std::make_unique<TDialog>(kTitled, nullptr, "Pages");
    pages = new TOWLPageControl(dialog.get());
    pages->SetBounds(RectOfSize(10, 10, 300, 200));
    for (const char* caption : {"One", "Two", "Three"}) {
      auto* sheet = new TOWLTabSheet(dialog.get());
      sheet->SetText(caption);
      sheet->SetPageControl(pages);
      sheets.push_back(sheet);
    }
  }

  std::unique_ptr<TDialog> dialog;
  TOWLPageControl* pages = nullptr;
  std::vector<TOWLTabSheet*> sheets;
};

TEST_F(PageControlTest, ASheetNeedsAWindowObjectParent) {
  Form plain(nullptr);
  try {
    TOWLTabSheet refused(&plain);
    FAIL() << "a plain form cannot hold a tab sheet object";
  } catch (const EOWLError& error) {
    EXPECT_EQ(std::string(error.what()),
              "AParent for TOWLTabSheet [ID: 0] is not an OWL-like window "
              "[Form => WinControl => Control => Component]");
  }
  EXPECT_THROW(TOWLPageControl(static_cast<Component*>(nullptr)), EOWLError);
  try {
    TOWLPageControl refused(static_cast<Component*>(nullptr));
  } catch (const EOWLError& error) {
    EXPECT_EQ(std::string(error.what()), "AParent for TOWLPageControl [ID: 0] is not an OWL-like window [nil]");
  }

  TDialog dialog(kTitled, nullptr, "Sheets");
  auto* sheet = new TOWLTabSheet(&dialog);
  EXPECT_EQ(dialog.ChildWithId(0), sheet);
  EXPECT_EQ(sheet->Width(), 100);
  EXPECT_EQ(sheet->Height(), 100);
  EXPECT_TRUE(sheet->IsFlagSet(kWbAutoCreate | kWbWindowObject));
  EXPECT_TRUE(sheet->GetStyle().IsChild());
  // Only a windowed owner makes the sheet its child.
  Component holder(nullptr);
  TOWLTabSheet owned(&holder);
  EXPECT_EQ(owned.GetParentWindow(), nullptr);
  EXPECT_FALSE(owned.IsFlagSet(kWbWindowObject));
}

TEST_F(PageControlTest, ATemplateSheetKeepsItsTabHiddenUntilSetUpAndArrangesItsControls) {
  TDialog dialog(kTitled, nullptr, "Template page");
  auto reader = TDialogResourceReader::FromBlock(SheetTemplate().View());
  auto* sheet = new TOWLTabSheet(&dialog, *reader);
  EXPECT_EQ(sheet->Text(), "&Layout");
  EXPECT_EQ(dialog.ChildAt(0), sheet);
  EXPECT_TRUE(sheet->IsFlagSet(kWbKeyboardHandler | kWbAutoCreate | kWbWindowObject));
  for (const FrameOption gone :
       {FrameOption::Caption, FrameOption::Border, FrameOption::DialogFrame, FrameOption::Visible})
    EXPECT_FALSE(sheet->GetStyle().Has(gone));
  EXPECT_FALSE(sheet->TabVisible());

  auto* small = TOWLRadioButton::AdoptRadioButton(sheet, 103);
  auto* large = TOWLRadioButton::AdoptRadioButton(sheet, 105);
  large->SetChecked(true);
  auto* group = DialogChildById(sheet, 102);
  ASSERT_TRUE(dialog.CreateElement());
  EXPECT_TRUE(sheet->IsSetUp());
  EXPECT_TRUE(sheet->TabVisible());
  EXPECT_TRUE(large->TabStop());
  EXPECT_FALSE(small->TabStop());
  EXPECT_FALSE(dynamic_cast<WinControl*>(DialogChildById(sheet, 104))->TabStop());
  EXPECT_EQ(sheet->Controls().front(), group);  // behind the buttons it frames

  // A template that is not there leaves an empty sheet that still takes part as a window object.
  TDialogResourceReader missing(TResId::Named("NoSuchPage"));
  auto* empty = new TOWLTabSheet(&dialog, missing);
  EXPECT_TRUE(empty->Controls().empty());
  EXPECT_EQ(dialog.IndexOfChild(empty), 2);  // counted from 1
}

TEST_F(PageControlTest, SheetsJoinThePageControlAndSwitchRoundInBothDirections) {
  MakePages();
  EXPECT_EQ(pages->PageCount(), 3);
  EXPECT_EQ(dialog->ChildWithId(0), pages);
  EXPECT_EQ(pages->IndexOfChild(sheets[0]), 1);
  EXPECT_EQ(pages->IndexOfChild(sheets[2]), 3);
  EXPECT_EQ(sheets[1]->GetPageControl(), pages);
  EXPECT_EQ(sheets[1]->PageIndex(), 1);
  ASSERT_TRUE(dialog->CreateElement());
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
  EXPECT_TRUE(sheets[0]->Visible());
  EXPECT_FALSE(sheets[1]->Visible());
  const TRect page = pages->PageRect();
  EXPECT_GT(page.Top, 0);
  EXPECT_EQ(sheets[2]->Bounds(), page);
  EXPECT_GT(page.Bottom, page.Top);
  EXPECT_LE(page.Bottom, 200);

  const int order[] = {1, 2, 0, 2, 1, 0};
  for (int step = 0; step < 6; ++step) {
    ASSERT_TRUE(pages->SelectNextPage(step < 3));
    EXPECT_EQ(pages->ActivePageIndex(), order[step]) << "step " << step;
  }
  // A hidden tab is passed over and cannot be selected.
  sheets[1]->SetTabVisible(false);
  EXPECT_FALSE(pages->SetActivePage(sheets[1]));
  pages->SelectNextPage(true);
  EXPECT_EQ(pages->ActivePage(), sheets[2]);
  // The user's click arrives as the position among the visible tabs.
  pages->SelectTab(0);
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
  pages->SelectTab(7);
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
}

TEST_F(PageControlTest, SheetsAddedAndRemovedAtRunTimeKeepOnePageShown) {
  MakePages();
  dialog->CreateElement();
  pages->SetActivePage(sheets[1]);
  delete sheets[1];  // the page that followed takes its place
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->ActivePage(), sheets[2]);
  EXPECT_EQ(pages->IndexOfChild(sheets[2]), 2);
  EXPECT_TRUE(sheets[2]->Visible());
  delete sheets[2];  // at the end the one before it does
  EXPECT_EQ(pages->ActivePage(), sheets[0]);

  auto* added = new TOWLTabSheet(dialog.get());
  added->SetText("Four");
  auto* field = new TOWLEdit(added, 40, "", RectOfSize(5, 5, 100, 22), 20);
  added->SetPageControl(pages);
  added->CreateElement();
  EXPECT_TRUE(added->TabVisible());
  EXPECT_TRUE(field->HandleAllocated());
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_TRUE(pages->SetActivePage(added));
  EXPECT_FALSE(sheets[0]->Visible());

  // Taken out of the page control the sheet leaves its child list too.
  added->SetPageControl(nullptr);
  EXPECT_EQ(pages->PageCount(), 1);
  EXPECT_EQ(pages->IndexOfChild(added), 0);
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
  delete added;
  delete pages;  // the sheets it held go with it
  EXPECT_EQ(dialog->ChildAt(0), nullptr);
}

TEST_F(PageControlTest, ASheetHearsItsControlsAndPassesCommandsUpToTheDialog) {
  CommandDialog dialog;
  auto* pages = new TOWLPageControl(&dialog);
  auto* sheet = new ApplySheet(&dialog);
  sheet->SetPageControl(pages);
  auto* apply = new TOWLButton(sheet, kApplyId, "Apply", RectOfSize(5, 5, 75, 25), false);
  ASSERT_TRUE(dialog.CreateElement());
  test::Notify(sheet->Handle(), apply->Handle());
  EXPECT_EQ(sheet->applied, 1);
  EXPECT_EQ(dialog.refreshed, 0);
  // A command of no control goes from the sheet through the page control to the dialog.
  test::RunCommand(sheet->Handle(), kRefreshCommand);
  EXPECT_EQ(dialog.refreshed, 1);
  EXPECT_EQ(sheet->applied, 1);
}

TEST_F(PageControlTest, ASheetFromAResourceIDStandsInForTheParentsControl) {
  TDialog dialog(kTitled, nullptr, "Stand-in");
  auto* old = new TOWLTabSheet(&dialog, 55, RectOfSize(4, 4, 120, 80));
  old->SetText("Old page");
  auto* standIn = new TOWLTabSheet(kFromResource, &dialog, 55);
  EXPECT_EQ(dialog.ChildWithId(55), standIn);
  EXPECT_EQ(standIn->Text(), "Old page");
  // In a page control the stand-in takes the old sheet's place and selection.
  auto* pages = new TOWLPageControl(&dialog);
  auto* first = new TOWLTabSheet(&dialog, 60, RectOfSize(0, 0, 100, 100));
  auto* second = new TOWLTabSheet(&dialog);
  first->SetPageControl(pages);
  second->SetPageControl(pages);
  auto* replaced = new TOWLTabSheet(kFromResource, pages, 60);
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->Page(0), replaced);
  EXPECT_EQ(pages->Page(1), second);
  ASSERT_TRUE(dialog.CreateElement());
  EXPECT_EQ(pages->ActivePage(), replaced);
  EXPECT_EQ(replaced->GetPageControl(), pages);
  EXPECT_EQ(pages->ChildWithId(60), replaced);

  auto* bound = new TOWLTabSheet(kFromResource, &dialog, 56);
  EXPECT_TRUE(bound->IsFlagSet(kWbFromResource));
  EXPECT_EQ(bound->GetStyle(), WindowFrame(FrameKind::Child, {FrameOption::Visible}));
}

}  // namespace
}  // namespace ventrolo
