// The background of a crossing's gap: the gap is filled with what lies under the crossing, so that the
// lower bond seems cut where the upper one passes.
#pragma once

namespace ventrolo {

class TGraphPort;
class TIntersection;

/// Gives the port the brush of a Markush shadow of either bond's molecule under the gap's centre, else of the
/// first visible object there that has one (below the upper bond's molecule in the picture), else the page
/// colour, or the desk colour outside the page.
void SetCrossingGapBrush(const TIntersection& crossing, TGraphPort& port);

}  // namespace ventrolo
