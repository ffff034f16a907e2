// The pixels of a bitmap as a PDF inline image takes them: rows of red, green and blue bytes, top row
// first, in PDF's run-length form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "graphics/device_context.h"

namespace ventrolo {

/// PDF's run-length form of the bytes, closed by the end-of-data byte 128.
std::vector<std::uint8_t> EncodeRunLength(std::span<const std::uint8_t> bytes);

/// The pixels of a packed picture as rows of red, green and blue bytes, top row first; nothing for a depth
/// that it cannot read or a picture whose rows are missing.
std::optional<std::vector<std::uint8_t>> PackedImageToRgb(const TPackedImage& image);

}  // namespace ventrolo
