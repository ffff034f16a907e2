#include "editor_window/edit_table.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/numbers.h"
#include "document/pages/page_struct.h"
#include "editor/core/handler_drawing.h"
#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_wnd.h"
#include "graphics/device_context.h"
#include "owl/printer.h"
#include "platform/ui/dispatch_guard.h"
#include "platform/ui/paint.h"
#include "platform/ui/system_colours.h"
#include "platform/ui/window_frame.h"
#include "ports/port/graph_port.h"
#include "ports/port/view_prefs.h"
#include "screen/look/concrete_styler.h"
#include "screen/window/ed_scr_port.h"

namespace ventrolo {

namespace {

constexpr int kColourAppWorkspace = 12;
constexpr std::uint32_t kDefaultWorkspaceRgb = 0xABABAB;
constexpr TColor kPageColour = RGBColor(255, 255, 255);
constexpr TColor kPageFrameColour = RGBColor(0, 0, 0);
constexpr TColor kPrinterPageColour = RGBColor(128, 128, 128);
constexpr TColor kGridColour = RGBColor(0, 0, 0);
/// The workspace is filled this far in any direction; it covers every surface the window can make.
constexpr std::int32_t kWorkspaceExtent = 32767;
/// Page units an inch.
constexpr std::int32_t kPageResolution = 300;

TColor RgbToColor(std::uint32_t rgb) { return RGBColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

TColor WorkspaceColour() { return RgbToColor(ui::SystemColour(kColourAppWorkspace).value_or(kDefaultWorkspaceRgb)); }

/// The printer's printable sheet in page units, read once a run: the printer is slow to ask.
const TPoint& PrintableSheet(std::int32_t& printerOrientation) {
  static TPoint sheet{0, 0};
  static std::int32_t orientation = 0;
  static bool read = false;
  if (!read) {
    read = true;
    const TPrinterPage printer = GetQORPrinter().PageOfPrinter();
    sheet = {TenthMmToPageDots(printer.paperWidth - printer.minLeft - printer.minRight),
             TenthMmToPageDots(printer.paperHeight - printer.minTop - printer.minBottom)};
    orientation = static_cast<std::int32_t>(printer.orientation);
  }
  printerOrientation = orientation;
  return sheet;
}

/// The dots of the margin and printer-page lines: this many pixels drawn, as many left out.
constexpr std::int32_t kDotPixels = 3;

/// A dotted line along one axis, in pixels, whose dots lie at fixed places of the surface: any part of it
/// repainted alone looks as it does in a whole repaint.
void DottedAxisLine(TGraphPort& port, TPoint from, TPoint to, const TRect& clip) {
  const bool vertical = from.X == to.X;
  const std::int32_t fixed = vertical ? from.X : from.Y;
  std::int32_t first = vertical ? std::min(from.Y, to.Y) : std::min(from.X, to.X);
  std::int32_t last = vertical ? std::max(from.Y, to.Y) : std::max(from.X, to.X);
  const std::int32_t clipFirst = vertical ? clip.Top : clip.Left;
  const std::int32_t clipLast = vertical ? clip.Bottom : clip.Right;
  if (fixed < (vertical ? clip.Left : clip.Top) || fixed > (vertical ? clip.Right : clip.Bottom)) return;
  first = std::max(first, clipFirst - 2 * kDotPixels);
  last = std::min(last, clipLast + 2 * kDotPixels);
  constexpr std::int32_t kPeriod = 2 * kDotPixels;
  // The first dot at or before the first pixel, on the surface's fixed pattern.
  std::int32_t at = first - ((first % kPeriod) + kPeriod) % kPeriod;
  for (; at <= last; at += kPeriod) {
    const std::int32_t start = std::max(at, first);
    const std::int32_t end = std::min(at + kDotPixels - 1, last);
    if (start > end) continue;
    if (vertical) {
      port.Line(fixed, start, fixed, end + 1);
    } else {
      port.Line(start, fixed, end + 1, fixed);
    }
  }
}

/// Runs the body with the port in pixels, and goes back to page units after.
template <typename Body>
void InDeviceMapping(TGraphPort& port, Body body) {
  port.UseDeviceMapping();
  body();
  port.UseLogicalMapping();
}

}  // namespace

TEditTable::TEditTable(TEditWnd& parent)
    : TWindow(&parent, ""),
      editWindow_(&parent),
      viewPort_(std::make_unique<TGDIPEdScrPort>(this)),
      pointerTimer_(std::make_unique<QTimer>()) {
  pointerTimer_->setInterval(kPointerTimerMs);
  QObject::connect(pointerTimer_.get(), &QTimer::timeout,
                   [this] { ui::detail::Guarded([this] { PointerTimerTick(); }); });
  SetStyle(ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible}));
  parent.AttachSurface(this);
  viewPort_->SetClipToClient(false);
  viewPort_->SetLogicalExtent(extent_.X, extent_.Y);
}

