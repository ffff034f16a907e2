#include "document/objects/graph_object.h"

#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/objects/hyperlink.h"
#include "document/pages/picture.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

/// The look of rectangle objects without one of their own.
constexpr std::uint8_t kPlainHatch = 2;
constexpr TColor kPlainHatchColor = 0x808080;

}  // namespace

TGraphObject::TGraphObject(std::uint8_t kind, TPicture* owner) : Kind(kind), Owner(owner) {}

TGraphObject::TGraphObject(const TGraphObject& source, TPicture* owner)
    : TBaseObject(),
      Kind(source.Kind),
      FormatByte(source.FormatByte),
      Owner(owner),
      ObjScale(source.ObjScale),
      Id(source.Id) {
  SetHTLink(source.HTLink());
}

TGraphObject::TGraphObject(TBaseStream& stream, TPicture* owner) : Owner(owner) {
  if (!owner) RaiseFail(*this);
  FormatByte = stream.ReadByte();
}

TGraphObject::~TGraphObject() = default;

void TGraphObject::WriteFormatByte(TBaseStream& stream, std::uint8_t formatByte) const { stream.WriteByte(formatByte); }

void TGraphObject::Store(TBaseStream& stream) const { WriteFormatByte(stream, FormatByte); }
std::unique_ptr<TGraphObject> TGraphObject::Clone(TPicture& /*owner*/) const { return nullptr; }
std::optional<std::string> TGraphObject::GetInfoText() const { return std::nullopt; }
void TGraphObject::Paint(TGraphPort& /*port*/) {}
void TGraphObject::DrawShape(TGraphPort& /*port*/) {}
TRect TGraphObject::GetBoundsRect() const { return {}; }
TRRect TGraphObject::GetBounds() const { return {}; }
TRRect TGraphObject::GetDrawBounds() const { return {}; }
bool TGraphObject::HitTest(TPoint /*point*/, std::int32_t /*tolerance*/) const { return false; }
bool TGraphObject::InRect(const TRect& /*rect*/) const { return false; }
void TGraphObject::SetResolution(std::int32_t /*dpi*/) {}
void TGraphObject::Move(float /*dx*/, float /*dy*/) {}
void TGraphObject::Scale(TRPoint /*factors*/, TRPoint /*offset*/) {}
void TGraphObject::Rotate(TRPoint /*centre*/, float /*sine*/, float /*cosine*/) {}
void TGraphObject::Transform(const TAffineMatrix& /*matrix*/) {}

void TGraphObject::Zoom(TRPoint factors, TRPoint offset) {
  ObjScale *= std::sqrt(std::fabs(factors.X * factors.Y));
  Scale(factors, offset);
}

void TGraphObject::SetStyle(std::uint8_t /*styleKind*/, const TStyleRecordRef& /*record*/) {}
void TGraphObject::GetStyle(bool& /*first*/, std::uint8_t /*styleKind*/, const TStyleRecordRef& /*record*/) const {}
void TGraphObject::Update() {}
void TGraphObject::BeforeDelete() {}
bool TGraphObject::HasFields(std::int32_t /*pageIndex*/) const { return false; }
bool TGraphObject::ExpandFields(std::int32_t /*pageIndex*/) { return false; }
bool TGraphObject::IsEmpty() const { return false; }
bool TGraphObject::IsDefaultExtern() const { return false; }
void TGraphObject::BeginTransfer(TPicture& /*target*/) {}
void TGraphObject::EndTransfer(std::int32_t /*count*/) {}

bool TGraphObject::ResolveTransfer(const TPicture& /*source*/, std::int32_t /*sourceCount*/,
                                   std::int32_t /*firstNewIndex*/) {
  if (Id != 0 && Owner) {
    const std::int32_t id = std::exchange(Id, 0);
    if (!Owner->FindObjectById(id)) Id = id;
  }
  return false;
}

