// Reads documents of the product's first file format, the report format tagged ".RPT.( V 1.0 )": a page
// set-up and pages of drawing objects (lines, shapes, polygons, texts, callouts, arrows, groups) whose pens,
// brushes and fonts are stored as 16-bit GDI records, and embedded pictures, metafiles and structures in
// the old molecule records. The format is read only.
//
// Stream form, little-endian; string16 is a 16-bit length and the bytes, real48 the 6-byte real.
//   header:  string16 title, string16 tag, u16, i16 width, i16 height, 4 x i16 margins, i16 layout
//   body:    i16 pages; per page i16 objects and the object records
//   object:  u8 kind; below 0x20 a drawing object: object header and the kind's data; else a picture
//   object header: u8 F, real48 SX SY OX OY, u8 flags (1 pen, 2 brush, 4 text style), then a style entry
//            per flag; with F below 0x20 each entry starts with an i16 index into the shared styles
//            (-1: a new record follows and is shared)
// Object coordinates map the reference rectangle (0, 0, 10000, 10000) by x * S + O; arcs and polygons
// store their points in the same space.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TBaseStream;
class TBrushStyle;
class TFontStyle;
class TGraphDocument;
class TGraphObject;
class TParStyle;
class TPenStyle;
class TPicture;

inline constexpr std::string_view kReportTag = ".RPT.( V 1.0 )";
/// The rectangle that an object header's scale and offset map onto the page.
inline constexpr TRRect kReportReferenceRect{0, 0, 10000, 10000};
/// Groups nested deeper than this are taken for damage.
inline constexpr int kMaxReportGroupDepth = 64;
inline constexpr std::size_t kTextStyleRecordBytes = 573;

/// The fonts and paragraph that the texts of one stored text style record need.
class TTextStyle {
 public:
  explicit TTextStyle(TBaseStream& stream);
  ~TTextStyle();

  std::unique_ptr<TFontStyle> Font;
  std::unique_ptr<TParStyle> Paragraph;
  std::unique_ptr<TFontStyle> SubscriptFont;
  std::unique_ptr<TFontStyle> SuperscriptFont;
};

class TRPTReader {
 public:
  TRPTReader();
  ~TRPTReader();
  TRPTReader(const TRPTReader&) = delete;
  TRPTReader& operator=(const TRPTReader&) = delete;

  bool ReadFile(const std::filesystem::path& fileName);
  /// The same from a stream at its start; the document is named by the name.
  bool ReadStream(TBaseStream& stream, const std::string& name);
  /// The document read; the caller owns it and the reader forgets it.
  std::unique_ptr<TGraphDocument> ExtractResult();

 private:
  struct TStyleEntry;
  struct THeader;

  bool ReadHeader();
  bool ReadBody();
  std::unique_ptr<TGraphObject> ReadObject(int depth);
  std::unique_ptr<TGraphObject> ReadDrawObject(std::uint8_t kind, int depth);
  std::unique_ptr<TGraphObject> ReadEmbeddedPicture(std::uint8_t kind);
  bool ReadObjectHeader(THeader& header);
  const TStyleEntry* ReadStyleEntry(std::uint8_t kind, bool indexed);
  std::unique_ptr<TGraphObject> ReadText(const THeader& header);
  std::unique_ptr<TGraphObject> ReadCallout(const THeader& header);
  std::unique_ptr<TGraphObject> ReadGroup(int depth);
  std::unique_ptr<TGraphObject> ReadStructure(const TRRect& frame);
  std::unique_ptr<TGraphObject> ReadMetafilePicture(const TRRect& frame);
  std::vector<TRPoint> ReadPoints(const THeader& header);
  void ClearStyles();

  std::unique_ptr<TGraphDocument> document_;
  TPicture* picture_ = nullptr;
  TBaseStream* stream_ = nullptr;
  std::vector<std::unique_ptr<TStyleEntry>> sharedStyles_;
  std::vector<std::unique_ptr<TStyleEntry>> localStyles_;
};

}  // namespace ventrolo
