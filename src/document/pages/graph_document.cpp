#include "document/pages/graph_document.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/stream.h"
#include "document/objects/kinds.h"
#include "document/objects/length_parts.h"
#include "document/pages/bitmap_list.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"

namespace ventrolo {
namespace {

constexpr std::string_view kNoNameStem = "noname";
constexpr std::string_view kDefaultName = "noname00.vt2";
constexpr std::string_view kUndoName = "UndoDoc.tmp";
constexpr std::string_view kTemplateName = "Templ.tmp";
constexpr std::string_view kTempName = "temp.tmp";
constexpr std::size_t kMaxSourceName = 255;
/// The tag of the blocks of information texts and of the extra page.
constexpr std::uint8_t kDocumentBlockTag = 0;

/// The extent of a tag block: its 32-bit length counts the whole block, then comes the tag. Read by hand
/// because the page inside may reset the stream's status, and with it the stream's open blocks.
struct TTagBlock {
  std::int64_t end = 0;
};

bool BeginTagBlock(TBaseStream& stream, TTagBlock& block) {
  constexpr std::int64_t kHeaderSize = 4 + 1;
  const std::int64_t start = stream.GetPos();
  const std::int64_t length = stream.ReadDWord();
  stream.ReadByte();
  const std::int64_t remaining = stream.Remaining();
  if (!stream.IsOK() || length < kHeaderSize || (remaining >= 0 && length - kHeaderSize > remaining)) {
    stream.Error(kStreamBadData, start);
    return false;
  }
  block.end = start + length;
  return true;
}

/// The kinds that find their shared bitmaps in Update once the document's bitmaps are loaded.
bool UsesSharedBitmaps(const TGraphObject& object) {
  const std::uint8_t kind = object.GetKind();
  return kind == kGraphBitmap || kind == kGraphTable || kind == kGraphGroup;
}

}  // namespace

TGraphDocument::TGraphDocument(std::string fileName, TDocType type, bool withFirstPage)
    : fileName_(std::move(fileName)), docType_(type), pages_(this) {
  try {
    bitmaps_ = std::make_unique<TBMPList>();
  } catch (const EFail&) {
    bitmaps_.reset();
  }
  if (withFirstPage) pages_.AddPage(std::make_unique<TDocumentPage>(this));
}

TGraphDocument::~TGraphDocument() {
  if (OnDestroy) OnDestroy();
}

std::unique_ptr<TGraphDocument> TGraphDocument::Create(std::int32_t number) {
  const std::string name = fmt::format("{}{:02}.{}", kNoNameStem, number, kDocumentExtension);
  return std::unique_ptr<TGraphDocument>(new TGraphDocument(name, TDocType::Untitled, true));
}

std::unique_ptr<TGraphDocument> TGraphDocument::CreateNamed(std::optional<std::string> name) {
  return std::unique_ptr<TGraphDocument>(
      new TGraphDocument(name.value_or(std::string(kDefaultName)), TDocType::Named, true));
}

std::unique_ptr<TGraphDocument> TGraphDocument::CreateExternal(std::optional<std::string> name) {
  return std::unique_ptr<TGraphDocument>(
      new TGraphDocument(name.value_or(std::string(kDefaultName)), TDocType::External, true));
}

std::unique_ptr<TGraphDocument> TGraphDocument::CreateUndo() {
  return std::unique_ptr<TGraphDocument>(new TGraphDocument(std::string(kUndoName), TDocType::Internal, true));
}

std::unique_ptr<TGraphDocument> TGraphDocument::CreateTemplate() {
  return std::unique_ptr<TGraphDocument>(new TGraphDocument(std::string(kTemplateName), TDocType::Internal, true));
}

std::unique_ptr<TGraphDocument> TGraphDocument::CreateTemp() {
  return std::unique_ptr<TGraphDocument>(new TGraphDocument(std::string(kTempName), TDocType::Temporary, false));
}

std::unique_ptr<TGraphDocument> TGraphDocument::CreateCopy(const TGraphDocument* source) {
  if (!source) RaiseFailForClass("TGraphDocument");
  std::unique_ptr<TGraphDocument> copy = Create(0);
  copy->InfoTexts = source->InfoTexts;
  copy->DocOption = source->DocOption;
  copy->DocNote = source->DocNote;
  for (std::int32_t index = 0; index < source->PageCount(); ++index) {
    TDocumentPage* page = index == 0 ? copy->GetPage(0) : copy->AddPage();
    if (!page) break;
    page->Picture().AddPicture(source->GetPage(index)->Picture());
  }
  copy->ExtraPage().Picture().AddPicture(source->ExtraPage().Picture());
  return copy;
}

// ---- Reading -------------------------------------------------------------------------------------------------

std::unique_ptr<TGraphDocument> TGraphDocument::Load(std::string_view name, TBaseStream& stream) {
  auto document = std::unique_ptr<TGraphDocument>(new TGraphDocument(std::string(name), TDocType::Named, false));
  document->ReadPages(stream, -1);
  document->ReadDocumentParts(stream);
  // A document is the whole of its stream: bytes after its end are damage (a run of zeros reads as a
  // document of no pages), unless the optional parts were left unread on purpose.
  if (!TPicture::SkipOptionalParts() && stream.GetPos() != stream.GetSize()) RaiseFail(*document);
  return document;
}

std::unique_ptr<TGraphDocument> TGraphDocument::LoadPage(std::string_view name, std::int32_t pageIndex,
                                                         TBaseStream& stream) {
  auto document =
      std::unique_ptr<TGraphDocument>(new TGraphDocument(MakeSourceName(name, pageIndex), TDocType::Named, false));
  if (pageIndex < 0) RaiseFail(*document);
  document->ReadPages(stream, pageIndex);
  document->ReadDocumentParts(stream);
  return document;
}

/// Reads the flags and the page records; with onlyIndex >= 0 only that page is kept.
void TGraphDocument::ReadPages(TBaseStream& stream, std::int32_t onlyIndex) {
  docFlags_ = stream.ReadByte();
  const std::int32_t count = stream.ReadSmallInt();
  if (!stream.IsOK() || count < 0) RaiseFail(*this);
  if (onlyIndex >= 0 && onlyIndex >= count) RaiseFail(*this);
  for (std::int32_t index = 0; index < count; ++index) {
    const std::uint32_t length = stream.ReadDWord();
    const std::int64_t start = stream.GetPos();
    const std::int64_t remaining = stream.Remaining();
    if (!stream.IsOK() || length > static_cast<std::uint32_t>(INT32_MAX) || (remaining >= 0 && length > remaining)) {
      RaiseFail(*this);
    }
    if (onlyIndex < 0 || index == onlyIndex) {
      std::unique_ptr<TDocumentPage> page;
      try {
        page = TDocumentPage::Load(this, stream);
      } catch (const EFail&) {
        page.reset();
      }
      if (!page || !stream.IsOK() || stream.GetPos() > start + length) RaiseFail(*this);
      pages_.AddPage(std::move(page));
    }
    stream.SeekTo(start + length);
  }
}

void TGraphDocument::ReadDocumentParts(TBaseStream& stream) {
  const bool readsParts = !TPicture::SkipOptionalParts();
  if ((docFlags_ & kDocHasBitmaps) && readsParts && stream.IsOK()) {
    if (bitmaps_) bitmaps_->Load(stream);
    UpdateAfterBitmaps();
  }
  TTagBlock block;
  if ((docFlags_ & kDocHasInfoTexts) && readsParts && BeginTagBlock(stream, block)) {
    std::array<std::string, kInfoTextCount> texts;
    for (std::string& text : texts) text = stream.ReadStr();
    if (stream.IsOK() && stream.GetPos() <= block.end) InfoTexts = std::move(texts);
    stream.Reset();
    stream.SeekTo(block.end);
  }
  if ((docFlags_ & kDocHasExtraPage) && readsParts && BeginTagBlock(stream, block)) {
    try {
      std::unique_ptr<TDocumentPage> extra = TDocumentPage::Load(this, stream);
      if (stream.IsOK() && stream.GetPos() <= block.end) pages_.SetExtraPage(std::move(extra));
    } catch (const std::exception&) {
      // The default extra page stays.
    }
    stream.Reset();
    stream.SeekTo(block.end);
  }
  if (pages_.PageCount() == 0) pages_.AddPage(std::make_unique<TDocumentPage>(this));
  currentIndex_ = 0;
}

void TGraphDocument::UpdateAfterBitmaps() {
  auto updatePage = [](TDocumentPage& page) {
    for (TGraphObject* object : page.Picture().Objects()) {
      if (UsesSharedBitmaps(*object)) object->Update();
    }
    page.UpdateOptions();
  };
  for (std::int32_t index = 0; index < PageCount(); ++index) updatePage(*GetPage(index));
  updatePage(ExtraPage());
}

// ---- Writing -------------------------------------------------------------------------------------------------

bool TGraphDocument::Store(TBaseStream& stream) {
  const TPicture& extra = ExtraPage().Picture();
  const bool extraHasContent =
      extra.Objects().FirstThat([](const TGraphObject* object) { return !object->IsEmpty(); }) != nullptr;
  docFlags_ = kDocHasBitmaps | kDocHasInfoTexts | (extraHasContent ? kDocHasExtraPage : 0);
  stream.WriteByte(docFlags_);
  stream.WriteSmallInt(static_cast<std::int16_t>(PageCount()));
  TMemStream buffer;
  for (std::int32_t index = 0; index < PageCount() && stream.IsOK(); ++index) {
    WriteLengthPart(stream, buffer, [&](TBaseStream& part) { GetPage(index)->Store(part); });
  }
  if (bitmaps_) {
    bitmaps_->Store(stream);
  } else {
    TBMPList().Store(stream);
  }
  stream.BeginWriteBlock(kDocumentBlockTag);
  for (const std::string& text : InfoTexts) stream.WriteStr(text);
  stream.EndWriteBlock();
  if (extraHasContent) {
    stream.BeginWriteBlock(kDocumentBlockTag);
    ExtraPage().Store(stream);
    stream.EndWriteBlock();
  }
  if (!stream.IsOK()) return false;
  if (docType_ != TDocType::External) docType_ = TDocType::Named;
  modified_ = false;
  return true;
}

bool TGraphDocument::SaveToStream(std::optional<std::string_view> name, TBaseStream& stream) {
  if (name && *name != fileName_ && docType_ != TDocType::External) fileName_ = *name;
  return Store(stream);
}

// ---- Pages ---------------------------------------------------------------------------------------------------

TPicture* TGraphDocument::GetPagePicture(std::int32_t index) const {
  TDocumentPage* page = GetPage(index);
  return page ? &page->Picture() : nullptr;
}

TPageStruct* TGraphDocument::GetPageFormat(std::int32_t index) const {
  TDocumentPage* page = GetPage(index);
  return page ? &page->PageFormat() : nullptr;
}

TDocumentPage* TGraphDocument::FindPageByPicture(const TPicture* picture) const {
  if (!picture) return nullptr;
  if (&ExtraPage().Picture() == picture) return &ExtraPage();
  for (std::int32_t index = 0; index < PageCount(); ++index) {
    if (&GetPage(index)->Picture() == picture) return GetPage(index);
  }
  return nullptr;
}

std::int32_t TGraphDocument::IndexOfPicture(const TPicture* picture) const {
  TDocumentPage* page = FindPageByPicture(picture);
  return page ? IndexOfPage(page) : -1;
}

std::string TGraphDocument::GetPageTitle(const TDocumentPage& page) const {
  if (page.Name) return *page.Name;
  const std::int32_t index = IndexOfPage(&page);
  if (index == kExtraPageIndex) return "Extra page";
  return fmt::format("Page {}", index + 1);
}

void TGraphDocument::SetCurrentPage(std::int32_t index) {
  if (docType_ == TDocType::External && index != currentIndex_) SetModified(true);
  currentIndex_ = index;
}

void TGraphDocument::GoToPage(std::int32_t index) {
  if (index == kExtraPageIndex) return SetCurrentPage(index);
  SetCurrentPage(std::clamp(index, 0, std::max(0, PageCount() - 1)));
}

void TGraphDocument::SelectNextPage() {
  if (currentIndex_ < PageCount() - 1) SetCurrentPage(currentIndex_ + 1);
}

void TGraphDocument::SelectPrevPage() {
  if (currentIndex_ > 0 && currentIndex_ != kExtraPageIndex) SetCurrentPage(currentIndex_ - 1);
}

TDocumentPage* TGraphDocument::AddPage() {
  if (PageCount() >= kMaxDocumentPages) return nullptr;
  TDocumentPage* last = GetPage(PageCount() - 1);
  auto page = last ? std::make_unique<TDocumentPage>(this, last->PageOptions(), last->Color, last->PageFormat())
                   : std::make_unique<TDocumentPage>(this);
  return pages_.AddPage(std::move(page));
}

TDocumentPage* TGraphDocument::InsertPageAtCurrent() {
  if (PageCount() >= kMaxDocumentPages || IsExtraPageCurrent()) return nullptr;
  TDocumentPage* current = CurrentPage();
  auto page = current
                  ? std::make_unique<TDocumentPage>(this, current->PageOptions(), current->Color, current->PageFormat())
                  : std::make_unique<TDocumentPage>(this);
  const std::int32_t at = std::clamp(currentIndex_, 0, PageCount());
  TDocumentPage* inserted = pages_.InsertPage(at, std::move(page));
  if (inserted && current) currentIndex_ = at + 1;
  return inserted;
}

bool TGraphDocument::MoveCurrentPage(std::int32_t newIndex) {
  if (newIndex < 0 || newIndex >= PageCount() || IsExtraPageCurrent() || !CurrentPage()) return false;
  std::unique_ptr<TDocumentPage> page = pages_.RemovePage(currentIndex_);
  pages_.InsertPage(newIndex, std::move(page));
  SetCurrentPage(newIndex);
  return true;
}

void TGraphDocument::DeletePage(TDocumentPage* page) {
  const std::int32_t index = IndexOfPage(page);
  if (index < 0 || index == kExtraPageIndex) return;
  pages_.FreePage(page);
  if (PageCount() == 0) pages_.AddPage(std::make_unique<TDocumentPage>(this));
  if (currentIndex_ != kExtraPageIndex && currentIndex_ > PageCount() - 1) currentIndex_ = PageCount() - 1;
}

std::string MakeSourceName(std::string_view name, std::int32_t pageIndex) {
  std::string text = fmt::format("{},{}", name, pageIndex);
  if (text.size() > kMaxSourceName) throw EPCharError("String is too long to fit to buffer in PCharPCopy");
  return text;
}

}  // namespace ventrolo
