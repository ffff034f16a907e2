// Bits of a window's style word: its frame, visibility and place in the tab order. What a control shows
// beyond that is in its control options. The values are those that stored dialog templates carry.
#pragma once

#include <cstdint>

namespace ventrolo::ui {

using Style = std::uint32_t;

inline constexpr Style kWsPopup = 0x80000000;
inline constexpr Style kWsChild = 0x40000000;
inline constexpr Style kWsMinimize = 0x20000000;
inline constexpr Style kWsVisible = 0x10000000;
inline constexpr Style kWsDisabled = 0x08000000;
inline constexpr Style kWsClipSiblings = 0x04000000;
inline constexpr Style kWsClipChildren = 0x02000000;
inline constexpr Style kWsMaximize = 0x01000000;
inline constexpr Style kWsCaption = 0x00C00000;
inline constexpr Style kWsBorder = 0x00800000;
inline constexpr Style kWsDialogFrame = 0x00400000;
inline constexpr Style kWsVScroll = 0x00200000;
inline constexpr Style kWsHScroll = 0x00100000;
inline constexpr Style kWsSysMenu = 0x00080000;
inline constexpr Style kWsThickFrame = 0x00040000;
inline constexpr Style kWsGroup = 0x00020000;
inline constexpr Style kWsTabStop = 0x00010000;
inline constexpr Style kWsMinimizeBox = 0x00020000;
inline constexpr Style kWsMaximizeBox = 0x00010000;
inline constexpr Style kWsOverlappedWindow = 0x00CF0000;

// Class styles of a window class record.
inline constexpr Style kClassVRedraw = 0x0001;
inline constexpr Style kClassHRedraw = 0x0002;
inline constexpr Style kClassDoubleClicks = 0x0008;

}  // namespace ventrolo::ui
