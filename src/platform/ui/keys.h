// The virtual key codes of key events. Stored accelerator tables and macros name keys by these numbers.
#pragma once

namespace ventrolo::ui {

namespace key {
inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kMenu = 0x12;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPrior = 0x21;
inline constexpr int kNext = 0x22;
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
inline constexpr int kF1 = 0x70;
inline constexpr int kF10 = 0x79;
/// The context-menu key beside the right Ctrl.
inline constexpr int kApps = 0x5D;
/// The key of "=" and "+" on the main block of the keyboard.
inline constexpr int kEqualsPlus = 0xBB;
/// The operator keys of the numeric keypad.
inline constexpr int kNumPadMultiply = 0x6A;
inline constexpr int kNumPadPlus = 0x6B;
inline constexpr int kNumPadMinus = 0x6D;
inline constexpr int kNumPadDivide = 0x6F;
inline constexpr int kLButton = 0x01;
inline constexpr int kRButton = 0x02;
inline constexpr int kMButton = 0x04;
}  // namespace key

}  // namespace ventrolo::ui
