// One atom of a structure drawn on a page: an element or a text label standing for a group, its charge,
// radical, isotope, valence and implicit hydrogens, its position, the atom style it is drawn with, the
// rectangles of its laid-out label, an optional expanded group and the identifiers that tie other objects
// to it. It lives in the atom list of a TEdMol, which owns it.
//
// Stored form (behind the molecule record's u16 length), little-endian:
//   f32 size factor, u8 flags F (kAtomRec…), i16 atom style reference, i16 element (-1 label element,
//   -2 attachment element, else table index), i8 explicit valence, i8 charge, i16 mass number,
//   i16 length + number text, f32 x, y, z, u8 forced hydrogen side, u8 label mode, u8 flags G
//   (kAtomChem…), u8 display flags (kAtomShow…), u8 group present [+ molecule record], i16 label length
//   [+ characters, i16 piece count, u8 reversed], [i16 anchor], [u8 radical], [i16 count + 16-byte links],
//   [u16 atom number + u8 highlighted], [16-byte attachment tag], [value block: u8 V, V & 1: markup with a
//   32-bit length, V & 2: alias with a 32-bit length].
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "chem/formula/valence.h"
#include "edmol/molecule/ed_object.h"
#include "graphics/colors.h"
#include "system/guid.h"

namespace ventrolo {

struct TElement;
class TAtomStyle;
class TEdMol;
class TFontStyle;
class TGraphPort;
class TMolecule;
class TPicture;
class TStyleCarry;

/// Bits of the atom record's first flag byte.
enum TAtomRecordFlag : std::uint8_t {
  kAtomRecChargeElsewhere = 0x01,
  kAtomRecLabel = 0x02,
  kAtomRecRadical = 0x04,
  kAtomRecLinks = 0x08,
  kAtomRecNumber = 0x10,
  kAtomRecAttachmentTag = 0x20,
  kAtomRecChargeRadicalElsewhere = 0x40,
  kAtomRecValueBlock = 0x80,
};
/// Bits of the atom record's chemistry flag byte.
enum TAtomChemFlag : std::uint8_t {
  kAtomChemValenceFixed = 0x01,
  kAtomChemChargeGiven = 0x02,
  kAtomChemChargeKept = 0x04,
  kAtomChemChargeHolder = 0x08,
};
/// Bits of the atom record's display flag byte.
enum TAtomShowFlag : std::uint8_t {
  kAtomShowHydrogens = 0x01,
  kAtomShowValence = 0x02,
  kAtomShowZeroCharge = 0x04,
  kAtomShowMass = 0x08,
  kAtomShowNumber = 0x10,
  kAtomShowValenceErrors = 0x20,
  kAtomShowNumberAbove = 0x40,
};
/// The value block's header bits: the label markup follows; the alias follows (after the markup).
inline constexpr std::uint8_t kAtomValueMarkup = 0x01;
inline constexpr std::uint8_t kAtomValueAlias = 0x02;

/// Stored element indexes of the two pseudo-elements.
inline constexpr std::int16_t kStoredLabelElement = -1;
inline constexpr std::int16_t kStoredAttachmentElement = -2;

/// The mass number of the natural isotope mixture.
inline constexpr std::int32_t kNaturalMass = 32766;
inline constexpr int kMaxAtomCharge = 8;
/// Query codes of the implicit hydrogen count, printed "1,3", "0,2", "n" and "?".
inline constexpr std::int8_t kHydrogensOneOrThree = -1;
inline constexpr std::int8_t kHydrogensZeroOrTwo = -2;
inline constexpr std::int8_t kHydrogensAny = -3;
/// At most this many entries in a neighbour table.
inline constexpr int kMaxNeighbourTable = 12;

/// Hydrogen sides of the label.
enum TLabelSide : std::uint8_t { kSideAuto = 0, kSideRight = 1, kSideLeft = 2, kSideBelow = 3, kSideAbove = 4 };
/// Label modes.
enum TLabelMode : std::uint8_t { kLabelShown = 0, kLabelHidden = 1, kLabelAuto = 2 };

/// The nine piece rectangles of a laid-out label.
enum TLabelPiece : int {
  kPieceSymbol = 0,
  kPieceHydrogen = 1,
  kPieceMass = 2,
  kPieceCharge = 3,
  kPieceValence = 4,
  kPieceHCount = 5,
  kPieceNumber = 6,
  kPieceRadical = 7,
  kPieceRadical2 = 8,
  kLabelPieceCount = 9,
};

/// The seven fonts of an atom style, in the order of the colour mask bits of SetFontColors.
enum TAtomFontMask : std::uint32_t {
  kFontMaskSymbol = 0x01,
  kFontMaskHydrogen = 0x02,
  kFontMaskHCount = 0x04,
  kFontMaskValence = 0x08,
  kFontMaskCharge = 0x10,
  kFontMaskMass = 0x20,
  kFontMaskNumber = 0x40,
  kFontMaskAll = 0x7F,
};

/// The display flags an atom takes over from its style when it is made.
struct TAtomDisplay {
  bool ShowHydrogens = true;
  bool ShowMass = false;
  bool ShowValence = false;
  bool ShowNumber = false;
  bool ShowZeroCharge = false;
  bool MarkValenceErrors = true;
  bool NumberAbove = false;

