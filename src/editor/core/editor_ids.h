// The numbers that the editor's handlers exchange with the surface, the menus and their tracers: command
// ids, mode ids, trace codes, cursor ids, the key and button bits of pointer events and the virtual keys
// the handlers test. The values are fixed: menus, toolbars and help topics use them.
#pragma once

#include <cstdint>

namespace ventrolo {

/// Commands that the base handler answers itself, after the local handlers declined them.
enum TEditorCommand : std::int32_t {
  kCmResumeSelection = 550,
  kCmZoomStepIn = 551,
  kCmZoomOut = 552,
  kCmZoomContent = 656,
  kCmZoomSelection = 657,
  kCmZoomPage = 658,
  kCmZoomTrueSize = 659,
  kCmNextLocalHandler = 664,
  kCmZoomRectangle = 689,
  kCmZoomPageWidth = 690,
  /// One step back and forth in the editor's history, structure and graphic edits alike.
  kCmEditUndo = 12330,
  kCmEditRedo = 12331,
};

/// Commands from 0x6000 on are routed by the window layer, not by the handler.
inline constexpr std::int32_t kFirstRoutedCommand = 0x6000;

/// Trace codes of the base handler; local handlers send theirs from kTraceLocalFirst on.
enum TTraceCode : std::uint16_t {
  kTraceCommandChecked = 5,
  kTraceCommandEnabled = 6,
  kTraceActivated = 7,
  kTraceDeactivated = 8,
  kTraceScrollRanges = 12,
  kTracePaintStarts = 13,
  kTraceHandlerSwitched = 14,
  kTraceHandlerSwitchedTo = 16,
  kTraceZoomSet = 31,
  kTraceQuery = 32,
  kTraceKeyDuringDrag = 81,
  kTracePointerMoved = 106,
  kTraceLocalFirst = 1001,
  kTraceSelectionOrStructureChanged = 1021,
  kTraceStructureChanged = 1023,
  /// The editor's history changed: what Undo and Redo would do now.
  kTraceHistoryChanged = 1040,
};

/// A of kTraceKeyDuringDrag.
inline constexpr std::int32_t kTraceKeyDuringDragValue = 0x200;
/// A and B of kTracePointerMoved on a timer tick: the pointer is not over the surface.
inline constexpr std::int32_t kTracePointerAway = -1000;

/// Cursor ids: 0 is the standard arrow; the others are cursor resources of the program.
enum TEditorCursor : std::uint16_t {
  kCursorArrow = 0,
  kCursorZoomRectangle = 2000,
  kCursorCross = 2001,
  kCursorMove = 2002,
  kCursorCopy = 2003,
  kCursorRotate = 2004,
  kCursorRotate3D = 2005,
  kCursorDelete = 2006,
  kCursorBond = 2007,
  kCursorChain = 2008,
  kCursorAtom = 2009,
  kCursorText = 2010,
  kCursorHand = 2011,
  kCursorTemplate = 2012,
  kCursorScale = 2013,
  kCursorFlip = 2014,
};

/// Virtual keys that the handlers test.
enum TVirtualKey : std::uint16_t {
  kVkBack = 8,
  kVkTab = 9,
  kVkShift = 16,
  kVkControl = 17,
  kVkEscape = 27,
  kVkLeft = 37,
  kVkUp = 38,
  kVkRight = 39,
  kVkDown = 40,
  kVkDelete = 46,
  kVkNumPadPlus = 107,
  kVkNumPadMinus = 109,
  /// The key of "=" and "+" beside Backspace.
  kVkEqualsPlus = 0xBB,
};

/// The mode word of the base handler.
inline constexpr std::uint16_t kModeLocal = 0;
inline constexpr std::uint16_t kModeZoomRectangle = 1;
inline constexpr std::uint16_t kModeKindMask = 0x0FFF;
inline constexpr std::uint16_t kModeDragBit = 0x1000;

/// Command states published through SetCommandState.
enum TCommandState : std::uint8_t { kCommandEnabled = 0, kCommandChecked = 1, kCommandDisabled = 2 };

}  // namespace ventrolo
