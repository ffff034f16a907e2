#include "platform/ui/file_drops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

std::vector<std::filesystem::path> LocalFiles(const QMimeData* data) {
  std::vector<std::filesystem::path> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
  }
  return files;
}

/// Watches the window's widget for drags of local files.
class DropFilter : public QObject {
 public:
  DropFilter(QWidget* widget, DroppedFilesHandler handler) : QObject(widget), handler_(std::move(handler)) {
    setObjectName(kFilterName);
  }
  static constexpr const char* kFilterName = "ventrolo-file-drops";

  void Deliver(const std::vector<std::filesystem::path>& files) {
    if (!files.empty() && handler_) handler_(files);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (LocalFiles(drag->mimeData()).empty()) return false;
        drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::filesystem::path> files = LocalFiles(drop->mimeData());
        if (files.empty()) return false;
        drop->acceptProposedAction();
        // The files open after the drop has ended, so that the file manager is not kept waiting.
        QTimer::singleShot(0, this, [this, files = std::move(files)] { Deliver(files); });
        return true;
      }
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  DroppedFilesHandler handler_;
};

/// The filter has no meta-object of its own, so it is found by its name.
DropFilter* FilterOf(QWidget* widget) {
  QObject* found = widget ? widget->findChild<QObject*>(DropFilter::kFilterName, Qt::FindDirectChildrenOnly) : nullptr;
  return static_cast<DropFilter*>(found);
}

}  // namespace

void AcceptDroppedFiles(WindowHandle window, DroppedFilesHandler handler) {
  QWidget* widget = detail::WidgetOf(window);
  if (!widget) return;
  delete FilterOf(widget);
  if (!handler) {
    widget->setAcceptDrops(false);
    return;
  }
  widget->installEventFilter(new DropFilter(widget, std::move(handler)));
  widget->setAcceptDrops(true);
}

bool DeliverDroppedFiles(WindowHandle window, const std::vector<std::filesystem::path>& files) {
  DropFilter* filter = FilterOf(detail::WidgetOf(window));
  if (!filter) return false;
  filter->Deliver(files);
  return true;
}

}  // namespace ventrolo::ui
