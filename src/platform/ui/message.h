// The message record that window procedures exchange, and the numbers of the messages that the window layer
// itself still sends. Input, state changes, commands and the notices of controls are typed events
// (window_events.h); what is left here is the procedure protocol of the layer's own controls and the
// messages that the family's programs send one another. Program-defined messages are declared by their users.
#pragma once

#include <cstdint>

namespace ventrolo::ui {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
using MessageId = std::uint32_t;

struct Message {
  MessageId msg = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  LResult result = 0;
};

// Window messages.
inline constexpr MessageId kWmCreate = 0x0001;
inline constexpr MessageId kWmDestroy = 0x0002;
inline constexpr MessageId kWmSetText = 0x000C;
inline constexpr MessageId kWmGetText = 0x000D;
inline constexpr MessageId kWmGetTextLength = 0x000E;
inline constexpr MessageId kWmClose = 0x0010;
inline constexpr MessageId kWmQuit = 0x0012;
/// The colours of the look changed: a window takes them up again.
inline constexpr MessageId kWmSysColorChange = 0x0015;
inline constexpr MessageId kWmHelp = 0x0053;
inline constexpr MessageId kWmCut = 0x0300;
inline constexpr MessageId kWmPaste = 0x0302;
inline constexpr MessageId kWmUser = 0x0400;

// Notices of the window layer's own objects (forms and controls) to themselves and their children.
inline constexpr MessageId kNoticeVisibleChanged = 0xB00B;
inline constexpr MessageId kNoticeEnabledChanged = 0xB00C;
/// Posted by a form to itself; its handler frees the form once the current dispatch has unwound.
inline constexpr MessageId kNoticeRelease = 0xB021;

/// First number handed out by RegisterMessage.
inline constexpr MessageId kFirstRegisteredMessage = 0xC000;

// Button messages.
inline constexpr MessageId kBmGetCheck = 0x00F0;
inline constexpr MessageId kBmSetCheck = 0x00F1;
inline constexpr MessageId kBmClick = 0x00F5;

// Dialog commands of the standard buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Virtual key codes of key events.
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
inline constexpr int kLButton = 0x01;
inline constexpr int kRButton = 0x02;
inline constexpr int kMButton = 0x04;
}  // namespace key

}  // namespace ventrolo::ui
