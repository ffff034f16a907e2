// The about box: the program's logo, and below it at the right System Information, Notice and OK. A click
// in the logo's link area opens the link, and the pointer turns into a hand over it.
#pragma once

#include <functional>
#include <string>

#include "base/geometry.h"
#include "graphics/raster_image.h"

class QWidget;

namespace ventrolo::ui {

struct AboutBoxContent {
  std::string title;
  /// An empty image leaves the place of the logo empty.
  TRasterImage logo{0, 0};
  /// In the logo's pixels; empty for none.
  TRect link;
  std::function<void()> openLink;
  std::function<void()> notice;
  std::function<void()> systemInformation;
};

/// Runs the box modally over the owner; while dialogs are not allowed it shows nothing.
void RunAboutBox(QWidget* owner, const AboutBoxContent& content);

}  // namespace ventrolo::ui
