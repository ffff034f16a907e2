// The base of the dialogs that are designed as forms. It finds the OK, Cancel and Help buttons, validates
// every form control before OK closes the dialog ("Invalid value "%1""), saves the combo boxes' input
// histories and takes the data out of the controls on closing, runs modally inside the application's modal
// bracket, handles Enter, Escape and F1, and remembers its placement per dialog class under
// "Common Settings\Dialogs\".
#pragma once

#include <memory>
#include <string>

#include "controls/forms/form_button.h"
#include "screen/look/theme_manager.h"

namespace ventrolo {

inline constexpr std::string_view kDialogsKey = "Common Settings\\Dialogs\\";

class TQORCustomDialog : public TQORStyleForm {
 public:
  /// A dialog that belongs to the window parentWindow (none: a free top-level window).
  explicit TQORCustomDialog(ui::WindowHandle parentWindow = {});

  static const ui::MessageClass& StaticClass();
  const ui::MessageClass& Class() const override { return StaticClass(); }

  /// Runs the dialog modally and frees it in every case; answers the modal result.
  static int ExecuteAndFree(std::unique_ptr<TQORCustomDialog> dialog);

  bool CreatedParented() const { return createdParented_; }
  TQORButton* OkButton() const { return okButton_; }
  TQORButton* CancelButton() const { return cancelButton_; }

  /// Restore the placement when shown, save it when hidden.
  bool AutoPlacement = false;

  /// Shows the dialog modelessly, in front.
  void Show();
  int ShowModal() override;
  void SetupDialogButtons();
  void OkButtonClick();
  void CancelButtonClick();

  /// True when every form control holds a valid value; otherwise tells the user and keeps the dialog open.
  virtual bool Validate();
  /// Moves the dialog's data into the controls (true) or out of them (false).
  virtual void TransferData(bool toControls);
  virtual void OkIfAutoClose();
  virtual void Cancel();
  virtual void CloseWithResult(int result, bool doValidate);
  virtual std::string GetSettingsKey() const;
  virtual void SavePlacement();
  virtual void RestorePlacement();

  bool CommandEvent(const ui::TCommandEvent& event) override;
  /// Its OK and Cancel buttons close the dialog.
  bool ControlNotify(const ui::TControlNotice& notice) override;
  void ShowEvent(const ui::TShowEvent& event) override;
  void MoveEvent(const ui::TMoveEvent& event) override;
  void SizeEvent(const ui::TSizeEvent& event) override;

 protected:
  void GetCreateParams(ui::CreateParams& params) override;

 private:
  void FindButtons(const ui::Component& owner);
  /// Enter and Escape; false when the key goes on to the controls.
  bool EnterOrEscape(int key);
  bool DialogKey(int key) override;
  void ShowInvalidValue();
  void RememberNormalBounds();

  bool createdParented_ = false;
  TQORButton* okButton_ = nullptr;
  TQORButton* cancelButton_ = nullptr;
  TRect normalBounds_;
  bool haveNormalBounds_ = false;
  bool placing_ = false;
};

/// The published dialog of the form designs.
class TQORDialog : public TQORCustomDialog {
 public:
  using TQORCustomDialog::TQORCustomDialog;
  static const ui::MessageClass& StaticClass();
  const ui::MessageClass& Class() const override { return StaticClass(); }
};

}  // namespace ventrolo
