#include "editor/graphic/graphic_tools.h"

#include <algorithm>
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

template <class Mode>
std::unique_ptr<TDrawModeHandler> Make(TDrawLocalHandler& handler) {
  return std::make_unique<Mode>(handler);
}

constexpr TGraphicToolInfo kTools[] = {
    {.Id = kModeSelect,
     .Caption = "&Select Objects",
     .Menu = "Object",
     .Bar = TToolBar::Tools,
     .Icon = 925,
     .Tooltip = "Select and move graphic objects",
     .HelpContext = 1258,
     .Help = "Selects, moves and stretches graphic objects",
     .Make = Make<TSelectMode>},
    {.Id = kModeText,
     .Caption = "Te&xt",
     .Menu = "Object",
     .Bar = TToolBar::Tools,
     .Icon = 905,
     .Tooltip = "Write text",
     .HelpContext = 1259,
     .Help = "Writes text: click the page and type",
     .Make = Make<TTextMode>},
    {.Id = kModeArrow,
     .Caption = "Arro&w",
     .Menu = "Object",
     .Bar = TToolBar::Tools,
     .Icon = 926,
     .Tooltip = "Draw arrows",
     .HelpContext = 1260,
     .Help = "Draws arrows: drag from tail to head",
     .Make = Make<TArrowTool>},
    {.Id = kModeLine,
     .Caption = "&Line",
     .Menu = "Object",
     .Bar = TToolBar::Tools,
     .Icon = 927,
     .Tooltip = "Draw lines",
     .HelpContext = 1261,
     .Help = "Draws straight lines",
     .Make = Make<TLineTool>},
    {.Id = kModePolyline,
     .Caption = "&Polyline",
     .Menu = "Object",
     .HelpContext = 1262,
     .Help = "Draws lines of several segments: double-click to end",
     .Make = Make<TPolylineTool>},
    {.Id = kModeCurve,
     .Caption = "C&urve",
     .Menu = "Object",
     .HelpContext = 1263,
     .Help = "Draws curves",
     .Make = Make<TCurveTool>},
    {.Id = kModePolygon,
     .Caption = "Pol&ygon",
     .Menu = "Object",
     .HelpContext = 1264,
     .Help = "Draws polygons: double-click to close",
     .Make = Make<TPolygonTool>},
    {.Id = kModeRect,
     .Caption = "&Rectangle",
     .Menu = "Object",
     .Bar = TToolBar::Tools,
     .Icon = 928,
     .Tooltip = "Draw rectangles",
     .HelpContext = 1265,
     .Help = "Draws rectangles",
     .Make = Make<TRectTool>},
    {.Id = kModeRoundRect,
     .Caption = "Roun&ded Rectangle",
     .Menu = "Object",
     .HelpContext = 1266,
     .Help = "Draws rectangles with rounded corners",
     .Make = Make<TRoundRectTool>},
    {.Id = kModeEllipse,
     .Caption = "&Ellipse",
     .Menu = "Object",
     .Bar = TToolBar::Tools,
     .Icon = 929,
     .Tooltip = "Draw ellipses",
     .HelpContext = 1267,
     .Help = "Draws ellipses",
     .Make = Make<TEllipseTool>},
    {.Id = kModeArc,
     .Caption = "Ar&c",
     .Menu = "Object",
     .HelpContext = 1268,
     .Help = "Draws arcs",
     .Make = Make<TArcTool>},
    {.Id = kModeBrackets,
     .Caption = "&Brackets",
     .Menu = "Object",
     .HelpContext = 1269,
     .Help = "Draws brackets",
     .Make = Make<TBracketsTool>},
    {.Id = kModeTable,
     .Caption = "&Table",
     .Menu = "Object",
     .HelpContext = 1270,
     .Help = "Draws tables",
     .Make = Make<TTableTool>},
    {.Id = kModeRotate,
     .Caption = "Rotate Ob&jects",
     .Menu = "Object",
     .HelpContext = 1271,
     .Help = "Rotates the selected graphic objects",
     .Make = Make<TRotateMode>},
    {.Id = kModeCallout, .Make = Make<TCalloutTool>},
    {.Id = kModeBitmap, .Make = Make<TBitmapTool>},
};

}  // namespace

std::span<const TGraphicToolInfo> GraphicTools() { return kTools; }

const TGraphicToolInfo* FindGraphicTool(std::int32_t id) {
  const auto at =
      std::find_if(std::begin(kTools), std::end(kTools), [id](const TGraphicToolInfo& tool) { return tool.Id == id; });
  return at != std::end(kTools) ? &*at : nullptr;
}

bool IsGraphicTool(std::int32_t id) { return FindGraphicTool(id) != nullptr; }

bool ChooseGraphicTool(TDrawLocalHandler& handler, std::int32_t id) {
  const TGraphicToolInfo* tool = FindGraphicTool(id);
  if (tool == nullptr) return false;
  std::unique_ptr<TDrawModeHandler> mode = tool->Make(handler);
  handler.SetMode(std::move(mode), id);
  return true;
}

void EditTextInPlace(TDrawLocalHandler& handler, TDrawText& text) {
  if (handler.ModeId() != kModeText) ChooseGraphicTool(handler, kModeText);
  if (auto* mode = dynamic_cast<TTextMode*>(handler.Mode())) mode->BeginEditing(text);
}

}  // namespace ventrolo
