// The caption of a 1D spectrum: one line of formatted text (the inline markup of the formatted string
// drawing) in a band across the top of the object, one and a half heights of its font.
//
// Stored form: block with an empty header { text: 16-bit length text; font index: int32; visible: bool };
// a reader skips what the block holds beyond these.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/base_object.h"
#include "base/geometry.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TBaseStream;
class TFontStyle;
class TGraphPort;

class TGraphSpecCaption : public TBaseObject {
 public:
  TGraphSpecCaption() = default;
  /// The band is laid out afresh.
  TGraphSpecCaption(const TGraphSpecCaption& source)
      : TBaseObject(), Text(source.Text), FontIndex(source.FontIndex), Visible(source.Visible) {}
  static std::unique_ptr<TGraphSpecCaption> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  /// Takes the band from the top of the rectangle. Without a font style, an empty text or while hidden the
  /// caption takes no room.
  void TakeSpace(TRRect& rect, const TFontStyle* font);
  /// Draws the text in the band with the font; nothing while it takes no room.
  void Paint(TGraphPort& port, const TGrFontInfo& font) const;

  std::string Text;
  /// The style index of the caption's font in the spectrum's own list.
  std::int32_t FontIndex = -1;
  TRRect CaptionRect{0, 0, 0, 0};
  bool Visible = true;
};

}  // namespace ventrolo
