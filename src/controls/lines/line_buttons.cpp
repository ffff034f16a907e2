#include "controls/lines/line_buttons.h"

#include "controls/lines/status_line.h"
#include "controls/toolbar/base_toolbar.h"
#include "controls/toolbar/toolbar_styler.h"
#include "ports/port/port_font.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/image_lists.h"
#include "screen/look/look_colors.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kHighlightDirection = 1;
constexpr std::uint16_t kBoldStyle = 1;
constexpr std::string_view kCaptionPadding = "  ";
constexpr std::int32_t kCaptionExtra = 6;
constexpr std::int32_t kPictureExtra = 4;
constexpr std::int32_t kPictureInset = 2;
constexpr std::uint8_t kGrayFloor = 32;
constexpr TColor kCellFrameColor = RGBColor(0, 0, 0);

}  // namespace

// TSLButton

TSLButton::TSLButton(Control* parent, TStatusLine* line, std::uint16_t command)
    : TSLCommandControl(parent, line, command) {}

const MessageClass& TSLButton::StaticClass() {
  static const MessageClass kClass("TSLButton", &TSLCommandControl::StaticClass());
  return kClass;
}

bool TSLButton::CanClose() {
  if (Pressed && Window() && ui::CaptureWindow() == Window()) ui::ReleaseCapture();
  return true;
}

void TSLButton::ControlEvent(TControlEvent kind, std::intptr_t param) {
  if (kind == TControlEvent::Pressed || kind == TControlEvent::Released) {
    if (Window()) {
      ui::InvalidateWindow(Window());
      ui::UpdateWindow(Window());
    }
    return;
  }
  TSLCommandControl::ControlEvent(kind, param);
}

void TSLButton::SetDown(bool down) {
  if (down == Down) return;
  Down = down;
  if (Window()) ui::InvalidateWindow(Window());
}

void TSLButton::PaintBackground(TDeviceContext& dc) {
  TStatusLine* line = PaintingLine();
  if (!line || !Window()) {
    TSLCommandControl::PaintBackground(dc);
    return;
  }
  const bool hotOrPressed = IsHotOrPressed();
  // A plain button shows the line through it, so that the line's gradient runs on across it.
  if (!hotOrPressed && !Down) {
    TSLCommandControl::PaintBackground(dc);
    return;
  }
  const std::uint8_t element = line->GetStyler().StateElement(hotOrPressed, Pressed, Down);
  TConcreteStyler::FillButtonHighlight(dc, LineRectInClient(), ui::ClientRect(Window()), CmdEnabled, Down, hotOrPressed,
                                       kHighlightDirection, element);
}

void TSLButton::DrawFrame() {
  TStatusLine* line = PaintingLine();
  if (!line || !Window() || !Port->DC()) return;
  TRect r = ui::ClientRect(Window());
  --r.Right;
  --r.Bottom;
  const bool hotOrPressed = IsHotOrPressed();
  DrawButtonEdge(
      *Port->DC(), r,
      {.Enabled = CmdEnabled, .Down = Down, .HotOrPressed = hotOrPressed, .Hot = hotOrPressed, .Linked = false},
      line->GetStyler(), 0);
}

void TSLButton::DrawCellFrame(const TRect& r) {
  if (!TBaseToolbar::FrameOption() || !Port->DC()) return;
  Draw3DRect(*Port->DC(), {r.Left, r.Top, r.Right - 1, r.Bottom - 2}, kCellFrameColor, 1, kCellFrameColor);
}

// TSLTextButton

TSLTextButton::TSLTextButton(Control* parent, TStatusLine* line, std::string_view caption, std::uint16_t command)
    : TSLButton(parent, line, command), Caption(caption.empty() ? " " : caption) {
  if (line) line->InitFont(*Port);
}

void TSLTextButton::SetCaption(std::string_view caption) {
  const std::string_view stored = caption.empty() ? std::string_view(" ") : caption;
  if (stored == Caption) return;
  const std::int32_t oldWidth = GetWidth();
  Caption = stored;
  if (!Window() || !ui::IsWindowVisible(Window())) return;
  if (GetWidth() != oldWidth && Line) Line->Arrange();
  ui::InvalidateWindow(Window());
}

void TSLTextButton::SetTextColors(TColor normal, TColor down) {
  TextColor = normal;
  DownTextColor = down;
  if (Window()) ui::InvalidateWindow(Window());
}

