// A document in memory: its pages, one extra page that is not counted among them, the shared bitmaps of all
// pages and five information texts. The document stream is the program's own document format (see
// docs/formats.md, "The document format").
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/base_object.h"
#include "document/pages/document_page.h"

namespace ventrolo {

class TBMPList;
class TBaseStream;

/// The flags of a stored document.
enum TDocumentRecordFlags : std::uint8_t {
  kDocHasBitmaps = 0x01,
  kDocHasInfoTexts = 0x02,
  kDocHasExtraPage = 0x04,
};

/// What a document is to the program.
enum class TDocType : std::uint8_t {
  Untitled = 0,
  /// Named, loaded or saved.
  Named = 1,
  /// Undo and template documents.
  Internal = 3,
  Temporary = 5,
  /// Named by another program; keeps its type and name when saved.
  External = 6,
};

inline constexpr std::int32_t kMaxDocumentPages = 10000;
inline constexpr std::size_t kInfoTextCount = 5;
inline constexpr std::string_view kDocumentExtension = "vt2";

class TGraphDocument : public TBaseObject {
 public:
  /// "noname" + the number (two digits at least) + ".vt2", untitled, one page.
  static std::unique_ptr<TGraphDocument> Create(std::int32_t number);
  /// The name, or "noname00.vt2"; named, one page.
  static std::unique_ptr<TGraphDocument> CreateNamed(std::optional<std::string> name);
  /// As CreateNamed, of type External.
  static std::unique_ptr<TGraphDocument> CreateExternal(std::optional<std::string> name);
  static std::unique_ptr<TGraphDocument> CreateUndo();
  static std::unique_ptr<TGraphDocument> CreateTemplate();
  /// No pages.
  static std::unique_ptr<TGraphDocument> CreateTemp();
  /// The info texts, option and note, and the content of every page and of the extra page; the pages take
  /// the format, colour and options of the last page. Raises EFail for null.
  static std::unique_ptr<TGraphDocument> CreateCopy(const TGraphDocument* source);
  /// Reads a document stream; raises EFail when a page cannot be read or the stream breaks there.
  static std::unique_ptr<TGraphDocument> Load(std::string_view name, TBaseStream& stream);
  /// Reads only ordinary page pageIndex; the name gets "," and the index.
  static std::unique_ptr<TGraphDocument> LoadPage(std::string_view name, std::int32_t pageIndex, TBaseStream& stream);
  ~TGraphDocument() override;
  TGraphDocument(const TGraphDocument&) = delete;
  TGraphDocument& operator=(const TGraphDocument&) = delete;

  /// Writes the document stream. Only when all of it was written does the document count as saved (named,
  /// not modified); answers that.
  bool Store(TBaseStream& stream);
  /// Takes the name first, unless the document is External.
  bool SaveToStream(std::optional<std::string_view> name, TBaseStream& stream);

  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string_view name) { fileName_ = name; }
  const std::optional<std::string>& AltName() const { return altName_; }
  void SetAltName(std::optional<std::string> name) { altName_ = std::move(name); }
  TDocType DocType() const { return docType_; }
  bool IsInternal() const { return docType_ == TDocType::Internal; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) {
    modified_ = modified;
    if (modified) ++changeMarks_;
  }
  /// How often the document was marked changed: a watcher that compares it with the count it last saw
  /// tells a change that it did not make itself.
  std::uint64_t ChangeMarks() const { return changeMarks_; }
  std::uint8_t DocFlags() const { return docFlags_; }

  // --- Pages ---------------------------------------------------------------------------------------------
  std::int32_t PageCount() const { return pages_.PageCount(); }
  TDocumentPages& Pages() { return pages_; }
  /// kExtraPageIndex gives the extra page; null outside 0..count-1.
  TDocumentPage* GetPage(std::int32_t index) const { return pages_.GetPage(index); }
  TPicture* GetPagePicture(std::int32_t index) const;
  TPageStruct* GetPageFormat(std::int32_t index) const;
  TDocumentPage& ExtraPage() const { return pages_.ExtraPage(); }
  std::int32_t CurrentIndex() const { return currentIndex_; }
  TDocumentPage* CurrentPage() const { return GetPage(currentIndex_); }
  TPicture* CurrentPicture() const { return GetPagePicture(currentIndex_); }
  TPageStruct* CurrentPageFormat() const { return GetPageFormat(currentIndex_); }
  std::int32_t IndexOfPage(const TDocumentPage* page) const { return pages_.IndexOfPage(page); }
  /// The page whose picture it is, the extra page included.
  TDocumentPage* FindPageByPicture(const TPicture* picture) const;
  std::int32_t IndexOfPicture(const TPicture* picture) const;
  bool IsExtraPageCurrent() const { return currentIndex_ == kExtraPageIndex; }
  bool IsFirstPageCurrent() const { return currentIndex_ == 0; }
  bool IsLastPageCurrent() const { return currentIndex_ == PageCount() - 1; }
  /// The name, else "Page " and the number; the extra page without a name is "Extra page".
  std::string GetPageTitle(const TDocumentPage& page) const;

  /// Stores the index as given; for an External document a change sets Modified.
  void SetCurrentPage(std::int32_t index);
  /// kExtraPageIndex selects the extra page; other values are clamped to the pages.
  void GoToPage(std::int32_t index);
  void SelectFirstPage() { GoToPage(0); }
  void SelectLastPage() { GoToPage(PageCount() - 1); }
  void SelectNextPage();
  void SelectPrevPage();
  void SelectExtraPage() { SetCurrentPage(kExtraPageIndex); }

  /// A page like the last one, appended; null at kMaxDocumentPages.
  TDocumentPage* AddPage();
  /// A page like the current one at its index, the current page moving one on and staying current; null at
  /// kMaxDocumentPages or with the extra page current.
  TDocumentPage* InsertPageAtCurrent();
  bool MoveCurrentPage(std::int32_t newIndex);
  /// Frees an ordinary page; the last one is replaced by a new page.
  void DeletePage(TDocumentPage* page);
  void DeleteCurrentPage() { DeletePage(CurrentPage()); }

  // --- Document parts ------------------------------------------------------------------------------------
  TBMPList* Bitmaps() const { return bitmaps_.get(); }
  bool KeepsBitmaps() const { return keepsBitmaps_ && bitmaps_ != nullptr; }
  std::array<std::string, kInfoTextCount> InfoTexts;
  std::string DocNote;
  /// Carried and copied; set to 1 by every constructor.
  std::uint8_t DocOption = 1;
  /// Called first by the destructor.
  std::function<void()> OnDestroy;
  std::unique_ptr<TBaseObject> Attachment;

 private:
  TGraphDocument(std::string fileName, TDocType type, bool withFirstPage);

  void ReadPages(TBaseStream& stream, std::int32_t onlyIndex);
  void ReadDocumentParts(TBaseStream& stream);
  void UpdateAfterBitmaps();

  std::int32_t currentIndex_ = 0;
  std::uint8_t docFlags_ = 0;
  std::string fileName_;
  std::optional<std::string> altName_;
  bool modified_ = false;
  std::uint64_t changeMarks_ = 0;
  TDocType docType_;
  std::unique_ptr<TBMPList> bitmaps_;
  TDocumentPages pages_;
  bool keepsBitmaps_ = true;
};

/// name + "," + the page index; raises EPCharError beyond 255 characters.
std::string MakeSourceName(std::string_view name, std::int32_t pageIndex);

}  // namespace ventrolo
