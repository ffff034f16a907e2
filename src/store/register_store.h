// Start-up registration of the document store: the owner id of the free list, the stored classes and
// the container file's provider, in that order.
#pragma once

namespace ventrolo {

void RegisterStore();

}  // namespace ventrolo
