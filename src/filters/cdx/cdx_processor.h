// Reading and writing CDX drawing files: a 28-byte header, then a tree of tagged objects and properties.
// One processor serves one import or one export; structures travel as fragments of nodes and bonds, every
// other object as texts, graphics, curves and groups.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TBaseStream;
class TEdAtom;
class TEdBond;
class TEdMol;
class TCDXGraphPort;
class TCDXProcessor;
class TPicture;
class TBondStyle;
class TAtomStyle;
class TDrawText;
class TGraphObject;
struct TParFormat;

namespace cdx {

inline constexpr std::string_view kSignature = "VjCD0100";
inline constexpr std::size_t kHeaderSize = 28;
/// The header block: signature, byte-order bytes, reserved bytes and the opening of the document object.
inline constexpr std::string_view kHeaderBlock{"VjCD0100\x04\x03\x02\x01\0\0\0\0\0\0\0\0\0\0\0\x80\0\0\0\0",
                                               kHeaderSize};
/// Deeper nesting than any drawing program writes; a file beyond it is refused as damaged.
inline constexpr int kMaxNestingDepth = 200;
inline constexpr std::uint16_t kObjectBit = 0x8000;
inline constexpr std::uint16_t kLongLength = 0xFFFF;

/// Coordinates are 1/65536 point; picture units are pixels at 300 dots per inch.
inline constexpr double kCoordPerUnit = 4718592.0 / 300.0;
inline constexpr float kUnitClamp = 14100.0f;
inline constexpr std::int32_t kPictureResolution = 300;

enum TObjectTag : std::uint16_t {
  kDocument = 0x8000,
  kPage = 0x8001,
  kGroup = 0x8002,
  kFragment = 0x8003,
  kNode = 0x8004,
  kBond = 0x8005,
  kText = 0x8006,
  kGraphic = 0x8007,
  kCurve = 0x8008,
  kReactionStep = 0x800E,
  kBracketedGroup = 0x8017,
  kBracketAttachment = 0x8018,
  kCrossingBond = 0x8019,
};

enum TPropertyTag : std::uint16_t {
  kCreationProgram = 0x0003,
  kZOrder = 0x000A,
  kIgnoreWarnings = 0x000F,
  kFontTable = 0x0100,
  kPosition = 0x0200,
  kBoundingBox = 0x0204,
  kRotationAngle = 0x0205,
  kColorTable = 0x0300,
  kForeColor = 0x0301,
  kNodeType = 0x0400,
  kElement = 0x0402,
  kIsotope = 0x0420,
  kCharge = 0x0421,
  kHydrogenCount = 0x042B,
  /// The name of a generic nickname, a text of the format's string form.
  kGenericNickname = 0x0433,
  /// The node's bonds in the order of the connection points of its expansion.
  kBondOrdering = 0x0431,
  /// The connection points of a fragment in their order.
  kConnectionOrder = 0x0505,
  kBondOrder = 0x0600,
  kBondDisplay = 0x0601,
  kBondDisplay2 = 0x0602,
  kBondBegin = 0x0604,
  kBondEnd = 0x0605,
  kBondTopology = 0x0606,
  kTextChars = 0x0700,
  kJustification = 0x0701,
  kLineHeight = 0x0702,
  kLineStarts = 0x0704,
  kMargins = 0x0802,
  kBondSpacing = 0x0804,
  kBoldWidth = 0x0806,
  kLineWidth = 0x0807,
  kHashSpacing = 0x0809,
  kPrintMarginsSet = 0x0811,
  kPageWidth = 0x0812,
  kPageHeight = 0x0813,
  kGraphicType = 0x0A00,
  kLineType = 0x0A01,
  kArrowType = 0x0A02,
  kRectangleType = 0x0A03,
  kOvalType = 0x0A04,
  kBracketType = 0x0A06,
  kCurveType = 0x0A08,
  kHeadSize = 0x0A20,
  kArcSize = 0x0A21,
  kCurvePoints = 0x0A23,
  kStepAtomMap = 0x0C00,
  kBracketUsage = 0x0A24,
  kBracketedObjects = 0x0A27,
  kRepeatCount = 0x0A28,
  kRepeatLabel = 0x0A2A,
  kCrossingBondId = 0x0A2C,
  kCrossingInnerAtom = 0x0A2D,
};

/// Uses of a bracketed group: a repeating unit and a group drawn once that stands for several.
inline constexpr std::int16_t kBracketRepeatUnit = 3;
inline constexpr std::int16_t kBracketMultipleGroup = 16;

/// Angles are degrees in 16.16 fixed point.
inline constexpr double kAngleUnitsPerDegree = 65536.0;

/// Values of the graphic type property.
enum TGraphicType : std::int16_t {
  kGraphicLine = 1,
  kGraphicArc = 2,
  kGraphicRectangle = 3,
  kGraphicOval = 4,
  kGraphicBracket = 6,
};

/// Bits of the curve type property.
enum TCurveBits : std::int16_t {
  kCurvePlain = 0,
  kCurveClosed = 0x01,
  kCurveDashed = 0x02,
  kCurveBold = 0x04,
  kCurveArrowAtEnd = 0x08,
  kCurveArrowAtStart = 0x10,
  kCurveHalfArrowAtEnd = 0x20,
  kCurveHalfArrowAtStart = 0x40,
  kCurveArrows = 0x78,
  kCurveFilled = 0x80,
  kCurveShaded = 0x100,
};

/// Bits of the rectangle type and oval type properties.
enum TRectangleBits : std::int16_t {
  kRectPlain = 0,
  kRectRoundEdge = 0x01,
  kRectShadow = 0x02,
  kRectShaded = 0x04,
  kRectFilled = 0x08,
};
enum TOvalBits : std::int16_t { kOvalCircle = 0x01, kOvalShaded = 0x02 };

/// Values of the line type property.
inline constexpr std::uint8_t kLineSolid = 0;
inline constexpr std::uint8_t kLineDashed = 1;
inline constexpr std::uint8_t kLineBold = 2;

/// Text justifications: aligned on the right end, centred, and set to both ends.
inline constexpr std::int8_t kTextRight = -1;
inline constexpr std::int8_t kTextCentre = 1;
inline constexpr std::int8_t kTextFull = 2;

/// Node types. An element node is an atom whatever its label shows; nicknames and fragments may hold their
/// expansion; a generic nickname (R, X, Ar, Hal) stands for no element; the last three without a label neither.
inline constexpr std::int16_t kNodeUnspecified = 0;
inline constexpr std::int16_t kNodeElement = 1;
inline constexpr std::int16_t kNodeNickname = 4;
inline constexpr std::int16_t kNodeFragment = 5;
inline constexpr std::int16_t kNodeFormula = 6;
inline constexpr std::int16_t kNodeGenericNickname = 7;
inline constexpr std::int16_t kNodeMultiAttachment = 10;
inline constexpr std::int16_t kNodeVariableAttachment = 11;
inline constexpr std::int16_t kNodeExternalPoint = 12;

float CoordToUnits(std::int32_t value);
std::int32_t UnitsToCoord(double units);

}  // namespace cdx

