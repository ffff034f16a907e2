// The main bar as data: the items that the programs of the family put on their shared strip of buttons,
// one bar per program. Item ids are unique within a bar and are the commands that a click on the item
// posts. A menu description is a text of entries and their numbers, "Open|10|Save|20".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/collection.h"

namespace ventrolo {

/// One entry of an item's menu.
struct TMainBarMenuItem {
  std::string Text;
  std::int32_t Value = 0;
};
using TMainBarMenuList = std::vector<TMainBarMenuItem>;

/// The entries of a menu description; parsing stops at the first pair that lacks its text or whose number
/// is no number, so "a|1|b|x" gives one entry.
TMainBarMenuList ParseMainBarMenuList(std::string_view text);

/// The text of an item that only refers to an item of another program.
std::string MainBarReferenceText();

class TMainBarButton {
 public:
  TMainBarButton(std::int32_t id, std::string caption, std::string hint, std::int32_t helpContext, std::int32_t owner);
  static std::unique_ptr<TMainBarButton> CreateReference(std::int32_t id, std::int32_t owner);

  std::int32_t Id;
  std::string Caption;
  std::string Hint;
  /// 0: the bar's own.
  std::int32_t HelpContext;
  bool Visible = true;
  /// The program that registered the item; 0 for none.
  std::int32_t Owner;
  std::string Menu;
  bool Reference = false;
};

/// The help context that ChangeButton reads as "keep the one there is".
inline constexpr std::int32_t kKeepHelpContext = 0xFFFF;

class TMainBar {
 public:
  TMainBar();
  virtual ~TMainBar() = default;

  /// An existing id is moved to the end unchanged; otherwise a new button is appended.
  void AddButton(std::int32_t id, std::string_view caption, std::string_view hint, std::int32_t helpContext,
                 std::int32_t owner);
  virtual void AddReferenceButton(std::int32_t owner, std::int32_t id);
  /// Empty texts and kKeepHelpContext keep what is there; an unknown id changes nothing.
  void ChangeButton(std::int32_t id, std::string_view caption, std::string_view hint, std::int32_t helpContext);
  void RemoveButton(std::int32_t id);
  void SetVisible(std::int32_t id, bool visible);
  /// Does not count as a change of the bar.
  void SetMenu(std::int32_t id, std::string_view menu);
  /// Answers whether the bar changed since the last call, and forgets it.
  bool TakeChanged();
  TMainBarButton* FindButton(std::int32_t id) const;
  int CountVisible() const;
  /// The n-th visible button from 0; null when there are fewer.
  TMainBarButton* VisibleAt(int n) const;
  bool AnyWithMenu() const;
  bool IsEmpty() const { return buttons_.IsEmpty(); }
  /// Frees every button; Changed stays as it is.
  void Clear() { buttons_.FreeAll(); }
  int Count() const { return buttons_.Count(); }
  TMainBarButton* At(int index) const { return buttons_.At(index); }
  auto begin() const { return buttons_.begin(); }
  auto end() const { return buttons_.end(); }
  /// The bar ends with the source's items in the source's order: known items keep their texts and take the
  /// source's visibility and menu. A null source only marks the bar changed.
  void Merge(const TMainBar* source);

  bool Changed = false;
  /// The id of the item shown pressed.
  std::int32_t Current = 0;

 private:
  int IndexOf(std::int32_t id) const;
  void Append(std::unique_ptr<TMainBarButton> button);

  TColl<TMainBarButton> buttons_;
};

/// Every program's bar, by program id.
class TMainBars {
 public:
  /// The program's bar; with `create` a missing one is made empty, else null.
  TMainBar* GetBar(std::int32_t programId, bool create);
  void PutBar(std::int32_t programId, std::unique_ptr<TMainBar> bar);
  void RemoveBar(std::int32_t programId) { bars_.erase(programId); }
  /// In ascending program id.
  void ForEach(const std::function<void(std::int32_t, TMainBar&)>& action) const;
  /// Removes the item from each listed program's bar and drops a bar left empty.
  void RemoveButtonFrom(std::int32_t id, const std::vector<std::int32_t>& programIds);
  /// References in the home bar to items of program `newId` are copied into that program's bar.
  void ShareReferences(std::int32_t homeId, std::int32_t newId);
  int Count() const { return static_cast<int>(bars_.size()); }

 private:
  std::map<std::int32_t, std::unique_ptr<TMainBar>> bars_;
};

}  // namespace ventrolo
