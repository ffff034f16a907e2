#include "document/shapes/draw_bitmap.h"

#include <algorithm>
#include <cmath>

#include "base/buf_stream.h"
#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/objects/kinds.h"
#include "document/pages/bitmap_list.h"
#include "document/pages/picture.h"
#include "ports/bitmap/dib.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

/// Below this extent a given rectangle counts as empty.
constexpr float kMinExtent = 0.1f;
constexpr float kNoImageSize = 50.0f;
/// Density is in pixels per this many page units.
constexpr float kDensityUnits = 10000.0f;
constexpr std::size_t kFileBuffer = 8192;

std::int32_t ListKey(std::uint32_t key) { return static_cast<std::int32_t>(key); }

}  // namespace

bool SameImage(const TDib& a, const TDib& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.BitCount() == b.BitCount() &&
         a.TrueColor() == b.TrueColor() && std::ranges::equal(a.ColorTable(), b.ColorTable()) &&
         std::ranges::equal(a.Bits(), b.Bits());
}

TDrawBitmap::TDrawBitmap(TPicture* owner, float density, std::unique_ptr<TDib> dib, const TRRect& rect)
    : TRectGraphObject(kGraphBitmap, owner) {
  if (dib) {
    BitmapKey = dib->Crc();
    ShareImage(std::move(dib));
  }
  if (std::fabs(rect.Right - rect.Left) >= kMinExtent && std::fabs(rect.Bottom - rect.Top) >= kMinExtent) {
    Rect = rect;
    return;
  }
  float width = kNoImageSize;
  float height = kNoImageSize;
  if (handler_ && density > 0.0f) {
    width =
        static_cast<float>(RoundSingleClamped(static_cast<float>(handler_->Dib().Width()) * kDensityUnits / density));
    height =
        static_cast<float>(RoundSingleClamped(static_cast<float>(handler_->Dib().Height()) * kDensityUnits / density));
  }
  Rect = {rect.Left, rect.Top, rect.Left + width, rect.Top + height};
}

void TDrawBitmap::ShareImage(std::unique_ptr<TDib> dib) {
  if (!Owner || !dib) return;
  const TBMPList* list = Owner->BitmapList();
  while (const TBMPHandler* held = list->Find(ListKey(BitmapKey))) {
    if (SameImage(held->Dib(), *dib)) break;
    ++BitmapKey;
  }
  bool reused = false;
  handler_ = Owner->AddBitmap(dib, ListKey(BitmapKey), reused);
}

std::unique_ptr<TDrawBitmap> TDrawBitmap::CreateFromStream(TPicture* owner, float density, TBaseStream& stream,
                                                           const TRRect& rect) {
  if (!stream.IsOK()) RaiseFailForClass("TDrawBitmap");
  auto dib = std::make_unique<TDib>();
  if (dib->ReadFromStream(stream) != 0 || !dib->IsValid()) RaiseFailForClass("TDrawBitmap");
  return std::make_unique<TDrawBitmap>(owner, density, std::move(dib), rect);
}

std::unique_ptr<TDrawBitmap> TDrawBitmap::CreateFromFile(TPicture* owner, float density,
                                                         const std::filesystem::path& path, const TRRect& rect) {
  TBufStream stream(path, FileOpenMode::Read, kFileBuffer);
  return CreateFromStream(owner, density, stream, rect);
}

TDrawBitmap::TDrawBitmap(const TDrawBitmap& source, TPicture* owner)
    : TRectGraphObject(source, owner), BitmapKey(source.BitmapKey) {
  if (!source.handler_ || !owner) return;
  // The target's list may hold this key for a different image: share only an equal one.
  const TDib& image = source.handler_->Dib();
  const TBMPList* list = owner->BitmapList();
  while (const TBMPHandler* held = list->Find(ListKey(BitmapKey))) {
    if (SameImage(held->Dib(), image)) {
      handler_ = owner->RefBitmap(ListKey(BitmapKey));
      return;
    }
    ++BitmapKey;
  }
  ShareImage(std::make_unique<TDib>(image));
}

TDrawBitmap::TDrawBitmap(TBaseStream& stream, TPicture* owner) : TRectGraphObject(stream, owner) {
  stream.ReadByte();
  BitmapKey = stream.ReadDWord();
  if (!stream.IsOK()) RaiseFail(*this);
  handler_ = owner->RefBitmap(ListKey(BitmapKey));
}

TDrawBitmap::~TDrawBitmap() {
  if (Owner) Owner->ReleaseBitmap(handler_);
}

void TDrawBitmap::Store(TBaseStream& stream) const {
  TRectGraphObject::Store(stream);
  stream.WriteByte(0);
  stream.WriteDWord(BitmapKey);
}

std::unique_ptr<TGraphObject> TDrawBitmap::Clone(TPicture& owner) const {
  return std::make_unique<TDrawBitmap>(*this, &owner);
}

void TDrawBitmap::Paint(TGraphPort& port) {
  if (!handler_ || !handler_->Dib().IsValid()) return;
  TRect r = RRectToRect(Rect);
  NormalizeRect(r);
  port.StretchDib(r, handler_->Dib().Packed());
}

void TDrawBitmap::Update() {
  if (!handler_ && Owner) handler_ = Owner->RefBitmap(ListKey(BitmapKey));
}

}  // namespace ventrolo
