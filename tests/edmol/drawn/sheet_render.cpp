#include "edmol/drawn/sheet_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "edmol/molecule/ed_lists.h"
#include "graphics/raster_context.h"
#include "ports/port/dc_port.h"
#include "ports/port/graph_port.h"

namespace ventrolo::test {

namespace {

constexpr std::int32_t kPageUnits = 300;
constexpr int kDpi = 600;

/// Keeps the straight pieces a bond draws: lines, and the edges of its filled shapes.
class TSegmentPort : public TGraphPort {
 public:
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Segments.push_back({{x1, y1}, {x2, y2}});
  }
  void Polyline(std::span<const TPoint> points) override {
    for (std::size_t i = 1; i < points.size(); ++i) Segments.push_back({points[i - 1], points[i]});
  }
  void Polygon(std::span<const TPoint> points) override {
    Polyline(points);
    if (points.size() > 2) Segments.push_back({points.back(), points.front()});
  }
  std::vector<std::pair<TPoint, TPoint>> Segments;
};

/// The glyphs of a label: its boxes without the room that the font keeps above capitals and below the
/// baseline. Dots and the bar of a radical anion are all ink.
std::vector<TRect> GlyphBoxes(const TEdAtom& atom) {
  std::vector<TRect> boxes;
  if (atom.IsBareVertex() || atom.LabelEmpty) return boxes;
  const auto add = [&](TRect box, bool text) {
    if (box.Width() <= 0) return;
    if (text) {
      box.Top += box.Height() / 8;
      box.Bottom -= box.Height() / 5;
    }
    boxes.push_back(box);
  };
  if (atom.HasLabel() && !atom.LabelPieces.empty()) {
    for (const TRect& run : atom.LabelPieces) add(run, true);
    return boxes;
  }
  for (int i = 0; i < kLabelPieceCount; ++i) {
    const bool dots = i == kPieceRadical || i == kPieceRadical2 || (i == kPieceCharge && atom.IsRadicalAnion());
    add(atom.Pieces[static_cast<std::size_t>(i)], !dots);
  }
  return boxes;
}

bool SegmentTouches(TPoint a, TPoint b, const TRect& box) {
  const int steps = std::max(1, static_cast<int>(std::hypot(b.X - a.X, b.Y - a.Y)));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const TPoint p{static_cast<std::int32_t>(std::lround(a.X + t * (b.X - a.X))),
                   static_cast<std::int32_t>(std::lround(a.Y + t * (b.Y - a.Y)))};
    if (box.Contains(p)) return true;
  }
  return false;
}

std::string Name(const TEdAtom& atom) { return atom.HasLabel() ? atom.LabelText : atom.GetElementText(); }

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
    for (TLinkedObject* object : s.Picture.LinkedObjects()) object->Paint(port);
    port.EndDraw();
    if (pass == 0)
      for (TEdMol* mol : molecules)
        for (TEdBond* bond : mol->Bonds()) {
          bond->AddPenToOutline();
          bond->UpdateCrossings();
        }
  }
  return image;
}

std::vector<std::string> BondsTouchingLabels(TSketch& s) {
  std::vector<std::string> findings;
  for (TGraphObject* object : s.Picture.Objects()) {
    auto* mol = dynamic_cast<TEdMol*>(object);
    if (mol == nullptr) continue;
    for (TEdBond* bond : mol->Bonds()) {
      TSegmentPort port;
      bond->ComputeBondLines(port, true, false);
      for (const TEdAtom* atom : {bond->Atom1, bond->Atom2})
        for (const TRect& box : GlyphBoxes(*atom))
          for (const auto& [a, b] : port.Segments)
            if (SegmentTouches(a, b, box)) {
              findings.push_back("the bond " + Name(*bond->Atom1) + "-" + Name(*bond->Atom2) +
                                 " touches the label of " + Name(*atom) + " at " + std::to_string(atom->X) + "," +
                                 std::to_string(atom->Y));
              break;
            }
    }
  }
  return findings;
}

int InkedPixels(const TRasterImage& image) {
  int inked = 0;
  for (int y = 0; y < image.Height(); y += 2)
    for (int x = 0; x < image.Width(); x += 2) inked += image.Pixel(x, y) != 0xFFFFFFu ? 1 : 0;
  return inked;
}

void CheckSheet(TSketch& s, int width, int height, const std::string& name) {
  const TempFolder folder;
  TRasterImage image = Render(s, width, height);
  EXPECT_GT(InkedPixels(image), 1000);
  for (const std::string& finding : BondsTouchingLabels(s)) ADD_FAILURE() << finding;
  EXPECT_TRUE(image.SavePng(SheetFolder(folder) / name));
}

}  // namespace ventrolo::test
