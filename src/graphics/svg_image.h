// Pictures drawn from SVG text: the program's icons, at whatever pixel size a screen asks for.
#pragma once

#include <optional>
#include <string_view>

#include "graphics/raster_image.h"

namespace ventrolo {

/// The picture stretched over a transparent image of width by height pixels; nothing when the text is no
/// SVG picture or the size is below 1.
std::optional<TRasterImage> RenderSvg(std::string_view svg, int width, int height);

}  // namespace ventrolo
