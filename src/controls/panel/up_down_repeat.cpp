#include "controls/panel/up_down_repeat.h"

namespace ventrolo {

namespace {
int StepOf(TUpDownHalf half) { return half == TUpDownHalf::Up ? 1 : half == TUpDownHalf::Down ? -1 : 0; }
}  // namespace

int TUpDownRepeat::Press(TUpDownHalf half, std::uint32_t nowMs, bool buddyEnabled) {
  if (!buddyEnabled || half == TUpDownHalf::None) return 0;
  // A second press of a double click steps again but keeps the repeat's clock.
  if (held_ == TUpDownHalf::None) {
    startMs_ = nowMs;
    fast_ = false;
  }
  held_ = half;
  return StepOf(half);
}

int TUpDownRepeat::Tick(std::uint32_t nowMs) {
  if (held_ == TUpDownHalf::None) return 0;
  if (!fast_ && nowMs - startMs_ > kRepeatFastAfterMs) fast_ = true;
  return StepOf(held_);
}

void TUpDownRepeat::Release() {
  held_ = TUpDownHalf::None;
  fast_ = false;
  startMs_ = 0;
}

int TUpDownRepeat::PeriodMs() const {
  if (held_ == TUpDownHalf::None) return 0;
  return fast_ ? kRepeatFastPeriodMs : kRepeatSlowPeriodMs;
}

}  // namespace ventrolo
