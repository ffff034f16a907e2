#include "platform/ui/form.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/window_modality.h"

namespace ventrolo::ui {

int NoDialogs = 0;
bool AlwaysShowHelp = false;
bool AutoCloseForms = false;

bool DialogsAllowed() { return NoDialogs == 0; }

Form* ParentFormOf(Control* control) {
  for (Control* current = control; current; current = current->Parent()) {
    if (auto* form = dynamic_cast<Form*>(current); form && !form->Parent()) return form;
  }
  for (Control* current = control; current; current = current->Parent()) {
    if (auto* form = dynamic_cast<Form*>(current)) return form;
  }
  return nullptr;
}

std::vector<WindowHandle> DisableTaskWindows(WindowHandle except) {
  std::vector<WindowHandle> disabled;
  for (const WindowHandle window : TopLevelWindows()) {
    if (window == except || !IsWindowVisible(window) || !IsWindowEnabled(window)) continue;
    if (IsOwnerOf(window, except)) continue;  // kept from input by the modal state instead
    if (const auto* form = dynamic_cast<const Form*>(ControlOfWindow(window)); form && !form->CanBeDisabled()) continue;
    EnableWindow(window, false);
    disabled.push_back(window);
  }
  return disabled;
}

void EnableTaskWindows(const std::vector<WindowHandle>& windows) {
  for (const WindowHandle window : windows) {
    if (IsWindow(window)) EnableWindow(window, true);
  }
}

Form::Form(Component* owner) : WinControl(owner) {
  SetVisible(false);
  SetBounds(RectOfSize(100, 100, 400, 300));
}

Form::~Form() {
  MarkDestroying();
  if (Application* application = Application::Instance(); application && application->MainForm() == this) {
    application->SetMainForm(nullptr);
  }
}

const MessageClass& Form::StaticClass() {
  static const MessageClass kClass("Form", &WinControl::StaticClass());
  return kClass;
}

void Form::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = WindowKind::Window;
  WindowFrame& frame = params.frame;
  if (Parent()) {
    frame = WindowFrame(FrameKind::Child, {FrameOption::ClipSiblings, FrameOption::ClipChildren});
    frame.Set(FrameOption::Border, borderStyle_ == BorderStyle::Single);
  } else {
    const bool framed = borderStyle_ != BorderStyle::None;
    frame = WindowFrame(framed ? FrameKind::TopLevel : FrameKind::Popup, {FrameOption::ClipChildren});
    frame.Set(FrameOption::Caption, framed);
    frame.Set(FrameOption::Border, borderStyle_ == BorderStyle::Single || borderStyle_ == BorderStyle::ToolWindow);
    frame.Set(FrameOption::SizableFrame,
              borderStyle_ == BorderStyle::Sizeable || borderStyle_ == BorderStyle::SizeToolWindow);
    frame.Set(FrameOption::DialogFrame, borderStyle_ == BorderStyle::Dialog);
    if (framed) {
      const bool boxes = borderStyle_ != BorderStyle::Dialog;
      frame.Set(FrameOption::SystemMenu, (borderIcons_ & kIconSystemMenu) != 0);
      frame.Set(FrameOption::MinimizeBox, boxes && (borderIcons_ & kIconMinimize) != 0);
      frame.Set(FrameOption::MaximizeBox, boxes && (borderIcons_ & kIconMaximize) != 0);
    }
  }
  frame.Set(FrameOption::Minimized, windowState_ == ui::WindowState::Minimized);
  frame.Set(FrameOption::Maximized, windowState_ == ui::WindowState::Maximized);
  frame.Set(FrameOption::Disabled, !Enabled());
  frame.Set(FrameOption::TabStop, TabStop());
}

void Form::CreateHandle() {
  WinControl::CreateHandle();
  const WindowHandle window = HandleIfAllocated();
  SetBackgroundColour(window, colour_);
  if (windowState_ == ui::WindowState::Minimized)
    ShowWindow(window, {.state = ShowState::Minimized, .activate = false});
  UpdateScrollBars();
}

void Form::ApplyBorder() {
  if (!HandleAllocated()) return;
  CreateParams params;
  GetCreateParams(params);
  // Visibility, enabling and the scroll bars are the window's own state, not the border's.
  const WindowFrame now = FrameOf(HandleIfAllocated());
  WindowFrame frame = params.frame;
  for (const FrameOption kept : {FrameOption::Visible, FrameOption::Disabled, FrameOption::HorizontalScrollBar,
                                 FrameOption::VerticalScrollBar}) {
    frame.Set(kept, now.Has(kept));
  }
  SetFrame(HandleIfAllocated(), frame);
}

