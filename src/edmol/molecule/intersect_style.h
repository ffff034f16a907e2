// Where bonds of the structures on a page cross, the lower bond is drawn with a gap and the upper one over
// it. Each crossing is kept in the picture's one crossing style (style kind 131), which every molecule of
// the picture shares, so that crossings between molecules live in one place.
//
// Stored form of the style: u8 format byte (0), u8 version (0, ignored on reading), u8 show crossings,
// i16 gap. The crossings themselves are worked out again after loading and are never stored.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "base/base_object.h"
#include "base/collection.h"
#include "base/geometry.h"
#include "document/styles/graph_style.h"

namespace ventrolo {

class TEdBond;
class TEdMol;
class TGraphPort;
class TIntersectStyle;

/// One crossing: the upper bond, the lower bond and the gap polygon cut out of the lower one.
class TIntersection : public TBaseObject {
 public:
  TIntersection(TEdBond* first, TEdBond* second, std::vector<TPoint> points)
      : First(first), Second(second), Points(std::move(points)) {}

  /// The integer bounds of the gap polygon; reset bounds when it has no point.
  TRect GapBounds() const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  /// Fills the gap, and the joins of the lower bond's gaps, with the background under the crossing.
  void Paint(TGraphPort& port, std::span<const std::vector<TPoint>> joins = {}) const;

  TEdBond* First;
  TEdBond* Second;
  std::vector<TPoint> Points;
  /// While the molecules of a picture are copied together: the new bond of the side copied first, and the
  /// crossing style of the picture it went to.
  TEdBond* CopyLink = nullptr;
  const TIntersectStyle* CopyTarget = nullptr;
  /// Which side set the copy link: 1 the first bond's, 0 the second bond's.
  std::uint8_t CopySide = 0;
};

class TIntersectStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStyleIntersect;

  /// Show and gap from the preferences.
  TIntersectStyle();
  /// Show and gap copied; no crossings.
  TIntersectStyle(const TIntersectStyle& source);
  explicit TIntersectStyle(TBaseStream& stream);
  static std::unique_ptr<TGraphStyle> LoadStyle(TBaseStream& stream);

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override;
  void MoveBy(std::int32_t dx, std::int32_t dy) override;

  /// Drops every crossing of a bond of the molecule, reporting its area for repaint; the bonds' outlines are due.
  void UpdateCrossings(const TEdMol* mol);
  void RemoveCrossingsOfBond(TEdBond& bond);
  /// Gaps of the crossings in which the bond lies above.
  void DrawCrossingsOfBond(TGraphPort& port, const TEdBond& bond) const;
  /// Draws again the bonds that lie above this one.
  void RedrawUpperBonds(TGraphPort& port, const TEdBond& bond) const;
  TIntersection* FindCrossing(const TEdBond* a, const TEdBond* b) const;
  bool HasCrossingBelow(const TEdBond* bond) const;
  TRect CrossingBoundsOfMol(const TEdMol* mol) const;
  TRect CrossingBoundsOfFragment(const TEdMol* mol, std::int32_t fragmentNo) const;
  void ClearCopyLinks();
  /// The molecules of the picture are about to be copied together into another picture, and have been: only
  /// in between does a crossing between two of them wait for the second one's copy.
  void BeginTransfer();
  void EndTransfer();
  /// Copies the source's crossings for the bonds that newBondOf maps (null: not copied), so that the copy's
  /// crossings name only bonds of the copy. While the source's picture is transferred, a crossing whose other
  /// bond lies in a molecule not yet copied waits in its copy link for that molecule's copy; otherwise it is
  /// not copied. A copied bond that lost a crossing so has its crossings worked out again.
  void CopyCrossingsFrom(TIntersectStyle& source, const std::function<TEdBond*(const TEdBond*)>& newBondOf);
  void AddCrossing(std::unique_ptr<TIntersection> crossing);
  /// Whether a bond of the molecule may have a crossing; false means none has.
  bool MayHaveCrossingsOf(const TEdMol& mol) const;

  TColl<TIntersection> Crossings{3, 3};
  bool ShowCrossings = true;
  std::int32_t Gap = 5;

 private:
  bool MayHaveCrossings(const TEdBond* bond) const;
  void Count(const TIntersection& crossing, std::int32_t change);
  /// Frees the crossings that doomed picks in one pass, keeping the others in order, and reports their
  /// gaps for repaint.
  void FreeCrossingsThat(const std::function<bool(const TIntersection&)>& doomed);

  bool transferOpen_ = false;
  /// How many crossings name each bond, kept by AddCrossing and the removals, so that a molecule or bond with
  /// none skips the walk over the page's crossings, which also hold those of the copies the history keeps.
  std::unordered_map<const TEdBond*, std::int32_t> crossingsOfBond_;
  /// While the bonds above one are drawn again: their own upper bonds are among them already.
  mutable bool redrawingUpper_ = false;
};

/// The crossing style that new molecules share through their picture, made with the preferences.
const TIntersectStyle& DefaultIntersectStyle();

}  // namespace ventrolo
