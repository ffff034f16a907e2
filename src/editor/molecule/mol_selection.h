// The selection of the drawn molecules of a page: queries, selection by rectangle or outline, the parked
// selection, the area that the selected or changed parts cover, and the transforms of the selected parts.
// Selected means state bit 2; bit 1 holds a selection set aside. These work on the molecules alone; the
// molecule handler adds the graphic objects of its selector and the drawing of the marks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TGraphObject;
class TPicture;

/// What CountSelected counts.
enum class TSelectedKind : std::uint8_t { Atoms = 1, Bonds = 2, Both = 3 };

/// Any element, for FirstSelectedAtom.
inline constexpr std::int32_t kAnyElement = -1;

/// A point test of a free-hand outline.
using TOutlineTest = std::function<bool(TPoint)>;

std::int32_t CountSelected(const TPicture& picture, TSelectedKind kind);
/// The first selected atom in page order whose atomic number is element (kAnyElement: any).
TEdAtom* FirstSelectedAtom(const TPicture& picture, std::int32_t element);
TEdBond* FirstSelectedBond(const TPicture& picture);
/// The first atom after the given one (from the start for null) whose label text is not empty.
TEdAtom* NextLabelAtom(const TPicture& picture, const TEdAtom* after, bool selectedOnly);
bool HasTwoSelectedAtoms(const TPicture& picture);
bool HasSelectedStructure(const TPicture& picture);
/// The molecules with atoms.
std::int32_t MoleculeCount(const TPicture& picture);

/// Clears the state bits in every atom and bond; clearing the selection clears the highlight too.
void ClearMolStates(const TPicture& picture, std::uint8_t bits);
/// Selects the atoms whose rounded position lies in rect, or inside the outline when one is given, and the
/// bonds between them; deselects the rest. A parked atom outside only loses its selection bit.
void SelectMolInRect(const TPicture& picture, const TRect& rect, const TOutlineTest* outline);
/// Direction 1 parks the selection in bit 1, direction 2 brings it back.
void SetAsideMolSelection(const TPicture& picture, int direction);
/// Keeps only the low four state bits.
void ClearChangeMarks(const TPicture& picture);

/// The area of the selected and/or changed structure parts, renewing their layout and clearing their change
/// bits on the way; reset bounds when there is none. Not inflated.
TRect GetMolSelectionRect(const TPicture& picture, bool selected, bool changed);
/// The labels of flagged atoms, the bounds of flagged bonds and of in-molecule objects and monomers wholly
/// selected; reset bounds when nothing is flagged.
TRect GetMolSelectionBounds(const TPicture& picture);
/// The middle of those bounds; the origin when nothing is selected.
TRPoint SelectionCentre(const TPicture& page);

struct T3DPoint {
  float X = 0;
  float Y = 0;
  float Z = 0;
};
struct T3DBox {
  T3DPoint Min{3.4e38f, 3.4e38f, 3.4e38f};
  T3DPoint Max{-3.4e38f, -3.4e38f, -3.4e38f};
  bool IsEmpty() const { return Min.X > Max.X; }
};
T3DBox GetSelectionBounds3D(const TPicture& picture);

void BeginMoveSelection(const TPicture& picture);
void EndMoveSelection(const TPicture& picture);
/// Moves the selected atoms and what of the in-molecule objects is selected.
void MoveMolSelection(const TPicture& picture, float dx, float dy);
/// Rotates about centre by angle (radians; y down, as the page).
void RotateMolSelection(const TPicture& picture, TPoint centre, float angle);
/// x := x * Fx + Ox, y := y * Fy + Oy; z and the size factors scale by the geometric mean, a mirror negates z.
void ScaleMolSelection(const TPicture& picture, TRPoint factors, TRPoint offsets);
/// Without a bond: about the y axis through centre by a, then about the x axis by b (an angle of 0 or a half
/// turn leaves its axis out). With a bond: every other selected atom about the bond's axis by a.
void RotateMolSelection3D(const TPicture& picture, T3DPoint centre, const TEdBond* bond, float a, float b);
/// Rotates a point about the axis through p and q by angle.
T3DPoint RotateAboutAxis(T3DPoint point, T3DPoint p, T3DPoint q, float angle);

/// Every in-molecule object with a selected part recalculates its geometry.
void UpdateSelectedInMolObjects(const TPicture& picture);
/// Every bond of the molecules in the list, looking into groups, goes in front of (or behind) what it crosses.
void SetBondsOnTop(const std::vector<TGraphObject*>& objects, bool onTop);
/// Scales every molecule of the page, sizes with it.
void ScaleAllStructures(const TPicture& picture, TRPoint factors, TRPoint offsets);
/// The bond whose length is most typical over all molecules of the page; null without bonds.
TEdBond* PageTypicalBond(const TPicture& picture);

/// Moves a selection whose area, grown by inflate on every side, starts left of or above the page to 20 units
/// from the edge; true when it moved. The area after the move is added to area.
bool ShiftSelectionIntoPage(const TPicture& picture, std::int32_t inflate, TRect& area);

}  // namespace ventrolo
