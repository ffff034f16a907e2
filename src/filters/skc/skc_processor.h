// Reading and writing SKC drawing files. A file is a header and one list of objects; each object is a type
// record followed by the records of its type, and a group or molecule is an object without records of its
// own followed by a nested list of its members. A record is a code byte and a 16-bit length that counts
// itself and the data, so that a reader skips what it does not know. Coordinates are in 1/720 inch.
//
// One processor serves one import or one export. Reading builds a picture per list: shapes, texts and
// labels become graphic objects at once, atoms become atoms of the list's one molecule, and bonds and the
// atoms' charges, radicals and display switches wait for the list's end, because they need every atom.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TBaseStream;
class TEdAtom;
class TEdBond;
class TEdMol;
class TGraphObject;
class TPicture;
class TSKCGraphPort;
struct TArrowHeads;

namespace skc {

/// The version that the writer puts into the header; a file of a later one is read with a warning.
inline constexpr std::uint8_t kFormatVersion = 4;
/// Deeper nesting than any drawing program writes; a file beyond it is refused as damaged.
inline constexpr int kMaxNestingDepth = 200;
/// File units per inch and picture units per inch.
inline constexpr std::int32_t kFileResolution = 720;
inline constexpr std::int32_t kPictureResolution = 300;
/// The largest coordinate a 16-bit field holds.
inline constexpr std::int32_t kMaxFileValue = 32767;
inline constexpr std::int32_t kMinFileValue = -32768;
/// A list holds at most this many objects before the rest go on in a nested list.
inline constexpr std::uint16_t kListOverflow = 65534;
/// Fills: none, solid, then the six hatches from this value on.
inline constexpr std::uint8_t kFillNone = 0;
inline constexpr std::uint8_t kFillSolid = 1;
inline constexpr std::uint8_t kFirstHatchFill = 2;
inline constexpr std::uint8_t kHatchCount = 6;
/// Line styles 0 to 3 stand for the pen styles solid, dash, dot and dash-dot.
inline constexpr std::uint8_t kLastLineStyle = 3;
/// The reserved bytes of a text block after its first length.
inline constexpr std::size_t kTextReserved = 12;

enum TRecordCode : std::uint8_t {
  kVersion = 1,
  kObjectCount = 2,
  kObjectType = 3,
  kLineWidth = 5,
  kClosedFigure = 8,
  kFill = 9,
  kFont = 11,
  kBounds = 13,
  kCorner = 15,
  kArcEnds = 16,
  kPoints = 17,
  kSmooth = 18,
  kNestedList = 19,
  kListEnd = 20,
  kTextBlock = 21,
  kAtomPosition = 22,
  kAtomCode = 23,
  kAtomCodeList = 24,
  kAtomLabel = 25,
  kAtomNumber = 26,
  kCharge = 27,
  kRadical = 28,
  kIsotope = 29,
  kValence = 30,
  kAtomFlags = 37,
  kHydrogenPosition = 38,
  kBondAtoms = 39,
  kBondOrder = 40,
  kBondKind = 41,
  kDoublePosition = 46,
  kArrowPlacement = 56,
  kArrowHead = 57,
  kCreator = 65,
  kAtomZ = 78,
  kBondVariant = 82,
  kLineStyle = 84,
  kLineColor = 88,
  kFillColor = 89,
  kAtomMapNumber = 96,
  kHydrogenMode = 98,
  kHeaderSection = 122,
  kChiralText = 203,
  kLabelNumber = 204,
  kArcPoints = 205,
  kHashSpacing = 206,
  kBondSpacing = 207,
  kLineVariant = 220,
  kArrowSize = 229,
  kArrowGap = 230,
  kElementSymbol = 232,
  kNumberFontSize = 233,
  kLabelEnd = 235,
};

enum TObjectType : std::uint8_t {
  kTypeRectangle = 2,
  kTypeRoundRect = 3,
  kTypeLine = 4,
  kTypePolygon = 5,
  kTypeEllipse = 6,
  kTypeArc = 7,
  kTypePolyline = 8,
  kTypeText = 9,
  kTypeGroup = 10,
  kTypeMolecule = 12,
  kTypeLine2 = 14,
  kTypeChiralLabel = 19,
  kTypeBrackets = 21,
  kTypeArc2 = 24,
  kTypeSmoothPolyline = 25,
  kTypeNumberLabel = 26,
  kTypeBond = 32,
  kTypeAtom = 33,
};

/// The unit conversions. Every integer read gains one unit, so that 0 in the file is 1 on the page.
std::int32_t IntegerFromFile(std::int32_t value);
float RealFromFile(float value);
/// Kept within the 16-bit range; a coordinate beyond it would wrap to the other end of the page.
std::int32_t IntegerToFile(std::int32_t value);
float RealToFile(float value);
std::uint8_t ByteToFile(std::int32_t value);

/// Raises EFail for a file that cannot be read as it stands.
[[noreturn]] void Damaged(std::string_view what);

}  // namespace skc

