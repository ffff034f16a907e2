// The host's main bar of one program: the items that programs put on it, in the order they came, each with
// its owner, visibility and menu, the current item and whether it changed since a program last read it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/mainbar/main_bar_com.h"

namespace ventrolo {

class THostMainBar : public IQORMainBarCom {
 public:
  /// Gives the caption of a tool window of a program, for references to it; empty when it has none.
  using CaptionSource = std::function<std::string(std::int32_t owner, std::int32_t id)>;

  THostMainBar(std::int32_t programId, CaptionSource captions);

  void AddItem(std::int32_t id, const std::string& caption, const std::string& hint, std::int32_t helpContext) override;
  void SetItemVisible(std::int32_t id, bool visible) override;
  void RemoveItem(std::int32_t id) override;
  bool GetChanged() override;
  std::int32_t GetCount() override { return static_cast<std::int32_t>(items_.size()); }
  TMainBarItemInfo GetItem(std::int32_t index) override;
  std::int32_t GetCurrent() override { return current_; }
  void SetCurrent(std::int32_t id) override;
  void ChangeItem(std::int32_t id, const std::string& caption, const std::string& hint,
                  std::int32_t helpContext) override;
  void AddReference(std::int32_t owner, std::int32_t id) override;
  void SetItemMenu(std::int32_t id, const std::string& menu) override;
  std::string GetItemMenu(std::int32_t id) override;
  /// The host offers no menu entries of its own: an entry number it did not hand out is refused.
  void ExecuteMenuItem(std::int32_t number) override;

  /// Keeps the items of `owner` that name one of `ids` and captions them anew; items of other owners stay.
  void KeepOwnerItems(std::int32_t owner, const std::vector<std::int32_t>& ids);
  std::int32_t ProgramId() const { return programId_; }

 private:
  struct Item {
    TMainBarItemInfo Info;
    std::string Menu;
  };
  Item* Find(std::int32_t id);
  void Changed() { changed_ = true; }

  std::int32_t programId_;
  CaptionSource captions_;
  std::vector<Item> items_;
  std::int32_t current_ = 0;
  bool changed_ = true;
};

}  // namespace ventrolo
