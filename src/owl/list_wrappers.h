// Wrappers of the list box and the combo box: the classic string operations with -1 for failure, and the
// transfer of their contents through records that pair the strings with the selection or the edit text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/string_colls.h"
#include "owl/control_wrapper.h"
#include "owl/window.h"

namespace ventrolo {

// A transfer buffer is the children's records one after the other, each as long as its Transfer answers; a
// record below holds strings and vectors, so it stands in the buffer at an offset that suits its alignment.

/// What a list box moves. Strings go into the list (direction 2 only); the selection both ways: the index
/// of a single-selection list, or the ascending indexes of a multi-selection list.
struct TListBoxTransfer {
  const TStrColl* strings = nullptr;
  std::int32_t selection = -1;
  std::vector<std::int32_t> selected;
};

/// What a combo box moves: strings into the list, and the edit text of at most MaxLength - 1 characters.
struct TComboBoxTransfer {
  const TStrColl* strings = nullptr;
  std::string text;
};

class TOWLListBox : public TOWLWrapper<ui::ListBox> {
 public:
  TOWLListBox(Control* parent, std::int32_t id, const TRect& bounds);
  TOWLListBox(TFromResource, Control* parent, std::int32_t id);
  TOWLListBox(Control* parent, const TDialogItem& item, TDialogResourceReader& reader);
  static TOWLListBox* AdoptListBox(Control* parent, std::int32_t id) { return AdoptByID<TOWLListBox>(parent, id); }

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  /// The index the new string got; -1 for nullptr.
  std::int32_t AddString(const char* text);
  /// At the end for -1 or an index beyond the count, answering the former count; -1 for nullptr.
  std::int32_t InsertString(const char* text, std::int32_t index);
  /// The selected item into the buffer (at most maxChars and a zero); -1 when nothing is selected.
  std::int32_t GetSelString(char* buffer, std::int32_t maxChars);
  std::int32_t GetCount() { return ItemCount(); }
  /// The buffer holds a TListBoxTransfer.
  std::uint16_t Transfer(std::uint8_t* buffer, std::uint16_t direction) override;
};

class TOWLComboBox : public TOWLWrapper<ui::ComboBox> {
 public:
  /// A new box, sorted, of the form given.
  TOWLComboBox(Control* parent, std::int32_t id, const TRect& bounds, ui::ComboStyle form, std::int32_t textLength);
  TOWLComboBox(TFromResource, Control* parent, std::int32_t id, std::int32_t textLength);
  TOWLComboBox(Control* parent, const TDialogItem& item, TDialogResourceReader& reader);
  static TOWLComboBox* AdoptComboBox(Control* parent, std::int32_t id, std::int32_t textLength);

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
  /// The buffer holds a TComboBoxTransfer.
  std::uint16_t Transfer(std::uint8_t* buffer, std::uint16_t direction) override;

 private:
  std::int32_t maxLength_ = 0;
};

}  // namespace ventrolo
