// Shared image lists for the many small glyphs of toolbars, menus and stylers. Glyphs of one size and mask
// colour share a list of up to 20 slots; each user keeps an item that knows its list and slot and draws the
// glyph in its normal, disabled, gray-scale and raised looks. Freed slots are kept as free ranges and used
// again. Glyphs drawn from SVG icons are drawn afresh at the pixel size of the device, so that they stay crisp
// at any pixel ratio.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "graphics/device_context.h"

namespace ventrolo {

class TDCPort;

/// Free slots of a list: ranges of (start, count), in the order they were given back.
class TEmptyRanges {
 public:
  /// The start of count slots taken from the first range that holds them; -1 when none does.
  std::int32_t TakeSlots(std::int32_t count);
  /// Gives slots back, merging them with the ranges they touch.
  void AddRange(std::int32_t start, std::int32_t count);
  const std::vector<std::pair<std::int32_t, std::int32_t>>& Ranges() const { return ranges_; }

 private:
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges_;
};

/// A glyph: a picture of a fixed size, or an SVG icon drawn at whatever size a device needs.
class TGlyph {
 public:
  static std::optional<TGlyph> FromImage(TRasterImage image);
  /// Width and height in client pixels; nothing when the text is no picture.
  static std::optional<TGlyph> FromSvg(std::string svg, std::int32_t width, std::int32_t height);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  /// The SVG text of a glyph drawn from an icon; empty for a fixed picture.
  const std::string& Svg() const { return svg_; }
  /// The glyph at a size in device pixels, in one of its looks.
  enum class Look : std::uint8_t { Normal, Disabled, Gray, Shadow };
  const TRasterImage& At(std::int32_t width, std::int32_t height, Look look = Look::Normal);

 private:
  TGlyph(std::string svg, TRasterImage image, std::int32_t width, std::int32_t height);
  std::string svg_;
  TRasterImage base_;
  std::int32_t width_;
  std::int32_t height_;
  std::map<std::tuple<std::int32_t, std::int32_t, Look>, TRasterImage> drawn_;
};

class TQORReferencedImageList;

class TQORImageListItem {
 public:
  TQORImageListItem(TQORReferencedImageList& list, bool has_second, std::int32_t slot)
      : list_(&list), slot_(slot), has_second_(has_second) {}

  std::int32_t Slot() const { return slot_; }
  bool HasSecond() const { return has_second_; }
  TQORReferencedImageList& List() const { return *list_; }
  std::int32_t ImageWidth() const;
  std::int32_t ImageHeight() const;
  TColor BkColor() const;
  /// The SVG text of the glyph, for a widget that draws it itself; empty for a fixed picture.
  std::string Svg() const;

  /// The glyph with its top-left corner at (x, y) in the device's logical units.
  void Draw(TDeviceContext& dc, std::int32_t x, std::int32_t y, bool second, bool enabled, bool hot) const;
  /// Centred in the rectangle.
  void DrawAt(TDeviceContext& dc, const TRect& rect, bool second, bool enabled, bool hot) const;

 private:
  void DrawSlot(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::int32_t slot, TGlyph::Look look) const;

  TQORReferencedImageList* list_;
  std::int32_t slot_;
  bool has_second_;
};

inline constexpr std::int32_t kImagesPerList = 20;

class TQORReferencedImageList {
 public:
  TQORReferencedImageList(TColor mask_color, std::int32_t height, std::int32_t width);

  /// The new item, or null when a glyph does not fit the list.
  TQORImageListItem* AddImage(TGlyph glyph, std::optional<TGlyph> second);
  /// Gives the item's slots back and frees it; answers whether the list is empty now.
  bool RemoveItem(const TQORImageListItem* item);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  TColor MaskColor() const { return mask_color_; }
  /// Slots in use or free, as the list counts its images.
  std::int32_t ImageCount() const { return static_cast<std::int32_t>(slots_.size()); }
  std::size_t ItemCount() const { return items_.size(); }
  const TEmptyRanges& FreeRanges() const { return free_; }
  TGlyph* GlyphAt(std::int32_t slot);

 private:
  std::int32_t width_;
  std::int32_t height_;
  TColor mask_color_;
  std::vector<std::optional<TGlyph>> slots_;
  std::vector<std::unique_ptr<TQORImageListItem>> items_;
  TEmptyRanges free_;
};

class TQORImageListContainer {
 public:
  TQORImageListContainer() = default;
  TQORImageListContainer(const TQORImageListContainer&) = delete;
  TQORImageListContainer& operator=(const TQORImageListContainer&) = delete;

  /// In the first list of the glyph's size and mask colour that has room, else in a new one.
  TQORImageListItem* AddImage(std::optional<TGlyph> glyph, std::optional<TGlyph> second, TColor mask_color);
  /// An icon of the program's resources (type ICON) drawn at 16 by 16 client pixels; null when missing.
  TQORImageListItem* AddResourceBitmap(std::string_view name);
  /// Frees the item; a list left empty goes with it.
  void RemoveItem(const TQORImageListItem* item);
  void Clear() { lists_.clear(); }
  std::size_t ListCount() const { return lists_.size(); }

 private:
  std::vector<std::unique_ptr<TQORReferencedImageList>> lists_;
};

inline constexpr std::int32_t kIconSize = 16;
/// The mask colour of lists of drawn icons, which carry their own transparency.
inline constexpr TColor kIconMaskColor = RGBColor(255, 0, 255);

/// The container of the whole program.
TQORImageListContainer& SharedImageLists();
TQORImageListItem* AddSharedResourceImage(std::string_view name);
/// The icon of a resource name in the shared lists, loaded once; null when the program has none.
TQORImageListItem* SharedIcon(std::string_view name);
TQORImageListItem* UpSpinGlyph();
TQORImageListItem* DownSpinGlyph();
TQORImageListItem* CheckMarkGlyph();
/// Frees the shared lists; at shutdown.
void ReleaseSharedImageLists();

/// A spin button: face, raised or sunken frame, the arrow glyph.
void DrawSpinButton(TDCPort& port, const TRect& rect, bool up, bool enabled, bool pressed);

/// A copy of the device's pixels under the rectangle (logical units).
std::optional<TRasterImage> GrabDCRect(const TDeviceContext& dc, const TRect& rect);
/// The pixels as 24-bit rows, bottom row first, each padded to 32 bits.
std::vector<std::uint8_t> BitmapToDIBData(const TRasterImage& image);
/// Writes such rows back; false when they do not fit the image.
bool SetBitmapFromDIBData(TRasterImage& image, std::span<const std::uint8_t> data);
/// Every pixel but those of the key colour becomes the gray of LightGrayOfColor with the floor.
void GrayBitmap(TRasterImage& image, std::uint8_t floor, std::optional<TColor> key_color);

}  // namespace ventrolo
