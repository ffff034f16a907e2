#include "controls/forms/validating_edit.h"

#include <fmt/format.h>

#include "base/numbers.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/form.h"
#include "platform/ui/window.h"

namespace ventrolo {

namespace {

constexpr std::string_view kValidatorTypeKey = "ValidatorType";
constexpr std::string_view kLineEnd = "\r\n";

// Characters that pass the keystroke check unseen: the null character that marks a swallowed key, and the
// editing keys Backspace, form feed, Enter and Escape.
constexpr char kNullChar = 0;
constexpr char kBackspaceChar = 8;
constexpr char kFormFeedChar = 12;
constexpr char kReturnChar = 13;
constexpr char kEscapeChar = 27;

bool PassesUnchecked(char c) {
  return c == kNullChar || c == kBackspaceChar || c == kFormFeedChar || c == kReturnChar || c == kEscapeChar;
}

std::unique_ptr<TQORValidator> NewValidator(TQORValidatorType type, TQORCustomEdit* owner) {
  switch (type) {
    case TQORValidatorType::vtFilter:
      return std::make_unique<TQORFilterValidator>(owner);
    case TQORValidatorType::vtLongRange:
      return std::make_unique<TQORLongRangeValidator>(owner);
    case TQORValidatorType::vtRealRange:
      return std::make_unique<TQORRealRangeValidator>(owner);
    case TQORValidatorType::vtSimple:
      break;
  }
  return std::make_unique<TQORValidator>(owner);
}

TSettingLines SplitLines(std::string_view text) {
  TSettingLines lines;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end);
    if (text.starts_with(kLineEnd))
      text.remove_prefix(kLineEnd.size());
    else
      text.remove_prefix(1);
  }
  return lines;
}

}  // namespace

TQORCustomEdit::TQORCustomEdit(ui::Component* owner)
    : ui::Edit(owner), validator_(std::make_unique<TQORValidator>(this)) {}

TQORCustomEdit::~TQORCustomEdit() {
  FreeComponents();
  upDown_ = nullptr;
}

// ---- Validator -------------------------------------------------------------------------------------------------

void TQORCustomEdit::SetValidator(std::unique_ptr<TQORValidator> validator) {
  if (!validator || validator.get() == validator_.get()) return;
  std::string carried = validator_ ? validator_->DefaultText : Text();
  validator_ = std::move(validator);
  if (!dynamic_cast<TQORRangeValidator*>(validator_.get())) SetUpDownEnabled(false);
  validator_->SetDefaultText(carried);
}

TQORValidatorType TQORCustomEdit::ValidatorType() const {
  if (dynamic_cast<const TQORRealRangeValidator*>(validator_.get())) return TQORValidatorType::vtRealRange;
  if (dynamic_cast<const TQORLongRangeValidator*>(validator_.get())) return TQORValidatorType::vtLongRange;
  if (dynamic_cast<const TQORFilterValidator*>(validator_.get())) return TQORValidatorType::vtFilter;
  return TQORValidatorType::vtSimple;
}

void TQORCustomEdit::SetValidatorType(TQORValidatorType type) {
  if (type == ValidatorType() || static_cast<int>(type) > static_cast<int>(TQORValidatorType::vtRealRange)) return;
  auto validator = NewValidator(type, this);
  validator->CanBeEmpty = validator_->CanBeEmpty;
  validator->SuppressFill = validator_->SuppressFill;
  SetValidator(std::move(validator));
}

void TQORCustomEdit::SetUpDownEnabled(bool value) {
  if (value == upDownEnabled_) return;
  if (!value) {
    SetUpDownVisible(false);
    upDownEnabled_ = false;
    return;
  }
  upDownEnabled_ = true;
  if (!dynamic_cast<TQORRangeValidator*>(validator_.get()))
    SetValidator(std::make_unique<TQORLongRangeValidator>(this));
}

void TQORCustomEdit::SetUpDownVisible(bool value) {
  if (value == UpDownVisible()) return;
  if (!value) {
    delete upDown_;
    upDown_ = nullptr;
    LayoutUpDown();
    return;
  }
  upDown_ = new ui::ScrollBar(this);
  upDown_->SetOrientation(ui::ScrollBarOrientation::Vertical);
  upDown_->SetParent(this);
  upDown_->SetEnabled(Enabled());
  upDown_->Show();
  upDownEnabled_ = true;
  LayoutUpDown();
  if (!dynamic_cast<TQORRangeValidator*>(validator_.get()))
    SetValidator(std::make_unique<TQORLongRangeValidator>(this));
}

