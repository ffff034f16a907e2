// The start-up registration of the drawing kinds: shapes, groups, bitmaps, brackets and callouts, and the
// arrow style that open shapes use.
#pragma once

namespace ventrolo {

void RegisterShapeKinds();

}  // namespace ventrolo
