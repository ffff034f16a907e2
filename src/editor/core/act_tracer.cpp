#include "editor/core/act_tracer.h"

namespace ventrolo {

std::int32_t TBaseEditorActTracer::Trace(std::uint16_t, std::int32_t, std::int32_t) { return 0; }

}  // namespace ventrolo
