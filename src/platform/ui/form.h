// Forms: windowed controls that are windows of their own (or panes inside another form), with a border,
// a caption, a close protocol and a modal show. A form that is closed with the action Free is deleted
// once the message that closed it has been handled.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/paint.h"

namespace ventrolo::ui {

enum class BorderStyle : std::uint8_t { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWindow };

using BorderIcons = std::uint8_t;
inline constexpr BorderIcons kIconSystemMenu = 0x01;
inline constexpr BorderIcons kIconMinimize = 0x02;
inline constexpr BorderIcons kIconMaximize = 0x04;
inline constexpr BorderIcons kIconHelp = 0x08;

enum class WindowState : std::uint8_t { Normal, Minimized, Maximized };
enum class CloseAction : std::uint8_t { None, Hide, Free, Minimize };

using ModalResult = int;
inline constexpr ModalResult kModalNone = 0;
inline constexpr ModalResult kModalOk = 1;
inline constexpr ModalResult kModalCancel = 2;

/// Raised by a modal show in auto-close mode that cannot close its form.
class ECannotCloseForm : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// When not 0, a modal show shows nothing and answers OK; for unattended runs.
extern int NoDialogs;
/// When true, a modal show closes its form by pressing its buttons.
extern bool AutoCloseForms;
/// Every dialog shows a Help button, also one without help (the command-line switch "-AlwaysShowHelp").
extern bool AlwaysShowHelp;
bool DialogsAllowed();

/// One of a form's own scroll bars. Range is the extent of the contents in pixels; the bar shows while
/// it is visible and the range exceeds the client area.
struct FormScrollBar {
  int range = 0;
  int position = 0;
  int increment = 8;
  bool visible = true;
};

class Form : public WinControl {
 public:
  explicit Form(Component* owner);
  ~Form() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  BorderStyle Border() const { return borderStyle_; }
  void SetBorder(BorderStyle style);
  BorderIcons Icons() const { return borderIcons_; }
  void SetIcons(BorderIcons icons);
  ui::WindowState State() const;
  void SetState(ui::WindowState state);
  std::uint32_t Colour() const { return colour_; }
  void SetColour(std::uint32_t rgb);

  WinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(WinControl* control);

  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult result) { modalResult_ = result; }
  bool IsModal() const { return modal_; }

  /// Asks CloseQuery, then closes with the action that DoClose settles on.
  void Close();
  virtual bool CloseQuery();
  /// Asked before each key-down of the form's controls goes anywhere; true consumes the key.
  virtual bool KeyPreview(int /*virtualKey*/) { return false; }
  /// Deletes the form once the current message has been handled.
  void Release();
  virtual int ShowModal();

  /// Read once by each modal show.
  virtual bool AutoCloseEnabled() const { return AutoCloseForms; }
  /// A form that answers false stays enabled while a modal window disables the others.
  virtual bool CanBeDisabled() const { return true; }

  FormScrollBar& HorzScrollBar() { return horizontal_; }
  FormScrollBar& VertScrollBar() { return vertical_; }
  /// Shows, hides and sets the scroll bars from their fields.
  virtual void UpdateScrollBars();

  std::function<void(bool& canClose)> onCloseQuery;
  std::function<void(CloseAction& action)> onClose;
  std::function<void(const PaintInfo& info)> onPaint;

  void PaintEvent(const TPaintEvent& event) override;
  void SizeEvent(const TSizeEvent& event) override;
  /// The form's own scroll bars scroll its client area.
  bool ScrollEvent(const TScrollEvent& event) override;
  /// Hands a control's notice back to the control.
  bool ControlNotify(const TControlNotice& notice) override;
  /// Closes the form as Close does.
  bool CloseRequest() override;

 protected:
  void GetCreateParams(CreateParams& params) override;
  void CreateHandle() override;
  virtual void DoClose(CloseAction& action);
  /// The paint step: brings the invalid part of the retained image up to date.
  virtual void PaintStep(const PaintInfo& info);

 private:
  void ApplyBorder();
  void CloseModal();
  bool AutoCloseStep(int step);
  void ScrollBarAction(FormScrollBar& bar, ScrollBarKind kind, ScrollAction action, int position);

  BorderStyle borderStyle_ = BorderStyle::Sizeable;
  BorderIcons borderIcons_ = kIconSystemMenu | kIconMinimize | kIconMaximize;
  ui::WindowState windowState_ = ui::WindowState::Normal;
  std::uint32_t colour_ = 0xF0F0F0;
  WinControl* activeControl_ = nullptr;
  ModalResult modalResult_ = kModalNone;
  bool modal_ = false;
  FormScrollBar horizontal_;
  FormScrollBar vertical_;
};

/// The form that holds the control, if any.
Form* ParentFormOf(Control* control);

/// Disables every visible, enabled top-level window except `except` and those that ask to stay enabled;
/// answers the windows it disabled.
std::vector<WindowHandle> DisableTaskWindows(WindowHandle except);
void EnableTaskWindows(const std::vector<WindowHandle>& windows);

}  // namespace ventrolo::ui
