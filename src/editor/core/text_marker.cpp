#include "editor/core/text_marker.h"

#include "editor/core/base_handler.h"
#include "editor/core/handler_drawing.h"
#include "ports/port/graph_port.h"
#include "ports/port/port_font.h"

namespace ventrolo {

namespace {
constexpr std::string_view kMarkerFace = "Helv";
/// Half-points: 8 points.
constexpr std::int32_t kMarkerSize = 16;
}  // namespace

TTextMarker::~TTextMarker() { Hide(); }

bool TTextMarker::Enabled() { return TextMarkerShown(); }

void TTextMarker::SetText(std::string_view text) {
  if (!Enabled()) return;
  Hide();
  text_ = std::string(text);
}

void TTextMarker::Show(const TPoint& position) {
  if (!Enabled() || text_.empty()) return;
  TPoint device = position;
  handler_->LogicalToDevice({&device, 1});
  const TXorScope xor_drawing(*handler_);
  TGraphPort* port = handler_->FeedbackPort();
  if (port != nullptr) {
    port->Font().Define(kMarkerFace, kMarkerSize, 0, kFeedbackWhite);
    port->Font().ClearTrueTypeOnly();
    port->TextOut(device.X, device.Y, text_);
  }
  position_ = position;
  visible_ = true;
}

void TTextMarker::Hide() {
  if (!visible_) return;
  Show(position_);
  visible_ = false;
}

}  // namespace ventrolo
