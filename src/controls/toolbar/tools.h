// The tools of a toolbar: objects without a window of their own that know their rectangle in the
// toolbar's client area, paint themselves on the toolbar's device context and react to the mouse events
// the toolbar hands them. Buttons report a click by posting their command to a target window; a check
// button that a click unchecks posts its command + 10000, unless it always posts the same one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/base_object.h"
#include "base/geometry.h"
#include "base/resources.h"
#include "platform/ui/window.h"
#include "screen/look/image_lists.h"

namespace ventrolo {

class TBaseStream;
class TBaseToolbar;
class TDeviceContext;
class TQORImageListItem;
struct TPaintInfo;

/// A tool picture of the program's resources by id, or by name when one is given, at its own size; nothing
/// when there is none.
std::optional<TGlyph> ToolPictureResource(std::uint16_t id, std::string_view name);

/// Added to the command of a check button that a click unchecks.
inline constexpr std::int32_t kUncheckCommandOffset = 10000;
/// A new button's rectangle is this big until a picture gives it its size.
inline constexpr std::int32_t kEmptyButtonSize = 8;

class TTool : public TBaseObject {
 public:
  explicit TTool(TBaseToolbar* owner) : Owner(owner) {}

  /// Tools of one toolbar with the same non-zero link are hot, pressed and repainted together.
  std::uint16_t LinkId = 0;
  /// Not owned: the toolbar that holds and paints the tool.
  TBaseToolbar* Owner;
  bool IsGroup = false;
  /// Hidden by the user or by the separator rules: takes no room, is neither painted nor hit.
  bool Hidden = false;
  /// The tool's entry of the customise menu is disabled.
  bool Fixed = false;

  virtual TTool* FindByCommand(std::int32_t) { return nullptr; }
  virtual std::int32_t GetWidth() const { return 0; }
  virtual std::int32_t GetHeight() const { return 0; }
  virtual std::string GetHint() const { return {}; }
  virtual std::int32_t GetCommand() const { return 0; }
  virtual void SetCommand(std::int32_t) {}
  virtual TRect GetBounds() const { return {}; }
  virtual bool ContainsPoint(TPoint) const { return false; }
  virtual void Paint(TDeviceContext&, TPaintInfo&) {}
  virtual void MouseDown(TPoint) {}
  virtual void MouseMove(TPoint) {}
  /// The answer tells the toolbar that the release was handled.
  virtual bool MouseUp(ui::WindowHandle, TPoint) { return true; }
  virtual bool HasCommand(std::int32_t) const { return false; }
  virtual void SetEnabled(bool) {}
  virtual void SetOrigin(std::int32_t, std::int32_t) {}
  virtual void SetChecked(bool) {}
  virtual void GroupChanged(std::uint16_t, std::int32_t) {}
  virtual void ReadState(TBaseStream&) {}
  virtual void WriteState(TBaseStream&) {}
  /// The last call before the toolbar frees or detaches the tool.
  virtual void BeforeRemove() {}
  virtual void MouseEnter(TPoint) {}
  virtual void MouseLeave() {}
  virtual bool IsEnabled() const { return false; }
};

/// An empty square gap with a separator line across the bar.
class TToolSpacer : public TTool {
 public:
  TToolSpacer(TBaseToolbar* owner, std::int32_t size, std::int32_t x, std::int32_t y)
      : TTool(owner), X(x), Y(y), Size(size) {}

  std::int32_t X;
  std::int32_t Y;
  std::int32_t Size;
  bool DrawsLine = true;

  std::int32_t GetWidth() const override { return Size; }
  std::int32_t GetHeight() const override { return Size; }
  TRect GetBounds() const override { return {X, Y, X + Size - 1, Y + Size - 1}; }
  void SetOrigin(std::int32_t x, std::int32_t y) override {
    X = x;
    Y = y;
  }
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;
};

class TToolWithHelp : public TTool {
 public:
  /// A text hint stands for itself; a string id is looked up (an unknown id gives an empty hint).
  TToolWithHelp(TBaseToolbar* owner, const TextOrResId& hint);

  std::string Hint;
  std::string GetHint() const override { return Hint; }
  void SetHint(std::string_view hint) { Hint = hint; }
};

/// Where a button's pictures come from: a picture resource by id (its checked look at id + 200), by name,
/// or none.
struct TBitmapArg {
  std::uint16_t Id = 0;
  std::string Name;
  static TBitmapArg None() { return {}; }
  static TBitmapArg ById(std::uint16_t id) { return {id, {}}; }
  static TBitmapArg ByName(std::string_view name) { return {0, std::string(name)}; }
  bool IsNone() const { return Id == 0 && Name.empty(); }
};

class TToolButton : public TToolWithHelp {
 public:
  TToolButton(TBaseToolbar* owner, TPoint origin, std::int32_t command, const TBitmapArg& bitmap,
              const TextOrResId& hint, bool hasCheckedBitmap);
  /// Takes an image item of the owner's lists.
  TToolButton(TBaseToolbar* owner, TPoint origin, std::int32_t command, TQORImageListItem* image,
              const TextOrResId& hint);
  ~TToolButton() override;

