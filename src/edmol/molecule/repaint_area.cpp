#include "edmol/molecule/repaint_area.h"

namespace ventrolo {

namespace {

TRepaintCollector*& Current() {
  static TRepaintCollector* current = nullptr;
  return current;
}

}  // namespace

TRepaintCollector::TRepaintCollector() : into_(&own_), outer_(Current()) {
  ResetBounds(own_);
  Current() = this;
}

TRepaintCollector::TRepaintCollector(TRect& into) : into_(&into), outer_(Current()) { Current() = this; }

TRepaintCollector::~TRepaintCollector() {
  Current() = outer_;
  if (outer_ != nullptr) *outer_->into_ = UnionRect(*outer_->into_, *into_);
}

void ReportRepaint(const TRect& rect) {
  if (TRepaintCollector* collector = Current()) *collector->into_ = UnionRect(*collector->into_, rect);
}

void ReportRepaintBounds(const TRect& rect) {
  if (TRepaintCollector* collector = Current()) UnionRectangles(*collector->into_, rect);
}

}  // namespace ventrolo
