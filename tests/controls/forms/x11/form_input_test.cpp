#include <gtest/gtest.h>

#include <thread>

#include "../../../owl/x11/x11_server.h"
#include "controls/forms/history_combo_box.h"
#include "controls/forms/input_history.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"

namespace ventrolo::test {
namespace {

/// A form with a number from 0 to 100 and a solvent with its input history, which OK keeps.
class SolventDlg : public ui::Form {
 public:
  SolventDlg() : ui::Form(nullptr) {
    SetText("Solvent");
    SetBorder(ui::BorderStyle::Sizeable);
    SetBounds(ui::RectOfSize(300, 200, 320, 160));
    amount = new TQOREdit(this);
    amount->SetParent(this);
    amount->SetBounds(ui::RectOfSize(10, 10, 120, 26));
    amount->SetUpDownVisible(true);
    auto& range = static_cast<TQORLongRangeValidator&>(amount->Validator());
    range.MinValue = 0;
    range.MaxValue = 100;
    solvent = new TQORComboBox(this);
    solvent->SetParent(this);
    solvent->SetBounds(ui::RectOfSize(10, 50, 200, 26));
    solvent->SetHistoryID("Solvent");
    ok = AddButton("OK", ui::kModalOk, 10);
    ok->SetDefault(true);
    ok->onClick = [this] { solvent->SaveHistory(); };
    AddButton("Cancel", ui::kModalCancel, 110)->SetCancel(true);
  }

  TQOREdit* amount;
  TQORComboBox* solvent;
  ui::Button* ok;

 private:
  ui::Button* AddButton(const char* text, ui::ModalResult result, int left) {
    auto* button = new ui::Button(this);
    button->SetText(text);
    button->SetModalResult(result);
    button->SetBounds(ui::RectOfSize(left, 100, 90, 30));
    button->SetParent(this);
    return button;
  }
};

/// Runs the form modally while the tool presses the keys, once the number has the focus.
int RunWithKeys(SolventDlg& dialog, const std::vector<std::vector<std::string>>& steps,
                const std::vector<std::string>& shots) {
  std::thread tool([&dialog, steps, shots] {
    for (int wait = 0; wait < 100 && !dialog.amount->Focused(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The toolkit's focus comes before the X server's: let the server follow before the first key.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (std::size_t i = 0; i < steps.size(); ++i) {
      std::vector<std::string> arguments{"key", "--delay", "80"};
      arguments.insert(arguments.end(), steps[i].begin(), steps[i].end());
      SendInput(arguments);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (i < shots.size() && !shots[i].empty()) Screenshot(shots[i]);
    }
  });
  dialog.SetActiveControl(dialog.amount);
  dialog.onPaint = [&dialog](const ui::PaintInfo&) {
    if (!dialog.amount->Focused() && !dialog.solvent->Focused() && !dialog.ok->Focused()) dialog.amount->SetFocus();
  };
  dialog.solvent->LoadHistory();
  const int result = dialog.ShowModal();
  tool.join();
  return result;
}

TEST(FormInput, RefusesCorrectsAndRemembersHistory) {
  VENTROLO_NEED_X11();
  TQORInputHistory::Add("Solvent", "water");
  TQORInputHistory::Add("Solvent", "ethanol");
  {
    SolventDlg dialog;
    // "x" is refused, 500 is corrected to 100 when the focus leaves, Up steps no further than 100.
    EXPECT_EQ(RunWithKeys(
                  dialog,
                  {{"5", "x", "0", "0"}, {"Tab"}, {"shift+Tab", "Up", "Down", "Tab", "t", "o", "l"}, {"Tab", "space"}},
                  {"form_1_typed", "form_2_corrected", "form_3_history", ""}),
              ui::kModalOk);
    EXPECT_EQ(dialog.amount->Text(), "99");
    EXPECT_EQ(dialog.solvent->Text(), "tol");
  }
  EXPECT_EQ(TQORInputHistory::GetLast("Solvent"), "tol");

  // Opened again: the list offers the new history entry first.
  SolventDlg again;
  EXPECT_EQ(RunWithKeys(again, {{"Tab", "alt+Down"}, {"Escape"}, {"Escape"}}, {"form_4_reopened", "", ""}),
            ui::kModalCancel);
  ASSERT_GE(again.solvent->ItemCount(), 3);
  EXPECT_EQ(again.solvent->ItemText(0), "tol");
}

}  // namespace
}  // namespace ventrolo::test
