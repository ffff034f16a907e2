#include "spectra/oned/peak_labels.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/styles/font_style.h"
#include "ports/port/graph_port.h"
#include "spectra/oned/graph_spectrum.h"
#include "spectra/rotation_port.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kVersion = 0;

std::int32_t Clamped(float value) { return RoundSingleClamped(value); }

}  // namespace

std::unique_ptr<TGraphLabel> TGraphLabel::Load(TBaseStream& stream) {
  auto label = std::make_unique<TGraphLabel>();
  stream.ReadByte();
  label->Flags = stream.ReadWord();
  label->Peak.X = stream.ReadSingle();
  label->Peak.Y = stream.ReadSingle();
  label->Anchor.X = stream.ReadSingle();
  label->Anchor.Y = stream.ReadSingle();
  label->TextLevel = stream.ReadSingle();
  label->Height = stream.ReadSingle();
  label->Text = stream.ReadStr();
  if (!stream.IsOK()) throw EFail("A peak label of the spectrum cannot be read");
  label->UpdateDirection();
  return label;
}

void TGraphLabel::Store(TBaseStream& stream) const {
  stream.WriteByte(kVersion);
  stream.WriteWord(Flags);
  stream.WriteSingle(Peak.X);
  stream.WriteSingle(Peak.Y);
  stream.WriteSingle(Anchor.X);
  stream.WriteSingle(Anchor.Y);
  stream.WriteSingle(TextLevel);
  stream.WriteSingle(Height);
  stream.WriteStr(Text);
}

bool TGraphLabel::ShowsTick() const { return !Placed || Text.empty() || AnchorLevel() != 3 || Kind() == 1; }

void TGraphLabel::UpdateDirection() {
  const float top = kViewFrame.Top;
  const float bottom = kViewFrame.Bottom;
  const std::uint8_t level = IsTextLabel() ? AnchorLevel() : 3;
  if (level == 1) {
    Anchor.Y = top - 1.0f;
    Direction = 1;
  } else if (level == 2) {
    Anchor.Y = bottom + 1.0f;
    Direction = -1;
  } else if (level == 3) {
    if (Anchor.Y < top) Anchor.Y = top - 1.0f;
    if (Anchor.Y > bottom) Anchor.Y = bottom + 1.0f;
    Direction = TextLevel - Anchor.Y < 0 ? -1 : 1;
  }
}

void TGraphLabel::ResetLayout() {
  Placed = false;
  TextRect = {0, 0, 0, 0};
  Limits = {0, 0, 0, 0};
  DevAnchor = {0, 0};
  DevTextLevel = 0;
  LeftNeighbour = nullptr;
  RightNeighbour = nullptr;
}

void TGraphLabel::Map(const TRPoint& scale, const TRPoint& offset) {
  ResetLayout();
  DevAnchor = {Clamped(Anchor.X * scale.X + offset.X), Clamped(Anchor.Y * scale.Y + offset.Y)};
  DevTextLevel = Clamped(TextLevel * scale.Y + offset.Y);
  DevPeak = {Clamped(Peak.X * scale.X + offset.X), Clamped(Peak.Y * scale.Y + offset.Y)};
}

void TGraphLabel::Layout(const TRRect& area, const TFontStyle& font) {
  const std::int32_t d = Direction;
  const std::int32_t x0 = DevAnchor.X;
  std::int32_t y0 = DevAnchor.Y;
  // An anchor beyond the frame whose text points into the plot hangs from the edge of the area.
  if (Anchor.Y < kViewFrame.Top && d < 0) y0 = Clamped(area.Top);
  if (Anchor.Y > kViewFrame.Bottom && d > 0) y0 = Clamped(area.Bottom);
  Limits = OrderedRectCopy({Clamped(area.Left), Clamped(area.Top), Clamped(area.Right), Clamped(area.Bottom)});
  const std::int32_t h = font.GetHeight();
  if (Shown() == 0) {
    TextRect = {0, 0, 0, 0};
  } else if (!IsTextLabel()) {
    TextRect = {x0, y0, x0 + 1, y0 - d * h};
  } else {
    switch (Placement()) {
      case 1: {
        const std::int32_t length = font.TextWidth(Text) + h / 6;
        TextRect = {x0 - h / 2, y0 - d * h, x0 + h / 2, y0 - d * (h + length)};
        Limits.Left = std::max(Limits.Left, x0 - 4 * h);
        Limits.Right = std::min(Limits.Right, x0 + 4 * h);
        break;
      }
      case 3: {
        // Half a character's room on either side of the text: two numbers side by side must not read as one.
        const std::int32_t length = font.TextWidth(Text);
        const std::int32_t boxed = length + font.GetAveCharWidth();
        TextRect = {x0 - boxed / 2, y0 - d * h, x0 + boxed / 2, y0 - d * (2 * h + h / 6)};
        Limits.Left = std::max(Limits.Left, x0 - 4 * length);
        Limits.Right = std::min(Limits.Right, x0 + 4 * length);
        break;
      }
      case 2: {
        const std::int32_t length = font.TextWidth(Text) + h / 6 + font.GetAveCharWidth();
        TextRect = {x0 - length, y0 - d * (h / 2), x0, y0 - d * (h + h / 2)};
        break;
      }
      default:
        break;
    }
  }
  TextRect = OrderedRectCopy(TextRect);
  Placed = false;
}

