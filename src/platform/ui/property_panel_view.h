// The widgets of a property panel: titled sections that fold, each a column of labelled fields (value
// edits with an up-down button, lists that may take typed text, colour buttons and switches). The view
// shows what it is told and reports what the user does as typed calls; what a text means, and whether it
// is accepted, is for its owner to decide. The panel lies in a window beside the page, or floats in a tool
// window of its own above the page's window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/colors.h"
#include "graphics/device_context.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "platform/ui/window_events.h"

class QWidget;

namespace ventrolo::ui {

using PanelFieldId = int;
using PanelSectionId = int;

enum class PanelCheck : std::uint8_t { Off, On, Mixed };

/// A colour that the colour fields offer, with the name they show for it.
struct PanelColour {
  TColor colour = 0;
  std::string name;
};

/// How a list entry is drawn: in a colour of its own, bold, and with a sample before its text: an arrow body
/// of a width in points, a thin line of a style, a bar as thick as a pen width in quarter points (0 a line
/// of one pixel), or a framed patch of a hatch in black on white.
struct PanelEntryLook {
  std::optional<TColor> colour;
  bool bold = false;
  int samplePoints = 0;
  std::optional<TDevicePenStyle> lineSample;
  std::optional<int> barQuarterPoints;
  std::optional<THatchStyle> hatchSample;
};

/// What the swatch of a fill's colour shows besides the colour: the colour itself, only its frame (no fill),
/// the hatch in the colour on white, or the mixed face for a pattern in which the objects differ.
struct PanelSwatchFill {
  enum class Kind : std::uint8_t { Solid, Empty, Hatched, MixedPattern };
  Kind kind = Kind::Solid;
  THatchStyle hatch = THatchStyle::Horizontal;
  friend bool operator==(const PanelSwatchFill&, const PanelSwatchFill&) = default;
};

/// A switch of a bar of buttons, with the look of its caption.
struct PanelButtonSpec {
  std::string caption;
  std::string hint;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

/// A text written in a face of its own, centred.
struct PanelPictureText {
  std::string text;
  std::string face;
  double points = 10.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  TColor colour = 0;
};

/// What a drawing field shows, in its own pixels at 96 dpi: a white ground, a closed outline with a fill,
/// dots at points, and a text.
struct PanelPicture {
  std::vector<TPoint> outline;
  TColor outlinePen = 0;
  /// Red, as colours are stored: red in the low byte.
  TColor outlineFill = 0x0000FF;
  std::vector<TPoint> dots;
  std::optional<PanelPictureText> text;
};

enum class PanelPointerKind : std::uint8_t { Press, Move, Release };

/// What the user did in the panel. Every call names the field; none is made while the owner shows values.
struct PanelViewEvents {
  /// The user typed into a field's text.
  std::function<void(PanelFieldId)> edited;
  /// Enter, or leaving a field whose text the user changed: the text as it stands.
  std::function<void(PanelFieldId, std::string_view)> committed;
  /// Escape in a field's text.
  std::function<void(PanelFieldId)> cancelled;
  /// The Up or Down key in a value edit: +1 or -1.
  std::function<void(PanelFieldId, int)> stepped;
  /// The up-down button was pressed on its upper (+1) or lower (-1) half, or let go.
  std::function<void(PanelFieldId, int)> upDownPressed;
  std::function<void(PanelFieldId)> upDownReleased;
  /// The drop-down button beside a value edit was pressed.
  std::function<void(PanelFieldId)> dropDownAsked;
  /// A list entry was chosen.
  std::function<void(PanelFieldId, int)> chosen;
  std::function<void(PanelFieldId, TColor)> colourChosen;
  std::function<void(PanelFieldId, bool)> toggled;
  /// A click on a check box whose owner decides its next state; when given, `toggled` is not called.
  std::function<void(PanelFieldId)> checkClicked;
  /// A button of a bar was pressed (down) or let go.
  std::function<void(PanelFieldId, int, bool)> buttonClicked;
  /// The pointer in a drawing field: where, and the field's size; a move comes only while pressed.
  std::function<void(PanelFieldId, PanelPointerKind, TPoint, TRect)> picturePointer;
  std::function<void(PanelSectionId, bool)> sectionFolded;
  /// A tick of the repeat timer.
  std::function<void()> repeatTick;
  /// A key with Control or a function key that the field does not use itself (Undo, Save): the owner hands
  /// it on to the document's window. Copy, Cut, Paste and Select All stay with the field.
  std::function<void(const TKeyEvent&)> forwardKey;
  /// The floating panel was moved or sized, or closed by its title bar.
  std::function<void()> floatingMoved;
  std::function<void()> floatingClosed;
};

/// The vertical bar on which the user points at a level: "white" at its top end, "black" at its bottom end,
/// optionally a "Mixed" line above it, and under it the caption of the level under the pointer.
struct LevelBarSpec {
  int level = 0;
  /// The level that the "Mixed" line stands for; none for a bar without that line.
  std::optional<int> mixedLevel;
  TColor colour = 0x808080;
  /// The level at a height of the bar, given the bar's top and bottom and the labels' height; none outside.
  std::function<std::optional<int>(int top, int bottom, int labelHeight, int y)> levelAt;
  std::function<std::string(int level)> caption;
  std::function<void(int level)> chosen;
};

class PropertyPanelView {
 public:
  /// The view fills the window `host`; the floating tool window, when used, is owned by `owner`'s top level.
  PropertyPanelView(WindowHandle host, std::string_view title, PanelViewEvents events);
  ~PropertyPanelView();
  PropertyPanelView(const PropertyPanelView&) = delete;
  PropertyPanelView& operator=(const PropertyPanelView&) = delete;

