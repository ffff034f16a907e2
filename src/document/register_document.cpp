#include "document/register_document.h"

#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/shapes/register_shapes.h"
#include "document/styles/font_style.h"
#include "document/styles/mol_styles.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/table/register_tables.h"
#include "document/text/draw_text.h"

namespace ventrolo {
namespace {

template <typename S>
std::unique_ptr<TGraphStyle> LoadStyle(TBaseStream& stream) {
  return std::make_unique<S>(stream);
}

}  // namespace

void RegisterStyleKinds() {
  RegisterGraphStyleClass(kStylePen, LoadStyle<TPenStyle>);
  RegisterGraphStyleClass(kStyleBrush, LoadStyle<TBrushStyle>);
  RegisterGraphStyleClass(kStyleFont, LoadStyle<TFontStyle>);
  RegisterGraphStyleClass(kStylePar, LoadStyle<TParStyle>);
}

void RegisterDocument() {
  RegisterStyleKinds();
  RegisterShapeKinds();
  RegisterGraphObjectClass(kGraphText, LoadDrawText);
  RegisterMolStyleKinds();
  RegisterTableKinds();
}

}  // namespace ventrolo
