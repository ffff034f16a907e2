// The check box of the forms, which can fit its size to its caption, and the other plain controls of the
// family: radio button, check list, picture and label.
#pragma once

#include "controls/forms/validating_edit.h"
#include "platform/ui/check_controls.h"

namespace ventrolo {

class TQORCheckBox : public ui::CheckBox, public TQORControl {
 public:
  explicit TQORCheckBox(ui::Component* owner) : ui::CheckBox(owner) {}

  bool AutoSize() const { return autoSize_; }
  /// A changed value fits the size to the caption at once.
  virtual void SetAutoSize(bool value);
  /// With AutoSize: keeps the left and top and takes the width and height of the glyph and the caption.
  void AdjustBounds();

 protected:
  void TextChanged() override;
  void CreateWindowHandle(const ui::CreateParams& params) override;

 private:
  bool autoSize_ = false;
};

class TQORRadioButton : public ui::RadioButton, public TQORControl {
 public:
  using ui::RadioButton::RadioButton;
};

class TQORCheckListBox : public ui::CheckListBox, public TQORControl {
 public:
  using ui::CheckListBox::CheckListBox;
};

class TQORImage : public ui::ImageControl, public TQORControl {
 public:
  using ui::ImageControl::ImageControl;
};

class TQORStatic : public ui::StaticText, public TQORControl {
 public:
  using ui::StaticText::StaticText;
};

}  // namespace ventrolo
