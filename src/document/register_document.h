// The start-up registration of the document model: the loaders of its object and style kinds. Called once,
// in order, by the program's start-up before any document is read.
#pragma once

namespace ventrolo {

/// The pen, brush, font and paragraph styles.
void RegisterStyleKinds();
/// Everything the document library defines.
void RegisterDocument();

}  // namespace ventrolo
