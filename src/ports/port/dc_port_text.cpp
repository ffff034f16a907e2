// The text operations of the device-context port: the font cache, plain, placed, rectangle and cursor text,
// XOR text for rubber bands, and drawing the formatted text that the port collected.

#include <cmath>
#include <limits>
#include <numbers>

#include "base/numbers.h"
#include "graphics/raster_context.h"
#include "ports/bitmap/dib.h"
#include "ports/port/dc_port.h"
#include "ports/port/port_geometry.h"
#include "ports/text/form_text.h"

namespace ventrolo {
namespace {

constexpr double kTenthsPerHalfTurn = 1800.0;
constexpr std::string_view kFallbackFace = "Arial";
// Text lengths reach the device as signed 16-bit counts.
constexpr std::size_t kMaxDeviceText = 32767;
constexpr std::int64_t kUnmeasurableWidth = std::numeric_limits<std::int32_t>::max();

}  // namespace

void TDCPort::RotateRectPoints(TRect& rect, float cos_angle, float sin_angle) {
  const TPoint origin{rect.Left, rect.Top};
  TPoint corners[4] = {origin, {rect.Right, rect.Bottom}, {rect.Left, rect.Bottom}, {rect.Right, rect.Top}};
  for (int i = 1; i < 4; ++i) {
    const auto dx = static_cast<float>(corners[i].X - origin.X);
    const auto dy = static_cast<float>(corners[i].Y - origin.Y);
    corners[i] = {RoundSingle(dx * cos_angle + dy * sin_angle + static_cast<float>(origin.X)),
                  RoundSingle(dy * cos_angle - dx * sin_angle + static_cast<float>(origin.Y))};
  }
  PointsBounds(corners, rect);
}

void TDCPort::RealizeFontIfChanged() {
  if (Font().Changed()) RealizeFont();
}

void TDCPort::RealizeFont() {
  if (!Font().Changed()) return;
  const double angle = Font().Escapement() / kTenthsPerHalfTurn * std::numbers::pi;
  sin_angle_ = static_cast<float>(std::sin(angle));
  cos_angle_ = static_cast<float>(std::cos(angle));
  if (device_.DC) {
    CachedFont();
    if (cur_font_ && !Font().ReadTextMetrics(*cur_font_)) {
      Font().SetName(kFallbackFace);
      CachedFont();
    }
    if (cur_font_) Font().ReadCharWidths(*cur_font_);
  } else {
    std::shared_ptr<const TDeviceFont> font = TDeviceFont::Create(Font().GetLogFont());
    if (!Font().ReadTextMetrics(*font)) {
      Font().SetName(kFallbackFace);
      font = TDeviceFont::Create(Font().GetLogFont());
      Font().ReadTextMetrics(*font);
    }
    Font().ReadCharWidths(*font);
  }
  Font().SetChanged(false);
}

void TDCPort::CachedFont() {
  if (!device_.DC) return;
  auto style = std::make_unique<TDCFontStyle>(Font());
  for (const auto& entry : font_cache_) {
    if (!entry->SameAs(*style)) continue;
    if (entry->Handle != cur_font_) device_.DC->SetFont(entry->Handle);
    cur_font_ = entry->Handle;
    cur_font_style_ = entry.get();
    return;
  }
  style->Handle = TDeviceFont::Create(Font().GetLogFont());
  if (style->Handle != cur_font_) device_.DC->SetFont(style->Handle);
  cur_font_ = style->Handle;
  font_cache_.push_back(std::move(style));
  cur_font_style_ = font_cache_.back().get();
  if (font_cache_.size() > kFontCacheLimit) font_cache_.erase(font_cache_.begin());
}

void TDCPort::FreeFontCache() {
  font_cache_.clear();
  cur_font_style_ = nullptr;
  cur_font_.reset();
}

std::int32_t TDCPort::DeviceTextWidth(std::string_view text) {
  RealizeFontIfChanged();
  if (text.empty()) return 0;
  // Fonts measure alike on every device, so the width table answers for the screen as for a printer.
  std::int64_t width = 0;
  for (const char c : text) width += Font().CharWidth(static_cast<unsigned char>(c));
  return width >= kUnmeasurableWidth ? 0 : static_cast<std::int32_t>(width);
}

void TDCPort::DeviceTextOut(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::string_view text,
                            std::span<const std::int32_t> advances) {
  dc.DrawText({x, y}, text.substr(0, std::min(text.size(), kMaxDeviceText)), advances);
}

TRect TDCPort::TextBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) const {
  TRect box{x, y, x + width, y + height};
  if (Font().Escapement() != 0) RotateRectPoints(box, cos_angle_, sin_angle_);
  return box;
}

