#include "owl/dialog_template.h"

#include "base/strings.h"
#include "platform/system/code_page.h"
#include "platform/system/resources.h"
#include "platform/ui/desktop_metrics.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kOrdinalMark = 0xFFFF;
constexpr std::size_t kHeaderSize = 18;
constexpr std::size_t kItemHeaderSize = 18;
constexpr std::size_t kItemAlignment = 4;
constexpr int kAlphabetLetters = 26;

/// Reads a template block front to back; every read checks the block's end and marks the cursor bad.
class TemplateCursor {
 public:
  explicit TemplateCursor(std::string_view block) : block_(block) {}

  bool Good() const { return good_; }
  std::size_t Position() const { return position_; }
  std::size_t Size() const { return block_.size(); }

  void AlignTo(std::size_t alignment) { position_ = (position_ + alignment - 1) / alignment * alignment; }
  void Skip(std::size_t count) {
    if (count > block_.size() - std::min(position_, block_.size())) good_ = false;
    position_ += count;
  }

  std::uint16_t Word() {
    if (!Has(2)) return 0;
    const auto low = static_cast<unsigned char>(block_[position_]);
    const auto high = static_cast<unsigned char>(block_[position_ + 1]);
    position_ += 2;
    return static_cast<std::uint16_t>(low | (high << 8));
  }
  std::int16_t SignedWord() { return static_cast<std::int16_t>(Word()); }
  std::uint32_t DWord() {
    const std::uint32_t low = Word();
    return low | (static_cast<std::uint32_t>(Word()) << 16);
  }

  std::u16string WideString() {
    std::u16string text;
    while (Has(2)) {
      const std::uint16_t unit = Word();
      if (unit == 0) return text;
      text.push_back(static_cast<char16_t>(unit));
    }
    good_ = false;
    return text;
  }

  /// An ordinal or a name; a name that runs past the block gives the empty identifier.
  TResId Identifier() {
    if (Has(2) && PeekWord() == kOrdinalMark) {
      Word();
      return TResId(Word());
    }
    const std::size_t start = position_;
    std::u16string name = WideString();
    if (!good_) {
      position_ = start;
      return {};
    }
    return TResId::NamedWide(name);
  }

  std::string_view Bytes(std::size_t count) {
    if (!Has(count)) return {};
    const std::string_view bytes = block_.substr(position_, count);
    position_ += count;
    return bytes;
  }

 private:
  bool Has(std::size_t count) {
    if (good_ && position_ <= block_.size() && block_.size() - position_ >= count) return true;
    good_ = false;
    return false;
  }
  std::uint16_t PeekWord() const {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(block_[position_]) |
                                      (static_cast<unsigned char>(block_[position_ + 1]) << 8));
  }

  std::string_view block_;
  std::size_t position_ = 0;
  bool good_ = true;
};

bool ReadItem(TemplateCursor& cursor, TDialogItem& item) {
  cursor.AlignTo(kItemAlignment);
  item.header.style = cursor.DWord();
  item.header.exStyle = cursor.DWord();
  item.header.x = cursor.SignedWord();
  item.header.y = cursor.SignedWord();
  item.header.cx = cursor.SignedWord();
  item.header.cy = cursor.SignedWord();
  item.header.id = cursor.Word();
  item.classId = cursor.Identifier();
  item.title = cursor.Identifier();
  if (!cursor.Good()) return false;
  if (cursor.Position() + 1 < cursor.Size()) {
    const std::uint16_t count = cursor.Word();
    if (count == 1) return false;  // a count includes its own two bytes
    if (count > 1) item.creationData = std::string(cursor.Bytes(count - 2u));
  }
  return cursor.Good();
}

std::optional<std::string_view> ProgramResource(sys::ResourceKey type, const TResId& id) {
  if (id.IsName()) return sys::FindResource(type, std::string_view(id.Name()));
  return sys::FindResource(type, id.Int());
}

}  // namespace

DialogBaseUnits BaseUnitsFromMetrics(int height, int alphabetWidth) {
  return PackBaseUnits(((alphabetWidth / kAlphabetLetters) + 1) / 2 + 1, height);
}

DialogBaseUnits DefaultDialogBaseUnits() {
  static DialogBaseUnits units = 0;
  if (units == 0) {
    const ui::FontAlphabetMetrics metrics = ui::DialogFontMetrics();
    units = BaseUnitsFromMetrics(metrics.height, metrics.alphabetWidth);
  }
  return units;
}

DialogBaseUnits FontDialogBaseUnits(std::string_view typeface, int pointSize) {
  const ui::FontAlphabetMetrics metrics = ui::FontMetrics(typeface, pointSize);
  return BaseUnitsFromMetrics(metrics.height, metrics.alphabetWidth);
}

int DialogUnitsToX(int value, DialogBaseUnits units) { return value * HorizontalBaseUnit(units) / 4; }
int DialogUnitsToY(int value, DialogBaseUnits units) { return value * VerticalBaseUnit(units) / 8; }

