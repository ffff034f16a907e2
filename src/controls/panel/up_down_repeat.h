// The up-down button beside a value edit: a press on its upper or lower half steps once at once and then
// repeats while the button is held, every 160 ms and after 1.5 s every 100 ms. The window only tells it of
// presses, releases and timer ticks, and starts or stops its timer at the period it answers.
#pragma once

#include <cstdint>

namespace ventrolo {

inline constexpr int kRepeatSlowPeriodMs = 160;
inline constexpr int kRepeatFastPeriodMs = 100;
inline constexpr std::uint32_t kRepeatFastAfterMs = 1500;

enum class TUpDownHalf : std::uint8_t { None, Up, Down };

class TUpDownRepeat {
 public:
  /// The step to take now: +1, -1, or 0 while the edit is disabled (then nothing starts).
  int Press(TUpDownHalf half, std::uint32_t nowMs, bool buddyEnabled);
  /// The step of one timer tick; 0 when nothing is held.
  int Tick(std::uint32_t nowMs);
  /// Stops the repeat and lets the button go, whatever the edit's state.
  void Release();

  bool Held() const { return held_ != TUpDownHalf::None; }
  TUpDownHalf HeldHalf() const { return held_; }
  /// The button holds the pointer capture from the press to the release.
  bool Captured() const { return Held(); }
  /// The timer's period while held; 0 when no timer should run.
  int PeriodMs() const;

 private:
  TUpDownHalf held_ = TUpDownHalf::None;
  std::uint32_t startMs_ = 0;
  bool fast_ = false;
};

}  // namespace ventrolo
