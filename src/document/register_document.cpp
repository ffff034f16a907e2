#include "document/register_document.h"

#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"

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
}

void RegisterDocument() { RegisterStyleKinds(); }

}  // namespace ventrolo
