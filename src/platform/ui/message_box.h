// The desktop's own message box, which the program uses until its own is installed. Flags and answers
// have the classic values, which callers store and compare.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/window.h"

namespace ventrolo::ui {

using BoxFlags = std::uint32_t;
inline constexpr BoxFlags kBoxOk = 0x00;
inline constexpr BoxFlags kBoxOkCancel = 0x01;
inline constexpr BoxFlags kBoxAbortRetryIgnore = 0x02;
inline constexpr BoxFlags kBoxYesNoCancel = 0x03;
inline constexpr BoxFlags kBoxYesNo = 0x04;
inline constexpr BoxFlags kBoxRetryCancel = 0x05;
inline constexpr BoxFlags kBoxButtonsMask = 0x0F;
inline constexpr BoxFlags kBoxIconError = 0x10;
inline constexpr BoxFlags kBoxIconQuestion = 0x20;
inline constexpr BoxFlags kBoxIconWarning = 0x30;
inline constexpr BoxFlags kBoxIconInformation = 0x40;
inline constexpr BoxFlags kBoxIconMask = 0xF0;
inline constexpr BoxFlags kBoxDefaultButton2 = 0x100;
inline constexpr BoxFlags kBoxDefaultButton3 = 0x200;
inline constexpr BoxFlags kBoxDefaultMask = 0xF00;
inline constexpr BoxFlags kBoxSystemModal = 0x1000;
inline constexpr BoxFlags kBoxTaskModal = 0x2000;

inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

/// Shows the box modally over the owner (or the active window) and answers the button's ID. While
/// dialogs are not allowed it shows nothing and answers the default button.
int SystemMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, BoxFlags flags);

}  // namespace ventrolo::ui
