// The window-object part of a wrapped control. TOWLWrapper<Base> is the control of the window layer named
// by Base with what a window object carries besides: a flag word, a classic style, a control ID and the
// child link, the operations and the request answers of a window object, and the routing of its own
// notifications. A wrapper is made new under a parent or in the place of a control that the parent has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "owl/child_ring.h"
#include "owl/command_table.h"
#include "owl/owl_dispatch.h"
#include "owl/window_handles.h"
#include "owl/window_object.h"
#include "owl/window_styles.h"

namespace ventrolo {

/// Only wrappers use this bit of the flag word.
inline constexpr OwlFlags kWbCustomClass = 0x080;

/// The width and height of a wrapper that its owner makes without bounds.
inline constexpr std::int32_t kOwnedWrapperExtent = 100;

/// Raises EOWLError when the parent of a new control does not answer the object request.
void RequireOwlParent(const Control* parent, std::string_view className, std::int32_t id);
/// The window of the parent's dialog item that a wrapper made with flag 2 binds to; raises ECreationError.
WindowHandle DialogItemToBind(Control& self, std::int32_t id);
/// At most maxChars characters of the text and a zero into the buffer (which holds maxChars + 1); answers
/// the count copied.
std::int32_t CopyTextOut(std::string_view text, char* buffer, std::int32_t maxChars);
/// Frees the control once the current dispatch has unwound.
void ReleaseControl(ui::WinControl& control);

template <typename Base>
class TOWLWrapper : public Base, public IWindowObject {
 public:
  explicit TOWLWrapper(ui::Component* owner) : Base(owner) {}
  ~TOWLWrapper() override {
    this->MarkDestroying();
    for (Control* child : Ring().InOrder()) {
      if (Ring().Contains(child) && IsFormObject(child)) delete child;
    }
    if (IWindowObject* holder = WindowObjectOf(GetParentWindow())) holder->RemoveChild(this);
  }

  static const MessageClass& StaticClass() {
    static const MessageClass kClass("TOWLWrapper", &Base::StaticClass());
    return kClass;
  }
  const MessageClass& Class() const override { return StaticClass(); }

  bool EraseBackground() override { return IsFlagSet(kWbNoEraseBackground) || Base::EraseBackground(); }
  /// Closing frees the control when CanClose allows it.
  bool CloseRequest() override {
    CloseWindow();
    return true;
  }
  void EnableEvent(const ui::TEnableEvent& event) override {
    Base::EnableEvent(event);
    this->SetEnabled(event.enabled);
  }

  // The operations of a window object.
  virtual void GetWindowClass(TWndClass& windowClass) { windowClass.className = GetWndClassName(); }
  virtual std::string GetWndClassName() { return "unused"; }
  bool CreateElement() override {
    setUp_ = true;
    this->HandleNeeded();
    const bool created = this->HandleAllocated();
    SetupWindow();
    return created;
  }
  /// A child's notice that neither the child nor a handler for its ID took; the platform's handling.
  virtual void DefChildNotice(const ui::TControlNotice& notice) { DefaultNotice(notice); }
  void DefaultNotice(const ui::TControlNotice& notice) { Base::ControlNotify(notice); }
  virtual void SetupWindow() {
    CheckWindowClassName();
    setUp_ = true;
    CreateChildren();
  }
  bool CanClose() override { return true; }
  NoticeAnswer Notified(const ui::TControlNotice& /*notice*/) override { return NoticeAnswer::Ignored; }
  /// What notifications of the controls that the wrapper holds do here.
  TChildHandlers& ChildHandlers() { return childHandlers_; }
  const TChildHandlers& ChildHandlers() const { return childHandlers_; }
  /// Notes whether the window belongs to the classic custom control class of its kind. The window layer
  /// has no such classes, so the flag stays clear.
  virtual void CheckWindowClassName() { SetFlags(kWbCustomClass, false); }

  ui::WindowFrame GetStyle() override {
    if (style_ == ui::WindowFrame{}) StyleFromControl(this, style_);
    return style_;
  }
  void SetStyle(const ui::WindowFrame& style) { ChangeStyle(this, style_, style); }
  std::int32_t GetControlId() const override { return controlId_; }
  void SetControlId(std::int32_t id) {
    controlId_ = id;
    this->SetId(id);
  }
  void SetFlags(OwlFlags bits, bool on) { flags_ = on ? flags_ | bits : flags_ & ~bits; }
  bool IsFlagSet(OwlFlags bits) const override { return (flags_ & bits) == bits; }
  Control* GetParentWindow() const { return ControlParentOrOwner(this); }
  bool IsSetUp() const { return setUp_; }