void MapDialogRectUnits(TRect& rect, DialogBaseUnits units) {
  const int width = rect.Right - rect.Left;
  const int height = rect.Bottom - rect.Top;
  rect.Left = DialogUnitsToX(rect.Left, units);
  rect.Top = DialogUnitsToY(rect.Top, units);
  rect.Right = DialogUnitsToX(width, units) + rect.Left;
  rect.Bottom = DialogUnitsToY(height, units) + rect.Top;
}

std::string TDialogItem::WindowClassName() const {
  if (classId.IsName()) return classId.Name();
  switch (static_cast<PredefinedClass>(classId.Int())) {
    case PredefinedClass::Button:
      return "Button";
    case PredefinedClass::Edit:
      return "Edit";
    case PredefinedClass::Static:
      return "Static";
    case PredefinedClass::ListBox:
      return "Listbox";
    case PredefinedClass::ScrollBar:
      return "Scrollbar";
    case PredefinedClass::ComboBox:
      return "Combobox";
  }
  return {};
}

TDialogResourceReader::TDialogResourceReader(const TResId& templateId) {
  if (const auto block = ProgramResource(sys::kResourceDialog, templateId)) Parse(*block);
}

std::unique_ptr<TDialogResourceReader> TDialogResourceReader::FromBlock(std::string_view block) {
  std::unique_ptr<TDialogResourceReader> reader(new TDialogResourceReader);
  reader->Parse(block);
  return reader;
}

bool TDialogResourceReader::Parse(std::string_view block) {
  loaded_ = false;
  items_.clear();
  TemplateCursor cursor(block);
  TDialogHeader header;
  header.style = cursor.DWord();
  header.exStyle = cursor.DWord();
  header.itemCount = cursor.Word();
  header.x = cursor.SignedWord();
  header.y = cursor.SignedWord();
  header.cx = cursor.SignedWord();
  header.cy = cursor.SignedWord();
  TResId menu = cursor.Identifier();
  TResId windowClass = cursor.Identifier();
  std::string title = sys::Utf16ToCp1252(cursor.WideString());
  std::string fontName;
  std::int16_t fontSize = 0;
  if (header.style & kDsSetFont) {
    fontSize = cursor.SignedWord();
    fontName = sys::Utf16ToCp1252(cursor.WideString());
  }
  if (!cursor.Good() || cursor.Position() < kHeaderSize) return false;
  std::vector<std::unique_ptr<TDialogItem>> items;
  // Each item takes at least its header, so a count beyond what the block can hold is refused early.
  if (header.itemCount > block.size() / kItemHeaderSize) return false;
  for (std::uint16_t index = 0; index < header.itemCount; ++index) {
    auto item = std::make_unique<TDialogItem>();
    if (!ReadItem(cursor, *item)) return false;
    items.push_back(std::move(item));
  }
  data_ = block;
  header_ = header;
  menuId_ = std::move(menu);
  classId_ = std::move(windowClass);
  title_ = std::move(title);
  fontName_ = std::move(fontName);
  fontSize_ = fontSize;
  items_ = std::move(items);
  baseUnitsDirty_ = true;
  loaded_ = true;
  return true;
}

const TDialogItem* TDialogResourceReader::ItemAt(int index) const {
  return index >= 0 && index < ItemCount() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

DialogBaseUnits TDialogResourceReader::BaseUnits() {
  if (baseUnitsDirty_) {
    baseUnits_ = useTemplateFont && (header_.style & kDsSetFont) ? FontDialogBaseUnits(fontName_, fontSize_)
                                                                 : DefaultDialogBaseUnits();
    baseUnitsDirty_ = false;
  }
  return baseUnits_;
}

void TDialogResourceReader::MapRect(TRect& rect) { MapDialogRectUnits(rect, BaseUnits()); }

TRect TDialogResourceReader::DialogRect() {
  TRect rect{header_.x, header_.y, header_.x + header_.cx, header_.y + header_.cy};
  MapRect(rect);
  if (header_.style & (ui::kWsBorder | ui::kWsDialogFrame)) {
    rect.Bottom += ui::SystemMetric(ui::SystemMetricId::CaptionHeight);
  }
  if (header_.style & ui::kWsBorder) {
    rect.Right += 2 * ui::SystemMetric(ui::SystemMetricId::DialogFrameWidth);
    rect.Bottom += 2 * ui::SystemMetric(ui::SystemMetricId::DialogFrameHeight);
  }
  return rect;
}

std::optional<std::string> TDialogResourceReader::LoadImage(sys::ResourceKey programType, const TResId& name) const {
  if (externalIndex) {
    // Bitmaps and icons of an external index are both kept under the bitmap type.
    const ExternalResourceEntry* entry = externalIndex->Find(TResId(sys::kResourceBitmap), name);
    std::string data;
    if (!entry || !entry->ReadData(data)) return std::nullopt;
    return data;
  }
  if (const auto found = ProgramResource(programType, name)) return std::string(*found);
  return std::nullopt;
}

std::optional<std::string> TDialogResourceReader::LoadBitmap(const TResId& name) const {
  return LoadImage(sys::kResourceBitmap, name);
}

std::optional<std::string> TDialogResourceReader::LoadIcon(const TResId& name) const {
  return LoadImage(sys::kResourceIcon, name);
}

}  // namespace ventrolo
