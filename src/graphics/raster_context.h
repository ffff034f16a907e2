// Drawing on a raster image: the one kind of device on which XOR and pixel copies work.
#pragma once

#include <memory>

#include "graphics/device_context.h"
#include "graphics/raster_image.h"

namespace ventrolo {

inline constexpr int kScreenPixelsPerInch = 96;

/// A device context that draws on the image until it goes; the image must outlive it.
std::unique_ptr<TDeviceContext> CreateRasterContext(TRasterImage& image, int pixels_per_inch = kScreenPixelsPerInch);

}  // namespace ventrolo
