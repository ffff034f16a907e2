#include "metrics_port.h"

#include <cstdlib>

#include "graphics/raster_context.h"
#include "ports/port/dc_port.h"

namespace ventrolo::test {

bool SaveSheet(const std::filesystem::path& folder, std::string_view name, std::int32_t width, std::int32_t height,
               std::int32_t resolution, const std::function<void(TGraphPort&)>& draw) {
  TRasterImage image(width, height);
  image.Fill(0xFFFFFF);
  auto dc = CreateRasterContext(image, resolution);
  TDCPort port;
  port.BeginDraw(dc.get());
  port.SetResolution(resolution);
  draw(port);
  port.EndDraw();
  dc.reset();
  const char* kept = std::getenv("VENTROLO_SHEET_DIR");
  return image.SavePng((kept ? std::filesystem::path(kept) : folder) / name);
}

}  // namespace ventrolo::test
