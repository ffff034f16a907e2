// Wrappers of the button family: push buttons with the standard kinds by control ID and the Help button
// that carries its dialog's help context in its caption, check boxes, radio buttons and group boxes.
// Radio buttons belong to the smallest group box around them (the dialog says which); checking one
// unchecks the others of that group box only, and the group box tells its parent of the change.
#pragma once

#include <cstdint>
#include <string_view>

#include "owl/control_wrapper.h"
#include "owl/window.h"
#include "platform/ui/check_controls.h"

namespace ventrolo {

/// Check states of check boxes and radio buttons as transfer buffers carry them.
inline constexpr std::uint16_t kBfUnchecked = 0;
inline constexpr std::uint16_t kBfChecked = 1;
inline constexpr std::uint16_t kBfGrayed = 2;

/// The Help button's ID; 998 is read as this one too.
inline constexpr std::int32_t kIdHelp = 9;
inline constexpr std::int32_t kIdHelpAlias = 998;

/// What a Help button tells its dialog: the help context that its caption carries.
class THelpContextTarget {
 public:
  virtual void SetDefaultHelpContext(std::uint16_t context) = 0;

 protected:
  ~THelpContextTarget() = default;
};

class TOWLGroupBox;

class TOWLButton : public TOWLWrapper<ui::BitButton> {
 public:
  TOWLButton(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds, bool isDefault);
  TOWLButton(TFromResource, Control* parent, std::int32_t id);
  TOWLButton(Control* parent, const TDialogItem& item, TDialogResourceReader& reader);
  static TOWLButton* AdoptButton(Control* parent, std::int32_t id) { return AdoptByID<TOWLButton>(parent, id); }

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  /// Caption, the kind of the control ID, default state from the style, the glyph of a classic bitmap button.
  void SetupButton(ui::ButtonType type, std::string_view className, std::string_view caption);
  void Click() override;
  bool InDialogKey() const { return inDialogKey_; }

 private:
  bool DialogKey(int virtualKey) override;
  bool DialogChar(char character) override;
  void ApplyKindOfId(std::string_view caption);

  bool inDialogKey_ = false;
};

class TOWLCheckBox : public TOWLWrapper<ui::CheckBox> {
 public:
  TOWLCheckBox(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds, TOWLGroupBox* group);
  TOWLCheckBox(TFromResource, Control* parent, std::int32_t id);
  TOWLCheckBox(Control* parent, const TDialogItem& item, TDialogResourceReader& reader);
  static TOWLCheckBox* AdoptCheckBox(Control* parent, std::int32_t id) { return AdoptByID<TOWLCheckBox>(parent, id); }

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  std::uint16_t GetCheck() const { return static_cast<std::uint16_t>(State()); }
  /// 0, 1 or 2; other values change nothing.
  void SetCheck(std::uint16_t state);
  std::uint16_t Transfer(std::uint8_t* buffer, std::uint16_t direction) override;

  TOWLGroupBox* Group() const { return group_; }
  void SetGroup(TOWLGroupBox* group) { group_ = group; }

 private:
  bool DialogChar(char character) override;
  NoticeAnswer Notified(const ui::TControlNotice& notice) override;
  TOWLGroupBox* group_ = nullptr;
};

class TOWLRadioButton : public TOWLWrapper<ui::RadioButton> {
 public:
  TOWLRadioButton(Control* parent, const TDialogItem& item, TDialogResourceReader& reader);
  static TOWLRadioButton* AdoptRadioButton(Control* parent, std::int32_t id) {
    return AdoptByID<TOWLRadioButton>(parent, id);
  }

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool GetChecked() const override { return checked_; }
  /// Checking unchecks the other buttons of the same group box and clicks the button.
  void SetChecked(bool checked) override;
  std::uint16_t GetCheck() const { return checked_ ? kBfChecked : kBfUnchecked; }
  void SetCheck(std::uint16_t state);
  std::uint16_t Transfer(std::uint8_t* buffer, std::uint16_t direction) override;

  TOWLGroupBox* Group() const { return group_; }
  void SetGroup(TOWLGroupBox* group) { group_ = group; }

 protected:
  void CreateWindowHandle(const ui::CreateParams& params) override;

 private:
  NoticeAnswer Notified(const ui::TControlNotice& notice) override;
  bool KeyEvent(const ui::TKeyEvent& event) override;

  bool checked_ = false;
  TOWLGroupBox* group_ = nullptr;
};

class TOWLGroupBox : public TOWLWrapper<ui::GroupBox> {
 public:
  TOWLGroupBox(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds);
  TOWLGroupBox(TFromResource, Control* parent, std::int32_t id);
  TOWLGroupBox(Control* parent, const TDialogItem& item, TDialogResourceReader& reader);
  static TOWLGroupBox* AdoptGroupBox(Control* parent, std::int32_t id) { return AdoptByID<TOWLGroupBox>(parent, id); }

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  void SiblingReplaced(Control* old, Control* replacement) override;

  /// Tells the parent that the member with the ID was chosen: a command from the group box's ID whose
  /// notification code is the member's ID.
  void SelectionChanged(std::int32_t memberId);
  Control* AssociatedControl() const { return associated_; }
  void SetAssociatedControl(Control* control) { associated_ = control; }
  bool FrameVisible() const { return !frameHidden_; }

  bool notifyParent = true;
  bool shadeGroup = false;

 private:
  bool DialogChar(char character) override;
  Control* associated_ = nullptr;
  bool frameHidden_ = false;
};

}  // namespace ventrolo
