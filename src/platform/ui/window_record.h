// Inside the window layer: what the table keeps for each window, and the widgets behind the windows.
#pragma once

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "graphics/raster_image.h"
#include "platform/ui/dispatch_guard.h"
#include "platform/ui/window.h"

class QScrollBar;

namespace ventrolo::ui::detail {

struct ScrollBarState {
  QPointer<QScrollBar> bar;
  int min = 0;
  int max = 0;
  int page = 0;
  int position = 0;
  bool shown = false;
};

struct WindowRecord {
  WindowHandle handle;
  WindowKind kind = WindowKind::Window;
  WindowFrame frame;
  ControlOptions options;
  int controlId = 0;
  WindowHandle parent;
  WindowHandle owner;
  QPointer<QWidget> widget;
  Control* control = nullptr;
  /// What receives the window's typed events; none for a window that no object has bound.
  WindowEvents* events = nullptr;
  /// Deliveries to this window that have not returned yet.
  int dispatchDepth = 0;
  bool destroyed = false;

  // Self-painted windows: the retained image in device pixels, the invalid area in client pixels.
  TRasterImage image{0, 0};
  double pixelRatio = 1.0;
  QRegion invalid;
  std::uint32_t background = 0xFFFFFF;
  ScrollBarState horizontal;
  ScrollBarState vertical;
};

using RecordPtr = std::shared_ptr<WindowRecord>;

/// One dispatch to a window, counted on its record for as long as the handler runs.
class RecordDispatch {
 public:
  explicit RecordDispatch(WindowRecord& record) : record_(record) { ++record_.dispatchDepth; }
  ~RecordDispatch() { --record_.dispatchDepth; }
  RecordDispatch(const RecordDispatch&) = delete;
  RecordDispatch& operator=(const RecordDispatch&) = delete;

 private:
  const DispatchGuard guard_;
  WindowRecord& record_;
};

/// The table of live windows. Handles are never reused within a run.
class WindowTable {
 public:
  static WindowTable& Get();

  RecordPtr Find(WindowHandle window) const;
  RecordPtr FindWidget(const QObject* widget) const;
  RecordPtr Add(WindowKind kind);
  void Remove(WindowHandle window);
  const std::vector<WindowHandle>& Order() const { return order_; }
  void Bind(const RecordPtr& record, QWidget* widget);

 private:
  std::map<WindowHandle, RecordPtr> records_;
  std::map<const QObject*, WindowHandle> byWidget_;
  std::vector<WindowHandle> order_;
  std::uint32_t next_ = 1;
};

QWidget* WidgetOf(WindowHandle window);
/// Makes the widget of a new window and binds it to the record.
QWidget* MakeWidget(const RecordPtr& record, const WindowSpec& spec);
/// Applies the style and the control options that a widget shows (visibility and enabling are applied by
/// the caller).
void ApplyFrameToWidget(WindowRecord& record);
/// The text that the widget shows (a caption, a title, an edit's text), in code page 1252.
std::string WidgetText(const WindowRecord& record);
void SetWidgetText(WindowRecord& record, std::string_view text);
/// Lays out the scroll bars of a self-painted window; answers its client size.
QSize LayoutScrollBars(WindowRecord& record);

/// Sees each key before its window; answers true when it consumed the key.
using KeyFilter = std::function<bool(WindowHandle, const TKeyEvent&)>;
KeyFilter& TheKeyFilter();
/// The key filter's part of a key's delivery: true when it took the key (or the window went).
bool FilterKey(WindowHandle window, const TKeyEvent& event);
/// The window's part: the form's dialog keys, then the window itself.
bool DeliverKeyToWindow(WindowHandle window, const TKeyEvent& event);
/// Brings the invalid area of a self-painted window's image up to date.
void PaintInvalidArea(WindowHandle window);
/// The layer's own erase: fills the invalid area with the window's background colour.
void FillInvalidBackground(WindowRecord& record);

/// Counts input events that the bridge delivered, by kind, so that loops can see what arrived.
struct InputCounters {
  std::uint64_t leftButtonUps = 0;
};
InputCounters& Counters();

}  // namespace ventrolo::ui::detail
