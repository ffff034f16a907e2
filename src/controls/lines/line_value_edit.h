// A value field of a status or control line: a caption and a value edit with its up-down button, such as
// the zoom in percent. An accepted change of the value is told to the owner; Tab, Enter and Escape hand
// the keyboard focus back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controls/lines/line_control.h"
#include "controls/panel/value_edit_control.h"

namespace ventrolo {

class TSLValueEdit : public TSLControl {
 public:
  /// The model outlives the control; `chars` is the width of the edit in average characters.
  TSLValueEdit(Control* parent, TStatusLine* line, std::string_view caption, TPanelValue& model, int chars);
  ~TSLValueEdit() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  std::function<void()> OnChanged;
  std::function<void()> OnFinished;

  /// Shows the model's value, unless the user is typing.
  void ShowValue();
  /// Null until the window exists.
  TValueEditControl* Edit() const { return edit_.get(); }

  void SetupWindow() override;
  void PaintContent() override;
  std::int32_t GetWidth() override;
  std::int32_t GetHeight() override;
  void EnableControl(bool enable) override;

 private:
  void SizeEvent(const ui::TSizeEvent& event) override;
  void PlaceEdit();
  std::int32_t CaptionWidth();

  std::string caption_;
  TPanelValue& model_;
  int chars_;
  std::unique_ptr<TValueEditControl> edit_;
};

}  // namespace ventrolo
