// The receiver of a handler's trace events. The base handler and each local handler report what happens
// (a command's state, a switch of handler, a zoom, a move of the pointer, a change of the structure) by one
// call Trace (code, a, b); the window that shows the editor derives its tracer from this class.
#pragma once

#include <cstdint>

#include "base/base_object.h"

namespace ventrolo {

class TBaseEditorActTracer : public TBaseObject {
 public:
  /// Non-zero when the event was handled. The codes are in editor/core/editor_ids.h.
  virtual std::int32_t Trace(std::uint16_t code, std::int32_t a, std::int32_t b);
  /// The help context that the surface hands to the help system while the pointer moves over it.
  std::uint16_t HelpContext = 0;
};

}  // namespace ventrolo
