// Line controls that offer a list of choices: a combo control filled from strings it owns, whose choice
// sends its command, and a text button that drops a list under itself, filled by its owner, whose choice is
// passed on as a message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/lines/line_buttons.h"
#include "controls/lines/line_combo.h"
#include "controls/lists/float_list_box.h"
#include "controls/lists/list_owner.h"

namespace ventrolo {

class TStrListComboControl : public TSLComboControl {
 public:
  /// Use MakeLineControl. The strings are copied; a drop-down list without edit field when not editable.
  TStrListComboControl(Control* parent, TStatusLine* line, bool editable, const std::vector<std::string>& strings,
                       std::int32_t widthChars, std::uint16_t command, const TextOrResId& hint);

  std::vector<std::string> Strings;
  /// The width in characters and the longest text.
  std::int32_t WidthChars;
  std::uint16_t ListCommand;
  bool Editable;

  TSLComboBox* CreateCombo() override;
  /// Sends the command; every text is accepted. The receiver reads GetItemIndex or the text.
  bool TextChosen(std::string_view text) override;
  bool HasCommand(std::uint16_t command) override { return command != 0 && command == ListCommand; }
  void SetupWindow() override;

  void SetStrings(const std::vector<std::string>& strings);
  void FillCombo();
  void ClearStrings() { Strings.clear(); }
  std::int32_t GetItemIndex() const;
  void SetItemIndex(std::int32_t index);
  /// The drop-down height for the current strings, in pixels: the platform's box sizes its dropped list
  /// itself, this is for those that place one.
  std::int32_t DropDownHeight();
};

class TSLButtonWithList : public TSLTextHelpBtn, public IListOwner {
 public:
  using TFillList = std::function<void(std::vector<std::string>& list)>;

  TSLButtonWithList(Control* parent, TStatusLine* line, std::string_view caption, std::uint16_t command,
                    const TextOrResId& hint, TFillList onFillList);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  /// The list is gone: the focus goes back to the window that lent it.
  void ListClosed(const TPopupMenuEmulator* menu) override;
  /// The choice goes on to the command target, with this control's command.
  void ListChosen(std::uint16_t command, std::int32_t index) override;

  TFillList OnFillList;
  /// The open list, or nil; it frees itself when it closes.
  TFloatListBox* ListWindow = nullptr;

  /// Drops the list under the button; a click while it is open closes it.
  void DoCommand() override;
  virtual void CreateList();
  /// Fills the list from OnFillList and drops it; the choice comes back through ListChosen.
  virtual void OpenList();
};

}  // namespace ventrolo
