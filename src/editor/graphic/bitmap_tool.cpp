#include "editor/graphic/bitmap_tool.h"

#include <fmt/format.h>
#include <exception>

#include "base/prompt.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_bitmap.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_dialogs.h"
#include "editor/graphic/shape_tools.h"
#include "system/code_page.h"

namespace ventrolo {

namespace {

/// Image pixels per 10,000 page units for an image of 96 pixels per inch on a page of 300 units per inch.
constexpr float kScreenImageDensity = 3200.0f;

std::optional<std::filesystem::path> AskForBitmap() { return EditorDialogs().ChooseBitmapFile(); }

}  // namespace

TBitmapTool::TBitmapTool(TDrawLocalHandler& owner, TFileChooser chooser)
    : TDrawModeHandler(owner), chooser_(chooser ? std::move(chooser) : TFileChooser(AskForBitmap)) {}

void TBitmapTool::LeftButtonDown(const TPoint& p, TPointerState) {
  TPicture* page = Owner().Page();
  if (page == nullptr) return;
  const std::optional<std::filesystem::path> file = chooser_();
  if (!file) return;
  std::unique_ptr<TDrawBitmap> bitmap;
  try {
    const auto x = static_cast<float>(p.X);
    const auto y = static_cast<float>(p.Y);
    // An empty rectangle at the click: the image keeps its own size.
    bitmap = TDrawBitmap::CreateFromFile(page, kScreenImageDensity, *file, TRRect{x, y, x, y});
  } catch (const std::exception&) {
    bitmap.reset();
  }
  if (!bitmap) {
    ShowMessageText(
        fmt::format("The picture {} could not be read: it is no BMP file that this program knows. "
                    "Nothing was placed.",
                    sys::Utf8ToCp1252(file->string())));
    return;
  }
  Selector().PlaceNew(std::move(bitmap));
}

}  // namespace ventrolo
