#include "screen/look/image_lists.h"

#include <algorithm>
#include <map>

#include "graphics/svg_image.h"
#include "ports/port/dc_port.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/look_colors.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kDisabledFloor = 128;
constexpr std::uint8_t kGrayScaleFloor = 32;
constexpr std::string_view kUpSpinName = "_UpSpin";
constexpr std::string_view kDownSpinName = "_DownSpin";
constexpr std::string_view kCheckMarkName = "ChMrk";
constexpr std::size_t kDibRowAlign = 4;

struct TSharedLists {
  std::unique_ptr<TQORImageListContainer> container;
  std::map<std::string, TQORImageListItem*, std::less<>> icons;
};

TSharedLists& Shared() {
  static TSharedLists shared;
  return shared;
}

TRect DeviceRect(const TDeviceContext& dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  return DeviceRectOf(dc, {x, y, x + width, y + height});
}

}  // namespace

std::int32_t TEmptyRanges::TakeSlots(std::int32_t count) {
  for (auto it = ranges_.begin(); it != ranges_.end(); ++it) {
    if (it->second < count) continue;
    const std::int32_t start = it->first;
    if (it->second == count) {
      ranges_.erase(it);
    } else {
      *it = {start + count, it->second - count};
    }
    return start;
  }
  return -1;
}

void TEmptyRanges::AddRange(std::int32_t start, std::int32_t count) {
  auto touches = [](const std::pair<std::int32_t, std::int32_t>& range, std::int32_t s, std::int32_t n) {
    return range.first + range.second >= s && s + n >= range.first;
  };
  auto merge = [](std::pair<std::int32_t, std::int32_t>& range, std::int32_t s, std::int32_t n) {
    const std::int32_t low = std::min(range.first, s);
    range = {low, std::max(range.first + range.second, s + n) - low};
  };
  const auto first =
      std::find_if(ranges_.begin(), ranges_.end(), [&](const auto& r) { return touches(r, start, count); });
  if (first == ranges_.end()) {
    ranges_.emplace_back(start, count);
    return;
  }
  merge(*first, start, count);
  const auto merged = *first;
  const auto later =
      std::find_if(first + 1, ranges_.end(), [&](const auto& r) { return touches(r, merged.first, merged.second); });
  if (later == ranges_.end()) return;
  merge(*later, merged.first, merged.second);
  ranges_.erase(ranges_.begin() + (first - ranges_.begin()));
}

TGlyph::TGlyph(std::string svg, TRasterImage image, std::int32_t width, std::int32_t height)
    : svg_(std::move(svg)), base_(std::move(image)), width_(width), height_(height) {}

std::optional<TGlyph> TGlyph::FromImage(TRasterImage image) {
  if (image.IsEmpty()) return std::nullopt;
  const std::int32_t width = image.Width();
  const std::int32_t height = image.Height();
  return TGlyph({}, std::move(image), width, height);
}

std::optional<TGlyph> TGlyph::FromSvg(std::string svg, std::int32_t width, std::int32_t height) {
  std::optional<TRasterImage> image = RenderSvg(svg, width, height);
  if (!image) return std::nullopt;
  return TGlyph(std::move(svg), std::move(*image), width, height);
}

const TRasterImage& TGlyph::At(std::int32_t width, std::int32_t height, Look look) {
  const auto key = std::make_tuple(width, height, look);
  if (const auto found = drawn_.find(key); found != drawn_.end()) return found->second;
  std::optional<TRasterImage> image;
  if (!svg_.empty() && (width != base_.Width() || height != base_.Height())) image = RenderSvg(svg_, width, height);
  if (!image) image = base_;
  switch (look) {
    case Look::Normal:
      break;
    case Look::Disabled:
      GrayBitmap(*image, kDisabledFloor, std::nullopt);
      break;
    case Look::Gray:
      GrayBitmap(*image, kGrayScaleFloor, std::nullopt);
      break;
    case Look::Shadow: {
      const TColor shadow = ToolbarHighlightColor();
      image->MapColors([shadow](TColor) { return shadow; });
      break;
    }
  }
  return drawn_.emplace(key, std::move(*image)).first->second;
}

std::int32_t TQORImageListItem::ImageWidth() const { return list_->Width(); }
std::int32_t TQORImageListItem::ImageHeight() const { return list_->Height(); }
TColor TQORImageListItem::BkColor() const { return list_->MaskColor(); }

