#include "spectra/spec_graph_object.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/stream.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/styles/pen_brush_styles.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr float kPercent = 100.0f;
/// The pen of a kept spectrum's frame: thin and grey.
constexpr TColor kStoredFrameColor = 0x808080;
/// The name that a kept spectrum shows in its frame: 10 points of grey Arial.
const TGrFontInfo kStoredNameFont{.Size = 20, .Style = 0, .Color = kStoredFrameColor, .Name = "Arial"};

}  // namespace

// ---- TSpecBuiltInGraphObject ---------------------------------------------------------------------------------

TSpecBuiltInGraphObject::TSpecBuiltInGraphObject(const TSpecBuiltInGraphObject& source, TPicture& owner)
    : Obj(source.Obj ? source.Obj->Clone(owner) : nullptr),
      PlotAnchor(source.PlotAnchor),
      ObjAnchor(source.ObjAnchor) {}

std::unique_ptr<TSpecBuiltInGraphObject> TSpecBuiltInGraphObject::Load(TBaseStream& stream, TPicture& owner) {
  auto entry = std::make_unique<TSpecBuiltInGraphObject>();
  stream.BeginReadValueBlockEmpty();
  entry->Obj = ReadGraphObject(stream, owner);
  entry->PlotAnchor.X = stream.ReadSingle();
  entry->PlotAnchor.Y = stream.ReadSingle();
  entry->ObjAnchor.X = stream.ReadSingle();
  entry->ObjAnchor.Y = stream.ReadSingle();
  stream.EndReadBlock();
  return entry;
}

void TSpecBuiltInGraphObject::Store(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  WriteGraphObject(stream, Obj.get());
  stream.WriteSingle(PlotAnchor.X);
  stream.WriteSingle(PlotAnchor.Y);
  stream.WriteSingle(ObjAnchor.X);
  stream.WriteSingle(ObjAnchor.Y);
  stream.EndWriteValueBlock();
}

void TSpecBuiltInGraphObject::Place(const TRRect& rect) {
  if (!Obj) return;
  const TRRect bounds = Obj->GetBounds();
  const float targetX = rect.Left + (rect.Right - rect.Left) * PlotAnchor.X / kPercent;
  const float targetY = rect.Top + (rect.Bottom - rect.Top) * PlotAnchor.Y / kPercent;
  const float ownX = bounds.Left + (bounds.Right - bounds.Left) * ObjAnchor.X / kPercent;
  const float ownY = bounds.Top + (bounds.Bottom - bounds.Top) * ObjAnchor.Y / kPercent;
  Obj->Move(targetX - ownX, targetY - ownY);
}

void TSpecBuiltInGraphObject::Paint(TGraphPort& port) const {
  if (Obj) Obj->Paint(port);
}

// ---- TSpecBuiltInObjectsColl ---------------------------------------------------------------------------------

TSpecBuiltInObjectsColl::TSpecBuiltInObjectsColl(const TSpecBuiltInObjectsColl& source, TPicture& owner) {
  Items.reserve(source.Items.size());
  for (const auto& entry : source.Items) Items.push_back(std::make_unique<TSpecBuiltInGraphObject>(*entry, owner));
}

std::unique_ptr<TSpecBuiltInObjectsColl> TSpecBuiltInObjectsColl::Load(TBaseStream& stream, TPicture& owner) {
  // An entry takes at least its block header (length and size byte) and four anchors.
  constexpr std::int64_t kMinEntryBytes = 4 + 1 + 4 * 4;
  auto coll = std::make_unique<TSpecBuiltInObjectsColl>();
  stream.BeginReadValueBlockEmpty();
  const std::int32_t count = stream.ReadLong();
  if (!stream.IsOK() || count < 0 || count > stream.Remaining() / kMinEntryBytes) {
    throw EFail("The embedded objects of a spectrum cannot be read");
  }
  for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
    coll->Items.push_back(TSpecBuiltInGraphObject::Load(stream, owner));
  }
  stream.EndReadBlock();
  if (!stream.IsOK()) throw EFail("The embedded objects of a spectrum cannot be read");
  return coll;
}

