// The hyperlink that a graphic object or a page's options can carry, and the entry in which pictures,
// groups and page options store one. The dialogs and the viewer that follow links give the fields their
// meaning; the document model keeps, copies, stores and loads them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/base_object.h"
#include "base/string_colls.h"
#include "graphics/colors.h"

namespace ventrolo {

class TBaseStream;
class TMemStream;
class THTPageOptions;

/// The flag bits of a stored link.
enum THTLinkFlags : std::uint8_t {
  kLinkFlagOn = 0x01,
  kLinkHasColors = 0x02,
};

inline constexpr TColor kLinkDefaultColor = 0xFFFFFF;

class THTLink : public TBaseObject {
 public:
  /// Colours from the page options, white without them.
  THTLink(bool linkFlag, const THTPageOptions* pageOptions);
  THTLink(const THTLink& source) = default;
  explicit THTLink(TBaseStream& stream);
  THTLink& operator=(const THTLink&) = default;

  void Store(TBaseStream& stream) const;
  void SetText1(std::optional<std::string> text) { Text1 = std::move(text); }
  void SetText2(std::optional<std::string> text) { Text2 = std::move(text); }
  friend bool operator==(const THTLink& a, const THTLink& b) {
    return a.LinkFlag == b.LinkFlag && a.LinkByte == b.LinkByte && a.Text1 == b.Text1 && a.Number == b.Number &&
           a.Text2 == b.Text2 && a.LinkOption == b.LinkOption && a.Color1 == b.Color1 && a.Color2 == b.Color2;
  }

  bool LinkFlag = false;
  std::uint8_t LinkByte = 0;
  std::optional<std::string> Text1;
  /// Stored as 16 bits.
  std::int32_t Number = 1;
  std::optional<std::string> Text2;
  bool LinkOption = false;
  /// 24-bit colours.
  TColor Color1 = kLinkDefaultColor;
  TColor Color2 = kLinkDefaultColor;
};

/// A link with the four text lists of the hyperlink dialog.
class THTDialogOptions : public TBaseObject {
 public:
  /// A new link whose Number is number + 2.
  THTDialogOptions(bool linkFlag, std::int32_t number, const THTPageOptions* pageOptions);
  explicit THTDialogOptions(const THTLink& link);
  THTDialogOptions(const THTDialogOptions& source);
  THTDialogOptions& operator=(const THTDialogOptions& source);

  THTLink Link;
  std::array<std::unique_ptr<TPCharColl>, 4> Lists;
};

/// A colour as its low 24 bits, low byte first.
void WriteColor24(TBaseStream& stream, TColor color);
TColor ReadColor24(TBaseStream& stream);

/// A compact length, then a 16-bit object index and the link, written through a memory stream that the
/// caller reuses for all entries.
void WriteHTLinkEntry(TBaseStream& stream, TMemStream& buffer, std::int32_t index, const THTLink& link);
/// Reads an entry; null (after kStreamGetError) when the link cannot be read. The stream moves to the end
/// of the entry.
std::unique_ptr<THTLink> ReadHTLinkEntry(TBaseStream& stream, std::int32_t& index);

}  // namespace ventrolo
