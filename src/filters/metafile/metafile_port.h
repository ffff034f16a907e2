// The port that records a picture into a metafile in memory. It draws with the ordinary device-context
// drawing, so every primitive becomes the metafile records of the calls that the device-context port makes;
// fonts are measured as on every other device, never on the recording. After EndDraw the port holds the
// finished metafile until a new recording starts or the caller takes it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "filters/metafile/metafile_pict.h"
#include "ports/port/dc_port.h"

namespace ventrolo {

class TMetafileContext;

/// A device-context port for a device that it does not measure: the resolution given at creation stays,
/// and shaded fills are drawn in the device's units as they stand.
class TExternPort : public TDCPort {
 public:
  explicit TExternPort(std::int32_t resolution);
  void QueryResolution() override {}
  void RealizeBrush() override;
};

class TMetafilePort : public TExternPort {
 public:
  /// The flag travels with the port and changes nothing: the resolution is the one given.
  TMetafilePort(std::int32_t resolution, std::uint8_t flag);
  ~TMetafilePort() override;

  /// A recording whose window has the extent, in mapping mode anisotropic, clipped to (0, 0, extent). The
  /// origin is not used.
  void BeginRecording(TPoint extent, TPoint origin);
  /// A recording in mapping mode anisotropic without a window extent, clipped to the rectangle.
  void BeginRecordingRect(const TRect& rect);
  /// Ends drawing and closes the recording; the port then holds the finished metafile.
  void EndDraw() override;

  std::uint8_t Flag() const { return flag_; }
  bool HasMetafile() const { return metafile_.has_value(); }
  /// The held metafile with its size in hundredths of a millimetre from the clip rectangle (a side longer
  /// than 300 mm makes the longer side 30000 and keeps the proportion); nothing without a metafile.
  std::optional<TMetafilePict> GetMetafilePict() const;
  /// The held metafile, which the port then forgets; empty without one.
  std::vector<std::uint8_t> DetachMetafile();
  /// True when a coordinate or count of the last recording did not fit the format and was cut.
  bool Overflowed() const { return overflowed_; }

 private:
  void StartRecording(const TRect& clip);

  std::uint8_t flag_;
  std::unique_ptr<TMetafileContext> context_;
  std::optional<std::vector<std::uint8_t>> metafile_;
  TRect clip_;
  bool overflowed_ = false;
};

}  // namespace ventrolo
