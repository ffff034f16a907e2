// Window objects: forms that also carry a classic window style, a control ID, a flag word, a circular
// list of child window objects and a transfer buffer through which the data of the children are copied
// in and out. Window objects never call one another across the parent-child link: they send the object
// request, so a child may be a form, a wrapped control or any class that answers it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "owl/child_ring.h"
#include "owl/owl_dispatch.h"
#include "owl/owl_messages.h"
#include "platform/ui/form.h"

namespace ventrolo {

/// A child-style window object has no windowed owner to live in.
class EOWLError : public EFail {
 public:
  using EFail::EFail;
};

/// Binding to a dialog item failed.
class ECreationError : public EQORException {
 public:
  using EQORException::EQORException;
};

/// Something that is not a window object was made the main window.
class EInvalidMainWindow : public EQORException {
 public:
  using EQORException::EQORException;
};

/// The forms of the program. Forms are built in code, so there is no stored layout to read.
class TBaseForm : public ui::Form {
 public:
  explicit TBaseForm(ui::Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
};

class TWindowsObject : public TBaseForm {
 public:
  /// The owner is the parent, or the application when there is none. A windowed parent takes the new
  /// object into its child list.
  explicit TWindowsObject(Control* parent);
  ~TWindowsObject() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  // The operations of a window object, in the order the layer gives them.
  virtual void GetWindowClass(TWndClass& windowClass);
  virtual std::string GetWndClassName();
  virtual bool CreateElement();
  virtual std::size_t TransferData(std::uint16_t direction);
  virtual void DefWndProc(Message& message);
  virtual void DefCommandProc(Message& message);
  virtual void DefChildProc(Message& message);
  virtual void DefNotificationProc(Message& message);
  virtual std::uint16_t Transfer(std::uint8_t* buffer, std::uint16_t direction);
  virtual bool CanClose();
  virtual void SetupWindow();

  ui::Style GetStyle();
  void SetStyle(ui::Style style);
  ui::Style GetExStyle() const { return exStyle_; }
  void SetExStyle(ui::Style exStyle);
  std::int32_t GetControlId() const { return controlId_; }
  void SetControlId(std::int32_t id) { controlId_ = id; }
  void SetFlags(OwlFlags bits, bool on);
  bool IsFlagSet(OwlFlags bits) const { return (flags_ & bits) == bits; }
  Control* GetParentWindow() const;

  void SetTransferBuffer(std::uint8_t* buffer) { transferBuffer_ = buffer; }
  std::uint8_t* GetTransferBuffer() const { return transferBuffer_; }
  bool ScrollBarsHidden() const { return scrollBarsHidden_; }
  void SetScrollBarsHidden(bool hidden);
  bool DirectDispatch() const { return directDispatch_; }
  void SetDirectDispatch(bool direct) { directDispatch_ = direct; }
  bool IsSetUp() const { return setUp_; }
  WindowHandle ForeignHandle() const { return foreignHandle_; }

  // The circular child list.
  void AddChild(Control* child);
  void RemoveChild(Control* child);
  Control* ChildAt(std::int32_t n) const;
  Control* NextSibling() const { return link_.nextSibling; }
  Control* PreviousSibling();
  std::int32_t IndexOfChild(Control* child) const;
  Control* ChildWithId(std::int32_t id) const;
  Control* LastChild() const { return link_.lastChild; }
  TOwlLink& Link() { return link_; }
  void ForEach(const ChildAction& action);
  Control* FirstThat(const ChildTest& test);

  void CloseWindow();
  bool AttachHandle(WindowHandle window);
  bool CreateChildren();

  bool CloseQuery() override;
  void WndProc(Message& message) override;
  void DefaultHandler(Message& message) override;
  void UpdateScrollBars() override;
  bool EraseBackground() override;

 protected:
  void GetCreateParams(ui::CreateParams& params) override;
  void CreateWindowHandle(const ui::CreateParams& params) override;
  void DestroyWindowHandle() override;
  void CreateHandle() override;
  void UpdateShowing() override;
  WindowHandle PrecedingWindow(const Control& child) const override;
  void DoClose(ui::CloseAction& action) override;
  void SetUpFlag() { setUp_ = true; }
  void ClearSetUp() { setUp_ = false; }

  /// Routes a notification to the control's own handler, then to this object's handler for the ID.
  void DispatchNotification(Control* control, std::uint32_t code, Message& message, std::uint32_t id);

  // Handlers of the window object layer.
  void OnRequest(Message& message);
  void OnCommand(Message& message);
  void OnScroll(Message& message);
  void OnVisibleChanged(Message& message);
  void OnEnabledChanged(Message& message);
  void OnRecreateWindow(Message& message);
  void OnEnable(Message& message);
  void OnShowWindow(Message& message);
  void OnDialogKey(Message& message);
  void OnCloseMainWindow(Message& message);

 private:
  TChildRing Ring() const;
  bool IsChildInList(const Control* child) const;
  std::vector<Control*> ChildrenInOrder() const;

  OwlFlags flags_ = 0;
  std::uint8_t* transferBuffer_ = nullptr;
  ui::Style style_ = 0;
  ui::Style exStyle_ = 0;
  bool setUp_ = false;
  ui::WindowProc savedWndProc_;
  WindowHandle foreignHandle_;
  bool directDispatch_ = false;
  TOwlLink link_;
  std::int32_t controlId_ = 0;
  bool scrollBarsHidden_ = false;
  std::vector<WindowHandle> hiddenPopups_;
};

}  // namespace ventrolo
