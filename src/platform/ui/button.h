// Push buttons as objects. A click runs onClick and, when the button carries a modal result, hands it
// to its form, which ends a modal show with it.
#pragma once

#include <functional>

#include "platform/ui/form.h"

namespace ventrolo::ui {

class Button : public WinControl {
 public:
  explicit Button(Component* owner);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult result) { modalResult_ = result; }
  /// While true, clicks do nothing (a control being set up or torn down).
  bool ClicksSuppressed() const { return clicksSuppressed_; }
  void SetClicksSuppressed(bool value) { clicksSuppressed_ = value; }

  virtual void Click();
  /// Enter presses the focused or default button, Escape the cancel button.
  bool DialogKey(int virtualKey) override;
  /// The character marked in the caption presses the button.
  bool DialogChar(char character) override;
  void OwnNotice(const TControlNotice& notice) override;

  std::function<void()> onClick;

 protected:
  void GetCreateParams(CreateParams& params) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  bool clicksSuppressed_ = false;
  ModalResult modalResult_ = kModalNone;
};

}  // namespace ventrolo::ui