/// A style run of a CDX text: its first character, font id, face bits, size in 1/20 point and colour index.
struct TCDXStyleRun {
  std::uint16_t First = 0;
  std::uint16_t Font = 0;
  std::uint16_t Face = 0;
  std::uint16_t Size = 0;
  std::uint16_t Color = 3;
};

/// A text as read: its runs, characters, alignment and place.
struct TCDXText {
  std::vector<TCDXStyleRun> Runs;
  std::string Chars;
  std::int8_t Justification = 0;
  /// In 1/20 point; 0 and 1 leave the line spacing single.
  std::uint16_t LineHeight = 0;
  std::vector<std::uint16_t> LineStarts;
  TRPoint Position{};
  bool HasPosition = false;
  double Rotation = 0;
  /// The box that the writing program gave the text.
  std::optional<TRRect> Bounds;
};

/// A graphic or curve as read.
struct TCDXShape {
  std::int16_t Type = 0;
  std::uint8_t LineType = 0;
  std::uint8_t ArrowType = 0;
  std::int16_t RectType = 0;
  std::int16_t OvalType = 0;
  std::int16_t BracketType = 0;
  std::int16_t CurveType = 0;
  std::int16_t HeadSize = 0;
  /// Tenths of a degree.
  std::int16_t ArcSize = 0;
  TRRect Box{};
  std::uint16_t Color = 3;
  std::optional<float> LineWidth;
  std::vector<TRPoint> Points;
};

struct TCDXNode;
struct TCDXBond;

/// An expanded group bound by several bonds whose own drawing does not reach its neighbours: its atoms, the
/// nodes it is bound to and the place of the label it stood for.
struct TCDXLooseGroup {
  std::vector<std::int32_t> Atoms;
  std::vector<std::int32_t> Neighbours;
  TRPoint At{};
};

