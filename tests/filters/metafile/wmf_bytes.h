// Metafiles for the tests, built record by record: each record is its function and its parameters, and the
// header and the closing record are added around them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "filters/metafile/metafile_pict.h"
#include "graphics/metafile_records.h"

namespace ventrolo::test {

class WmfBytes {
 public:
  /// Object slots announced by the header.
  explicit WmfBytes(std::uint16_t objects = 8) : objects_(objects) {}

  /// A record of 16-bit parameters.
  WmfBytes& Rec(std::uint16_t function, std::initializer_list<int> words) {
    std::string params;
    for (const int w : words) AppendWord(params, static_cast<std::uint16_t>(w));
    return Raw(function, params);
  }
  /// A record whose parameters are given as bytes (padded to whole words).
  WmfBytes& Raw(std::uint16_t function, std::string params) {
    if (params.size() % 2) params += '\0';
    return Sized(function, static_cast<std::uint32_t>(3 + params.size() / 2), params);
  }
  /// A record whose size field says what it is told, whatever follows.
  WmfBytes& Sized(std::uint16_t function, std::uint32_t words, std::string_view params) {
    AppendWord(records_, static_cast<std::uint16_t>(words));
    AppendWord(records_, static_cast<std::uint16_t>(words >> 16));
    AppendWord(records_, function);
    records_ += params;
    return *this;
  }
  /// The ordinary set-up: mapping mode, window origin 0 and the extent.
  WmfBytes& Window(int width, int height) {
    Rec(wmf::kSetMapMode, {wmf::kMapAnisotropic});
    Rec(wmf::kSetWindowOrg, {0, 0});
    return Rec(wmf::kSetWindowExt, {height, width});
  }
  WmfBytes& Pen(int style, int width, std::uint32_t color = 0) {
    return Rec(wmf::kCreatePenIndirect,
               {style, width, 0, static_cast<int>(color & 0xFFFF), static_cast<int>(color >> 16)});
  }
  WmfBytes& Brush(int style, std::uint32_t color, int hatch = 0) {
    return Rec(wmf::kCreateBrushIndirect,
               {style, static_cast<int>(color & 0xFFFF), static_cast<int>(color >> 16), hatch});
  }
  WmfBytes& Font(int height, int weight, std::string_view face = "Arial", int escapement = 0) {
    std::string params;
    for (const int w : {height, 0, escapement, escapement, weight}) AppendWord(params, static_cast<std::uint16_t>(w));
    params += std::string(8, '\0');
    params += face;
    params += '\0';
    return Raw(wmf::kCreateFontIndirect, params);
  }
  WmfBytes& Select(int slot) { return Rec(wmf::kSelectObject, {slot}); }
  WmfBytes& TextOut(int x, int y, std::string_view text) {
    std::string params;
    AppendWord(params, static_cast<std::uint16_t>(text.size()));
    params += text;
    if (params.size() % 2) params += '\0';
    AppendWord(params, static_cast<std::uint16_t>(y));
    AppendWord(params, static_cast<std::uint16_t>(x));
    return Raw(wmf::kTextOut, params);
  }
  WmfBytes& ExtTextOut(int x, int y, std::string_view text) {
    std::string params;
    for (const int w : {y, x, static_cast<int>(text.size()), 0}) AppendWord(params, static_cast<std::uint16_t>(w));
    params += text;
    return Raw(wmf::kExtTextOut, params);
  }
  /// Points as x, y pairs.
  WmfBytes& Points(std::uint16_t function, std::initializer_list<int> xy) {
    std::string params;
    AppendWord(params, static_cast<std::uint16_t>(xy.size() / 2));
    for (const int v : xy) AppendWord(params, static_cast<std::uint16_t>(v));
    return Raw(function, params);
  }

  /// The whole metafile: header, records, closing record.
  std::string Bytes() const {
    std::string out;
    const auto words = static_cast<std::uint32_t>((wmf::kHeaderBytes + records_.size()) / 2 + wmf::kEofRecordWords);
    for (const std::uint16_t w :
         {std::uint16_t{1}, std::uint16_t{9}, std::uint16_t{0x0300}, static_cast<std::uint16_t>(words),
          static_cast<std::uint16_t>(words >> 16), objects_, std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{0}})
      AppendWord(out, w);
    out += records_;
    AppendWord(out, 3);
    AppendWord(out, 0);
    AppendWord(out, 0);
    return out;
  }
  /// A picture of the bytes in mapping mode anisotropic of the given extents (hundredths of a millimetre).
  TMetafilePict Pict(int xExt = 2540, int yExt = 2540) const {
    const std::string bytes = Bytes();
    return {wmf::kMapAnisotropic, xExt, yExt, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
  }

  static void AppendWord(std::string& out, std::uint16_t w) {
    out += static_cast<char>(w & 0xFF);
    out += static_cast<char>(w >> 8);
  }

 private:
  std::uint16_t objects_;
  std::string records_;
};

}  // namespace ventrolo::test
