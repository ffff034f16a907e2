// The lasso: a free-hand outline in page units that selects what it encloses. The stored outline always
// ends with its first point, so it is closed whatever the user drew.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"

namespace ventrolo {

/// Points beyond this many are dropped.
inline constexpr std::int32_t kLassoPointLimit = 8188;

class TBaseLasso : public TBaseObject {
 public:
  void StartLasso();
  void StopLasso();
  /// Nothing in the base class.
  virtual void AddPoint(const TPoint& p);
  bool ContainsPoint(const TPoint& p) const;
  /// All four corners inside.
  bool ContainsRect(const TRect& r) const;

  bool Active() const { return active_; }
  std::int32_t Count() const { return count_; }
  /// The outline with its closing point; empty while no lasso runs.
  const std::vector<TPoint>& Points() const { return points_; }

 protected:
  std::vector<TPoint> points_;
  bool hasPoints_ = false;
  bool active_ = false;
  TPoint first_{0, 0};
  std::int32_t count_ = 0;
};

class TLasso : public TBaseLasso {
 public:
  void AddPoint(const TPoint& p) override;
};

}  // namespace ventrolo
