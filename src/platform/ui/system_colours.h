// The desktop's colours by their classic index (window, button face, highlight, ...), taken from the
// widgets' palette, and the brush handles that stand for them in a window-class record.
#pragma once

#include <cstdint>
#include <optional>

namespace ventrolo::ui {

inline constexpr int kSystemColourCount = 50;
inline constexpr int kColourWindow = 5;
inline constexpr int kColourWindowText = 8;
inline constexpr int kColourHighlight = 13;
inline constexpr int kColourButtonFace = 15;
inline constexpr int kColourButtonShadow = 16;
inline constexpr int kColourGrayText = 17;
inline constexpr int kColourButtonText = 18;
inline constexpr int kColourButtonHighlight = 20;

/// 0xRRGGBB, or nothing for an index that has no colour.
std::optional<std::uint32_t> SystemColour(int index);
/// The brush handle of a system colour; 0 for an index without one. Handles lie above 50, so that they
/// never read as a colour index + 1.
std::uintptr_t SystemColourBrush(int index);
/// The index whose brush the handle is; nothing for another handle.
std::optional<int> SystemColourOfBrush(std::uintptr_t brush);

}  // namespace ventrolo::ui
