// The search that drives the atom-by-atom match: every fragment of the pattern is started from one of its
// atoms on each target atom in turn until the whole pattern is mapped onto distinct target atoms.
#pragma once

#include <cstdint>
#include <vector>

namespace ventrolo {

class TMolecule;

struct SubstructureHit {
  std::vector<std::int32_t> MapT;  ///< target atom -> pattern atom, 0 unmapped
  std::vector<std::int32_t> MapP;  ///< pattern atom -> target atom
};

/// The first mapping of the whole pattern into the target; false when there is none. The target is
/// prepared for comparison first (perceived when it has no ring data), and so is the pattern.
bool FindSubstructure(TMolecule& target, TMolecule& pattern, SubstructureHit* hit = nullptr);

}  // namespace ventrolo
