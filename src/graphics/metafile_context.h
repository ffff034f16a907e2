// The recording back end of the device context: every call becomes the records of a 16-bit metafile in
// memory, which any reader of the format can play. Coordinates are recorded after the context's mapping, in
// the recording's own units, as signed 16-bit words; pens, brushes and fonts become objects of the
// metafile's object table, created when first needed, selected, and deleted once no saved state holds them.
//
// What the format cannot say is recorded as near as it can be: a clip polygon narrows the clip to its
// bounds, and a clip is only ever narrowed (callers widen it again by restoring a saved state).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "graphics/device_context.h"

namespace ventrolo {

class TMetafileContext final : public TDeviceContext {
 public:
  /// An empty recording; units per inch are what the recording's coordinates are measured in.
  explicit TMetafileContext(int pixels_per_inch);
  ~TMetafileContext() override;
  TMetafileContext(const TMetafileContext&) = delete;
  TMetafileContext& operator=(const TMetafileContext&) = delete;

  // The frame that a player maps onto its target: mapping mode, window origin and extent.
  void SetMapMode(std::uint16_t mode);
  void SetWindowOrg(TPoint origin);
  void SetWindowExt(TPoint extent);

  /// Closes the recording: the whole metafile, header to closing record. Later calls record nothing.
  std::vector<std::uint8_t> Finish();
  bool Finished() const { return finished_; }
  /// True when a coordinate, size or count did not fit its 16-bit field and was cut.
  bool Overflowed() const { return overflowed_; }

  TDeviceTechnology Technology() const override { return TDeviceTechnology::Metafile; }
  int PixelsPerInch() const override { return pixels_per_inch_; }
  int BitsPerPixel() const override { return kRecordedBits; }
  TRect DeviceBounds() const override;

  void SaveState() override;
  void RestoreState() override;

  void SetPen(const TDevicePen& pen) override;
  void SetBrush(const TDeviceBrush& brush) override;
  void SetFont(std::shared_ptr<const TDeviceFont> font) override;
  void SetTextColor(TColor color) override;
  void SetMixMode(TMixMode mode) override;
  void SetAntialiasing(bool on) override { state_.antialiasing = on; }

  void SetMapping(const TMapping& mapping) override { state_.mapping = mapping; }

  TRect ClipBox() const override;
  void SetDeviceClip(const std::optional<TRect>& device_rect) override;
  void IntersectClip(const TRect& rect) override;
  void IntersectClipPolygon(std::span<const TPoint> points) override;

  void MoveTo(TPoint point) override;
  void LineTo(TPoint point) override;
  void Polyline(std::span<const TPoint> points) override;
  void Polygon(std::span<const TPoint> points) override;
  void Rectangle(const TRect& rect) override;
  void RoundRect(const TRect& rect, int corner_width, int corner_height) override;
  void Ellipse(const TRect& rect) override;
  void Arc(const TRect& rect, TPoint start, TPoint end) override;
  void FillRect(const TRect& rect, TBlitMode mode) override;
  void SetPixel(TPoint point, TColor color) override;
  void DrawText(TPoint origin, std::string_view text, std::span<const int> advances) override;
  void Blit(const TRect& device_rect, const TRasterImage& source, TPoint source_origin, TBlitMode mode) override;
  void DrawPackedImage(const TRect& rect, const TPackedImage& image) override;

 private:
  const TDeviceAttributes& Attributes() const override { return state_; }

  static constexpr int kRecordedBits = 24;

  struct TState : TDeviceAttributes {
    std::optional<TRect> clip;  // recorded units
    int pen_slot = -1;
    int brush_slot = -1;
    int font_slot = -1;
  };
  class TRecord;

  bool Recording() const { return !finished_; }
  std::int16_t Coord(std::int64_t value);
  std::uint16_t Count(std::size_t value, std::size_t limit);
  TPoint Recorded(TPoint logical) const;
  TRect RecordedRect(const TRect& logical) const;
  int RecordedWidth(int logical) const;
  int RecordedHeight(int logical) const;

  void Emit(const TRecord& record);
  void PointsRecord(std::uint16_t function, std::span<const TPoint> points);
  void RectRecord(std::uint16_t function, const TRect& recorded);
  void RecordClip(const TRect& recorded);
  void Bitmap(const TRect& recorded, const TPackedImage& image, std::uint32_t rop);

  /// Makes the object in the lowest free slot and selects it in place of the one the state held.
  void SelectNew(const TRecord& create, int& slot);
  void Release(int slot);
  void PenRecord();
  void BrushRecord();
  void FontRecord();

  int pixels_per_inch_;
  std::vector<std::uint8_t> bytes_;
  std::uint32_t largest_record_ = 0;
  std::vector<int> slot_refs_;  // states that hold each slot; 0 is free
  std::size_t slots_used_ = 0;
  TPoint window_ext_{1, 1};
  TState state_;
  std::vector<TState> saved_;
  bool finished_ = false;
  bool overflowed_ = false;
};

}  // namespace ventrolo