void TQORCustomEdit::LayoutUpDown() {
  if (!upDown_ || !HandleAllocated()) return;
  const int width = ui::SystemMetric(ui::SystemMetricId::VerticalScrollBarWidth);
  upDown_->SetBounds(TRect{Width() - width, 0, Width(), Height()});
}

// ---- Checking the text -----------------------------------------------------------------------------------------

void TQORCustomEdit::PutText(const std::string& text) {
  if (Text() != text) SetText(text);
}

void TQORCustomEdit::ValidatorError() {
  if (onValidatorError) onValidatorError(*this);
}

bool TQORCustomEdit::ValidateText(const std::string& text) {
  std::string candidate = text;
  if (validator_->Validate(candidate)) {
    PutText(candidate);
    return true;
  }
  if (onValidatorCorrect) {
    onValidatorCorrect(*this, candidate);
    if (validator_->Validate(candidate)) {
      PutText(candidate);
      return true;
    }
  }
  ValidatorError();
  return false;
}

void TQORCustomEdit::SetValidatedText(const std::string& text) {
  ValidateText(text);
  validator_->SetDefaultText(text);
}

bool TQORCustomEdit::IsValid() { return ValidateText(Text()); }

std::string TQORCustomEdit::WithSelectionReplaced(std::string_view insert, std::size_t& start) {
  std::string text = Text();
  std::size_t end = text.size();
  start = end;
  if (HandleAllocated()) {
    const ui::TextSelection selection = ui::SelectionOf(HandleIfAllocated());
    start = std::min<std::size_t>(static_cast<std::size_t>(std::max(selection.start, 0)), text.size());
    end = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(selection.end, 0)), start, text.size());
  }
  return text.substr(0, start) + std::string(insert) + text.substr(end);
}

bool TQORCustomEdit::AcceptsCorrected(std::string& candidate) {
  if (validator_->ValidateInput(candidate)) return true;
  if (!onValidatorCorrect) return false;
  onValidatorCorrect(*this, candidate);
  return validator_->ValidateInput(candidate);
}

bool TQORCustomEdit::CheckKeystroke(char typed) {
  char key = typed;
  if (onKeyPress) onKeyPress(*this, key);
  if (upDownOnly_) key = kNullChar;
  if (!PassesUnchecked(key)) {
    std::size_t start = 0;
    std::string candidate = WithSelectionReplaced(std::string_view(&key, 1), start);
    if (!AcceptsCorrected(candidate)) {
      ValidatorError();
      key = kNullChar;
      ui::MessageBeep();
    }
  }
  if (key == kNullChar) return true;  // swallowed: the edit never sees it
  if (key == typed) return false;
  // A corrected character goes in in place of the typed one.
  std::size_t start = 0;
  const std::string text = WithSelectionReplaced(std::string_view(&key, 1), start);
  PutText(text);
  if (HandleAllocated()) {
    const auto caret = static_cast<int>(std::min(start + 1, text.size()));
    SetSelection(caret, caret);
  }
  return true;
}

void TQORCustomEdit::Paste() {
  if (upDownOnly_ || ReadOnly()) return;
  const std::string pasted = ui::ClipboardText();
  std::size_t start = 0;
  std::string candidate = WithSelectionReplaced(pasted, start);
  if (!AcceptsCorrected(candidate)) {
    ValidatorError();
    return;
  }
  PutText(candidate);
  if (HandleAllocated()) {
    const auto caret = static_cast<int>(std::min(start + pasted.size(), candidate.size()));
    SetSelection(caret, caret);
  }
}

// ---- Stepping --------------------------------------------------------------------------------------------------

void TQORCustomEdit::Stepped(Direction direction) {
  if (ReadOnly()) {
    ui::MessageBeep();
    return;
  }
  const bool up = direction == Direction::Up;
  if (auto& before = up ? onUpClick : onDownClick) before(*this);
  if (auto* range = dynamic_cast<TQORRangeValidator*>(validator_.get())) {
    std::string text = Text();
    if (up)
      range->StepUp(text);
    else
      range->StepDown(text);
    PutText(text);
  }
  if (auto& after = up ? onAfterUpClick : onAfterDownClick) after(*this);
}

