// Bits of a window's style word. The general bits describe every window; the low bits mean something
// different for each kind of control. The values are those that stored dialog templates carry.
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

// Push buttons, check boxes, radio buttons, group boxes.
inline constexpr Style kBsPushButton = 0x0000;
inline constexpr Style kBsDefPushButton = 0x0001;
inline constexpr Style kBsCheckBox = 0x0002;
inline constexpr Style kBsAutoCheckBox = 0x0003;
inline constexpr Style kBsRadioButton = 0x0004;
inline constexpr Style k3State = 0x0005;
inline constexpr Style kBsAuto3State = 0x0006;
inline constexpr Style kBsGroupBox = 0x0007;
inline constexpr Style kBsAutoRadioButton = 0x0009;
inline constexpr Style kBsTypeMask = 0x000F;

// Edits and memos.
inline constexpr Style kEsMultiLine = 0x0004;
inline constexpr Style kEsUpperCase = 0x0008;
inline constexpr Style kEsLowerCase = 0x0010;
inline constexpr Style kEsPassword = 0x0020;
inline constexpr Style kEsAutoVScroll = 0x0040;
inline constexpr Style kEsAutoHScroll = 0x0080;
inline constexpr Style kEsNoHideSelection = 0x0100;
inline constexpr Style kEsOemConvert = 0x0400;
inline constexpr Style kEsReadOnly = 0x0800;
inline constexpr Style kEsWantReturn = 0x1000;

// List boxes.
inline constexpr Style kLbsSort = 0x0002;
inline constexpr Style kLbsMultipleSelection = 0x0008;
inline constexpr Style kLbsOwnerDrawFixed = 0x0010;
inline constexpr Style kLbsOwnerDrawVariable = 0x0020;
inline constexpr Style kLbsUseTabStops = 0x0080;
inline constexpr Style kLbsNoIntegralHeight = 0x0100;
inline constexpr Style kLbsMultiColumn = 0x0200;
inline constexpr Style kLbsExtendedSelection = 0x0800;

// Combo boxes.
inline constexpr Style kCbsSimple = 0x0001;
inline constexpr Style kCbsDropDown = 0x0002;
inline constexpr Style kCbsDropDownList = 0x0003;
inline constexpr Style kCbsKindMask = 0x0003;
inline constexpr Style kCbsOwnerDrawFixed = 0x0010;
inline constexpr Style kCbsOwnerDrawVariable = 0x0020;
inline constexpr Style kCbsSort = 0x0100;
inline constexpr Style kCbsUpperCase = 0x2000;
inline constexpr Style kCbsLowerCase = 0x4000;

// Scroll bars.
inline constexpr Style kSbsVertical = 0x0001;

// Static texts.
inline constexpr Style kSsLeft = 0x0000;
inline constexpr Style kSsCenter = 0x0001;
inline constexpr Style kSsRight = 0x0002;
inline constexpr Style kSsBlackRect = 0x0004;
inline constexpr Style kSsGrayRect = 0x0005;
inline constexpr Style kSsWhiteRect = 0x0006;
inline constexpr Style kSsKindMask = 0x000F;
inline constexpr Style kSsNoPrefix = 0x0080;

}  // namespace ventrolo::ui
