// A list whose entries carry a check mark that a click on the mark (or Space) toggles, with a context menu
// that checks or clears all entries: the choice of the properties a calculation reports, for instance. The
// entries keep their own state; the list asks them for their text and mark.
#pragma once

#include <QListView>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace ventrolo {

class TCheckMarkItem {
 public:
  virtual ~TCheckMarkItem() = default;
  virtual std::string ItemText() const = 0;
  virtual bool IsChecked() const = 0;
  /// Inverts the mark; false when the entry cannot change.
  virtual bool ToggleCheck() = 0;
};

/// An entry that keeps its text and mark itself.
class TSimpleCheckMarkItem : public TCheckMarkItem {
 public:
  TSimpleCheckMarkItem(std::string text, bool checked) : text_(std::move(text)), checked_(checked) {}
  std::string ItemText() const override { return text_; }
  bool IsChecked() const override { return checked_; }
  bool ToggleCheck() override {
    checked_ = !checked_;
    return true;
  }

 private:
  std::string text_;
  bool checked_;
};

class TCheckMarkList : public QListView {
 public:
  /// Without a context menu when `contextMenu` is false.
  explicit TCheckMarkList(QWidget* parent = nullptr, bool contextMenu = true);
  ~TCheckMarkList() override;

  void AddItem(std::unique_ptr<TCheckMarkItem> item);
  /// Shows the entries' texts and marks again.
  void Refill();
  std::size_t Count() const;
  TCheckMarkItem& Item(std::size_t index) const;
  std::size_t CheckedCount() const;
  /// Null when no entry is selected.
  TCheckMarkItem* SelectedItem() const;
  /// Selects the entry of the item, or the first when the item is not in the list.
  void SelectItem(const TCheckMarkItem* item);
  /// Toggles the entry as a click on its mark does; false when it did not change.
  bool ToggleItem(std::size_t index);
  /// Checks or clears every entry that is not so yet.
  void SetAll(bool checked);
  /// "Select All" and "Unselect All", as the context menu offers them.
  std::unique_ptr<QMenu> MakeContextMenu();

  /// A mark changed, or the selection moved.
  std::function<void(std::size_t)> OnToggled;
  std::function<void()> OnSelectionChanged;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  class TModel;
  TModel* model_;
  bool contextMenu_;
};

}  // namespace ventrolo