/// A stereocentre of an expansion as its own drawing shows it: the turn, +1 or -1, that its neighbours make
/// about it there, with the depth its wedges give them. Placed in the drawing, mirrored or turned in part, the
/// expansion keeps that configuration.
struct TCDXDrawnCentre {
  std::int32_t Centre = 0;
  std::vector<std::int32_t> Neighbours;
  int Turn = 0;
};

/// The side chain of a residue placed between its neighbours: the backbone atom that carries it, the
/// backbone atoms bonded to that one, and its own atoms, the first bonded to the backbone.
struct TCDXSideChain {
  std::int32_t Anchor = 0;
  std::int32_t First = 0;
  std::vector<std::int32_t> Around;
  std::vector<std::int32_t> Atoms;
};

/// The nodes and bonds of a fragment as read, with the order of its connection points, the expanded groups
/// that are still to be laid out between their neighbours, the configurations their drawings gave and the
/// side chains still to be cleared of the drawing.
struct TCDXFragment {
  std::vector<std::unique_ptr<TCDXNode>> Nodes;
  std::vector<std::unique_ptr<TCDXBond>> Bonds;
  std::vector<std::int32_t> ConnectionOrder;
  std::vector<TCDXLooseGroup> LooseGroups;
  std::vector<TCDXDrawnCentre> DrawnCentres;
  std::vector<TCDXSideChain> SideChains;

  TCDXFragment();
  ~TCDXFragment();
  TCDXFragment(TCDXFragment&&) noexcept;
  TCDXFragment& operator=(TCDXFragment&&) noexcept;
};

/// A bracketed group as read: its use, the atoms it holds, the count it repeats them and the bonds that cross
/// its brackets, each with the atom inside.
struct TCDXRepeat {
  std::int16_t Usage = 0;
  std::vector<std::int32_t> Objects;
  std::optional<double> Count;
  std::string Label;
  std::vector<std::pair<std::int32_t, std::int32_t>> Crossings;
};

/// The expansion that a file stores with one copy of a nickname, for the copies that it stores without one,
/// and where the copy that stored it stood.
struct TCDXNicknameExpansion {
  std::unique_ptr<TCDXFragment> Expansion;
  TRPoint At{};
};

/// A node of a fragment as read.
struct TCDXNode {
  std::int32_t Id = 0;
  std::uint16_t Color = 3;
  std::int16_t NodeType = cdx::kNodeElement;
  TRPoint Position{};
  /// The file gave the position.
  bool Placed = false;
  std::int32_t Element = -1;
  std::int32_t Charge = 0;
  std::int32_t Isotope = 0;
  std::optional<std::int32_t> Hydrogens;
  std::unique_ptr<TCDXText> Label;
  /// The style of the label that an expanded atom without a label of its own is drawn in.
  std::optional<TCDXStyleRun> LabelStyle;
  /// The name a generic nickname gives, shown when the node has no label of its own.
  std::string GenericName;
  /// The structure a nickname or fragment node stands for, with connection points for its bonds.
  std::unique_ptr<TCDXFragment> Expansion;
  std::vector<std::int32_t> BondOrdering;
  /// A bond of its fragment touches the node.
  bool Bonded = false;
  /// The label is text, not chemistry: it becomes a text of the picture in the node's place.
  bool IsText = false;

  /// The label as one line: lines stacked in the drawing read as one text (H over N is HN).
  std::string LabelText() const;
  bool IsConnectionPoint() const { return NodeType == cdx::kNodeExternalPoint; }
};

/// A bond of a fragment as read.
struct TCDXBond {
  std::int32_t Id = 0;
  std::int32_t Begin = 0;
  std::int32_t End = 0;
  std::uint16_t Order = 1;
  std::uint16_t Display = 0;
  std::uint16_t Display2 = 0;
  std::int8_t Topology = 0;
  std::uint16_t Color = 3;
  /// Tenths of a percent of the bond length.
  std::optional<std::int32_t> BondSpacing;
  /// Picture units.
  std::optional<std::int32_t> BoldWidth;
  std::optional<std::int32_t> HashSpacing;
  std::optional<float> LineWidth;

  /// The drawing kind of the order and display.
  std::uint8_t LineKind() const;
  /// Order, variant, special kind and custom shape of the bond from the CDX values.
  void ApplyTo(TEdBond& bond) const;
  /// The widths and spacings the bond does not give, from the document.
  void ApplyDefaults(const TCDXProcessor& processor);
};

/// A colour or font table with the depth at which it was read.
struct TCDXColorTable {
  int Depth = 0;
  std::vector<TColor> Colors;
};
struct TCDXFontTable {
  int Depth = 0;
  std::map<std::uint16_t, std::string> Names;
};

