// The validating edit of the forms. It owns one validator, which filters what is typed and pasted, checks and
// corrects the finished text on Enter, on leaving the edit and when the form asks, and steps a number with
// the Up and Down keys or its up and down buttons. A form asks its controls whether their values are valid
// (TQORControl::ValueIsValid); an edit that holds an invalid value says so and takes the focus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QLineEdit>

#include "controls/forms/edit_validators.h"

namespace ventrolo {

/// The validator kinds, stored by their ordinal.
enum class TQORValidatorType : std::uint8_t { vtSimple = 0, vtFilter = 1, vtLongRange = 2, vtRealRange = 3 };

/// A control of the form family, which the form asks before it takes the values.
class TQORControl {
 public:
  virtual ~TQORControl() = default;
  /// False when the control holds a value that cannot be taken; it then takes the focus.
  virtual bool ValueIsValid() { return true; }
};

class TQORCustomEdit : public QLineEdit, public TQORControl {
 public:
  explicit TQORCustomEdit(QWidget* parent = nullptr);
  ~TQORCustomEdit() override;

  TQORValidator& Validator() const { return *validator_; }
  /// Installs the validator; the old one's default text (the edit's text without one) carries over.
  void SetValidator(std::unique_ptr<TQORValidator> validator);
  TQORValidatorType ValidatorType() const;
  /// A new validator of the kind, with the old one's empty-text and correction switches.
  void SetValidatorType(TQORValidatorType type);

  bool UpDownOnly() const { return upDownOnly_; }
  void SetUpDownOnly(bool value) { upDownOnly_ = value; }
  bool UpDownEnabled() const { return upDownEnabled_; }
  void SetUpDownEnabled(bool value);
  bool UpDownVisible() const { return upDown_ != nullptr; }
  void SetUpDownVisible(bool value);

  /// The text in code page 1252, as the validators see it; SetText puts it in unchecked.
  std::string Text() const;
  void SetText(const std::string& text);
  /// Sets the text through the validator and makes it the validator's default text.
  void SetValidatedText(const std::string& text);
  /// Checks text (correcting it where the validator does) and puts it into the edit; false when refused.
  bool ValidateText(const std::string& text);
  virtual bool IsValid();
  bool ValueIsValid() override;
  /// Pastes the clipboard's text through the validator, unless the edit is read-only or steps only.
  void Paste();
  virtual void UpClick();
  virtual void DownClick();

  /// The stored "Validator" property: "ValidatorType=" and the validator's settings, lines ended by CR LF.
  std::string WriteValidator() const;
  /// Reads the stored property; anything unreadable leaves a plain validator.
  void ReadValidator(const std::string& stored);

  std::function<void(TQORCustomEdit&)> onValidatorError;
  std::function<void(TQORCustomEdit&, std::string&)> onValidatorCorrect;
  std::function<void(TQORCustomEdit&)> onUpClick, onDownClick, onAfterUpClick, onAfterDownClick;
  std::function<void(TQORCustomEdit&, char&)> onKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  enum class Direction : bool { Down, Up };
  void Stepped(Direction direction);
  /// Answers whether the edit took the character itself (or swallowed it).
  bool CheckKeystroke(char key);
  void ValidatorError();
  /// Whether the validator takes the text, once more after onValidatorCorrect had the chance to mend it.
  bool AcceptsCorrected(std::string& candidate);
  /// The text with the selection replaced by insert, and where the selection started.
  std::string WithSelectionReplaced(std::string_view insert, std::size_t& start) const;
  void PutText(const std::string& text);
  void LayoutUpDown();
  /// Neither typing nor cutting changes the text.
  bool Locked() const { return upDownOnly_ || isReadOnly(); }

  std::unique_ptr<TQORValidator> validator_;
  /// The up and down buttons at the edit's right end; they live exactly while they show.
  QWidget* upDown_ = nullptr;
  bool upDownOnly_ = false;
  bool upDownEnabled_ = false;
};

/// The published edit of the form designs.
class TQOREdit : public TQORCustomEdit {
 public:
  using TQORCustomEdit::TQORCustomEdit;
};

/// Asks the form controls of parent, in child order, searching the other widgets (group boxes, panels,
/// pages) in turn; false at the first whose value is invalid.
bool AllValuesValid(QWidget& parent);

}  // namespace ventrolo
