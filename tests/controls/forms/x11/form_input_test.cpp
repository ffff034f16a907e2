#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

#include "../../../owl/x11/x11_server.h"
#include "controls/forms/validating_edit.h"
#include "platform/ui/application.h"

namespace ventrolo::test {
namespace {

/// A dialog with a number from 0 to 100.
class SolventDlg : public QDialog {
 public:
  SolventDlg() {
    setWindowTitle(QStringLiteral("Solvent"));
    setGeometry(300, 200, 320, 160);
    amount = new TQOREdit(this);
    amount->SetUpDownVisible(true);
    auto& range = static_cast<TQORLongRangeValidator&>(amount->Validator());
    range.MinValue = 0;
    range.MaxValue = 100;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(amount);
    layout->addWidget(buttons);
  }

  TQOREdit* amount;
};

/// Runs the dialog modally while the tool presses the keys, once the number has the focus.
int RunWithKeys(SolventDlg& dialog, const std::vector<std::vector<std::string>>& steps,
                const std::vector<std::string>& shots) {
  std::atomic<bool> focused = false;
  std::thread tool([&focused, steps, shots] {
    for (int wait = 0; wait < 100 && !focused; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
  QTimer::singleShot(0, &dialog, [&dialog, &focused] {
    dialog.activateWindow();
    dialog.amount->setFocus();
    focused = true;
  });
  const int result = dialog.exec();
  tool.join();
  return result;
}

TEST(FormInput, RefusesAndCorrectsTheNumber) {
  VENTROLO_NEED_X11();
  ui::Application::Initialize();
  SolventDlg dialog;
  // "x" is refused, 500 is corrected to 100 when the focus leaves, Up steps no further than 100.
  EXPECT_EQ(RunWithKeys(dialog, {{"5", "x", "0", "0"}, {"Tab"}, {"shift+Tab", "Up", "Down", "Tab", "space"}},
                        {"form_1_typed", "form_2_corrected", ""}),
            QDialog::Accepted);
  EXPECT_EQ(dialog.amount->Text(), "99");
}

}  // namespace
}  // namespace ventrolo::test
