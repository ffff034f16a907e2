#include "filters/metafile/metafile_filter.h"

#include <cmath>

#include "base/buf_stream.h"
#include "base/exceptions.h"
#include "base/resource_messages.h"
#include "base/safe_file_stream.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "editor/core/base_handler.h"
#include "filters/framework/export_handler.h"
#include "filters/metafile/metafile_port.h"
#include "filters/metafile/metafile_reader.h"
#include "graphics/metafile_records.h"

namespace ventrolo {
namespace {

constexpr std::string_view kWmfDescription = "Windows metafiles (*.wmf)";
constexpr std::string_view kWmfMask = "*.wmf";
constexpr std::string_view kNoDrawingCaption = "Metafile import";
constexpr std::string_view kNoDrawingText = "%s holds no drawing that can be read.";
constexpr std::size_t kWmfBufferSize = 2048;
constexpr std::int32_t kExportResolution = 300;
constexpr std::uint8_t kMetafilePictureFlag = 1;
constexpr std::int16_t kPlaceableUnitsPerInch = 300;
constexpr double kTenthsMMPerInch = 254.0;
constexpr double kPageUnitsPerInch = 300.0;
/// Larger files are not metafiles that this program reads.
constexpr std::int64_t kLargestFile = std::int64_t{256} << 20;

std::uint16_t Word16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Word32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return Word16(bytes, at) | (static_cast<std::uint32_t>(Word16(bytes, at + 2)) << 16);
}

bool IsPlaceable(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < wmf::kPlaceableBytes || Word32(bytes, 0) != wmf::kPlaceableKey) return false;
  std::uint16_t sum = 0;
  // The handle word counts as 0.
  for (std::size_t i = 0; i < wmf::kPlaceableChecksumWords; ++i) sum ^= i == 2 ? 0 : Word16(bytes, 2 * i);
  return sum == Word16(bytes, 2 * wmf::kPlaceableChecksumWords);
}

/// The metafile from its header on, as long as its header says; nothing when the data is shorter.
std::optional<std::vector<std::uint8_t>> MetafileBits(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < wmf::kHeaderBytes) return std::nullopt;
  const std::uint64_t size = 2 * static_cast<std::uint64_t>(Word32(bytes, 6));
  if (size < wmf::kHeaderBytes || size > bytes.size()) return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

}  // namespace

std::vector<std::uint8_t> PlaceableHeader(std::int16_t right, std::int16_t bottom) {
  std::vector<std::uint8_t> header;
  const auto put16 = [&header](std::uint16_t value) {
    header.push_back(static_cast<std::uint8_t>(value));
    header.push_back(static_cast<std::uint8_t>(value >> 8));
  };
  put16(static_cast<std::uint16_t>(wmf::kPlaceableKey));
  put16(static_cast<std::uint16_t>(wmf::kPlaceableKey >> 16));
  put16(0);  // handle
  put16(0);  // left
  put16(0);  // top
  put16(static_cast<std::uint16_t>(right));
  put16(static_cast<std::uint16_t>(bottom));
  put16(kPlaceableUnitsPerInch);
  put16(0);  // reserved
  put16(0);
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < wmf::kPlaceableChecksumWords; ++i) sum ^= Word16(header, 2 * i);
  put16(sum);
  return header;
}

std::unique_ptr<TPicture> ReadMetafileBytes(const TPageStruct& pageFormat, std::span<const std::uint8_t> bytes) {
  TMetafilePict pict;
  pict.MapMode = wmf::kMapLoMetric;
  std::optional<std::vector<std::uint8_t>> bits;
  if (IsPlaceable(bytes)) {
    const auto left = static_cast<std::int16_t>(Word16(bytes, 6));
    const auto top = static_cast<std::int16_t>(Word16(bytes, 8));
    const auto right = static_cast<std::int16_t>(Word16(bytes, 10));
    const auto bottom = static_cast<std::int16_t>(Word16(bytes, 12));
    const std::uint16_t stored = Word16(bytes, 14);
    const double inch = stored == 0 ? kTenthsMMPerInch : stored;
    pict.XExt = static_cast<std::int32_t>(std::lround((right - left) / inch * kTenthsMMPerInch));
    pict.YExt = static_cast<std::int32_t>(std::lround((bottom - top) / inch * kTenthsMMPerInch));
    bits = MetafileBits(bytes.subspan(wmf::kPlaceableBytes));
  } else {
    pict.XExt = static_cast<std::int32_t>(std::lround(pageFormat.pageWidth / kPageUnitsPerInch * kTenthsMMPerInch));
    pict.YExt = static_cast<std::int32_t>(std::lround(pageFormat.pageHeight / kPageUnitsPerInch * kTenthsMMPerInch));
    bits = MetafileBits(bytes);
  }
  if (!bits) return nullptr;
  pict.Bits = std::move(*bits);
  std::unique_ptr<TPicture> picture;
  try {
    picture = ImportMetafile(pict, 0);
  } catch (const EQORException&) {
    return nullptr;
  }
  if (!picture) return nullptr;
  const TRect bounds = picture->GetBoundsRect();
  picture->MoveBy(pageFormat.marginLeft - bounds.Left, pageFormat.marginTop - bounds.Top);
  return picture;
}

