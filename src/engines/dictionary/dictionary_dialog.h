// The name dictionary's window: the names the dictionary holds for a structure, and an edit to add one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "owl/base_dialogs.h"

namespace ventrolo {

class TDictionaryDialog : public TDLLDialog {
 public:
  TDictionaryDialog(ui::WindowHandle parent, std::string key, std::vector<std::string> names);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;
  std::size_t TransferData(std::uint16_t direction) override;

  /// The names the user added, in order.
  const std::vector<std::string>& Added() const { return added_; }

 private:
  void AddTypedName();
  void FillNames();

  std::string key_;
  std::vector<std::string> names_;
  std::vector<std::string> added_;
};

/// Runs the window for the structure's key and answers the names the user added.
std::vector<std::string> RunDictionaryDialog(std::uintptr_t parent, const std::string& key,
                                             std::vector<std::string> names);

}  // namespace ventrolo
