#include "controls/forms/form_check_box.h"

#include <algorithm>

#include "platform/ui/desktop_metrics.h"

namespace ventrolo {
namespace {

/// The desktop's border width and height, in pixels.
constexpr int kBorder = 1;
constexpr int kBordersBesideGlyph = 6;
constexpr int kBordersAboveGlyph = 4;

}  // namespace

void TQORCheckBox::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  AdjustBounds();
}

void TQORCheckBox::AdjustBounds() {
  if (!autoSize_ || !HandleAllocated()) return;
  const TPoint extent = ui::TextExtent(HandleIfAllocated(), Text());
  const ui::GlyphSize glyph = ui::CheckBoxGlyphSize();
  const int width = kBordersBesideGlyph * kBorder + glyph.width + extent.X;
  const int height = std::max(extent.Y, kBordersAboveGlyph * kBorder + glyph.height);
  const TRect b = Bounds();
  SetBounds({b.Left, b.Top, b.Left + width, b.Top + height});
}

void TQORCheckBox::TextChanged() {
  ui::CheckBox::TextChanged();
  AdjustBounds();
}

void TQORCheckBox::CreateWindowHandle(const ui::CreateParams& params) {
  ui::CheckBox::CreateWindowHandle(params);
  AdjustBounds();
}

}  // namespace ventrolo