/// A bond as read, created when its list ends. Its atoms are named by their object number in the list - 1.
struct TSKCBond {
  std::int32_t Atom1 = -1;
  std::int32_t Atom2 = -1;
  std::uint8_t Order = 1;
  std::uint8_t BondKind = 0;
  std::uint8_t DoublePosition = 0;
  std::uint8_t VariantFlag = 0;
  std::int16_t HashSpacing = 0;
  std::int16_t Spacing = 0;
  std::uint8_t Width = 0;
  TColor Color = 0;
};

/// The chemistry of an atom as read, applied when its list ends, after the bonds and labels.
struct TSKCAtomProps {
  TEdAtom* Atom = nullptr;
  /// Charge + 16.
  std::uint8_t ChargeCode = 16;
  std::uint8_t RadicalCode = 0;
  std::uint8_t ValenceCode = 0;
  std::uint8_t HydrogenMode = 0;
  std::uint16_t Flags = 0;
  /// The isotope code: the rounded element mass plus (code - 19), 0 the rounded mass; -1 for the natural
  /// mixture.
  std::int32_t IsotopeCode = -1;
  /// The reaction-map number, 0 for none.
  std::uint16_t MapNumber = 0;
};

/// A text block to write: its styles, and each character with the index of its style.
struct TSKCTextBlock {
  std::vector<TGrFontInfo> Styles;
  std::string Chars;
  std::vector<std::uint8_t> StyleOf;
  /// The alignment bits of the file.
  std::uint16_t Align = 0x11;
};

/// One object list as it is being read.
struct TSKCList {
  std::unique_ptr<TPicture> Picture;
  TEdMol* Molecule = nullptr;
  std::vector<TSKCBond> Bonds;
  std::vector<TSKCAtomProps> Atoms;
  /// The atoms by their object number in the list.
  std::map<std::int32_t, TEdAtom*> AtomOfNumber;
  std::int32_t ObjectNumber = 1;
};

class TSKCProcessor : public TBaseObject {
 public:
  TSKCProcessor();
  ~TSKCProcessor() override;

  /// The picture of the file; EFail when the file is no SKC file or is damaged.
  std::unique_ptr<TPicture> ReadPicture(TBaseStream& stream, const std::string& fileName, bool showErrors);
  /// Writes the picture; false when the stream reported an error at any point or an object does not fit.
  bool WritePicture(TBaseStream& stream, TPicture& picture);

 private:
  friend class TSKCGraphPort;

  struct TRecord {
    std::uint8_t Code = 0;
    std::int64_t Start = 0;
    std::int64_t End = 0;
    /// Data bytes after the length.
    std::int64_t Size() const { return End - Start - 3; }
  };

  void Reset();

  // --- Record layer ---------------------------------------------------------------------------------------------
  /// The next record; false at the end of the data or after a stream error. EFail for a length that does not
  /// fit the file.
  bool NextRecord(TRecord& record);
  void FinishRecord(const TRecord& record);
  /// The record is left for the caller's caller: the stream goes back to its code.
  void GiveBack(const TRecord& record);
  /// The next record of the object being read; false at the end of the data or at the record that begins the
  /// next object or closes the list, which is given back for the caller's caller.
  bool NextObjectRecord(TRecord& record);
  void CheckStream();
  TPoint ReadPoint();
  TRect ReadRect();
  TColor ReadColor();
  TGrFontInfo ReadFont();

