#include "controls/forms/dialog_form.h"

#include <utility>

#include "base/prompt.h"
#include "base/settings.h"
#include "base/settings_values.h"
#include "controls/forms/history_combo_box.h"
#include "owl/owl_application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "platform/ui/window_frame.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {

namespace {

/// The Help command, as the frame sends it to a dialog in which F1 was pressed.
constexpr std::uint16_t kHelpCommand = 9;
constexpr std::string_view kWindowStateValue = "WindowState";
constexpr std::string_view kPositionValue = "Position";
constexpr std::string_view kBoundsValue = "Bounds";

// The stored window states.
constexpr std::uint32_t kStoredNormal = 0;
constexpr std::uint32_t kStoredMinimized = 1;
constexpr std::uint32_t kStoredMaximized = 2;

constexpr std::string_view kInvalidValueNamed = "Invalid value \"{}\"";
constexpr std::string_view kInvalidValue = "Invalid value";

bool IsSizeable(ui::BorderStyle style) {
  return style == ui::BorderStyle::Sizeable || style == ui::BorderStyle::SizeToolWindow;
}

/// The combo boxes among the components, owned directly or by owned components.
void SaveHistories(const ui::Component& owner) {
  for (ui::Component* component : owner.Components()) {
    if (auto* combo = dynamic_cast<TQORCustomComboBox*>(component)) combo->SaveHistory();
    SaveHistories(*component);
  }
}

/// The combo boxes apply their histories before the first paint, which the window system may do natively.
void LoadHistories(const ui::Component& owner) {
  for (ui::Component* component : owner.Components()) {
    if (auto* combo = dynamic_cast<TQORCustomComboBox*>(component)) combo->LoadHistory();
    LoadHistories(*component);
  }
}

}  // namespace

TQORCustomDialog::TQORCustomDialog(ui::WindowHandle parentWindow) : TQORStyleForm(nullptr) {
  createdParented_ = static_cast<bool>(parentWindow);
  if (createdParented_) SetParentWindow(parentWindow);
}

const ui::MessageClass& TQORCustomDialog::StaticClass() {
  static const ui::MessageClass kClass("TQORCustomDialog", &TQORStyleForm::StaticClass());
  return kClass;
}

const ui::MessageClass& TQORDialog::StaticClass() {
  static const ui::MessageClass kClass("TQORDialog", &TQORCustomDialog::StaticClass());
  return kClass;
}

int TQORCustomDialog::ExecuteAndFree(std::unique_ptr<TQORCustomDialog> dialog) {
  return dialog ? dialog->ShowModal() : ui::kModalNone;
}

void TQORCustomDialog::GetCreateParams(ui::CreateParams& params) {
  TQORStyleForm::GetCreateParams(params);
  // Owned by its parent window, yet a window of its own.
  if (createdParented_ && params.frame.IsChild()) params.frame.SetKind(ui::FrameKind::TopLevel);
}

// ---- Buttons ---------------------------------------------------------------------------------------------------

void TQORCustomDialog::FindButtons(const ui::Component& owner) {
  for (ui::Component* component : owner.Components()) {
    if (auto* button = dynamic_cast<TQORButton*>(component)) {
      if (button->GetModalResult() == ui::kModalCancel) {
        cancelButton_ = button;
        if (!button->onClick) button->onClick = [this] { CancelButtonClick(); };
      } else if (button->GetModalResult() == ui::kModalOk) {
        okButton_ = button;
        if (!button->onClick) button->onClick = [this] { OkButtonClick(); };
      } else if (button->Kind() == TQORButtonKind::bkHelp && HelpContext() == 0) {
        button->Hide();
      }
    } else if (auto* windowed = dynamic_cast<ui::WinControl*>(component)) {
      FindButtons(*windowed);
    }
  }
}

void TQORCustomDialog::SetupDialogButtons() { FindButtons(*this); }

void TQORCustomDialog::OkButtonClick() { OkIfAutoClose(); }

void TQORCustomDialog::CancelButtonClick() { Cancel(); }

// ---- Closing ---------------------------------------------------------------------------------------------------

void TQORCustomDialog::TransferData(bool /*toControls*/) {}

void TQORCustomDialog::OkIfAutoClose() {
  if (IsModal()) CloseWithResult(ui::kModalOk, true);
}

void TQORCustomDialog::Cancel() { CloseWithResult(ui::kModalCancel, false); }

void TQORCustomDialog::CloseWithResult(int result, bool doValidate) {
  if (!doValidate) {
    SetModalResult(result);
    return;
  }
  if (!Validate()) {
    SetModalResult(ui::kModalNone);
    return;
  }
  SetModalResult(result);
  SaveHistories(*this);
  TransferData(false);
}

bool TQORCustomDialog::Validate() {
  if (AllValuesValid(*this)) return true;
  ShowInvalidValue();
  return false;
}

void TQORCustomDialog::ShowInvalidValue() {
  ui::MessageBeep();
  std::string text(kInvalidValue);
  ui::WinControl* active = ActiveControl();
  if (!active) active = dynamic_cast<ui::WinControl*>(ui::ControlOfWindow(ui::FocusWindow()));
  if (auto* edit = dynamic_cast<TQOREdit*>(active)) text = fmt::format(fmt::runtime(kInvalidValueNamed), edit->Text());
  MessageBoxFunc(ui::IdOfWindow(HandleIfAllocated()), text, Text(), mb::kIconError);
}

// ---- Showing ---------------------------------------------------------------------------------------------------

void TQORCustomDialog::Show() {
  SetupDialogButtons();
  LoadHistories(*this);
  ui::Form::Show();
  if (HandleAllocated()) ui::SetActiveWindow(HandleIfAllocated());
}

