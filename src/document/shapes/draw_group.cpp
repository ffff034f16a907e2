#include "document/shapes/draw_group.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/stream.h"
#include "document/objects/hyperlink.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/objects/stored_fields.h"
#include "document/pages/picture.h"
#include "ports/port/graph_port.h"
#include "system/clock.h"

namespace ventrolo {
namespace {

/// A refresh stops once this much time has gone by.
constexpr std::int64_t kOutlineTimeBoxMs = 150;
/// Spent time is counted in steps of this many milliseconds.
constexpr std::int64_t kOutlineTimeStepMs = 20;
/// A stored member record is at least a kind byte and a length byte; an index entry at least its index.
constexpr std::int64_t kMinMemberBytes = 2;
constexpr std::int64_t kMinIdEntryBytes = 2 + 4;

/// The depth of group records being read, so that a damaged file cannot nest them without end.
thread_local std::int32_t loadDepth = 0;

struct TDepthGuard {
  TDepthGuard() { ++loadDepth; }
  ~TDepthGuard() { --loadDepth; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;
};

struct TGroupBounds {
  TRRect Bounds{0, 0, -1, -1};
  TRRect DrawBounds{0, 0, -1, -1};
  TRect BoundsRect{};

  /// Members of zero width or height still count: their rectangle is taken one larger and given back at
  /// the end.
  void Join(const TGraphObject& member) {
    Bounds = UnionRRect(Bounds, member.GetBounds());
    DrawBounds = UnionRRect(DrawBounds, member.GetDrawBounds());
    TRect r = member.GetBoundsRect();
    r.Right = SaturatedAdd(r.Right, 1);
    r.Bottom = SaturatedAdd(r.Bottom, 1);
    BoundsRect = UnionRect(BoundsRect, r);
  }
  void Finish() {
    if (BoundsRect.IsEmpty()) return;
    BoundsRect.Right -= 1;
    BoundsRect.Bottom -= 1;
  }
};

}  // namespace

TDrawGroup::TDrawGroup(TPicture* owner, const sys::TGUID* id) : TGraphObject(kGraphGroup, owner) {
  if (id) LinkID = *id;
  UpdateBounds();
}

TDrawGroup::TDrawGroup(const TDrawGroup& source, TPicture* owner) : TGraphObject(kGraphGroup, owner) {
  if (!owner) RaiseFail(*this);
  LinkID = source.LinkID;
  for (const TGraphObject* member : source.Members) {
    if (auto copy = member->Clone(*owner)) Members.Insert(std::move(copy));
  }
  UpdateBounds();
}

TDrawGroup::TDrawGroup(TBaseStream& stream, TPicture* owner) : TGraphObject(stream, owner) {
  TDepthGuard depth;
  if (loadDepth > kMaxGroupDepth) RaiseFail(*this);
  const std::int32_t count = ReadCount(stream, stream.ReadSmallInt(), kMinMemberBytes);
  if (!stream.IsOK()) RaiseFail(*this);
  for (std::int32_t i = 0; i < count; ++i) {
    std::unique_ptr<TGraphObject> member = ReadGraphObject(stream, *owner);
    if (!member) RaiseFail(*this);
    Members.Insert(std::move(member));
  }
  ReadOptionalParts(stream);
  UpdateBounds();
}

void TDrawGroup::ReadOptionalParts(TBaseStream& stream) {
  const bool skip = TPicture::SkipOptionalParts();
  if (!skip && (FormatByte & kGroupHyperlinks)) {
    const std::int32_t count = ReadCount(stream, stream.ReadSmallInt(), kMinMemberBytes);
    for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
      std::int32_t index = 0;
      std::unique_ptr<THTLink> link = ReadHTLinkEntry(stream, index);
      if (link && Members.ValidIndex(index)) Members.At(index)->TakeHTLink(std::move(link));
    }
    if (!stream.IsOK()) RaiseFail(*this);
  }
  if (!skip && (FormatByte & kGroupLinkID)) LinkID = ReadGUID(stream);
  if (!skip && (FormatByte & kGroupIds)) {
    const std::int32_t count = ReadCount(stream, stream.ReadSmallInt(), kMinIdEntryBytes);
    for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
      const std::int32_t index = stream.ReadSmallInt();
      const std::int32_t id = stream.ReadLong();
      if (stream.IsOK() && Members.ValidIndex(index)) Members.At(index)->Id = id;
    }
  }
  if (!stream.IsOK()) RaiseFail(*this);
}

TDrawGroup::~TDrawGroup() = default;

