// One bond of a structure drawn on a page: two end atoms, an order, an optional special kind or query shape
// text, a shared bond style, and what its last drawing left behind: the drawn segment, the outline polygon
// used for crossings, the end records shared with neighbouring bonds and the crossing level.
//
// Stored form (behind the molecule record's u16 length), little-endian: f32 size factor, u8 present flags
// (kBondRec…), i16 bond style reference, i16 first atom, i16 second atom (indexes in the atom list), u8 order,
// i16 x1, y1, x2, y2 of the drawn segment, u8 position, u8 double-bond placement, u8 double-bond side,
// u8 bond flags (kBondFlag…), [u8 length + shape text], [i32 crossing level], [u8 special kind].
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "edmol/bond/bond_outline.h"
#include "edmol/molecule/ed_object.h"

namespace ventrolo {

class TBondGrid;
class TBondStyle;
class TEdAtom;
class TEdMol;
class TGraphPort;
class TIntersectStyle;
class TInMolObject;
class TPicture;
class TStyleCarry;

/// Bond orders.
enum TBondOrder : std::uint8_t {
  kOrderNone = 0,
  kOrderSingle = 1,
  kOrderDouble = 2,
  kOrderTriple = 3,
  kOrderWedge = 4,
  kOrderHash = 5,
  kOrderCoordinating = 6,
  kOrderWavy = 7,
};

/// Special kinds of a bond; SetKind sets the order that belongs to each.
enum TBondKind : std::uint8_t {
  kKindNone = 0,
  kKindAromatic = 10,
  kKindAromaticBothDashed = 11,
  kKindSemiboldDouble = 12,
  kKindSingle13 = 13,
  kKindQuadruple = 14,
  kKindSingle15 = 15,
  kKindHollowWedge = 16,
  kKindCrossedDouble = 17,
  kKindArrow = 18,
  kKindPlainLine = 19,
  kKindDashedLine = 20,
  kKindDoubleArrow = 21,
  kKindDashedDoubleArrow = 22,
};

/// Drawing kinds beyond the orders.
inline constexpr int kDrawQuadruple = 14;
inline constexpr int kDrawCrossedDouble = 17;

/// Double-bond placement and sides.
enum TDoubleBondSide : std::uint8_t { kPlaceAuto = 0, kSideCentred = 1, kSide2 = 2, kSide3 = 3 };

/// Variants of a wedge selected by the position.
inline constexpr std::uint8_t kWedgeBand = 2;
inline constexpr std::uint8_t kHashDashed = 3;

enum TBondRecordFlag : std::uint8_t {
  kBondRecShape = 0x01,
  kBondRecLevel = 0x02,
  kBondRecKind = 0x04,
};
enum TBondFlag : std::uint8_t {
  kBondFlagRing = 0x01,
  kBondFlagAromatic = 0x02,
  kBondFlagDelocalized = 0x04,
};

/// Crossing levels of bonds that have to go in front of or behind everything they cross.
inline constexpr std::int32_t kLevelFront = 2147483647;
inline constexpr std::int32_t kLevelBehind = -2147483647;
/// The marker of a drawn segment or joint that is not set.
inline constexpr std::int32_t kUnsetCoordinate = -2147483647;
/// The x of an unset outline point.
inline constexpr float kUnsetOutline = -2147483648.0f;
inline constexpr int kOutlinePoints = 6;
/// Angles of an end record that ask for and acknowledge a dot at a cumulated double bond.
inline constexpr float kEndDotWanted = 32767.0f;
inline constexpr float kEndDotDrawn = 32768.0f;

/// Outline states.
enum TOutlineState : std::uint8_t { kOutlineNone = 0, kOutlineDrawn = 1, kOutlineWidened = 2, kOutlineCrossed = 3 };

/// The neighbour of a bond end on one side, and where the two bonds meet.
struct TBondEnd {
  TEdBond* Neighbour = nullptr;
  float Angle = 0.0f;
  std::int32_t JointX = kUnsetCoordinate;
  std::int32_t JointY = 0;

  void Clear() {
    Neighbour = nullptr;
    Angle = 0.0f;
    JointX = kUnsetCoordinate;
  }
  bool HasJoint() const { return JointX != kUnsetCoordinate; }
};

/// Custom shape kinds.
enum TCustomShapeKind : int {
  kShapeNone = 0,
  kShapeAny = 1,
  kShapeAromatic = 2,
  kShapeSingleOrDouble = 3,
  kShapeRing = 4,
  kShapeChain = 5,
  kShapeSixth = 6,
};

/// What a tool brings to an existing bond.
struct TBondTool {
  /// A query shape text, empty for none.
  std::string_view Shape;
  std::uint8_t Order = kOrderSingle;
  std::uint8_t Kind = kKindNone;
};

class TEdBond : public TEdObject {
 public:
  /// EFail for a missing atom, an atom without molecule, atoms of different molecules or the same atom twice.
  TEdBond(TEdAtom* first, TEdAtom* second, std::uint8_t order, const TBondStyle* style, bool firstWedgeOption,
          bool secondWedgeOption, float sizeFactor);
  /// A copy for a copied molecule, without end records and wedge options; EFail for missing parts. A copy of
  /// many bonds carries their styles through one carry, into the picture of the first atom's molecule.
  static std::unique_ptr<TEdBond> CreateCopy(const TEdBond& source, TEdAtom* first, TEdAtom* second,
                                             TStyleCarry* styles = nullptr);
  /// Reads a bond record; atomAt gives the atom of a stored index, null for one that names none. EFail when
  /// an end names no atom (or the empty entry of an atom that failed to load) or both ends are one atom.
  static std::unique_ptr<TEdBond> Load(TBaseStream& stream, TEdMol* owner,
                                       const std::function<TEdAtom*(std::int32_t)>& atomAt);
  ~TEdBond() override;
  /// Bonds come from their record pool, so that those made together lie together.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  void Store(TBaseStream& stream) const override;
  /// Consulted before the inner lines of a multiple bond are cut at neighbouring bonds.
  virtual bool FullInnerLines() const { return false; }