int TQORCustomDialog::ShowModal() {
  TOWLApplication* application = OWLApplication();
  if (application) application->BeginModal();
  const ui::WindowHandle focusBefore = ui::FocusWindow();
  struct AfterRun {
    TOWLApplication* application;
    ui::WindowHandle focus;
    ~AfterRun() {
      if (application) application->EndModal();
      if (focus && ui::IsWindow(focus)) ui::SetFocus(focus);
    }
  } after{application, focusBefore};
  ui::BeforeModalHook();
  SetupDialogButtons();
  TransferData(true);
  LoadHistories(*this);
  // The platform's modal run disables the program's other windows and enables them again afterwards.
  return TQORStyleForm::ShowModal();
}

bool TQORCustomDialog::DialogKey(int key) { return EnterOrEscape(key) || TQORStyleForm::DialogKey(key); }

bool TQORCustomDialog::EnterOrEscape(int key) {
  if (key == ui::key::kEscape) {
    Cancel();
    return true;
  }
  if (key != ui::key::kReturn) return false;
  const ui::WindowHandle focus = ui::FocusWindow();
  if (okButton_ && focus == okButton_->HandleIfAllocated()) {
    OkIfAutoClose();
  } else if (cancelButton_ && focus == cancelButton_->HandleIfAllocated()) {
    Cancel();
  } else if (okButton_ && okButton_->Default() && okButton_->CanFocus()) {
    okButton_->SetFocus();  // the focused edit checks its own text as it loses the focus
    OkIfAutoClose();
  } else if (cancelButton_ && cancelButton_->Default()) {
    Cancel();
  } else {
    return false;
  }
  return true;
}

bool TQORCustomDialog::CommandEvent(const ui::TCommandEvent& event) {
  // The frame asks for the dialog's help with the Help command when F1 was pressed in it.
  if (event.id == kHelpCommand) {
    ShowFormHelp(*this);
    return true;
  }
  return TQORStyleForm::CommandEvent(event);
}

bool TQORCustomDialog::ControlNotify(const ui::TControlNotice& notice) {
  if (notice.control && okButton_ && notice.control == okButton_->HandleIfAllocated()) {
    OkIfAutoClose();
    return true;
  }
  if (notice.control && cancelButton_ && notice.control == cancelButton_->HandleIfAllocated()) {
    Cancel();
    return true;
  }
  return TQORStyleForm::ControlNotify(notice);
}

void TQORCustomDialog::ShowEvent(const ui::TShowEvent& event) {
  TQORStyleForm::ShowEvent(event);
  // Placing the window shows it again: one placement at a time.
  if (!AutoPlacement || placing_) return;
  const bool was = std::exchange(placing_, true);
  struct Done {
    bool& flag;
    bool was;
    ~Done() { flag = was; }
  } done{placing_, was};
  if (event.shown) {
    RestorePlacement();
  } else {
    SavePlacement();
  }
}

void TQORCustomDialog::MoveEvent(const ui::TMoveEvent& event) {
  TQORStyleForm::MoveEvent(event);
  RememberNormalBounds();
}

void TQORCustomDialog::SizeEvent(const ui::TSizeEvent& event) {
  TQORStyleForm::SizeEvent(event);
  RememberNormalBounds();
}

// ---- Placement -------------------------------------------------------------------------------------------------

std::string TQORCustomDialog::GetSettingsKey() const { return std::string(kDialogsKey) + std::string(Class().Name()); }

void TQORCustomDialog::RememberNormalBounds() {
  if (!HandleAllocated() || State() != ui::WindowState::Normal) return;
  normalBounds_ = ui::WindowRect(HandleIfAllocated());
  haveNormalBounds_ = true;
}

void TQORCustomDialog::SavePlacement() {
  if (!HandleAllocated()) return;
  const std::string key = GetSettingsKey();
  const ui::WindowState state = State();
  const std::uint32_t stored = state == ui::WindowState::Minimized   ? kStoredMinimized
                               : state == ui::WindowState::Maximized ? kStoredMaximized
                                                                     : kStoredNormal;
  UserRegWriteDWord(key, kWindowStateValue, stored);
  if (state == ui::WindowState::Normal) RememberNormalBounds();
  if (!haveNormalBounds_) return;
  UserRegWritePoint(key, kPositionValue, TPoint{normalBounds_.Left, normalBounds_.Top});
  UserRegWriteRect(key, kBoundsValue, normalBounds_);
}

void TQORCustomDialog::RestorePlacement() {
  if (!HandleAllocated()) return;
  const std::string key = GetSettingsKey();
  const TRect current = ui::WindowRect(HandleIfAllocated());
  TRect bounds;
  TPoint position;
  if (!UserRegReadRect(key, kBoundsValue, bounds)) {
    if (!UserRegReadPoint(key, kPositionValue, position)) return;
    bounds = TRect{position.X, position.Y, position.X + current.Width(), position.Y + current.Height()};
  }
  if (!IsSizeable(Border()))
    bounds = TRect{bounds.Left, bounds.Top, bounds.Left + current.Width(), bounds.Top + current.Height()};
  SetBounds(bounds);
  normalBounds_ = bounds;
  haveNormalBounds_ = true;
  std::int32_t stored = 0;
  if (!UserRegReadInt(key, kWindowStateValue, stored)) return;
  SetState(stored == static_cast<std::int32_t>(kStoredMinimized)   ? ui::WindowState::Minimized
           : stored == static_cast<std::int32_t>(kStoredMaximized) ? ui::WindowState::Maximized
                                                                   : ui::WindowState::Normal);
}

}  // namespace ventrolo
