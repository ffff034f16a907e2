// The structures of a page in the program's own stored form, which a PDF page carries under "/QORMolInfo"
// so that this program finds them again: a tag block holding a 32-bit count and one tag block for each
// structure of the page, groups searched to any depth.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ventrolo {

class TPicture;

/// Nothing when the page holds no structure that converts.
std::optional<std::vector<std::uint8_t>> BuildMolData(const TPicture& picture);

}  // namespace ventrolo
