#include "controls/forms/dialog_form.h"

#include <gtest/gtest.h>

#include "base/prompt.h"
#include "base/settings_values.h"
#include "controls/forms/history_combo_box.h"
#include "controls/forms/input_history.h"
#include "owl/help_routing.h"
#include "platform/ui/application.h"
#include "platform/ui/window.h"
#include "support/window_input.h"

namespace ventrolo {
namespace {

class TMyDlg : public TQORDialog {
 public:
  TMyDlg() {
    ui::Application::Initialize();
    SetBounds(TRect{100, 100, 400, 300});
    SetText("Reaction");
    edit = new TQOREdit(this);
    edit->SetParent(this);
    edit->SetBounds(TRect{10, 10, 110, 32});
    edit->SetValidatorType(TQORValidatorType::vtLongRange);
    edit->Validator().SuppressFill = false;
    static_cast<TQORLongRangeValidator&>(edit->Validator()).MaxValue = 100;
    combo = new TQORComboBox(this);
    combo->SetParent(this);
    combo->SetBounds(TRect{10, 40, 110, 62});
    combo->SetHistoryID("Dlg test");
    ok = AddButton(ui::kModalOk, TQORButtonKind::bkOK, 120);
    cancel = AddButton(ui::kModalCancel, TQORButtonKind::bkCancel, 200);
    help = AddButton(ui::kModalNone, TQORButtonKind::bkHelp, 280);
  }
  static const ui::MessageClass& StaticClass() {
    static const ui::MessageClass kClass("TMyDlg", &TQORDialog::StaticClass());
    return kClass;
  }
  const ui::MessageClass& Class() const override { return StaticClass(); }
  void TransferData(bool toControls) override { (toControls ? into : outOf)++; }

  TQORButton* AddButton(ui::ModalResult result, TQORButtonKind kind, int left) {
    auto* button = new TQORButton(this);
    button->SetParent(this);
    button->SetModalResult(result);
    button->SetKind(kind);
    button->SetBounds(TRect{left, 200, left + 75, 225});
    return button;
  }
  void PostOk() {
    const ui::WindowHandle own = Handle();
    const ui::WindowHandle button = ok->Handle();
    ui::PostCall(own, [own, button] { test::Notify(own, button); });
  }

  TQOREdit* edit;
  TQORComboBox* combo;
  TQORButton *ok, *cancel, *help;
  int into = 0, outOf = 0;
};

struct BoxCatcher {
  BoxCatcher() {
    previous = SetMessageBoxFunc([this](WindowId, std::string_view text, std::string_view caption, std::uint32_t) {
      texts.emplace_back(text);
      captions.emplace_back(caption);
      return mb::kIdOk;
    });
  }
  ~BoxCatcher() { SetMessageBoxFunc(previous); }
  MessageBoxRoutine previous;
  std::vector<std::string> texts, captions;
};

TEST(DialogForm, OkValidatesSavesHistoryAndTransfers) {
  TMyDlg dialog;
  dialog.edit->SetText("50");
  dialog.combo->SetText("toluene");
  dialog.PostOk();
  EXPECT_EQ(dialog.ShowModal(), ui::kModalOk);
  EXPECT_EQ(dialog.into, 1);
  EXPECT_EQ(dialog.outOf, 1);
  EXPECT_EQ(TQORInputHistory::GetLast("Dlg test"), "toluene");
  EXPECT_FALSE(dialog.help->Visible());  // no help context and no help file
}

TEST(DialogForm, InvalidValueKeepsItOpenAndEscapeCancels) {
  BoxCatcher boxes;
  TMyDlg dialog;
  dialog.edit->SetText("500");
  dialog.PostOk();
  ui::PostCall(dialog.Handle(), [&dialog] { static_cast<ui::Form&>(dialog).DialogKey(ui::key::kEscape); });
  EXPECT_EQ(dialog.ShowModal(), ui::kModalCancel);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Invalid value \"500\"");
  EXPECT_EQ(boxes.captions[0], "Reaction");
  EXPECT_EQ(dialog.outOf, 0);
}

TEST(DialogForm, OkDoesNothingWhenShownModeless) {
  TMyDlg dialog;
  dialog.edit->SetText("5");
  dialog.Show();
  test::Notify(dialog.Handle(), dialog.ok->Handle());
  EXPECT_EQ(dialog.GetModalResult(), ui::kModalNone);
  EXPECT_EQ(dialog.OkButton(), dialog.ok);
  EXPECT_EQ(dialog.CancelButton(), dialog.cancel);
}

TEST(DialogForm, PlacementIsKeptPerClass) {
  const std::string key = std::string(kDialogsKey) + "TMyDlg";
  {
    TMyDlg dialog;
    EXPECT_EQ(dialog.GetSettingsKey(), key);
    dialog.Handle();
    dialog.SetBounds(TRect{150, 120, 470, 360});
    dialog.SavePlacement();
  }
  TRect stored;
  ASSERT_TRUE(UserRegReadRect(key, "Bounds", stored));
  EXPECT_EQ(stored.Width(), 320);

  TMyDlg sizeable;
  sizeable.Handle();
  sizeable.RestorePlacement();
  EXPECT_EQ(sizeable.Bounds().Width(), 320);

  TMyDlg fixed;
  fixed.SetBorder(ui::BorderStyle::Dialog);
  fixed.Handle();
  const int designWidth = fixed.Bounds().Width();
  fixed.RestorePlacement();
  EXPECT_EQ(fixed.Bounds().Width(), designWidth);
  EXPECT_EQ(fixed.Bounds().Left, stored.Left);
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

TEST(DialogForm, HelpButtonOpensTheFormsHelpOnly) {
  SetHelpFile("reactions.chm");
  std::vector<std::uintptr_t> contexts;
  WinHelpRoutine previous =
      SetWinHelpFunc([&](WindowId, const std::filesystem::path&, std::uint32_t, std::uintptr_t data) {
        contexts.push_back(data);
        return true;
      });
  TMyDlg dialog;
  dialog.SetHelpContext(4711);
  dialog.SetupDialogButtons();
  EXPECT_TRUE(dialog.help->Visible());
  bool clicked = false;
  dialog.help->onClick = [&] { clicked = true; };
  dialog.help->Click();
  // The frame asks with the Help command when F1 was pressed in the dialog.
  test::RunCommand(dialog.Handle(), 9);
  SetWinHelpFunc(previous);
  SetHelpFile({});
  ASSERT_EQ(contexts.size(), 2u);
  EXPECT_EQ(contexts[0], 4711u);
  EXPECT_EQ(contexts[1], 4711u);
  EXPECT_FALSE(clicked);
}

}  // namespace
}  // namespace ventrolo
