// The start-up registration of tables: the loader of object kind 15 and of the cell and table styles.
#pragma once

namespace ventrolo {

void RegisterTableKinds();

}  // namespace ventrolo
