#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/dialog_results.h"
#include "x11_server.h"

namespace ventrolo::test {
namespace {

constexpr int kFirstRadio = 10;

/// A dialog built by hand as a template would build it: an edit, three radio buttons in a group,
/// OK as the default button and Cancel.
class Dialog : public ui::Form {
 public:
  Dialog() : ui::Form(nullptr) {
    SetText("Dialog keys");
    SetBorder(ui::BorderStyle::Dialog);
    SetBounds(ui::RectOfSize(200, 150, 360, 220));
    edit = new ui::Edit(this);
    edit->SetBounds(ui::RectOfSize(10, 10, 200, 26));
    edit->SetParent(this);
    ok = AddButton("OK", ui::kIdOk, ui::kModalOk, 60);
    ok->SetDefault(true);
    cancel = AddButton("Cancel", ui::kIdCancel, ui::kModalCancel, 160);
  }

  void MakeRadios() {
    for (int i = 0; i < 3; ++i) {
      ui::WindowSpec spec;
      spec.kind = ui::WindowKind::Button;
      spec.frame = ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible});
      spec.frame.Set(ui::FrameOption::Group, i == 0).Set(ui::FrameOption::TabStop, i == 0);
      spec.options.button = ui::ButtonType::AutoRadio;
      spec.parent = Handle();
      spec.controlId = kFirstRadio + i;
      spec.text = "Choice " + std::to_string(i + 1);
      spec.bounds = ui::RectOfSize(230, 10 + 30 * i, 110, 24);
      radios.push_back(ui::CreateWindow(spec));
    }
    // Made after the buttons, the group takes its place in the tab order after the edit.
    for (ui::WinControl* control :
         {static_cast<ui::WinControl*>(edit), static_cast<ui::WinControl*>(ok), static_cast<ui::WinControl*>(cancel)}) {
      control->Handle();
    }
    ui::SetTabOrder(edit->Handle(), radios.front());
    ui::SetTabOrder(radios.front(), ok->Handle());
  }

  ui::Edit* edit;
  ui::Button* ok;
  ui::Button* cancel;
  std::vector<ui::WindowHandle> radios;

 private:
  ui::Button* AddButton(const char* text, int id, ui::ModalResult result, int left) {
    auto* button = new ui::Button(this);
    button->SetText(text);
    button->SetId(id);
    button->SetModalResult(result);
    button->SetBounds(ui::RectOfSize(left, 170, 90, 30));
    button->SetParent(this);
    return button;
  }
};

class DialogKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    VENTROLO_NEED_X11();
    dialog_ = std::make_unique<Dialog>();
    dialog_->Handle();
    dialog_->MakeRadios();
    const ui::WindowHandle window = dialog_->Handle();
    ui::Application::Instance()->onKey = [window](ui::WindowHandle target, const ui::TKeyEvent& event) {
      return ui::IsDialogKey(window, target, event);
    };
  }
  void TearDown() override {
    if (ui::Application* application = ui::Application::Instance()) application->onKey = nullptr;
  }

  /// Shows the dialog modally while the tool presses the keys, once the dialog has the focus.
  int RunWithKeys(std::vector<std::string> keys) {
    Dialog& dialog = *dialog_;
    std::thread tool([&dialog, keys] {
      for (int wait = 0; wait < 100 && !dialog.edit->Focused(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      // The toolkit's focus comes before the X server's: give the server time to follow, or the first key
      // goes to no window.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::vector<std::string> arguments{"key", "--delay", "60"};
      arguments.insert(arguments.end(), keys.begin(), keys.end());
      SendInput(arguments);
    });
    dialog.SetActiveControl(dialog.edit);
    dialog.onPaint = [&dialog](const ui::PaintInfo&) {
      if (!dialog.edit->Focused()) dialog.edit->SetFocus();
    };
    const int result = dialog.ShowModal();
    tool.join();
    return result;
  }

  std::unique_ptr<Dialog> dialog_;
};

TEST_F(DialogKeysTest, ReturnPressesTheDefaultButton) {
  EXPECT_EQ(RunWithKeys({"a", "b", "Return"}), ui::kModalOk);
  EXPECT_EQ(dialog_->edit->Text(), "ab");
}

TEST_F(DialogKeysTest, EscapePressesCancel) { EXPECT_EQ(RunWithKeys({"Escape"}), ui::kModalCancel); }

TEST_F(DialogKeysTest, ArrowsMoveTheCheckThroughTheRadioGroupAndTabLeavesIt) {
  ui::SetCheckState(dialog_->radios[0], ui::CheckState::Checked);
  // Tab from the edit reaches the first radio button; two downs check the third; Tab goes on to OK.
  EXPECT_EQ(RunWithKeys({"Tab", "Down", "Down", "Tab", "Return"}), ui::kModalOk);
  EXPECT_EQ(ui::CheckStateOf(dialog_->radios[0]), ui::CheckState::Unchecked);
  EXPECT_EQ(ui::CheckStateOf(dialog_->radios[2]), ui::CheckState::Checked);
}

}  // namespace
}  // namespace ventrolo::test
