#include "owl/windows_object.h"

#include <algorithm>

#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "owl/window_styles.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"

namespace ventrolo {
namespace {

using namespace ui;  // style bits and messages of the window layer

constexpr int kIconTitleLength = 256;
/// Push-button answers to the dialog-code query.
constexpr LResult kPushButtonCodes = kDialogCodeDefaultPushButton | kDialogCodeUndefaultPushButton;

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
  static const MessageClass kClass("TBaseForm", &ui::Form::StaticClass(), {});
  return kClass;
}

// TWindowsObject

TWindowsObject::TWindowsObject(Control* parent) : TBaseForm(DefaultOwner(parent)) {
  HorzScrollBar().visible = false;
  VertScrollBar().visible = false;
  scrollBarsHidden_ = true;
  SetBorder(BorderStyle::Sizeable);
  flags_ = kWbAutoCreate | kWbWindowObject;
  if (parent && parent->IsWindowed()) OWLAddChild(parent, this);
}

TWindowsObject::~TWindowsObject() {
  MarkDestroying();
  for (Control* child : ChildrenInOrder()) {
    if (IsChildInList(child) && OWLIsFromForm(child)) delete child;
  }
  if (Control* parent = GetParentWindow()) OWLRemoveChild(parent, this);
  if (TOWLApplication* application = OWLApplication(); application && application->MainWindow() == this) {
    application->SetMainWindow(nullptr);
  }
  DestroyHandle();
}

const MessageClass& TWindowsObject::StaticClass() {
  static const MessageClass kClass(
      "TWindowsObject", &TBaseForm::StaticClass(),
      {On<&TWindowsObject::OnRequest>(kOwlRequest), On<&TWindowsObject::OnCommand>(kWmCommand),
       On<&TWindowsObject::OnScroll>(kWmHScroll), On<&TWindowsObject::OnScroll>(kWmVScroll),
       On<&TWindowsObject::OnVisibleChanged>(kNoticeVisibleChanged),
       On<&TWindowsObject::OnEnabledChanged>(kNoticeEnabledChanged),
       On<&TWindowsObject::OnRecreateWindow>(kNoticeRecreateWindow), On<&TWindowsObject::OnEnable>(kWmEnable),
       On<&TWindowsObject::OnEraseBackground>(kWmEraseBackground), On<&TWindowsObject::OnShowWindow>(kWmShowWindow),
       On<&TWindowsObject::OnDialogKey>(kNoticeDialogKey),
       On<&TWindowsObject::OnCloseMainWindow>(kMsgCloseMainWindow)});
  return kClass;
}

void TWindowsObject::GetWindowClass(TWndClass& windowClass) { windowClass.className = GetWndClassName(); }

std::string TWindowsObject::GetWndClassName() { return "unused"; }

ui::Style TWindowsObject::GetStyle() {
  if (style_ == 0) StyleFromControl(this, style_);
  return style_;
}

void TWindowsObject::SetStyle(ui::Style style) {
  if (style == style_) return;
  if ((style & kWsPopup) && (style & kWsChild)) style &= ~kWsChild;
  const ui::Style old = style_;
  style_ = style;
  FillProperty(this, style_, old);
}

void TWindowsObject::SetExStyle(ui::Style exStyle) {
  if (exStyle == exStyle_) return;
  exStyle_ = exStyle;
  if (HandleAllocated()) RecreateWindow();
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

bool TWindowsObject::IsChildInList(const Control* child) const {
  if (!link_.lastChild || !child) return false;
  Control* current = link_.lastChild;
  do {
    if (current == child) return true;
    current = OWLNextSibling(current);
  } while (current && current != link_.lastChild);
  return false;
}

std::vector<Control*> TWindowsObject::ChildrenInOrder() const {
  std::vector<Control*> children;
  if (!link_.lastChild) return children;
  Control* current = OWLNextSibling(link_.lastChild);
  while (current) {
    children.push_back(current);
    if (current == link_.lastChild) break;
    current = OWLNextSibling(current);
  }
  return children;
}

void TWindowsObject::AddChild(Control* child) {
  if (!child) return;
  TOwlLink* link = OWLLinkRecord(child);
  if (!link || IsChildInList(child)) return;
  if (!link_.lastChild) {
    link->nextSibling = child;
  } else {
    TOwlLink* lastLink = OWLLinkRecord(link_.lastChild);
    link->nextSibling = lastLink->nextSibling;
    lastLink->nextSibling = child;
  }
  link_.lastChild = child;
  if (child->Owner() != this) InsertComponent(child);
  const ui::Style style = OWLGetStyle(child);
  if (style & kWsChild) FillProperty(child, style, style);
}

void TWindowsObject::RemoveChild(Control* child) {
  if (link_.lastChild && child) {
    Control* previous = link_.lastChild;
    bool found = false;
    do {
      Control* current = OWLNextSibling(previous);
      if (current == child) {
        found = true;
        break;
      }
      previous = current;
    } while (previous && previous != link_.lastChild);
    if (found) {
      TOwlLink* childLink = OWLLinkRecord(child);
      if (previous == child) {
        link_.lastChild = nullptr;
      } else {
        OWLLinkRecord(previous)->nextSibling = childLink->nextSibling;
        if (child == link_.lastChild) link_.lastChild = previous;
      }
      childLink->nextSibling = nullptr;
    }
  }
  if (child && child->Parent() == this) RemoveControl(child);
}

Control* TWindowsObject::ChildAt(std::int32_t n) const {
  if (!link_.lastChild) return nullptr;
  Control* current = link_.lastChild;
  for (std::int32_t step = 0; step < n && current; ++step) current = OWLNextSibling(current);
  return current;
}

Control* TWindowsObject::PreviousSibling() {
  Control* current = this;
  do {
    Control* next = OWLNextSibling(current);
    if (!next) return nullptr;
    if (next == this) return current;
    current = next;
  } while (current != this);
  return nullptr;
}

std::int32_t TWindowsObject::IndexOfChild(Control* child) const {
  std::int32_t index = 0;
  for (Control* current : ChildrenInOrder()) {
    ++index;
    if (current == child) return index;
  }
  return 0;
}

Control* TWindowsObject::ChildWithId(std::int32_t id) const {
  for (Control* child : ChildrenInOrder()) {
    if (OWLGetId(child) == id) return child;
  }
  for (Control* control : Controls()) {
    // Wrappers built from a template are controls of the form before they join the child list.
    if ((IsOWLObject(control) ? OWLGetId(control) : control->Id()) == id) return control;
  }
  return nullptr;
}

void TWindowsObject::ForEach(const ChildAction& action) {
  if (!link_.lastChild) return;
  Control* const lastAtStart = link_.lastChild;
  Control* current = OWLNextSibling(lastAtStart);
  while (current) {
    Control* next = OWLNextSibling(current);
    const bool last = current == lastAtStart || current == link_.lastChild;
    if (OWLIsFromForm(current)) action(current);
    if (last || !link_.lastChild) return;
    current = next;
  }
}

Control* TWindowsObject::FirstThat(const ChildTest& test) {
  if (!link_.lastChild) return nullptr;
  Control* const lastAtStart = link_.lastChild;
  Control* current = OWLNextSibling(lastAtStart);
  while (current) {
    Control* next = OWLNextSibling(current);
    const bool last = current == lastAtStart || current == link_.lastChild;
    if (OWLIsFromForm(current) && test(current)) return current;
    if (last || !link_.lastChild) return nullptr;
    current = next;
  }
  return nullptr;
}

// Window life.

bool TWindowsObject::CreateElement() {
  if (!Parent() && (GetStyle() & kWsChild)) {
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
  if (!CreateChildren()) return;
  TransferData(kTransferSetData);
}

bool TWindowsObject::CreateChildren() {
  const std::vector<Control*> controls = Controls();
  for (Control* control : controls) {
    auto* windowed = dynamic_cast<ui::WinControl*>(control);
    if (!windowed || OWLIsFromForm(control)) continue;
    TBoolResultRecord record;
    if (SendOWLRequest(control, record, OwlRequest::CreateWindow) && record.result) continue;
    windowed->HandleNeeded();
    if (!windowed->HandleAllocated()) return false;
  }
  const Control* failed = FirstThat([](Control* child) {
    if (OWLIsFlagSet(child, kWbAutoCreate) && !OWLCreateWindow(child, false)) return true;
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

std::size_t TWindowsObject::TransferData(std::uint16_t direction) {
  if (!transferBuffer_ && !IsFlagSet(kWbTransferAlways)) return 0;
  std::size_t offset = 0;
  ForEach([this, direction, &offset](Control* child) {
    TTransferRecord record{transferBuffer_ ? transferBuffer_ + offset : nullptr, direction, 0};
    if (SendOWLRequest(child, record, OwlRequest::Transfer)) offset += record.count;
  });
  return offset;
}

std::uint16_t TWindowsObject::Transfer(std::uint8_t*, std::uint16_t) { return 0; }

bool TWindowsObject::CanClose() {
  return FirstThat([](Control* child) { return !OWLCanClose(child); }) == nullptr;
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
  params.classStyle = (params.classStyle & ~kClassDoubleClicks) | kClassVRedraw | kClassHRedraw;
  TWndClass windowClass{params.classStyle, params.classBrush, params.className};
  GetWindowClass(windowClass);
  params.className = windowClass.className;
  NormaliseClassBrush(*this, params.classBrush);
  const ui::Style style = GetStyle();
  if (style & kWsPopup) {
    params.style = (params.style | kWsPopup) & ~kWsChild;
  }
  for (const ui::Style bit : {kWsBorder, kWsDialogFrame, kWsThickFrame}) {
    params.style = (style & bit) ? params.style | bit : params.style & ~bit;
  }
  if ((style & kWsSysMenu) == 0) params.style &= ~kWsSysMenu;
  params.exStyle |= exStyle_;
  params.controlId = controlId_;
  if (!Parent() && !ParentWindow()) {
    if (auto* owner = dynamic_cast<ui::WinControl*>(Owner())) params.ownerWindow = params.parent = owner->Handle();
  }
}

void TWindowsObject::CreateWindowHandle(const ui::CreateParams& params) {
  if (IsFlagSet(kWbFromResource) && !foreignHandle_) {
    auto* parent = dynamic_cast<ui::WinControl*>(GetParentWindow());
    if (!parent || !parent->HandleAllocated()) {
      throw ECreationError("{} cannot take its window from a dialog: it has no parent window",
                           std::string(ClassName()));
    }
    const WindowHandle item = DialogItem(parent->HandleIfAllocated(), controlId_);
    if (!item) {
      throw ECreationError("{} finds no dialog item with ID {}", std::string(ClassName()), controlId_);
    }
    if (Control* owner = ControlOfWindow(item)) {
      if (owner == this) return;
      throw ECreationError("The dialog item with ID {} already belongs to another control", controlId_);
    }
    foreignHandle_ = item;
  }
  if (foreignHandle_) {
    SetStyle(StyleOf(foreignHandle_));
    savedWndProc_ = AttachWindow(foreignHandle_);
  } else {
    TBaseForm::CreateWindowHandle(params);
  }
  if (controlId_ != 0 && HandleAllocated()) ui::SetControlId(HandleIfAllocated(), controlId_);
}

void TWindowsObject::DestroyWindowHandle() {
  if (foreignHandle_) {
    DetachWindow(savedWndProc_);
    foreignHandle_ = {};
    savedWndProc_ = nullptr;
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

// Messages.

void TWindowsObject::WndProc(Message& message) {
  if (directDispatch_) {
    if (ui::MessageClass::IsDispatchable(message.msg)) {
      if (const MessageHandler handler = Class().Find(static_cast<std::uint16_t>(message.msg))) {
        handler(*this, message);
        return;
      }
    }
    CallWindowProc(savedWndProc_, HandleIfAllocated(), message);
    return;
  }
  TBaseForm::WndProc(message);
}

void TWindowsObject::DefaultHandler(Message& message) {
  if (FindTrackedMessage(message)) {
    DefWndProc(message);
    return;
  }
  TBaseForm::DefaultHandler(message);
}

void TWindowsObject::DefWndProc(Message& message) {
  if (std::uint8_t* flag = FindTrackedMessage(message)) {
    if (*flag & kTrackedDefaultDone) return;
    *flag |= kTrackedDefaultDone;
  }
  const bool ownerDraw = message.msg == kWmDrawItem || message.msg == kWmMeasureItem || message.msg == kWmDeleteItem ||
                         message.msg == kWmCompareItem;
  const MessageClass& from = ownerDraw ? TWindowsObject::StaticClass() : ui::Form::StaticClass();
  if (DispatchFrom(from, message, static_cast<std::uint16_t>(message.msg))) return;
  if (directDispatch_) {
    CallWindowProc(savedWndProc_, HandleIfAllocated(), message);
    return;
  }
  TBaseForm::DefaultHandler(message);
}

void TWindowsObject::DefCommandProc(Message& message) {
  const WindowHandle delivered = MessageControlHandle(message);
  MessageObject* target = nullptr;
  if (delivered != HandleIfAllocated()) {
    target = GetParentWindow();
    if (!target) target = OWLObjectOfHandle(delivered);
  }
  const std::uint32_t index = kCommandBase + CommandItemId(message);
  if (target) {
    CallHandlerOrRequest(target, message, index, OwlRequest::DefCommandProc);
  } else {
    CallHandlerOrRequest(this, message, index, OwlRequest::DefWndProc);
  }
}

void TWindowsObject::DefChildProc(Message& message) { DefWndProc(message); }

void TWindowsObject::DefNotificationProc(Message& message) {
  if (std::uint8_t* flag = FindTrackedMessage(message)) *flag |= kTrackedPassedOn;
}

void TWindowsObject::DispatchNotification(Control* control, std::uint32_t code, Message& message, std::uint32_t id) {
  bool passOn = true;
  bool controlHandled = false;
  if (control && code < kNumberedLimit) {
    if (const MessageHandler handler = DynamicMethodOf(control, kOwnNotifyBase + code)) {
      controlHandled = true;
      std::uint8_t flag = 0;
      DispatchTracked(control, handler, message, flag);
      passOn = flag != 0;
    }
  }
  if (id < kNumberedLimit && passOn) {
    if (const MessageHandler handler = DynamicMethodOf(this, kChildNotifyBase + id)) {
      std::uint8_t flag = 0;
      if (!controlHandled) {
        DefWndProc(message);
        flag = kTrackedDefaultDone;
      }
      DispatchTracked(this, handler, message, flag);
      return;
    }
  }
  if (!controlHandled) DefChildProc(message);
}

void TWindowsObject::OnCommand(Message& message) {
  const std::uint16_t id = CommandItemId(message);
  const WindowHandle own = HandleIfAllocated();
  if (!CommandControl(message) && CommandNotifyCode(message) == 0 && IsFlagSet(kWbKeyboardHandler)) {
    const WindowHandle item = DialogItem(own, id);
    if (item && (SendMessage(item, kWmGetDialogCode) & kPushButtonCodes) != 0) message.lParam = item.AsLParam();
  }
  if (!CommandControl(message)) {
    if (id >= kCommandLimit) {
      DefWndProc(message);
      return;
    }
    const WindowHandle focus = FocusWindow();
    Control* target = OWLObjectOfHandle(focus);
    for (WindowHandle window = ParentOf(focus); !target && window && window != own; window = ParentOf(window)) {
      target = OWLObjectOfHandle(window);
    }
    if (!target) target = this;
    CallHandlerOrRequest(target, message, kCommandBase + id, OwlRequest::DefCommandProc);
    return;
  }
  Control* control = ControlOfWindow(DialogItem(own, id));
  if (auto* button = dynamic_cast<ui::Button*>(control); button && button->ClicksSuppressed()) {
    DispatchFrom(ui::Form::StaticClass(), message, kWmCommand);
    return;
  }
  if (control && !OWLIsFromForm(control)) control = nullptr;
  DispatchNotification(control, CommandNotifyCode(message), message, id);
}

void TWindowsObject::OnScroll(Message& message) {
  const ui::Style bit = message.msg == kWmHScroll ? kWsHScroll : kWsVScroll;
  const WindowHandle own = HandleIfAllocated();
  if (own && (StyleOf(own) & bit)) {
    DefWndProc(message);
    return;
  }
  const WindowHandle bar = CommandControl(message);
  if (!bar) {
    DefWndProc(message);
    return;
  }
  DispatchNotification(OWLObjectOfHandle(bar), LoWord(message.wParam), message,
                       LoWord(static_cast<std::uint32_t>(ControlIdOf(bar))));
}

void TWindowsObject::OnRequest(Message& message) {
  switch (RequestCode(message)) {
    case OwlRequest::DefWndProc:
      DefWndProc(RequestRecord<Message>(message));
      break;
    case OwlRequest::DefNotificationProc:
      DefNotificationProc(RequestRecord<Message>(message));
      break;
    case OwlRequest::DefChildProc:
      DefChildProc(RequestRecord<Message>(message));
      break;
    case OwlRequest::DefCommandProc:
      DefCommandProc(RequestRecord<Message>(message));
      break;
    case OwlRequest::Transfer: {
      auto& record = RequestRecord<TTransferRecord>(message);
      record.count = Transfer(record.position, record.direction);
      break;
    }
    case OwlRequest::CanClose:
      RequestRecord<TBoolResultRecord>(message).result = CanClose();
      break;
    case OwlRequest::IsFlagSet: {
      auto& record = RequestRecord<TFlagRecord>(message);
      record.result = IsFlagSet(record.mask);
      break;
    }
    case OwlRequest::SetFlags: {
      const auto& record = RequestRecord<TFlagRecord>(message);
      SetFlags(record.mask, record.on);
      break;
    }
    case OwlRequest::GetStyle:
      RequestRecord<TStyleRecord>(message).style = GetStyle();
      break;
    case OwlRequest::GetExStyle:
      RequestRecord<TStyleRecord>(message).style = GetExStyle();
      break;
    case OwlRequest::TransferData:
      TransferData(RequestRecord<TDirectionRecord>(message).direction);
      break;
    case OwlRequest::CloseWindow:
      CloseWindow();
      break;
    case OwlRequest::SetupWindow:
      SetupWindow();
      break;
    case OwlRequest::CreateWindow:
      RequestRecord<TBoolResultRecord>(message).result = CreateElement();
      break;
    case OwlRequest::GetWindowClass:
      if (TWndClass* windowClass = RequestRecord<TWndClassRecord>(message).windowClass) GetWindowClass(*windowClass);
      break;
    case OwlRequest::GetClassName:
      RequestRecord<TNameRecord>(message).name = GetWndClassName();
      break;
    case OwlRequest::GetId:
      RequestRecord<TIdRecord>(message).id = controlId_;
      break;
    case OwlRequest::AttachHandle: {
      auto& record = RequestRecord<THandleRecord>(message);
      record.result = AttachHandle(record.handle);
      break;
    }
    case OwlRequest::AddChild:
      AddChild(RequestRecord<TChildRecord>(message).child);
      break;
    case OwlRequest::RemoveChild:
      RemoveChild(RequestRecord<TChildRecord>(message).child);
      break;
    case OwlRequest::ChildAt: {
      auto& record = RequestRecord<TChildAtRecord>(message);
      record.child = ChildAt(record.n);
      break;
    }
    case OwlRequest::ForEach:
      if (const ChildAction* action = RequestRecord<TForEachRecord>(message).action) ForEach(*action);
      break;
    case OwlRequest::FirstThat: {
      auto& record = RequestRecord<TFirstThatRecord>(message);
      record.child = record.test ? FirstThat(*record.test) : nullptr;
      break;
    }
    case OwlRequest::NextSibling:
      RequestRecord<TChildRecord>(message).child = link_.nextSibling;
      break;
    case OwlRequest::PreviousSibling:
      RequestRecord<TChildRecord>(message).child = PreviousSibling();
      break;
    case OwlRequest::IndexOfChild: {
      auto& record = RequestRecord<TIndexRecord>(message);
      record.index = IndexOfChild(record.child);
      break;
    }
    case OwlRequest::ChildWithId: {
      auto& record = RequestRecord<TChildWithIdRecord>(message);
      record.child = ChildWithId(record.id);
      break;
    }
    case OwlRequest::LinkRecord:
      RequestRecord<TLinkRequestRecord>(message).link = &link_;
      break;
    default:
      break;  // unknown codes count as answered and change nothing
  }
}

void TWindowsObject::OnVisibleChanged(Message& message) {
  Inherited(StaticClass(), message);
  const ui::Style style = GetStyle();
  style_ = Visible() ? style | kWsVisible : style & ~kWsVisible;
}

void TWindowsObject::OnEnabledChanged(Message& message) {
  Inherited(StaticClass(), message);
  const ui::Style style = GetStyle();
  style_ = Enabled() ? style & ~kWsDisabled : style | kWsDisabled;
}

void TWindowsObject::OnRecreateWindow(Message&) {
  if (HandleAllocated()) RecreateWindow();
}

void TWindowsObject::OnEnable(Message& message) {
  DefWndProc(message);
  SetEnabled(message.wParam != 0);
}

void TWindowsObject::OnEraseBackground(Message& message) {
  if (IsFlagSet(kWbNoEraseBackground)) {
    message.result = 1;
    return;
  }
  Inherited(StaticClass(), message);
}

void TWindowsObject::OnShowWindow(Message& message) {
  const WindowHandle own = HandleIfAllocated();
  if (!Parent() && own) {
    if (message.lParam == kShowParentClosing) {
      hiddenPopups_.clear();
      for (const WindowHandle window : TopLevelWindows()) {
        if (OwnerOf(window) == own && IsWindowVisible(window)) {
          hiddenPopups_.push_back(window);
          OWLShowWindow(window, ShowCommand::Hide);
        }
      }
    } else if (message.lParam == kShowParentOpening) {
      for (const WindowHandle window : hiddenPopups_) {
        if (IsWindow(window)) OWLShowWindow(window, ShowCommand::ShowNA);
      }
      hiddenPopups_.clear();
    }
  }
  Inherited(StaticClass(), message);
}

void TWindowsObject::OnDialogKey(Message& message) {
  const auto virtualKey = static_cast<int>(message.wParam);
  if (virtualKey >= key::kLeft && virtualKey <= key::kDown) {
    message.result = 0;
    return;
  }
  Inherited(StaticClass(), message);
}

void TWindowsObject::OnCloseMainWindow(Message& message) {
  if (IsMainWindow(this)) {
    CloseWindow();
    return;
  }
  DefCommandProc(message);
}

}  // namespace ventrolo
