// Report files of the first format built field by field, for the reader's tests and the fuzz seeds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/mem_stream.h"
#include "filters/exchange/old_chain_sample.h"
#include "filters/report_v1/report_reader.h"

namespace ventrolo::test {

/// The chains of the samples, in file units.
inline constexpr TOldChainOptions kReportChain{.step = 130, .rise = 75};
constexpr std::uint8_t kIndexed = 0;
constexpr std::uint8_t kPrivate = 0x20;

/// A report file built field by field.
class RptBytes {
 public:
  explicit RptBytes(std::string_view tag = kReportTag, std::int16_t pages = 1) {
    s_.WriteStr("title");
    s_.WriteStr(tag);
    s_.WriteWord(0);
    for (const std::int16_t v : {2400, 3300, 100, 120, 140, 160, 1}) s_.WriteSmallInt(v);
    s_.WriteSmallInt(pages);
  }
  RptBytes& Objects(std::int16_t count) {
    s_.WriteSmallInt(count);
    return *this;
  }
  /// A kind byte and the object header mapping the reference rectangle onto (x, y, x + w, y + h).
  RptBytes& Header(std::uint8_t kind, float x, float y, float w, float h, std::uint8_t styleMode = kIndexed,
                   std::uint8_t flags = 0) {
    s_.WriteByte(kind);
    return MapHeader(x, y, w, h, styleMode, flags);
  }
  RptBytes& MapHeader(float x, float y, float w, float h, std::uint8_t styleMode, std::uint8_t flags) {
    s_.WriteByte(styleMode);
    for (const double v : {w / 10000.0, h / 10000.0, static_cast<double>(x), static_cast<double>(y)}) s_.WriteReal48(v);
    s_.WriteByte(flags);
    return *this;
  }
  RptBytes& Index(std::int16_t index) {
    s_.WriteSmallInt(index);
    return *this;
  }
  RptBytes& Pen(std::uint16_t style, std::int16_t width, std::uint32_t color = 0) {
    s_.WriteWord(style);
    s_.WriteSmallInt(width);
    s_.WriteSmallInt(0);
    s_.WriteDWord(color);
    return *this;
  }
  RptBytes& Brush(std::uint16_t style, std::uint32_t color, std::int16_t hatch = 0) {
    s_.WriteWord(style);
    s_.WriteDWord(color);
    s_.WriteSmallInt(hatch);
    return *this;
  }
  RptBytes& TextStyle(std::int16_t height, std::int16_t weight, std::uint16_t alignment = 0) {
    s_.WriteSmallInt(height);
    s_.WriteZeros(6);
    s_.WriteSmallInt(weight);
    s_.WriteZeros(3 + 5);
    std::string face = "Arial";
    face.resize(32, '\0');
    s_.Write(face.data(), face.size());
    s_.WriteDWord(0x0000FF);
    s_.WriteWord(alignment);
    s_.WriteZeros(517);
    return *this;
  }
  RptBytes& Str(std::string_view text) {
    s_.WriteStr(text);
    return *this;
  }
  RptBytes& Bytes(std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) s_.WriteByte(b);
    return *this;
  }
  RptBytes& Shorts(std::initializer_list<std::int16_t> values) {
    for (const std::int16_t v : values) s_.WriteSmallInt(v);
    return *this;
  }
  RptBytes& Reals(std::initializer_list<double> values) {
    for (const double v : values) s_.WriteReal48(v);
    return *this;
  }
  RptBytes& DWord(std::uint32_t value) {
    s_.WriteDWord(value);
    return *this;
  }
  RptBytes& Raw(std::string_view bytes) {
    s_.Write(bytes.data(), bytes.size());
    return *this;
  }
  /// A line from (x1, y1) to (x2, y2) with a new shared pen.
  RptBytes& Line(float x1, float y1, float x2, float y2) {
    return Header(1, x1, y1, x2 - x1, y2 - y1, kIndexed, 1).Index(-1).Pen(0, 3);
  }
  std::string Str() const { return s_.ToString(); }

 private:
  TMemStream s_;
};

/// The display record of a structure and its unused metafile picture of two words.
std::string MolDisplayRecord(std::int16_t bondLength);
/// A metafile of one filled rectangle over its 100-unit window.
std::string RectangleMetafile();
/// A first page of every kind of object, then two empty pages.
std::string FullReport();

}  // namespace ventrolo::test
