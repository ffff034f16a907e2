// The PDF 1.3 writer of a drawing document: one PDF page for each page of the document, each painted through
// the PDF graphics port into a Flate-compressed content stream, with the page's fonts embedded as TrueType
// subsets and its hatches as tiling patterns. The file is written in one forward pass; only the lengths of
// streams are written back into the blanks left for them.
//
// Pages are in device units of 1/300 inch with y down; PDF space is in points with y up. Lengths are
// scaled by 0.24 and y is flipped against the page height. Lines of the file's own structure end with
// CR LF, lines inside content streams with LF.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "filters/pdf/deflatable_stream.h"

namespace ventrolo {

class TDocumentPage;
class TGraphDocument;
class TPDFGraphPort;

/// The names of dictionary keys and types, written by their index.
enum TPdfKey : std::uint8_t {
  kKeyNone = 0,
  kKeyType = 1,
  kKeyCatalog = 2,
  kKeyPages = 3,
  kKeyPage = 4,
  kKeyCount = 5,
  kKeyParent = 6,
  kKeyKids = 7,
  kKeyResources = 8,
  kKeyContents = 9,
  kKeyLength = 10,
  kKeyFont = 11,
  kKeyName = 12,
  kKeyMediaBox = 13,
  kKeySize = 14,
  kKeyRoot = 15,
  kKeyInfo = 16,
  kKeySubtype = 17,
  kKeyTrueType = 18,
  kKeyType1 = 19,
  kKeyBaseFont = 20,
  kKeyFontDescriptor = 21,
  kKeyAscent = 22,
  kKeyCapHeight = 23,
  kKeyDescent = 24,
  kKeyFlags = 25,
  kKeyFontBBox = 26,
  kKeyFontName = 27,
  kKeyFirstChar = 28,
  kKeyLastChar = 29,
  kKeyWidths = 30,
  kKeyPrev = 31,
  kKeyMolInfo = 32,
  kKeyMolData = 33,
  kKeyPattern = 34,
  kKeyPatternType = 35,
  kKeyPaintType = 36,
  kKeyTilingType = 37,
  kKeyBBox = 38,
  kKeyXStep = 39,
  kKeyYStep = 40,
  kKeyFontFile2 = 41,
  kKeyEncoding = 42,
  kKeyDifferences = 43,
  kKeyFilter = 44,
  kKeyFlateDecode = 45,
};

std::string_view PdfKeyText(TPdfKey key);

/// Points per device unit of 1/300 inch.
inline constexpr double kPdfUnitScale = 0.24;

/// A length in points: value x 0.24 with at most that many decimals.
std::string PDFUnitsString(double value, int digits);

class TPDFProcessor : public TBaseObject {
 public:
  /// Writes through stream, which the caller keeps.
  explicit TPDFProcessor(TBaseStream& stream);
  ~TPDFProcessor() override;

  void Write(TGraphDocument& document, std::string_view fileName, bool showErrors);

  TDeflatableStream& Output() { return output_; }
  TPDFGraphPort& Port() { return *port_; }
  double PageHeight() const { return pageHeight_; }
  void SetPageHeight(double points) { pageHeight_ = points; }
  /// (page height) - value x 0.24.
  std::string PDFFlippedYString(double value, int digits) const;

  void WriteText(std::string_view text);
  void WriteLine(std::string_view text);
  void WriteKey(TPdfKey key);
  void WriteKeyLine(TPdfKey key);
  void WriteIntEntry(std::int64_t value, TPdfKey key);
  void WriteIntItem(std::int64_t value, TPdfKey key);
  void WriteRefLine(std::int32_t object);
  void WriteRefItem(std::int32_t object);
  /// Eight references a line.
  void WriteRefArray(std::span<const std::int32_t> objects, TPdfKey key);
  /// Sixteen numbers a line.
  void WriteIntArray(std::span<const std::int32_t> values, TPdfKey key);
  void WriteRectEntry(const TRect& rect, TPdfKey key, int digits);
  std::int32_t NewObjectNumber() { return nextObject_++; }
  /// Object 0 takes a new number.
  std::int32_t BeginObj(std::int32_t object);
  std::int32_t BeginDict(TPdfKey type, std::int32_t object);
  void EndObj();
  void EndDict();
  /// Answers the new object's number, or 0 when the caller opened the dictionary itself.
  std::int32_t BeginStream(bool newObject, bool withLength1, bool compressed);
  void EndStream();
  /// A string with the five escapes of literal strings; every other byte as it is.
  void WriteBinaryString(std::span<const std::uint8_t> data, TPdfKey key);
  void WriteXRef(std::int64_t offset);

 private:
  void WritePage(TGraphDocument& document, TDocumentPage& page, std::vector<std::int32_t>& pageNumbers);

  TDeflatableStream output_;
  std::int32_t nextObject_ = 2;
  std::vector<std::int64_t> offsets_{0};
  std::unique_ptr<TPDFGraphPort> port_;
  double pageHeight_ = 0;
  std::int64_t lengthPos_ = 0;
  std::int64_t length1Pos_ = 0;
  std::int64_t dataStart_ = 0;
  std::int64_t rawStart_ = 0;
  bool streamCompressed_ = false;
};

/// Writes the document as a PDF file into stream (kept by the caller); with showErrors a write error is
/// reported with the file name. Answers whether the stream stayed good.
bool WritePDFDocument(TBaseStream& stream, TGraphDocument& document, std::string_view fileName, bool showErrors);

}  // namespace ventrolo
