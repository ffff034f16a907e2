// The push buttons of a line: with a caption or a picture, with a down (checked) state, and with a hint
// that may come from the string table. They show the look's highlight under the mouse and while pressed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/resources.h"
#include "controls/lines/line_control.h"
#include "controls/toolbar/tools.h"
#include "graphics/colors.h"

namespace ventrolo {

class TQORImageListItem;

/// The colour of a disabled button's caption.
inline constexpr TColor kDisabledCaptionColor = RGBColor(0x80, 0x80, 0x80);

class TSLButton : public TSLCommandControl {
 public:
  TSLButton(Control* parent, TStatusLine* line, std::uint16_t command);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool Down = false;
  /// The width in pixels; 0 computes it from the content.
  std::int32_t FixedWidth = 0;

  virtual void SetDown(bool down);
  bool CanClose() override;
  void ControlEvent(TControlEvent kind, std::intptr_t param) override;
  void CheckCommand(std::uint16_t, bool check) override { SetDown(check); }
  bool CanBeHot() override { return true; }
  bool IsHotOrPressed() const { return IsHot() || Pressed; }

 protected:
  void PaintBackground(TDeviceContext& dc) override;
  /// The frame of the look around the button, after its content.
  void DrawFrame();
  /// The shared frame option's black frame.
  void DrawCellFrame(const TRect& r);
};

class TSLTextButton : public TSLButton {
 public:
  TSLTextButton(Control* parent, TStatusLine* line, std::string_view caption, std::uint16_t command);

  TColor TextColor = 0;
  TColor DownTextColor = 0;
  /// Never empty: an empty caption is kept as one blank.
  std::string Caption;

  virtual void SetCaption(std::string_view caption);
  void SetTextColors(TColor normal, TColor down);
  std::int32_t GetWidth() override;
  std::int32_t GetHeight() override;
  void PaintContent() override;
  void SetDown(bool down) override;
};

class TSLTextHelpBtn : public TSLTextButton {
 public:
  /// A width in characters of 0 computes the width from the caption.
  TSLTextHelpBtn(Control* parent, TStatusLine* line, std::string_view caption, std::uint16_t command,
                 const TextOrResId& hint, std::int32_t widthChars = 0);
};

/// Where a button's picture comes from: a tool picture by id or by name; none leaves the button empty.
using TLineBitmap = TBitmapArg;

class TSLBmpButton : public TSLButton {
 public:
  TSLBmpButton(Control* parent, TStatusLine* line, const TLineBitmap& bitmap, std::uint16_t command);
  ~TSLBmpButton() override;

  /// Held in the program-wide image lists and released with the button; null without a picture.
  TQORImageListItem* Image = nullptr;
  std::int32_t ImageWidth = 0;
  std::int32_t ImageHeight = 0;

  std::int32_t GetWidth() override;
  std::int32_t GetHeight() override;
  void PaintContent() override;
};

class TSLBmpHelpBtn : public TSLBmpButton {
 public:
  TSLBmpHelpBtn(Control* parent, TStatusLine* line, const TLineBitmap& bitmap, std::uint16_t command,
                const TextOrResId& hint, std::int32_t widthChars = 0);
};

}  // namespace ventrolo