void TDrawGroup::Store(TBaseStream& stream) const {
  std::vector<const TGraphObject*> stored;
  for (const TGraphObject* member : Members) {
    if (CanWriteGraphObject(*member)) stored.push_back(member);
  }
  WriteFormatByte(stream, kGroupHyperlinks | kGroupIds | (HasLinkID() ? kGroupLinkID : 0));
  if (!WriteSmallCount(stream, stored.size())) return;
  for (const TGraphObject* member : stored) WriteGraphObject(stream, member);

  std::vector<std::int32_t> linked;
  std::vector<std::int32_t> withId;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i]->HTLink()) linked.push_back(static_cast<std::int32_t>(i));
    if (stored[i]->Id != 0) withId.push_back(static_cast<std::int32_t>(i));
  }
  if (!WriteSmallCount(stream, linked.size())) return;
  TMemStream buffer;
  for (std::int32_t index : linked) {
    WriteHTLinkEntry(stream, buffer, index, *stored[static_cast<std::size_t>(index)]->HTLink());
  }
  if (HasLinkID()) WriteGUID(stream, LinkID);
  if (!WriteSmallCount(stream, withId.size())) return;
  for (std::int32_t index : withId) {
    stream.WriteSmallInt(static_cast<std::int16_t>(index));
    stream.WriteLong(stored[static_cast<std::size_t>(index)]->Id);
  }
}

std::unique_ptr<TGraphObject> TDrawGroup::Clone(TPicture& owner) const {
  return std::make_unique<TDrawGroup>(*this, &owner);
}

// ---- Grouping ------------------------------------------------------------------------------------------------

TDrawGroup* TDrawGroup::GroupObjects(TPicture& picture, std::span<TGraphObject* const> list, bool& scattered) {
  scattered = false;
  std::vector<std::int32_t> selected;
  for (std::int32_t i = 0; i < picture.ObjectCount(); ++i) {
    if (std::find(list.begin(), list.end(), picture.GetObject(i)) != list.end()) selected.push_back(i);
  }
  if (selected.size() < 2) return nullptr;
  for (std::size_t i = 1; i < selected.size(); ++i) {
    if (selected[i] - selected[i - 1] > 1) scattered = true;
  }
  auto group = std::make_unique<TDrawGroup>(&picture);
  // Taken out from the top down, so that the lower indexes stay valid; then put in order.
  std::vector<std::unique_ptr<TGraphObject>> members;
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) members.push_back(picture.RemoveObjectAt(*it));
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    (*it)->Update();
    group->Members.Insert(std::move(*it));
  }
  group->UpdateBounds();
  const std::int32_t place = selected.back() - static_cast<std::int32_t>(selected.size()) + 1;
  return static_cast<TDrawGroup*>(picture.InsertAt(place, std::move(group)));
}

TDrawGroup* TDrawGroup::GroupAll(TPicture& picture) {
  if (picture.ObjectCount() < 2) return nullptr;
  auto group = std::make_unique<TDrawGroup>(&picture);
  while (picture.ObjectCount() > 0) {
    std::unique_ptr<TGraphObject> member = picture.RemoveObjectAt(0);
    member->Update();
    group->Members.Insert(std::move(member));
  }
  group->UpdateBounds();
  return static_cast<TDrawGroup*>(picture.Insert(std::move(group)));
}

std::unique_ptr<TGraphObject> TDrawGroup::Ungroup(std::vector<TGraphObject*>* list) {
  if (!Owner) return nullptr;
  const std::int32_t place = Owner->IndexOfObject(this);
  if (place < 0) return nullptr;
  std::vector<std::unique_ptr<TGraphObject>> members;
  for (auto& slot : Members.DeleteAll()) members.push_back(std::move(slot));
  std::unique_ptr<TGraphObject> self = Owner->RemoveObjectAt(place);
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    TGraphObject* member = Owner->InsertAt(place, std::move(*it));
    if (!member) continue;
    member->Update();
    if (list) list->insert(list->begin(), member);
  }
  return self;
}

// ---- Bounds and drawing --------------------------------------------------------------------------------------

void TDrawGroup::UpdateBounds() {
  TGroupBounds joined;
  for (const TGraphObject* member : Members) joined.Join(*member);
  joined.Finish();
  bounds_ = joined.Bounds;
  drawBounds_ = joined.DrawBounds;
  boundsRect_ = joined.BoundsRect;
}

void TDrawGroup::ForEachMemberAndBound(const std::function<void(TGraphObject&)>& operation) {
  TGroupBounds joined;
  for (TGraphObject* member : Members) {
    operation(*member);
    joined.Join(*member);
  }
  joined.Finish();
  bounds_ = joined.Bounds;
  drawBounds_ = joined.DrawBounds;
  boundsRect_ = joined.BoundsRect;
}

void TDrawGroup::Paint(TGraphPort& port) {
  if (!port.IsRectVisible(GetBoundsRect())) return;
  for (TGraphObject* member : Members) member->Paint(port);
}

void TDrawGroup::DrawShape(TGraphPort& port) {
  for (TGraphObject* member : Members) member->DrawShape(port);
}

bool TDrawGroup::HitTest(TPoint point, std::int32_t tolerance) const {
  TRect r = boundsRect_;
  InflateRectSigned(r, tolerance, tolerance);
  // The rectangle reaches its right and bottom edge.
  r.Right = SaturatedAdd(r.Right, 1);
  r.Bottom = SaturatedAdd(r.Bottom, 1);
  if (!r.Contains(point)) return false;
  return Members.FirstThat([&](const TGraphObject* m) { return m->HitTest(point, tolerance); }) != nullptr;
}