  /// Owned by the owner's image lists, released with the button.
  TQORImageListItem* Image = nullptr;
  TRect Bounds;
  std::int32_t BitmapWidth = 0;
  std::int32_t BitmapHeight = 0;
  std::int32_t ImageWidth = 0;
  std::int32_t ImageHeight = 0;
  std::int32_t Command;
  bool Pressed = false;
  bool Down = false;
  bool Enabled = true;
  std::string Caption;
  /// A short text (an element symbol) drawn in the face's lower right corner; empty for none. Set it with
  /// SetBadge, which repaints the button.
  std::string Badge;
  void SetBadge(std::string_view badge);

  TTool* FindByCommand(std::int32_t command) override { return command == Command ? this : nullptr; }
  std::int32_t GetWidth() const override { return Bounds.Right - Bounds.Left; }
  std::int32_t GetHeight() const override { return Bounds.Bottom - Bounds.Top; }
  std::int32_t GetCommand() const override { return Command; }
  void SetCommand(std::int32_t command) override { Command = command; }
  TRect GetBounds() const override { return Bounds; }
  bool ContainsPoint(TPoint p) const override { return Bounds.Contains(p); }
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;
  void MouseDown(TPoint p) override;
  void MouseMove(TPoint p) override;
  bool MouseUp(ui::WindowHandle target, TPoint p) override;
  bool HasCommand(std::int32_t command) const override { return command == Command; }
  void SetEnabled(bool value) override;
  void SetOrigin(std::int32_t x, std::int32_t y) override;
  void ReadState(TBaseStream& stream) override;
  void WriteState(TBaseStream& stream) override;
  void MouseEnter(TPoint p) override;
  void MouseLeave() override;
  bool IsEnabled() const override { return Enabled; }

  virtual void PostCommand(ui::WindowHandle target, std::int32_t command);
  /// What a click on the enabled button does, for a choice of it in a menu: posts its command.
  virtual void Activate(ui::WindowHandle target);
  virtual bool IsHotOrPressed() const;
  virtual bool IsHot() const;
  /// Shown down by a link: hot or pressed while another tool is hovered, or another linked tool pressed.
  bool IsLinkedDown() const;
  virtual void PaintFace(TDeviceContext& dc);

  void Invalidate(bool erase);
  void ShowDown(bool repaint);
  void ShowUp(bool repaint);
  void SetPressed(bool value) { Pressed = value; }

 protected:
  /// The pictures from the program's picture resources; nothing when they are missing.
  void LoadBitmaps(const TBitmapArg& bitmap, bool hasCheckedBitmap);
  bool InOwnersWindow() const;
  void RepaintUnlessHidden();
};

/// Asked before a check button toggles; false refuses the click.
using TCanToggle = std::function<bool(class TCheckButton& sender, std::uint16_t command)>;

class TCheckButton : public TToolButton {
 public:
  TCheckButton(TBaseToolbar* owner, TPoint origin, std::int32_t command, const TBitmapArg& bitmap,
               const TextOrResId& hint, bool sameCommand);

  bool WasDown = false;
  bool SameCommand;
  TCanToggle OnCanToggle;

  void MouseDown(TPoint p) override;
  void MouseMove(TPoint) override {}
  bool MouseUp(ui::WindowHandle target, TPoint p) override;
  void SetChecked(bool value) override;
  virtual void Toggle();
  virtual void PostCheckCommand(ui::WindowHandle target);
  /// Posts the check or uncheck command, when the toggle handler agrees, and shows the new state.
  void Activate(ui::WindowHandle target) override;

 protected:
  bool AcceptsRelease(TPoint p);
};

class TGroupButton : public TCheckButton {
 public:
  /// The group comes from the record's kind.
  TGroupButton(TBaseToolbar* owner, TPoint origin, std::int32_t command, std::uint16_t kind, const TextOrResId& hint);

  std::uint16_t Group;

  bool MouseUp(ui::WindowHandle target, TPoint p) override;
  void SetChecked(bool value) override;
  void GroupChanged(std::uint16_t group, std::int32_t command) override;
  /// A button that is not down goes down, the others of its group up, and its command is posted.
  void Activate(ui::WindowHandle target) override;

 protected:
  void TellGroup();
};

}  // namespace ventrolo