void TSLTextButton::SetDown(bool down) { TSLButton::SetDown(down); }

std::int32_t TSLTextButton::GetWidth() {
  if (FixedWidth != 0) return FixedWidth;
  TPortFont& font = Port->Font();
  font.AddStyle(kBoldStyle);
  const std::int32_t width = font.TextWidth(Caption) + font.TextWidth(kCaptionPadding) + kCaptionExtra;
  font.RemoveStyle(kBoldStyle);
  return width;
}

std::int32_t TSLTextButton::GetHeight() {
  if (Line) return Line->TextHeight() - 4;
  return Window() ? ui::ClientRect(Window()).Height() : Height();
}

void TSLTextButton::PaintContent() {
  if (!Window()) return;
  const TRect r = ui::ClientRect(Window());
  if (Line) Line->InitFont(*Port);
  DrawCellFrame(r);
  TPortFont& font = Port->Font();
  TColor color = TextColor;
  if (Down) {
    font.AddStyle(kBoldStyle);
    color = DownTextColor;
  } else if (TConcreteStyler::GetToolbarOptions().GrayScale && !IsHotOrPressed()) {
    color = LightGrayOfColor(TextColor, kGrayFloor);
  }
  if (!CmdEnabled) color = kDisabledCaptionColor;
  font.SetColor(color);
  Port->TextInRect(r, Caption, TextAlign);
  DrawFrame();
  if (Line) Line->InitFont(*Port);
}

TSLTextHelpBtn::TSLTextHelpBtn(Control* parent, TStatusLine* line, std::string_view caption, std::uint16_t command,
                               const TextOrResId& hint, std::int32_t widthChars)
    : TSLTextButton(parent, line, caption, command) {
  SetHint(hint.Resolve().value_or(std::string()));
  if (widthChars > 0) FixedWidth = Port->Font().AveCharWidth() * widthChars;
}

// TSLBmpButton

TSLBmpButton::TSLBmpButton(Control* parent, TStatusLine* line, const TLineBitmap& bitmap, std::uint16_t command)
    : TSLButton(parent, line, command) {
  TextAlign = kAlignCentred;
  if (bitmap.IsNone()) return;
  std::optional<TGlyph> picture = ToolPictureResource(bitmap.Id, bitmap.Name);
  if (!picture) return;
  ImageWidth = picture->Width();
  ImageHeight = picture->Height();
  Image = SharedImageLists().AddImage(std::move(picture), std::nullopt, kIconMaskColor);
  if (!Image) ImageWidth = ImageHeight = 0;
}

TSLBmpButton::~TSLBmpButton() {
  if (Image) SharedImageLists().RemoveItem(Image);
}

std::int32_t TSLBmpButton::GetWidth() {
  if (FixedWidth != 0) return FixedWidth;
  return Image ? ImageWidth + kPictureExtra : 0;
}

std::int32_t TSLBmpButton::GetHeight() { return Image ? ImageHeight + kPictureExtra : 0; }

void TSLBmpButton::PaintContent() {
  if (!Window() || !Port->DC()) return;
  const TRect r = ui::ClientRect(Window());
  DrawCellFrame(r);
  const std::int32_t x = (TextAlign & kAlignHorizontalMask) == kAlignCentre ? r.Left + (r.Width() - ImageWidth) / 2
                                                                            : r.Left + kPictureInset;
  const std::int32_t y =
      (TextAlign & kAlignVerticalMask) == kAlignMiddle ? r.Top + (r.Height() - ImageHeight) / 2 : r.Top + kPictureInset;
  if (Image && PaintingLine()) {
    Image->Draw(*Port->DC(), x, y, Down || Pressed, CmdEnabled,
                IsHotOrPressed() && !PaintingLine()->GetStyler().ColorFrames);
  }
  DrawFrame();
}

TSLBmpHelpBtn::TSLBmpHelpBtn(Control* parent, TStatusLine* line, const TLineBitmap& bitmap, std::uint16_t command,
                             const TextOrResId& hint, std::int32_t widthChars)
    : TSLBmpButton(parent, line, bitmap, command) {
  SetHint(hint.Resolve().value_or(std::string()));
  if (widthChars > 0) {
    if (line) line->InitFont(*Port);
    FixedWidth = Port->Font().AveCharWidth() * widthChars;
  }
}

}  // namespace ventrolo