/// The CDX values of a drawn bond.
struct TCDXBondValues {
  std::uint16_t Order = 1;
  std::uint16_t Display = 0;
  std::uint16_t Display2 = 0;
  std::uint8_t Topology = 0;
};
TCDXBondValues BondToCDX(const TEdBond& bond);

class TCDXProcessor : public TBaseObject {
 public:
  /// The picture of the first page of the file; EFail when the file is not CDX or is damaged.
  std::unique_ptr<TPicture> ReadDocument(TBaseStream& stream);
  /// Writes the picture; false when the stream reported an error at any point.
  bool WriteDocument(TBaseStream& stream, TPicture& picture);

 private:
  friend class TCDXGraphPort;
  friend struct TCDXBond;

  // --- Item machinery -----------------------------------------------------------------------------------------
  struct TItem {
    std::uint16_t Tag = 0;
    std::int32_t Id = 0;
    std::int64_t Length = 0;
    std::int64_t DataPos = 0;
    bool IsObject() const { return (Tag & cdx::kObjectBit) != 0; }
  };
  /// The next item; false at the end of the stream or after a stream error. EFail for a damaged item.
  bool ReadNext(TItem& item);
  /// Passes over the item's data; true when an end tag closed the object of the loop at loopDepth.
  bool FinishItem(const TItem& item, int loopDepth);
  /// Passes over an object with all its descendants.
  void SkipObject(const TItem& item);
  /// Reads every colour table, font table and reaction-step atom map of the file.
  void PreScan();
  void ReadColorTable(const TItem& item);
  void ReadFontTable(const TItem& item);
  void ReadStepMap(const TItem& item);

  // --- Values -------------------------------------------------------------------------------------------------
  float ReadCoord();
  TRPoint ReadPoint();
  TRRect ReadRect();
  std::int32_t ReadSized(const TItem& item);
  /// The 32-bit object ids that fill the property.
  std::vector<std::int32_t> ReadIds(const TItem& item);
  TColor ColorFromIndex(int depth, int index) const;
  std::string FontNameFromID(int depth, int id) const;
  TGrFontInfo RunFont(const TCDXStyleRun& run, int depth) const;

  // --- Objects ------------------------------------------------------------------------------------------------
  std::unique_ptr<TPicture> ReadObject(bool isTop);
  void ReadGroup(TPicture& picture);
  std::unique_ptr<TCDXText> ReadText();
  void ReadTextChars(const TItem& item, TCDXText& text);
  void PlaceText(TPicture& picture, const TCDXText& text, int depth);
  /// The formatted text of the runs, each in its font; formula runs set their digits as subscripts.
  std::unique_ptr<TDrawText> BuildText(TPicture& picture, const TCDXText& text, int depth,
                                       const TParFormat& paragraph) const;
  /// The properties that graphics and curves share; any other is skipped.
  void ReadShapeProperty(const TItem& item, TCDXShape& shape);
  void ReadGraphic(TPicture& picture);
  void ConvertGraphic(TPicture& picture, const TCDXShape& shape, int depth);
  void ReadCurve(TPicture& picture);
  void ConvertCurve(TPicture& picture, TCDXShape& shape, int depth);

  // --- Structures ---------------------------------------------------------------------------------------------
  void ReadFragment(TPicture& picture);
  /// The nodes and bonds of the current fragment object, every expansion in it already put in place.
  TCDXFragment ReadFragmentItems();
  std::unique_ptr<TCDXNode> ReadNode(std::int32_t id);
  /// The primes of a label's "Symbol" runs as the apostrophes that labels write them with.
  void PrimesOfSymbolRuns(TCDXText& label, int depth) const;
  TCDXRepeat ReadBracketedGroup();
  /// Gives the fragment as many copies of each multiple group and numbered repeating unit as its bracket
  /// counts.
  void ApplyRepeats(TCDXFragment& fragment);
  /// Keeps the expansion of a nickname node for the copies of its label that the file stores bare.
  void RememberNickname(const TCDXNode& node);
  /// Labels that are not chemistry as their writer stored them: bracketed numbers and words spelled letter by
  /// letter that stand apart become texts, an ion's charge is no count, a subscript letter makes a variable,
  /// and an abbreviation written in capitals reads as the table's.
  void ReadLabelsForWhatTheyAre(TCDXFragment& fragment);
  /// Gives every bare copy of a nickname that the file expands elsewhere that expansion, in its own place.
  void ExpandBareCopies(TCDXFragment& fragment);
  std::unique_ptr<TCDXBond> ReadBond(std::int32_t id);
  std::unique_ptr<TEdMol> BuildMolecule(TCDXFragment& fragment, TPicture& picture, int depth);
  TEdAtom* AddNodeAtom(const TCDXNode& node, TEdMol& mol, TPicture& picture, int depth);
  /// The label without the prose that the drawing runs on from it, which waits in prose_ to become a text
  /// of the picture once the molecule stands there.
  std::string SplitOffProse(const TCDXNode& node, const std::string& label);
  /// The atom style of a node: the font of its label's first run, sized as the file gives it.
  std::unique_ptr<TAtomStyle> NodeAtomStyle(const TCDXNode& node, int depth) const;
  /// The bond style of a bond: its colour, line width, spacing and wedge widths.
  std::unique_ptr<TBondStyle> BondStyleOf(const TCDXBond& bond, float length, int depth) const;

