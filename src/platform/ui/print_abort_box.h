// The box shown while a document prints: what is printed, on which printer and at which port, and Cancel.
// It does not wait: the printing goes on in the caller, which keeps handling events, and the rest of the
// program takes no input while the box shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QWidget;

class QDialog;

namespace ventrolo::ui {

struct PrintAbortTexts {
  /// Code page 1252, as every text.
  std::string document;
  std::string printer;
  /// Empty leaves the port's line empty.
  std::string port;
};

class PrintAbortBox {
 public:
  /// Cancel calls `cancel`, says "Aborting" and disables itself; the box stays until it is destroyed.
  PrintAbortBox(QWidget* owner, const PrintAbortTexts& texts, std::function<void()> cancel);
  ~PrintAbortBox();
  PrintAbortBox(const PrintAbortBox&) = delete;
  PrintAbortBox& operator=(const PrintAbortBox&) = delete;

  void Show();
  /// The lines as shown: the status, the document, the printer and the port.
  std::string Line(int index) const;
  /// What Cancel does.
  void Cancel();
  bool CancelEnabled() const;

 private:
  std::unique_ptr<QDialog> box_;
};

}  // namespace ventrolo::ui
