#include "owl/dialog_template.h"

#include "base/strings.h"
#include "platform/ui/desktop_metrics.h"
#include "system/code_page.h"
#include "system/resources.h"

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

// The control part of an item's style word, as the classes of the templates store it.
constexpr StoredStyle kButtonTypeBits = 0x000F;
constexpr StoredStyle kBitmapButtonBit = 0x8000;
constexpr StoredStyle kShadeKindBits = 0x0007;
constexpr StoredStyle kShadeGroupKind = 1;
constexpr StoredStyle kStaticKindBits = 0x000F;
constexpr StoredStyle kStaticNoPrefix = 0x0080;
constexpr StoredStyle kScrollBarVertical = 0x0001;

enum class StoredButtonType : StoredStyle {
  Push = 0,
  DefaultPush = 1,
  CheckBox = 2,
  AutoCheckBox = 3,
  Radio = 4,
  ThreeState = 5,
  AutoThreeState = 6,
  GroupBox = 7,
  AutoRadio = 9,
};

enum class StoredStaticKind : StoredStyle {
  Left = 0,
  Centre = 1,
  Right = 2,
  Icon = 3,
  BlackRect = 4,
  GreyRect = 5,
  WhiteRect = 6,
  Bitmap = 14,
};

enum EditBit : StoredStyle {
  kEditMultiLine = 0x0004,
  kEditUpperCase = 0x0008,
  kEditLowerCase = 0x0010,
  kEditPassword = 0x0020,
  kEditAutoVScroll = 0x0040,
  kEditAutoHScroll = 0x0080,
  kEditNoHideSelection = 0x0100,
  kEditOemConvert = 0x0400,
  kEditReadOnly = 0x0800,
  kEditWantReturn = 0x1000,
};

enum ListBit : StoredStyle {
  kListSort = 0x0002,
  kListMultipleSelection = 0x0008,
  kListOwnerDrawFixed = 0x0010,
  kListOwnerDrawVariable = 0x0020,
  kListUseTabStops = 0x0080,
  kListNoIntegralHeight = 0x0100,
  kListMultiColumn = 0x0200,
  kListExtendedSelection = 0x0800,
};

enum ComboBit : StoredStyle {
  kComboKindBits = 0x0003,
  kComboSimple = 0x0001,
  kComboDropDownList = 0x0003,
  kComboOwnerDrawFixed = 0x0010,
  kComboOwnerDrawVariable = 0x0020,
  kComboSort = 0x0100,
  kComboUpperCase = 0x2000,
  kComboLowerCase = 0x4000,
};

bool Has(StoredStyle style, StoredStyle bit) { return (style & bit) != 0; }

// The frame half of a stored style word.
enum FrameBit : StoredStyle {
  kStoredPopup = 0x80000000,
  kStoredChild = 0x40000000,
  kStoredMinimized = 0x20000000,
  kStoredVisible = 0x10000000,
  kStoredDisabled = 0x08000000,
  kStoredClipSiblings = 0x04000000,
  kStoredClipChildren = 0x02000000,
  kStoredMaximized = 0x01000000,
  kStoredBorder = 0x00800000,
  kStoredDialogFrame = 0x00400000,
  kStoredVScroll = 0x00200000,
  kStoredHScroll = 0x00100000,
  kStoredSystemMenu = 0x00080000,
  kStoredSizableFrame = 0x00040000,
  kStoredGroupOrMinimizeBox = 0x00020000,
  kStoredTabStopOrMaximizeBox = 0x00010000,
};

// A title bar is stored as a border and a dialog frame together.
constexpr StoredStyle kStoredCaption = kStoredBorder | kStoredDialogFrame;

ui::CharCase CaseOf(bool upper, bool lower) {
  if (upper) return ui::CharCase::Upper;
  return lower ? ui::CharCase::Lower : ui::CharCase::Normal;
}

ui::ButtonType ButtonTypeOf(StoredStyle style) {
  switch (static_cast<StoredButtonType>(style & kButtonTypeBits)) {
    case StoredButtonType::DefaultPush:
      return ui::ButtonType::DefaultPush;
    case StoredButtonType::CheckBox:
      return ui::ButtonType::CheckBox;
    case StoredButtonType::AutoCheckBox:
      return ui::ButtonType::AutoCheckBox;
    case StoredButtonType::Radio:
      return ui::ButtonType::Radio;
    case StoredButtonType::ThreeState:
      return ui::ButtonType::ThreeState;
    case StoredButtonType::AutoThreeState:
      return ui::ButtonType::AutoThreeState;
    case StoredButtonType::GroupBox:
      return ui::ButtonType::GroupBox;
    case StoredButtonType::AutoRadio:
      return ui::ButtonType::AutoRadio;
    case StoredButtonType::Push:
      break;
  }
  return ui::ButtonType::Push;
}

