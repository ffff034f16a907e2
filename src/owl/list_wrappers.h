// The wrapper of the combo box: the classic string operations, with -1 for failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "owl/control_wrapper.h"
#include "owl/window.h"

namespace ventrolo {

class TOWLComboBox : public TOWLWrapper<ui::ComboBox> {
 public:
  /// A new box, sorted, of the form given.
  TOWLComboBox(Control* parent, std::int32_t id, const TRect& bounds, ui::ComboStyle form, std::int32_t textLength);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  std::int32_t MaxLength() const { return maxLength_; }
  void SetMaxLength(std::int32_t length);
  std::int32_t AddString(const char* text);
  std::int32_t InsertString(const char* text, std::int32_t index);
  std::int32_t GetSelString(char* buffer, std::int32_t maxChars);
  std::int32_t GetTextBuffer(char* buffer, std::int32_t maxChars) const;
  std::int32_t GetTextLen() const { return static_cast<std::int32_t>(Text().size()); }
  /// The first item after startIndex (-1: all) that begins with the text is selected; -1 when none.
  std::int32_t SelectString(const char* text, std::int32_t startIndex);
  /// Selects the item that begins with the text, then shows exactly the text, all of it selected.
  void SetEditText(std::string_view text);
  std::int32_t SetEditSel(std::int32_t start, std::int32_t end);
  /// Item index and a zero into a buffer of 256; EPCharError for an item of 256 characters or more.
  std::int32_t GetString(char* buffer, std::int32_t index);
  std::int32_t GetCount() { return ItemCount(); }

 private:
  std::int32_t maxLength_ = 0;
};

}  // namespace ventrolo
