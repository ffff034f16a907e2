// The port into which the PDF writer paints a page: every primitive becomes operators of the page's content
// stream, in points with y up. Colours, line width and dash are written only when they change. The port owns
// the first-pass port that collects the page's fonts and hatches.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "filters/framework/export_port.h"

namespace ventrolo {

class TPicture;
class TPDFFontsPort;
class TPDFProcessor;

/// Red, green and blue as fractions with at most three decimals, each followed by a blank.
std::string ColorString(TColor color);

class TPDFGraphPort : public TBaseExportPort {
 public:
  explicit TPDFGraphPort(TPDFProcessor& processor);
  ~TPDFGraphPort() override;

  /// The first pass: the fonts and patterns of the picture and of its background, then their objects.
  void BeginPage(TPicture& picture, TPicture* background);
  void ResetState();
  void WriteLine(std::string_view line);
  /// The page's colour as one rectangle under everything.
  void FillPage(TColor color, std::int32_t width, std::int32_t height);
  void WriteResourceEntries();
  /// Writes the fallback font's object when a text of the page used it.
  void WriteFallbackFont();

  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Polyline(std::span<const TPoint> points) override;
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void Polygon(std::span<const TPoint> points) override;
  /// Drawn as a line through the points of the arc.
  void Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4) override;
  void StretchDib(const TRect& rect, const TPackedImage& image) override;
  void DeviceTextOut(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::string_view text,
                     std::span<const std::int32_t> advances) override;

  TPDFFontsPort& FontsPort() { return *fontsPort_; }

 private:
  std::string PointString(double x, double y) const;
  void SetStrokeColor(TColor color);
  void SetFillColor(TColor color);
  void SetLineStyle(std::int32_t width, std::uint8_t style);
  void ApplyPen();
  void ApplyBrush();
  void WritePath(std::span<const TPoint> points);
  void WriteTextRuns(std::string_view text, std::span<const std::int32_t> advances, double scale);
  void WriteTextLines(double x, double y, std::string_view text, double sinAngle, double cosAngle);

  TPDFProcessor& processor_;
  TColor fillColor_ = 0;
  TColor strokeColor_ = 0;
  double lineWidth_ = -1;
  std::int32_t dashKey_ = 0;
  bool patternSpace_ = false;
  bool usedFallbackFont_ = false;
  double wordSpacing_ = 0;
  std::unique_ptr<TPDFFontsPort> fontsPort_;
};

}  // namespace ventrolo
