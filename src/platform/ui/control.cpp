#include "platform/ui/control.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/dialog_keys.h"

namespace ventrolo::ui {
// Component

Component::Component(Component* owner) {
  if (owner) owner->InsertComponent(this);
}

Component::~Component() {
  MarkDestroying();
  if (Application* application = Application::Instance()) application->CancelDeleteLater(this);
  FreeComponents();
  if (owner_) owner_->RemoveComponent(this);
}

const MessageClass& Component::StaticClass() {
  static const MessageClass kClass("Component", &MessageObject::StaticClass());
  return kClass;
}

void Component::InsertComponent(Component* component) {
  if (!component || component == this || component->owner_ == this) return;
  if (component->owner_) component->owner_->RemoveComponent(component);
  component->owner_ = this;
  components_.push_back(component);
}

void Component::RemoveComponent(Component* component) {
  const auto found = std::find(components_.begin(), components_.end(), component);
  if (found == components_.end()) return;
  components_.erase(found);
  component->owner_ = nullptr;
}

void Component::FreeComponents() {
  while (!components_.empty()) {
    Component* last = components_.back();
    delete last;  // its destructor takes it off the list
  }
}

// Control

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
  if (parent_) parent_->RemoveControl(this);
}

const MessageClass& Control::StaticClass() {
  static const MessageClass kClass("Control", &Component::StaticClass());
  return kClass;
}

void Control::SetParent(WinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  EnabledChanged();
}

void Control::SetText(std::string_view text) {
  text_ = text;
  TextChanged();
}

void Control::SetBounds(const TRect& bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  BoundsChanged();
}

void Control::OwnNotice(const TControlNotice&) {}

void Control::BringToFront() { ZOrderChanged(true); }
void Control::SendToBack() { ZOrderChanged(false); }

void Control::ZOrderChanged(bool toFront) {
  if (!parent_) return;
  auto& list = parent_->controls_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (toFront) {
    list.push_back(this);
  } else {
    list.insert(list.begin(), this);
  }
}

// WinControl

WinControl::WinControl(Component* owner) : Control(owner) {}

WinControl::~WinControl() {
  MarkDestroying();
  if (handle_) {
    // Derived classes are gone: the window's events go back to the object that had it before.
    SetControlOfWindow(handle_, nullptr);
    SetWindowEvents(handle_, previousEvents_);
    const WindowHandle window = handle_;
    handle_ = {};
    DestroyWindow(window);
  }
  while (!controls_.empty()) {
    Control* child = controls_.back();
    RemoveControl(child);
    delete child;
  }
}

const MessageClass& WinControl::StaticClass() {
  static const MessageClass kClass("WinControl", &Control::StaticClass());
  return kClass;
}

void WinControl::SetParent(WinControl* parent) {
  if (parent == Parent()) return;
  if (!parent && handle_ && !Destroying()) DestroyHandle();
  Control::SetParent(parent);
}

WindowHandle WinControl::Handle() {
  HandleNeeded();
  return handle_;
}

void WinControl::HandleNeeded() {
  if (handle_ || creating_) return;
  if (Parent()) Parent()->HandleNeeded();
  CreateHandle();
}

void WinControl::CreateHandle() {
  if (handle_ || creating_) return;
  creating_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{creating_};
  CreateParams params;
  GetCreateParams(params);
  CreateWindowHandle(params);
  if (!handle_) throw std::runtime_error("The window of " + std::string(ClassName()) + " cannot be made");
  PlaceInParent();
  ApplyTabOrder();
  if (Parent()) Parent()->ApplyTabOrder();
}

void WinControl::GetCreateParams(CreateParams& params) {
  params.kind = WindowKind::Window;
  params.caption = Control::GetText();
  params.frame = Parent() ? WindowFrame(FrameKind::Child, {FrameOption::ClipSiblings})
                          : WindowFrame(FrameKind::Popup, {FrameOption::Caption, FrameOption::SystemMenu});
  params.frame.Set(FrameOption::TabStop, tabStop_);
  params.frame.Set(FrameOption::Disabled, !Enabled());
  params.controlId = Id();
  params.bounds = Bounds();
  params.parent = Parent() ? Parent()->Handle() : parentWindow_;
  params.ownerWindow = Parent() ? WindowHandle() : parentWindow_;
}

void WinControl::CreateWindowHandle(const CreateParams& params) {
  WindowSpec spec;
  spec.kind = params.kind;
  spec.frame = params.frame.Without(FrameOption::Visible);
  spec.options = params.options;
  spec.parent = params.parent;
  spec.controlId = params.controlId;
  spec.text = params.caption;
  spec.bounds = params.bounds;
  const WindowHandle window = CreateWindow(spec);
  if (window) AttachWindow(window);
}

