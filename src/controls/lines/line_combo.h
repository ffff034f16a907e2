// A line control that frames an edit combo box. The box commits on leaving: a text that differs from the
// last accepted one is offered to the control, which accepts or refuses it; Tab, Enter and Escape commit
// and hand the keyboard focus back to the window that lent it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/lines/line_control.h"
#include "owl/list_wrappers.h"

namespace ventrolo {

class TSLComboControl;

class TSLComboBox : public TOWLComboBox {
 public:
  TSLComboBox(TSLComboControl* owner, std::int32_t id, std::int32_t width, std::int32_t listHeight,
              std::int32_t maxLength, ui::ComboStyle form = ui::ComboStyle::DropDown);
  /// A box that goes while it has the focus gives the accelerators back.
  ~TSLComboBox() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  TSLComboControl* OwnerControl;
  /// The last accepted text.
  std::string LastText;
  /// Gets the focus back after a commit; the main form when none is given.
  ui::Control* FocusWindow = nullptr;
  bool ReturnFocus = true;
  bool Committing = false;

  void SetupWindow() override;
  /// Offers a changed text to the owning control; a refused one gives way to the last accepted text.
  void Commit();
  /// Selects the item with the text and accepts it; false when there is none.
  bool SelectText(std::string_view text);
  /// Shows the text and accepts it; an empty text clears the selection.
  void SetComboText(std::string_view text);
  void ReturnFocusToWindow();
  std::string EditText() const { return Text(); }

 private:
  bool KeyEvent(const ui::TKeyEvent& event) override;
  bool CharEvent(const ui::TCharEvent& event) override;
  void FocusEvent(const ui::TFocusEvent& event) override;
  bool PointerEvent(const ui::TPointerEvent& event) override;
  NoticeAnswer Notified(const ui::TControlNotice& notice) override;
  bool HasFocusWindow() const;
  bool focusSuspended_ = false;
};

class TSLComboControl : public TSLControl {
 public:
  /// Use MakeLineControl, which makes the combo box once the object is whole.
  TSLComboControl(Control* parent, TStatusLine* line, const TextOrResId& hint);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  /// A child window object of the control.
  TSLComboBox* Combo = nullptr;

  void Construct() override { Combo = CreateCombo(); }
  virtual TSLComboBox* CreateCombo();
  /// Accepts (true) or refuses a newly chosen text.
  virtual bool TextChosen(std::string_view) { return true; }

  void SetupWindow() override;
  std::int32_t GetWidth() override;
  std::int32_t GetHeight() override;
  void EnableControl(bool enable) override;

 protected:
  void GetCreateParams(ui::CreateParams& params) override;

 private:
  void SizeEvent(const ui::TSizeEvent& event) override;
  void PlaceCombo();
};

}  // namespace ventrolo
