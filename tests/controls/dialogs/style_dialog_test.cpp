#include "controls/dialogs/style_dialog.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>

#include "base/mem_stream.h"
#include "platform/ui/application.h"
#include "screen/look/menu_items.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

TOffice2007StyleParams Look(std::string_view resource) {
  TOffice2007StyleParams set;
  EXPECT_TRUE(set.LoadFromResource(resource));
  return set;
}

void WriteLook(const std::filesystem::path& file, const TOffice2007StyleParams& set) {
  TMemStream stream;
  set.WriteTo(stream);
  stream.SeekTo(0);
  test::WriteFile(file, stream.ReadBytes(static_cast<std::size_t>(stream.GetSize())));
}

/// An installation's list: blue, grey, an unnamed blue, a second "Blue" that is grey, and a missing file.
class StyleDialog : public testing::Test {
 protected:
  void SetUp() override {
    WriteLook(folder / "blue.bin", blue);
    WriteLook(folder / "grey.bin", grey);
    test::WriteFile(list, "[Styles]\nBlue=blue.bin\nGrey= grey.bin \n=blue.bin\nBlue=grey.bin\nBroken=gone.bin\n");
  }

  test::Sandbox sandbox;
  test::TempFolder folder;
  std::filesystem::path list = folder / "qorstyles.ini";
  TOffice2007StyleParams blue = Look(kBlueStyleResource);
  TOffice2007StyleParams grey = Look(kGreyStyleResource);
};

TEST_F(StyleDialog, TheListHoldsThePlainLookTheListedOnesAndTheOneInUse) {
  const TStyleConfigurator listed(&blue, list);
  const std::vector<std::string> expected{std::string(kPlainLookName), "Blue", "Grey",
                                          "Look of " + (folder / "blue.bin").string(), "Blue"};
  ASSERT_EQ(listed.Count(), static_cast<int>(expected.size())) << "the missing file is left out";
  for (int index = 0; index < listed.Count(); ++index) EXPECT_EQ(listed.Name(index), expected[index]);
  EXPECT_EQ(listed.Style(kPlainLookName), nullptr);
  ASSERT_NE(listed.Style("Blue"), nullptr);
  EXPECT_TRUE(listed.Style("Blue")->SameAs(grey)) << "both entries of a name show its later line";

  // A look in use that no entry shows is offered last; the plain look in use adds nothing.
  const TOffice2007StyleParams plainDefault = Look(kDefaultStyleResource);
  const TStyleConfigurator unlisted(&plainDefault, list);
  EXPECT_EQ(unlisted.Count(), listed.Count() + 1);
  EXPECT_EQ(unlisted.Name(unlisted.Count() - 1), kLookInUseName);
  EXPECT_EQ(TStyleConfigurator(nullptr, list).Count(), listed.Count());
  EXPECT_EQ(TStyleConfigurator(nullptr, folder / "none.ini").Count(), 1);
}

TEST_F(StyleDialog, PreviewShowsALookAndCancelGivesTheOldOneBack) {
  ui::Application::Initialize();
  ASSERT_TRUE(grey.SaveStyleBin());
  TStylerParams gradient;
  gradient.Kind = TStylerKind::Gradient;
  gradient.Save();

  TSetupStyleDlg dialog({}, list);
  // Grey is in use: the last entry that shows it is chosen.
  EXPECT_EQ(dialog.Themes()->currentRow(), 4);

  dialog.Themes()->setCurrentRow(0);
  dialog.Preview();
  EXPECT_EQ(TStylerParams().Kind, TStylerKind::System);
  dialog.Themes()->setCurrentRow(3);
  dialog.Preview();
  EXPECT_EQ(TStylerParams().Kind, TStylerKind::Gradient);
  EXPECT_TRUE(TOffice2007StyleParams::CreateNamed(StyleBinPath()).SameAs(blue));

  dialog.reject();
  EXPECT_EQ(TStylerParams().Kind, TStylerKind::Gradient);
  EXPECT_TRUE(TOffice2007StyleParams::CreateNamed(StyleBinPath()).SameAs(grey));
}

TEST_F(StyleDialog, OkKeepsTheChosenLookAndNeedsAChoice) {
  ui::Application::Initialize();
  TSetupStyleDlg dialog({}, list);
  dialog.Themes()->setCurrentRow(-1);
  EXPECT_FALSE(dialog.Validate());
  dialog.Themes()->setCurrentRow(1);
  EXPECT_TRUE(dialog.Validate());
  // OK keeps the look; Preview stands below OK and Cancel.
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->buttons().size(), 2);
  ASSERT_NE(dialog.findChild<QPushButton*>("preview"), nullptr);
  box->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(TStylerParams().Kind, TStylerKind::Gradient);
  EXPECT_TRUE(TOffice2007StyleParams::CreateNamed(StyleBinPath()).SameAs(grey));
}

TEST(StyleMenuItem, FollowsASeparatorOnlyAfterOtherEntries) {
  std::unique_ptr<TQORMenuItem> empty = TQORMenuItem::CreateEx("Programs", nullptr, kMfPopup, 0);
  AddStyleMenuItem(empty.get());
  ASSERT_EQ(empty->Count(), 1);
  EXPECT_EQ(empty->Item(0)->Command(), kStyleDialogCommand);
  AddStyleMenuItem(empty.get());
  ASSERT_EQ(empty->Count(), 3);
  EXPECT_TRUE(empty->Item(1)->IsSeparator());
  AddStyleMenuItem(nullptr);
}

}  // namespace
}  // namespace ventrolo