void TQORCustomEdit::UpClick() { Stepped(Direction::Up); }

void TQORCustomEdit::DownClick() { Stepped(Direction::Down); }

// ---- Stored property -------------------------------------------------------------------------------------------

std::string TQORCustomEdit::WriteValidator() const {
  TSettingLines lines{fmt::format("{}={}", kValidatorTypeKey, static_cast<int>(ValidatorType()))};
  validator_->ReadWrite(true, lines);
  std::string stored;
  for (const std::string& line : lines) stored += line + std::string(kLineEnd);
  return stored;
}

void TQORCustomEdit::ReadValidator(const std::string& stored) {
  TSettingLines lines = SplitLines(stored);
  std::string typeText;
  std::int32_t type = 0;
  bool read = FindSetting(lines, kValidatorTypeKey, typeText) && TextToInt(typeText, type);
  if (read) {
    SetValidatorType(static_cast<TQORValidatorType>(std::clamp(type, 0, 255)));
    read = validator_->ReadWrite(false, lines);
  }
  if (!read) SetValidator(std::make_unique<TQORValidator>(this));
}

// ---- Messages --------------------------------------------------------------------------------------------------

bool TQORCustomEdit::IsClipboardKey(const ui::TKeyEvent& event, int letter) const {
  return event.key == letter && ui::IsKeyDown(ui::key::kControl);
}

bool TQORCustomEdit::CharEvent(const ui::TCharEvent& event) {
  return CheckKeystroke(event.character) || ui::Edit::CharEvent(event);
}

bool TQORCustomEdit::KeyEvent(const ui::TKeyEvent& event) {
  if (event.action == ui::KeyAction::Press) {
    const int key = event.key;
    const bool shift = ui::IsKeyDown(ui::key::kShift);
    // Keyboard paste goes through the validator; a read-only edit refuses a keyboard cut.
    if (IsClipboardKey(event, 'V') || (key == ui::key::kInsert && shift)) {
      Paste();
      return true;
    }
    if ((IsClipboardKey(event, 'X') || (key == ui::key::kDelete && shift)) && (upDownOnly_ || ReadOnly())) return true;
    if (upDownOnly_ && (key == ui::key::kDelete || key == ui::key::kBack)) return true;
    if (upDownEnabled_ && key == ui::key::kUp) UpClick();
    if (upDownEnabled_ && key == ui::key::kDown) DownClick();
    if (key == ui::key::kReturn && Focused()) ValidateText(Text());
  }
  return ui::Edit::KeyEvent(event);
}

void TQORCustomEdit::FocusEvent(const ui::TFocusEvent& event) {
  if (!event.gained) ValidateText(Text());
  ui::Edit::FocusEvent(event);
}

void TQORCustomEdit::SizeEvent(const ui::TSizeEvent& event) {
  ui::Edit::SizeEvent(event);
  LayoutUpDown();
}

bool TQORCustomEdit::ScrollEvent(const ui::TScrollEvent& event) {
  if (upDown_ && event.action == ui::ScrollAction::LineUp) UpClick();
  if (upDown_ && event.action == ui::ScrollAction::LineDown) DownClick();
  return true;
}

bool TQORCustomEdit::ValueIsValid() {
  if (!CanFocus() || IsValid()) return true;
  // The form names the active control in its message, also before the window system moves the focus.
  if (ui::Form* form = ui::ParentFormOf(this)) form->SetActiveControl(this);
  SetFocus();
  return false;
}

void TQORCustomEdit::EnableEvent(const ui::TEnableEvent& event) {
  ui::Edit::EnableEvent(event);
  if (upDown_) upDown_->SetEnabled(event.enabled);
}

bool AllValuesValid(ui::WinControl& parent) {
  for (ui::Control* child : parent.Controls()) {
    if (auto* control = dynamic_cast<TQORControl*>(child)) {
      if (!control->ValueIsValid()) return false;
    } else if (child->IsWindowed() && !AllValuesValid(static_cast<ui::WinControl&>(*child))) {
      return false;
    }
  }
  return true;
}

}  // namespace ventrolo