  void AddChild(Control* child) override { Ring().Add(child); }
  void RemoveChild(Control* child) override { Ring().Remove(child); }
  Control* ChildAt(std::int32_t n) const { return Ring().At(n); }
  Control* NextSibling() const { return link_.nextSibling; }
  Control* PreviousSibling() { return PreviousInRing(this); }
  std::int32_t IndexOfChild(Control* child) const { return Ring().IndexOf(child); }
  Control* ChildWithId(std::int32_t id) const override { return Ring().WithId(id); }
  void ForEach(const ChildAction& action) const { Ring().ForEach(action); }
  Control* FirstThat(const ChildTest& test) const { return Ring().FirstThat(test); }
  TOwlLink& Link() override { return link_; }

  /// Frees the control, once the current message is handled, when CanClose allows it.
  void CloseWindow() {
    if (CanClose()) ReleaseControl(*this);
  }
  bool AttachHandle(WindowHandle window) {
    if (!ui::IsWindow(window)) return false;
    if (Control* owner = ui::ControlOfWindow(window)) return owner == this;
    this->DestroyHandle();
    SetControlId(ui::ControlIdOf(window));
    foreignHandle_ = window;
    this->HandleNeeded();
    return true;
  }
  bool CreateChildren() {
    return FirstThat([](Control* child) { return IsAutoCreated(child) && !CreateWindowObject(child, false); }) ==
           nullptr;
  }

  // The ways of making a wrapper; the class's own constructors call one of them first.
  /// A new control under the parent, which must answer requests, with the frame style given and the
  /// options of its kind.
  void InitNew(Control* parent, std::int32_t id, const TRect& bounds, const ui::WindowFrame& frame,
               const ui::ControlOptions& options = {}) {
    PlaceNew(parent, id, bounds, frame);
    ApplyControlOptions(this, options);
  }
  /// As InitNew for a child whose style and options start from the control's own properties: read before
  /// the control has a parent, that style lacks the child bit, which a control under a parent gets.
  void InitNewChild(Control* parent, std::int32_t id, const TRect& bounds) {
    style_ = {};
    GetStyle();
    PlaceNew(parent, id, bounds, ui::WindowFrame(ui::FrameKind::Child));
  }
  /// Under a windowed owner (or none, which InitNew refuses) a new child at the origin with control ID 0;
  /// any other owner only owns the control. Run by the most derived class, so that messages name it.
  void InitUnderOwner(ui::Component* owner) {
    auto* control = dynamic_cast<Control*>(owner);
    if (!owner || (control && control->IsWindowed())) {
      InitNewChild(control, 0, ui::RectOfSize(0, 0, kOwnedWrapperExtent, kOwnedWrapperExtent));
    }
  }

 protected:
  void GetCreateParams(ui::CreateParams& params) override {
    Base::GetCreateParams(params);
    TWndClass windowClass{params.classBrush, params.className};
    GetWindowClass(windowClass);
    params.className = windowClass.className;
    params.controlId = controlId_;
  }
  void CreateWindowHandle(const ui::CreateParams& params) override {
    if (IsFlagSet(kWbFromResource) && !foreignHandle_) {
      foreignHandle_ = DialogItemToBind(*this, controlId_);
      if (ui::ControlOfWindow(foreignHandle_) == this) return;
    }
    if (foreignHandle_) {
      this->AttachWindow(foreignHandle_);
      return;
    }
    Base::CreateWindowHandle(params);
  }
  void DestroyWindowHandle() override {
    if (foreignHandle_) {
      this->DetachWindow();
      foreignHandle_ = {};
      return;
    }
    Base::DestroyWindowHandle();
  }

 private:
  void PlaceNew(Control* parent, std::int32_t id, const TRect& bounds, const ui::WindowFrame& frame) {
    setUp_ = false;
    RequireOwlParent(parent, this->ClassName(), id);
    if (IWindowObject* holder = WindowObjectOf(parent)) holder->AddChild(this);
    this->SetBounds(bounds);
    SetControlId(id);
    if (style_ == ui::WindowFrame{}) SetStyle(ui::WindowFrame(ui::FrameKind::Child));
    SetFlags(kWbAutoCreate | kWbWindowObject, true);
    SetStyle(GetStyle().Joined(frame));
  }

  TChildRing Ring() const { return TChildRing(const_cast<TOwlLink&>(link_), const_cast<TOWLWrapper&>(*this)); }

  void VisibleChanged() override {
    Base::VisibleChanged();
    style_ = StyleShowingVisibility(GetStyle(), *this);
  }
  void EnabledChanged() override {
    Base::EnabledChanged();
    style_ = StyleShowingEnabling(GetStyle(), *this);
  }

  OwlFlags flags_ = 0;
  ui::WindowFrame style_;
  bool setUp_ = false;
  WindowHandle foreignHandle_;
  TOwlLink link_;
  TChildHandlers childHandlers_;
  std::int32_t controlId_ = 0;
};

}  // namespace ventrolo
