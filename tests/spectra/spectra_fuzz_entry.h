// What the fuzz entries of the spectra share besides the common entry: the readers of spectra need the
// off-screen window system and the kinds of pages and spectra registered.
#pragma once

#include "document/register_document.h"
#include "spectra/register_spectra.h"
#include "support/fuzz_entry.h"

namespace ventrolo::test {

/// The off-screen window system and the kinds of pages and spectra. Call once, before the first case.
inline bool PrepareSpectrumReaders() {
  UseOffscreenWindows();
  RegisterDocument();
  RegisterSpectra();
  return true;
}

}  // namespace ventrolo::test
