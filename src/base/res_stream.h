// A read-only stream over one of the program's resources (resources/manifest.txt).
#pragma once

#include "base/mem_stream.h"
#include "system/resources.h"

namespace ventrolo {

class TResStream : public TFixedMemStream {
 public:
  /// A resource that the program does not have leaves the stream with kStreamInitError, so that reading
  /// from it fails.
  TResStream(sys::ResourceKey type, sys::ResourceKey name) : TResStream(sys::FindResource(type, name)) {}

 private:
  explicit TResStream(std::optional<std::string_view> bytes);
};

}  // namespace ventrolo
