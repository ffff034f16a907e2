// The background of a crossing's gap: the gap is filled with what lies under the crossing, so that the
// lower bond seems cut where the upper one passes.
#pragma once

namespace ventrolo {

class TGraphPort;
class TIntersection;

/// Gives the port the brush of the first visible object under the gap's centre that has one (below the
/// upper bond's molecule in the picture), else the page colour, or the desk colour outside the page.
void SetCrossingGapBrush(const TIntersection& crossing, TGraphPort& port);

}  // namespace ventrolo