void Form::SetBorder(BorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  ApplyBorder();
}

void Form::SetIcons(BorderIcons icons) {
  if (icons == borderIcons_) return;
  borderIcons_ = icons;
  ApplyBorder();
}

ui::WindowState Form::State() const {
  const WindowHandle window = HandleIfAllocated();
  if (window && !Parent()) {
    if (IsIconic(window)) return ui::WindowState::Minimized;
    if (IsZoomed(window)) return ui::WindowState::Maximized;
    if (IsWindowVisible(window)) return ui::WindowState::Normal;
  }
  return windowState_;
}

void Form::SetState(ui::WindowState state) {
  windowState_ = state;
  const WindowHandle window = HandleIfAllocated();
  if (!window || !Visible()) return;
  switch (state) {
    case ui::WindowState::Normal:
      ShowWindow(window, {.state = ShowState::Normal});
      break;
    case ui::WindowState::Minimized:
      ShowWindow(window, {.state = ShowState::Minimized});
      break;
    case ui::WindowState::Maximized:
      ShowWindow(window, {.state = ShowState::Maximized});
      break;
  }
}

void Form::SetColour(std::uint32_t rgb) {
  colour_ = rgb & 0xFFFFFF;
  if (HandleAllocated()) {
    SetBackgroundColour(HandleIfAllocated(), colour_);
    Invalidate();
  }
}

void Form::SetActiveControl(WinControl* control) {
  activeControl_ = control;
  if (control && control->HandleAllocated() && control->CanFocus()) control->SetFocus();
}

bool Form::CloseQuery() {
  bool canClose = true;
  if (onCloseQuery) onCloseQuery(canClose);
  return canClose;
}

void Form::DoClose(CloseAction& action) {
  if (onClose) onClose(action);
}

void Form::Close() {
  if (modal_) {
    modalResult_ = kModalCancel;
    return;
  }
  if (!CloseQuery()) return;
  CloseAction action = CloseAction::Hide;
  DoClose(action);
  Application* application = Application::Instance();
  const bool main = application && application->MainForm() == this;
  switch (action) {
    case CloseAction::None:
      return;
    case CloseAction::Hide:
      Hide();
      break;
    case CloseAction::Minimize:
      SetState(ui::WindowState::Minimized);
      break;
    case CloseAction::Free:
      Release();
      break;
  }
  if (main) application->Terminate();
}

void Form::Release() {
  if (HandleAllocated() && PostCall(HandleIfAllocated(), [this] { delete this; })) return;
  if (Application* application = Application::Instance()) {
    application->DeleteLater(this);
  } else {
    delete this;
  }
}

void Form::CloseModal() {
  CloseAction action = CloseAction::None;
  if (CloseQuery()) {
    action = CloseAction::Hide;
    DoClose(action);
  }
  switch (action) {
    case CloseAction::None:
      modalResult_ = kModalNone;
      break;
    case CloseAction::Free:
      Release();
      break;
    default:
      break;
  }
}

bool Form::AutoCloseStep(int step) {
  auto pick = [this](auto&& test) -> Button* {
    for (Control* control : Controls()) {
      auto* button = dynamic_cast<Button*>(control);
      if (button && test(*button)) return button;
    }
    return nullptr;
  };
  Button* button = nullptr;
  if (step == 1) button = pick([](const Button& b) { return b.Default(); });
  if (step == 2) button = pick([](const Button& b) { return b.GetModalResult() == kModalOk; });
  if (step >= 3) {
    throw ECannotCloseForm("Cannot auto close form. Class: \"" + std::string(ClassName()) + "\". Title: \"" + Text() +
                           "\".");
  }
  if (!button) return false;
  DeliverEvent(Handle(), TControlNotice{button->Handle(), static_cast<std::uint16_t>(ControlIdOf(button->Handle())),
                                        kButtonClicked});
  if (modalResult_ != kModalNone) CloseModal();
  return true;
}