TEditTable::~TEditTable() {
  pointerTimer_.reset();
  handler_.reset();
  viewPort_.reset();
  if (editWindow_ != nullptr && editWindow_->Surface() == this) editWindow_->AttachSurface(nullptr);
}

void TEditTable::SetHandler(std::unique_ptr<TBaseEditHandler> handler) { handler_ = std::move(handler); }

void TEditTable::SetExtent(std::int32_t x, std::int32_t y) {
  extent_ = {std::max(x, 1), std::max(y, 1)};
  viewPort_->SetLogicalExtent(extent_.X, extent_.Y);
}

void TEditTable::ClampToPage(TPoint& p) {
  p.X = std::clamp(p.X, 0, kPageCoordinateLimit);
  p.Y = std::clamp(p.Y, 0, kPageCoordinateLimit);
}

void TEditTable::SetSurfaceSize(std::int32_t width, std::int32_t height) {
  surfaceSize_ = {std::max(width, 1), std::max(height, 1)};
  viewPort_->SetSurfaceExtent(surfaceSize_);
}

void TEditTable::SetOrigin(const TPoint& origin) {
  if (origin == origin_) return;
  origin_ = origin;
  RepaintBackground = true;
  if (const ui::WindowHandle window = HandleIfAllocated()) {
    ui::InvalidateWindow(window);
    RepaintNow();
  }
}

TRect TEditTable::VisibleSurfaceRect() const {
  const ui::WindowHandle window = HandleIfAllocated();
  const TRect client = window ? ui::ClientRect(window) : TRect{0, 0, Width(), Height()};
  return {origin_.X, origin_.Y, origin_.X + client.Width(), origin_.Y + client.Height()};
}

std::unique_ptr<TDeviceContext> TEditTable::BorrowContext() {
  const ui::WindowHandle window = HandleIfAllocated();
  if (!window) return nullptr;
  std::unique_ptr<TDeviceContext> context = ui::CreateWindowContext(window);
  if (!context) return nullptr;
  // Surface pixels: the shown part starts at the origin.
  TMapping mapping = context->Mapping();
  const std::int32_t windowExtX = std::max(mapping.WindowExt.X, 1);
  const std::int32_t windowExtY = std::max(mapping.WindowExt.Y, 1);
  mapping.ViewportOrg = {static_cast<std::int32_t>(-std::int64_t{origin_.X} * mapping.ViewportExt.X / windowExtX),
                         static_cast<std::int32_t>(-std::int64_t{origin_.Y} * mapping.ViewportExt.Y / windowExtY)};
  context->SetMapping(mapping);
  context->IntersectClip(VisibleSurfaceRect());
  return context;
}

void TEditTable::FlushToScreen() {
  if (const ui::WindowHandle window = HandleIfAllocated()) ui::FlushRetainedImage(window, ui::ClientRect(window));
}

void TEditTable::RepaintNow() {
  if (const ui::WindowHandle window = HandleIfAllocated()) ui::UpdateWindow(window);
}

void TEditTable::InvalidateSurface(const TRect& rect, bool erase) {
  const ui::WindowHandle window = HandleIfAllocated();
  if (!window || rect.IsEmpty()) return;
  if (erase) RepaintBackground = true;
  const TPoint topLeft = SurfaceToClient({rect.Left, rect.Top});
  const TPoint bottomRight = SurfaceToClient({rect.Right, rect.Bottom});
  const TRect client = IntersectRect({topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y}, ui::ClientRect(window));
  if (!client.IsEmpty()) ui::InvalidateRect(window, client);
}

// ---- Input ---------------------------------------------------------------------------------------------------