bool TDrawGroup::InRect(const TRect& rect) const {
  TRect own = RRectToRect(drawBounds_);
  own.Right = SaturatedAdd(own.Right, 1);
  own.Bottom = SaturatedAdd(own.Bottom, 1);
  return UnionRect(own, rect) == rect;
}

void TDrawGroup::DrawOutlinesTimed(TGraphPort* port, std::int64_t& elapsed) {
  const std::uint64_t start = sys::TickCountMs();
  std::int64_t spent = 0;
  for (TGraphObject* member : Members) {
    if (elapsed + spent >= kOutlineTimeBoxMs) break;
    if (auto* group = dynamic_cast<TDrawGroup*>(member)) {
      group->DrawOutlinesTimed(port, elapsed);
    } else {
      member->Move(0, 0);
      if (port) member->DrawShape(*port);
    }
    const auto ticks = static_cast<std::int64_t>(sys::TickCountMs() - start);
    spent = ticks / kOutlineTimeStepMs * kOutlineTimeStepMs;
  }
  elapsed += spent;
}

// ---- Passed on to the members --------------------------------------------------------------------------------

void TDrawGroup::SetResolution(std::int32_t dpi) {
  ForEachMemberAndBound([&](TGraphObject& m) { m.SetResolution(dpi); });
}

void TDrawGroup::Move(float dx, float dy) {
  ForEachMemberAndBound([&](TGraphObject& m) { m.Move(dx, dy); });
}

void TDrawGroup::Scale(TRPoint factors, TRPoint offset) {
  ForEachMemberAndBound([&](TGraphObject& m) { m.Scale(factors, offset); });
}

void TDrawGroup::Rotate(TRPoint centre, float sine, float cosine) {
  ForEachMemberAndBound([&](TGraphObject& m) { m.Rotate(centre, sine, cosine); });
}

void TDrawGroup::Transform(const TAffineMatrix& matrix) {
  ForEachMemberAndBound([&](TGraphObject& m) { m.Transform(matrix); });
}

void TDrawGroup::Zoom(TRPoint factors, TRPoint offset) {
  ForEachMemberAndBound([&](TGraphObject& m) { m.Zoom(factors, offset); });
}

void TDrawGroup::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  ForEachMemberAndBound([&](TGraphObject& m) { m.SetStyle(styleKind, record); });
}

void TDrawGroup::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  for (const TGraphObject* member : Members) member->GetStyle(first, styleKind, record);
}

void TDrawGroup::Update() {
  for (TGraphObject* member : Members) member->Update();
  UpdateBounds();
}

void TDrawGroup::BeforeDelete() {
  for (TGraphObject* member : Members) member->BeforeDelete();
}

void TDrawGroup::BeginTransfer(TPicture& target) {
  for (TGraphObject* member : Members) member->BeginTransfer(target);
}

void TDrawGroup::EndTransfer(std::int32_t count) {
  // The members restore links among the source picture's objects, so they need the count of those.
  for (TGraphObject* member : Members) member->EndTransfer(count);
}

bool TDrawGroup::ResolveTransfer(const TPicture& source, std::int32_t sourceCount, std::int32_t firstNewIndex) {
  const bool result = TGraphObject::ResolveTransfer(source, sourceCount, firstNewIndex);
  if (HasLinkID() && Owner && !AnyObjectHoldsKeyFrom(Owner->Objects(), firstNewIndex, LinkID)) LinkID = {};
  return result;
}

bool TDrawGroup::HoldsLinkKey(const sys::TGUID& key) const {
  return Members.FirstThat([&](const TGraphObject* m) { return m->HoldsLinkKey(key); }) != nullptr;
}

void TDrawGroup::ReplaceLinkKey(const sys::TGUID& from, const sys::TGUID& to) {
  for (TGraphObject* member : Members) member->ReplaceLinkKey(from, to);
}

void TDrawGroup::RemoveLinkKey(const sys::TGUID& key) {
  for (TGraphObject* member : Members) member->RemoveLinkKey(key);
}

// ---- Walking through groups ----------------------------------------------------------------------------------

void ForEachObjectDeep(const TColl<TGraphObject>& list, const std::function<void(TGraphObject&)>& action,
                       const std::function<bool(const TDrawGroup&)>& filter) {
  struct TOpen {
    const TColl<TGraphObject>* List;
    std::int32_t Next;
  };
  std::vector<TOpen> stack{{&list, 0}};
  while (!stack.empty()) {
    TOpen& top = stack.back();
    if (top.Next >= top.List->Count()) {
      stack.pop_back();
      continue;
    }
    TGraphObject* object = top.List->At(top.Next++);
    if (object->GetKind() == kGraphGroup) {
      if (const auto* group = dynamic_cast<const TDrawGroup*>(object); group && (!filter || filter(*group))) {
        stack.push_back({&group->Members, 0});
      }
      continue;
    }
    action(*object);
  }
}

bool AnyObjectHoldsKeyFrom(const TColl<TGraphObject>& list, std::int32_t from, const sys::TGUID& key) {
  for (std::int32_t i = std::max(from, 0); i < list.Count(); ++i) {
    if (list.At(i)->HoldsLinkKey(key)) return true;
  }
  return false;
}

}  // namespace ventrolo
