#include "editor/core/lasso.h"

#include <span>

#include "base/polygons.h"

namespace ventrolo {

namespace {
constexpr std::size_t kLassoInitialPoints = 50;
}

void TBaseLasso::StartLasso() {
  points_.clear();
  points_.reserve(kLassoInitialPoints);
  hasPoints_ = true;
  active_ = true;
  count_ = 0;
}

void TBaseLasso::StopLasso() {
  points_.clear();
  points_.shrink_to_fit();
  hasPoints_ = false;
  active_ = false;
  count_ = 0;
}

void TBaseLasso::AddPoint(const TPoint&) {}

bool TBaseLasso::ContainsPoint(const TPoint& p) const {
  if (!hasPoints_ || count_ == 0) return false;
  return PtInPolygon(p, std::span<const TPoint>(points_.data(), static_cast<std::size_t>(count_)));
}

bool TBaseLasso::ContainsRect(const TRect& r) const {
  if (!hasPoints_) return false;
  const TPoint corners[] = {{r.Left, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}, {r.Right, r.Top}};
  for (const TPoint& corner : corners) {
    if (!ContainsPoint(corner)) return false;
  }
  return true;
}

void TLasso::AddPoint(const TPoint& p) {
  if (!hasPoints_ || count_ >= kLassoPointLimit) return;
  if (count_ == 0) first_ = p;
  // The closing point stands behind the last one counted; the next point takes its place.
  points_.resize(static_cast<std::size_t>(count_));
  points_.push_back(p);
  ++count_;
  points_.push_back(first_);
}

}  // namespace ventrolo
