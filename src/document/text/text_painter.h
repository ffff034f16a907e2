// Draws a formatted text through a drawing port, in a frame given by its top-left corner and two unit axes,
// optionally stretched. An upright frame draws only the lines that meet the port's clip rectangle; a turned
// one draws every line with the font turned by the frame's angle. Each block is written with the advances
// of its characters, tabs and justification applied, so that every port places the glyphs alike.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace ventrolo {

class TFormatLine;
class TFormatText;
class TGraphPort;

struct TTextFrame {
  /// The frame's top-left corner as drawn.
  TRPoint Origin;
  /// Unit vectors along the frame's top edge and down its left edge.
  TRPoint XAxis{1.0f, 0.0f};
  TRPoint YAxis{0.0f, 1.0f};
  /// Stretch factors of scale mode; 1 draws the text as laid out.
  float ScaleX = 1.0f;
  float ScaleY = 1.0f;
};

/// The frame's angle in degrees, counter-clockwise on the page (y downwards).
float FrameAngleDeg(const TTextFrame& frame);

void DrawFormatText(TGraphPort& port, const TFormatText& text, const TTextFrame& frame);

/// The top of the line below the frame's top edge, in the text's own units (before the frame's stretch),
/// where DrawFormatText puts it; false when the line is not one of the text's.
bool LineTopInFrame(const TFormatText& text, const TFormatLine& line, float& top);

}  // namespace ventrolo