void WinControl::DestroyWindowHandle() {
  const WindowHandle window = handle_;
  DestroyWindow(window);
  if (handle_ == window) ForgetWindow();
}

void WinControl::DestroyHandle() {
  if (!handle_) return;
  // The text and bounds live on in the object.
  if (IsWindow(handle_)) {
    const std::string text = TextOf(handle_);
    Control::SetTextSilently(text);
  }
  DestroyWindowHandle();
}

void WinControl::RecreateWindow() {
  if (!handle_) return;
  DestroyHandle();
  UpdateShowing();
}

void WinControl::AttachWindow(WindowHandle window) {
  handle_ = window;
  SetControlOfWindow(window, this);
  previousEvents_ = EventsOfWindow(window);
  SetWindowEvents(window, this);
}

void WinControl::DetachWindow() {
  if (!handle_) return;
  SetControlOfWindow(handle_, nullptr);
  SetWindowEvents(handle_, previousEvents_);
  previousEvents_ = nullptr;
  handle_ = {};
}

void WinControl::ForgetWindow() {
  if (handle_ && ControlOfWindow(handle_) == this) SetControlOfWindow(handle_, nullptr);
  if (handle_ && EventsOfWindow(handle_) == this) SetWindowEvents(handle_, previousEvents_);
  previousEvents_ = nullptr;
  handle_ = {};
}

// A window that another object had before this one bound it goes on giving that object what this one leaves.
bool WinControl::PointerEvent(const TPointerEvent& event) {
  return previousEvents_ != nullptr && previousEvents_->PointerEvent(event);
}
bool WinControl::WheelEvent(const TWheelEvent& event) {
  return previousEvents_ != nullptr && previousEvents_->WheelEvent(event);
}
bool WinControl::KeyEvent(const TKeyEvent& event) {
  return previousEvents_ != nullptr && previousEvents_->KeyEvent(event);
}
bool WinControl::CharEvent(const TCharEvent& event) {
  return previousEvents_ != nullptr && previousEvents_->CharEvent(event);
}
bool WinControl::EraseBackground() { return previousEvents_ != nullptr && previousEvents_->EraseBackground(); }
void WinControl::PaintEvent(const TPaintEvent& event) {
  if (previousEvents_ != nullptr) previousEvents_->PaintEvent(event);
}
void WinControl::SizeEvent(const TSizeEvent& event) {
  if (previousEvents_ != nullptr) previousEvents_->SizeEvent(event);
}
void WinControl::FocusEvent(const TFocusEvent& event) {
  if (previousEvents_ != nullptr) previousEvents_->FocusEvent(event);
}
void WinControl::MoveEvent(const TMoveEvent& event) {
  if (previousEvents_ != nullptr) previousEvents_->MoveEvent(event);
}
bool WinControl::ScrollEvent(const TScrollEvent& event) {
  return previousEvents_ != nullptr && previousEvents_->ScrollEvent(event);
}
bool WinControl::CommandEvent(const TCommandEvent& event) {
  return previousEvents_ != nullptr && previousEvents_->CommandEvent(event);
}
void WinControl::CaptureLost() {
  if (previousEvents_ != nullptr) previousEvents_->CaptureLost();
}
bool WinControl::CloseRequest() { return previousEvents_ != nullptr && previousEvents_->CloseRequest(); }
void WinControl::DestroyEvent() {
  if (previousEvents_ != nullptr) previousEvents_->DestroyEvent();
  ForgetWindow();
}

Control* WinControl::ControlAt(int index) const {
  return index >= 0 && index < ControlCount() ? controls_[static_cast<std::size_t>(index)] : nullptr;
}

bool WinControl::ContainsControl(const Control* control) const {
  return std::find(controls_.begin(), controls_.end(), control) != controls_.end();
}

void WinControl::InsertControl(Control* control) {
  if (!control || control == this || ContainsControl(control)) return;
  if (control->parent_) control->parent_->RemoveControl(control);
  control->parent_ = this;
  controls_.push_back(control);
  auto* windowed = control->IsWindowed() ? static_cast<WinControl*>(control) : nullptr;
  if (!windowed) return;
  tabList_.push_back(windowed);
  if (!handle_) return;
  if (windowed->handle_) {
    ui::SetParentWindow(windowed->handle_, handle_);
    windowed->PlaceInParent();
  } else {
    windowed->UpdateShowing();
  }
}

