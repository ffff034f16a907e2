// The picture tool: a click asks for a BMP file and places its image with its top left corner at the
// click, at the screen's size. A file that cannot be read is reported by name, and nothing is placed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "editor/graphic/draw_local_handler.h"

namespace ventrolo {

class TBitmapTool : public TDrawModeHandler {
 public:
  using TFileChooser = std::function<std::optional<std::filesystem::path>()>;

  /// Without a chooser the tool asks through the file dialog.
  explicit TBitmapTool(TDrawLocalHandler& owner, TFileChooser chooser = {});

  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  std::uint16_t GetCursor() override { return kCursorCross; }

 private:
  static constexpr std::uint16_t kCursorCross = 2001;
  TFileChooser chooser_;
};

}  // namespace ventrolo
