// The combo box of the forms: it fills itself once from an input history when it is first shown, and selects
// the item whose text is set in a list that cannot be edited. The dialog that closes with OK records the
// entered text in the history.
#pragma once

#include <QComboBox>
#include <string>
#include <string_view>

namespace ventrolo {

class TQORComboBox : public QComboBox {
 public:
  explicit TQORComboBox(QWidget* parent = nullptr);

  const std::string& HistoryID() const { return historyId_; }
  void SetHistoryID(std::string_view id) { historyId_ = id; }
  bool HistoryLoaded() const { return historyLoaded_; }

  /// Applies the history once: appended to the items of an editable box, the last entry selected in a list.
  void LoadHistory();
  /// Records the text in the history.
  void SaveHistory();
  /// In a list that cannot be edited, selects the item with that text (letter case ignored).
  void SelectItemByText(const std::string& text);
  /// The text of an editable box; in a list, the item of that text is selected.
  void SetText(const std::string& text);
  std::string Text() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::string historyId_;
  bool historyLoaded_ = false;
};

}  // namespace ventrolo
