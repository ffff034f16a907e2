#include "document/pages/style_carry.h"

#include "document/pages/picture.h"

namespace ventrolo {

TStyleCarry::~TStyleCarry() {
  for (const auto& [source, held] : held_) target_->ReleaseStyle(held);
}

TGraphStyle* TStyleCarry::Take(const TGraphStyle& style) {
  if (const auto found = held_.find(&style); found != held_.end()) {
    ++found->second->RefCount;
    return found->second;
  }
  if (target_ == nullptr) return nullptr;
  TGraphStyle* held = target_->AddStyle(style);
  if (held != nullptr) {
    ++held->RefCount;
    held_.emplace(&style, held);
  }
  return held;
}

}  // namespace ventrolo
