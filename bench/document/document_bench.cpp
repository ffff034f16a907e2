// Storing and loading a one-page document of many shapes: the cost must follow the number of shapes, so
// that ten times the shapes cost about ten times as much (at most fifteen).
#include <benchmark/benchmark.h>

#include "document/objects/kind_registry.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/styles/pen_brush_styles.h"
#include "store_and_load.h"

namespace ventrolo {
namespace {

/// A rectangle with a pen and a brush from the picture's shared styles, as the drawing kinds have.
class TBenchBox : public TRectGraphObject {
 public:
  TBenchBox(TPicture& owner, TRRect rect, const TGrPenInfo& pen, const TGrBrushInfo& brush)
      : TRectGraphObject(kGraphRect, &owner),
        pen_(owner.AddStyleAs(TPenStyle(pen))),
        brush_(owner.AddStyleAs(TBrushStyle(brush))) {
    Rect = rect;
  }
  TBenchBox(TBaseStream& stream, TPicture* owner)
      : TRectGraphObject(stream, owner),
        pen_(owner->ReadStyleRefAs<TPenStyle>(stream)),
        brush_(owner->ReadStyleRefAs<TBrushStyle>(stream)) {}
  ~TBenchBox() override {
    Owner->ReleaseStyle(pen_);
    Owner->ReleaseStyle(brush_);
  }
  void Store(TBaseStream& stream) const override {
    TRectGraphObject::Store(stream);
    Owner->WriteStyleRef(stream, pen_);
    Owner->WriteStyleRef(stream, brush_);
  }

 private:
  TPenStyle* pen_;
  TBrushStyle* brush_;
};

std::unique_ptr<TGraphObject> LoadBenchBox(TBaseStream& stream, TPicture& owner) {
  return std::make_unique<TBenchBox>(stream, &owner);
}

/// Shapes in a grid, with a few dozen different pens and brushes among them.
std::unique_ptr<TGraphDocument> DocumentOfShapes(int count) {
  auto document = TGraphDocument::Create(1);
  TPicture& picture = document->GetPage(0)->Picture();
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 100) * 25.0f;
    const float y = static_cast<float>(i / 100) * 25.0f;
    const TGrPenInfo pen{1 + i % 7, kPenSolid, static_cast<TColor>(i % 5)};
    const TGrBrushInfo brush{kBrushSolid, static_cast<TColor>(0xFFFFFF - i % 6), 0, 0, 0};
    picture.Insert(std::make_unique<TBenchBox>(picture, TRRect{x, y, x + 20, y + 20}, pen, brush));
  }
  return document;
}

void Register() {
  FreeGraphRegistry();
  RegisterDocument();
  RegisterGraphObjectClass(kGraphRect, LoadBenchBox);
}

void BM_StoreAndLoadShapes(benchmark::State& state) {
  Register();
  const auto document = DocumentOfShapes(static_cast<int>(state.range(0)));
  StoreAndLoadEachIteration(state, *document);
}
BENCHMARK(BM_StoreAndLoadShapes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
