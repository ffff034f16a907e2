#include "document/pages/page_struct.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/profile.h"

namespace ventrolo {
namespace {

constexpr std::int16_t kStoredFormMark = -1;
constexpr std::string_view kProfileSection = "PrnPageInfo";
/// Sheet width and height, four margins, orientation, two scales.
constexpr std::size_t kProfileValues = 9;
constexpr std::int32_t kHalfInch = kPageDotsPerInch / 2;
constexpr double kTenthMmPerInch = 254.0;

constexpr TPageSize kA4{2480, 3508};
constexpr TPageSize kLetter{2550, 3300};

constexpr TPageMargins kHalfInchMargins{kHalfInch, kHalfInch, kHalfInch, kHalfInch};

std::int32_t ValidOrientation(std::int32_t orientation) {
  return orientation == static_cast<std::int32_t>(PageOrientation::Landscape)
             ? orientation
             : static_cast<std::int32_t>(PageOrientation::Portrait);
}

void WriteField(TBaseStream& stream, std::int32_t value) {
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
    throw EFail("A page length of {} does not fit the stored form of a page", value);
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(value));
}

/// The region of a locale name such as "en_US.UTF-8" or "fr_CA@euro"; empty when it names none.
std::string RegionOf(std::string_view locale) {
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string_view rest = locale.substr(underscore + 1);
  rest = rest.substr(0, rest.find_first_of(".@"));
  return std::string(rest);
}

}  // namespace

std::int32_t TenthMmToPageDots(std::int32_t tenths) { return TrueRound(tenths / kTenthMmPerInch * kPageDotsPerInch); }

bool LocaleUsesLetterPaper() {
  // The countries that print on Letter paper; everywhere else A4 is the custom.
  static constexpr std::string_view kLetterRegions[] = {"US", "CA", "MX", "PH", "CL", "CO", "VE", "CR",
                                                        "GT", "SV", "NI", "PA", "PR", "DO", "BZ"};
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    const std::string region = RegionOf(value);
    for (const std::string_view letter : kLetterRegions) {
      if (region == letter) return true;
    }
    return false;
  }
  return false;
}

TPageStruct::TPageStruct(TPageSize page, float scaleX, float scaleY, std::int32_t orientation, TPageMargins margins)
    : pageWidth(page.width),
      pageHeight(page.height),
      marginLeft(margins.left),
      marginTop(margins.top),
      marginRight(margins.right),
      marginBottom(margins.bottom),
      orientation(ValidOrientation(orientation)),
      sheetWidth(page.width),
      sheetHeight(page.height),
      scaleX(scaleX),
      scaleY(scaleY) {
  Normalize();
}

std::unique_ptr<TPageStruct> TPageStruct::CreateDefault() {
  std::unique_ptr<TPageStruct> page(new TPageStruct);
  const TPageSize paper = LocaleUsesLetterPaper() ? kLetter : kA4;
  page->pageWidth = paper.width;
  page->pageHeight = paper.height;
  page->marginLeft = page->marginTop = page->marginRight = page->marginBottom = kHalfInch;
  return page;
}

std::unique_ptr<TPageStruct> TPageStruct::CreateFromPrinter(const TPrinterPage& printer) {
  std::unique_ptr<TPageStruct> page(new TPageStruct);
  page->pageWidth = page->sheetWidth = TenthMmToPageDots(printer.paperWidth);
  page->pageHeight = page->sheetHeight = TenthMmToPageDots(printer.paperHeight);
  page->orientation = static_cast<std::int32_t>(printer.orientation);
  page->marginLeft = kHalfInchMargins.left;
  page->marginTop = kHalfInchMargins.top;
  page->marginRight = kHalfInchMargins.right;
  page->marginBottom = kHalfInchMargins.bottom;
  return page;
}

