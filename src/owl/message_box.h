// The message box as its callers see it: the parameter object of one question, the entry points through
// which every part of the program asks, and the replacement of the prompt interface's message box, so
// that code below the window layer that asks with the classic flags gets the program's own dialog.
// Answers are button codes (OK 1, Yes 2, No 3, Cancel 10 ...), or -1 when the box could not be shown.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/prompt.h"
#include "owl/message_dialog.h"

namespace ventrolo {

class TQORMsgBoxParams : public TBaseObject {
 public:
  TQORMsgBoxParams(QWidget* owner, std::string_view text, std::string_view caption, std::span<const std::int32_t> codes,
                   std::int32_t helpValue, std::string_view key);

  void SetItems(std::vector<std::string> items) { items_ = std::move(items); }
  /// Shows the box; the answer is a button code, -1 when it could not be built or run.
  std::int32_t Run();

  std::int32_t index = 0;
  ui::StandardIcon icon = ui::StandardIcon::None;
  std::string extraCaption;

 private:
  QWidget* owner_;
  std::string text_;
  std::string caption_;
  std::vector<std::int32_t> codes_;
  std::int32_t helpValue_;
  std::string key_;
  std::vector<std::string> items_;
};

std::int32_t ShowMsgBoxEx(QWidget* owner, std::string_view text, std::string_view caption,
                          std::span<const std::int32_t> codes, std::int32_t helpValue, std::string_view key,
                          std::vector<std::string> items, std::int32_t& index, ui::StandardIcon icon);
std::int32_t ShowMsgBox(QWidget* owner, std::string_view text, std::string_view caption,
                        std::span<const std::int32_t> codes, std::int32_t helpValue, std::string_view key);
std::int32_t MsgBox(QWidget* owner, std::string_view text, std::string_view caption,
                    std::span<const std::int32_t> codes);
std::int32_t MsgBoxForWindow(const ui::Control* window, std::string_view text, std::string_view caption,
                             std::span<const std::int32_t> codes);
std::int32_t MsgBoxKeyed(std::string_view text, std::string_view caption, std::span<const std::int32_t> codes,
                         std::int32_t helpValue, std::string_view key);
std::int32_t MsgBoxNoOwner(std::string_view text, std::string_view caption, std::span<const std::int32_t> codes);
/// The classic flags and answers (MB_YESNO, IDYES ...); -1 when the box failed.
int MsgBoxAsMessageBox(QWidget* owner, std::string_view text, std::string_view caption, std::uint32_t flags);

/// As MsgBoxAsMessageBox, owned by the window in front, with an answer the user may have remembered under
/// the key.
int MsgBoxKeyedAsMessageBox(std::string_view key, std::string_view text, std::string_view caption, std::uint32_t flags);

/// Makes the program's dialog the prompt interface's message box, names the main window to the short
/// reports of string ids (SetMainWindowFunc) and fixes the run's id.
void InstallMessageBox();

/// Shows the dialog of the showing mode and of clearing remembered answers.
void ShowDefaultChoicesDialog(QWidget* parent);

}  // namespace ventrolo
