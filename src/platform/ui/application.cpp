#include "platform/ui/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QThread>
#include <algorithm>
#include <iostream>

#include "platform/ui/dispatch_guard.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

// Deleted only by Shutdown: at the end of the run, the class records of the classes whose windows it
// still owns may be gone already.
std::unique_ptr<Application>*& TheApplicationHolder() {
  static auto* holder = new std::unique_ptr<Application>;
  return holder;
}

std::unique_ptr<Application>& TheApplication() { return *TheApplicationHolder(); }

/// The toolkit's application when this layer made it; it goes with Shutdown.
QApplication*& OwnToolkit() {
  static QApplication* toolkit = nullptr;
  return toolkit;
}

// The toolkit keeps references to the argument count and vector for its whole life.
int toolkitArgc = 1;
char toolkitName[] = "ventrolo";
char* toolkitArgv[] = {toolkitName, nullptr};

QAbstractEventDispatcher* Dispatcher() { return QThread::currentThread()->eventDispatcher(); }

std::string& IconSource() {
  static std::string svg;
  return svg;
}

/// The sizes that title bars, task bars and switchers ask for.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128};

void ApplyIcon() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  const std::string& svg = IconSource();
  QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  if (!renderer.isValid()) {
    QApplication::setWindowIcon(QIcon());
    return;
  }
  QIcon icon;
  for (const int size : kIconSizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  QApplication::setWindowIcon(icon);
}

}  // namespace

void SetApplicationIcon(std::string_view svg) {
  IconSource() = svg;
  ApplyIcon();
}

const std::string& ApplicationIconSource() { return IconSource(); }

Application& Application::Initialize(int argc, char** argv) {
  if (!QApplication::instance()) {
    if (argc > 0 && argv) {
      static int keptArgc = argc;
      OwnToolkit() = new QApplication(keptArgc, argv);
    } else {
      OwnToolkit() = new QApplication(toolkitArgc, toolkitArgv);
    }
  }
  QApplication::setQuitOnLastWindowClosed(false);
  if (!IconSource().empty()) ApplyIcon();
  auto& application = TheApplication();
  if (!application) application.reset(new Application);
  return *application;
}

Application* Application::Instance() { return TheApplication().get(); }

void Application::Shutdown() {
  TheApplication().reset();
  delete OwnToolkit();
  OwnToolkit() = nullptr;
}

Application::Application() : root_(std::make_unique<Component>(nullptr)) {
  detail::TheKeyFilter() = [this](WindowHandle window, const TKeyEvent& event) {
    return onKey ? onKey(window, event) : false;
  };
}

Application::~Application() {
  detail::TheKeyFilter() = nullptr;
  FlushLater();
  root_.reset();
  if (handle_) DestroyWindow(handle_);
  detail::FlushDeletes();
}

WindowHandle Application::Handle() {
  if (handle_) return handle_;
  WindowSpec spec;
  spec.kind = WindowKind::Window;
  spec.frame = WindowFrame(FrameKind::Popup, {FrameOption::Caption, FrameOption::SystemMenu, FrameOption::MinimizeBox});
  spec.text = title_;
  spec.bounds = RectOfSize(0, 0, 0, 0);
  handle_ = CreateWindow(spec);
  return handle_;
}

void Application::SetTitle(std::string_view title) {
  title_ = title;
  QApplication::setApplicationDisplayName(QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())));
  if (handle_) SetText(handle_, title);
}

void Application::Run() {
  if (mainForm_ && showMainForm_) mainForm_->Show();
  running_ = true;
  while (!terminated_) HandleMessage();
  running_ = false;
}

bool Application::ProcessMessage() {
  FlushLater();
  detail::FlushDeletes();
  QAbstractEventDispatcher* dispatcher = Dispatcher();
  if (!dispatcher) return false;
  const std::uint64_t before = detail::DispatchCount();
  const bool processed = dispatcher->processEvents(QEventLoop::AllEvents);
  FlushLater();
  detail::FlushDeletes();
  return processed || detail::DispatchCount() != before;
}

void Application::HandleMessage() {
  if (!ProcessMessage()) Idle();
}

void Application::Idle() {
  bool done = true;
  if (onIdle) {
    try {
      onIdle(done);
    } catch (...) {
      HandleException(std::current_exception());
    }
  }
  if (!done || terminated_) return;
  if (QAbstractEventDispatcher* dispatcher = Dispatcher()) {
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

void Application::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void Application::Terminate() {
  terminated_ = true;
  if (QAbstractEventDispatcher* dispatcher = Dispatcher()) dispatcher->wakeUp();
}

void Application::DeleteLater(Component* component) {
  if (component && std::find(deleteLater_.begin(), deleteLater_.end(), component) == deleteLater_.end()) {
    deleteLater_.push_back(component);
  }
  if (QAbstractEventDispatcher* dispatcher = Dispatcher()) dispatcher->wakeUp();
}

void Application::CancelDeleteLater(Component* component) {
  deleteLater_.erase(std::remove(deleteLater_.begin(), deleteLater_.end(), component), deleteLater_.end());
}

void Application::FlushLater() {
  if (!detail::DispatchGuard::Idle()) return;
  while (!deleteLater_.empty()) {
    Component* component = deleteLater_.back();
    deleteLater_.pop_back();
    delete component;
  }
}

void Application::HandleException(std::exception_ptr error) {
  if (onException) {
    onException(error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    std::cerr << "ventrolo: " << exception.what() << '\n';
  } catch (...) {
    std::cerr << "ventrolo: unknown failure in a message handler\n";
  }
}

}  // namespace ventrolo::ui
