// The layout of one printed page of a document: its size and margins in dots of 1/300 inch, its
// orientation, the size of the printer sheet it came from and two scale factors by which a page may span
// several sheets. Documents store it (stream form) and the settings remember it per key (text form). It
// knows no window and no printer: what it needs of a printer comes in as TPrinterPage.
//
// In memory a landscape page holds its values exchanged against the stored, portrait form (widths with
// heights, left with top, right with bottom); Normalize performs that exchange for a landscape page.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/base_object.h"
#include "base/stream.h"

namespace ventrolo {

enum class PageOrientation : std::int32_t { Portrait = 1, Landscape = 2 };

/// What a page takes from a printer, in tenths of a millimetre: the paper in the printer's orientation
/// and the margins that the printer cannot print on, as the printer reports them.
struct TPrinterPage {
  std::int32_t paperWidth = 0;
  std::int32_t paperHeight = 0;
  PageOrientation orientation = PageOrientation::Portrait;
  std::int32_t minLeft = 0;
  std::int32_t minTop = 0;
  std::int32_t minRight = 0;
  std::int32_t minBottom = 0;
};

struct TPageSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct TPageMargins {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

/// Page lengths are dots of this many per inch.
inline constexpr int kPageDotsPerInch = 300;
/// The largest page that a document can hold, in dots either way.
inline constexpr std::int32_t kLargestPage = 14100;

class TPageStruct : public TBaseObject {
 public:
  /// Sheet = page; an orientation other than portrait or landscape becomes portrait; then Normalize.
  TPageStruct(TPageSize page, float scaleX, float scaleY, std::int32_t orientation, TPageMargins margins);
  TPageStruct(const TPageStruct& source) = default;
  TPageStruct& operator=(const TPageStruct& source) = default;

  /// A page of the paper that the user's locale prints on (A4, or Letter where Letter is the custom), with
  /// margins of half an inch; the sheet stays 0 by 0 until a printer gives one.
  static std::unique_ptr<TPageStruct> CreateDefault();
  /// The printer's paper as page and sheet, in its orientation, with margins of half an inch.
  static std::unique_ptr<TPageStruct> CreateFromPrinter(const TPrinterPage& printer);
  /// The stored form, as Store writes it or in the older form without sheet and scales.
  static std::unique_ptr<TPageStruct> Load(TBaseStream& stream);
  /// The remembered page of the key; nullptr when there is none or the value does not hold nine numbers.
  static std::unique_ptr<TPageStruct> ReadProfile(std::string_view key);

  std::unique_ptr<TPageStruct> Clone() const { return std::make_unique<TPageStruct>(*this); }
  void Assign(const TPageStruct& source) { *this = source; }
  /// Raises EFail when a length does not fit the 16-bit fields of the stored form.
  void Store(TBaseStream& stream) const;
  void WriteProfile(std::string_view key) const;

  /// Exchanges the oriented values of a landscape page; twice restores them.
  void Normalize();
  /// Turns the page to the other orientation; values other than 1 and 2 change nothing.
  void SetOrientation(std::int32_t orientation);
  /// Sizes the page to the printable part of its sheets on this printer. True when it changed; false (and
  /// nothing changes) when the page would exceed the largest page or leave no room inside its margins.
  bool FitPageToPrinter(const TPrinterPage& printer);

  std::int32_t pageWidth = 0;
  std::int32_t pageHeight = 0;
  std::int32_t marginLeft = 0;
  std::int32_t marginTop = 0;
  std::int32_t marginRight = 0;
  std::int32_t marginBottom = 0;
  std::int32_t orientation = static_cast<std::int32_t>(PageOrientation::Portrait);
  std::int32_t sheetWidth = 0;
  std::int32_t sheetHeight = 0;
  float scaleX = 1.0f;
  float scaleY = 1.0f;

 private:
  TPageStruct() = default;
};

/// Tenths of a millimetre as page dots, rounded.
std::int32_t TenthMmToPageDots(std::int32_t tenths);
/// Whether the user's locale prints on Letter paper rather than A4 (from LC_ALL, LC_PAPER and LANG).
bool LocaleUsesLetterPaper();

}  // namespace ventrolo