std::unique_ptr<TPageStruct> TPageStruct::Load(TBaseStream& stream) {
  std::unique_ptr<TPageStruct> page(new TPageStruct);
  const std::int16_t first = stream.ReadSmallInt();
  const std::int16_t second = stream.ReadSmallInt();
  if (first == kStoredFormMark && second == kStoredFormMark) {
    page->pageWidth = stream.ReadSmallInt();
    page->pageHeight = stream.ReadSmallInt();
    page->sheetWidth = stream.ReadSmallInt();
    page->sheetHeight = stream.ReadSmallInt();
    page->scaleX = stream.ReadSingle();
    page->scaleY = stream.ReadSingle();
  } else {
    // The older form: the page is its own sheet at the scale of one.
    page->pageWidth = page->sheetWidth = first;
    page->pageHeight = page->sheetHeight = second;
  }
  page->marginLeft = stream.ReadSmallInt();
  page->marginTop = stream.ReadSmallInt();
  page->marginRight = stream.ReadSmallInt();
  page->marginBottom = stream.ReadSmallInt();
  page->orientation = stream.ReadSmallInt();
  if (!stream.IsOK()) throw EFail("The page layout of the document is cut short");
  return page;
}

void TPageStruct::Store(TBaseStream& stream) const {
  stream.WriteSmallInt(kStoredFormMark);
  stream.WriteSmallInt(kStoredFormMark);
  WriteField(stream, pageWidth);
  WriteField(stream, pageHeight);
  WriteField(stream, sheetWidth);
  WriteField(stream, sheetHeight);
  stream.WriteSingle(scaleX);
  stream.WriteSingle(scaleY);
  WriteField(stream, marginLeft);
  WriteField(stream, marginTop);
  WriteField(stream, marginRight);
  WriteField(stream, marginBottom);
  WriteField(stream, orientation);
}

std::unique_ptr<TPageStruct> TPageStruct::ReadProfile(std::string_view key) {
  std::array<std::int32_t, kProfileValues + 1> values{};
  if (ReadProfileInts(kProfileSection, key, values) != kProfileValues) return nullptr;
  return std::make_unique<TPageStruct>(TPageSize{values[0], values[1]}, static_cast<float>(values[7]),
                                       static_cast<float>(values[8]), values[6],
                                       TPageMargins{values[2], values[3], values[4], values[5]});
}

void TPageStruct::WriteProfile(std::string_view key) const {
  TPageStruct portrait = *this;
  portrait.Normalize();
  const std::array<std::int32_t, kProfileValues> values{
      portrait.sheetWidth,  portrait.sheetHeight,       portrait.marginLeft,
      portrait.marginTop,   portrait.marginRight,       portrait.marginBottom,
      portrait.orientation, TrueRound(portrait.scaleX), TrueRound(portrait.scaleY)};
  WriteProfileInts(kProfileSection, key, values);
}

void TPageStruct::Normalize() {
  if (orientation != static_cast<std::int32_t>(PageOrientation::Landscape)) return;
  std::swap(pageWidth, pageHeight);
  std::swap(sheetWidth, sheetHeight);
  std::swap(scaleX, scaleY);
  std::swap(marginLeft, marginTop);
  std::swap(marginRight, marginBottom);
}

void TPageStruct::SetOrientation(std::int32_t value) {
  Normalize();
  if (value == static_cast<std::int32_t>(PageOrientation::Portrait) ||
      value == static_cast<std::int32_t>(PageOrientation::Landscape)) {
    orientation = value;
  }
  Normalize();
}

bool TPageStruct::FitPageToPrinter(const TPrinterPage& printer) {
  std::int32_t left = TenthMmToPageDots(printer.minLeft);
  std::int32_t top = TenthMmToPageDots(printer.minTop);
  std::int32_t right = TenthMmToPageDots(printer.minRight);
  std::int32_t bottom = TenthMmToPageDots(printer.minBottom);
  if (static_cast<std::int32_t>(printer.orientation) != orientation) {
    std::swap(left, top);
    std::swap(right, bottom);
  }
  double width = static_cast<double>(sheetWidth) * scaleX;
  double height = static_cast<double>(sheetHeight) * scaleY;
  // The unprintable edges between neighbouring sheets are not part of the page.
  if (scaleX > 1.0f) width -= static_cast<double>(left + right) * (std::trunc(scaleX) - 1);
  if (scaleY > 1.0f) height -= static_cast<double>(top + bottom) * (std::trunc(scaleY) - 1);
  if (width > kLargestPage || height > kLargestPage) return false;
  const std::int32_t newWidth = TrueRound(width);
  const std::int32_t newHeight = TrueRound(height);
  if (newWidth <= marginLeft + marginRight || newHeight <= marginTop + marginBottom) return false;
  pageWidth = newWidth;
  pageHeight = newHeight;
  return true;
}

}  // namespace ventrolo
