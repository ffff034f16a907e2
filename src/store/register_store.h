// Start-up registration of the document store: the owner id of the free list, the stored classes, the
// container file's provider and the data-source classes, in that order. Running it again changes nothing.
#pragma once

namespace ventrolo {

void RegisterStore();

}  // namespace ventrolo
