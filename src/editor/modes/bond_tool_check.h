// Whether pressing a bond with a tool would change it. The plain single-bond tool cycles the order and skips
// the orders that break a valence, so it may come back to where it started; only trying it tells.
#pragma once

namespace ventrolo {

class TEdBond;
struct TBondTool;

/// True for every tool but the plain single-bond one; for that one the tool is applied to a copy of the
/// bond's molecule on a scratch picture, and the answer is whether the copy's order or shape text differs.
bool ToolChangesBond(const TEdBond& bond, const TBondTool& tool);

}  // namespace ventrolo
