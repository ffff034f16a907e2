// Wrappers of the static text, whose mnemonic focuses the control it labels, and of the scroll bar, which
// turns scroll notifications into position changes by its own line and page steps. Beside them the
// picture of a dialog template (no window object) and the base of the program's composite controls.
#pragma once

#include <cstdint>
#include <string_view>

#include "owl/control_wrapper.h"
#include "owl/window.h"
#include "platform/ui/check_controls.h"

namespace ventrolo {

class TOWLStatic : public TOWLWrapper<ui::StaticText> {
 public:
  TOWLStatic(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds, std::int32_t textLength);
  TOWLStatic(TFromResource, Control* parent, std::int32_t id, std::int32_t textLength);
  TOWLStatic(Control* parent, const TDialogItem& item, TDialogResourceReader& reader);
  static TOWLStatic* AdoptStatic(Control* parent, std::int32_t id, std::int32_t textLength);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  void SiblingReplaced(Control* old, Control* replacement) override;

  std::int32_t TextLen() const { return textLen_; }
  void SetTextLen(std::int32_t length) { textLen_ = length; }
  std::int32_t GetTextBuffer(char* buffer, std::int32_t maxChars) const;
  /// Direction 1 writes at most TextLen bytes: TextLen - 1 characters and a zero, nothing for a TextLen of
  /// 0; direction 2 takes the zero-terminated caption. Answers TextLen for any buffer.
  std::uint16_t Transfer(std::uint8_t* buffer, std::uint16_t direction) override;

 private:
  bool DialogChar(char character) override;
  std::int32_t textLen_ = 0;
};

/// What a scroll bar moves.
struct TScrollBarTransfer {
  std::int32_t min = 0;
  std::int32_t max = 0;
  std::int32_t position = 0;
};

class TOWLScrollBar : public TOWLWrapper<ui::ScrollBar> {
 public:
  TOWLScrollBar(Control* parent, const TDialogItem& item, TDialogResourceReader& reader);
  static TOWLScrollBar* AdoptScrollBar(Control* parent, std::int32_t id) {
    return AdoptByID<TOWLScrollBar>(parent, id);
  }

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void GetRange(std::int32_t& min, std::int32_t& max) const;
  /// A max below min becomes min.
  void SetRange(std::int32_t min, std::int32_t max);
  std::int32_t Position() const { return position_; }
  /// Kept within the range.
  void SetPosition(std::int32_t position);
  std::int32_t DeltaPos(std::int32_t delta);
  std::int32_t smallChange = 1;
  std::int32_t largeChange = 1;
  std::uint16_t Transfer(std::uint8_t* buffer, std::uint16_t direction) override;

 protected:
  void CreateWindowHandle(const ui::CreateParams& params) override;

 private:
  NoticeAnswer Notified(const ui::TControlNotice& notice) override;
  std::int32_t min_ = 0;
  std::int32_t max_ = 100;
  std::int32_t position_ = 0;
};

/// The picture of an icon or bitmap item of a dialog template.
class TOWLImage : public ui::ImageControl {
 public:
  TOWLImage(ui::Component* owner, std::int32_t controlId);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  std::int32_t ControlId() const { return controlId_; }

 private:
  std::int32_t controlId_;
};

/// The base of the program's composite controls.
class TOWLControl : public TWindow {
 public:
  TOWLControl(Control* parent, std::int32_t id, std::string_view title, const TRect& bounds);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
};

}  // namespace ventrolo
