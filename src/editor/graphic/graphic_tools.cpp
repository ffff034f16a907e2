#include "editor/graphic/graphic_tools.h"

#include <memory>

#include "editor/graphic/bitmap_tool.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/point_tools.h"
#include "editor/graphic/rotate_mode.h"
#include "editor/graphic/select_mode.h"
#include "editor/graphic/shape_tools.h"
#include "editor/graphic/text_mode.h"

namespace ventrolo {

namespace {

std::unique_ptr<TDrawModeHandler> MakeTool(TDrawLocalHandler& handler, std::int32_t id) {
  switch (id) {
    case kModeSelect:
      return std::make_unique<TSelectMode>(handler);
    case kModeRotate:
      return std::make_unique<TRotateMode>(handler);
    case kModeText:
      return std::make_unique<TTextMode>(handler);
    case kModeTable:
      return std::make_unique<TTableTool>(handler);
    case kModeBrackets:
      return std::make_unique<TBracketsTool>(handler);
    case kModeCallout:
      return std::make_unique<TCalloutTool>(handler);
    case kModeLine:
      return std::make_unique<TLineTool>(handler);
    case kModeArrow:
      return std::make_unique<TArrowTool>(handler);
    case kModePolyline:
      return std::make_unique<TPolylineTool>(handler);
    case kModeCurve:
      return std::make_unique<TCurveTool>(handler);
    case kModePolygon:
      return std::make_unique<TPolygonTool>(handler);
    case kModeRect:
      return std::make_unique<TRectTool>(handler);
    case kModeRoundRect:
      return std::make_unique<TRoundRectTool>(handler);
    case kModeEllipse:
      return std::make_unique<TEllipseTool>(handler);
    case kModeArc:
      return std::make_unique<TArcTool>(handler);
    case kModeBitmap:
      return std::make_unique<TBitmapTool>(handler);
    default:
      return nullptr;
  }
}

}  // namespace

bool IsGraphicTool(std::int32_t id) {
  switch (id) {
    case kModeSelect:
    case kModeRotate:
    case kModeText:
    case kModeTable:
    case kModeBrackets:
    case kModeCallout:
    case kModeLine:
    case kModeArrow:
    case kModePolyline:
    case kModeCurve:
    case kModePolygon:
    case kModeRect:
    case kModeRoundRect:
    case kModeEllipse:
    case kModeArc:
    case kModeBitmap:
      return true;
    default:
      return false;
  }
}

bool ChooseGraphicTool(TDrawLocalHandler& handler, std::int32_t id) {
  std::unique_ptr<TDrawModeHandler> mode = MakeTool(handler, id);
  if (!mode) return false;
  handler.SetMode(std::move(mode), id);
  return true;
}

void EditTextInPlace(TDrawLocalHandler& handler, TDrawText& text) {
  if (handler.ModeId() != kModeText) ChooseGraphicTool(handler, kModeText);
  if (auto* mode = dynamic_cast<TTextMode*>(handler.Mode())) mode->BeginEditing(text);
}

}  // namespace ventrolo
