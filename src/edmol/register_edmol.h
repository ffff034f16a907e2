// The start-up registration of the structure editor model: the crossing style kind and the drawn
// molecule's object kind. Called once by the program's start-up, after the document model's.
#pragma once

namespace ventrolo {

void RegisterEdMol();

}  // namespace ventrolo