  // --- Writing ------------------------------------------------------------------------------------------------
  std::int32_t BeginObject(std::uint16_t tag, bool withZOrder = true);
  void EndObject();
  void WritePropertyTag(std::uint16_t tag, std::int64_t length);
  void WriteWordProperty(std::uint16_t tag, std::uint16_t value);
  void WriteByteProperty(std::uint16_t tag, std::uint8_t value);
  void WriteCoordProperty(std::uint16_t tag, double units);
  void WritePointProperty(std::uint16_t tag, double x, double y);
  void WriteRectProperty(std::uint16_t tag, double left, double top, double right, double bottom);
  void WriteStringProperty(std::uint16_t tag, std::string_view text);
  void WriteTextProperty(std::string_view text, const TCDXStyleRun& run);
  void WriteCurvePoints(std::span<const TPoint> points);
  std::uint16_t ColorIndex(TColor color);
  std::uint16_t FontId(const std::string& name);
  bool WriteObjects(TPicture& picture);
  void WriteFragment(TEdMol& mol);
  void WriteNode(TEdAtom& atom);
  void WriteBond(const TEdBond& bond);
  /// Spacing of double and triple bonds, wedge and hash widths, as far as the drawing kind uses them.
  void WriteBondSizes(const TEdBond& bond);
  void WriteLabel(const TEdAtom& atom, std::string_view text);
  /// A group object holding what the object paints on the export port.
  void WritePaintedGroup(TGraphObject& object);
  /// Free text at the position of its first line's baseline.
  void WriteTextObject(std::string_view text, const TGrFontInfo& font, double x, double y, std::int32_t escapement);
  void WriteTables(TColor background);

  TBaseStream* stream_ = nullptr;
  std::int64_t size_ = 0;
  int depth_ = 0;
  /// Objects that the reads met, pages and unknown ones included.
  std::int64_t objectsMet_ = 0;
  std::vector<TCDXColorTable> colorTables_;
  std::vector<TCDXFontTable> fontTables_;
  /// Reaction-map numbers of the nodes named by reaction steps.
  std::map<std::int32_t, std::int32_t> mapOfNode_;
  /// The bracketed groups of the file, which name the atoms of fragments read later.
  std::vector<TCDXRepeat> repeats_;
  /// The expansions of the file's nicknames by label, the first stored one of each.
  std::map<std::string, TCDXNicknameExpansion> nicknames_;
  /// Ids for the atoms and bonds of copied expansions and repeated groups count down from -1, clear of the
  /// file's own.
  std::int32_t nextCopyId_ = -1;
  /// Atoms that copies may still add: a small file must not grow into millions of atoms; past it, bare
  /// copies stay labels and brackets stay drawn once.
  std::int64_t copiesLeft_ = 200000;
  /// Prose split off the labels of the fragment being built, placed once its molecule stands in the picture.
  std::vector<TCDXText> prose_;
  float lineWidth_ = 1.0f;
  /// Tenths of a percent of the bond length.
  std::int32_t bondSpacing_ = 180;
  std::int32_t boldWidth_ = 9;
  std::int32_t hashSpacing_ = 10;
  TRRect margins_{};

  std::int32_t nextId_ = 0;
  std::int32_t nextZ_ = 0;
  std::vector<TColor> exportColors_;
  std::vector<std::string> exportFonts_;
  TCDXGraphPort* port_ = nullptr;
};

/// The picture of the CDX file, or null after the read-error message unless quiet.
std::unique_ptr<TPicture> ImportCDX(TBaseStream& stream, const std::string& fileName, bool showErrors);
/// False after the write-error message unless quiet when the file was not written whole.
bool ExportCDX(TBaseStream& stream, TPicture& picture, const std::string& fileName, bool showErrors);

}  // namespace ventrolo
