// One page of a document: its picture, page format, background colour, an optional name and optional
// hyperlink options; and the page list of a document, whose item 0 is the extra page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/base_object.h"
#include "base/collection.h"
#include "base/geometry.h"
#include "document/pages/page_struct.h"
#include "graphics/colors.h"

namespace ventrolo {

class TBaseStream;
class TGraphDocument;
class THTPageOptions;
class TPicture;

/// The page index of the extra page.
inline constexpr std::int32_t kExtraPageIndex = 0x7FFFFFFF;
inline constexpr TColor kDefaultPageColor = 0xFFFFFF;

/// The flags of a stored page.
enum TPageRecordFlags : std::uint8_t {
  kPageHasColor = 0x01,
  kPageHasOptions = 0x02,
};

/// The settings key of the default page format.
inline constexpr std::string_view kDefaultPageFormatKey = "VENTRO";

/// What a new page needs of the current printer; none without a usable printer. The printing layer installs
/// it at start-up, so that the document model itself asks no printer.
using TPrinterPageSource = std::function<std::optional<TPrinterPage>()>;
void SetPrinterPageSource(TPrinterPageSource source);

/// The format of a new default page: with a usable printer, the stored "VENTRO" format when it fits that
/// printer (sized to its sheets), else the printer's paper; without one, the stored format as it is, else the
/// paper of the user's locale.
std::unique_ptr<TPageStruct> MakeDefaultPageFormat();

class TDocumentPage : public TBaseObject {
 public:
  /// A default page: the default format, white, no name, no options, an empty picture.
  explicit TDocumentPage(TGraphDocument* owner);
  /// A page with copies of the options (none for null) and the format, and the colour.
  TDocumentPage(TGraphDocument* owner, const THTPageOptions* options, TColor color, const TPageStruct& format);
  /// Reads a page record; raises EFail when the stream breaks or a part cannot be built.
  static std::unique_ptr<TDocumentPage> Load(TGraphDocument* owner, TBaseStream& stream);
  ~TDocumentPage() override;
  TDocumentPage(const TDocumentPage&) = delete;
  TDocumentPage& operator=(const TDocumentPage&) = delete;

  void Store(TBaseStream& stream) const;
  /// Copies flags, name, the picture's content, format, colour and options.
  void Assign(const TDocumentPage& source);
  /// The paper less its margins.
  TRect GetPrintableRect() const;
  /// Update on the bitmap objects of the options.
  void UpdateOptions();

  TGraphDocument* Owner() const { return owner_; }
  TPicture& Picture() const { return *picture_; }
  const TPageStruct& PageFormat() const { return *pageFormat_; }
  TPageStruct& PageFormat() { return *pageFormat_; }
  const THTPageOptions* PageOptions() const { return pageOptions_.get(); }
  THTPageOptions* PageOptions() { return pageOptions_.get(); }
  void SetPageOptions(std::unique_ptr<THTPageOptions> options);
  std::uint8_t PageFlags() const { return pageFlags_; }

  std::optional<std::string> Name;
  TColor Color = kDefaultPageColor;

 private:
  TDocumentPage(TGraphDocument* owner, std::unique_ptr<TPageStruct> format);

  mutable std::uint8_t pageFlags_ = 0;
  TGraphDocument* owner_;
  std::unique_ptr<TPicture> picture_;
  std::unique_ptr<TPageStruct> pageFormat_;
  std::unique_ptr<THTPageOptions> pageOptions_;
};

/// The pages of a document: item 0 is the extra page (index kExtraPageIndex), ordinary page i is item i + 1.
class TDocumentPages : public TBaseObject {
 public:
  /// With a default extra page.
  explicit TDocumentPages(TGraphDocument* owner, int limit = 10, int delta = 10);

  std::int32_t PageCount() const { return items_.Count() - 1; }
  /// kExtraPageIndex gives the extra page; null outside 0..count-1.
  TDocumentPage* GetPage(std::int32_t index) const;
  TDocumentPage& ExtraPage() const { return *items_.At(0); }
  /// Replaces the extra page.
  void SetExtraPage(std::unique_ptr<TDocumentPage> page);
  TDocumentPage* AddPage(std::unique_ptr<TDocumentPage> page);
  /// Inserts at 0..count.
  TDocumentPage* InsertPage(std::int32_t index, std::unique_ptr<TDocumentPage> page);
  /// Takes an ordinary page out without freeing it.
  std::unique_ptr<TDocumentPage> RemovePage(std::int32_t index);
  /// Frees an ordinary page; the extra page is never freed this way.
  void FreePage(const TDocumentPage* page);
  /// The ordinary index, kExtraPageIndex for the extra page, -1 when absent.
  std::int32_t IndexOfPage(const TDocumentPage* page) const;

 private:
  TColl<TDocumentPage> items_;
};

}  // namespace ventrolo
