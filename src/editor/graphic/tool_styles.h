// The styles that a drawing tool gives to a new object: the handler's defaults held by the page for as
// long as the tool needs them. An object takes its own reference when it is made, so the tool's goes at
// the end of the scope.
#pragma once

#include "document/pages/picture.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/styles/table_style.h"

namespace ventrolo {

template <typename S>
class TToolStyle {
 public:
  /// The page's style equal to the default; with no default, the page's style equal to the fallback.
  TToolStyle(TPicture& page, const S* style, const S& fallback)
      : page_(page), style_(page.AddStyleAs(style != nullptr ? *style : fallback)) {}
  /// The page's style equal to the given one (a reader holds it while it makes an object).
  TToolStyle(TPicture& page, const S& style) : page_(page), style_(page.AddStyleAs(style)) {}
  ~TToolStyle() { page_.ReleaseStyle(style_); }
  TToolStyle(const TToolStyle&) = delete;
  TToolStyle& operator=(const TToolStyle&) = delete;

  S* Get() const { return style_; }

 private:
  TPicture& page_;
  S* style_;
};

}  // namespace ventrolo