void ReadStaticStyle(StoredStyle style, TDialogItem& item) {
  ui::StaticOptions& text = item.options.text;
  switch (static_cast<StoredStaticKind>(style & kStaticKindBits)) {
    case StoredStaticKind::Centre:
      text.alignment = ui::TextAlignment::Centre;
      break;
    case StoredStaticKind::Right:
      text.alignment = ui::TextAlignment::Right;
      break;
    case StoredStaticKind::Icon:
      item.picture = StaticPicture::Icon;
      break;
    case StoredStaticKind::Bitmap:
      item.picture = StaticPicture::Bitmap;
      break;
    case StoredStaticKind::BlackRect:
      text.fill = ui::StaticFill::Black;
      break;
    case StoredStaticKind::GreyRect:
      text.fill = ui::StaticFill::Grey;
      break;
    case StoredStaticKind::WhiteRect:
      text.fill = ui::StaticFill::White;
      break;
    case StoredStaticKind::Left:
      break;
  }
  text.noPrefix = Has(style, kStaticNoPrefix);
}

ui::EditOptions EditOptionsOf(StoredStyle style) {
  return {.multiLine = Has(style, kEditMultiLine),
          .charCase = CaseOf(Has(style, kEditUpperCase), Has(style, kEditLowerCase)),
          .password = Has(style, kEditPassword),
          .autoHScroll = Has(style, kEditAutoHScroll),
          .autoVScroll = Has(style, kEditAutoVScroll),
          .keepSelection = Has(style, kEditNoHideSelection),
          .oemConvert = Has(style, kEditOemConvert),
          .readOnly = Has(style, kEditReadOnly),
          .wantReturn = Has(style, kEditWantReturn)};
}

ui::ListOptions ListOptionsOf(StoredStyle style) {
  ui::ListStyle draw = ui::ListStyle::Standard;
  if (Has(style, kListOwnerDrawFixed)) {
    draw = ui::ListStyle::OwnerDrawFixed;
  } else if (Has(style, kListOwnerDrawVariable)) {
    draw = ui::ListStyle::OwnerDrawVariable;
  }
  return {.sorted = Has(style, kListSort),
          .multipleSelection = Has(style, kListMultipleSelection),
          .extendedSelection = Has(style, kListExtendedSelection),
          .tabStops = Has(style, kListUseTabStops),
          .integralHeight = !Has(style, kListNoIntegralHeight),
          .multiColumn = Has(style, kListMultiColumn),
          .drawStyle = draw};
}

ui::ComboOptions ComboOptionsOf(StoredStyle style) {
  // Owner drawing takes the list form, whatever form the word names besides.
  ui::ComboStyle form = ui::ComboStyle::DropDown;
  if (Has(style, kComboOwnerDrawFixed)) {
    form = ui::ComboStyle::OwnerDrawFixed;
  } else if (Has(style, kComboOwnerDrawVariable)) {
    form = ui::ComboStyle::OwnerDrawVariable;
  } else if ((style & kComboKindBits) == kComboSimple) {
    form = ui::ComboStyle::Simple;
  } else if ((style & kComboKindBits) == kComboDropDownList) {
    form = ui::ComboStyle::DropDownList;
  }
  return {.form = form,
          .sorted = Has(style, kComboSort),
          .charCase = CaseOf(Has(style, kComboUpperCase), Has(style, kComboLowerCase))};
}

