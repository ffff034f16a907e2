// Icons of the program's SVG pictures, drawn at the sizes of ordinary and of doubled screens so that they
// stay crisp on both.
#pragma once

#include <QIcon>
#include <string_view>

namespace ventrolo::ui {

/// The picture at `size` pixels; with `grey`, the icon shows grey until the pointer rests on its button.
/// An empty icon for text that is no picture.
QIcon IconFromSvg(std::string_view svg, int size, bool grey = false);

}  // namespace ventrolo::ui
