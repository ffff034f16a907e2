#include "document/shapes/register_shapes.h"

#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/shapes/callout.h"
#include "document/shapes/draw_bitmap.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"

namespace ventrolo {
namespace {

template <typename T>
std::unique_ptr<TGraphObject> Load(TBaseStream& stream, TPicture& owner) {
  return std::make_unique<T>(stream, &owner);
}

std::unique_ptr<TGraphStyle> LoadArrowStyle(TBaseStream& stream) { return std::make_unique<TArrowStyle>(stream); }

}  // namespace

void RegisterShapeKinds() {
  RegisterGraphObjectClass(kGraphLine, Load<TDrawLine>);
  RegisterGraphObjectClass(kGraphPolyline, Load<TDrawPolyline>);
  RegisterGraphObjectClass(kGraphRect, Load<TDrawRect>);
  RegisterGraphObjectClass(kGraphRoundRect, Load<TDrawRoundRect>);
  RegisterGraphObjectClass(kGraphEllipse, Load<TDrawEllipse>);
  RegisterGraphObjectClass(kGraphArc, Load<TDrawArc>);
  RegisterGraphObjectClass(kGraphPolygon, Load<TDrawPolygon>);
  RegisterGraphObjectClass(kGraphBrackets, Load<TDrawBrackets>);
  RegisterGraphObjectClass(kGraphCallout, Load<TDrawCallout>);
  RegisterGraphObjectClass(kGraphBitmap, Load<TDrawBitmap>);
  RegisterGraphObjectClass(kGraphOneBracket, Load<TDrawOneBracket>);
  RegisterGraphObjectClass(kGraphGroup, Load<TDrawGroup>);
  RegisterGraphStyleClass(kStyleArrow, LoadArrowStyle);
}

}  // namespace ventrolo
