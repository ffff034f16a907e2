// Dialog templates: the classic binary layout of a dialog (a header, a menu, class and title field, an
// optional font, and one item per control, each aligned to 4 bytes), read from the program's resources
// and parsed into a header and items. Positions and sizes are in dialog units, which the reader turns
// into pixels with the dialog base units of the desktop's dialog font.
//
// Header block, little-endian: style (4), extended style (4), item count (2), x, y, cx, cy (2 each,
// signed), menu and class identifier fields, the title (UTF-16, zero-terminated), and with DS_SETFONT
// the point size (2) and the typeface (UTF-16). An identifier field is 0xFFFF and a 16-bit ordinal, or a
// zero-terminated UTF-16 name. Item: style, extended style, x, y, cx, cy, id (2, unsigned), class and
// title identifier fields, and creation data: a 16-bit count that includes itself (0: none).
//
// An item's style word holds the frame bits of its window in the high half and, in the low half, bits that
// mean something different for each control class. The reader splits it: the header keeps the frame, and
// the low half is read into the item's typed control options. Nothing past the reader sees those bits.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "owl/resource_ids.h"
#include "platform/ui/control_options.h"
#include "platform/ui/window_frame.h"
#include "system/resources.h"

namespace ventrolo {

/// The horizontal base unit in the low 16 bits, the vertical in the high 16 bits.
using DialogBaseUnits = std::uint32_t;

/// A style word as a template stores it: the frame in the high half, the control's own options in the low.
using StoredStyle = std::uint32_t;
/// The template carries a font (a bit of the template's own style word).
inline constexpr StoredStyle kDsSetFont = 0x40;

/// The frame that the high half of a stored style word gives. The two bits that a top-level window reads
/// as its minimise and maximise boxes are, for a child, its group and tab stop.
ui::WindowFrame FrameOfStoredStyle(StoredStyle style);

constexpr DialogBaseUnits PackBaseUnits(int horizontal, int vertical) {
  return static_cast<DialogBaseUnits>(static_cast<std::uint16_t>(horizontal)) |
         (static_cast<DialogBaseUnits>(static_cast<std::uint16_t>(vertical)) << 16);
}
constexpr int HorizontalBaseUnit(DialogBaseUnits units) { return static_cast<std::int16_t>(units & 0xFFFF); }
constexpr int VerticalBaseUnit(DialogBaseUnits units) { return static_cast<std::int16_t>(units >> 16); }

/// Base units from a font's height and the width of the 52 letters A-Z and a-z: one more than the
/// rounded average character width, and the height.
DialogBaseUnits BaseUnitsFromMetrics(int height, int alphabetWidth);
/// The base units of the desktop's dialog font, computed once.
DialogBaseUnits DefaultDialogBaseUnits();
/// The base units of a typeface at a point size on the screen.
DialogBaseUnits FontDialogBaseUnits(std::string_view typeface, int pointSize);

int DialogUnitsToX(int value, DialogBaseUnits units);
int DialogUnitsToY(int value, DialogBaseUnits units);
/// Left and top are converted; right and bottom become the converted width and height past them.
void MapDialogRectUnits(TRect& rect, DialogBaseUnits units);

struct TDialogHeader {
  ui::WindowFrame frame;
  /// A font follows the title.
  bool setFont = false;
  std::uint16_t itemCount = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t cx = 0;
  std::int16_t cy = 0;
};

struct TDialogItemHeader {
  /// The frame of the stored style; the control part is in the item's options.
  ui::WindowFrame frame;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t cx = 0;
  std::int16_t cy = 0;
  std::uint16_t id = 0;
};

/// Ordinals of the predefined control classes.
enum class PredefinedClass : std::uint16_t {
  Button = 0x80,
  Edit = 0x81,
  Static = 0x82,
  ListBox = 0x83,
  ScrollBar = 0x84,
  ComboBox = 0x85,
};

/// What a static item shows instead of its text.
enum class StaticPicture : std::uint8_t { None, Icon, Bitmap };

class TDialogItem : public TBaseObject {
 public:
  TResId classId;
  TResId title;
  std::string creationData;
  TDialogItemHeader header;
  /// The control part of the stored style, read by the item's class.
  ui::ControlOptions options;
  StaticPicture picture = StaticPicture::None;
  /// A push button that stands for the bitmap of its ID and an offset.
  bool bitmapButton = false;
  /// A shade item that frames a group of choices, as opposed to a plain shade or line.
  bool shadeGroup = false;

  /// "Button", "Edit", "Static", "Listbox", "Scrollbar", "Combobox" for the predefined ordinals, the name
  /// of a named class, empty otherwise.
  std::string WindowClassName() const;
  /// The title when it is a name; nullptr otherwise.
  const std::string* TitleName() const { return title.IsName() ? &title.Name() : nullptr; }
  /// The title when it is a name; empty otherwise.
  std::string TitleText() const { return title.IsName() ? title.Name() : std::string(); }
  TRect UnitRect() const { return {header.x, header.y, header.x + header.cx, header.y + header.cy}; }
};

class TDialogResourceReader : public TBaseObject {
 public:
  /// Finds the template among the program's resources; Loaded stays false when there is none.
  explicit TDialogResourceReader(const TResId& templateId);
  /// Parses a template block that the caller holds.
  static std::unique_ptr<TDialogResourceReader> FromBlock(std::string_view block);

  bool Loaded() const { return loaded_; }
  /// Reads the block into header, strings and items; false for a block that is cut short or malformed,
  /// which leaves the reader empty.
  bool Parse(std::string_view block);

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const TDialogItem* ItemAt(int index) const;
  const TDialogHeader& Header() const { return header_; }
  const std::string& Title() const { return title_; }
  const TResId& MenuId() const { return menuId_; }
  const TResId& ClassId() const { return classId_; }
  const std::string& FontName() const { return fontName_; }
  std::int16_t FontSize() const { return fontSize_; }

  DialogBaseUnits BaseUnits();
  /// The dialog's bounds in pixels.
  TRect DialogRect();
  /// Dialog units to pixels with the reader's base units.
  void MapRect(TRect& rect);

  /// The image data of a bitmap or an icon that an item names; nothing when it cannot be found.
  std::optional<std::string> LoadBitmap(const TResId& name) const;
  std::optional<std::string> LoadIcon(const TResId& name) const;

  /// Base units from the template's own font rather than the desktop's; off in the dialogs of the program.
  bool useTemplateFont = false;
  /// Where bitmaps and icons come from instead of the program's resources; not owned.
  const ExternalResourceIndex* externalIndex = nullptr;

 private:
  TDialogResourceReader() = default;
  std::optional<std::string> LoadImage(sys::ResourceKey programType, const TResId& name) const;

  bool loaded_ = false;
  std::string data_;
  TDialogHeader header_;
  TResId menuId_;
  TResId classId_;
  std::string title_;
  std::string fontName_;
  std::int16_t fontSize_ = 0;
  std::vector<std::unique_ptr<TDialogItem>> items_;
  bool baseUnitsDirty_ = true;
  DialogBaseUnits baseUnits_ = 0;
};

}  // namespace ventrolo
