// Measures of the desktop that dialogs are laid out with: the metrics of the dialog font, and the sizes
// of the system's icons, scroll bars and screen by their classic index. Window frames and captions are
// drawn by the window manager outside a window's bounds, so their sizes answer 0 here.
#pragma once

#include <string_view>

namespace ventrolo::ui {

struct FontAlphabetMetrics {
  /// The height of a line of the font (ascent + descent).
  int height = 0;
  /// The advance of the 52 letters A-Z a-z in a row.
  int alphabetWidth = 0;
};

/// Of the font that the layer's dialogs and controls use.
FontAlphabetMetrics DialogFontMetrics();
/// Of a typeface at a point size on the screen.
FontAlphabetMetrics FontMetrics(std::string_view typeface, int pointSize);

enum class SystemMetricId : int {
  ScreenWidth = 0,
  ScreenHeight = 1,
  VerticalScrollBarWidth = 2,
  HorizontalScrollBarHeight = 3,
  CaptionHeight = 4,
  DialogFrameWidth = 7,
  DialogFrameHeight = 8,
  IconWidth = 11,
  IconHeight = 12,
  SmallIconWidth = 49,
};

int SystemMetric(SystemMetricId metric);

/// The size of the check box glyph, in pixels; measured once per run.
struct GlyphSize {
  int width = 0;
  int height = 0;
};
GlyphSize CheckBoxGlyphSize();

/// The lines one notch of the mouse wheel scrolls, by the user's desktop setting.
int WheelScrollLines();

}  // namespace ventrolo::ui

#include "base/geometry.h"
#include "platform/ui/window.h"

namespace ventrolo::ui {

/// The work area (the screen without docks and panels) of the monitor that shows most of the window, or of
/// the primary monitor.
TRect WorkAreaOf(WindowHandle window);

}  // namespace ventrolo::ui