TPoint TEditTable::PagePointOfClient(const TPoint& client) const {
  TPoint p = ClientToSurface(client);
  viewPort_->DeviceToLogical({&p, 1});
  ClampToPage(p);
  return p;
}

TPointerState PointerStateOf(ui::PointerButtons buttons, ui::Modifiers modifiers) {
  return {.leftButton = (buttons & ui::kLeftButton) != 0,
          .rightButton = (buttons & ui::kRightButton) != 0,
          .middleButton = (buttons & ui::kMiddleButton) != 0,
          .shift = (modifiers & ui::kShiftModifier) != 0,
          .control = (modifiers & ui::kControlModifier) != 0};
}

bool TEditTable::PointerEvent(const ui::TPointerEvent& event) {
  const TPointerState keys = PointerStateOf(event.buttons, event.modifiers);
  const TPoint page = PagePointOfClient(event.point);
  if (event.action == ui::PointerAction::Move) {
    PointerMoved(page, keys);
    return true;
  }
  if (event.IsPress(ui::kLeftButton)) {
    if (!handler_) return true;
    keys_ = keys;
    doubleClickPressed_ = event.clicks >= 2;
    LeftPressed(page);
    return true;
  }
  if (event.IsRelease(ui::kLeftButton)) {
    if (!handler_) return true;
    keys_ = keys;
    handler_->LeftButtonUp(page, keys_);
    if (std::exchange(doubleClickPressed_, false) && handler_) handler_->LeftDoubleClick(page, keys_);
    return true;
  }
  if (event.IsPress(ui::kRightButton)) {
    if (!handler_) return true;
    keys_ = keys;
    handler_->RightButtonDown(page, keys_);
    return true;
  }
  if (event.IsPress(ui::kMiddleButton)) {
    if (handler_) handler_->AuxPointerEvent(page, keys);
    return true;
  }
  if (event.IsRelease(ui::kRightButton)) {
    // With the left button held the right one belongs to the gesture, and no menu opens over a drag.
    if (contextMenu_ && handler_ && (event.buttons & ui::kLeftButton) == 0 && !handler_->DragRunning()) {
      contextMenu_->ShowContextMenu(page, ui::ClientToScreen(HandleIfAllocated(), event.point));
    }
    return true;
  }
  return TWindow::PointerEvent(event);
}

void TEditTable::ContextMenuFromKeyboard() {
  const ui::WindowHandle window = HandleIfAllocated();
  if (!contextMenu_ || !handler_ || !window || handler_->DragRunning()) return;
  const TRect client = ui::ClientRect(window);
  TPoint at = ui::ScreenToClient(window, ui::CursorPosition());
  if (at.X < client.Left || at.X >= client.Right || at.Y < client.Top || at.Y >= client.Bottom) {
    at = {(client.Left + client.Right) / 2, (client.Top + client.Bottom) / 2};
  }
  contextMenu_->ShowContextMenu(PagePointOfClient(at), ui::ClientToScreen(window, at));
}

void TEditTable::PointerMoved(const TPoint& page, TPointerState keys) {
  if (!handler_ || editWindow_ == nullptr) return;
  if (TLocalHandler* current = handler_->Current(); current != nullptr && current->ActionTracer() != nullptr) {
    SetHelpContext(current->ActionTracer()->HelpContext);
  }
  if (!pointerTimer_->isActive()) pointerTimer_->start();
  handler_->PointerMove(page, keys);
  // A drag draws its rubber lines into the window's image as the pointer goes: the screen shows them now.
  if (handler_ && handler_->DragRunning()) FlushToScreen();
  const ui::WindowHandle editor = editWindow_->HandleIfAllocated();
  if (handler_ && editor) {
    const TPoint pointer = ui::ScreenToClient(editor, ui::CursorPosition());
    const TRect view = editWindow_->ViewRect();
    const bool inside =
        pointer.X >= view.Left && pointer.X < view.Right && pointer.Y >= view.Top && pointer.Y < view.Bottom;
    if (!inside) handler_->Timer();
  }
}

