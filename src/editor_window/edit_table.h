// The editor's drawing surface. It stands for the whole page at the current zoom, as large as the page in
// pixels, but its window covers only the editor window's client area: the scroll position moves the
// surface's origin, so that its retained image never grows beyond what is visible. Device points of the
// surface are pixels of that page-sized surface, whichever part of it is shown.
//
// The surface turns every pointer, key and wheel event into a call of its base handler with the point in
// page units, clamped to the page; a double click (the toolkit's) reaches the handler after the release
// of its second press. It paints the workspace, the
// page sheet with its shadow, the page's objects, the page frame with margins and printer-page boundaries,
// the grid and the handlers' feedback.
#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.h"
#include "editor/core/pointer_state.h"
#include "owl/window.h"

class QTimer;

namespace ventrolo {

class TBaseEditHandler;
class TDeviceContext;
class TEditWnd;
class TGDIPEdScrPort;
class TGraphPort;

inline constexpr std::int32_t kPointerTimerMs = 250;
/// The largest page coordinate the handler sees.
inline constexpr std::int32_t kPageCoordinateLimit = 14099;
/// Width of the page's shadow, in pixels.
inline constexpr std::int32_t kPageShadowPixels = 4;
/// Grid nodes closer than this many pixels are thinned out.
inline constexpr std::int32_t kGridMinimumPixels = 15;

/// Shows the commands that apply at a point of the page: the window that holds the editor answers a right
/// click, Shift+F10 and the context-menu key with it.
class IEditorContextMenu {
 public:
  virtual ~IEditorContextMenu() = default;
  /// page: the point in page units; screen: where the menu opens.
  virtual void ShowContextMenu(const TPoint& page, const TPoint& screen) = 0;
};

/// The buttons and modifier keys of a pointer or wheel event, as the tools take them.
TPointerState PointerStateOf(ui::PointerButtons buttons, ui::Modifiers modifiers);

class TEditTable : public TWindow {
 public:
  /// Registers itself as the editor window's surface. The handler is made by the editor window's
  /// CreateSurface through SetHandler.
  explicit TEditTable(TEditWnd& parent);
  ~TEditTable() override;

  std::string GetWndClassName() override { return "QOR/EDT"; }

  TEditWnd& EditWindow() const { return *editWindow_; }
  /// The editor window goes first: the surface no longer reaches it.
  void DetachEditWindow() { editWindow_ = nullptr; }
  TBaseEditHandler* Handler() const { return handler_.get(); }
  void SetHandler(std::unique_ptr<TBaseEditHandler> handler);
  TGDIPEdScrPort& ViewPort() const { return *viewPort_; }

  /// The logical page extent in page units, at least 1 on each axis.
  const TPoint& Extent() const { return extent_; }
  void SetExtent(std::int32_t x, std::int32_t y);
  static void ClampToPage(TPoint& p);

  /// The size of the whole page-sized surface, in pixels.
  const TPoint& SurfaceSize() const { return surfaceSize_; }
  void SetSurfaceSize(std::int32_t width, std::int32_t height);
  /// The surface point shown at the window's top-left client pixel.
  const TPoint& Origin() const { return origin_; }
  /// Moves the shown part; the window shows the new part at once.
  void SetOrigin(const TPoint& origin);
  /// A surface point from a client point of the surface's window, and back.
  TPoint ClientToSurface(const TPoint& client) const { return {client.X + origin_.X, client.Y + origin_.Y}; }
  TPoint SurfaceToClient(const TPoint& surface) const { return {surface.X - origin_.X, surface.Y - origin_.Y}; }
  /// The visible part, in surface pixels.
  TRect VisibleSurfaceRect() const;

  /// A device context on the window whose units are surface pixels, clipped to what is shown; null without
  /// a window. The ports of the surface draw on such contexts.
  std::unique_ptr<TDeviceContext> BorrowContext();
  /// Shows on the screen what was drawn into the window's image outside a paint.
  void FlushToScreen();
  /// Paints the invalid part of the window now.
  void RepaintNow();
  /// Invalidates a rectangle of surface pixels.
  void InvalidateSurface(const TRect& rect, bool erase);

  /// A question of the window that shows the editor, put to the current local handler's tracer and then to
  /// the base handler's: 1 when the local one answered, else the base tracer's answer in its low 7 bits.
  /// 0 without a handler.
  std::int32_t Query(std::int32_t first, std::int32_t second);
  /// A request for the current local handler; false when there is none or it did not take the request, and
  /// a request of 0 is none.
  bool LocalRequest(std::int32_t first, std::int32_t second);

  /// Who shows the context menu; null shows none.
  void SetContextMenu(IEditorContextMenu* menu) { contextMenu_ = menu; }

  bool RepaintBackground = true;
  bool Unbuffered = false;
  bool EraseOnSize = false;
  bool Painting() const { return painting_; }
  TPointerState Keys() const { return keys_; }

  // Layers of a paint, in the order they are painted.
  virtual void PrepareLayer(TGraphPort& port);
  virtual void PaintContent(TGraphPort& port);
  virtual void PaintFeedbackLayer(TGraphPort& port);
  virtual void PaintWorkspace(TGraphPort& port);
  virtual void PaintPageFrame(TGraphPort& port);
  virtual void PaintGrid(TGraphPort& port);
  /// (0, 0, page width, page height) of the handler's page format.
  virtual void GetPageRect(TRect& rect);
  /// The whole scene on the port (the buffered drag's background).
  void PaintAll(TGraphPort& port);
  /// Sends the pointer's present position to the handler as a move.
  void RefreshPointer();

  bool PointerEvent(const ui::TPointerEvent& event) override;
  bool WheelEvent(const ui::TWheelEvent& event) override;
  bool KeyEvent(const ui::TKeyEvent& event) override;
  bool CharEvent(const ui::TCharEvent& event) override;
  bool EraseBackground() override;
  /// Every key, Tab and the arrows included, goes to the page.
  ui::DialogCodes WantedKeys(ui::DialogCodes byKind) override;
  /// While the pointer is away from the view during a drag, the pointer timer's tick scrolls on.
  void PointerTimerTick();

 protected:
  void PaintStep(const ui::PaintInfo& info) override;

 private:
  TPoint PagePointOfClient(const TPoint& client) const;
  void PointerMoved(const TPoint& page, TPointerState keys);
  void LeftPressed(const TPoint& page);
  /// At the pointer when it is over the window, else in the middle of what is shown.
  void ContextMenuFromKeyboard();
  void PaintSequence(const TRect& clientArea);
  void PaintPrinterPages(TGraphPort& port, const TRect& page);

  TEditWnd* editWindow_;
  std::unique_ptr<TGDIPEdScrPort> viewPort_;
  std::unique_ptr<TBaseEditHandler> handler_;
  /// The left button went down as the second press of a double click.
  bool doubleClickPressed_ = false;
  TPointerState keys_;
  std::unique_ptr<QTimer> pointerTimer_;
  IEditorContextMenu* contextMenu_ = nullptr;
  TPoint extent_{14100, 14100};
  TPoint surfaceSize_{1, 1};
  TPoint origin_{0, 0};
  bool painting_ = false;
};

}  // namespace ventrolo