  std::uint8_t ToBits() const;
  static TAtomDisplay FromBits(std::uint8_t bits);
  bool operator==(const TAtomDisplay&) const = default;
};

/// The display options of a style that the carbon rule reads.
struct TCarbonRuleOptions {
  bool ShowAllCarbons = false;
  bool ShowTerminalCarbons = false;
  bool ShowZeroCharge = false;
};

/// A Markush attachment tag: an identifier of its own and the identifier of the context it was made in.
struct TAttachmentTag {
  sys::TGUID Own;
  sys::TGUID Context;
};

/// One entry of GetNeighbourTable.
struct TEdNeighbourEntry {
  TEdAtom* Atom = nullptr;
  std::uint8_t Order = 0;
};

/// Results of InterpretLabel.
enum TLabelInterpretation : int {
  kLabelInterpreted = 0,
  kLabelParserWarning = 2,
  kLabelParserSyntax = 7,
  kLabelParserUnknown = 17,
  kLabelParserAmbiguous = 18,
  kLabelParserFailed = 19,
  kLabelNotAGroup = 20,
};

class TEdAtom : public TEdObject {
 public:
  /// A new atom of the molecule at (x, y, z) in the style, which the molecule's picture takes; a size factor
  /// of 0 keeps 1.0. The valence is checked and the label laid out.
  TEdAtom(const TElement* element, float x, float y, float z, TEdMol* owner, const TAtomStyle* style, float sizeFactor);
  /// A copy of every field for another molecule; EFail when the source, its owner, the picture or the new
  /// owner is missing. A copy of many atoms carries their styles through one carry.
  static std::unique_ptr<TEdAtom> CreateCopy(const TEdAtom& source, TPicture* picture, TEdMol* owner,
                                             TStyleCarry* styles = nullptr);
  /// Reads the atom record; the style comes from the owner's picture.
  TEdAtom(TBaseStream& stream, TEdMol* owner);
  ~TEdAtom() override;
  /// Atoms come from their record pool, so that those made together lie together.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  void Store(TBaseStream& stream) const override;

  // --- Texts -------------------------------------------------------------------------------------------------
  /// "¤" for a charge holder, else the symbol without its padding blank.
  std::string GetElementText() const;
  std::string GetHydrogenText(bool addOne) const;
  std::string GetChargeText() const;
  std::string GetValenceText() const;
  std::string GetMassText() const;
  std::string GetNumberText() const;

  // --- What the label shows ------------------------------------------------------------------------------------
  bool IsLabelShown() const;
  bool IsLabelShownIn(const TCarbonRuleOptions& options) const;
  bool IsLabelVisible() const;
  bool ShowsHydrogens() const;
  bool ShowsHydrogenCount(bool isHydrogen) const;
  bool ShowsCharge() const;
  bool ShowsRadical() const;
  bool ShowsValence() const { return Display.ShowValence; }
  /// The mass number only of an isotope: the natural mixture is never labelled with its mean mass.
  bool ShowsMass() const { return Display.ShowMass && MassNumber != kNaturalMass; }
  /// The number place shows the atom's number, its number text or, when the view asks for atom names and
  /// neither is shown, its alias.
  bool ShowsNumber() const;
  bool ShowsAtomName() const;
  bool NumberPlaceShowsName() const;
  /// No label: the atom is drawn as a bare vertex of its bonds.
  bool IsBareVertex() const { return LabelEmpty; }

  // --- Element, charge and valence -----------------------------------------------------------------------------
  void SetElement(const TElement* element);
  /// Clears label and group first; ignores null.
  void ReplaceElement(const TElement* element);
  /// Ignores an empty text.
  void SetLabel(std::string_view text, bool reversed);
  void SetRadical(std::uint8_t radical);
  void ClearChargeAndRadical();
  void SetDefaultValence();
  void NextValence();
  void PreviousValence();
  void SetElementDefaultValence();
  /// Phosphorus, arsenic, tin and lead read from a file get the valence their bonds ask for.
  void FixImportedValence();
  void CheckValence();
  /// A molfile's valence field counts every bond of the atom, its hydrogens included, while the drawn atom keeps
  /// the valence of its element's rule and lets the charge move the hydrogen count from there. The first gives
  /// the drawn valence for such a total, the second the total of the atom as it stands.
  int DrawnValenceForTotal(int totalValence) const;
  int TotalValence() const;
  /// Holds the atom at a total valence as files count it; false when its own rule gives that total already.
  /// The hydrogen count follows at the next valence check.
  bool HoldTotalValence(int totalValence);
  /// The delocalisations through the atom show its charge at their centres again, or, when the charged atom
  /// lies in several of them, let every chain atom show its own.
  void UpdateDelocalizations();
  /// Valence check, hydrogen side and layout.
  void Refresh();

