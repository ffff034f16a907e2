// Storing and loading a page of the real drawing kinds: lines with arrow heads, rectangles with shadows,
// ellipses, curved polygons, brackets and groups. Ten times the shapes must cost about ten times as much.
#include <benchmark/benchmark.h>

#include "document/objects/kind_registry.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
#include "store_and_load.h"

namespace ventrolo {
namespace {

/// Seven kinds in turn, in a grid, with a few dozen different styles among them.
std::unique_ptr<TGraphDocument> DocumentOfDrawingShapes(int count) {
  auto document = TGraphDocument::Create(1);
  TPicture& p = document->GetPage(0)->Picture();
  const TBrushStyle shadow(TGrBrushInfo{kBrushSolid, 0x808080});
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 100) * 25.0f;
    const float y = static_cast<float>(i / 100) * 25.0f;
    const TPenStyle pen(TGrPenInfo{1 + i % 7, kPenSolid, static_cast<TColor>(i % 5)});
    const TBrushStyle brush(TGrBrushInfo{kBrushSolid, static_cast<TColor>(0xFFFFFF - i % 6)});
    const TArrowStyle arrow(TArrowHeads{kHeadFull | kHeadFilled, 0, 0, 0, 0, 6 + i % 3, 2}, 300);
    switch (i % 7) {
      case 0:
        p.Insert(std::make_unique<TDrawLine>(&p, x, y, x + 20, y + 15, &pen, &arrow));
        break;
      case 1: {
        auto rect = std::make_unique<TDrawRect>(&p, x, y, x + 20, y + 20, &pen, &brush);
        rect->SetShadowStyle(&shadow, {3, 3});
        p.Insert(std::move(rect));
        break;
      }
      case 2:
        p.Insert(std::make_unique<TDrawEllipse>(&p, x, y, x + 20, y + 12, &pen, &brush));
        break;
      case 3:
        p.Insert(std::make_unique<TDrawRoundRect>(&p, x, y, x + 20, y + 20, 0.2f, &pen, &brush));
        break;
      case 4: {
        TGeomShape blob;
        blob.AddPoint(x, y);
        blob.AddBezierPoint(x + 20, y, 5, -5, -5, -5);
        blob.CloseBezier(0, 10, 10, 0);
        p.Insert(std::make_unique<TDrawPolygon>(&p, blob, &pen, &brush));
        break;
      }
      case 5: {
        auto brackets = std::make_unique<TDrawBrackets>(kBracketSquare, &p, &pen, &brush);
        brackets->SetEnclosedRect({x, y, x + 15, y + 20});
        p.Insert(std::move(brackets));
        break;
      }
      default: {
        auto group = std::make_unique<TDrawGroup>(&p);
        group->Members.Insert(std::make_unique<TDrawLine>(&p, x, y, x + 20, y, &pen, nullptr));
        group->Members.Insert(std::make_unique<TDrawRect>(&p, x, y + 5, x + 10, y + 15, &pen, &brush));
        group->UpdateBounds();
        p.Insert(std::move(group));
        break;
      }
    }
  }
  return document;
}

void BM_StoreAndLoadDrawingShapes(benchmark::State& state) {
  FreeGraphRegistry();
  RegisterDocument();
  const auto document = DocumentOfDrawingShapes(static_cast<int>(state.range(0)));
  StoreAndLoadEachIteration(state, *document);
}
BENCHMARK(BM_StoreAndLoadDrawingShapes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
