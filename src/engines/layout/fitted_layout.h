// The second clean-up library, built in: the layout of coordgen fitted onto the drawing it replaces, so that
// the structure keeps its place, its bond length and (unless mirroring fits better and is allowed) its
// orientation. It answers the entries of fitted_clean_blocks.h through the module table.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ventrolo {

using TLayoutPoints = std::vector<std::pair<float, float>>;

/// The layout turned (and, with mayMirror, mirrored when that lies closer), scaled to the mean bond length
/// of the old drawing times lengthFactor and moved onto its centre: the similarity that best matches the old
/// points in the least-squares sense. bonds are index pairs; without a bond of the old drawing the layout's
/// own length is kept.
TLayoutPoints FitLayoutOnto(const TLayoutPoints& layout, const TLayoutPoints& old,
                            const std::vector<std::pair<int, int>>& bonds, bool mayMirror, float lengthFactor);

/// Registers the library in the module table under its default file name.
void RegisterFittedLayoutEngine();

}  // namespace ventrolo
