// Reading and writing CHM drawing files: big-endian sections in a fixed order (atoms, bonds, graphics,
// curves, texts, colour runs, object order, fonts, reserved bytes, document rectangle, embedded blocks,
// colours, settings). One processor serves one import or one export. The reader loads every section into
// memory records and then turns them into one drawn molecule, text objects, lines, arcs, boxes, ovals,
// brackets and curves; the writer stores the structures of a page only.
//
// Coordinates of the file are 1/1440 inch; picture units are 1/300 inch. Points are (y, x), rectangles
// (top, left, bottom, right). Type sizes are 1/20 point from version "a" on and points before it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "graphics/colors.h"

namespace ventrolo {

class TBaseStream;
class TEdAtom;
class TEdBond;
class TEdMol;
class TFontStyle;
class TFormatText;
class TPicture;
struct TGrFontInfo;

namespace chm {

inline constexpr char kSignature = 'V';
inline constexpr char kOldestVersion = 'Y';
/// The first version with the ignored atom and bond entry lists.
inline constexpr char kVersionZ = 'Z';
/// The version written, and the first with a second lead word and type sizes in 1/20 point.
inline constexpr char kNewestVersion = 'a';
inline constexpr std::int32_t kPictureResolution = 300;
inline constexpr std::int32_t kFileUnitsPerInch = 1440;

/// Object kinds of the object order list.
enum TOrderKind : std::uint8_t { kOrderAtom = 0, kOrderBond = 1, kOrderGraphic = 3, kOrderText = 5 };
/// Kinds of the colour run blocks.
enum TRunKind : std::uint8_t { kRunAtoms = 1, kRunBonds = 2, kRunGraphics = 3, kRunCurves = 4 };

/// Style codes of single bonds; "from the end" codes name the bond from its end atom.
enum TBondStyleCode : std::uint8_t {
  kStylePlain = 0,
  kStyleSolid = 1,
  kStyleDashed = 2,
  kStyleHashBand = 3,
  kStyleHashWedgeFromEnd = 4,
  kStyleHashWedge = 5,
  kStyleBoldBand = 6,
  kStyleWedgeFromEnd = 7,
  kStyleWedge = 8,
  kStyleWavy = 9,
  kStyleWedgeFromEndToo = 10,
  kStyleWedgeToo = 11,
  kStyleDativeFromEnd = 12,
  kStyleDative = 13,
};

/// Atom kind bytes.
inline constexpr std::uint8_t kAtomDropped = 0;
inline constexpr std::uint8_t kAtomPlain = 7;
inline constexpr std::uint8_t kAtomReversedLabel = 9;
/// An order byte that leaves the bond as made, a style byte that drops it, a graphic kind that is skipped.
inline constexpr std::uint8_t kKeepOrder = 0xFF;
inline constexpr std::uint8_t kDroppedBond = 0xFF;
inline constexpr std::int8_t kSkippedGraphic = -1;

/// File units to picture units, rounded half away from zero and clamped to the 32-bit range.
std::int32_t ToUnits(std::int32_t fileValue);
/// Picture units to file units; none when the value does not fit a signed 16-bit word.
std::optional<std::int16_t> ToFile(double units);

}  // namespace chm

/// A style run of a text record: 10 bytes in the file.
struct TCHMStyleRun {
  std::uint16_t First = 0;
  std::uint16_t Font = 0;
  std::uint8_t Face = 0;
  /// Points after reading; 1/20 point when written.
  std::uint16_t Size = 0;
  std::uint16_t Color = 0;
};

struct TMemAtom {
  /// Picture units after reading, file units when written.
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::string Label;
  std::uint8_t Kind = chm::kAtomDropped;
  std::int32_t Color = 0;
  std::uint16_t LabelFont = 0;
  /// Points; 0 takes the document's label style.
  std::uint16_t LabelSize = 0;
  std::uint8_t LabelFace = 0;
};

struct TMemBond {
  std::int32_t Begin = 0;
  std::int32_t End = 0;
  std::uint8_t Style = 0;
  std::uint8_t Order = 0;
  std::int32_t Color = 0;
};

/// A line, arc, box, oval or bracket pair.
struct TArrowMem {
  std::int8_t Kind = 0;
  TPoint P1{};
  TPoint P2{};
  std::int32_t Color = 0;
};

/// A Bezier curve: control, anchor, control for every anchor.
struct TSplineMem {
  std::uint8_t Flags = 0;
  std::vector<TRPoint> Points;
  std::int32_t Color = 0;
};

/// A free text, or the label style of an atom.
struct TStoreTextMem {
  std::string Chars;
  std::vector<TCHMStyleRun> Runs;
  TRect Bounds{};
  std::int32_t Rotation = 0;
  TPoint Position{};
  std::int8_t Justification = 0;
  /// Points after reading.
  std::uint16_t LineHeight = 0;
  /// -1 for a free text.
  std::int32_t AtomIndex = -1;
};

struct TFontDesc {
  std::int32_t Id = 0;
  std::string Name;
};

struct TCHMColorRun {
  std::uint8_t Kind = 0;
  std::int16_t Value = 0;
  std::int16_t End = 0;
};

/// The document settings, lengths in picture units.
struct TCHMSettings {
  std::int32_t LineWidth = 1;
  std::int32_t BoldWidth = 9;
  std::uint16_t LabelFont = 0x7FFF;
  std::uint8_t LabelFace = 0;
  std::uint16_t LabelSize = 10;
  /// Per cent of the bond length.
  std::uint16_t BondSpacing = 18;
  std::int32_t HashSpacing = 10;
};

class TCHMProcessor : public TBaseObject {
 public:
  /// Why a file was refused before its records were read.
  enum class TRefusal : std::uint8_t { None, Format, TooOld, TooNew, Damaged };