  /// Sum of the bond orders (see the valence rules); with addAromaticHalves half the aromatic halves, with
  /// countRadical the radical's valences.
  int GetBondValence(bool addAromaticHalves, bool countRadical) const;
  /// Bonds plus implicit hydrogens.
  int GetConnectionCount() const;
  int BondCount() const { return Neighbours.Count(); }
  /// The next bond touching the atom after the given one; the first for null.
  TEdBond* NextBond(const TEdBond* after) const;
  std::vector<TEdNeighbourEntry> GetNeighbourTable() const;
  int CountMetalBonds() const;

  bool IsHydrogen() const;
  bool IsCarbon() const;
  bool IsLabelElement() const;
  bool IsAttachmentElement() const;
  bool HasMetalElement() const;
  bool HasNobleGasElement() const;
  bool HasOrder6Bond() const;
  bool HasRingBond() const;
  bool IsChargeHolderOnly() const;
  bool IsShownChargeHolder() const;
  bool IsRadicalAnion() const { return Charge == -1 && Radical == 1; }
  bool IsBridgingAttachment() const;
  int AtomicNumber() const;

  // --- State ---------------------------------------------------------------------------------------------------
  void IncludeStateWithBonds(std::uint8_t bits);
  void ExcludeStateWithBonds(std::uint8_t bits);

  // --- Position ------------------------------------------------------------------------------------------------
  TRPoint Position() const { return {X, Y}; }
  void BeginMove();
  void MoveBy(TPoint delta);
  void EndMove();
  void RestorePosition();
  /// Moves the label's rectangles by a whole delta without a new layout.
  void MoveLabelRects(std::int32_t dx, std::int32_t dy);

  // --- Style and numbers ---------------------------------------------------------------------------------------
  const TAtomStyle& Style() const;
  void SetAtomStyle(const TAtomStyle& style);
  void SetFontColors(TColor color, std::uint32_t mask);
  void AdoptFontNames(const TAtomStyle& style);
  void ColorQueryLabel();
  void SetNumberText(std::optional<std::string> text);
  void SetNumberShown(bool shown);
  void SetAtomNumber(std::uint16_t number, bool highlighted);

  // --- Links and attachment tags -------------------------------------------------------------------------------
  bool HasLink(const sys::TGUID& id) const;
  void AddLink(const sys::TGUID& id);
  void AddLinks(const std::vector<sys::TGUID>& ids);
  void RemoveLink(const sys::TGUID& id);
  void CopyLinks(const TEdAtom& source);
  bool HasAttachmentTag() const { return AttachmentTag.has_value(); }
  bool AttachmentTagIs(const sys::TGUID& id) const;
  void NewAttachmentTag(bool withContext);
  void SetAttachmentTag(const sys::TGUID& id);
  void FreeAttachmentTag() { AttachmentTag.reset(); }
  /// Frees the tag and takes it out of the links of every atom on the picture; the Markush shadows of the
  /// tag are shaded anew.
  void ClearAttachmentTag();
  bool CheckAttachmentValence();

  // --- Label layout and drawing ---------------------------------------------------------------------------------
  void UpdateHydrogenSide(bool keepText);
  void SetHydrogenSide(std::uint8_t side);
  void LayoutLabel();
  void UpdateLayout();
  void DrawLabel(TGraphPort& port) const;
  bool LabelHit(TPoint point) const { return LabelRect.Contains(point); }
  TRect GetCoreRect() const;
  /// A point at the distance in the largest free angle around the atom; answers the angle.
  float FreeDirectionPoint(float& x, float& y, float distance) const;
  /// The label character that stands at the atom; with skipDigits stepped back over "+", digits and "~".
  std::int32_t AnchorPosition(std::int32_t index, bool skipDigits) const;
  std::int32_t SuperscriptOffset() const;
  /// The bounds of the drawn label.
  TRect GetBounds() const { return LabelRect; }

  // --- Label text and groups ------------------------------------------------------------------------------------
  void SetLabelText(std::string_view text);
  void SetLabelMarkup(std::string_view markup);
  void AssignLabel(std::string_view text);
  void ClearLabel();
  bool HasLabel() const { return !LabelText.empty(); }
  void ResizePieceRects();
  int LabelRunCount() const;
  bool IsLabelReversed() const;
  std::string GetExportLabelText() const;
  TLabelInterpretation InterpretLabel(bool expand);
  bool IsQueryLabel(bool checkNumberText) const;
  bool HasAbbreviationLabel(bool noQuery, bool noRGroup, bool noBracket) const;
  bool LabelStartsWithGroupChars(std::int32_t count) const;
  bool LabelEndsWithGroupChars(std::int32_t position) const;