void TQORImageListItem::DrawSlot(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::int32_t slot,
                                 TGlyph::Look look) const {
  TGlyph* glyph = list_->GlyphAt(slot);
  if (!glyph) return;
  const TRect device = DeviceRect(dc, x, y, list_->Width(), list_->Height());
  if (device.IsEmpty()) return;
  dc.Blit(device, glyph->At(device.Width(), device.Height(), look), {0, 0});
}

void TQORImageListItem::Draw(TDeviceContext& dc, std::int32_t x, std::int32_t y, bool second, bool enabled,
                             bool hot) const {
  const std::int32_t slot = slot_ + (second && has_second_ ? 1 : 0);
  if (!enabled) {
    DrawSlot(dc, x, y, slot_, TGlyph::Look::Disabled);
  } else if (second) {
    DrawSlot(dc, x, y, slot, TGlyph::Look::Normal);
  } else if (hot) {
    // Raised: a shadow of the glyph's shape below and right, the glyph above and left.
    DrawSlot(dc, x + 1, y + 1, slot, TGlyph::Look::Shadow);
    DrawSlot(dc, x - 1, y - 1, slot, TGlyph::Look::Normal);
  } else {
    DrawSlot(dc, x, y, slot,
             TConcreteStyler::GetToolbarOptions().GrayScale ? TGlyph::Look::Gray : TGlyph::Look::Normal);
  }
}

void TQORImageListItem::DrawAt(TDeviceContext& dc, const TRect& rect, bool second, bool enabled, bool hot) const {
  Draw(dc, (rect.Left + rect.Right - ImageWidth()) / 2, (rect.Top + rect.Bottom - ImageHeight()) / 2, second, enabled,
       hot);
}

TQORReferencedImageList::TQORReferencedImageList(TColor mask_color, std::int32_t height, std::int32_t width)
    : width_(width), height_(height), mask_color_(mask_color) {}

TGlyph* TQORReferencedImageList::GlyphAt(std::int32_t slot) {
  if (slot < 0 || slot >= ImageCount() || !slots_[static_cast<std::size_t>(slot)]) return nullptr;
  return &*slots_[static_cast<std::size_t>(slot)];
}

TQORImageListItem* TQORReferencedImageList::AddImage(TGlyph glyph, std::optional<TGlyph> second) {
  auto fits = [this](const TGlyph& g) { return g.Width() == width_ && g.Height() == height_; };
  if (!fits(glyph) || (second && !fits(*second))) return nullptr;
  const std::int32_t count = second ? 2 : 1;
  std::int32_t start = free_.TakeSlots(count);
  if (start < 0) {
    start = ImageCount();
    slots_.resize(slots_.size() + static_cast<std::size_t>(count));
  }
  slots_[static_cast<std::size_t>(start)] = std::move(glyph);
  if (second) slots_[static_cast<std::size_t>(start + 1)] = std::move(*second);
  items_.push_back(std::make_unique<TQORImageListItem>(*this, count == 2, start));
  return items_.back().get();
}

bool TQORReferencedImageList::RemoveItem(const TQORImageListItem* item) {
  const auto found = std::find_if(items_.begin(), items_.end(), [item](const auto& own) { return own.get() == item; });
  if (found != items_.end()) {
    const std::int32_t count = item->HasSecond() ? 2 : 1;
    for (std::int32_t i = 0; i < count; ++i) slots_[static_cast<std::size_t>(item->Slot() + i)].reset();
    free_.AddRange(item->Slot(), count);
    items_.erase(found);
  }
  return items_.empty();
}

TQORImageListItem* TQORImageListContainer::AddImage(std::optional<TGlyph> glyph, std::optional<TGlyph> second,
                                                    TColor mask_color) {
  if (!glyph) return nullptr;
  const std::int32_t needed = second ? 2 : 1;
  for (const auto& list : lists_) {
    const bool has_room = list->ImageCount() < kImagesPerList ||
                          list->FreeRanges().Ranges().end() !=
                              std::find_if(list->FreeRanges().Ranges().begin(), list->FreeRanges().Ranges().end(),
                                           [needed](const auto& r) { return r.second >= needed; });
    if (list->Height() == glyph->Height() && list->Width() == glyph->Width() && list->MaskColor() == mask_color &&
        has_room) {
      return list->AddImage(std::move(*glyph), std::move(second));
    }
  }
  lists_.push_back(std::make_unique<TQORReferencedImageList>(mask_color, glyph->Height(), glyph->Width()));
  return lists_.back()->AddImage(std::move(*glyph), std::move(second));
}

std::string TQORImageListItem::Svg() const {
  const TGlyph* glyph = list_->GlyphAt(slot_);
  return glyph ? glyph->Svg() : std::string();
}

