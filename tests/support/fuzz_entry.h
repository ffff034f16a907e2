// What every fuzz entry shares: the case's bytes as the readers take them, and the rule that a reader may
// refuse damaged input only with an exception of the program's tree. Any other exception leaves the entry
// and ends the run as a fault, as a crash or a sanitizer report does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "support/drawing_kinds.h"

namespace ventrolo::test {

inline std::string_view FuzzBytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Readers that measure text need the window system: the off-screen one, with no display. Call once,
/// before the first case.
inline bool UseOffscreenWindows() { return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }

/// The off-screen window system and the object kinds that pages hold. Call once, before the first case.
inline bool PrepareDrawingReaders() {
  UseOffscreenWindows();
  RegisterDrawingKinds();
  return true;
}

/// Runs the read; a clean refusal is a fine outcome for damaged input.
template <typename Read>
void ReadRefusingCleanly(Read&& read) {
  try {
    read();
  } catch (const EQORException&) {
    // Refused: the reader stopped where the input went wrong.
  }
}

/// Runs the read over the case as a memory stream, the drawing readers prepared before the first case.
template <typename Read>
int ReadDrawingStream(const std::uint8_t* data, std::size_t size, Read&& read) {
  static const bool prepared = PrepareDrawingReaders();
  (void)prepared;
  ReadRefusingCleanly([&] {
    TMemStream stream(FuzzBytes(data, size));
    read(stream);
  });
  return 0;
}

}  // namespace ventrolo::test
