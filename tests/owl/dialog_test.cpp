#include "owl/dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/prompt.h"

#include "owl/edit_wrappers.h"
#include "owl/list_wrappers.h"
#include "owl/panel_object.h"
#include "owl/static_wrappers.h"
#include "owl_fixture.h"
#include "platform/ui/validators.h"
#include "template_block.h"

namespace ventrolo {
namespace {

using test::TemplateBlock;
using namespace ui;

constexpr std::uint32_t kDialogStyle = test::kStoredPopup | test::kStoredCaption | test::kStoredSystemMenu;
constexpr std::uint32_t kChildVisible = test::kStoredChild | test::kStoredVisible;

/// A dialog with a label and an edit, three radio buttons in a group box (the second checked later), a check
/// box, OK (default) and Cancel.
TemplateBlock ChoiceTemplate(std::uint16_t items = 9) {
  TemplateBlock block;
  block.Header(kDialogStyle, items, 0, 0, 200, 150).Ordinal(0).Ordinal(0).Text("Choose");
  block.Control(kChildVisible, {5, 5, 40, 10, 100}, test::kStaticClass, "&Name:");
  block.Control(kChildVisible | test::kStoredTabStop | test::kStoredBorder, {50, 5, 100, 12, 101}, test::kEditClass,
                "");
  block.SizeGroup();
  block.Control(kChildVisible | test::kStoredTabStop | test::kItemAutoCheckBox, {5, 90, 80, 10, 106},
                test::kButtonClass, "&Bold");
  block.Control(kChildVisible | test::kStoredTabStop | test::kItemDefaultPush, {60, 120, 50, 14, 1}, test::kButtonClass,
                "OK");
  block.Control(kChildVisible | test::kStoredTabStop, {120, 120, 50, 14, 2}, test::kButtonClass, "Cancel");
  return block;
}

class DialogTest : public test::OwlTest {};

TEST_F(DialogTest, ATemplateGivesOneWrapperPerItemLinkedAndArranged) {
  auto reader = TDialogResourceReader::FromBlock(ChoiceTemplate().View());
  TDialog dialog(nullptr, *reader);
  EXPECT_EQ(dialog.Text(), "Choose");
  EXPECT_TRUE(dialog.IsFlagSet(kWbKeyboardHandler));
  auto* label = dynamic_cast<TOWLStatic*>(DialogChildById(&dialog, 100));
  auto* edit = dynamic_cast<TOWLEdit*>(DialogChildById(&dialog, 101));
  auto* group = dynamic_cast<TOWLGroupBox*>(DialogChildById(&dialog, 102));
  ASSERT_TRUE(label && edit && group);
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_TRUE(edit->IsFlagSet(kWbFromTemplate));
  EXPECT_FALSE(edit->IsFlagSet(kWbWindowObject));
  EXPECT_EQ(dialog.ChildAt(0), nullptr);
  auto* medium = TOWLRadioButton::AdoptRadioButton(&dialog, 104);
  EXPECT_TRUE(medium->IsFlagSet(kWbWindowObject));
  EXPECT_THROW(TOWLButton::AdoptButton(&dialog, 106), EFail);
  EXPECT_THROW(TOWLButton::AdoptButton(&dialog, 999), ECreateDialog);

  ASSERT_TRUE(dialog.CreateElement());
  EXPECT_EQ(medium->Group(), group);
  EXPECT_EQ(group->AssociatedControl(), DialogChildById(&dialog, 103));
  EXPECT_EQ(dialog.Controls().front(), group);  // behind the controls it frames
  EXPECT_EQ(dialog.DefaultButtonId(), 1);
  dialog.SetDefaultButtonId(999);
  EXPECT_EQ(dialog.DefaultButtonId(), 1);
  dialog.SetDefaultButtonId(2);
  EXPECT_EQ(dialog.DefaultButtonId(), 2);
  EXPECT_FALSE(dialog.escapeCloses);
}

TEST_F(DialogTest, CheckingARadioButtonUnchecksOnlyItsGroupAndLeavesItTheTabStop) {
  auto reader = TDialogResourceReader::FromBlock(ChoiceTemplate().View());
  TDialog dialog(nullptr, *reader);
  dialog.CreateElement();
  auto* small = dynamic_cast<TOWLRadioButton*>(DialogChildById(&dialog, 103));
  auto* medium = dynamic_cast<TOWLRadioButton*>(DialogChildById(&dialog, 104));
  auto* large = dynamic_cast<TOWLRadioButton*>(DialogChildById(&dialog, 105));
  EXPECT_TRUE(small->TabStop());
  EXPECT_FALSE(medium->TabStop());
  medium->SetChecked(true);
  small->SetChecked(true);
  EXPECT_FALSE(medium->GetChecked());
  EXPECT_EQ(CheckStateOf(small->Handle()), CheckState::Checked);
  EXPECT_EQ(CheckStateOf(medium->Handle()), CheckState::Unchecked);
  ApplyRadioTabOrder(dialog);
  EXPECT_TRUE(small->TabStop());
  EXPECT_FALSE(large->TabStop());
}

TEST_F(DialogTest, AFifthItemOfUnknownClassEndsTheBuildQuietly) {
  TemplateBlock six;
  six.Header(kDialogStyle, 6, 0, 0, 100, 100).Ordinal(0).Ordinal(0).Text("Bad");
  for (std::uint16_t id = 1; id <= 4; ++id)
    six.Control(kChildVisible, {0, 0, 10, 10, static_cast<std::uint16_t>(300 + id)}, test::kStaticClass, "x");
  six.Item(kChildVisible, 0, 0, 10, 10, 305).Text("NoSuchClass").Text("").Word(0);
  six.Control(kChildVisible, {0, 0, 10, 10, 306}, test::kStaticClass, "y");
  auto sixReader = TDialogResourceReader::FromBlock(six.View());
  ASSERT_TRUE(sixReader->Loaded());
  TDialog dialog(nullptr, *sixReader);
  EXPECT_EQ(dialog.ControlCount(), 4);
  EXPECT_TRUE(dialog.IsFlagSet(kWbKeyboardHandler));
}

TEST_F(DialogTest, TextTransfersWriteNoMoreBytesThanTheyAnswer) {
  TDialog dialog(kTitled, nullptr, "Transfer");
  TOWLEdit edit(&dialog, 10, "abcdefghijkl", RectOfSize(0, 0, 100, 20), 10);
  TOWLStatic label(&dialog, 11, "Label text", RectOfSize(0, 30, 100, 20), 6);
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(edit.Transfer(reinterpret_cast<std::uint8_t*>(buffer), kTransferGetData), 10);
  EXPECT_STREQ(buffer, "abcdefghi");
  EXPECT_EQ(buffer[10], '#');
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(label.Transfer(reinterpret_cast<std::uint8_t*>(buffer), kTransferGetData), 6);
  EXPECT_STREQ(buffer, "Label");
  EXPECT_EQ(buffer[6], '#');
  label.SetTextLen(0);
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(label.Transfer(reinterpret_cast<std::uint8_t*>(buffer), kTransferGetData), 0);
  EXPECT_EQ(buffer[0], '#');
  std::strcpy(buffer, "new");
  edit.Transfer(reinterpret_cast<std::uint8_t*>(buffer), kTransferSetData);
  EXPECT_EQ(edit.Text(), "new");
}

TEST_F(DialogTest, ListAndComboOperationsAnswerMinusOneForNothing) {
  TDialog dialog(kTitled, nullptr, "Lists");
  TOWLListBox list(&dialog, 20, RectOfSize(0, 0, 100, 80));
  for (const char* text : {"a", "b", "c"}) list.AddString(text);
  EXPECT_EQ(list.InsertString("end", -1), 3);
  EXPECT_EQ(list.InsertString("beyond", 9), 4);
  EXPECT_EQ(list.InsertString("first", 0), 0);
  EXPECT_EQ(list.AddString(nullptr), -1);
  char buffer[8] = "keep";
  EXPECT_EQ(list.GetSelString(buffer, 7), -1);
  EXPECT_STREQ(buffer, "keep");
  TOWLComboBox combo(&dialog, 21, RectOfSize(0, 90, 100, 20), ComboStyle::DropDown, 20);
  combo.AddString("Benzene");
  combo.AddString("Toluene");
  combo.SetEditText("Tol");
  EXPECT_EQ(combo.Text(), "Tol");
  EXPECT_EQ(combo.SelectString("ben", -1), 0);
  EXPECT_EQ(combo.SelectString("xyz", -1), -1);
  const std::string longItem(300, 'x');
  combo.AddString(longItem.c_str());
  char item[256];
  EXPECT_THROW(combo.GetString(item, 2), EPCharError);
}

TEST_F(DialogTest, AValidatorKeepsTheDialogOpenWithTheFocusInTheField) {
  std::vector<std::string> texts;
  const MessageBoxRoutine previous =
      SetMessageBoxFunc([&](WindowId, std::string_view text, std::string_view, std::uint32_t) {
        texts.emplace_back(text);
        return mb::kIdOk;
      });
  TDialog dialog(kTitled, nullptr, "Valid");
  TOWLEdit edit(&dialog, 30, "42", RectOfSize(0, 0, 100, 20), 10);
  edit.SetValidator(std::make_unique<TRangeValidator>(1, 10));
  EXPECT_FALSE(dialog.CanClose());
  EXPECT_EQ(texts.size(), 1u);
  edit.SetEnabled(false);
  EXPECT_TRUE(dialog.CanClose());
  EXPECT_EQ(texts.size(), 1u);
  SetMessageBoxFunc(previous);
}

TEST_F(DialogTest, APanelIsAWindowObjectChildAndRefusesAPlainParent) {
  TDialog dialog(kTitled, nullptr, "Panels");
  auto* panel = new TOWLPanel(&dialog);
  EXPECT_EQ(dialog.ChildWithId(0), panel);
  EXPECT_EQ(panel->Width(), 100);
  auto* button = new TOWLButton(panel, 1, "OK", RectOfSize(5, 5, 75, 25), false);
  EXPECT_EQ(panel->ChildWithId(1), button);
  dialog.CreateElement();
  EXPECT_TRUE(button->Default());
  ui::Form plain(nullptr);
  try {
    TOWLPanel refused(&plain);
    FAIL() << "a plain form cannot hold a panel object";
  } catch (const EOWLError& error) {
    EXPECT_EQ(std::string(error.what()),
              "AParent for TOWLPanel [ID: 0] is not an OWL-like window [Form => WinControl => Control => Component]");
  }
  auto* standIn = new TPanelObject(kFromResource, &dialog, 77);
  EXPECT_TRUE(standIn->IsFlagSet(kWbFromResource));
}

}  // namespace
}  // namespace ventrolo
