// Wrappers of the one-line edit and the memo. Both move their text to and from a zero-terminated buffer of
// MaxLength bytes; the edit holds an optional validator, which keeps its dialog open while the text is
// not valid.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "owl/control_wrapper.h"
#include "owl/window.h"

namespace ventrolo {

class TValidator;

/// The text and its selection, shared by the edit and the memo.
template <typename Base>
class TOWLTextWrapper : public TOWLWrapper<Base> {
 public:
  using TOWLWrapper<Base>::TOWLWrapper;

  /// 0: no limit.
  std::int32_t MaxLength() const { return maxLength_; }
  void SetMaxLength(std::int32_t length);
  /// At most maxChars characters and a zero into a buffer of maxChars + 1; answers the count copied.
  std::int32_t GetTextBuffer(char* buffer, std::int32_t maxChars) const;
  std::int32_t GetTextLen() const { return static_cast<std::int32_t>(this->Text().size()); }
  /// Selects from start for end - start characters (a negative length selects backwards); always true.
  bool SetSelection(std::int32_t start, std::int32_t end);
  void GetSelection(std::int32_t& start, std::int32_t& end);
  /// Direction 1 writes at most MaxLength bytes: MaxLength - 1 characters and a zero, nothing for a
  /// MaxLength of 0; direction 2 takes the zero-terminated text. Answers MaxLength for any buffer.
  std::uint16_t Transfer(std::uint8_t* buffer, std::uint16_t direction) override;

 protected:
  void CreateWindowHandle(const ui::CreateParams& params) override;
  /// Takes the style, place and text of a dialog template's edit item, without a length limit.
  void InitFromEditItem(const TDialogItem& item, TDialogResourceReader& reader);

 private:
  std::int32_t maxLength_ = 0;
};

class TOWLEdit : public TOWLTextWrapper<ui::Edit> {
 public:
  TOWLEdit(Control* parent, std::int32_t id, std::string_view text, const TRect& bounds, std::int32_t textLength);
  TOWLEdit(TFromResource, Control* parent, std::int32_t id, std::int32_t textLength);
  TOWLEdit(Control* parent, const TDialogItem& item, TDialogResourceReader& reader);
  ~TOWLEdit() override;
  static TOWLEdit* AdoptEdit(Control* parent, std::int32_t id, std::int32_t textLength);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  /// The edit owns the validator from here on and frees the one it held.
  void SetValidator(std::unique_ptr<TValidator> validator);
  TValidator* Validator() const { return validator_.get(); }
  /// True without a validator; with one, its Valid (which tells the user) or its quiet IsValid.
  bool IsValid(bool reportError);
  /// A disabled edit never refuses; an invalid one takes the focus and refuses.
  bool CanClose() override;

  /// Tab stays in the edit only with wantTab.
  ui::DialogCodes WantedKeys(ui::DialogCodes byKind) override;

  bool wantTab = false;

 private:
  std::unique_ptr<TValidator> validator_;
};

class TOWLMemo : public TOWLTextWrapper<ui::Memo> {
 public:
  TOWLMemo(Control* parent, std::int32_t id, std::string_view text, const TRect& bounds, std::int32_t textLength);
  TOWLMemo(Control* parent, const TDialogItem& item, TDialogResourceReader& reader);
  /// The text length is accepted and not applied, as adoption of a memo always did.
  static TOWLMemo* AdoptMemo(Control* parent, std::int32_t id, std::int32_t textLength);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  std::int32_t GetLineLength(std::int32_t charIndex);
  std::int32_t GetLineIndex(std::int32_t line);
};

}  // namespace ventrolo
