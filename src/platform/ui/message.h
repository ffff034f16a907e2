// The message record that windows and window objects exchange, and the numbers of the messages that the
// window layer itself sends. Parameters are pointer-sized, so a message may carry an object's address as
// well as a number. Program-defined messages are declared by their users.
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

constexpr std::uint16_t LoWord(std::uintptr_t value) { return static_cast<std::uint16_t>(value & 0xFFFF); }
constexpr std::uint16_t HiWord(std::uintptr_t value) { return static_cast<std::uint16_t>((value >> 16) & 0xFFFF); }
constexpr WParam MakeWParam(std::uint16_t low, std::uint16_t high) {
  return static_cast<WParam>(low) | (static_cast<WParam>(high) << 16);
}
/// Two signed 16-bit values in one parameter, as a window's position and the ends of a selection travel.
constexpr LParam MakeLParam(int low, int high) {
  return static_cast<LParam>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(low)) |
                             (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16));
}
constexpr int SignedLoWord(std::uintptr_t value) { return static_cast<std::int16_t>(LoWord(value)); }
constexpr int SignedHiWord(std::uintptr_t value) { return static_cast<std::int16_t>(HiWord(value)); }

// Window messages.
inline constexpr MessageId kWmNull = 0x0000;
inline constexpr MessageId kWmCreate = 0x0001;
inline constexpr MessageId kWmDestroy = 0x0002;
inline constexpr MessageId kWmMove = 0x0003;
inline constexpr MessageId kWmActivate = 0x0006;
inline constexpr MessageId kWmEnable = 0x000A;
inline constexpr MessageId kWmSetText = 0x000C;
inline constexpr MessageId kWmGetText = 0x000D;
inline constexpr MessageId kWmGetTextLength = 0x000E;
inline constexpr MessageId kWmClose = 0x0010;
inline constexpr MessageId kWmQuit = 0x0012;
/// The colours of the look changed: a window takes them up again.
inline constexpr MessageId kWmSysColorChange = 0x0015;
inline constexpr MessageId kWmShowWindow = 0x0018;
inline constexpr MessageId kWmDrawItem = 0x002B;
inline constexpr MessageId kWmMeasureItem = 0x002C;
inline constexpr MessageId kWmDeleteItem = 0x002D;
inline constexpr MessageId kWmCompareItem = 0x0039;
inline constexpr MessageId kWmHelp = 0x0053;
inline constexpr MessageId kWmGetDialogCode = 0x0087;
inline constexpr MessageId kWmCommand = 0x0111;
inline constexpr MessageId kWmSysCommand = 0x0112;
inline constexpr MessageId kWmHScroll = 0x0114;
inline constexpr MessageId kWmVScroll = 0x0115;
inline constexpr MessageId kWmDropFiles = 0x0233;
inline constexpr MessageId kWmCut = 0x0300;
inline constexpr MessageId kWmPaste = 0x0302;
inline constexpr MessageId kWmUser = 0x0400;

// Notices of the window layer's own objects (forms and controls) to themselves and their children.
inline constexpr MessageId kNoticeVisibleChanged = 0xB00B;
inline constexpr MessageId kNoticeEnabledChanged = 0xB00C;
/// Posted by a form to itself; its handler frees the form once the current dispatch has unwound.
inline constexpr MessageId kNoticeRelease = 0xB021;
inline constexpr MessageId kNoticeRecreateWindow = 0xB033;
/// A control's own command notification, handed back to the control by the form that received it.
inline constexpr MessageId kNoticeReflectedCommand = 0xBD11;

/// First number handed out by RegisterMessage.
inline constexpr MessageId kFirstRegisteredMessage = 0xC000;

// Status of kWmShowWindow (lParam).
inline constexpr LParam kShowParentClosing = 1;
inline constexpr LParam kShowParentOpening = 3;

// Scroll codes of kWmHScroll and kWmVScroll (low word of wParam).
inline constexpr std::uint16_t kScrollLineUp = 0;
inline constexpr std::uint16_t kScrollLineDown = 1;
inline constexpr std::uint16_t kScrollPageUp = 2;
inline constexpr std::uint16_t kScrollPageDown = 3;
inline constexpr std::uint16_t kScrollThumbPosition = 4;
inline constexpr std::uint16_t kScrollThumbTrack = 5;
inline constexpr std::uint16_t kScrollTop = 6;
inline constexpr std::uint16_t kScrollBottom = 7;
inline constexpr std::uint16_t kScrollEnd = 8;

// Answers to kWmGetDialogCode.
inline constexpr LResult kDialogCodeWantArrows = 0x0001;
inline constexpr LResult kDialogCodeWantTab = 0x0002;
inline constexpr LResult kDialogCodeWantAllKeys = 0x0004;
inline constexpr LResult kDialogCodeHasSetSel = 0x0008;
inline constexpr LResult kDialogCodeDefaultPushButton = 0x0010;
inline constexpr LResult kDialogCodeUndefaultPushButton = 0x0020;
inline constexpr LResult kDialogCodeRadioButton = 0x0040;
inline constexpr LResult kDialogCodeWantChars = 0x0080;
inline constexpr LResult kDialogCodeStatic = 0x0100;
inline constexpr LResult kDialogCodeButton = 0x2000;

// Notification codes of kWmCommand (high word of wParam) sent by the controls of this layer.
inline constexpr std::uint16_t kButtonClicked = 0;
inline constexpr std::uint16_t kEditChange = 0x0300;
inline constexpr std::uint16_t kListSelectionChange = 1;
inline constexpr std::uint16_t kListDoubleClick = 2;
inline constexpr std::uint16_t kComboSelectionChange = 1;
inline constexpr std::uint16_t kComboEditChange = 5;

// Button messages.
inline constexpr MessageId kBmGetCheck = 0x00F0;
inline constexpr MessageId kBmSetCheck = 0x00F1;
inline constexpr MessageId kBmClick = 0x00F5;

// Dialog commands of the standard buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// System commands (wParam of kWmSysCommand) and the state of a system-menu item.
inline constexpr WParam kSysCommandClose = 0xF060;
/// The bits of wParam that name the system command; the low four are the system's own.
inline constexpr WParam kSysCommandMask = 0xFFF0;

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
/// The key of "=" and "+" on the main block of the keyboard.
inline constexpr int kEqualsPlus = 0xBB;
inline constexpr int kLButton = 0x01;
inline constexpr int kRButton = 0x02;
inline constexpr int kMButton = 0x04;
}  // namespace key

}  // namespace ventrolo::ui
