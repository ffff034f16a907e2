#include "controls/dialogs/style_editor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <cstdlib>

#include "platform/ui/application.h"
#include "platform/ui/colour_button.h"
#include "screen/look/style_params.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

class StyleEditor : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    TOffice2007StyleParams grey;
    ASSERT_TRUE(grey.LoadFromResource(kGreyStyleResource));
    ASSERT_TRUE(grey.SaveStyleBin());
    TStylerParams gradient;
    gradient.Kind = TStylerKind::Gradient;
    gradient.Save();
    found = grey;
  }

  test::Sandbox sandbox;
  test::TempFolder folder;
  TOffice2007StyleParams found;
};

TEST_F(StyleEditor, TheDirectionOfATwoPartElementGoesToBothPartsAndTheDesktopLookLocksTheGradients) {
  TStyleDlgHelper helper;
  TStyleEditState state(helper);
  state.SetElement(3);
  state.SetTwoParts(true);
  state.SetDirection(kGradientVertical);
  EXPECT_EQ(state.Gradient().Half[0].Direction, kGradientVertical);
  EXPECT_EQ(state.Gradient().Half[1].Direction, kGradientVertical);
  EXPECT_TRUE(state.SecondPartEditable());
  state.SetTwoParts(false);
  EXPECT_FALSE(state.SecondPartEditable());
  state.SetUsual(true);
  EXPECT_FALSE(state.GradientEditable());
  EXPECT_TRUE(state.CanApply()) << "the edited look differs from the saved one";
}

TEST_F(StyleEditor, ApplyThenCancelGivesBackTheLookFoundAndLoadingKeepsTheChoices) {
  TStyleEditDlg dialog;
  TStyleEditState& state = dialog.State();
  state.SetElement(5);
  state.SetColourKey(7);
  state.SetKeyColour(0x123456);
  dialog.Apply();
  EXPECT_EQ(TOffice2007StyleParams::CreateNamed(StyleBinPath()).Colors[7], 0x123456u);
  EXPECT_FALSE(state.CanApply());
  const std::filesystem::path saved = folder / "mine.bin";
  ASSERT_TRUE(state.SaveFile(saved));
  state.SetKeyColour(0);
  ASSERT_TRUE(state.LoadFile(saved));
  EXPECT_EQ(state.KeyColour(), 0x123456u);
  EXPECT_EQ(state.Element(), 5u);
  EXPECT_EQ(state.ColourKey(), 7u);
  EXPECT_FALSE(state.LoadFile(folder / "missing.bin"));
  dialog.reject();
  EXPECT_TRUE(TOffice2007StyleParams::CreateNamed(StyleBinPath()).SameAs(found));
}

// The fields edit the state they show: the element list shows its gradient, a colour button's choice lands in
// its part, and the desktop look disables every gradient field and button but leaves Apply to the edits.
TEST_F(StyleEditor, TheFieldsEditTheElementTheyShowAndTheDesktopLookDisablesThem) {
  TStyleEditDlg dialog;
  auto* element = dialog.findChild<QComboBox*>(QStringLiteral("element"));
  auto* usual = dialog.findChild<QCheckBox*>(QStringLiteral("usual"));
  auto* twoParts = dialog.findChild<QCheckBox*>(QStringLiteral("twoParts"));
  auto* secondTo = dialog.findChild<ui::ColourButton*>(QStringLiteral("secondTo"));
  auto* apply = dialog.findChild<QPushButton*>(QStringLiteral("apply"));
  auto* grey = dialog.findChild<QPushButton*>(QStringLiteral("grey"));
  ASSERT_TRUE(element && usual && twoParts && secondTo && apply && grey);
  EXPECT_EQ(element->count(), static_cast<int>(kStyleElementCount));
  EXPECT_FALSE(apply->isEnabled());
  element->setCurrentIndex(4);
  EXPECT_EQ(dialog.State().Element(), 4u);
  twoParts->click();
  ASSERT_TRUE(secondTo->isEnabled());
  secondTo->Choose(0x00A0B0C0);
  EXPECT_EQ(dialog.State().Gradient().Half[1].To, 0x00A0B0C0u);
  EXPECT_EQ(secondTo->toolTip(), QStringLiteral("192:176:160")) << "the values stand on the swatch";
  EXPECT_TRUE(apply->isEnabled());
  usual->click();
  EXPECT_TRUE(dialog.State().Usual());
  EXPECT_FALSE(element->isEnabled());
  EXPECT_FALSE(secondTo->isEnabled());
  EXPECT_FALSE(grey->isEnabled());
  EXPECT_TRUE(apply->isEnabled());
  dialog.reject();
}

TEST_F(StyleEditor, ClosingByTheTitleBarAfterApplyGivesBackTheLookFound) {
  TStyleEditDlg dialog;
  dialog.State().SetKeyColour(0x654321);
  dialog.Apply();
  ASSERT_EQ(TOffice2007StyleParams::CreateNamed(StyleBinPath()).Colors[0], 0x654321u);
  dialog.show();
  dialog.close();
  EXPECT_TRUE(TOffice2007StyleParams::CreateNamed(StyleBinPath()).SameAs(found));
}

TEST_F(StyleEditor, ALookAtTheEditorWithTheValuesOnItsSwatches) {
  const char* shots = std::getenv("VENTROLO_SCREENSHOTS");
  if (shots == nullptr) GTEST_SKIP() << "VENTROLO_SCREENSHOTS names no folder";
  TStyleEditDlg dialog;
  dialog.show();
  ui::Application::Instance()->ProcessMessages();
  EXPECT_TRUE(dialog.grab().save(QString::fromStdString(std::string(shots) + "/style_editor.png")));
  dialog.reject();
}

}  // namespace
}  // namespace ventrolo