TQORImageListItem* TQORImageListContainer::AddResourceBitmap(std::string_view name) {
  const std::optional<std::string_view> svg = sys::FindResource(sys::kResourceIcon, name);
  if (!svg) return nullptr;
  return AddImage(TGlyph::FromSvg(std::string(*svg), kIconSize, kIconSize), std::nullopt, kIconMaskColor);
}

void TQORImageListContainer::RemoveItem(const TQORImageListItem* item) {
  if (!item) return;
  for (auto it = lists_.begin(); it != lists_.end(); ++it) {
    if (&item->List() != it->get()) continue;
    if ((*it)->RemoveItem(item)) lists_.erase(it);
    return;
  }
}

TQORImageListContainer& SharedImageLists() {
  TSharedLists& shared = Shared();
  if (!shared.container) shared.container = std::make_unique<TQORImageListContainer>();
  return *shared.container;
}

TQORImageListItem* AddSharedResourceImage(std::string_view name) { return SharedImageLists().AddResourceBitmap(name); }

TQORImageListItem* SharedIcon(std::string_view name) {
  TSharedLists& shared = Shared();
  if (const auto found = shared.icons.find(name); found != shared.icons.end()) return found->second;
  TQORImageListItem* item = AddSharedResourceImage(name);
  shared.icons.emplace(std::string(name), item);
  return item;
}

TQORImageListItem* UpSpinGlyph() { return SharedIcon(kUpSpinName); }
TQORImageListItem* DownSpinGlyph() { return SharedIcon(kDownSpinName); }
TQORImageListItem* CheckMarkGlyph() { return SharedIcon(kCheckMarkName); }

void ReleaseSharedImageLists() {
  Shared().icons.clear();
  Shared().container.reset();
}

void DrawSpinButton(TDCPort& port, const TRect& rect, bool up, bool enabled, bool pressed) {
  port.Pen().SetNone();
  port.Brush().SetSolid(SystemColorRef(TSystemColor::ButtonFace));
  port.FillRect(rect);
  TDeviceContext* dc = port.DC();
  if (!dc) return;
  const TRect frame{rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1};
  if (pressed) {
    Draw3DRectSunken(*dc, frame);
  } else {
    Draw3DRectRaised(*dc, frame);
  }
  if (TQORImageListItem* glyph = up ? UpSpinGlyph() : DownSpinGlyph()) {
    glyph->DrawAt(*dc, {rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1}, false, enabled, false);
  }
}

std::optional<TRasterImage> GrabDCRect(const TDeviceContext& dc, const TRect& rect) {
  return dc.GrabPixels(DeviceRectOf(dc, rect));
}

std::vector<std::uint8_t> BitmapToDIBData(const TRasterImage& image) {
  if (image.IsEmpty()) return {};
  const std::size_t row =
      (static_cast<std::size_t>(image.Width()) * 3 + kDibRowAlign - 1) / kDibRowAlign * kDibRowAlign;
  std::vector<std::uint8_t> data(row * static_cast<std::size_t>(image.Height()));
  for (int y = 0; y < image.Height(); ++y) {
    std::uint8_t* out = data.data() + row * static_cast<std::size_t>(image.Height() - 1 - y);
    for (int x = 0; x < image.Width(); ++x) {
      const TColor color = image.Pixel(x, y);
      out[x * 3] = BlueOf(color);
      out[x * 3 + 1] = GreenOf(color);
      out[x * 3 + 2] = RedOf(color);
    }
  }
  return data;
}

bool SetBitmapFromDIBData(TRasterImage& image, std::span<const std::uint8_t> data) {
  if (image.IsEmpty()) return false;
  const std::size_t row =
      (static_cast<std::size_t>(image.Width()) * 3 + kDibRowAlign - 1) / kDibRowAlign * kDibRowAlign;
  if (data.size() < row * static_cast<std::size_t>(image.Height())) return false;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* in = data.data() + row * static_cast<std::size_t>(image.Height() - 1 - y);
    for (int x = 0; x < image.Width(); ++x) image.SetPixel(x, y, RGBColor(in[x * 3 + 2], in[x * 3 + 1], in[x * 3]));
  }
  return true;
}

void GrayBitmap(TRasterImage& image, std::uint8_t floor, std::optional<TColor> key_color) {
  image.MapColors([&](TColor color) {
    if (key_color && color == ResolveColor(*key_color)) return color;
    return LightGrayOfColor(color, floor);
  });
}

}  // namespace ventrolo
