// The numbers of graphic editing: the commands that the page handler of graphic objects answers, the mode
// ids of its drawing tools, and the codes with which it announces an edit to its action tracer before the
// page changes. The values are fixed: menus, toolbars and recorded actions use them.
#pragma once

#include <cstdint>

namespace ventrolo {

/// Commands of the page handler of graphic objects.
enum TGraphicCommand : std::int32_t {
  kCmToBack = 780,
  kCmToFront = 781,
  kCmAlignLeft = 782,
  kCmAlignTop = 783,
  kCmAlignRight = 784,
  kCmAlignBottom = 785,
  kCmFlipTopBottom = 786,
  kCmFlipLeftRight = 787,
  kCmGroup = 788,
  kCmCentreHorizontally = 789,
  kCmCentreVertically = 790,
  kCmQuarterTurn = 791,
  kCmToPolygons = 801,
  kCmJoinLines = 802,
  kCmGroupAlt = 10788,
  kCmSelectionToPicture = 12356,
  kCmFitPrintableWidth = 12403,
  kCmFitPrintableHeight = 12404,
  kCmTableInsertColumn = 12419,
  kCmTableInsertRow = 12420,
  kCmTableDeleteColumns = 12421,
  kCmTableDeleteRows = 12422,
  kCmTableRowHeight = 12423,
  kCmTableColumnWidth = 12424,
  kCmTableSplitPart = 12425,
  kCmCutSelection = 12426,
  kCmCopyWholeTable = 12427,
  kCmTableJoinParts = 12428,
  kCmTablePartsFromCells = 12429,
  /// Executed by the base handler: the selection to the clipboard.
  kCmCopySelection = 20225,
  kCmDeleteSelection = 20227,
};

/// Mode ids of the drawing tools; each is also the command that chooses it.
enum TGraphicMode : std::int32_t {
  kModeSelect = 20226,
  kModeText = 770,
  kModeTable = 12384,
  kModeBrackets = 12402,
  kModeCallout = 12405,
  kModeLine = 20230,
  kModeArrow = 20231,
  kModePolyline = 20232,
  kModeCurve = 20233,
  kModePolygon = 20234,
  kModeRect = 20235,
  kModeRoundRect = 20236,
  kModeEllipse = 20237,
  kModeArc = 20238,
  kModeBitmap = 20239,
  kModeRotate = 20240,
};

/// Trace codes of the page handler to its own action tracer.
enum TGraphicTrace : std::uint16_t {
  kTraceModeChanged = 1023,
  kTraceTextMode = 1001,
  kTraceOtherMode = 1002,
  kTraceFrameMode = 1012,
  kTraceTableSelection = 1037,
  kTraceMixedSelection = 1038,
};

/// Codes of the handler's tracer: the order changed (the list of selected objects with it), a table part
/// changed, and the query whether a long loop should stop.
enum TGraphicHandlerTrace : std::uint16_t {
  kTraceOrderBack = 83,
  kTraceOrderFront = 84,
  kTraceTablesChanged = 48,
  kTraceStopQuery = 17,
};
inline constexpr std::int32_t kTraceStopQueryValue = 512;

/// Action codes that the page handler announces to its draw action tracer before the page changes.
enum TDrawAction : std::uint8_t {
  kActOrder = 0,
  kActGroup = 5,
  kActUngroup = 6,
  kActAlign = 7,
  kActFlip = 8,
  kActQuarterTurn = 9,
  kActToPolygons = 10,
  kActJoinLines = 11,
  kActStyle = 13,
  kActDelete = 15,
  kActMove = 16,
  kActRotate = 17,
  kActScale = 18,
  kActCreate = 19,
  kActText = 20,
  kActDuplicate = 21,
  kActFitWidth = 30,
  kActFitHeight = 31,
  kActKeepCells = 35,
  kActSplitTable = 36,
  kActInsertRow = 37,
  kActInsertColumn = 38,
  kActDeleteRows = 39,
  kActDeleteColumns = 40,
  kActRowHeight = 41,
  kActColumnWidth = 42,
  kActSplitPart = 43,
  kActJoinParts = 44,
  kActTableCells = 45,
  /// An integral, label, mark or region added to a spectrum.
  kActAnnotate = 46,
};

/// Sub codes that name what the action touches.
enum TDrawActionSub : std::uint8_t {
  kSubNone = 0,
  kSubSelection = 1,
  kSubAlign = 10,
  kSubGroup = 11,
  kSubUngroup = 12,
  kSubTable = 14,
};

/// The editor pages' extent in page units.
inline constexpr float kPageExtent = 14100.0f;

}  // namespace ventrolo
