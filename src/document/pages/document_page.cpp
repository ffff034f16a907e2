#include "document/pages/document_page.h"

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/stream.h"
#include "document/objects/length_parts.h"
#include "document/objects/page_options.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/styles/style_defaults.h"

namespace ventrolo {
namespace {

TPrinterPageSource& PrinterPageSource() {
  static TPrinterPageSource source;
  return source;
}

}  // namespace

void SetPrinterPageSource(TPrinterPageSource source) { PrinterPageSource() = std::move(source); }

std::unique_ptr<TPageStruct> MakeDefaultPageFormat() {
  std::unique_ptr<TPageStruct> stored = TPageStruct::ReadProfile(kDefaultPageFormatKey);
  const TPrinterPageSource& source = PrinterPageSource();
  if (const std::optional<TPrinterPage> printer = source ? source() : std::nullopt) {
    if (stored && stored->FitPageToPrinter(*printer)) return stored;
    return TPageStruct::CreateFromPrinter(*printer);
  }
  if (stored) return stored;
  return TPageStruct::CreateDefault();
}

TDocumentPage::TDocumentPage(TGraphDocument* owner, std::unique_ptr<TPageStruct> format)
    : owner_(owner), picture_(std::make_unique<TPicture>(owner, kPageResolution)), pageFormat_(std::move(format)) {}

TDocumentPage::TDocumentPage(TGraphDocument* owner) : TDocumentPage(owner, MakeDefaultPageFormat()) {}

TDocumentPage::TDocumentPage(TGraphDocument* owner, const THTPageOptions* options, TColor color,
                             const TPageStruct& format)
    : TDocumentPage(owner, format.Clone()) {
  Color = color;
  if (options) pageOptions_ = std::make_unique<THTPageOptions>(*options, owner);
}

TDocumentPage::~TDocumentPage() = default;

std::unique_ptr<TDocumentPage> TDocumentPage::Load(TGraphDocument* owner, TBaseStream& stream) {
  auto page = std::unique_ptr<TDocumentPage>(new TDocumentPage(owner, TPageStruct::CreateDefault()));
  page->pageFlags_ = stream.ReadByte();
  if (stream.ReadBool() && stream.IsOK()) page->Name = stream.ReadStr();
  auto format = ReadLengthPart(stream, [&] { return TPageStruct::Load(stream); });
  if (!format || !stream.IsOK()) RaiseFail(*page);
  page->pageFormat_ = std::move(format);
  auto picture = ReadLengthPart(stream, [&] { return TPicture::Load(owner, stream); });
  if (!picture || !stream.IsOK()) RaiseFail(*page);
  page->picture_ = std::move(picture);
  const bool readsParts = !TPicture::SkipOptionalParts();
  if ((page->pageFlags_ & kPageHasColor) && readsParts) page->Color = stream.ReadDWord();
  if ((page->pageFlags_ & kPageHasOptions) && readsParts) {
    auto options = ReadLengthPart(stream, [&] { return std::make_unique<THTPageOptions>(stream, owner); });
    if (!options) RaiseFail(*page);
    page->pageOptions_ = std::move(options);
  }
  if (!stream.IsOK()) RaiseFail(*page);
  return page;
}

void TDocumentPage::Store(TBaseStream& stream) const {
  pageFlags_ = 0;
  if (Color != kDefaultPageColor) pageFlags_ |= kPageHasColor;
  if (pageOptions_) pageFlags_ |= kPageHasOptions;
  stream.WriteByte(pageFlags_);
  stream.WriteBool(Name.has_value());
  if (Name) stream.WriteStr(*Name);
  TMemStream buffer;
  WriteLengthPart(stream, buffer, [&](TBaseStream& part) {
    try {
      pageFormat_->Store(part);
    } catch (const EFail&) {
      // A page too large for the stored form: the document is not saved.
      part.Error(kStreamBadData, 0);
    }
  });
  WriteLengthPart(stream, buffer, [&](TBaseStream& part) { picture_->Store(part); });
  if (pageFlags_ & kPageHasColor) stream.WriteDWord(Color);
  if (pageFlags_ & kPageHasOptions) {
    WriteLengthPart(stream, buffer, [&](TBaseStream& part) { pageOptions_->Store(part); });
  }
}

void TDocumentPage::Assign(const TDocumentPage& source) {
  if (&source == this) return;
  pageFlags_ = source.pageFlags_;
  Name = source.Name;
  picture_->FreeAll();
  picture_->AddPicture(*source.picture_);
  pageFormat_->Assign(*source.pageFormat_);
  Color = source.Color;
  pageOptions_ = source.pageOptions_ ? std::make_unique<THTPageOptions>(*source.pageOptions_, owner_) : nullptr;
}

TRect TDocumentPage::GetPrintableRect() const {
  const TPageStruct& format = *pageFormat_;
  return {format.marginLeft, format.marginTop, format.pageWidth - format.marginRight,
          format.pageHeight - format.marginBottom};
}

void TDocumentPage::UpdateOptions() {
  if (pageOptions_) pageOptions_->UpdateBitmaps();
}

void TDocumentPage::SetPageOptions(std::unique_ptr<THTPageOptions> options) { pageOptions_ = std::move(options); }

// ---- TDocumentPages ------------------------------------------------------------------------------------------

TDocumentPages::TDocumentPages(TGraphDocument* owner, int limit, int delta) : items_(limit + 1, delta) {
  items_.Push(std::make_unique<TDocumentPage>(owner));
}

TDocumentPage* TDocumentPages::GetPage(std::int32_t index) const {
  if (index == kExtraPageIndex) return items_.At(0);
  if (index < 0 || index >= PageCount()) return nullptr;
  return items_.At(index + 1);
}

void TDocumentPages::SetExtraPage(std::unique_ptr<TDocumentPage> page) {
  if (page) items_.AtPut(0, std::move(page));
}

TDocumentPage* TDocumentPages::AddPage(std::unique_ptr<TDocumentPage> page) {
  return InsertPage(PageCount(), std::move(page));
}

TDocumentPage* TDocumentPages::InsertPage(std::int32_t index, std::unique_ptr<TDocumentPage> page) {
  if (!page || index < 0 || index > PageCount()) return nullptr;
  TDocumentPage* inserted = page.get();
  items_.AtInsert(index + 1, std::move(page));
  return inserted;
}

std::unique_ptr<TDocumentPage> TDocumentPages::RemovePage(std::int32_t index) {
  if (index < 0 || index >= PageCount()) return nullptr;
  return items_.AtDelete(index + 1);
}

void TDocumentPages::FreePage(const TDocumentPage* page) {
  const std::int32_t index = IndexOfPage(page);
  if (index >= 0 && index != kExtraPageIndex) RemovePage(index);
}

std::int32_t TDocumentPages::IndexOfPage(const TDocumentPage* page) const {
  const int index = items_.IndexOf(page);
  if (index < 0 || !page) return -1;
  return index == 0 ? kExtraPageIndex : index - 1;
}

}  // namespace ventrolo
