// The messages by which list boxes, combo boxes, edits, memos, buttons and scroll bars are driven, with
// their classic numbers. Texts travel as zero-terminated code page 1252; the messages that hand a text
// back write it into a std::string that lParam points to, so no buffer can be overrun.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace ventrolo::ui {

/// Answered by list and combo messages that fail.
inline constexpr LResult kListError = -1;

// List boxes.
inline constexpr MessageId kLbAddString = 0x0180;     // lParam text -> index
inline constexpr MessageId kLbInsertString = 0x0181;  // wParam index (-1: end), lParam text -> index
inline constexpr MessageId kLbDeleteString = 0x0182;  // wParam index -> count left
inline constexpr MessageId kLbResetContent = 0x0184;
inline constexpr MessageId kLbSetSel = 0x0185;      // wParam select, lParam index (-1: all)
inline constexpr MessageId kLbSetCurSel = 0x0186;   // wParam index (-1: none)
inline constexpr MessageId kLbGetSel = 0x0187;      // wParam index -> selected
inline constexpr MessageId kLbGetCurSel = 0x0188;   // -> index, -1 for none
inline constexpr MessageId kLbGetText = 0x0189;     // wParam index, lParam std::string* -> length
inline constexpr MessageId kLbGetTextLen = 0x018A;  // wParam index -> length
inline constexpr MessageId kLbGetCount = 0x018B;
inline constexpr MessageId kLbGetSelCount = 0x0190;
inline constexpr MessageId kLbGetSelItems = 0x0191;  // wParam capacity, lParam std::int32_t* -> count

// Combo boxes.
inline constexpr MessageId kCbGetEditSel = 0x0140;  // lParam TextSelection*
inline constexpr MessageId kCbLimitText = 0x0141;   // wParam limit (0: none)
inline constexpr MessageId kCbSetEditSel = 0x0142;  // wParam start, lParam end (-1: the end of the text)
inline constexpr MessageId kCbAddString = 0x0143;
inline constexpr MessageId kCbDeleteString = 0x0144;
inline constexpr MessageId kCbGetCount = 0x0146;
inline constexpr MessageId kCbGetCurSel = 0x0147;
inline constexpr MessageId kCbGetLbText = 0x0148;  // wParam index, lParam std::string* -> length
inline constexpr MessageId kCbGetLbTextLen = 0x0149;
inline constexpr MessageId kCbInsertString = 0x014A;
inline constexpr MessageId kCbResetContent = 0x014B;
/// wParam the index after which to search (-1: all), lParam the prefix -> the index found and selected.
inline constexpr MessageId kCbSelectString = 0x014D;
inline constexpr MessageId kCbSetCurSel = 0x014E;

// Edits and memos.
inline constexpr MessageId kEmGetSel = 0x00B0;  // lParam TextSelection*
/// wParam start, lParam end (-1: the end of the text); a start beyond the end selects backwards.
inline constexpr MessageId kEmSetSel = 0x00B1;
inline constexpr MessageId kEmLineIndex = 0x00BB;   // wParam line (-1: the caret's) -> first character
inline constexpr MessageId kEmLimitText = 0x00C5;   // wParam limit (0: none)
inline constexpr MessageId kEmLineLength = 0x00C9;  // wParam a character index -> length of its line
inline constexpr MessageId kEmGetLimitText = 0x00D5;

// Buttons.
inline constexpr MessageId kBmSetState = 0x00F3;  // wParam non-zero shows the button pressed

// Scroll bar controls.
inline constexpr MessageId kSbmSetPos = 0x00E0;
inline constexpr MessageId kSbmGetPos = 0x00E1;
inline constexpr MessageId kSbmSetRange = 0x00E2;       // wParam min, lParam max
inline constexpr MessageId kSbmGetScrollInfo = 0x00EA;  // lParam ScrollInfo*

/// A selection in a text: the caret twice when nothing is selected.
struct TextSelection {
  int start = 0;
  int end = 0;
};

/// The selection of an edit, a memo or the edit of a combo box; whole, however long the text.
TextSelection SelectionOf(WindowHandle window);
/// Selects from `start` to `end` (-1: the end of the text) in the edit of a combo box.
void SetComboEditSelection(WindowHandle window, int start, int end);

struct ScrollInfo {
  int min = 0;
  int max = 0;
  int page = 0;
  int position = 0;
  /// Where the thumb is while it is dragged.
  int trackPosition = 0;
};

}  // namespace ventrolo::ui
