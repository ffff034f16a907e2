#include "program/document_printing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "base/exceptions.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/table/table_object.h"
#include "ports/port/dc_port.h"

namespace ventrolo {
namespace {

constexpr double kMmPerInch = 25.4;

double DotsToMm(std::int32_t dots) { return dots * kMmPerInch / kPageDotsPerInch; }

std::int32_t MmToDots(double mm) { return static_cast<std::int32_t>(std::lround(mm * kPageDotsPerInch / kMmPerInch)); }

/// Page units onto the printer's pixels, at true size from the sheet's corner.
TMapping TrueSizeMapping(std::int32_t pageUnitsPerInch, int pixelsPerInch) {
  return {.WindowExt = {pageUnitsPerInch, pageUnitsPerInch}, .ViewportExt = {pixelsPerInch, pixelsPerInch}};
}

void PrintPage(TGraphDocument& document, TDocumentPage& page, ui::PrintJob& job) {
  TPicture& picture = page.Picture();
  TDeviceContext& dc = job.Context();
  dc.SaveState();
  dc.SetMapping(TrueSizeMapping(picture.Resolution(), job.Resolution()));
  TPrnPort port(picture.Resolution());
  port.BeginDraw(&dc);
  if (page.Color != kDefaultPageColor) {
    const TPageStruct& format = page.PageFormat();
    port.Pen().SetNone();
    port.Brush().SetSolid(page.Color);
    port.Rectangle(0, 0, format.pageWidth, format.pageHeight);
  }
  // The extra page shows behind every page, with its text fields filled in for that page.
  TPicture& extra = document.ExtraPage().Picture();
  if (&extra != &picture && extra.ObjectCount() > 0) {
    if (const std::unique_ptr<TPicture> background = extra.CopyWithFields(document.IndexOfPage(&page))) {
      background->Paint(port);
    }
  }
  picture.Paint(port);
  port.EndDraw();
  dc.RestoreState();
}

/// The page as it would be with the layout; nothing when it does not fit.
std::optional<TPageStruct> LaidOut(const TPageStruct& format, const ui::PageLayoutChoice& layout) {
  TPageStruct result = format;
  const bool landscape = layout.sheet.widthMm > layout.sheet.heightMm;
  result.orientation = static_cast<std::int32_t>(landscape ? PageOrientation::Landscape : PageOrientation::Portrait);
  result.sheetWidth = MmToDots(layout.sheet.widthMm);
  result.sheetHeight = MmToDots(layout.sheet.heightMm);
  result.marginLeft = MmToDots(layout.leftMm);
  result.marginTop = MmToDots(layout.topMm);
  result.marginRight = MmToDots(layout.rightMm);
  result.marginBottom = MmToDots(layout.bottomMm);
  const double width = std::round(result.sheetWidth * static_cast<double>(std::max(format.scaleX, 1.0f)));
  const double height = std::round(result.sheetHeight * static_cast<double>(std::max(format.scaleY, 1.0f)));
  if (width > kLargestPage || height > kLargestPage) return std::nullopt;
  result.pageWidth = static_cast<std::int32_t>(width);
  result.pageHeight = static_cast<std::int32_t>(height);
  if (result.marginLeft < 0 || result.marginTop < 0 || result.marginRight < 0 || result.marginBottom < 0) {
    return std::nullopt;
  }
  if (result.pageWidth <= result.marginLeft + result.marginRight ||
      result.pageHeight <= result.marginTop + result.marginBottom) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

ui::PrintedSheet SheetOfPage(const TPageStruct& format) {
  return {DotsToMm(format.pageWidth), DotsToMm(format.pageHeight)};
}

std::int32_t PrintPages(TGraphDocument& document, TPrintedPages pages, ui::PrintJob& job,
                        const TPrintProgress& progress) {
  const std::int32_t first = std::max(pages.first, 0);
  const std::int32_t last = std::min(pages.last, document.PageCount() - 1);
  std::int32_t printed = 0;
  for (std::int32_t index = first; index <= last; ++index) {
    TDocumentPage* page = document.GetPage(index);
    if (!page) continue;
    if (printed > 0 && !job.NewSheet(SheetOfPage(page->PageFormat()))) {
      throw EFail("the printer took no further sheet after page {}", index);
    }
    PrintPage(document, *page, job);
    ++printed;
    if (progress && !progress(printed)) break;
  }
  return printed;
}

ui::PageLayoutChoice LayoutOfPage(const TPageStruct& format) {
  // The paper is the sheet the page came from; a page that never met a printer is its own sheet.
  const bool hasSheet = format.sheetWidth > 0 && format.sheetHeight > 0;
  return {{DotsToMm(hasSheet ? format.sheetWidth : format.pageWidth),
           DotsToMm(hasSheet ? format.sheetHeight : format.pageHeight)},
          DotsToMm(format.marginLeft),
          DotsToMm(format.marginTop),
          DotsToMm(format.marginRight),
          DotsToMm(format.marginBottom)};
}

bool ApplyPageLayout(TGraphDocument& document, const ui::PageLayoutChoice& layout) {
  std::vector<std::pair<TPageStruct*, TPageStruct>> changes;
  const auto plan = [&](TDocumentPage* page) {
    if (!page) return true;
    const std::optional<TPageStruct> laidOut = LaidOut(page->PageFormat(), layout);
    if (!laidOut) return false;
    changes.emplace_back(&page->PageFormat(), *laidOut);
    return true;
  };
  if (!plan(&document.ExtraPage())) return false;
  for (std::int32_t index = 0; index < document.PageCount(); ++index) {
    if (!plan(document.GetPage(index))) return false;
  }
  for (auto& [format, laidOut] : changes) format->Assign(laidOut);
  // Tables run over the printable area of their page, which the new margins have moved.
  for (std::int32_t index = 0; index < document.PageCount(); ++index) {
    if (TPicture* picture = document.GetPagePicture(index)) FitTablesOfPicture(*picture);
  }
  return true;
}

}  // namespace ventrolo
