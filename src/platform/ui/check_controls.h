// The button family beside the push button: check boxes, radio buttons and group boxes, the push button
// with a standard kind and a glyph, the picture control and the list of check items. Radio buttons never
// uncheck one another by themselves: whoever groups them does that.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/button.h"
#include "platform/ui/control_content.h"
#include "platform/ui/controls.h"

namespace ventrolo::ui {

class CheckBox : public WinControl {
 public:
  explicit CheckBox(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  CheckState State() const;
  void SetState(CheckState state);
  bool Checked() const { return State() == CheckState::Checked; }
  void SetChecked(bool checked) { SetState(checked ? CheckState::Checked : CheckState::Unchecked); }
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool allow);

  void OwnNotice(const TControlNotice& notice) override;
  std::function<void()> onClick;

 protected:
  void GetCreateParams(CreateParams& params) override;
  /// After the user toggled the box.
  virtual void Toggled();

 private:
  CheckState state_ = CheckState::Unchecked;
  bool allowGrayed_ = false;
};

class RadioButton : public WinControl {
 public:
  explicit RadioButton(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  virtual bool GetChecked() const { return checked_; }
  virtual void SetChecked(bool checked);
  /// Clicks do nothing while this is set.
  bool ClicksSuppressed() const { return clicksSuppressed_; }
  void SetClicksSuppressed(bool value) { clicksSuppressed_ = value; }
  /// A click, by the user or from code; checks the button.
  virtual void Click();
  void OwnNotice(const TControlNotice& notice) override;

  std::function<void()> onClick;

 protected:
  void GetCreateParams(CreateParams& params) override;

 private:
  bool checked_ = false;
  bool clicksSuppressed_ = false;
};

class GroupBox : public WinControl {
 public:
  explicit GroupBox(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

 protected:
  void GetCreateParams(CreateParams& params) override;
};

/// The standard kinds of a push button; each brings its caption and modal result.
enum class ButtonKind : std::uint8_t { Custom, Ok, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All };
enum class GlyphLayout : std::uint8_t { Left, Right, Top, Bottom };

class BitButton : public Button {
 public:
  explicit BitButton(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  ButtonKind Kind() const { return kind_; }
  /// A kind other than Custom sets the caption, the modal result, Default (OK and Yes) and Cancel (Cancel
  /// and No).
  void SetKind(ButtonKind kind);
  /// Image data (SVG, PNG or BMP) shown beside the caption; empty for none.
  const std::string& Glyph() const { return glyph_; }
  void SetGlyph(std::string_view imageData);
  GlyphLayout Layout() const { return layout_; }
  void SetLayout(GlyphLayout layout) { layout_ = layout; }
  int Margin() const { return margin_; }
  void SetMargin(int margin) { margin_ = margin; }
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing) { spacing_ = spacing; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int count) { numGlyphs_ = count; }
  bool BoldCaption() const { return bold_; }
  void SetBoldCaption(bool bold);

 protected:
  void CreateWindowHandle(const CreateParams& params) override;

 private:
  void ApplyLook();

  ButtonKind kind_ = ButtonKind::Custom;
  std::string glyph_;
  GlyphLayout layout_ = GlyphLayout::Left;
  int margin_ = -1;
  int spacing_ = 4;
  int numGlyphs_ = 1;
  bool bold_ = false;
};

/// A plain area that holds other controls, in the colour of its form, with an optional caption.
class Panel : public WinControl {
 public:
  explicit Panel(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

 protected:
  void GetCreateParams(CreateParams& params) override;
  void CreateWindowHandle(const CreateParams& params) override;
};

/// The icons of the desktop's message boxes.
enum class StandardIcon : std::uint8_t { None, Information, Warning, Error, Question };

/// A picture: image data or a standard icon, scaled to its bounds.
class ImageControl : public WinControl {
 public:
  explicit ImageControl(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetPicture(std::string_view imageData);
  void SetIcon(StandardIcon icon);
  bool Empty() const { return picture_.empty() && icon_ == StandardIcon::None; }

 protected:
  void GetCreateParams(CreateParams& params) override;
  void CreateWindowHandle(const CreateParams& params) override;

 private:
  void ApplyPicture();
  std::string picture_;
  StandardIcon icon_ = StandardIcon::None;
};

/// A list box whose items carry check boxes and may be disabled. A click on an item's box or text is told
/// through onClickCheck with the item's index.
class CheckListBox : public ListBox {
 public:
  explicit CheckListBox(Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  std::function<void(int index)> onClickCheck;

 protected:
  void CreateWindowHandle(const CreateParams& params) override;
};

/// The extent of a single line of text in the window's font.
TPoint TextExtent(WindowHandle window, std::string_view text);

}  // namespace ventrolo::ui
