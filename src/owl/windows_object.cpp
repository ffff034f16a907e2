#include "owl/windows_object.h"

#include <algorithm>

#include "owl/command_routing.h"
#include "owl/control_wrapper.h"
#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "owl/window_styles.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/menus.h"

namespace ventrolo {
namespace {

using namespace ui;  // style bits and messages of the window layer

constexpr int kIconTitleLength = 256;

ui::Component* DefaultOwner(Control* parent) {
  if (parent) return parent;
  ui::Application* application = ui::Application::Instance();
  return application ? &application->Root() : nullptr;
}

bool IsMainWindow(const TWindowsObject* object) {
  const TOWLApplication* application = OWLApplication();
  return application && application->MainWindow() == object;
}

}  // namespace

// TBaseForm

TBaseForm::TBaseForm(ui::Component* owner) : ui::Form(owner) {}

const MessageClass& TBaseForm::StaticClass() {
  static const MessageClass kClass("TBaseForm", &ui::Form::StaticClass());
  return kClass;
}

// TWindowsObject

TWindowsObject::TWindowsObject(Control* parent) : TBaseForm(DefaultOwner(parent)) {
  HorzScrollBar().visible = false;
  VertScrollBar().visible = false;
  scrollBarsHidden_ = true;
  SetBorder(BorderStyle::Sizeable);
  flags_ = kWbAutoCreate | kWbWindowObject;
  if (parent && parent->IsWindowed())
    if (IWindowObject* holder = WindowObjectOf(parent)) holder->AddChild(this);
}

TWindowsObject::~TWindowsObject() {
  MarkDestroying();
  for (Control* child : ChildrenInOrder()) {
    if (IsChildInList(child) && IsFormObject(child)) delete child;
  }
  if (IWindowObject* holder = WindowObjectOf(GetParentWindow())) holder->RemoveChild(this);
  if (TOWLApplication* application = OWLApplication(); application && application->MainWindow() == this) {
    application->SetMainWindow(nullptr);
  }
  DestroyHandle();
}

const MessageClass& TWindowsObject::StaticClass() {
  static const MessageClass kClass("TWindowsObject", &TBaseForm::StaticClass());
  return kClass;
}

void TWindowsObject::GetWindowClass(TWndClass& windowClass) { windowClass.className = GetWndClassName(); }

std::string TWindowsObject::GetWndClassName() { return "unused"; }

ui::WindowFrame TWindowsObject::GetStyle() {
  if (style_ == ui::WindowFrame{}) StyleFromControl(this, style_);
  return style_;
}

void TWindowsObject::SetStyle(const ui::WindowFrame& style) {
  const bool onTop = style.Has(ui::FrameOption::StayOnTop);
  const bool onTopChanged = onTop != style_.Has(ui::FrameOption::StayOnTop);
  ChangeStyle(this, style_, style);
  if (onTopChanged && HandleAllocated()) {
    const WindowHandle window = HandleIfAllocated();
    ui::SetFrame(window, ui::FrameOf(window).With(ui::FrameOption::StayOnTop, onTop));
  }
}

void TWindowsObject::SetFlags(OwlFlags bits, bool on) { flags_ = on ? flags_ | bits : flags_ & ~bits; }

Control* TWindowsObject::GetParentWindow() const { return ControlParentOrOwner(this); }

void TWindowsObject::SetScrollBarsHidden(bool hidden) {
  scrollBarsHidden_ = hidden;
  HorzScrollBar().visible = !hidden;
  VertScrollBar().visible = !hidden;
  if (hidden) {
    if (const WindowHandle window = HandleIfAllocated()) {
      ShowScrollBar(window, ScrollBarKind::Horizontal, false);
      ShowScrollBar(window, ScrollBarKind::Vertical, false);
    }
    return;
  }
  UpdateScrollBars();
}

void TWindowsObject::UpdateScrollBars() {
  if (!scrollBarsHidden_) TBaseForm::UpdateScrollBars();
}

// The child list.

TChildRing TWindowsObject::Ring() const {
  return TChildRing(const_cast<TOwlLink&>(link_), const_cast<TWindowsObject&>(*this));
}

bool TWindowsObject::IsChildInList(const Control* child) const { return Ring().Contains(child); }
std::vector<Control*> TWindowsObject::ChildrenInOrder() const { return Ring().InOrder(); }
void TWindowsObject::AddChild(Control* child) { Ring().Add(child); }
void TWindowsObject::RemoveChild(Control* child) { Ring().Remove(child); }
Control* TWindowsObject::ChildAt(std::int32_t n) const { return Ring().At(n); }
Control* TWindowsObject::PreviousSibling() { return PreviousInRing(this); }
std::int32_t TWindowsObject::IndexOfChild(Control* child) const { return Ring().IndexOf(child); }
Control* TWindowsObject::ChildWithId(std::int32_t id) const { return Ring().WithId(id); }
void TWindowsObject::ForEach(const ChildAction& action) { Ring().ForEach(action); }
Control* TWindowsObject::FirstThat(const ChildTest& test) { return Ring().FirstThat(test); }

// Window life.

bool TWindowsObject::CreateElement() {
  if (!Parent() && GetStyle().IsChild()) {
    auto* owner = dynamic_cast<ui::WinControl*>(Owner());
    if (!owner) throw EOWLError("Invalid owner at {} [ID: {}]", std::string(ClassName()), controlId_);
    SetParent(owner);
  }
  setUp_ = true;
  HandleNeeded();
  const bool created = HandleAllocated();
  SetupWindow();
  return created;
}

void TWindowsObject::SetupWindow() {
  setUp_ = true;
  CreateChildren();
}

bool TWindowsObject::CreateChildren() {
  const std::vector<Control*> controls = Controls();
  for (Control* control : controls) {
    auto* windowed = dynamic_cast<ui::WinControl*>(control);
    if (!windowed || IsFormObject(control)) continue;
    if (IWindowObject* object = WindowObjectOf(control); object && object->CreateElement()) continue;
    windowed->HandleNeeded();
    if (!windowed->HandleAllocated()) return false;
  }
  const Control* failed = FirstThat([](Control* child) {
    if (IsAutoCreated(child) && !CreateWindowObject(child, false)) return true;
    const WindowHandle window = GetWindowHandle(child);
    if (window && IsIconic(window)) {
      std::string caption = TextOf(window);
      if (caption.size() > kIconTitleLength) caption.resize(kIconTitleLength);
      ui::SetText(window, caption);
    }
    return false;
  });
  return failed == nullptr;
}

bool TWindowsObject::CanClose() {
  return FirstThat([](Control* child) {
           IWindowObject* object = WindowObjectOf(child);
           return !object || !object->CanClose();
         }) == nullptr;
}

void TWindowsObject::CloseWindow() { Close(); }

bool TWindowsObject::CloseQuery() {
  if (!TBaseForm::CloseQuery()) return false;
  if (IsMainWindow(this)) return OWLApplication()->CanClose();
  return CanClose();
}

void TWindowsObject::DoClose(ui::CloseAction& action) {
  TBaseForm::DoClose(action);
  action = ui::CloseAction::Free;
}

void TWindowsObject::GetCreateParams(ui::CreateParams& params) {
  TBaseForm::GetCreateParams(params);
  TWndClass windowClass{params.classBrush, params.className};
  GetWindowClass(windowClass);
  params.className = windowClass.className;
  NormaliseClassBrush(*this, params.classBrush);
  // The window object's own frame decides the edges, the system menu and staying on top.
  const ui::WindowFrame style = GetStyle();
  if (style.IsPopup()) params.frame.SetKind(ui::FrameKind::Popup);
  for (const ui::FrameOption edge : {ui::FrameOption::Caption, ui::FrameOption::Border, ui::FrameOption::DialogFrame,
                                     ui::FrameOption::SizableFrame}) {
    params.frame.Set(edge, style.Has(edge));
  }
  if (!style.Has(ui::FrameOption::SystemMenu)) params.frame.Set(ui::FrameOption::SystemMenu, false);
  if (style.Has(ui::FrameOption::StayOnTop)) params.frame.Set(ui::FrameOption::StayOnTop);
  params.controlId = controlId_;
  if (!Parent() && !ParentWindow()) {
    if (auto* owner = dynamic_cast<ui::WinControl*>(Owner())) params.ownerWindow = params.parent = owner->Handle();
  }
}

void TWindowsObject::CreateWindowHandle(const ui::CreateParams& params) {
  if (IsFlagSet(kWbFromResource) && !foreignHandle_) {
    const WindowHandle item = DialogItemToBind(*this, controlId_);
    if (ControlOfWindow(item) == this) return;
    foreignHandle_ = item;
  }
  if (foreignHandle_) {
    SetStyle(ui::FrameOf(foreignHandle_));
    AttachWindow(foreignHandle_);
  } else {
    TBaseForm::CreateWindowHandle(params);
  }
  if (controlId_ != 0 && HandleAllocated()) ui::SetControlId(HandleIfAllocated(), controlId_);
}

void TWindowsObject::DestroyWindowHandle() {
  if (foreignHandle_) {
    DetachWindow();
    foreignHandle_ = {};
    return;
  }
  TBaseForm::DestroyWindowHandle();
}

bool TWindowsObject::AttachHandle(WindowHandle window) {
  if (!IsWindow(window)) return false;
  if (Control* owner = ControlOfWindow(window)) return owner == this;
  DestroyHandle();
  controlId_ = ControlIdOf(window);
  foreignHandle_ = window;
  CreateHandle();
  return true;
}

void TWindowsObject::CreateHandle() {
  const bool had = HandleAllocated();
  TBaseForm::CreateHandle();
  if (!had && HandleAllocated() && Visible()) UpdateShowing();
}

void TWindowsObject::UpdateShowing() {
  if (IsFlagSet(kWbWindowObject) && !setUp_ && !HandleAllocated()) return;
  TBaseForm::UpdateShowing();
}

WindowHandle TWindowsObject::PrecedingWindow(const Control& child) const {
  const std::vector<Control*> children = ChildrenInOrder();
  if (std::find(children.begin(), children.end(), &child) == children.end()) {
    return TBaseForm::PrecedingWindow(child);
  }
  WindowHandle nearest;
  for (Control* current : children) {
    if (current == &child) break;
    if (const WindowHandle window = GetWindowHandle(current)) nearest = window;
  }
  return nearest;
}

// Notices.

void TWindowsObject::DefChildNotice(const ui::TControlNotice& notice) { DefaultNotice(notice); }

void TWindowsObject::DefaultNotice(const ui::TControlNotice& notice) { TBaseForm::ControlNotify(notice); }

bool TWindowsObject::ControlNotify(const ui::TControlNotice& notice) {
  RouteNotice(*this, notice);
  return true;
}

bool TWindowsObject::CommandEvent(const ui::TCommandEvent& event) {
  return RouteCommand(*this, event) || TBaseForm::CommandEvent(event);
}

bool TWindowsObject::ScrollEvent(const ui::TScrollEvent& event) {
  return RouteScroll(*this, event, [this](const ui::TScrollEvent& own) { return TBaseForm::ScrollEvent(own); });
}

void TWindowsObject::VisibleChanged() {
  TBaseForm::VisibleChanged();
  style_ = StyleShowingVisibility(GetStyle(), *this);
}

void TWindowsObject::EnabledChanged() {
  TBaseForm::EnabledChanged();
  style_ = StyleShowingEnabling(GetStyle(), *this);
}

void TWindowsObject::EnableEvent(const ui::TEnableEvent& event) {
  TBaseForm::EnableEvent(event);
  SetEnabled(event.enabled);
}

bool TWindowsObject::EraseBackground() { return IsFlagSet(kWbNoEraseBackground) || TBaseForm::EraseBackground(); }

bool TWindowsObject::DialogKey(int virtualKey) {
  if (virtualKey >= key::kLeft && virtualKey <= key::kDown) return false;
  return TBaseForm::DialogKey(virtualKey);
}

void TWindowsObject::CloseMainWindow() {
  if (IsMainWindow(this)) CloseWindow();
}

// Commands.

TCommandStatus TWindowsObject::CommandState(CommandId id) { return CommandStateFrom(this, id); }

bool TWindowsObject::RunCommand(CommandId id) { return RunCommandFrom(this, id); }

Control* CommandStartIn(Control& holder, WindowHandle own) {
  const WindowHandle focus = ui::FocusWindow();
  Control* start = OWLObjectOfHandle(focus);
  for (WindowHandle window = ui::ParentOf(focus); !start && window && window != own; window = ui::ParentOf(window)) {
    start = OWLObjectOfHandle(window);
  }
  return start ? start : &holder;
}

TCommandHolder FindCommandHolder(Control* start, CommandId id) {
  for (Control* control = start; control; control = ControlParentOrOwner(control)) {
    auto* window = dynamic_cast<TWindowsObject*>(control);
    if (!window) continue;
    if (const TCommandTable::Entry* entry = window->Commands().Find(id)) return {window, entry};
  }
  return {};
}

TCommandStatus CommandStateFrom(Control* start, CommandId id) {
  const TCommandHolder holder = FindCommandHolder(start, id);
  if (!holder.entry) return {};
  return {true, holder.entry->IsEnabled(id), holder.entry->IsChecked(id)};
}

std::vector<CommandId> StatefulCommandsFrom(Control* start) {
  std::vector<CommandId> ids;
  for (Control* control = start; control; control = ControlParentOrOwner(control)) {
    auto* window = dynamic_cast<TWindowsObject*>(control);
    if (!window) continue;
    window->Commands().ForEach([&ids](const TCommandTable::Entry& entry) {
      if (!entry.HasState()) return;
      for (std::uint32_t id = entry.first; id <= entry.last; ++id) ids.push_back(static_cast<CommandId>(id));
    });
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

void RegisterMenuCommandStates() {
  ui::SetCommandStateQuery([](WindowHandle window, CommandId id) -> std::optional<ui::CommandState> {
    for (const WindowHandle start : {ui::FocusWindow(), window}) {
      Control* control = start ? ControlOfWindow(start) : nullptr;
      if (!control) continue;
      if (const TCommandStatus state = CommandStateFrom(control, id); state.known) {
        return ui::CommandState{.enabled = state.enabled, .checked = state.checked};
      }
    }
    return std::nullopt;
  });
}

}  // namespace ventrolo
