// The start-up step of the spectrum library: its object kinds, curve markers and nuclei table.
#pragma once

namespace ventrolo {

void RegisterSpectra();
/// Frees what RegisterSpectra and first use made (program end, and tests).
void FreeSpectra();

}  // namespace ventrolo
