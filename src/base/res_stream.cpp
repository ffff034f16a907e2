#include "base/res_stream.h"

namespace ventrolo {

TResStream::TResStream(std::optional<std::string_view> bytes) : TFixedMemStream(bytes.value_or(std::string_view())) {
  if (!bytes) Error(kStreamInitError);
}

}  // namespace ventrolo
