// The record that style editing hands to every selected object: a pen, brush or font record, or the
// record of another style kind. Objects take the record type that their style kind uses and ignore any
// other, so that a caller can pass one record to a mixed selection.
#pragma once

#include <any>

namespace ventrolo {

class TStyleRecordRef {
 public:
  template <typename R>
  explicit TStyleRecordRef(R& record) : record_(&record) {}

  /// The record when it is an R, else null.
  template <typename R>
  R* Get() const {
    R* const* record = std::any_cast<R*>(&record_);
    return record ? *record : nullptr;
  }

 private:
  std::any record_;
};

}  // namespace ventrolo
