#include "document/pages/picture.h"

#include <algorithm>
#include <vector>

#include "base/stream.h"
#include "document/pages/bitmap_list.h"
#include "document/pages/graph_document.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

bool skipOptionalParts = false;
bool skipStyleParts = false;

/// FindFreeArea offers no strip of this width or less.
constexpr std::int32_t kMinFreeStrip = 150;

bool Overlaps(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

/// The parts of a that lie beside b, in the order left, right, above, below.
void SplitAround(const TRect& a, const TRect& b, std::vector<TRect>& pieces) {
  if (b.Left - a.Left > kMinFreeStrip && a.Right - b.Left > kMinFreeStrip) {
    pieces.push_back({a.Left, a.Top, b.Left, a.Bottom});
  }
  if (a.Right - b.Right > kMinFreeStrip && b.Right - a.Left > kMinFreeStrip) {
    pieces.push_back({b.Right, a.Top, a.Right, a.Bottom});
  }
  if (b.Top - a.Top > kMinFreeStrip && a.Bottom - b.Top > kMinFreeStrip) {
    pieces.push_back({a.Left, a.Top, a.Right, b.Top});
  }
  if (a.Bottom - b.Bottom > kMinFreeStrip && b.Bottom - a.Top > kMinFreeStrip) {
    pieces.push_back({a.Left, b.Bottom, a.Right, a.Bottom});
  }
}

std::int64_t Area(const TRect& r) { return r.IsEmpty() ? 0 : std::int64_t{r.Width()} * std::int64_t{r.Height()}; }

}  // namespace

TPicture::TPicture(TGraphDocument* owner, std::int32_t resolution)
    : owner_(owner), resolution_(resolution), bitmaps_(std::make_unique<TBMPList>()) {}

TPicture::TPicture(TGraphDocument* owner, TPicture& source)
    : partFlags_(source.partFlags_),
      owner_(owner),
      resolution_(source.resolution_),
      linkedObjects_(source.linkedObjects_.Limit(), source.linkedObjects_.Delta()),
      bitmaps_(std::make_unique<TBMPList>()) {
  AddPicture(source);
}

TPicture::~TPicture() {
  FreeAll();
  storeStyles_.DeleteAll();
  readStyleTable_.clear();
  readMainStyles_.clear();
}

// ---- Objects -------------------------------------------------------------------------------------------------

TGraphObject* TPicture::GetObject(std::int32_t index) const {
  return objects_.ValidIndex(index) ? objects_.At(index) : nullptr;
}

TGraphObject* TPicture::Insert(std::unique_ptr<TGraphObject> object) {
  return InsertAt(objects_.Count(), std::move(object));
}

TGraphObject* TPicture::InsertAt(std::int32_t index, std::unique_ptr<TGraphObject> object) {
  if (!object || index < 0 || index > objects_.Count() || objects_.Count() >= kMaxPictureObjects) return nullptr;
  TGraphObject* inserted = object.get();
  objects_.AtInsert(index, std::move(object));
  return inserted;
}

std::unique_ptr<TGraphObject> TPicture::RemoveObjectAt(std::int32_t index) {
  if (!objects_.ValidIndex(index)) return nullptr;
  return objects_.AtDelete(index);
}

bool TPicture::FreeObject(const TGraphObject* object) { return FreeObjectAt(objects_.IndexOf(object)); }

bool TPicture::FreeObjectAt(std::int32_t index) {
  std::unique_ptr<TGraphObject> object = RemoveObjectAt(index);
  if (!object) return false;
  object->BeforeDelete();
  return true;
}

void TPicture::FreeAll() {
  for (TGraphObject* object : objects_) object->BeforeDelete();
  linkedObjects_.FreeAll();
  objects_.FreeAll();
}

TGraphObject* TPicture::FindObjectById(std::int32_t id) const {
  return objects_.FirstThat([id](const TGraphObject* object) { return object->Id == id; });
}

void TPicture::AddPicture(TPicture& source) {
  const std::int32_t sourceCount = source.ObjectCount();
  const std::int32_t firstNew = ObjectCount();
  for (TGraphObject* object : source.objects_) object->BeginTransfer(*this);
  for (TGraphObject* object : source.objects_) Insert(object->Clone(*this));
  for (std::int32_t index = ObjectCount() - 1; index >= firstNew; --index) {
    if (GetObject(index)->ResolveTransfer(source, sourceCount, firstNew)) FreeObjectAt(index);
  }
  for (TGraphObject* object : source.objects_) object->EndTransfer(sourceCount);
}

