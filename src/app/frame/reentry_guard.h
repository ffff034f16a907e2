// A flag that is set for the life of a scope and cleared when the scope ends, also by an exception: the
// re-entry guards of the frame's handlers, which nested message loops may enter again.
#pragma once

namespace ventrolo {

class TReentryGuard {
 public:
  explicit TReentryGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~TReentryGuard() { flag_ = false; }
  TReentryGuard(const TReentryGuard&) = delete;
  TReentryGuard& operator=(const TReentryGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace ventrolo