void TEditTable::PointerTimerTick() {
  if (!handler_ || editWindow_ == nullptr) return;
  const ui::WindowHandle editor = editWindow_->HandleIfAllocated();
  if (!editor) return;
  const TPoint pointer = ui::ScreenToClient(editor, ui::CursorPosition());
  const TRect view = editWindow_->ViewRect();
  const bool over =
      pointer.X >= view.Left && pointer.X < view.Right && pointer.Y >= view.Top && pointer.Y < view.Bottom;
  if (over) return;
  // The drag goes on while the pointer is away: the timer keeps scrolling then.
  if (!handler_->DragRunning()) pointerTimer_->stop();
  handler_->Timer();
}

void TEditTable::LeftPressed(const TPoint& page) {
  if (const ui::WindowHandle window = HandleIfAllocated(); window && ui::FocusWindow() != window) {
    ui::SetFocus(window);
  }
  handler_->LeftButtonDown(page, keys_);
}

bool TEditTable::KeyEvent(const ui::TKeyEvent& event) {
  if (!handler_) return true;
  const auto key = static_cast<std::uint16_t>(event.key);
  const bool menuKey =
      event.key == ui::key::kApps || (event.key == ui::key::kF10 && event.modifiers == ui::kShiftModifier);
  if (menuKey && event.action == ui::KeyAction::Press) {
    ContextMenuFromKeyboard();
    return true;
  }
  if (event.action == ui::KeyAction::Press) {
    handler_->KeyDown(key, event.autoRepeat);
  } else {
    handler_->KeyUp(key, event.autoRepeat);
  }
  return true;
}

bool TEditTable::CharEvent(const ui::TCharEvent& event) {
  if (handler_) handler_->KeyChar(event.Code(), event.autoRepeat);
  return true;
}

bool TEditTable::WheelEvent(const ui::TWheelEvent& event) {
  if (!handler_ || editWindow_ == nullptr) return TWindow::WheelEvent(event);
  const TPointerState keys = PointerStateOf(event.buttons, event.modifiers);
  if (!handler_->MouseWheel(keys, event.delta)) editWindow_->WheelScroll(keys, event.delta);
  return true;
}

std::int32_t TEditTable::Query(std::int32_t first, std::int32_t second) {
  if (!handler_) return 0;
  TLocalHandler* current = handler_->Current();
  if (current != nullptr && current->TraceLocalAction(kTraceQuery, first, second)) return 1;
  constexpr std::int32_t kQueryAnswerMask = 0x7F;
  return handler_->TraceHandlerAction(kTraceQuery, first, second) & kQueryAnswerMask;
}

bool TEditTable::LocalRequest(std::int32_t first, std::int32_t second) {
  return first != 0 && handler_ && handler_->LocalRequest(first, second);
}

ui::DialogCodes TEditTable::WantedKeys(ui::DialogCodes) {
  return ui::kDialogCodeWantArrows | ui::kDialogCodeWantTab | ui::kDialogCodeWantAllKeys | ui::kDialogCodeWantChars;
}

bool TEditTable::EraseBackground() {
  if (!HandleAllocated()) return TWindow::EraseBackground();
  RepaintBackground = true;
  // After a resize the layer fills the new area with the background first.
  const bool ownErase = !EraseOnSize;
  EraseOnSize = false;
  return ownErase || TWindow::EraseBackground();
}

void TEditTable::RefreshPointer() {
  const ui::WindowHandle window = HandleIfAllocated();
  if (!window || !handler_) return;
  const TPoint client = ui::ScreenToClient(window, ui::CursorPosition());
  const TRect area = ui::ClientRect(window);
  if (client.X < area.Left || client.X >= area.Right || client.Y < area.Top || client.Y >= area.Bottom) return;
  handler_->PointerMove(PagePointOfClient(client), keys_);
}

// ---- Painting ------------------------------------------------------------------------------------------------

void TEditTable::PaintStep(const ui::PaintInfo& info) { PaintSequence(info.paintRect); }