std::unique_ptr<TPicture> TPicture::CopyWithFields(std::int32_t pageIndex) {
  const bool hasFields =
      objects_.FirstThat([pageIndex](const TGraphObject* object) { return object->HasFields(pageIndex); }) != nullptr;
  if (!hasFields) return nullptr;
  auto copy = std::make_unique<TPicture>(owner_, *this);
  for (TGraphObject* object : copy->objects_) object->ExpandFields(pageIndex);
  return copy;
}

// ---- Shared styles -------------------------------------------------------------------------------------------

TGraphStyle* TPicture::FindStyle(const TGraphStyle& style) const {
  int index = 0;
  return styles_.Search(style, index) ? styles_.At(index) : nullptr;
}

bool TPicture::HoldsStyle(const TGraphStyle* style) const {
  if (!style) return false;
  int index = 0;
  return styles_.Search(*style, index) && styles_.At(index) == style;
}

TGraphStyle* TPicture::InsertStyle(std::unique_ptr<TGraphStyle> style) {
  if (!style) return nullptr;
  style->SetResolution(resolution_);
  if (TGraphStyle* held = FindStyle(*style)) return held;
  TGraphStyle* inserted = style.get();
  styles_.Insert(std::move(style));
  return inserted;
}

void TPicture::AddStyleRef(TGraphStyle* style) {
  if (HoldsStyle(style)) ++style->RefCount;
}

TGraphStyle* TPicture::AddStyle(const TGraphStyle& style) {
  TGraphStyle* held = FindStyle(style);
  if (!held) held = InsertStyle(style.Clone());
  if (held) ++held->RefCount;
  return held;
}

void TPicture::ReleaseStyle(const TGraphStyle* style) {
  if (!HoldsStyle(style)) return;
  TGraphStyle* held = const_cast<TGraphStyle*>(style);
  if (--held->RefCount > 0) return;
  if (reading_) {
    // The read table may name the style again for a later object; it goes when reading ends.
    releasedWhileReading_.push_back(held);
    return;
  }
  storeStyles_.Delete(held);
  styles_.Free(held);
}

// ---- Shared bitmaps ------------------------------------------------------------------------------------------

TBMPList* TPicture::BitmapList() const {
  if (owner_ && owner_->KeepsBitmaps()) return owner_->Bitmaps();
  return bitmaps_.get();
}

TBMPHandler* TPicture::AddBitmap(std::unique_ptr<TDib>& dib, std::int32_t id, bool& reused) {
  return BitmapList()->AddBitmap(dib, id, reused);
}

TBMPHandler* TPicture::RefBitmap(std::int32_t id) { return BitmapList()->RefBitmap(id); }

void TPicture::ReleaseBitmap(TBMPHandler* handler) {
  if (!handler || --handler->RefCount >= 1) return;
  TBMPList* documentList = owner_ && owner_->KeepsBitmaps() ? owner_->Bitmaps() : nullptr;
  if (documentList && documentList->IndexOf(handler) >= 0) return documentList->Free(handler);
  // A handler lives in one list; one that neither list holds belongs to someone else.
  if (bitmaps_->IndexOf(handler) >= 0) bitmaps_->Free(handler);
}

void TPicture::LoadBitmaps(TBaseStream& stream) { BitmapList()->Load(stream); }

// ---- Painting ------------------------------------------------------------------------------------------------

void TPicture::Paint(TGraphPort& port) {
  TRect clip;
  port.GetClipRect(clip);
  if (clip.IsEmpty()) return;
  port.RealizePalette();
  for (TGraphObject* object : objects_) PaintObject(port, *object);
  for (TLinkedObject* object : linkedObjects_) PaintObject(port, *object);
}

void TPicture::PaintObject(TGraphPort& port, TGraphObject& object) {
  if (object.Hidden) return;
  TRect clip;
  port.GetClipRect(clip);
  TRect bounds = object.GetBoundsRect();
  ++bounds.Right;
  ++bounds.Bottom;
  if (Overlaps(bounds, clip)) object.Paint(port);
}

// ---- The picture as a whole ----------------------------------------------------------------------------------

