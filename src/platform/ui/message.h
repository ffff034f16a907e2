// The messages that cross between the family's programs, and the numbers of the standard buttons' answers.
// Everything a window hears from its own program is a typed event (window_events.h) or a call;
// program-defined messages are declared by their users.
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

/// The two words of a message, for the typed records of the messages that cross between programs.
struct MessageWords {
  WParam first = 0;
  LParam second = 0;
};

inline MessageWords WordsOf(const Message& message) { return {message.wParam, message.lParam}; }

/// Posted to the main window of another program of the family: it is asked to end.
inline constexpr MessageId kWmQuit = 0x0012;
/// The first number of the messages that a program defines for itself.
inline constexpr MessageId kWmUser = 0x0400;
/// First number handed out by RegisterMessage.
inline constexpr MessageId kFirstRegisteredMessage = 0xC000;

// Dialog commands of the standard buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

}  // namespace ventrolo::ui
