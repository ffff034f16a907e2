// The filters that write the current page as a picture file. PCX, TIFF and GIF take a 256-colour bitmap
// of the fixed palette; BMP and PNG a 24-bit one, and a PNG also carries the InChI of the structures drawn
// in a text chunk "InChI". The size in pixels follows from the bounds of what the page holds and the
// chosen resolution.
#pragma once

#include <optional>
#include <string>

#include "filters/framework/exp_imp_filter.h"
#include "graphics/colors.h"

namespace ventrolo {

class TBaseStream;
class TDib;
class TPicture;
class TRasterImage;

/// The resolution of the screen, with which the picture filters start.
inline constexpr std::int32_t kDisplayResolution = 96;
/// The largest resolution that the newer picture filters offer.
inline constexpr std::int32_t kMaxPictureResolution = 720;
/// The setting that keeps the chosen resolution.
inline constexpr std::string_view kResolutionSetting = "TIFFDPI";

/// The pixel size of a page rectangle drawn at the resolution from the picture's resolution.
std::int32_t PixelExtent(std::int32_t pageUnits, std::int32_t pictureResolution, std::int32_t resolution);
/// A resolution typed into the options: the new value, or nothing for a text that is no number above 0.
std::optional<std::int32_t> ParseResolution(std::string_view text);
/// Asks for the resolution in a dialog titled with the prefix, whose list goes up to the maximum (0: all
/// standard values); a value taken is kept in the filter and in the settings. A text that is no number
/// above 0 changes nothing.
void EditResolution(std::string_view prefix, std::int32_t& resolution, std::int32_t maxResolution);

/// The picture's objects drawn as a PNG image at the resolution over the background colour, as a copy offers
/// them to other programs; false when the picture is empty or too large, or the stream fails.
bool WritePicturePng(TPicture& picture, TBaseStream& stream, std::int32_t resolution, TColor background);
/// The picture drawn at the resolution on the background; empty when it holds nothing to draw.
TRasterImage RenderPictureImage(TPicture& picture, std::int32_t resolution, TColor background);

class TPictureFilterBase : public TGrExpImpFilter {
 public:
  std::uint8_t GetExportKind(const TGraphDocument&, bool) override { return kExportPage; }
  std::int32_t Resolution = kDisplayResolution;

 protected:
  TPictureFilterBase(TGrBaseHandler* handler, std::string description, std::string mask);
  /// The colour of the document's current page.
  static TColor PageColorOf(const TGraphDocument& document);
};

class TBaseBmpFilter : public TPictureFilterBase {
 public:
  /// False when no image was written or the file was not written whole.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
  virtual void WriteImage(TBaseStream& stream, const TDib& dib) = 0;

 protected:
  using TPictureFilterBase::TPictureFilterBase;
};

class TPaintbrushFilter : public TBaseBmpFilter {
 public:
  explicit TPaintbrushFilter(TGrBaseHandler* handler = nullptr);
  void WriteImage(TBaseStream& stream, const TDib& dib) override;
};

class TTiffFilter : public TBaseBmpFilter {
 public:
  /// Starts from the stored resolution, 300 when none is stored.
  explicit TTiffFilter(TGrBaseHandler* handler = nullptr);
  bool HasExportOptions() override { return true; }
  void EditExportOptions(std::uint32_t ownerWindow) override;
  void WriteImage(TBaseStream& stream, const TDib& dib) override;
};

class TGIFFilter : public TBaseBmpFilter {
 public:
  explicit TGIFFilter(TGrBaseHandler* handler = nullptr);
  void WriteImage(TBaseStream& stream, const TDib& dib) override;
};

class TBaseNewBmpFilter : public TPictureFilterBase {
 public:
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
  bool HasExportOptions() override { return true; }
  void EditExportOptions(std::uint32_t ownerWindow) override;
  virtual bool WriteImage(TBaseStream& stream, const TRasterImage& bitmap) = 0;

  bool AddInChI = false;
  /// The InChI of the structures of the last export; empty when there were none.
  std::string InChIText;
  bool Transparent = false;
  /// The page colour of the last export.
  TColor PageColor = 0xFFFFFF;

 protected:
  using TPictureFilterBase::TPictureFilterBase;
};

class TWindBitmapFilter : public TBaseNewBmpFilter {
 public:
  explicit TWindBitmapFilter(TGrBaseHandler* handler = nullptr);
  bool WriteImage(TBaseStream& stream, const TRasterImage& bitmap) override;
};

class TPNGFilter : public TBaseNewBmpFilter {
 public:
  explicit TPNGFilter(TGrBaseHandler* handler = nullptr);
  bool WriteImage(TBaseStream& stream, const TRasterImage& bitmap) override;
};

}  // namespace ventrolo
