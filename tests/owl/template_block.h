// Builds binary dialog templates for the tests, field by field, as the resource step writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolo::test {

// Control bits of an item's style word, as the templates store them.
inline constexpr std::uint32_t kItemDefaultPush = 0x0001;
inline constexpr std::uint32_t kItemAutoCheckBox = 0x0003;
inline constexpr std::uint32_t kItemGroupBox = 0x0007;
inline constexpr std::uint32_t kItemAutoRadio = 0x0009;

// Frame bits of a style word, as the templates store them.
inline constexpr std::uint32_t kStoredPopup = 0x80000000;
inline constexpr std::uint32_t kStoredChild = 0x40000000;
inline constexpr std::uint32_t kStoredVisible = 0x10000000;
inline constexpr std::uint32_t kStoredCaption = 0x00C00000;
inline constexpr std::uint32_t kStoredBorder = 0x00800000;
inline constexpr std::uint32_t kStoredSystemMenu = 0x00080000;
inline constexpr std::uint32_t kStoredTabStop = 0x00010000;

// The ordinals by which templates name the standard control classes.
inline constexpr std::uint16_t kButtonClass = 0x80;
inline constexpr std::uint16_t kEditClass = 0x81;
inline constexpr std::uint16_t kStaticClass = 0x82;
inline constexpr std::uint16_t kListClass = 0x83;
inline constexpr std::uint16_t kComboClass = 0x85;

/// Where an item stands in dialog units, and its id.
struct ItemPlace {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  std::uint16_t Id = 0;
};

class TemplateBlock {
 public:
  TemplateBlock& Word(std::uint16_t value) {
    bytes_.push_back(static_cast<char>(value & 0xFF));
    bytes_.push_back(static_cast<char>(value >> 8));
    return *this;
  }
  TemplateBlock& DWord(std::uint32_t value) {
    return Word(value & 0xFFFF).Word(static_cast<std::uint16_t>(value >> 16));
  }
  TemplateBlock& Ordinal(std::uint16_t value) { return Word(0xFFFF).Word(value); }
  TemplateBlock& Text(std::string_view text) {
    for (const char c : text) Word(static_cast<unsigned char>(c));
    return Word(0);
  }
  TemplateBlock& Align() {
    while (bytes_.size() % 4 != 0) bytes_.push_back('\0');
    return *this;
  }
  TemplateBlock& Header(std::uint32_t style, std::uint16_t items, int x, int y, int cx, int cy) {
    DWord(style).DWord(0).Word(items);
    return Word(static_cast<std::uint16_t>(x))
        .Word(static_cast<std::uint16_t>(y))
        .Word(static_cast<std::uint16_t>(cx))
        .Word(static_cast<std::uint16_t>(cy));
  }
  TemplateBlock& Item(std::uint32_t style, int x, int y, int cx, int cy, std::uint16_t id) {
    Align().DWord(style).DWord(0);
    Word(static_cast<std::uint16_t>(x)).Word(static_cast<std::uint16_t>(y));
    return Word(static_cast<std::uint16_t>(cx)).Word(static_cast<std::uint16_t>(cy)).Word(id);
  }
  /// An item of a standard class with its title and no creation data.
  TemplateBlock& Control(std::uint32_t style, const ItemPlace& place, std::uint16_t classOrdinal,
                         std::string_view title) {
    return Item(style, place.X, place.Y, place.Width, place.Height, place.Id).Ordinal(classOrdinal).Text(title).Word(0);
  }
  /// The "&Size" group box (id 102) with its three radio buttons Small, Medium and Large (ids 103 to 105).
  TemplateBlock& SizeGroup() {
    constexpr std::uint32_t kShown = kStoredChild | kStoredVisible;
    constexpr std::uint32_t kRadio = kShown | kStoredTabStop | kItemAutoRadio;
    Control(kShown | kItemGroupBox, {5, 25, 120, 60, 102}, kButtonClass, "&Size");
    Control(kRadio, {10, 35, 60, 10, 103}, kButtonClass, "Small");
    Control(kRadio, {10, 50, 60, 10, 104}, kButtonClass, "Medium");
    return Control(kRadio, {10, 65, 60, 10, 105}, kButtonClass, "Large");
  }
  std::string_view View() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

}  // namespace ventrolo::test