  // --- Lists ------------------------------------------------------------------------------------------------------
  bool ReadHeader();
  std::unique_ptr<TPicture> ReadObjects();
  /// The nested list that follows: its one object, a group of its objects, or nothing for an empty one.
  std::unique_ptr<TGraphObject> ReadNestedObject(TPicture& outer);
  void ReadObject(TSKCList& list, std::uint8_t type);
  void AssembleMolecule(TSKCList& list);

  // --- Drawing objects --------------------------------------------------------------------------------------------
  void ReadShape(TPicture& picture, std::uint8_t type);
  void ReadText(TPicture& picture);
  void ReadTextBlock(const TRecord& record, TPicture& picture, const TGrFontInfo& font, const TRRect& bounds);
  void ReadLabel(TPicture& picture, std::uint8_t type);

  // --- Atoms and bonds --------------------------------------------------------------------------------------------
  void ReadAtom(TSKCList& list);
  void ReadBond(TSKCList& list);
  void BuildBond(TSKCList& list, const TSKCBond& record);
  void ApplyAtomProps(const TSKCAtomProps& props);

  // --- Writing ----------------------------------------------------------------------------------------------------
  void BeginRecord(std::uint8_t code, std::size_t dataSize);
  void WriteEmptyRecord(std::uint8_t code);
  void WriteByteRecord(std::uint8_t code, std::uint8_t value);
  void WriteWordRecord(std::uint8_t code, std::uint16_t value);
  void WritePointRecord(std::uint8_t code, std::int32_t x, std::int32_t y);
  void WriteColorRecord(std::uint8_t code, TColor color);
  void WriteRectRecord(std::uint8_t code, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void WriteStringRecord(std::uint8_t code, std::string_view text);
  void WritePointListRecord(std::uint8_t code, std::span<const TPoint> points);
  void WriteFontRecord(const TGrFontInfo& font, float sizeFactor);
  void WritePenRecords(const TGrPenInfo& pen);
  void WriteBrushRecords(const TGrBrushInfo& brush);
  void WriteArrowRecords(const TArrowHeads& heads);
  void WriteTextBlock(const TSKCTextBlock& block);
  /// A text in one object with all its lines and styles; false for a turned or scaled text, which is painted.
  bool WriteTextObject(TGraphObject& object);
  /// The type record of the next object, in a nested list of its own when the current one is full.
  void BeginObject(std::uint8_t type);
  void CloseOverflowLists();
  /// A list's count record, to be filled in by EndList.
  std::int64_t BeginList();
  void EndList(std::int64_t countPos, std::uint16_t count);
  bool WriteObjects(TPicture& picture);
  bool WriteMolecule(TEdMol& mol);
  void WriteGroup(TGraphObject& group);
  void WritePainted(TGraphObject& object);
  /// Lines, polylines and arcs with arrow heads keep them as arrow records; false for any other object.
  bool WriteArrowShape(TGraphObject& object);
  void WriteAtom(TEdAtom& atom);
  void WriteBond(const TEdBond& bond, const TEdMol& mol);
  bool StreamOK() const;

  TBaseStream* stream_ = nullptr;
  std::int64_t fileSize_ = 0;
  int depth_ = 0;
  std::uint8_t version_ = 0;
  TColor lineColor_ = 0;
  TColor fillColor_ = 0;
  TGrFontInfo defaultFont_;
  bool lineColorOpen_ = true;
  bool fillColorOpen_ = true;
  bool fontOpen_ = true;

  /// Object-type records written to the current list, and where each overflow list's count record is.
  std::uint16_t counter_ = 0;
  std::vector<std::int64_t> overflowLists_;
  /// Set when an object could not be written whole.
  bool writeFailed_ = false;
  std::unique_ptr<TSKCGraphPort> port_;
};

/// The picture of the SKC file, or null after the read-error message unless quiet.
std::unique_ptr<TPicture> ImportSKC(TBaseStream& stream, const std::string& fileName, bool showErrors);
/// False, after the write-error message unless quiet, when the file was not written whole. Coordinates are
/// written as they stand on the page, whatever printer the machine has.
bool ExportSKC(TBaseStream& stream, TPicture& picture, const std::string& fileName, bool showErrors);

}  // namespace ventrolo
