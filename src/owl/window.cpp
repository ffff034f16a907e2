#include "owl/window.h"

#include <chrono>
#include <thread>

#include "owl/scroller.h"
#include "owl/window_styles.h"
#include "platform/ui/application.h"
#include "platform/ui/paint.h"

namespace ventrolo {
namespace {

constexpr std::uint32_t kWindowColour = 0xFFFFFF;
/// How long the button-held loop sleeps when nothing is pending, so that holding the button costs little.
constexpr std::chrono::milliseconds kAutoScrollPace{10};
/// The frame of a main window: a title bar, a sizable frame, the system menu and both boxes.
constexpr ui::WindowFrame kOverlappedWindow(ui::FrameKind::TopLevel,
                                            {ui::FrameOption::Caption, ui::FrameOption::SizableFrame,
                                             ui::FrameOption::SystemMenu, ui::FrameOption::MinimizeBox,
                                             ui::FrameOption::MaximizeBox});

}  // namespace

TWindow::TWindow(Control* parent, std::string_view title) : TWindowsObject(parent) {
  if (parent) {
    SetStyle(ui::WindowFrame(ui::FrameKind::TopLevel, {ui::FrameOption::Visible}));
    SetIcons(0);
  } else {
    SetStyle(kOverlappedWindow);
  }
  SetText(title);
  SetColour(kWindowColour);
}

TWindow::TWindow(TFromResource, Control* parent, std::int32_t controlId) : TWindowsObject(parent) {
  ClearSetUp();
  SetFlags(kWbAutoCreate | kWbWindowObject, true);
  if (Control* found = AdoptControl(parent, this, controlId)) {
    SetControlId(controlId);
    SetStyle(StyleOfControl(found));
    SetText(found->Text());
    delete found;
  } else {
    SetControlId(controlId);
    if (IWindowObject* holder = WindowObjectOf(parent)) holder->AddChild(this);
    SetFlags(kWbFromResource, true);
    SetStyle(ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible}));
  }
  SetColour(kWindowColour);
  if (parent) SetIcons(0);
}

TWindow::~TWindow() { scroller_.reset(); }

const MessageClass& TWindow::StaticClass() {
  static const MessageClass kClass("TWindow", &TWindowsObject::StaticClass());
  return kClass;
}

void TWindow::SetupWindow() {
  TWindowsObject::SetupWindow();
  if (scroller_) scroller_->SetSBarRange();
}

void TWindow::SetScroller(std::unique_ptr<TScroller> scroller) {
  if (scroller_ && scroller_ != scroller) {
    std::unique_ptr<TScroller> old = std::move(scroller_);
    old->Window = nullptr;
  }
  scroller_ = std::move(scroller);
  if (scroller_) SetScrollBarsHidden(false);
}

void TWindow::ForgetScroller(const TScroller* scroller) {
  if (scroller_.get() == scroller) scroller_.release();
}

void TWindow::Paint(TDeviceContext&, TPaintInfo&) {}

void TWindow::PaintStep(const ui::PaintInfo& info) {
  const std::unique_ptr<TDeviceContext> dc = ui::CreateWindowContext(HandleIfAllocated());
  if (dc) {
    TPaintInfo paintInfo{dc.get(), info.paintRect};
    const TDeviceStateGuard state(*dc);
    dc->IntersectClip(info.paintRect);
    if (scroller_) scroller_->BeginView(*dc);
    Paint(*dc, paintInfo);
    if (scroller_) scroller_->EndView();
  }
  TWindowsObject::PaintStep(info);
}

bool TWindow::ScrollEvent(const ui::TScrollEvent& event) {
  const bool horizontal = event.bar == ui::ScrollBarKind::Horizontal;
  const ui::WindowHandle own = HandleIfAllocated();
  if (!own || !ui::FrameOf(own).Has(ui::ScrollBarOption(event.bar)) || event.control) {
    return TWindowsObject::ScrollEvent(event);
  }
  if (!scroller_) return TBaseForm::ScrollEvent(event);
  if (horizontal) {
    scroller_->HScroll(event.action, event.position);
  } else {
    scroller_->VScroll(event.action, event.position);
  }
  return true;
}

void TWindow::SizeEvent(const ui::TSizeEvent& event) {
  if (scroller_ && event.state != ui::SizeState::Minimized) scroller_->SetPageSize();
  TWindowsObject::SizeEvent(event);
}

bool TWindow::PointerEvent(const ui::TPointerEvent& event) {
  if (!event.IsPress(ui::kLeftButton) || !scroller_ || !scroller_->AutoMode) return TWindowsObject::PointerEvent(event);
  ScrollWhileButtonHeld();
  return true;
}

// The loop ends with the button's release, and also when the capture is lost, the button is no longer
// down, the window goes or the application is ending, so that a release that never arrives cannot keep
// it running.
void TWindow::ScrollWhileButtonHeld() {
  const ui::WindowHandle window = HandleIfAllocated();
  ui::Application* application = ui::Application::Instance();
  if (!window || !application) return;
  ui::SetCapture(window);
  const std::uint64_t releasesBefore = ui::LeftButtonUpCount();
  while (true) {
    const bool processed = application->ProcessMessage();
    if (!ui::IsWindow(window) || ui::ControlOfWindow(window) != this) return;
    if (scroller_) scroller_->AutoScroll();
    if (ui::LeftButtonUpCount() != releasesBefore) break;
    if (ui::CaptureWindow() != window || !ui::IsKeyDown(ui::key::kLButton) || application->Terminated()) break;
    if (!processed) std::this_thread::sleep_for(kAutoScrollPace);
  }
  if (ui::CaptureWindow() == window) ui::ReleaseCapture();
}

}  // namespace ventrolo