  // --- Hydrogen geometry ----------------------------------------------------------------------------------------
  /// Where the atom's implicit hydrogens go as atoms: around a bare atom, into the largest gap beside a
  /// ring bond, opposite the one neighbour of an atom with one hydrogen that is not triply bound, split
  /// between two gaps beside two or more neighbours. The neighbour list must be current.
  std::vector<TRPoint> ExplicitHydrogenPositions() const;
  std::vector<TRPoint> HydrogenPositions() const;
  std::vector<TRPoint> HydrogenPositionOneNeighbour() const;
  std::vector<TRPoint> HydrogenPositionsInGap() const;
  std::vector<TRPoint> HydrogenPositionsSplit() const;
  std::vector<float> NeighbourGaps() const;

  // --- Fields --------------------------------------------------------------------------------------------------
  std::string LabelText;
  std::string LabelMarkup;
  /// The name a file gave this element atom ("CA", "HD15"): written back as its alias, shown only when the
  /// view asks for atom names, never read as a label.
  std::string Alias;
  std::int8_t Hydrogens = 0;
  /// Shown in the number place when no number is given.
  std::optional<std::string> NumberText;
  const TElement* Element = nullptr;
  bool ValenceCorrect = true;
  bool ValenceFixed = false;
  bool ChargeGiven = false;
  bool ChargeKept = false;
  std::int8_t Charge = 0;
  bool ChargeElsewhere = false;
  bool ChargeRadicalElsewhere = false;
  std::uint8_t Radical = 0;
  std::int8_t ExplicitValence = 0;
  std::int32_t MassNumber = kNaturalMass;
  float X = 0;
  float Y = 0;
  float Z = 0;
  TPoint SavedPosition{};
  TRect LabelRect{};
  std::array<TRect, kLabelPieceCount> Pieces{};
  /// The atom of a template this one fuses with; copied with the atom.
  TEdAtom* FusePartner = nullptr;
  std::uint8_t ForcedHydrogenSide = kSideAuto;
  std::uint8_t HydrogenSide = kSideRight;
  bool LayoutDue = true;
  TEdNeibs Neighbours{this};
  std::int32_t IsolationMark = 0;
  std::uint8_t LabelMode = kLabelAuto;
  TAtomDisplay Display;
  bool LabelEmpty = false;
  bool LabelVisible = true;
  std::unique_ptr<TEdMol> Group;
  /// One rectangle per run of the label markup.
  std::vector<TRect> LabelPieces;
  bool LabelReversed = false;
  std::int32_t AnchorIndex = 0;
  /// Sorted, without duplicates.
  std::vector<sys::TGUID> Links;
  std::uint16_t AtomNumber = 0;
  bool NumberGiven = false;
  bool NumberHighlighted = false;
  std::optional<TAttachmentTag> AttachmentTag;
  bool ChargeHolder = false;

 private:
  explicit TEdAtom(TEdMol* owner);
  void ReadRecord(TBaseStream& stream);
  void MarkBondsChanged();
  void CheckNeighbourValences();
  /// GetBondValence as for an atom of the given charge.
  int BondValenceFor(int charge, bool addAromaticHalves, bool countRadical) const;
  /// The valences listed for the element, with 0 in front.
  std::vector<int> ValenceList() const;
  void LayoutTextRuns(std::int32_t symbolHeight, std::int32_t& anchorX, std::int32_t& anchorWidth);
  void LayoutNumber(std::int32_t symbolHeight, std::int32_t anchorX, std::int32_t anchorWidth);
  void TakeStyle(const TAtomStyle* style);
  void ReleaseStyle();
  TPicture* Picture() const;
  /// The expanded group from the molecule the label was read as, without its attachment atom; false, with
  /// no group made, when the molecule has no attachment or the atom no picture.
  bool BuildGroupFrom(const TMolecule& parsed);

  /// Held by the picture with one reference of this atom; the module's default when there is no picture.
  const TAtomStyle* style_ = nullptr;
};

/// The element every text-label atom has ("? ", number 255).
const TElement* LabelElement();
/// The element of a Markush attachment point ("$ ", number 254).
const TElement* AttachmentElement();
/// Carbon of the element table.
const TElement* CarbonElement();
/// The stored index of an element: -1, -2 for the pseudo-elements, else its table position.
std::int16_t StoredElementIndex(const TElement* element);

/// The context identifier completing new attachment tags.
sys::TGUID& CurrentAttachmentContext();
/// Set when a record named an element outside the table; the reader of the document reports it.
bool& ElementIndexOutOfTable();

}  // namespace ventrolo
