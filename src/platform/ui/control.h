// The object side of windows. A component has an owner, which frees it; a control has a parent, in whose
// client area it lies; a windowed control has a window of its own, made only when it is first needed,
// whose typed events it receives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/message_class.h"
#include "platform/ui/window.h"

namespace ventrolo::ui {

class WinControl;

class Component : public MessageObject {
 public:
  explicit Component(Component* owner);
  /// Frees the owned components, last first.
  ~Component() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  Component* Owner() const { return owner_; }
  const std::vector<Component*>& Components() const { return components_; }
  /// Takes the component over from its former owner.
  void InsertComponent(Component* component);
  void RemoveComponent(Component* component);
  bool Destroying() const { return destroying_; }

 protected:
  /// Derived destructors call this first, so that owned objects go while the owner is still whole.
  void FreeComponents();
  void MarkDestroying() { destroying_ = true; }

 private:
  Component* owner_ = nullptr;
  std::vector<Component*> components_;
  bool destroying_ = false;
};

enum class Align : std::uint8_t { None, Top, Bottom, Left, Right, Client };

/// Platform bits of a control's state and of its style sets; copied as a whole by adoption.
using ControlStateSet = std::uint32_t;
using ControlStyleSet = std::uint32_t;

class Control : public Component {
 public:
  explicit Control(Component* owner);
  ~Control() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  WinControl* Parent() const { return parent_; }
  virtual void SetParent(WinControl* parent);
  virtual bool IsWindowed() const { return false; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::string Text() const { return GetText(); }
  void SetText(std::string_view text);

  TRect Bounds() const { return bounds_; }
  void SetBounds(const TRect& bounds);
  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }

  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view hint) { hint_ = hint; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show) { showHint_ = show; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }
  Align Alignment() const { return align_; }
  void SetAlignment(Align align) { align_ = align; }
  ControlStateSet ControlState() const { return controlState_; }
  void SetControlState(ControlStateSet state) { controlState_ = state; }
  ControlStyleSet ControlStyle() const { return controlStyle_; }
  void SetControlStyle(ControlStyleSet style) { controlStyle_ = style; }
  /// The dialog ID of a control placed in code; its window carries it as control ID.
  int Id() const { return id_; }
  void SetId(int id) { id_ = id; }

  /// A notice of this control that the window holding it hands back: a button's click clicks it.
  virtual void OwnNotice(const TControlNotice& notice);

  void BringToFront();
  void SendToBack();
  virtual void Invalidate() {}
  /// After Visible or Enabled changed; also when a control's showing must be settled again.
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}

 protected:
  virtual std::string GetText() const { return text_; }
  virtual void TextChanged() {}
  virtual void BoundsChanged() {}
  virtual void ZOrderChanged(bool toFront);
  /// Keeps the text without telling the window.
  void SetTextSilently(std::string_view text) { text_ = text; }

 private:
  WinControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  TRect bounds_{0, 0, 100, 30};
  std::string hint_;
  bool showHint_ = false;
  int helpContext_ = 0;
  Align align_ = Align::None;
  ControlStateSet controlState_ = 0;
  ControlStyleSet controlStyle_ = 0;
  int id_ = 0;

  friend class WinControl;
};

/// What a windowed control's window is made from.
struct CreateParams {
  WindowKind kind = WindowKind::Window;
  std::string caption;
  WindowFrame frame;
  ControlOptions options;
  /// The window-class background: 0 none, 1 to 50 a system colour index + 1, else a brush handle.
  std::uintptr_t classBrush = 0;
  std::string className;
  int controlId = 0;
  TRect bounds;
  WindowHandle parent;
  WindowHandle ownerWindow;
};

class WinControl : public Control, public WindowEvents {
 public:
  explicit WinControl(Component* owner);
  ~WinControl() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  bool IsWindowed() const override { return true; }
  void SetParent(WinControl* parent) override;

  /// The window, made now when there is none.
  WindowHandle Handle();
  WindowHandle HandleIfAllocated() const { return handle_; }
  bool HandleAllocated() const { return static_cast<bool>(handle_); }
  void HandleNeeded();
  /// Destroys the window (and those of the children); the object stays.
  void DestroyHandle();
  void RecreateWindow();
  /// The window of the parent, or the window given as owner of a top-level window.
  WindowHandle ParentWindow() const { return parentWindow_; }
  void SetParentWindow(WindowHandle window) { parentWindow_ = window; }

  const std::vector<Control*>& Controls() const { return controls_; }
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  Control* ControlAt(int index) const;
  void InsertControl(Control* control);
  void RemoveControl(Control* control);
  bool ContainsControl(const Control* control) const;
  /// A key that the focused control of the form does not want (Tab, an arrow, Enter, Escape), offered by
  /// the form to its controls; true when one took it. By default the children are asked in turn.
  virtual bool DialogKey(int virtualKey);
  /// A character that the focused control does not want, or one typed with Alt; asked as DialogKey is.
  virtual bool DialogChar(char character);

  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);
  int TabOrder() const;
  void SetTabOrder(int order);
  const std::vector<WinControl*>& TabList() const { return tabList_; }

  bool Focused() const;
  void SetFocus();
  bool CanFocus() const;
  /// Visible and all parents visible.
  bool Showing() const;

  void Invalidate() override;
  void Repaint();

  // The window's events. What a class does not take goes to the object that had the window before this
  // one bound it, and else to the widget.
  bool PointerEvent(const TPointerEvent& event) override;
  bool WheelEvent(const TWheelEvent& event) override;
  bool KeyEvent(const TKeyEvent& event) override;
  bool CharEvent(const TCharEvent& event) override;
  bool EraseBackground() override;
  void PaintEvent(const TPaintEvent& event) override;
  void SizeEvent(const TSizeEvent& event) override;
  void MoveEvent(const TMoveEvent& event) override;
  bool ScrollEvent(const TScrollEvent& event) override;
  void FocusEvent(const TFocusEvent& event) override;
  bool CommandEvent(const TCommandEvent& event) override;
  void CaptureLost() override;
  bool CloseRequest() override;
  /// The object lets go of its window.
  void DestroyEvent() override;

 protected:
  virtual void CreateHandle();
  virtual void GetCreateParams(CreateParams& params);
  virtual void CreateWindowHandle(const CreateParams& params);
  virtual void DestroyWindowHandle();
  virtual void UpdateShowing();
  /// The window before which a child's window is placed: 0 puts it on top.
  virtual WindowHandle PrecedingWindow(const Control& child) const;

  /// Binds the object to an existing window: its events come here, and what the object leaves goes to
  /// the object that had the window before.
  void AttachWindow(WindowHandle window);
  /// Gives a bound window back to the object that had it before and forgets it, without destroying it.
  void DetachWindow();

  void TextChanged() override;
  void BoundsChanged() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void ZOrderChanged(bool toFront) override;
  std::string GetText() const override;

 private:
  void ForgetWindow();
  void PlaceInParent();
  void ApplyTabOrder();

  WindowHandle handle_;
  WindowHandle parentWindow_;
  WindowEvents* previousEvents_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<WinControl*> tabList_;
  friend class Control;
  bool tabStop_ = false;
  bool creating_ = false;
};

}  // namespace ventrolo::ui