std::unique_ptr<TPicture> ReadMetafileFile(const TPageStruct& pageFormat, const std::filesystem::path& fileName) {
  TBufStream in(fileName, FileOpenMode::Read, kWmfBufferSize);
  const std::int64_t size = in.GetSize();
  if (!in.IsOK() || size < 0 || size > kLargestFile) return nullptr;
  const std::string data = in.ReadBytes(static_cast<std::size_t>(size));
  if (!in.IsOK()) return nullptr;
  return ReadMetafileBytes(pageFormat, {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
}

TWindMetafileFilter::TWindMetafileFilter(TGrBaseHandler* handler, TLocalHandler* localHandler)
    : TGrExpImpFilter(handler, kFilterExports | kFilterImports, std::string(kWmfDescription), std::string(kWmfMask)),
      localHandler_(localHandler) {
  SetExportCaps(kKeepsGraphics);
}

std::unique_ptr<TPicture> TWindMetafileFilter::ImportObject(const std::filesystem::path& fileName) {
  const std::unique_ptr<TPageStruct> fallback = TPageStruct::CreateDefault();
  const TPageStruct* format = Handler() && Handler()->PageFormat() ? Handler()->PageFormat() : fallback.get();
  std::unique_ptr<TPicture> read = ReadMetafileFile(*format, fileName);
  if (!read || read->ObjectCount() == 0) {
    if (!QuietImport) ShowResWarning(kNoDrawingCaption, kNoDrawingText, fileName.string());
    return nullptr;
  }
  TDrawGroup::GroupAll(*read);
  auto result = std::make_unique<TPicture>(nullptr, kExportResolution);
  if (read->ObjectCount() == 1 && result->Insert(read->Objects().At(0)->Clone(*result))) {
    if (Handler() && localHandler_) {
      Handler()->SetLocalHandler(localHandler_);
      Handler()->Invalidate(result->GetBoundsRect(), true);
    }
  }
  return result;
}

std::unique_ptr<TGraphDocument> TWindMetafileFilter::ImportDocument(const std::filesystem::path& fileName) {
  std::unique_ptr<TGraphDocument> document = NewImportDocument(fileName);
  if (!document || !document->CurrentPageFormat()) return nullptr;
  const std::unique_ptr<TPicture> read = ReadMetafileFile(*document->CurrentPageFormat(), fileName);
  if (!read) return nullptr;
  TPicture& page = *document->CurrentPicture();
  page.AddPicture(*read);
  TDrawGroup::GroupAll(page);
  return document;
}

bool TWindMetafileFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document,
                                 TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  TPicture* source = ExportHandler().Picture();
  if (!source) return false;
  std::vector<std::uint8_t> bits;
  TPoint extent;
  bool overflowed = false;
  {
    const std::unique_ptr<TGraphDocument> temp = TGraphDocument::CreateTemp();
    TPicture copy(temp.get(), *source);
    const TRect bounds = copy.GetBoundsRect();
    copy.MoveBy(-bounds.Left, -bounds.Top);
    extent = {bounds.Width() + 1, bounds.Height() + 1};
    TMetafilePort port(kExportResolution, kMetafilePictureFlag);
    port.BeginRecording(extent, {bounds.Left, bounds.Top});
    copy.Paint(port);
    port.EndDraw();
    overflowed = port.Overflowed();
    bits = port.DetachMetafile();
  }
  // A picture larger than the format's 16-bit coordinates cannot be written as it is.
  if (bits.empty() || overflowed) return false;
  TSafeFileStream out(fileName);
  if (!out.IsOK()) return false;
  const std::vector<std::uint8_t> header =
      PlaceableHeader(static_cast<std::int16_t>(extent.X), static_cast<std::int16_t>(extent.Y));
  out.Write(header.data(), header.size());
  out.Write(bits.data(), bits.size());
  return out.Close();
}

}  // namespace ventrolo