void TDCPort::XorTextOut(const TRect& box, const TDeviceFont& font, std::string_view text, TColor color) {
  TDeviceContext& dc = *device_.DC;
  const std::optional<TRect> visible = IntersectRects(box, dc.ClipBox());
  if (!visible) return;
  // The text is drawn on black in a picture of the visible part and XORed in, so that drawing it twice
  // leaves every pixel as it was.
  const TRect device = DeviceRectOf(dc, {visible->Left, visible->Top, visible->Right + 1, visible->Bottom + 1});
  if (device.IsEmpty()) return;
  TRasterImage picture(device.Width(), device.Height());
  picture.Fill(RGBColor(0, 0, 0));
  {
    const std::unique_ptr<TDeviceContext> memory = CreateRasterContext(picture, dc.PixelsPerInch());
    TMapping mapping = dc.Mapping();
    mapping.ViewportOrg.X -= device.Left;
    mapping.ViewportOrg.Y -= device.Top;
    memory->SetMapping(mapping);
    memory->SetAntialiasing(dc.Antialiasing());
    memory->SetFont(TDeviceFont::Create(font.Request()));
    memory->SetTextColor(color);
    DeviceTextOut(*memory, box.Left, box.Top, text, {});
  }
  dc.Blit(device, picture, {0, 0}, TBlitMode::Invert);
}

void TDCPort::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  RealizeFontIfChanged();
  if (!device_.DC || text.empty()) return;
  const TRect box = TextBox(x, y, DeviceTextWidth(text), Font().Height());
  if (recording_) AddRecordedBounds(box);
  if (!IntersectRects(box, device_.ClipRect)) return;
  if (device_.RopMode == kRopXor && cur_font_style_ && cur_font_) {
    // The whole box, so that text cut by the clip keeps its own position.
    XorTextOut(box, *cur_font_, text, Font().Info().Color);
    return;
  }
  DeviceTextOut(*device_.DC, x, y, text, {});
}

void TDCPort::TextOutDx(std::int32_t x, std::int32_t y, std::string_view text, std::span<const std::int32_t> advances) {
  RealizeFontIfChanged();
  if (!device_.DC || text.empty()) return;
  const std::size_t count = std::min(text.size(), advances.size());
  std::int32_t width = 0;
  for (std::size_t i = 0; i < count; ++i) width += advances[i];
  const TRect box = TextBox(x, y, width, Font().Height());
  const std::optional<TRect> visible = IntersectRects(box, device_.ClipRect);
  if (!visible) return;
  if (recording_) AddRecordedBounds(*visible);
  DeviceTextOut(*device_.DC, x, y, text.substr(0, count), advances.first(count));
}

void TDCPort::TextInRect(const TRect& rect, std::string_view text, std::uint8_t align) {
  RealizeFontIfChanged();
  if (!device_.DC || text.empty()) return;
  const std::int32_t width = DeviceTextWidth(text);
  const std::int32_t height = Font().Height();
  const auto [x, y] = AlignedOrigin(rect, width, height, align);
  const TRect box = TextBox(x, y, width, height);
  const std::optional<TRect> visible = IntersectRects(box, device_.ClipRect);
  if (!visible) return;
  if (recording_) AddRecordedBounds(*visible);
  if (device_.RopMode == kRopXor && cur_font_style_ && cur_font_) {
    XorTextOut(box, *cur_font_, text, Font().Info().Color);
    return;
  }
  DeviceTextOut(*device_.DC, x, y, text, {});
}

void TDCPort::MoveTextCursor(std::int32_t x, std::int32_t y) {
  text_x_ = x;
  text_y_ = y;
}

void TDCPort::GetTextCursor(std::int32_t& x, std::int32_t& y) {
  x = text_x_;
  y = text_y_;
}

void TDCPort::NewLine() {
  if (collecting_) {
    if (form_text_) form_text_->AddParagraph(Font());
    return;
  }
  text_x_ = 0;
  text_y_ += Font().Height();
}

void TDCPort::BeginFormText() {
  if (collecting_) return;
  collecting_ = true;
  saved_font_ = Font().Info();
  if (form_text_) form_text_->Clear();
}

void TDCPort::EndFormText() {
  if (!collecting_) return;
  collecting_ = false;
  Font().SetInfo(saved_font_);
  if (form_text_) form_text_->Finish();
}