  TCHMProcessor();
  ~TCHMProcessor() override;
  TCHMProcessor(const TCHMProcessor&) = delete;
  TCHMProcessor& operator=(const TCHMProcessor&) = delete;

  /// The picture of the file; null with the reason when it cannot be read. Exceptions of the program's tree
  /// may also leave; the caller treats them as damage.
  std::unique_ptr<TPicture> ReadDocument(TBaseStream& stream, TRefusal& refusal);
  /// Writes the structures of the picture; false when a position does not fit the file or the stream failed.
  bool WriteDocument(TBaseStream& stream, TPicture& picture);

  // --- Lookups shared by reading and its tests ------------------------------------------------------------------
  TColor ColorFromIndex(std::int32_t index) const;
  std::string FontNameFromID(std::int32_t id) const;
  static std::uint8_t AlignmentFromJustification(std::int8_t justification);
  /// The drawing kind of a bond record's order and style.
  static std::uint8_t LineKind(std::uint8_t style, std::uint8_t order);

 private:
  // --- Reading ------------------------------------------------------------------------------------------------
  bool ReadRecords();
  bool ReadAtomsAndBonds();
  void ReadGraphics();
  void ReadCurves();
  void ReadTexts();
  bool ReadRuns(std::uint8_t kind);
  bool SkipObjectOrder();
  void ReadFonts();
  bool SkipEmbeddedBlocks();
  void ReadColors();
  void ReadSettings();
  std::uint16_t TypeSize(std::uint16_t value) const;
  void ApplyRuns();

  // --- Records into the picture -------------------------------------------------------------------------------
  /// False when the molecule refused an atom or a bond.
  bool BuildMolecule();
  void ConvertTexts();
  void ConvertGraphics();
  void ConvertCurves();
  void MoveObjects(const TRect& rect);
  void AddRun(TFormatText& formatted, const TStoreTextMem& text, std::int64_t first, std::int64_t last,
              const TGrFontInfo& font, bool formula);
  void PlaceText(const TStoreTextMem& text, const TFormatText& formatted);
  void ConvertGraphic(const TArrowMem& graphic);
  double BondLength(const TMemBond& bond) const;
  static void ApplyBondKind(TEdBond& bond, std::uint8_t style, std::uint8_t order);

  // --- Writing ------------------------------------------------------------------------------------------------
  bool CollectStructures(TPicture& picture);
  bool AddAtomRecord(const TEdAtom& atom);
  void AddBondRecord(const TEdBond& bond);
  void WriteAtomsAndBonds();
  void WriteTexts();
  void WriteRuns(const std::vector<std::int32_t>& colors);
  void WriteObjectOrder();
  void WriteFonts();
  void WriteTrailer();
  void WriteColors();
  void WriteSettings();
  std::int32_t FindOrAddColor(TColor color);
  std::int32_t AddFont(const std::string& name);

  TBaseStream* stream_ = nullptr;
  std::unique_ptr<TPicture> picture_;
  char version_ = chm::kNewestVersion;
  std::vector<TColor> colors_;
  std::vector<TFontDesc> fonts_;
  std::vector<TStoreTextMem> texts_;
  std::vector<TCHMColorRun> runs_;
  std::vector<TArrowMem> graphics_;
  std::vector<TSplineMem> curves_;
  std::vector<TMemAtom> atoms_;
  std::vector<TMemBond> bonds_;
  TCHMSettings settings_;
  TRect documentRect_{};
  /// The fonts of the text being converted.
  std::vector<std::unique_ptr<TFontStyle>> runFonts_;
  /// The label font size of the written settings, in half-points.
  std::int32_t labelHalfPoints_ = 20;
};

/// The picture of the CHM file, or null after the fitting message unless quiet.
std::unique_ptr<TPicture> ImportCHM(TBaseStream& stream, const std::string& fileName, bool showErrors);
/// False after the write-error message unless quiet when the file was not written whole.
bool ExportCHM(TBaseStream& stream, TPicture& picture, const std::string& fileName, bool showErrors);

}  // namespace ventrolo
