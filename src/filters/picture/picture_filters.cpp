#include "filters/picture/picture_filters.h"

#include <charconv>
#include <cmath>

#include "base/exceptions.h"
#include "base/profile.h"
#include "base/safe_file_stream.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "filters/framework/export_handler.h"
#include "filters/picture/bitmap_ports.h"
#include "filters/picture/png_writer.h"
#include "filters/picture/resolution_choice.h"
#include "filters/structure/exchange_file.h"
#include "graphics/raster_image.h"
#include "ports/bitmap/dib.h"
#include "ports/bitmap/picture_writers.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kPaletteColors = 256;
constexpr std::int32_t kDirectColorBits = 24;
constexpr std::int32_t kTiffDefaultResolution = 300;
constexpr std::string_view kInChIKeyword = "InChI";
constexpr std::string_view kTiffPrefix = "Tiff";
/// The largest resolution that the list of the newer formats offers.
constexpr std::int32_t kNewFilterMaxResolution = 720;

constexpr std::string_view kPcxDescription = "PCX pictures (*.pcx)";
constexpr std::string_view kPcxMask = "*.pcx";
constexpr std::string_view kTiffDescription = "TIFF pictures (*.tif)";
constexpr std::string_view kTiffMask = "*.tif;*.tiff";
constexpr std::string_view kGifDescription = "GIF pictures (*.gif)";
constexpr std::string_view kGifMask = "*.gif";
constexpr std::string_view kBmpDescription = "Windows bitmaps (*.bmp)";
constexpr std::string_view kBmpMask = "*.bmp";
constexpr std::string_view kPngDescription = "PNG pictures (*.png)";
constexpr std::string_view kPngMask = "*.png";

/// What a picture export draws: the page colour over the bounds of the picture's objects, then the picture.
struct TPageShot {
  TPicture& picture;
  TRect bounds;
  std::int32_t width;
  std::int32_t height;
};

/// The margin of a picture export: a tenth of an inch.
constexpr std::int32_t kMarginsPerInch = 10;

std::optional<TPageShot> PlanShot(TPicture* picture, std::int32_t resolution) {
  if (!picture || picture->ObjectCount() == 0) return std::nullopt;
  // A margin of page colour all round, so that no line or label touches the picture's edge.
  const std::int32_t margin = picture->Resolution() / kMarginsPerInch;
  TRect bounds = picture->GetBoundsRect();
  bounds = {bounds.Left - margin, bounds.Top - margin, bounds.Right + margin, bounds.Bottom + margin};
  const std::int32_t width = PixelExtent(bounds.Right - bounds.Left, picture->Resolution(), resolution);
  const std::int32_t height = PixelExtent(bounds.Bottom - bounds.Top, picture->Resolution(), resolution);
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return std::nullopt;
  return TPageShot{*picture, bounds, width, height};
}

void PaintShot(TDCPort& port, const TPageShot& shot, TColor pageColor) {
  port.Pen().SetNone();
  port.Brush().SetSolid(pageColor);
  port.Rectangle(shot.bounds.Left, shot.bounds.Top, shot.bounds.Right, shot.bounds.Bottom);
  shot.picture.Paint(port);
}

}  // namespace

std::int32_t PixelExtent(std::int32_t pageUnits, std::int32_t pictureResolution, std::int32_t resolution) {
  if (pictureResolution <= 0) return 0;
  const double pixels = static_cast<double>(pageUnits) / pictureResolution * resolution;
  if (!(pixels < kMaxPictureSide + 1.0)) return kMaxPictureSide + 1;
  return static_cast<std::int32_t>(std::lround(pixels));
}

std::optional<std::int32_t> ParseResolution(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

void EditResolution(std::string_view prefix, std::int32_t& resolution, std::int32_t maxResolution) {
  AskResolution(resolution, prefix, maxResolution);
}

TRasterImage RenderPictureImage(TPicture& picture, std::int32_t resolution, TColor background) {
  const std::optional<TPageShot> shot = PlanShot(&picture, resolution);
  if (!shot) return TRasterImage(0, 0);
  TRasterImage bitmap(shot->width, shot->height);
  {
    TNewBitmapPort port(bitmap, shot->bounds, picture.Resolution());
    PaintShot(port, *shot, background);
    port.EndDraw();
  }
  return bitmap;
}

bool WritePicturePng(TPicture& picture, TBaseStream& stream, std::int32_t resolution, TColor background) {
  const TRasterImage bitmap = RenderPictureImage(picture, resolution, background);
  return !bitmap.IsEmpty() && WritePngImage(bitmap, stream, {.Resolution = resolution});
}

TPictureFilterBase::TPictureFilterBase(TGrBaseHandler* handler, std::string description, std::string mask)
    : TGrExpImpFilter(handler, kFilterExports, std::move(description), std::move(mask)) {
  SetExportCaps(kKeepsGraphics);
}

TColor TPictureFilterBase::PageColorOf(const TGraphDocument& document) {
  const TDocumentPage* page = document.GetPage(document.CurrentIndex());
  return page ? page->Color : kDefaultPageColor;
}

bool TBaseBmpFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  const std::optional<TPageShot> shot = PlanShot(ExportHandler().Picture(), Resolution);
  if (!shot) return false;
  TSafeFileStream out(fileName);
  if (!out.IsOK()) return false;
  try {
    TDib dib(shot->width, shot->height, kPaletteColors);
    {
      TBitPort port(dib, shot->bounds, shot->picture.Resolution());
      port.BeginBitmapDraw();
      PaintShot(port, *shot, PageColorOf(*document));
      port.EndDraw();
    }
    WriteImage(out, dib);
  } catch (const EFail&) {
    return false;
  }
  // A writer that wrote nothing leaves the stream empty.
  if (out.GetSize() == 0) return false;
  return out.Close();
}

