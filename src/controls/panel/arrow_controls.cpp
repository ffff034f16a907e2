#include "controls/panel/arrow_controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/resources.h"
#include "controls/panel/panel_strings.h"

namespace ventrolo {

namespace {
/// The shaft's height along the bottom edge.
constexpr int kShaftHeight = 2;

std::int32_t CellsOf(int pixels) {
  const auto cells = static_cast<std::int32_t>(std::lround(static_cast<double>(pixels) / kHeadGridStep));
  return std::clamp(cells, 0, kMaxHeadCells);
}
}  // namespace

TArrowBodyCombo::TArrowBodyCombo(bool allowNone, bool allowMixed, std::int32_t mixedBody)
    : allowNone_(allowNone), allowMixed_(allowMixed), mixedBody_(mixedBody) {
  if (allowMixed_) items_.push_back({0, true, LoadResStr(kIdsMixedValue)});
  if (allowNone_) items_.push_back({0, false, LoadResStr(kIdsNoArrowBody)});
  for (std::int32_t points = 1; points <= kWidestArrowBody; ++points) {
    items_.push_back({points, false, std::to_string(points) + " pt"});
  }
}

std::vector<std::string> TArrowBodyCombo::EntryTexts() const {
  std::vector<std::string> texts;
  for (const TArrowBodyItem& item : items_) texts.push_back(item.text);
  return texts;
}

int TArrowBodyCombo::SetBody(std::int32_t& body) const {
  if (allowMixed_ && body == mixedBody_) return 0;
  body = std::clamp(body, 0, kWidestArrowBody);
  if (!allowNone_ && body < 1) body = 1;
  return body + (allowMixed_ ? 1 : 0) - (allowNone_ ? 0 : 1);
}

void TArrowBodyCombo::GetBody(int selected, std::int32_t& body) const {
  if (selected < 0 || selected >= static_cast<int>(items_.size())) return;
  if (allowMixed_ && selected == 0) {
    body = mixedBody_;
    return;
  }
  body = selected - (allowMixed_ ? 1 : 0) + (allowNone_ ? 0 : 1);
}

bool THeadsSizeControl::SetHeads(std::int32_t length, std::int32_t width) {
  if (length == length_ && width == width_) return false;
  length_ = length;
  width_ = width;
  return true;
}

void THeadsSizeControl::PointToCells(const TRect& client, TPoint point, std::int32_t& length, std::int32_t& width) {
  length = CellsOf(point.X - client.Left);
  width = CellsOf(client.Bottom - point.Y);
}

THeadPicture THeadsSizeControl::Picture(const TRect& client) const {
  const std::int32_t l = client.Left;
  const std::int32_t r = client.Right;
  const std::int32_t b = client.Bottom;
  const std::int32_t back = l + length_ * kHeadGridStep;
  const std::int32_t shaftTop = b - kShaftHeight;
  const std::int32_t barb = width_ == 0 ? shaftTop : b - width_ * kHeadGridStep;
  THeadPicture picture;
  picture.outline = {{l, b}, {back, barb}, {back, shaftTop}, {r, shaftTop}, {r, b}, {l, b}};
  for (std::int32_t i = 0; i <= r / kHeadGridStep; ++i) {
    for (std::int32_t j = 0; j <= b / kHeadGridStep; ++j)
      picture.dots.push_back({i * kHeadGridStep, b - j * kHeadGridStep});
  }
  return picture;
}

void THeadsSizeControl::Press(const TRect& client, TPoint point) {
  if (dragging_) return;
  PointToCells(client, point, length_, width_);
  dragging_ = true;
}

bool THeadsSizeControl::Move(const TRect& client, TPoint point) {
  if (!dragging_) return false;
  PointToCells(client, point, length_, width_);
  return true;
}

bool THeadsSizeControl::Release() { return std::exchange(dragging_, false); }

}  // namespace ventrolo
