// The printer back end that writes a PDF file: pages of device pixels at the chosen resolution.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "graphics/device_context.h"

namespace ventrolo {

struct TPageSetup {
  double WidthMM = 210;
  double HeightMM = 297;
  int PixelsPerInch = 600;
  std::string Title;
};

class TPdfPrinter {
 public:
  /// Starts the file with its first page; raises EFail when the file cannot be written.
  static std::unique_ptr<TPdfPrinter> Open(const std::filesystem::path& path, const TPageSetup& setup);
  virtual ~TPdfPrinter() = default;

  virtual TDeviceContext& Context() = 0;
  /// Ends the page and starts the next; false when the file cannot take it.
  virtual bool NewPage() = 0;
  /// Ends the last page and closes the file; false when it could not be written whole.
  virtual bool Finish() = 0;
};

}  // namespace ventrolo