bool FitRectInto(TRect& r, const TRect& bounds) {
  const auto shift = [&r](std::int32_t dx, std::int32_t dy) {
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
  };
  if (r.Left < bounds.Left) shift(bounds.Left - r.Left, 0);
  if (r.Right > bounds.Right) shift(bounds.Right - r.Right, 0);
  if (r.Top < bounds.Top) shift(0, bounds.Top - r.Top);
  if (r.Bottom > bounds.Bottom) shift(0, bounds.Bottom - r.Bottom);
  if (r.Left < bounds.Left) shift((bounds.Left - r.Left) / 2, 0);
  return r.Right - r.Left <= bounds.Right - bounds.Left && r.Bottom - r.Top <= bounds.Bottom - bounds.Top;
}

void InsertByHeight(std::vector<TGraphLabel*>& list, TGraphLabel* label) {
  const float height = std::fabs(label->Height);
  const auto at = std::find_if(list.begin(), list.end(),
                               [height](const TGraphLabel* other) { return std::fabs(other->Height) <= height; });
  list.insert(at, label);
}

}  // namespace ventrolo

namespace ventrolo {
namespace {

constexpr std::uint8_t kListVersion = 1;
constexpr std::int32_t kMaxShrinkPasses = 11;
/// Layouts that make room for marked regions: the first, and the reruns while boxes still reach beyond.
constexpr std::int32_t kMaxRegionPasses = 8;

TRect FreeLimits(const TGraphLabel& label) {
  TRect free = label.Limits;
  if (label.LeftNeighbour) free.Left = std::max(free.Left, label.LeftNeighbour->TextRect.Right);
  if (label.RightNeighbour) free.Right = std::min(free.Right, label.RightNeighbour->TextRect.Left);
  return free;
}

void ShiftText(TGraphLabel& label, std::int32_t dx) {
  label.TextRect.Left += dx;
  label.TextRect.Right += dx;
}

bool PushLeft(TGraphLabel& label, std::int32_t d) {
  if (label.TextRect.Left - d < label.Limits.Left) return false;
  if (TGraphLabel* next = label.LeftNeighbour) {
    const std::int32_t gap = label.TextRect.Left - next->TextRect.Right;
    if (gap <= d && !PushLeft(*next, d - gap)) return false;
  }
  ShiftText(label, -d);
  return true;
}

bool PushRight(TGraphLabel& label, std::int32_t d) {
  if (label.TextRect.Right + d > label.Limits.Right) return false;
  if (TGraphLabel* next = label.RightNeighbour) {
    const std::int32_t gap = next->TextRect.Left - label.TextRect.Right;
    if (gap <= d && !PushRight(*next, d - gap)) return false;
  }
  ShiftText(label, d);
  return true;
}

bool Fits(TGraphLabel& label) {
  if (!label.IsTextLabel()) return true;
  return FitRectInto(label.TextRect, FreeLimits(label));
}

/// A rotated or centred text between the labels placed before it, pushing them aside when that makes room.
bool PlaceAbove(TGraphLabel& label) {
  label.Placed = Fits(label);
  if (!label.Placed) {
    const TRect free = FreeLimits(label);
    std::int32_t d = free.Left - label.TextRect.Left;
    if (free.Left - d < label.Limits.Left) d = free.Left - label.Limits.Left;
    if (d > 0 && label.LeftNeighbour && PushLeft(*label.LeftNeighbour, d)) label.Placed = Fits(label);
  }
  if (!label.Placed) {
    const TRect free = FreeLimits(label);
    std::int32_t d = (label.TextRect.Right - free.Right) + (free.Left - label.TextRect.Left);
    if (free.Right + d > label.Limits.Right) d = label.Limits.Right - free.Right;
    if (d > 0 && label.RightNeighbour && PushRight(*label.RightNeighbour, d)) label.Placed = Fits(label);
  }
  return label.Placed;
}

bool SpansMeet(std::int32_t a1, std::int32_t a2, std::int32_t b1, std::int32_t b2) {
  return std::max(a1, b1) <= std::min(a2, b2);
}

void UpdateNeighboursAbove(TGraphLabel& label, TGraphLabel& placed) {
  if (SpansMeet(label.TextRect.Top, label.TextRect.Bottom, placed.TextRect.Top, placed.TextRect.Bottom)) {
    if (label.Anchor.X < placed.Anchor.X) {
      if (!label.RightNeighbour || label.RightNeighbour->TextRect.Left > placed.TextRect.Left) {
        label.RightNeighbour = &placed;
      }
    } else if (!label.LeftNeighbour || label.LeftNeighbour->TextRect.Right < placed.TextRect.Right) {
      label.LeftNeighbour = &placed;
    }
  }
  // The leader column of a placed label is kept free as well.
  const std::int32_t top = std::min(placed.DevAnchor.Y, placed.DevTextLevel);
  const std::int32_t bottom = std::max(placed.DevAnchor.Y, placed.DevTextLevel);
  if (SpansMeet(label.TextRect.Top, label.TextRect.Bottom, top, bottom)) {
    if (label.Anchor.X < placed.Anchor.X) {
      label.Limits.Right = std::min(label.Limits.Right, placed.DevAnchor.X - 2);
    } else {
      label.Limits.Left = std::max(label.Limits.Left, placed.DevAnchor.X + 2);
    }
  }
}

// ---- Tiers for rotated and centred texts ----

/// How many placement passes make room for texts stacked beyond the row before those still out are dropped.
constexpr std::int32_t kMaxTierPasses = 3;

bool OverlapsHorizontally(const TRect& a, const TRect& b) { return a.Left < b.Right && b.Left < a.Right; }

bool StrictlyInside(std::int32_t x, const TRect& r) { return r.Left < x && x < r.Right; }

/// A rotated or centred text that found no room in the row next to the plot climbs beyond the placed texts
/// under it, within its horizontal limits, on a column that its leader can rise through: no placed text
/// covers it. Columns nearer the anchor are tried first; the edges of the placed texts are the candidates.
bool PlaceInTier(TGraphLabel& label, const std::vector<TGraphLabel*>& list) {
  const std::int32_t width = label.TextRect.Right - label.TextRect.Left;
  const std::int32_t length = label.TextRect.Bottom - label.TextRect.Top;
  const std::int32_t x0 = label.DevAnchor.X;
  std::vector<const TRect*> placed;
  std::vector<std::int32_t> columns{x0};
  for (const TGraphLabel* other : list) {
    if (other == &label || !other->Placed || !other->IsTextLabel()) continue;
    placed.push_back(&other->TextRect);
    columns.push_back(other->TextRect.Left);
    columns.push_back(other->TextRect.Right);
  }
  std::stable_sort(columns.begin(), columns.end(),
                   [x0](std::int32_t a, std::int32_t b) { return std::abs(a - x0) < std::abs(b - x0); });
  for (const std::int32_t mx : columns) {
    const TRect span{mx - width / 2, 0, mx - width / 2 + width, 0};
    if (span.Left < label.Limits.Left || span.Right > label.Limits.Right) continue;
    if (std::any_of(placed.begin(), placed.end(), [mx](const TRect* r) { return StrictlyInside(mx, *r); })) continue;
    // The near edge goes beyond every placed text under the span, or stays where the row starts.
    std::int32_t nearEdge = label.Direction > 0 ? label.TextRect.Bottom : label.TextRect.Top;
    for (const TRect* r : placed) {
      if (!OverlapsHorizontally(span, *r)) continue;
      nearEdge = label.Direction > 0 ? std::min(nearEdge, r->Top) : std::max(nearEdge, r->Bottom);
    }
    label.TextRect = label.Direction > 0 ? TRect{span.Left, nearEdge - length, span.Right, nearEdge}
                                         : TRect{span.Left, nearEdge, span.Right, nearEdge + length};
    return label.Placed = true;
  }
  return false;
}

// ---- Texts beside their anchors ----

/// Bounds the walks along neighbour chains and the moves they start, so that labels at one x never loop.
constexpr std::int32_t kMaxChain = 4096;
constexpr std::int32_t kMaxMoveDepth = 256;

void ShiftTextUp(TGraphLabel& label, std::int32_t dy) {
  label.TextRect.Top -= dy;
  label.TextRect.Bottom -= dy;
}

TGraphLabel* Blocker(const TGraphLabel& label, bool up) {
  TGraphLabel* best = nullptr;
  std::int32_t nearest = label.Limits.Bottom - label.Limits.Top;
  for (TGraphLabel* first : {label.LeftNeighbour, label.RightNeighbour}) {
    const bool leftwards = first == label.LeftNeighbour;
    TGraphLabel* at = first;
    for (std::int32_t step = 0; at && step < kMaxChain; ++step) {
      if (at != &label && OverlapsHorizontally(at->TextRect, label.TextRect) &&
          (up ? at->TextRect.Top <= label.TextRect.Top : at->TextRect.Top >= label.TextRect.Top)) {
        const std::int32_t distance = std::abs(label.TextRect.Top - at->TextRect.Top);
        if (distance < nearest) {
          nearest = distance;
          best = at;
        }
      }
      at = leftwards ? at->LeftNeighbour : at->RightNeighbour;
      if (at && at->Key == first->Key) break;
    }
  }
  return best;
}

bool ChangeSides(TGraphLabel& label, std::int32_t d) {
  TRect& text = label.TextRect;
  const std::int32_t w = text.Right - text.Left;
  const std::int32_t h = (text.Bottom - text.Top) / 2;
  const bool onTheLeft = label.TextSide() < 0;
  TGraphLabel* other = onTheLeft ? label.RightNeighbour : label.LeftNeighbour;
  const TRect band = onTheLeft ? TRect{text.Right, text.Top, text.Right + w, text.Bottom}
                               : TRect{text.Left - w, text.Top, text.Left, text.Bottom};
  const bool inTheWay = other && OverlapsHorizontally(other->TextRect, band);
  if (onTheLeft ? label.DevAnchor.X + w > label.Limits.Right : label.DevAnchor.X - w < label.Limits.Left) return false;
  const std::int32_t height = text.Bottom - text.Top;
  if (label.Direction < 0) {
    if (inTheWay && other->TextRect.Bottom >= text.Top + d) return false;
    std::int32_t top = label.DevAnchor.Y + h;
    if (inTheWay) top = std::max(top, other->TextRect.Bottom);
    text.Top = top;
  } else {
    if (inTheWay && other->TextRect.Top <= text.Bottom - d) return false;
    std::int32_t bottom = label.DevAnchor.Y - h;
    if (inTheWay) bottom = std::min(bottom, other->TextRect.Top);
    text.Top = bottom - height;
  }
  text.Bottom = text.Top + height;
  ShiftText(label, onTheLeft ? w : -w);
  return true;
}

/// Moves the text up (or down) by d, moving the nearest text in its way first.
bool MoveText(TGraphLabel& label, std::int32_t d, bool up, std::int32_t depth = 0) {
  if (depth > kMaxMoveDepth) return false;
  TRect& text = label.TextRect;
  bool answer = d < 0 || (up ? text.Top - d >= label.Limits.Top : text.Bottom + d <= label.Limits.Bottom);
  TGraphLabel* blocker = Blocker(label, up);
  if (answer && blocker) {
    const std::int32_t gap = up ? text.Top - blocker->TextRect.Bottom : blocker->TextRect.Top - text.Bottom;
    answer = MoveText(*blocker, d - gap, up, depth + 1);
  }
  if (answer && d >= 0) {
    const std::int32_t half = (text.Bottom - text.Top) / 2;
    const bool drifted = up ? label.DevAnchor.Y - half > text.Bottom : label.DevAnchor.Y + half < text.Top;
    if (blocker || !drifted || !ChangeSides(label, d)) ShiftTextUp(label, up ? d : -d);
  }
  return answer;
}

bool CheckVertically(TGraphLabel& label) { return MoveText(label, 0, label.Direction > 0); }

bool Settle(TGraphLabel& label, TGraphLabel* neighbour) {
  if (!neighbour) return CheckVertically(label);
  TRect& text = label.TextRect;
  const TRect& theirs = neighbour->TextRect;
  const bool up = label.Direction > 0;
  if (neighbour->TextSide() == label.TextSide()) {
    if (OverlapsHorizontally(text, theirs)) {
      const std::int32_t height = text.Bottom - text.Top;
      text.Top = up ? theirs.Top - height : theirs.Bottom;
      text.Bottom = text.Top + height;
      if (text.Top < label.Limits.Top || text.Bottom > label.Limits.Bottom) return false;
      TGraphLabel* other = neighbour == label.LeftNeighbour ? label.RightNeighbour : label.LeftNeighbour;
      if (other && OverlapsHorizontally(other->TextRect, text)) {
        const std::int32_t d = up ? other->TextRect.Bottom - text.Top : text.Bottom - other->TextRect.Top;
        if (!MoveText(*other, d, up)) return false;
      }
    }
    return CheckVertically(label);
  }
  const std::int32_t theirAnchor = neighbour->DevAnchor.X;
  if (text.Left <= theirAnchor && theirAnchor <= text.Right) return false;
  if (label.DevAnchor.X >= theirs.Left && label.DevAnchor.X <= theirs.Right) return false;
  if (OverlapsHorizontally(text, theirs)) {
    if (up && text.Top <= theirs.Bottom && !MoveText(*neighbour, theirs.Bottom - text.Top, true)) return false;
    if (!up && text.Bottom >= theirs.Top && !MoveText(*neighbour, text.Bottom - theirs.Top, false)) return false;
  }
  return CheckVertically(label);
}

bool WithinHorizontally(const TGraphLabel& label) {
  return label.TextRect.Left >= label.Limits.Left && label.TextRect.Right <= label.Limits.Right;
}

/// A text beside its anchor, tried on its side first and then on the other, stacked on the texts in its way.
bool PlaceBeside(TGraphLabel& label) {
  if (!label.IsTextLabel()) return label.Placed = true;
  const std::int32_t width = label.TextRect.Right - label.TextRect.Left;
  if (label.Limits.Left > label.TextRect.Left) ShiftText(label, width);
  if (!WithinHorizontally(label)) return label.Placed = false;
  const TRect saved = label.TextRect;
  label.Placed = Settle(label, label.TextSide() < 0 ? label.LeftNeighbour : label.RightNeighbour);
  if (!label.Placed) {
    label.TextRect = saved;
    ShiftText(label, -label.TextSide() * width);
    label.Placed =
        WithinHorizontally(label) && Settle(label, label.TextSide() < 0 ? label.LeftNeighbour : label.RightNeighbour);
  }
  return label.Placed;
}

void UpdateNeighboursBeside(TGraphLabel& label, TGraphLabel& placed) {
  if (placed.Anchor.X <= label.Anchor.X) {
    if (!label.LeftNeighbour || label.LeftNeighbour->Anchor.X < placed.Anchor.X) label.LeftNeighbour = &placed;
  } else if (!label.RightNeighbour || label.RightNeighbour->Anchor.X > placed.Anchor.X) {
    label.RightNeighbour = &placed;
  }
}

}  // namespace

TGraphLabelList::TGraphLabelList(const TGraphLabelList& source)
    : TBaseObject(), Flags(source.Flags), Regions(std::make_unique<TGrRegionList>(*source.Regions)) {
  for (const auto& label : source.Labels) {
    auto copy = std::make_unique<TGraphLabel>(*label);
    copy->DevPeak = {0, 0};
    copy->LeftNeighbour = nullptr;
    copy->RightNeighbour = nullptr;
    copy->UpdateDirection();
    Insert(std::move(copy));
  }
}

void TGraphLabelList::Insert(std::unique_ptr<TGraphLabel> label) {
  InsertByHeight(label->Direction > 0 ? up_ : down_, label.get());
  // Equal keys go before the labels already there, as a sorted insert does.
  const auto at = std::lower_bound(Labels.begin(), Labels.end(), label->Key,
                                   [](const auto& other, std::int32_t key) { return other->Key < key; });
  Labels.insert(at, std::move(label));
}

std::unique_ptr<TGraphLabelList> TGraphLabelList::Load(TBaseStream& stream) {
  auto list = std::make_unique<TGraphLabelList>();
  const std::uint8_t version = stream.ReadByte();
  list->Flags = stream.ReadWord();
  const std::int32_t count = stream.ReadSmallInt();
  // A label takes at least 29 bytes, so a count beyond what is left is damage, not a long list.
  if (!stream.IsOK() || count < 0 || count > stream.Remaining() / 29) {
    throw EFail("The peak labels of the spectrum cannot be read");
  }
  for (std::int32_t i = 0; i < count; ++i) {
    auto label = TGraphLabel::Load(stream);
    list->storedOrder_.push_back(label.get());
    list->Insert(std::move(label));
  }
  if (version != 0) list->Regions = TGrRegionList::Load(stream);
  return list;
}

void TGraphLabelList::Store(TBaseStream& stream) const {
  if (Labels.size() > kMaxStored) throw EFail("A spectrum with more than 32767 peak labels cannot be stored");
  stream.WriteByte(kListVersion);
  stream.WriteWord(Flags);
  stream.WriteSmallInt(static_cast<std::int16_t>(Labels.size()));
  storedOrder_.clear();
  for (const auto& label : Labels) {
    label->Store(stream);
    storedOrder_.push_back(label.get());
  }
  Regions->Store(stream);
}

void TGraphLabelList::StoreStyleIndices(TBaseStream& stream) const {
  for (const TGraphLabel* label : storedOrder_) stream.WriteSmallInt(static_cast<std::int16_t>(label->StyleIndex));
  storedOrder_.clear();
}

void TGraphLabelList::LoadStyleIndices(TBaseStream& stream) {
  for (TGraphLabel* label : storedOrder_) label->StyleIndex = stream.ReadSmallInt();
  storedOrder_.clear();
}

bool TGraphLabelList::HasStyledLabels() const {
  return std::any_of(Labels.begin(), Labels.end(), [](const auto& label) { return label->StyleIndex != -1; });
}

void TGraphLabelList::StoreRegionSides(TBaseStream& stream) const {
  stream.WriteByte(0);
  for (const auto& region : Regions->Regions) stream.WriteBool(region->Above);
}

void TGraphLabelList::LoadRegionSides(TBaseStream& stream) {
  stream.ReadByte();
  for (const auto& region : Regions->Regions) {
    const bool above = stream.ReadBool();
    if (stream.IsOK()) region->Above = above;
  }
}

std::int32_t TGraphLabelList::SpanLimit(std::int32_t x1, std::int32_t x2, bool above) const {
  const TRect area = RRectToRect(LabelArea);
  const TRect band{x1, area.Top, x2, area.Bottom};
  std::optional<TRect> hit;
  for (const auto& label : Labels) {
    if (!label->Placed) continue;
    const TRect text = OrderedRectCopy(label->TextRect);
    if (IntersectRect(text, band).IsEmpty()) continue;
    hit = hit ? UnionRect(*hit, text) : text;
  }
  if (!hit) return RoundSingleClamped(above ? LabelArea.Bottom : LabelArea.Top);
  return above ? hit->Top : hit->Bottom;
}

void TGraphLabelList::SetFlags(std::uint16_t flags) {
  Flags = flags;
  for (const auto& label : Labels) {
    label->Flags = flags;
    label->Anchor = label->Peak;
    label->UpdateDirection();
    label->ResetLayout();
  }
}

TGraphLabel& TGraphLabelList::Add(TRPoint peak, float height, std::string text) {
  auto label = std::make_unique<TGraphLabel>();
  label->Flags = Flags;
  label->Peak = peak;
  label->Anchor = peak;
  label->Height = height;
  // The sign of the text level against the anchor gives the side of the text: the peak itself means up.
  label->TextLevel = height < 0 ? peak.Y - 1.0f : peak.Y;
  label->Text = std::move(text);
  label->Key = RoundSingleClamped(peak.X * 1000.0f);
  label->UpdateDirection();
  TGraphLabel& added = *label;
  Insert(std::move(label));
  return added;
}

void TGraphLabelList::MapAndLayOut(const TRRect& plot, const TFontStyle& font) {
  TRPoint scale, offset;
  CalcRRectMapping(kViewFrame, plot, scale, offset);
  for (const auto& label : Labels) {
    label->Map(scale, offset);
    label->Layout(LabelArea, font);
  }
}

void TGraphLabelList::Resolve(std::vector<TGraphLabel*>& list) const {
  const std::uint8_t placement = (Flags >> 4) & 0x0F;
  const bool above = placement == 1 || placement == 3;
  for (TGraphLabel* label : list) {
    if (label->Shown() == 0 || !(above ? PlaceAbove(*label) : PlaceBeside(*label))) continue;
    for (TGraphLabel* other : list) {
      if (other == label) continue;
      if (above) {
        UpdateNeighboursAbove(*other, *label);
      } else {
        UpdateNeighboursBeside(*other, *label);
      }
    }
  }
  // The row is complete: the texts left out climb beyond it, tallest peaks first.
  if (!above) return;
  for (TGraphLabel* label : list) {
    if (label->Shown() != 0 && label->IsTextLabel() && !label->Placed) PlaceInTier(*label, list);
  }
}

std::pair<std::int32_t, std::int32_t> TGraphLabelList::Overhang(bool placedOnly) const {
  std::int32_t dTop = 0, dBottom = 0;
  for (const auto& label : Labels) {
    if (placedOnly && !label->Placed) continue;
    dTop = std::max(dTop, RoundSingleClamped(LabelArea.Top - static_cast<float>(label->TextRect.Top)));
    dBottom = std::max(dBottom, RoundSingleClamped(static_cast<float>(label->TextRect.Bottom) - LabelArea.Bottom));
  }
  return {dTop, dBottom};
}

void TGraphLabelList::MakeRoomForTiers(TRRect& r, const TFontStyle& font) {
  const float least = (LabelArea.Bottom - LabelArea.Top) / 3.0f;
  for (std::int32_t pass = 0; pass < kMaxTierPasses; ++pass) {
    const auto [dTop, dBottom] = Overhang(true);
    if (dTop == 0 && dBottom == 0) return;
    TRRect smaller = r;
    smaller.Top += static_cast<float>(dTop);
    smaller.Bottom -= static_cast<float>(dBottom);
    if (smaller.Bottom - smaller.Top <= least) break;
    r = smaller;
    MapAndLayOut(r, font);
    Resolve(up_);
    Resolve(down_);
  }
  // A text that still reaches beyond the area shows its tick mark only.
  const TRect area = RRectToRect(LabelArea);
  for (const auto& label : Labels) {
    if (label->Placed && (label->TextRect.Top < area.Top || label->TextRect.Bottom > area.Bottom)) {
      label->Placed = false;
    }
  }
}

void TGraphLabelList::LayOutLabels(TRRect& r, const TFontStyle& font) {
  LabelsFit = false;
  for (std::int32_t pass = 0; pass < kMaxShrinkPasses; ++pass) {
    MapAndLayOut(r, font);
    const auto [dTop, dBottom] = Overhang(false);
    r.Top += static_cast<float>(dTop);
    r.Bottom -= static_cast<float>(dBottom);
    if (dTop == 0 && dBottom == 0) break;
  }
  LabelsFit = (r.Bottom - r.Top) > (LabelArea.Bottom - LabelArea.Top) / 3.0f;
  if (LabelsFit) {
    Resolve(up_);
    Resolve(down_);
    MakeRoomForTiers(r, font);
  } else {
    // No room for the texts: the plot keeps the whole area and every label shows its tick mark only.
    r = LabelArea;
    MapAndLayOut(r, font);
  }
}

std::pair<std::int32_t, std::int32_t> TGraphLabelList::FreeRoom(const TRRect& area, const TFontStyle& font) {
  const std::int32_t height = RoundSingleClamped(area.Bottom - area.Top);
  std::int32_t top = height, bottom = height;
  MapAndLayOut(area, font);
  Resolve(up_);
  Resolve(down_);
  for (const auto& label : Labels) {
    top = std::min(top, RoundSingleClamped(static_cast<float>(label->TextRect.Top) - area.Top));
    bottom = std::min(bottom, RoundSingleClamped(area.Bottom - static_cast<float>(label->TextRect.Bottom)));
  }
  TRPoint scale, offset;
  CalcRRectMapping(kViewFrame, area, scale, offset);
  for (const auto& region : Regions->Regions) {
    if (region->Hidden) continue;
    region->Map(scale, offset);
    top = std::min(top, RoundSingleClamped(static_cast<float>(region->DevLevel) - area.Top));
    bottom = std::min(bottom, RoundSingleClamped(area.Bottom - static_cast<float>(region->DevLevel)));
  }
  return {top, bottom};
}

void TGraphLabelList::Layout(TRRect& plot, const TFontStyle* font) {
  // A hidden list hides its marked regions too.
  if (!font || (Flags & 0x0F) == 0) return;
  const bool regions = !Regions->Regions.empty();
  const TRRect saved = plot;
  float topMargin = 0, bottomMargin = 0;
  std::pair<std::int32_t, std::int32_t> room{0, 0};
  // The regions take room at the edges and stack clear of the labels. Whenever their boxes still reach beyond
  // the rectangle, the layout runs again with that much more room at the edges: a box beyond it would not be
  // drawn at all. Labels at their own levels climb as the plot shrinks, so one more run is not always enough.
  for (std::int32_t pass = 0; pass < kMaxRegionPasses; ++pass) {
    const bool first = pass == 0;
    TRRect r = saved;
    Regions->ReserveMargins(r, font, 2.0f, bottomMargin, topMargin);
    LabelArea = r;
    if (regions) {
      const auto previous = room;
      room = FreeRoom(LabelArea, *font);
      if (first) {
        room = FreeRoom(LabelArea, *font);
      } else {
        // Room that the labels lost to the grown margins is taken from the label area as well, unless that
        // would leave it less than half the plot.
        const TRRect keep = LabelArea;
        if (topMargin != 0 && previous.first - room.first > 0) {
          LabelArea.Top += static_cast<float>(previous.first - room.first);
        }
        if (bottomMargin != 0 && previous.second - room.second > 0) {
          LabelArea.Bottom -= static_cast<float>(previous.second - room.second);
        }
        if ((saved.Bottom - saved.Top) / 2.0f > LabelArea.Bottom - LabelArea.Top) LabelArea = keep;
      }
    }
    r = LabelArea;
    LayOutLabels(r, *font);
    PlotRect = r;
    if (!regions) break;
    bool changed = false;
    float beyondTop = 0, beyondBottom = 0;
    Regions->MapAll(r, *font);
    Regions->Stack(*this, *font, changed, beyondBottom, beyondTop);
    if (!changed) break;
    topMargin += beyondTop;
    bottomMargin += beyondBottom;
  }
  plot = PlotRect;
}

void TGraphLabelList::Paint(TGraphPort& port, const std::function<void(std::int32_t)>& selectStyle) const {
  if ((Flags & 0x0F) == 0) return;
  const TRect clip = RRectToRect(PlotRect);
  Regions->Paint(port, clip);
  TRotationPort* turned = TurningPort(port);
  const TGrPenInfo pen = port.Pen().Info();
  const TGrFontInfo font = port.Font().Info();
  bool styled = false;
  for (const auto& label : Labels) {
    if (selectStyle && label->StyleIndex != -1) {
      selectStyle(label->StyleIndex);
      port.Pen().SetColor(port.Font().Info().Color);
      styled = true;
    } else if (styled) {
      port.Pen().SetInfo(pen);
      port.Font().SetInfo(font);
      styled = false;
    }
    if (label->Shown() == 0) continue;
    const std::int32_t q = port.FontMetrics().Height / 4;
    const std::int32_t aveChar = port.FontMetrics().AveCharWidth;
    const TPoint peak = label->DevPeak;
    if (label->ShowsTick() || !label->Placed) {
      if (label->Height < 0) {
        if (clip.Bottom >= peak.Y && peak.Y + q >= clip.Top) {
          port.Line(peak.X, peak.Y + q, peak.X, std::min(peak.Y + 3 * q, clip.Bottom));
        }
      } else if (peak.Y - q >= clip.Top && clip.Bottom >= peak.Y) {
        port.Line(peak.X, peak.Y - q, peak.X, std::max(peak.Y - 3 * q, clip.Top));
      }
    }
    if (!label->Placed || !label->IsTextLabel()) continue;
    const std::int32_t d = label->Direction;
    const TRect& text = label->TextRect;
    const std::int32_t x0 = label->DevAnchor.X;
    const std::int32_t y0 = label->DevAnchor.Y;
    const std::int32_t mx = (text.Left + text.Right) / 2;
    switch (label->Placement()) {
      case 1: {
        const std::int32_t ox = d < 1 ? text.Right : text.Left;
        const std::int32_t oy = d >= 1 ? text.Bottom - d : text.Top;
        const TPoint leader[] = {{x0, y0 - d * q}, {x0, y0 - 2 * d * q}, {mx, y0 - 3 * d * q}, {mx, oy}};
        port.Polyline(leader);
        // A turned spectrum keeps its labels readable: the text is set the right way up in its turned box.
        if (turned) {
          turned->UprightTextInRect(text, label->Text);
          break;
        }
        port.Font().SetEscapement(d * 900);
        port.TextOut(ox, oy - d, label->Text);
        port.Font().SetEscapement(0);
        break;
      }
      case 2: {
        const std::int32_t side = label->TextSide();
        const std::int32_t my = (text.Top + text.Bottom) / 2;
        const TPoint leader[] = {{x0, y0 - d * q}, {x0, my}, {x0 + side * aveChar, my}};
        port.Polyline(leader);
        if (turned) {
          turned->UprightTextInRect(text, label->Text);
        } else {
          port.TextInRect(text, label->Text, side > 0 ? 0x32 : 0x31);
        }
        break;
      }
      case 3: {
        const std::int32_t oy = d > 0 ? text.Bottom - d : text.Top;
        const TPoint leader[] = {{x0, y0 - d * q}, {x0, y0 - 2 * d * q}, {mx, y0 - 3 * d * q}, {mx, oy}};
        port.Polyline(leader);
        ReadableTextInRect(port, text, label->Text);
        break;
      }
      default:
        break;
    }
  }
  if (styled) {
    port.Pen().SetInfo(pen);
    port.Font().SetInfo(font);
  }
  port.Font().SetEscapement(0);
}

}  // namespace ventrolo
