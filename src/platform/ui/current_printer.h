// Inside the window layer: the printer that the print and page setup dialogs choose and print jobs print on.
#pragma once

class QPrinter;

namespace ventrolo::ui::detail {

QPrinter& CurrentPrinter();

}  // namespace ventrolo::ui::detail