void TDCPort::ClearFormText() {
  if (collecting_) EndFormText();
  if (form_text_) form_text_->Clear();
}

void TDCPort::LayoutText(std::uint8_t align, std::int32_t width, std::string_view break_chars) {
  if (!collecting_ && form_text_) form_text_->Format(align, width, break_chars);
}

void TDCPort::GetFormTextExtent(TRect& rect) {
  if (form_text_) {
    form_text_->GetExtent(rect);
  } else {
    rect = {};
  }
}

void TDCPort::WriteText(std::string_view text) {
  RealizeFontIfChanged();
  if (collecting_) {
    if (form_text_) form_text_->AddRun(text, Font());
    return;
  }
  std::vector<std::int32_t> advances(text.size());
  const std::int32_t width = Font().TextWidthBuf(text, advances);
  const std::int32_t ascent = Font().Ascent();
  const std::int32_t descent = Font().Descent();
  const TRect box{text_x_, text_y_ - ascent, text_x_ + width, text_y_ + descent};
  if (device_.DC && !text.empty()) {
    if (const std::optional<TRect> visible = IntersectRects(box, device_.ClipRect)) {
      if (recording_) AddRecordedBounds(*visible);
      DeviceTextOut(*device_.DC, text_x_, text_y_ - ascent, text, advances);
    }
  }
  text_x_ += width;
}

void TDCPort::DrawFormTextLine(std::size_t line, std::int32_t x, std::int32_t y) {
  TLineInfo info;
  form_text_->GetLineInfo(static_cast<std::int32_t>(line), info);
  const std::int32_t runs = form_text_->RunCount(static_cast<std::int32_t>(line));
  for (std::int32_t j = 0; j < runs; ++j) {
    const std::unique_ptr<TSubString> run = form_text_->MakeRun(static_cast<std::int32_t>(line), j);
    if (!run) continue;
    const std::int32_t top = y + info.Ascent - run->Ascent;
    if (run->Picture) {
      // Pictures go in unscaled: as many device pixels as the picture has.
      const TPoint corner = device_.DC->ToDevice(TPoint{x, top});
      const TPoint far_corner =
          device_.DC->ToLogical(TPoint{corner.X + run->Picture->Width(), corner.Y + run->Picture->Height()});
      device_.DC->DrawPackedImage({x, top, far_corner.X, far_corner.Y}, run->Picture->Packed());
    } else {
      Font().SetInfo(run->FontInfo);
      TextOutDx(x, top, run->Text, run->Widths);
    }
    x += run->Width;
  }
}

void TDCPort::DrawFormText(std::int32_t dx, std::int32_t dy) {
  if (collecting_ || !device_.DC || !form_text_ || form_text_->Paragraphs().empty()) return;
  for (std::int32_t i = 0; i < form_text_->LineCount(); ++i) {
    TLineInfo info;
    form_text_->GetLineInfo(i, info);
    DrawFormTextLine(static_cast<std::size_t>(i), info.Left + dx, info.Top + dy);
  }
  Font().SetInfo(saved_font_);
}

void TDCPort::DrawFormTextClipped(const TRect& rect, std::uint8_t align) {
  if (collecting_ || !device_.DC || !form_text_ || form_text_->Paragraphs().empty()) return;
  std::optional<TRect> visible =
      IntersectRects(device_.ClipRect, {rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1});
  if (!visible) return;
  visible->Right += 1;
  visible->Bottom += 1;
  TRect extent;
  form_text_->GetExtent(extent);
  const auto [x0, y0] = AlignedOrigin(rect, extent.Right - extent.Left, extent.Bottom - extent.Top, align);
  {
    const TDeviceStateGuard state(*device_.DC);
    device_.DC->IntersectClip({rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1});
    for (std::int32_t i = 0; i < form_text_->LineCount(); ++i) {
      TRect line;
      form_text_->GetLineRect(i, line);
      line = {line.Left + x0, line.Top + y0, line.Right + x0, line.Bottom + y0};
      if (!IntersectRects({line.Left, line.Top, line.Right + 1, line.Bottom + 1}, *visible)) continue;
      DrawFormTextLine(static_cast<std::size_t>(i), line.Left, line.Top);
    }
  }
  // The device went back to the font and colour it had; give it those the port holds now.
  device_.DC->SetFont(cur_font_);
  device_.DC->SetTextColor(device_.TextColor);
  Font().SetInfo(saved_font_);
}

}  // namespace ventrolo