int Form::ShowModal() {
  if (!DialogsAllowed()) return kModalOk;
  if (!Enabled() || modal_ || (Visible() && HandleAllocated() && IsWindowVisible(HandleIfAllocated()))) {
    throw std::logic_error("Cannot make a visible window modal");
  }
  ReleaseCapture();
  modal_ = true;
  Application* application = Application::Instance();
  WindowHandle activeBefore = ActiveWindow();
  const WindowHandle own = Handle();
  if (activeBefore == own && application) activeBefore = application->Handle();
  const std::vector<WindowHandle> disabled = DisableTaskWindows(own);
  struct Restore {
    Form& form;
    const std::vector<WindowHandle>& disabled;
    WindowHandle activeBefore;
    ~Restore() {
      if (form.HandleAllocated()) SetWindowModal(form.HandleIfAllocated(), false);
      EnableTaskWindows(disabled);
      if (activeBefore && IsWindow(activeBefore) && IsWindowVisible(activeBefore)) SetActiveWindow(activeBefore);
      form.modal_ = false;
    }
  } restore{*this, disabled, activeBefore};

  const bool autoClose = AutoCloseEnabled();
  int step = 1;
  SetWindowModal(own, true);
  Show();
  SetActiveWindow(own);
  modalResult_ = kModalNone;
  try {
    while (modalResult_ == kModalNone) {
      if (autoClose) {
        AutoCloseStep(step++);
        continue;
      }
      if (application) {
        application->HandleMessage();
        if (application->Terminated()) modalResult_ = kModalCancel;
      }
      if (modalResult_ != kModalNone) CloseModal();
      if (!application && modalResult_ == kModalNone) modalResult_ = kModalCancel;
    }
  } catch (...) {
    Hide();
    throw;
  }
  const int result = modalResult_;
  Hide();
  return result;
}

void Form::UpdateScrollBars() {
  const WindowHandle window = HandleIfAllocated();
  if (!window) return;
  auto apply = [window](FormScrollBar& bar, ScrollBarKind kind) {
    const bool exists = FrameOf(window).Has(ScrollBarOption(kind));
    const TRect client = ClientRect(window);
    const int size = kind == ScrollBarKind::Horizontal ? client.Width() : client.Height();
    const bool show = bar.visible && bar.range > size + (exists ? 0 : 0);
    if (show != exists) ShowScrollBar(window, kind, show);
    if (!show) {
      bar.position = 0;
      return;
    }
    const TRect now = ClientRect(window);
    const int page = kind == ScrollBarKind::Horizontal ? now.Width() : now.Height();
    SetScrollRange(window, kind, {0, std::max(bar.range - 1, 0)});
    SetScrollPage(window, kind, page);
    bar.position = std::clamp(bar.position, 0, std::max(bar.range - page, 0));
    SetScrollPosition(window, kind, bar.position);
  };
  apply(horizontal_, ScrollBarKind::Horizontal);
  apply(vertical_, ScrollBarKind::Vertical);
}

void Form::ScrollBarAction(FormScrollBar& bar, ScrollBarKind kind, ScrollAction action, int position) {
  const WindowHandle window = HandleIfAllocated();
  const TRect client = ClientRect(window);
  const int page = kind == ScrollBarKind::Horizontal ? client.Width() : client.Height();
  int target = bar.position;
  switch (action) {
    case ScrollAction::LineUp:
      target -= bar.increment;
      break;
    case ScrollAction::LineDown:
      target += bar.increment;
      break;
    case ScrollAction::PageUp:
      target -= page;
      break;
    case ScrollAction::PageDown:
      target += page;
      break;
    case ScrollAction::ThumbTrack:
    case ScrollAction::ThumbPosition:
      target = position;
      break;
    case ScrollAction::Top:
      target = 0;
      break;
    case ScrollAction::Bottom:
      target = bar.range;
      break;
    default:
      return;
  }
  bar.position = std::clamp(target, 0, std::max(bar.range - page, 0));
  SetScrollPosition(window, kind, bar.position);
  Invalidate();
}

void Form::PaintStep(const PaintInfo& info) {
  if (onPaint) onPaint(info);
}

bool Form::CloseRequest() {
  Close();
  return true;
}

void Form::PaintEvent(const TPaintEvent& event) { PaintStep({event.area}); }

void Form::SizeEvent(const TSizeEvent& event) {
  WinControl::SizeEvent(event);
  UpdateScrollBars();
}

bool Form::ControlNotify(const TControlNotice& notice) {
  Control* control = notice.control ? ControlOfWindow(notice.control) : nullptr;
  if (!control) return WinControl::ControlNotify(notice);
  control->OwnNotice(notice);
  return true;
}

bool Form::ScrollEvent(const TScrollEvent& event) {
  if (event.control) return WinControl::ScrollEvent(event);
  const bool horizontal = event.bar == ScrollBarKind::Horizontal;
  ScrollBarAction(horizontal ? horizontal_ : vertical_, event.bar, event.action, event.position);
  return true;
}

}  // namespace ventrolo::ui
