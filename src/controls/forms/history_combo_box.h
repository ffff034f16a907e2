// The combo box of the forms: it fills itself once from an input history when it is first painted, selects
// the item whose text is set in a drop-down list, and can widen its dropped list to its widest item. The
// dialog that closes with OK records the entered text in the history.
#pragma once

#include <string>

#include "controls/forms/validating_edit.h"
#include "platform/ui/controls.h"

namespace ventrolo {

class TQORCustomComboBox : public ui::ComboBox, public TQORControl {
 public:
  explicit TQORCustomComboBox(ui::Component* owner) : ui::ComboBox(owner) {}

  const std::string& HistoryID() const { return historyId_; }
  void SetHistoryID(std::string_view id) { historyId_ = id; }
  bool HistoryLoaded() const { return historyLoaded_; }

  /// Applies the history once: appended to the items of an editable box, the last entry selected in a list.
  void LoadHistory();
  /// Records the text in the history.
  void SaveHistory();
  /// In a drop-down list, selects the item with that text (letter case ignored).
  void SelectItemByText(const std::string& text);

  void TextEvent(const ui::TTextEvent& event) override;

 private:
  std::string historyId_;
  bool historyLoaded_ = false;
};

class TQORComboBox : public TQORCustomComboBox {
 public:
  using TQORCustomComboBox::TQORCustomComboBox;
};

}  // namespace ventrolo
