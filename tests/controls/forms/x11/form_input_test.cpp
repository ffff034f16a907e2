#include <gtest/gtest.h>

#include <thread>

#include "../../../owl/x11/x11_server.h"
#include "controls/forms/validating_edit.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"

namespace ventrolo::test {
namespace {

/// A form with a number from 0 to 100.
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
    ok = AddButton("OK", ui::kModalOk, 10);
    ok->SetDefault(true);
    AddButton("Cancel", ui::kModalCancel, 110)->SetCancel(true);
  }

  TQOREdit* amount;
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
    if (!dialog.amount->Focused() && !dialog.ok->Focused()) dialog.amount->SetFocus();
  };
  const int result = dialog.ShowModal();
  tool.join();
  return result;
}

TEST(FormInput, RefusesAndCorrectsTheNumber) {
  VENTROLO_NEED_X11();
  SolventDlg dialog;
  // "x" is refused, 500 is corrected to 100 when the focus leaves, Up steps no further than 100.
  EXPECT_EQ(RunWithKeys(dialog, {{"5", "x", "0", "0"}, {"Tab"}, {"shift+Tab", "Up", "Down", "Tab", "space"}},
                        {"form_1_typed", "form_2_corrected", ""}),
            ui::kModalOk);
  EXPECT_EQ(dialog.amount->Text(), "99");
}

}  // namespace
}  // namespace ventrolo::test
