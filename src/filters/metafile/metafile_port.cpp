#include "filters/metafile/metafile_port.h"

#include <algorithm>

#include "base/numbers.h"
#include "graphics/metafile_context.h"
#include "graphics/metafile_records.h"
#include "ports/port/shaded_fills.h"

namespace ventrolo {
namespace {

constexpr double kMMPerInch = 25.4;
constexpr double kSmallestSideMM = 1.0;
/// Sides up to this many millimetres are given in hundredths of a millimetre.
constexpr double kLargestPlainSideMM = 300.0;
constexpr double kHundredths = 100.0;
constexpr double kLongestExtent = 30000.0;

}  // namespace

TExternPort::TExternPort(std::int32_t resolution) { SetResolution(resolution); }

void TExternPort::RealizeBrush() {
  if (!Brush().Changed()) return;
  TDCPort::RealizeBrush();
  const TGrBrushInfo& brush = Brush().Info();
  if (brush.Kind == kBrushShaded && brush.Shade < kShadeCount) {
    SetFillProc(PlainShadedFill(brush.Shade));
    UpdateFastPath();
  }
}

TMetafilePort::TMetafilePort(std::int32_t resolution, std::uint8_t flag) : TExternPort(resolution), flag_(flag) {
  AddFlags(kPortMetafile);
}

TMetafilePort::~TMetafilePort() {
  if (DC()) TDCPort::EndDraw();
}

void TMetafilePort::StartRecording(const TRect& clip) {
  if (DC()) TDCPort::EndDraw();
  metafile_.reset();
  overflowed_ = false;
  context_ = std::make_unique<TMetafileContext>(Resolution());
  context_->SetMapMode(wmf::kMapAnisotropic);
  clip_ = clip;
}

void TMetafilePort::BeginRecording(TPoint extent, TPoint) {
  StartRecording({0, 0, extent.X, extent.Y});
  context_->SetWindowOrg({0, 0});
  context_->SetWindowExt(extent);
  BeginDraw(context_.get());
  MutableDevice().ClipRect = clip_;
}

void TMetafilePort::BeginRecordingRect(const TRect& rect) {
  StartRecording(rect);
  BeginDraw(context_.get());
  MutableDevice().ClipRect = clip_;
}

void TMetafilePort::EndDraw() {
  TDCPort::EndDraw();
  if (!context_) return;
  metafile_ = context_->Finish();
  overflowed_ = context_->Overflowed();
  context_.reset();
}

std::optional<TMetafilePict> TMetafilePort::GetMetafilePict() const {
  if (!metafile_) return std::nullopt;
  const double resolution = Resolution() > 0 ? Resolution() : kAbstractResolution;
  const double w = std::max(kSmallestSideMM, clip_.Width() / resolution * kMMPerInch);
  const double h = std::max(kSmallestSideMM, clip_.Height() / resolution * kMMPerInch);
  TMetafilePict pict;
  pict.MapMode = wmf::kMapAnisotropic;
  if (w < kLargestPlainSideMM && h < kLargestPlainSideMM) {
    pict.XExt = TrueRound(w * kHundredths);
    pict.YExt = TrueRound(h * kHundredths);
  } else {
    const double longer = std::max(w, h);
    pict.XExt = TrueRound(kLongestExtent * (w / longer));
    pict.YExt = TrueRound(kLongestExtent * (h / longer));
  }
  pict.Bits = *metafile_;
  return pict;
}

std::vector<std::uint8_t> TMetafilePort::DetachMetafile() {
  std::vector<std::uint8_t> bytes = metafile_ ? std::move(*metafile_) : std::vector<std::uint8_t>{};
  metafile_.reset();
  return bytes;
}

}  // namespace ventrolo