  PanelSectionId AddSection(std::string_view title);
  /// With `dropDown` a small arrow button beside the edit opens what its owner shows there (a level bar).
  PanelFieldId AddValueField(PanelSectionId section, std::string_view label, bool dropDown = false);
  /// A list; with `editable` the user may also type a text, which arrives as committed.
  PanelFieldId AddChoiceField(PanelSectionId section, std::string_view label, bool editable);
  /// With `showRgb` the button writes the colour's red, green and blue values beside its swatch.
  PanelFieldId AddColourField(PanelSectionId section, std::string_view label, bool showRgb = false);
  PanelFieldId AddToggleField(PanelSectionId section, std::string_view label);
  /// A row of switches; without a label it spans the row.
  PanelFieldId AddButtonBarField(PanelSectionId section, std::string_view label,
                                 const std::vector<PanelButtonSpec>& buttons);
  /// An area that the owner draws through pictures; `height` in pixels at 96 dpi, the whole row wide.
  PanelFieldId AddPictureField(PanelSectionId section, std::string_view label, int height);
  /// Ends the column of fields; call after the last section.
  void Finish();
  /// The colours that the colour fields offer, 16 to a row; without any, a few plain ones.
  void SetPalette(std::vector<PanelColour> colours);

  void SetText(PanelFieldId field, std::string_view text);
  std::string Text(PanelFieldId field) const;
  /// The entries of a list; its text and current entry are cleared.
  void SetEntries(PanelFieldId field, const std::vector<std::string>& entries);
  /// -1 chooses no entry; an editable list keeps the text it was given.
  void SetCurrent(PanelFieldId field, int index);
  int Current(PanelFieldId field) const;
  int EntryCount(PanelFieldId field) const;
  /// How each entry of a list is drawn; entries beyond the looks are plain.
  void SetEntryLooks(PanelFieldId field, const std::vector<PanelEntryLook>& looks);
  /// None shows the mixed state with the text given (or the plain mixed text), unless `unset`: then a
  /// white swatch with the text.
  void SetColour(PanelFieldId field, std::optional<TColor> colour, std::string_view noColourText = {},
                 bool unset = false);
  /// How a colour field's swatch shows the fill it belongs to.
  void SetSwatchFill(PanelFieldId field, PanelSwatchFill fill);
  PanelSwatchFill SwatchFill(PanelFieldId field) const;
  /// The switches of a bar anew, and which are down.
  void SetButtons(PanelFieldId field, const std::vector<PanelButtonSpec>& buttons);
  void SetButtonsDown(PanelFieldId field, const std::vector<bool>& down);
  std::vector<bool> ButtonsDown(PanelFieldId field) const;
  void SetPicture(PanelFieldId field, PanelPicture picture);
  /// The drawing field's area in its own pixels.
  TRect PictureRect(PanelFieldId field) const;
  void SetCheck(PanelFieldId field, PanelCheck check);
  PanelCheck Check(PanelFieldId field) const;
  void SetFieldEnabled(PanelFieldId field, bool enabled);
  bool FieldEnabled(PanelFieldId field) const;

  void SetSectionShown(PanelSectionId section, bool shown);
  void SetSectionFolded(PanelSectionId section, bool folded);
  bool SectionFolded(PanelSectionId section) const;

  /// Docked, the view fills the host; floating, it lies in its tool window at the given screen rectangle.
  void SetFloating(bool floating, const TRect& screenRect);
  bool Floating() const;
  TRect FloatingRect() const;
  /// The floating tool window, null until the panel first floats, and the column of fields that it holds: for
  /// the owner that gives the window its caption and fits it round the fields.
  QWidget* FloatingWindow() const;
  QWidget* Fields() const;
  /// The width that the fields need, in the host's pixels.
  int PreferredWidth() const;

  /// Opens the level bar under the field; it closes itself when a level is chosen or the user clicks away.
  void ShowLevelBar(PanelFieldId field, LevelBarSpec spec);
  /// For tests: a pointer move and a click at a height of the open bar; false when none is open.
  bool PointLevelBar(int y, bool click);

  void StartRepeat(int periodMs);
  void StopRepeat();

  /// Gives a field the keyboard focus with its text selected.
  void FocusField(PanelFieldId field);
  bool HasFocus() const;

  /// For tests: the field's widgets as the user meets them.
  void TypeText(PanelFieldId field, std::string_view text);
  void PressKey(PanelFieldId field, const TKeyEvent& key);
  void PressUpDown(PanelFieldId field, int direction);
  void ReleaseUpDown(PanelFieldId field);
  void ChooseEntry(PanelFieldId field, int index);
  void PressDropDown(PanelFieldId field);
  void ClickCheck(PanelFieldId field);
  void ClickButton(PanelFieldId field, int index);
  void PointPicture(PanelFieldId field, PanelPointerKind kind, TPoint point);
  /// The widget of a field as an image, for a look at it.
  bool GrabField(PanelFieldId field, std::string_view pngPath) const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

/// The window's widget as an image (the panel beside the page, for a look at it).
bool GrabWindowImage(WindowHandle window, std::string_view pngPath);

}  // namespace ventrolo::ui
