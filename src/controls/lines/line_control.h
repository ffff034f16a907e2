// The small child windows that live on a status or control line: the base of every line control, the blank
// spacer, the control with a command and the text field. Each control knows its line, tells it how wide and
// high it wants to be, paints itself through its own drawing port and turns a click into a command. The line
// places them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/resources.h"
#include "owl/window.h"
#include "ports/port/dc_port.h"

namespace ventrolo {

class TStatusLine;

/// What GetHeight answers when a control makes no demand: the line's height computation starts there.
inline constexpr std::int32_t kNoHeightDemand = -4;

/// What ControlEvent reports.
enum class TControlEvent : std::uint8_t { Pressed = 0, Released = 1, EnabledChanged = 2, Hover = 3 };

class TSLControl : public TWindow {
 public:
  /// The control starts hidden; its line shows it when it places it. A null line is allowed.
  TSLControl(Control* parent, TStatusLine* line);
  /// Leaves the line's lists first.
  ~TSLControl() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool EraseBackground() override;
  bool PointerEvent(const ui::TPointerEvent& event) override;

  /// All painting goes through it.
  std::unique_ptr<TDCPort> Port;
  /// Not owned; null for a control outside any line.
  TStatusLine* Line;
  /// Not owned: receives the focus notices; the line's parent, or the main form, once set up.
  ui::Control* NotifyWindow = nullptr;
  std::uint8_t TextAlign = kAlignCentred;
  /// Hidden by the user or the program: takes no place on its line.
  bool Hidden = false;
  /// May not be hidden by the user.
  bool Fixed = false;

  /// The second step of making a control, once the object is whole (see MakeLineControl).
  virtual void Construct() {}
  virtual void ControlEvent(TControlEvent kind, std::intptr_t param);
  virtual bool IsPaintLocked();
  virtual void SetNotifyWindow(ui::Control* window) { NotifyWindow = window; }
  /// Draws the content while the port is attached.
  virtual void PaintContent() {}
  virtual std::int32_t GetWidth() { return 0; }
  virtual std::int32_t GetHeight() { return kNoHeightDemand; }
  virtual bool HasCommand(std::uint16_t) { return false; }
  /// Answers whether the state changed; a command not 0 follows into the line's hidden list.
  virtual bool SetHidden(std::uint16_t command, bool hidden);
  virtual void EnableCommand(std::uint16_t, bool) {}
  /// The enabled state of the control's command (the window itself stays enabled).
  virtual void EnableControl(bool) {}
  virtual void CheckCommand(std::uint16_t, bool) {}
  virtual bool CanBeHot() { return false; }
  virtual void BeginUpdate() {}
  virtual void EndUpdate(bool) {}

  void SetupWindow() override;
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;

  void SetHintRes(std::uint16_t id);
  /// Sends the command to the main window when the line routes there; answers whether it was taken.
  bool SendToMainWindow(std::uint16_t command);
  /// As SetHidden, with a name (the hint of a combo control) in the line's hidden list.
  bool SetHiddenByName(std::string_view name, bool hidden);
  void PlaceInLine(int index);
  void RemoveFromLine();

  ui::WindowHandle Window() const { return HandleIfAllocated(); }
  /// The line that shows the control now: the chevron window while it lies in the overflow.
  TStatusLine* PaintingLine() const;
  bool InOverflow() const;
  bool IsHot() const;
  /// The window that gets what the line sends to its parent.
  ui::WindowHandle LineParentWindow() const;

 protected:
  /// A control shown again paints its present state, whatever it went through while hidden.
  void VisibleChanged() override;
  /// Fills the area behind the content: the painting line's background, continued across the control.
  virtual void PaintBackground(TDeviceContext& dc);
  /// The painting line's client rectangle in this control's client coordinates.
  TRect LineRectInClient() const;
  /// The client rectangle inset as the line insets its text.
  TRect ContentRect() const;

 private:
};

/// The client rectangle of a line in the client coordinates of a window on it, so that the line's gradient
/// runs on across its controls; the window's own client rectangle without a line.
TRect LineRectIn(const TStatusLine* line, ui::WindowHandle window);

/// Makes a line control. Like every window object it is owned by its parent window, which frees it; the
/// second step runs the virtual parts of making it.
template <typename T, typename... Args>
T* MakeLineControl(Args&&... args) {
  T* control = new T(std::forward<Args>(args)...);
  control->Construct();
  return control;
}

/// A blank gap; the line hides those that would stand next to nothing.
class TSLSpacer : public TSLControl {
 public:
  TSLSpacer(Control* parent, TStatusLine* line, std::uint8_t separatorFlag);
  std::uint8_t SeparatorFlag;
  std::int32_t GetWidth() override;
};

class TSLCommandControl : public TSLControl {
 public:
  TSLCommandControl(Control* parent, TStatusLine* line, std::uint16_t command);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  std::uint16_t Command;
  /// The left button went down on the control, which holds the mouse.
  bool Pressed = false;
  bool CmdEnabled = true;
  /// Receives the command instead of the line's parent, while it is a window.
  ui::WindowHandle CommandTarget;

  void ControlEvent(TControlEvent kind, std::intptr_t param) override;
  bool HasCommand(std::uint16_t command) override { return command != 0 && command == Command; }
  void EnableCommand(std::uint16_t command, bool enable) override;
  void EnableControl(bool enable) override;
  /// Sends or posts the command and closes the line's chevron window.
  virtual void DoCommand();

 private:
  bool PointerEvent(const ui::TPointerEvent& event) override;
};

/// A text field.
class TCommentControl : public TSLCommandControl {
 public:
  TCommentControl(Control* parent, TStatusLine* line, std::string_view text, std::uint16_t command);

  /// Never empty: an empty text is kept as one blank.
  std::string Comment;
  /// The least width in average character widths; 0 for none.
  std::int32_t MinChars = 0;
  /// The font size of the text in half-points; 0 for the line's font.
  std::int32_t FontSize = 0;

  const std::string& GetComment() const { return Comment; }
  /// Repaints a changed text, and has the line arrange again when the width changed.
  virtual void SetComment(std::string_view text);
  std::int32_t GetWidth() override;
  std::int32_t GetHeight() override;
  void PaintContent() override;
};

}  // namespace ventrolo
