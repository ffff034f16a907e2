// A short text drawn in XOR beside the pointer (a bond length, an angle) while the user drags. Drawing it
// a second time at the same place removes it, so the marker keeps where it drew last.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"

namespace ventrolo {

class TGrBaseHandler;

class TTextMarker {
 public:
  explicit TTextMarker(TGrBaseHandler& handler) : handler_(&handler) {}
  ~TTextMarker();
  TTextMarker(const TTextMarker&) = delete;
  TTextMarker& operator=(const TTextMarker&) = delete;

  /// Hides the old text first; an empty text shows nothing.
  void SetText(std::string_view text);
  /// Draws the text at the page position.
  void Show(const TPoint& position);
  void Hide();

  bool Visible() const { return visible_; }
  const TPoint& Position() const { return position_; }
  const std::string& Text() const { return text_; }

 private:
  /// The marker follows the view preference; without it nothing is drawn.
  static bool Enabled();

  TGrBaseHandler* handler_;
  std::string text_;
  bool visible_ = false;
  TPoint position_{0, 0};
};

}  // namespace ventrolo