void TEditTable::PaintSequence(const TRect& clientArea) {
  if (!handler_) return;
  handler_->Trace(kTracePaintStarts, 0, 0);
  TPoint viewOrigin = origin_;
  viewPort_->DeviceToLogical({&viewOrigin, 1});
  handler_->SetViewOrigin(viewOrigin);
  handler_->BeforePaint();
  painting_ = true;
  std::unique_ptr<TDeviceContext> context = BorrowContext();
  if (!context) return;
  const TPoint topLeft = ClientToSurface({clientArea.Left, clientArea.Top});
  const TPoint bottomRight = ClientToSurface({clientArea.Right, clientArea.Bottom});
  context->IntersectClip({topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y});
  TGDIPEdScrPort& port = *viewPort_;
  port.BeginDraw(context.get());
  const bool buffered =
      !Unbuffered && port.BeginBuffered({.CopyBackground = !RepaintBackground, .WholeDevice = true}) && port.Buffered();
  PrepareLayer(port);
  port.UseLogicalMapping();
  PaintContent(port);
  PaintPageFrame(port);
  PaintGrid(port);
  PaintFeedbackLayer(port);
  if (buffered) {
    port.FlushBuffer();
    port.EndBuffered();
  }
  port.EndDraw();
  painting_ = false;
  handler_->AfterPaint();
}

void TEditTable::PaintAll(TGraphPort& port) {
  RepaintBackground = true;
  PrepareLayer(port);
  port.UseLogicalMapping();
  PaintContent(port);
  PaintPageFrame(port);
  PaintGrid(port);
}

void TEditTable::PrepareLayer(TGraphPort& port) {
  if (RepaintBackground) {
    PaintWorkspace(port);
    return;
  }
  port.UseDeviceMapping();
  EraseLocalFeedback(*handler_, port);
  port.UseLogicalMapping();
  handler_->EraseDragFeedback(port);
}

void TEditTable::PaintContent(TGraphPort& port) { handler_->PaintPage(port); }

void TEditTable::PaintFeedbackLayer(TGraphPort& port) {
  port.UseDeviceMapping();
  DrawLocalFeedback(*handler_, port);
  port.UseLogicalMapping();
  handler_->DrawDragFeedback(port);
}

void TEditTable::GetPageRect(TRect& rect) {
  const TPageStruct* format = handler_ ? handler_->PageFormat() : nullptr;
  rect = format != nullptr ? TRect{0, 0, format->pageWidth, format->pageHeight} : TRect{0, 0, extent_.X, extent_.Y};
}

