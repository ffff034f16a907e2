// The directions in which a template may be attached at an atom of the page: into the widest gaps between
// the atom's bonds, at most three of them.
#pragma once

#include <vector>

namespace ventrolo {

class TEdAtom;

/// More bonds than this at an atom leave no room for a template.
inline constexpr int kMaxBondsForAttachment = 11;
inline constexpr int kMaxAttachDirections = 3;

/// Angles in radians in page coordinates (y down, measured as atan2 of the page offsets). An atom without
/// bonds offers 0, 120 and 240 degrees; one with a single neighbour offers the two directions at 120 degrees
/// from it, or with straight (or a triple bond) the one straight on; otherwise the bisectors of the gaps
/// within 3 degrees of the widest gap.
std::vector<float> TemplateAttachDirections(const TEdAtom& atom, bool straight);

}  // namespace ventrolo
