// A list of entries with check marks, as a real list widget: a click on an entry's mark toggles it, and
// the context menu offers "Select All" and "Unselect All". The view shows what it is told and reports what
// the user asks for; the marks themselves belong to its owner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace ventrolo::ui {

struct CheckListEntry {
  std::string text;
  bool checked = false;
};

struct CheckListEvents {
  /// A click on the mark of the entry.
  std::function<void(int)> toggleAsked;
  /// "Select All" (true) or "Unselect All" (false) from the context menu.
  std::function<void(bool)> allAsked;
  std::function<void(int)> currentChanged;
};

class CheckListView {
 public:
  CheckListView(WindowHandle host, CheckListEvents events, bool contextMenu);
  ~CheckListView();
  CheckListView(const CheckListView&) = delete;
  CheckListView& operator=(const CheckListView&) = delete;

  void SetEntries(const std::vector<CheckListEntry>& entries);
  void SetEntry(int index, const CheckListEntry& entry);
  int Count() const;
  bool Checked(int index) const;
  int Current() const;
  void SetCurrent(int index);

  /// For tests: a click on the entry's mark, and the context menu's choices.
  void ClickMark(int index);
  void ChooseAll(bool checked);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ventrolo::ui
