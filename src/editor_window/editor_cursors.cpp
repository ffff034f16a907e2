#include "editor_window/editor_cursors.h"

#include <array>
#include <utility>

#include "editor/core/editor_ids.h"

namespace ventrolo {

namespace {

using ui::CursorShape;

constexpr std::array<std::pair<std::uint16_t, CursorShape>, 16> kCursorShapes = {{
    {kCursorArrow, CursorShape::Arrow},
    {kCursorZoomRectangle, CursorShape::Cross},
    {kCursorCross, CursorShape::Cross},
    {kCursorMove, CursorShape::SizeAll},
    {kCursorCopy, CursorShape::DragCopy},
    {kCursorRotate, CursorShape::ClosedHand},
    {kCursorRotate3D, CursorShape::OpenHand},
    {kCursorDelete, CursorShape::Forbidden},
    {kCursorBond, CursorShape::Cross},
    {kCursorChain, CursorShape::Cross},
    {kCursorAtom, CursorShape::PointingHand},
    {kCursorText, CursorShape::IBeam},
    {kCursorHand, CursorShape::PointingHand},
    {kCursorTemplate, CursorShape::Cross},
    {kCursorScale, CursorShape::SizeDiagonal},
    {kCursorFlip, CursorShape::OpenHand},
}};

}  // namespace

ui::CursorShape CursorShapeOf(std::uint16_t cursorId) {
  for (const auto& [id, shape] : kCursorShapes) {
    if (id == cursorId) return shape;
  }
  return CursorShape::Arrow;
}

void ShowEditorCursor(std::uint32_t window, std::uint16_t cursorId) {
  if (window == 0) return;
  ui::SetWindowCursor(ui::WindowHandle(window), CursorShapeOf(cursorId));
}

}  // namespace ventrolo