  // --- Order, kind, shape --------------------------------------------------------------------------------------
  void SetOrder(std::uint8_t order);
  /// The present kind again: a hollow wedge advances its position, and the bond is reversed unless the
  /// position is then 2.
  void SetKind(std::uint8_t kind);
  void SetCustomShape(std::string_view text);
  int GetCustomShapeKind(bool skipSpecial) const;
  int GetDrawKind() const;
  static int OrderClass(std::uint8_t order);
  void ApplyBondTool(const TBondTool& tool, bool noRetry);
  /// The two atoms exchanged.
  void Reverse();

  // --- Width and geometry --------------------------------------------------------------------------------------
  std::int32_t CalcWidth() const;
  void UpdateWidth() { Width = CalcWidth(); }
  TRect GetBounds() const;
  TRect GetBoundsWithAtoms() const;
  bool HitTest(float x, float y, float tolerance) const;
  float GetLength() const;
  float GetLength3D() const;
  TEdAtom* OtherAtom(const TEdAtom* atom) const;
  /// 1 to 7 by order, 7 for any other.
  static int PenForOrder(std::uint8_t order);

  // --- Style ---------------------------------------------------------------------------------------------------
  const TBondStyle& Style() const;
  void SetBondStyle(const TBondStyle* style);

  // --- Rings and sides -----------------------------------------------------------------------------------------
  void SetDoubleBondPlacement(std::uint8_t placement);
  bool IsRingBond(std::vector<TEdAtom*>& stack);
  void ChooseDoubleBondSide(std::vector<TEdAtom*>& stack);

  void IncludeStateWithAtoms(std::uint8_t bits);
  bool IsHidden() const;
  TInMolObject* FindInMolObject(std::int32_t& index) const;

  // --- Drawing -------------------------------------------------------------------------------------------------
  /// Draws the bond and records its segment, outline and joints; transient draws feedback with the port's
  /// pen and brush and records nothing.
  void ComputeBondLines(TGraphPort& port, bool transient, bool newBondMode);
  void AddPenToOutline();
  void ClearOutline() { Outline[0].X = kUnsetOutline; }
  /// The set outline points, in place.
  std::span<const TRPoint> OutlinePoints() const;
  TRect OutlineBounds() const;

  // --- Crossings -----------------------------------------------------------------------------------------------
  void SetOnTop(bool front);
  /// With a grid of the page's bonds only the bonds near this one are tested, with the same result.
  void UpdateCrossings(const TBondGrid* grid = nullptr);
  /// The stretches of the drawn line, as distances from the first atom, that stay beside the gaps of the
  /// crossings in which this bond lies below. A stretch between two gaps that is shorter than the wider of them
  /// is left out, so that the gaps join; the stretches at the ends stay, so that the bond reaches its atoms.
  std::vector<TLineSpan> StretchesBesideGaps(const TIntersectStyle& style) const;
  /// The parts of the outline over the stretches left out, filled together with the gaps.
  std::vector<std::vector<TPoint>> GapJoins(const TIntersectStyle& style) const;

  // --- Fields --------------------------------------------------------------------------------------------------
  std::uint8_t Order = kOrderSingle;
  std::uint8_t Kind = kKindNone;
  TEdAtom* Atom1 = nullptr;
  TEdAtom* Atom2 = nullptr;
  std::int32_t Width = 0;
  TRect DrawnSegment{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
  std::uint8_t Position = 0;
  /// Records 1 and 2 at the first atom, 3 and 4 at the second; 2 and 3 on side 2, 1 and 4 on side 3.
  std::array<TBondEnd, 4> Ends{};
  std::uint8_t Placement = kPlaceAuto;
  std::uint8_t Side = kSideCentred;
  bool RingBond = false;
  bool FirstWedgeOption = true;
  bool SecondWedgeOption = false;
  bool InAromaticRing = false;
  bool InDelocalization = false;
  std::string CustomShape;
  std::array<TRPoint, kOutlinePoints> Outline{};
  std::uint8_t OutlineState = kOutlineNone;
  std::int32_t CrossingLevel = kLevelFront;

 private:
  explicit TEdBond(TEdMol* owner);
  TEdBond(TBaseStream& stream, TEdMol* owner);
  void OrderChanged(std::uint8_t oldOrder);
  void TakeStyle(const TBondStyle* style);
  void ReleaseStyle();
  TPicture* Picture() const;

  const TBondStyle* style_ = nullptr;
};

/// The sixth query shape text.
std::string_view SixthShapeText();

}  // namespace ventrolo