/// Splits the stored style word into the item's frame and the typed options of its class.
void ReadItemStyle(StoredStyle style, TDialogItem& item) {
  item.header.frame = FrameOfStoredStyle(style);
  const std::string name = item.WindowClassName();
  const auto is = [&name](std::string_view wanted) { return SameText(name, wanted); };
  if (is("Button") || is("BorBtn") || is("BorCheck") || is("BorRadio")) {
    item.options.button = ButtonTypeOf(style);
    item.bitmapButton = (is("Button") || is("BorBtn")) && Has(style, kBitmapButtonBit);
  } else if (is("BorShade")) {
    item.options.button = ui::ButtonType::GroupBox;
    item.shadeGroup = (style & kShadeKindBits) == kShadeGroupKind;
  } else if (is("Static") || is("BorStatic")) {
    ReadStaticStyle(style, item);
  } else if (is("Edit")) {
    item.options.edit = EditOptionsOf(style);
  } else if (is("ListBox")) {
    item.options.list = ListOptionsOf(style);
  } else if (is("ComboBox")) {
    item.options.combo = ComboOptionsOf(style);
  } else if (is("ScrollBar")) {
    item.options.bar =
        Has(style, kScrollBarVertical) ? ui::ScrollBarOrientation::Vertical : ui::ScrollBarOrientation::Horizontal;
  }
}

bool ReadItem(TemplateCursor& cursor, TDialogItem& item) {
  cursor.AlignTo(kItemAlignment);
  const StoredStyle style = cursor.DWord();
  cursor.DWord();  // the extended style, which nothing here applies
  item.header.x = cursor.SignedWord();
  item.header.y = cursor.SignedWord();
  item.header.cx = cursor.SignedWord();
  item.header.cy = cursor.SignedWord();
  item.header.id = cursor.Word();
  item.classId = cursor.Identifier();
  item.title = cursor.Identifier();
  if (!cursor.Good()) return false;
  ReadItemStyle(style, item);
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

ui::WindowFrame FrameOfStoredStyle(StoredStyle style) {
  using ui::FrameOption;
  ui::WindowFrame frame;
  if (Has(style, kStoredPopup)) {
    frame.SetKind(ui::FrameKind::Popup);
  } else if (Has(style, kStoredChild)) {
    frame.SetKind(ui::FrameKind::Child);
  }
  const StoredStyle edges = style & kStoredCaption;
  frame.Set(FrameOption::Caption, edges == kStoredCaption);
  frame.Set(FrameOption::Border, edges == kStoredBorder);
  frame.Set(FrameOption::DialogFrame, edges == kStoredDialogFrame);
  const bool child = frame.IsChild();
  const std::pair<StoredStyle, FrameOption> options[] = {
      {kStoredMinimized, FrameOption::Minimized},
      {kStoredVisible, FrameOption::Visible},
      {kStoredDisabled, FrameOption::Disabled},
      {kStoredClipSiblings, FrameOption::ClipSiblings},
      {kStoredClipChildren, FrameOption::ClipChildren},
      {kStoredMaximized, FrameOption::Maximized},
      {kStoredVScroll, FrameOption::VerticalScrollBar},
      {kStoredHScroll, FrameOption::HorizontalScrollBar},
      {kStoredSystemMenu, FrameOption::SystemMenu},
      {kStoredSizableFrame, FrameOption::SizableFrame},
      {kStoredGroupOrMinimizeBox, child ? FrameOption::Group : FrameOption::MinimizeBox},
      {kStoredTabStopOrMaximizeBox, child ? FrameOption::TabStop : FrameOption::MaximizeBox},
  };
  for (const auto& [bit, option] : options) frame.Set(option, Has(style, bit));
  return frame;
}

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
  const StoredStyle style = cursor.DWord();
  cursor.DWord();  // the extended style, which nothing here applies
  header.frame = FrameOfStoredStyle(style);
  header.setFont = Has(style, kDsSetFont);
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
  if (header.setFont) {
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
    baseUnits_ =
        useTemplateFont && header_.setFont ? FontDialogBaseUnits(fontName_, fontSize_) : DefaultDialogBaseUnits();
    baseUnitsDirty_ = false;
  }
  return baseUnits_;
}

void TDialogResourceReader::MapRect(TRect& rect) { MapDialogRectUnits(rect, BaseUnits()); }

TRect TDialogResourceReader::DialogRect() {
  TRect rect{header_.x, header_.y, header_.x + header_.cx, header_.y + header_.cy};
  MapRect(rect);
  const ui::WindowFrame& frame = header_.frame;
  const bool border = frame.Has(ui::FrameOption::Caption) || frame.Has(ui::FrameOption::Border);
  if (border || frame.Has(ui::FrameOption::DialogFrame)) {
    rect.Bottom += ui::SystemMetric(ui::SystemMetricId::CaptionHeight);
  }
  if (border) {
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