TPaintbrushFilter::TPaintbrushFilter(TGrBaseHandler* handler)
    : TBaseBmpFilter(handler, std::string(kPcxDescription), std::string(kPcxMask)) {}

void TPaintbrushFilter::WriteImage(TBaseStream& stream, const TDib& dib) { WritePcxFile(dib, stream); }

TTiffFilter::TTiffFilter(TGrBaseHandler* handler)
    : TBaseBmpFilter(handler, std::string(kTiffDescription), std::string(kTiffMask)) {
  Resolution = ReadVentroInt(kResolutionSetting, kTiffDefaultResolution);
  if (Resolution < 1) Resolution = kTiffDefaultResolution;
}

void TTiffFilter::EditExportOptions(std::uint32_t) { EditResolution(kTiffPrefix, Resolution, 0); }

void TTiffFilter::WriteImage(TBaseStream& stream, const TDib& dib) { WriteTiffFile(dib, stream, Resolution); }

TGIFFilter::TGIFFilter(TGrBaseHandler* handler)
    : TBaseBmpFilter(handler, std::string(kGifDescription), std::string(kGifMask)) {}

void TGIFFilter::WriteImage(TBaseStream& stream, const TDib& dib) { WriteGifFile(dib, stream); }

bool TBaseNewBmpFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document,
                               TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  const std::optional<TPageShot> shot = PlanShot(ExportHandler().Picture(), Resolution);
  if (!shot) return false;
  TSafeFileStream out(fileName);
  if (!out.IsOK()) return false;
  TRasterImage bitmap(shot->width, shot->height);
  PageColor = PageColorOf(*document);
  {
    TNewBitmapPort port(bitmap, shot->bounds, shot->picture.Resolution());
    PaintShot(port, *shot, PageColor);
    port.EndDraw();
  }
  InChIText = AddInChI ? GetPictureInChI(shot->picture) : std::string();
  if (!WriteImage(out, bitmap)) return false;
  return out.Close();
}

void TBaseNewBmpFilter::EditExportOptions(std::uint32_t) {
  EditResolution(Description(), Resolution, kNewFilterMaxResolution);
}

TWindBitmapFilter::TWindBitmapFilter(TGrBaseHandler* handler)
    : TBaseNewBmpFilter(handler, std::string(kBmpDescription), std::string(kBmpMask)) {}

bool TWindBitmapFilter::WriteImage(TBaseStream& stream, const TRasterImage& bitmap) {
  try {
    const std::unique_ptr<TDib> dib = TDib::CreateDirect(bitmap.Width(), bitmap.Height(), kDirectColorBits);
    for (int y = 0; y < bitmap.Height(); ++y) {
      const std::span<const std::uint32_t> from = bitmap.Row(y);
      std::uint8_t* to = dib->PictureRow(y).data();
      for (const std::uint32_t pixel : from) {
        *to++ = static_cast<std::uint8_t>(pixel);
        *to++ = static_cast<std::uint8_t>(pixel >> 8);
        *to++ = static_cast<std::uint8_t>(pixel >> 16);
      }
    }
    return WriteBmpFile(*dib, stream) == 0 && stream.IsOK();
  } catch (const EQORException&) {
    return false;
  }
}

TPNGFilter::TPNGFilter(TGrBaseHandler* handler)
    : TBaseNewBmpFilter(handler, std::string(kPngDescription), std::string(kPngMask)) {
  AddInChI = true;
  Transparent = true;
}

bool TPNGFilter::WriteImage(TBaseStream& stream, const TRasterImage& bitmap) {
  TPngOptions options;
  options.Resolution = Resolution;
  if (Transparent) options.Transparent = PageColor;
  if (AddInChI && !InChIText.empty()) options.Texts.emplace_back(std::string(kInChIKeyword), InChIText);
  return WritePngImage(bitmap, stream, options);
}

}  // namespace ventrolo
