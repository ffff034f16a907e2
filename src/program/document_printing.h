// Printing and page setup of a document. Every page prints on a sheet of its own size and orientation, at
// true size, with the extra page behind it as the screen shows it; page setup gives every page of the
// document the paper, orientation and margins chosen.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/ui/print_job.h"

namespace ventrolo {

class TGraphDocument;
class TPageStruct;

/// The pages to print, counted from 0, both ends included.
struct TPrintedPages {
  std::int32_t first = 0;
  std::int32_t last = 0;
};

/// The sheet that a page prints on, as it lies.
ui::PrintedSheet SheetOfPage(const TPageStruct& format);
/// Asked after each printed page with the number printed so far; false stops the printing.
using TPrintProgress = std::function<bool(std::int32_t printed)>;

/// Prints the pages of the document, clamped to those it has, one a sheet; the job stays open for the caller
/// to finish. Answers how many were printed; raises EFail when the printer refuses a sheet.
std::int32_t PrintPages(TGraphDocument& document, TPrintedPages pages, ui::PrintJob& job,
                        const TPrintProgress& progress = {});

/// The paper, orientation and margins of a page, in millimetres.
ui::PageLayoutChoice LayoutOfPage(const TPageStruct& format);
/// Gives every page (the extra page too) the layout, keeping each page's scales; false, and nothing
/// changes, when a page would grow beyond the largest page or leave no room inside the margins.
bool ApplyPageLayout(TGraphDocument& document, const ui::PageLayoutChoice& layout);

}  // namespace ventrolo