void WinControl::RemoveControl(Control* control) {
  const auto found = std::find(controls_.begin(), controls_.end(), control);
  if (found == controls_.end()) return;
  controls_.erase(found);
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), control), tabList_.end());
  control->parent_ = nullptr;
}

bool WinControl::DialogKey(int virtualKey) {
  const std::vector<Control*> children = controls_;
  for (Control* child : children) {
    if (!ContainsControl(child)) continue;
    if (auto* windowed = dynamic_cast<WinControl*>(child); windowed && windowed->DialogKey(virtualKey)) return true;
  }
  return false;
}

bool WinControl::DialogChar(char character) {
  const std::vector<Control*> children = controls_;
  for (Control* child : children) {
    if (!ContainsControl(child)) continue;
    if (auto* windowed = dynamic_cast<WinControl*>(child); windowed && windowed->DialogChar(character)) return true;
  }
  return false;
}

void WinControl::SetTabStop(bool tabStop) {
  if (tabStop == tabStop_) return;
  tabStop_ = tabStop;
  if (handle_) SetFrame(handle_, FrameOf(handle_).With(FrameOption::TabStop, tabStop));
}

int WinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  const auto found = std::find(list.begin(), list.end(), this);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void WinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  const auto at = static_cast<std::size_t>(std::clamp(order, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
  Parent()->ApplyTabOrder();
}

void WinControl::ApplyTabOrder() {
  WindowHandle previous;
  for (WinControl* child : tabList_) {
    if (!child->handle_) continue;
    if (previous) ui::SetTabOrder(previous, child->handle_);
    previous = child->handle_;
  }
}

bool WinControl::Focused() const { return handle_ && FocusWindow() == handle_; }

void WinControl::SetFocus() { ui::SetFocus(Handle()); }

bool WinControl::CanFocus() const {
  for (const WinControl* control = this; control; control = control->Parent()) {
    if (!control->Visible() || !control->Enabled()) return false;
  }
  return true;
}

bool WinControl::Showing() const {
  if (!Visible()) return false;
  return Parent() ? Parent()->Showing() : true;
}

void WinControl::Invalidate() {
  if (handle_) InvalidateWindow(handle_);
}

void WinControl::Repaint() {
  if (!handle_) return;
  InvalidateWindow(handle_);
  UpdateWindow(handle_);
}

void WinControl::UpdateShowing() {
  const bool show = Visible() && (!Parent() || (Parent()->HandleAllocated() && Parent()->Showing()));
  if (show) {
    if (!handle_) CreateHandle();
    const std::vector<WinControl*> children = tabList_;
    for (WinControl* child : children) {
      if (std::find(tabList_.begin(), tabList_.end(), child) != tabList_.end()) child->UpdateShowing();
    }
  }
  if (!handle_) return;
  const bool shown = FrameOf(handle_).Has(FrameOption::Visible);
  if (show == shown) return;
  if (show) {
    // A top-level window comes forward with the focus; a child only shows.
    ShowWindow(handle_, {.activate = Parent() == nullptr});
  } else {
    HideWindow(handle_);
  }
}

WindowHandle WinControl::PrecedingWindow(const Control& child) const {
  const auto found = std::find(controls_.begin(), controls_.end(), &child);
  if (found == controls_.end()) return {};
  for (auto it = std::next(found); it != controls_.end(); ++it) {
    if ((*it)->IsWindowed() && static_cast<WinControl*>(*it)->handle_) return static_cast<WinControl*>(*it)->handle_;
  }
  return {};
}

void WinControl::PlaceInParent() {
  if (!Parent() || !handle_) return;
  const WindowHandle before = Parent()->PrecedingWindow(*this);
  if (before) {
    PlaceBehind(handle_, before);
  } else {
    SetZOrder(handle_, ZOrder::Top);
  }
}

void WinControl::TextChanged() {
  if (handle_) ui::SetText(handle_, Control::GetText());
}

std::string WinControl::GetText() const { return handle_ ? TextOf(handle_) : Control::GetText(); }

void WinControl::BoundsChanged() {
  if (handle_) MoveWindow(handle_, Bounds());
}

void WinControl::VisibleChanged() {
  if (!Parent() || Parent()->HandleAllocated() || !Visible()) UpdateShowing();
}

void WinControl::EnabledChanged() {
  if (handle_) EnableWindow(handle_, Enabled());
}

void WinControl::ZOrderChanged(bool toFront) {
  Control::ZOrderChanged(toFront);
  if (handle_) SetZOrder(handle_, toFront ? ZOrder::Top : ZOrder::Bottom);
}

}  // namespace ventrolo::ui