void TPicture::SetResolution(std::int32_t dpi) {
  for (TGraphStyle* style : styles_) style->SetResolution(dpi);
  for (TGraphObject* object : objects_) object->SetResolution(dpi);
  resolution_ = std::abs(dpi);
}

TRRect TPicture::GetBounds() const { return UnionOfRBounds(&TGraphObject::GetBounds); }

TRRect TPicture::GetDrawBounds() const { return UnionOfRBounds(&TGraphObject::GetDrawBounds); }

TRRect TPicture::UnionOfRBounds(TRRect (TGraphObject::*boundsOf)() const) const {
  bool first = true;
  TRRect bounds;
  auto add = [&](const TGraphObject* object) {
    const TRRect r = (object->*boundsOf)();
    bounds = first ? r : UnionRRect(bounds, r);
    first = false;
  };
  for (const TGraphObject* object : objects_) add(object);
  for (const TLinkedObject* object : linkedObjects_) add(object);
  return bounds;
}

TRect TPicture::GetBoundsRect() const {
  bool first = true;
  TRect bounds;
  auto add = [&](const TGraphObject* object) {
    TRect r = object->GetBoundsRect();
    if (first) {
      bounds = r;
      first = false;
      return;
    }
    // A horizontal or vertical line has an empty rectangle; widened by one it still counts.
    if (r.IsEmpty()) {
      ++r.Right;
      ++r.Bottom;
    }
    bounds = UnionRect(bounds, r);
  };
  for (const TGraphObject* object : objects_) add(object);
  for (const TLinkedObject* object : linkedObjects_) add(object);
  return bounds;
}

void TPicture::FitToRect(const TRRect& target) {
  TRPoint scale;
  TRPoint offset;
  CalcRRectMapping(GetBounds(), target, scale, offset);
  Zoom(scale, offset);
}

void TPicture::FitDrawBoundsToRect(const TRRect& target) {
  TRPoint scale;
  TRPoint offset;
  CalcRRectMapping(GetDrawBounds(), target, scale, offset);
  Zoom(scale, offset);
}

void TPicture::MoveBy(std::int32_t dx, std::int32_t dy) {
  for (TGraphObject* object : objects_) {
    object->Move(static_cast<float>(dx), static_cast<float>(dy));
    object->Update();
  }
  for (TGraphStyle* style : styles_) style->MoveBy(dx, dy);
}

void TPicture::Scale(TRPoint factors, TRPoint offset) {
  for (TGraphObject* object : objects_) {
    object->Scale(factors, offset);
    object->Update();
  }
}

void TPicture::Zoom(TRPoint factors, TRPoint offset) {
  for (TGraphObject* object : objects_) {
    object->Zoom(factors, offset);
    object->Update();
  }
}

void TPicture::UpdateAll() {
  for (TGraphObject* object : objects_) object->Update();
}

void TPicture::SetSkipOptionalParts(bool skip) { skipOptionalParts = skip; }
bool TPicture::SkipOptionalParts() { return skipOptionalParts; }
void TPicture::SetSkipStyleParts(bool skip) { skipStyleParts = skip; }
bool TPicture::SkipStyleParts() { return skipStyleParts; }

// ---- Free area -----------------------------------------------------------------------------------------------

bool FindFreeArea(const TPicture* picture, TRect& rect, std::int32_t minWidth) {
  if (!picture || picture->ObjectCount() == 0) return false;
  std::vector<TRect> candidates{rect};
  std::vector<TRect> next;
  for (const TGraphObject* object : picture->Objects()) {
    const TRect b = object->GetBoundsRect();
    next.clear();
    for (const TRect& a : candidates) {
      if (Overlaps(a, b)) {
        SplitAround(a, b, next);
      } else {
        next.push_back(a);
      }
    }
    candidates.swap(next);
  }
  if (minWidth != 0) {
    std::erase_if(candidates,
                  [&](const TRect& a) { return a.Top != rect.Top || a.Left != rect.Left || a.Width() < minWidth; });
  }
  const auto best = std::max_element(candidates.begin(), candidates.end(),
                                     [](const TRect& a, const TRect& b) { return Area(a) < Area(b); });
  if (best == candidates.end() || Area(*best) <= 0) {
    rect = {};
    return false;
  }
  rect = *best;
  return true;
}

}  // namespace ventrolo
