// The handle of a window: a number into the layer's own table of windows, never reused within a run.
#pragma once

#include <compare>
#include <cstdint>

namespace ventrolo::ui {

class WindowHandle {
 public:
  constexpr WindowHandle() = default;
  constexpr explicit WindowHandle(std::uint32_t value) : value_(value) {}

  constexpr std::uint32_t Value() const { return value_; }
  constexpr explicit operator bool() const { return value_ != 0; }
  constexpr bool operator==(const WindowHandle&) const = default;
  constexpr auto operator<=>(const WindowHandle&) const = default;

 private:
  std::uint32_t value_ = 0;
};

}  // namespace ventrolo::ui
