// A device context that keeps a log of the lines it was asked to draw, for tests of what the ports send.
#pragma once

#include <string>
#include <vector>

#include "graphics/device_context.h"

namespace ventrolo::test {

class TRecordingDevice : public TDeviceContext {
 public:
  struct TCall {
    std::string Name;
    std::vector<TPoint> Points;
  };

  std::vector<TCall> Calls;

  TDeviceTechnology Technology() const override { return TDeviceTechnology::Raster; }
  int PixelsPerInch() const override { return 96; }
  int BitsPerPixel() const override { return 32; }
  TRect DeviceBounds() const override { return {0, 0, 1000, 1000}; }
  void SaveState() override {}
  void RestoreState() override {}
  void SetPen(const TDevicePen& pen) override { state_.pen = pen; }
  void SetBrush(const TDeviceBrush& brush) override { state_.brush = brush; }
  void SetFont(std::shared_ptr<const TDeviceFont> font) override { state_.font = std::move(font); }
  void SetTextColor(TColor color) override { state_.text_color = color; }
  void SetMixMode(TMixMode mode) override { state_.mix = mode; }
  void SetAntialiasing(bool on) override { state_.antialiasing = on; }
  void SetMapping(const TMapping& mapping) override { state_.mapping = mapping; }
  TRect ClipBox() const override { return DeviceBounds(); }
  void SetDeviceClip(const std::optional<TRect>&) override {}
  void IntersectClip(const TRect&) override {}
  void IntersectClipPolygon(std::span<const TPoint>) override {}
  void MoveTo(TPoint point) override { Log("MoveTo", {point}), state_.position = point; }
  void LineTo(TPoint point) override { Log("LineTo", {point}), state_.position = point; }
  void Polyline(std::span<const TPoint> points) override { Log("Polyline", points); }
  void Polygon(std::span<const TPoint> points) override { Log("Polygon", points); }
  void Rectangle(const TRect& r) override { Log("Rectangle", {{r.Left, r.Top}, {r.Right, r.Bottom}}); }
  void RoundRect(const TRect& r, int w, int h) override {
    Log("RoundRect", {{r.Left, r.Top}, {r.Right, r.Bottom}, {w, h}});
  }
  void Ellipse(const TRect& r) override { Log("Ellipse", {{r.Left, r.Top}, {r.Right, r.Bottom}}); }
  void Arc(const TRect& r, TPoint, TPoint) override { Log("Arc", {{r.Left, r.Top}, {r.Right, r.Bottom}}); }
  void FillRect(const TRect& r, TBlitMode) override { Log("FillRect", {{r.Left, r.Top}, {r.Right, r.Bottom}}); }
  void SetPixel(TPoint point, TColor) override { Log("SetPixel", {point}); }
  void DrawText(TPoint origin, std::string_view, std::span<const int>) override { Log("DrawText", {origin}); }
  void Blit(const TRect&, const TRasterImage&, TPoint, TBlitMode) override { Log("Blit", {}); }
  void DrawPackedImage(const TRect&, const TPackedImage&) override { Log("DrawPackedImage", {}); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TCall& call : Calls) names.push_back(call.Name);
    return names;
  }

 protected:
  const TDeviceAttributes& Attributes() const override { return state_; }

 private:
  void Log(const char* name, std::span<const TPoint> points) {
    Calls.push_back({name, {points.begin(), points.end()}});
  }
  void Log(const char* name, std::initializer_list<TPoint> points) { Calls.push_back({name, points}); }

  TDeviceAttributes state_;
};

}  // namespace ventrolo::test