// An entry whose object was lost in reading has nothing to keep and is left out.
void TSpecBuiltInObjectsColl::Store(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  const auto kept = std::count_if(Items.begin(), Items.end(), [](const auto& entry) { return entry->Obj != nullptr; });
  stream.WriteLong(static_cast<std::int32_t>(kept));
  for (const auto& entry : Items) {
    if (entry->Obj) entry->Store(stream);
  }
  stream.EndWriteValueBlock();
}

void TSpecBuiltInObjectsColl::PlaceAll(const TRRect& rect) {
  for (const auto& entry : Items) entry->Place(rect);
}

void TSpecBuiltInObjectsColl::PaintAll(TGraphPort& port) const {
  for (const auto& entry : Items) entry->Paint(port);
}

void TSpecBuiltInObjectsColl::SetResolution(std::int32_t dpi) {
  for (const auto& entry : Items) {
    if (entry->Obj) entry->Obj->SetResolution(dpi);
  }
}

// ---- TSpecGraphObject ----------------------------------------------------------------------------------------

TSpecGraphObject::TSpecGraphObject(const TSpecGraphObject& source, TPicture* owner)
    : TExternGraphObject(source, owner) {
  if (source.BuiltIns && Owner) BuiltIns = std::make_unique<TSpecBuiltInObjectsColl>(*source.BuiltIns, *Owner);
}

TRRect TSpecGraphObject::GetPlotArea() const { return GetBounds(); }
TRRect TSpecGraphObject::GetInnerPlotArea() const { return GetBounds(); }

bool TSpecGraphObject::HasColouredBackground() const {
  if (Kind != kGraphSpectrum2D) return false;
  const auto* pen = dynamic_cast<const TPenStyle*>(GetStyleAt(BackgroundPenIndex()));
  if (!pen) return false;
  const TColor color = pen->Info.Color;
  const auto red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
  return red != green || green != blue;
}

void TSpecGraphObject::PlaceBuiltIns() {
  if (!BuiltIns) return;
  TRRect area = GetPlotArea();
  InflateRRect(area, -kBuiltInMargin, -kBuiltInMargin);
  BuiltIns->PlaceAll(area);
}

void TSpecGraphObject::SetResolution(std::int32_t dpi) {
  TExternGraphObject::SetResolution(dpi);
  if (BuiltIns) BuiltIns->SetResolution(dpi);
}

// ---- TStoredSpectrum -----------------------------------------------------------------------------------------

TStoredSpectrum::TStoredSpectrum(const TStoredSpectrum& source, TPicture* owner)
    : TSpecGraphObject(source, owner), rawData_(source.rawData_) {}

std::unique_ptr<TGraphObject> TStoredSpectrum::LoadStored(TBaseStream& stream, TPicture& owner) {
  return LoadKind<TStoredSpectrum>(stream, owner);
}

std::unique_ptr<TGraphObject> TStoredSpectrum::Clone(TPicture& owner) const {
  return std::make_unique<TStoredSpectrum>(*this, &owner);
}

void TStoredSpectrum::DrawShape(TGraphPort& port) {
  const TRect frame = RRectToRect(OrderedRRectCopy(Rect));
  port.Pen().SetSolid(1, kStoredFrameColor);
  port.Brush().SetNone();
  port.FrameRect(frame.Left, frame.Top, frame.Right, frame.Bottom);
  port.Font().SetInfo(kStoredNameFont);
  port.TextInRect(frame, Kind == kGraphSpectrum2D ? "2D spectrum" : "1D spectrum", kAlignCentre | kAlignMiddle);
  if (BuiltIns) BuiltIns->PaintAll(port);
}

bool TStoredSpectrum::LoadData(TBaseStream& stream, std::uint32_t size) {
  rawData_ = stream.ReadBytes(size);
  return stream.IsOK();
}

void TStoredSpectrum::StoreData(TBaseStream& stream) const { stream.Write(rawData_.data(), rawData_.size()); }

}  // namespace ventrolo