sys::TGUID TGraphObject::GetLinkID() const { return {}; }
bool TGraphObject::HoldsLinkKey(const sys::TGUID& /*key*/) const { return false; }
void TGraphObject::ReplaceLinkKey(const sys::TGUID& /*from*/, const sys::TGUID& /*to*/) {}
void TGraphObject::RemoveLinkKey(const sys::TGUID& /*key*/) {}
TBMPHandler* TGraphObject::SharedBitmap() const { return nullptr; }
TShapeExtra* TGraphObject::ShapeExtra() { return nullptr; }

void TGraphObject::SetHTLink(const THTLink* link) { htLink_ = link ? std::make_unique<THTLink>(*link) : nullptr; }
void TGraphObject::TakeHTLink(std::unique_ptr<THTLink> link) { htLink_ = std::move(link); }
void TGraphObject::FreeHTLink() { htLink_.reset(); }

// ---- TRectGraphObject --------------------------------------------------------------------------------------

TRectGraphObject::TRectGraphObject(std::uint8_t kind, TPicture* owner) : TGraphObject(kind, owner) {}

TRectGraphObject::TRectGraphObject(const TRectGraphObject& source, TPicture* owner)
    : TGraphObject(source, owner), Rect(source.Rect) {}

TRectGraphObject::TRectGraphObject(TBaseStream& stream, TPicture* owner) : TGraphObject(stream, owner) {
  stream.ReadByte();
  Rect.Left = stream.ReadSingle();
  Rect.Top = stream.ReadSingle();
  Rect.Right = stream.ReadSingle();
  Rect.Bottom = stream.ReadSingle();
}

void TRectGraphObject::Store(TBaseStream& stream) const {
  TGraphObject::Store(stream);
  stream.WriteByte(0);
  stream.WriteSingle(Rect.Left);
  stream.WriteSingle(Rect.Top);
  stream.WriteSingle(Rect.Right);
  stream.WriteSingle(Rect.Bottom);
}

void TRectGraphObject::Paint(TGraphPort& port) {
  port.Pen().SetSolid(1, 0);
  port.Brush().SetHatch(kPlainHatch, kPlainHatchColor);
  DrawShape(port);
}

void TRectGraphObject::DrawShape(TGraphPort& port) {
  port.Rectangle(RoundSingleClamped(Rect.Left), RoundSingleClamped(Rect.Top), RoundSingleClamped(Rect.Right),
                 RoundSingleClamped(Rect.Bottom));
}

TRect TRectGraphObject::GetBoundsRect() const {
  TRect bounds = RRectToRect(Rect);
  NormalizeRect(bounds);
  InflateRectSigned(bounds, 1, 1);
  return bounds;
}

bool TRectGraphObject::HitTest(TPoint point, std::int32_t tolerance) const {
  TRect area = GetBoundsRect();
  InflateRectSigned(area, tolerance, tolerance);
  return area.Contains(point);
}

bool TRectGraphObject::InRect(const TRect& rect) const { return UnionRect(GetBoundsRect(), rect) == rect; }

void TRectGraphObject::Move(float dx, float dy) { OffsetRRect(Rect, dx, dy); }

void TRectGraphObject::Scale(TRPoint factors, TRPoint offset) {
  MapRRect(Rect, factors, offset);
  NormalizeRRect(Rect);
}

void TRectGraphObject::Rotate(TRPoint centre, float sine, float cosine) {
  const TRPoint middle = RBoundsCenter(Rect);
  const float halfWidth = Rect.Width() / 2;
  const float halfHeight = Rect.Height() / 2;
  const float dx = middle.X - centre.X;
  const float dy = middle.Y - centre.Y;
  const float x = dx * cosine + centre.X + dy * sine;
  const float y = centre.Y - dx * sine + dy * cosine;
  Rect = {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

void TRectGraphObject::Transform(const TAffineMatrix& matrix) {
  const TRPoint middle = matrix.Map(RBoundsCenter(Rect));
  const float halfWidth = Rect.Width() / 2 * std::hypot(matrix.ScaleX, matrix.ShearXY);
  const float halfHeight = Rect.Height() / 2 * std::hypot(matrix.ScaleY, matrix.ShearYX);
  Rect = {middle.X - halfWidth, middle.Y - halfHeight, middle.X + halfWidth, middle.Y + halfHeight};
}

}  // namespace ventrolo
