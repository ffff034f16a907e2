// The family main bar as the host serves it: one bar of items per program, which the programs fill and
// show. Every call that fails raises; the callers guard each one and go on without the bar.
#pragma once

#include <cstdint>
#include <string>

namespace ventrolo {

/// One item as the host lists it.
struct TMainBarItemInfo {
  std::int32_t Id = 0;
  std::string Caption;
  std::string Hint;
  std::int32_t HelpContext = 0;
  std::int32_t Owner = 0;
  bool Visible = true;
};

class IQORMainBarCom {
 public:
  virtual ~IQORMainBarCom() = default;
  /// Adds an item owned by the program whose bar this is.
  virtual void AddItem(std::int32_t id, const std::string& caption, const std::string& hint,
                       std::int32_t helpContext) = 0;
  virtual void SetItemVisible(std::int32_t id, bool visible) = 0;
  virtual void RemoveItem(std::int32_t id) = 0;
  /// Whether the bar changed since it was last read.
  virtual bool GetChanged() = 0;
  virtual std::int32_t GetCount() = 0;
  /// The item at the 0-based index; raises beyond the end.
  virtual TMainBarItemInfo GetItem(std::int32_t index) = 0;
  virtual std::int32_t GetCurrent() = 0;
  virtual void SetCurrent(std::int32_t id) = 0;
  virtual void ChangeItem(std::int32_t id, const std::string& caption, const std::string& hint,
                          std::int32_t helpContext) = 0;
  /// Adds a reference to item `id` of program `owner`.
  virtual void AddReference(std::int32_t owner, std::int32_t id) = 0;
  virtual void SetItemMenu(std::int32_t id, const std::string& menu) = 0;
  virtual std::string GetItemMenu(std::int32_t id) = 0;
  /// Carries out one of the host's own menu entries.
  virtual void ExecuteMenuItem(std::int32_t number) = 0;
};

}  // namespace ventrolo
