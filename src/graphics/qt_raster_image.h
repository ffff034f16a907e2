// The Qt side of a raster image, for the drawing back ends of this folder only.
#pragma once

#include <QImage>

#include "graphics/raster_image.h"

namespace ventrolo {

struct TRasterImage::TImpl {
  QImage image;
};

}  // namespace ventrolo
