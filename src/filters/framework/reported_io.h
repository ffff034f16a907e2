// The entries of the drawing file formats: a reader or writer runs in one go, and what it throws on damaged
// input or a failing stream ends as a refusal, which the user is told of when the caller asks for it.
#pragma once

#include <memory>
#include <string_view>

#include "base/exceptions.h"
#include "base/resource_messages.h"

namespace ventrolo {

class TPicture;

/// The picture that `read` makes; null after a read error, reported when `showErrors` is set.
template <typename Read>
std::unique_ptr<TPicture> ReadReporting(Read&& read, std::string_view fileName, bool showErrors) {
  try {
    return read();
  } catch (const EQORException&) {
    if (showErrors) ShowFileReadError(fileName);
    return nullptr;
  }
}

/// Whether `write` stored the file; a false answer or a thrown error is reported when `showErrors` is set.
template <typename Write>
bool WriteReporting(Write&& write, std::string_view fileName, bool showErrors) {
  bool written = false;
  try {
    written = write();
  } catch (const EQORException&) {
    written = false;
  }
  if (!written && showErrors) ShowFileWriteError(fileName);
  return written;
}

}  // namespace ventrolo
