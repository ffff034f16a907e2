#include "edmol/drawn/sheet_render.h"

#include <cstdlib>
#include <vector>

#include "edmol/molecule/ed_lists.h"
#include "platform/graphics/raster_context.h"
#include "ports/port/dc_port.h"

namespace ventrolo::test {

namespace {

constexpr std::int32_t kPageUnits = 300;
constexpr int kDpi = 600;

}  // namespace

std::filesystem::path SheetFolder(const TempFolder& fallback) {
  const char* kept = std::getenv("VENTROLO_SHEET_DIR");
  return kept ? std::filesystem::path(kept) : fallback.Path();
}

TRasterImage Render(TSketch& s, int width, int height) {
  s.Refresh();
  std::vector<TEdMol*> molecules;
  for (TGraphObject* object : s.Picture.Objects())
    if (auto* mol = dynamic_cast<TEdMol*>(object)) molecules.push_back(mol);
  for (TEdMol* mol : molecules) mol->ComputeBondEnds(false);
  TRasterImage image(width * kDpi / kPageUnits, height * kDpi / kPageUnits);
  for (int pass = 0; pass < 2; ++pass) {
    auto dc = CreateRasterContext(image, kDpi);
    dc->SetMapping({.WindowExt = {kPageUnits, kPageUnits}, .ViewportExt = {kDpi, kDpi}});
    TDCPort port;
    port.BeginDraw(dc.get());
    port.SetResolution(kPageUnits);
    port.Pen().SetNone();
    port.Brush().SetSolid(0xFFFFFF);
    port.Rectangle(0, 0, width, height);
    for (TGraphObject* object : s.Picture.Objects()) object->Paint(port);
    port.EndDraw();
    if (pass == 0)
      for (TEdMol* mol : molecules)
        for (TEdBond* bond : mol->Bonds()) {
          bond->AddPenToOutline();
          bond->UpdateCrossings(nullptr);
        }
  }
  return image;
}

int InkedPixels(const TRasterImage& image) {
  int inked = 0;
  for (int y = 0; y < image.Height(); y += 2)
    for (int x = 0; x < image.Width(); x += 2) inked += image.Pixel(x, y) != 0xFFFFFFu ? 1 : 0;
  return inked;
}

}  // namespace ventrolo::test