void TEditTable::PaintWorkspace(TGraphPort& port) {
  if (!RepaintBackground) return;
  TRect page;
  GetPageRect(page);
  TPoint corners[2] = {{0, 0}, {page.Right - 1, page.Bottom - 1}};
  viewPort_->LogicalToDevice(corners);
  InDeviceMapping(port, [&] {
    port.Pen().SetNone();
    port.Brush().SetSolid(WorkspaceColour());
    port.Rectangle(-kWorkspaceExtent, -kWorkspaceExtent, kWorkspaceExtent, kWorkspaceExtent);
    port.Brush().SetSolid(kPageColour);
    port.Rectangle(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
    // The look's dark shadow: its plain shadow is as light as the workspace in some looks, and the page
    // would then cast none.
    port.Brush().SetSolid(TConcreteStyler::DarkShadowColor());
    port.Rectangle(corners[1].X + 1, corners[0].Y + kPageShadowPixels, corners[1].X + kPageShadowPixels,
                   corners[1].Y + kPageShadowPixels);
    port.Rectangle(corners[0].X + kPageShadowPixels, corners[1].Y + 1, corners[1].X, corners[1].Y + kPageShadowPixels);
    port.Brush().SetNone();
  });
  RepaintBackground = false;
}

void TEditTable::PaintPageFrame(TGraphPort& port) {
  TRect page;
  GetPageRect(page);
  TPoint corners[2] = {{0, 0}, {page.Right - 1, page.Bottom - 1}};
  viewPort_->LogicalToDevice(corners);
  const std::uint8_t flags = PageFrameFlags();
  const TPageStruct* format = handler_ ? handler_->PageFormat() : nullptr;
  InDeviceMapping(port, [&] {
    port.Pen().SetSolid(0, kPageFrameColour);
    port.Brush().SetNone();
    port.Rectangle(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
    port.Pen().SetSolid(0, kPrinterPageColour);
    if ((flags & kFramePrinterPages) != 0) PaintPrinterPages(port, page);
    if ((flags & kFrameMargins) != 0 && format != nullptr) {
      TPoint margin[2] = {{format->marginLeft, format->marginTop},
                          {page.Right - format->marginRight, page.Bottom - format->marginBottom}};
      viewPort_->LogicalToDevice(margin);
      TRect clip;
      port.GetClipRect(clip);
      DottedAxisLine(port, margin[0], {margin[1].X, margin[0].Y}, clip);
      DottedAxisLine(port, {margin[0].X, margin[1].Y}, margin[1], clip);
      DottedAxisLine(port, margin[0], {margin[0].X, margin[1].Y}, clip);
      DottedAxisLine(port, {margin[1].X, margin[0].Y}, margin[1], clip);
    }
    port.Pen().SetSolid(0, kPageFrameColour);
  });
}

void TEditTable::PaintPrinterPages(TGraphPort& port, const TRect& page) {
  std::int32_t printerOrientation = 0;
  TPoint sheet = PrintableSheet(printerOrientation);
  const TPageStruct* format = handler_ ? handler_->PageFormat() : nullptr;
  if (format != nullptr && format->orientation != printerOrientation) std::swap(sheet.X, sheet.Y);
  if (sheet.X <= 0 || sheet.Y <= 0) return;
  TRect clip;
  port.GetClipRect(clip);
  TPoint far{page.Right, page.Bottom};
  viewPort_->LogicalToDevice({&far, 1});
  // A page no larger than one sheet has no boundary inside it.
  for (std::int32_t x = sheet.X; x < page.Right; x += sheet.X) {
    TPoint at{x, 0};
    viewPort_->LogicalToDevice({&at, 1});
    DottedAxisLine(port, {at.X, 0}, {at.X, far.Y}, clip);
  }
  for (std::int32_t y = sheet.Y; y < page.Bottom; y += sheet.Y) {
    TPoint at{0, y};
    viewPort_->LogicalToDevice({&at, 1});
    DottedAxisLine(port, {0, at.Y}, {far.X, at.Y}, clip);
  }
}

void TEditTable::PaintGrid(TGraphPort& port) {
  if (!handler_ || !GridShown()) return;
  TGridGeometry grid;
  if (!GridGeometry(*handler_, grid)) return;
  const float scale = static_cast<float>(surfaceSize_.X) / static_cast<float>(extent_.X);
  float pixelsX = grid.stepX * scale;
  float pixelsY = grid.stepY * scale;
  if (!(pixelsX > 0.0f) || !(pixelsY > 0.0f)) return;
  const auto thin = [](float spacing) {
    if (spacing >= static_cast<float>(kGridMinimumPixels)) return spacing;
    const std::int32_t k = RoundSingle(static_cast<float>(kGridMinimumPixels) / (spacing + 1.0f));
    return spacing * static_cast<float>(k + 1);
  };
  pixelsX = thin(pixelsX);
  pixelsY = thin(pixelsY);
  TRect page;
  GetPageRect(page);
  TPoint farCorner{page.Right, page.Bottom};
  viewPort_->LogicalToDevice({&farCorner, 1});
  InDeviceMapping(port, [&] {
    TRect clip;
    port.GetClipRect(clip);
    port.Pen().SetSolid(0, kGridColour);
    const bool shiftColumns = grid.kind == static_cast<std::uint8_t>(TGridKind::HexColumns);
    const bool shiftRows = grid.kind == static_cast<std::uint8_t>(TGridKind::HexRows);
    const auto firstIndex = [](std::int32_t from, float spacing) {
      return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(static_cast<float>(from) / spacing)) - 1);
    };
    for (std::int64_t i = firstIndex(clip.Left, pixelsX);; ++i) {
      const float x = static_cast<float>(i) * pixelsX;
      if (x > static_cast<float>(std::min(clip.Right, farCorner.X))) break;
      for (std::int64_t j = firstIndex(clip.Top, pixelsY);; ++j) {
        float y = static_cast<float>(j) * pixelsY;
        float shiftedX = x;
        if (shiftColumns && i % 2 == 1) y += pixelsY / 2.0f;
        if (shiftRows && j % 2 == 1) shiftedX += pixelsX / 2.0f;
        if (y > static_cast<float>(std::min(clip.Bottom, farCorner.Y))) break;
        if (auto* dcPort = dynamic_cast<TDCPort*>(&port)) dcPort->SetPixel(RoundSingle(shiftedX), RoundSingle(y));
      }
    }
  });
}

}  // namespace ventrolo
