// The picture stream: the resolution, the main styles and the objects as records, then the optional parts.
// See docs/formats.md, "Pictures".
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/stream.h"
#include "base/write_marker.h"
#include "document/objects/hyperlink.h"
#include "document/objects/kind_registry.h"
#include "document/objects/record_length.h"
#include "document/objects/stored_fields.h"
#include "document/pages/bitmap_list.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"

namespace ventrolo {
namespace {

constexpr std::int16_t kNoStyle = -1;
/// The smallest record: a kind byte and a length byte.
constexpr std::int64_t kMinRecordBytes = 2;

bool IsIndexedStyle(const TGraphStyle& style) { return style.Kind == kStyleCell || style.Kind == kStyleTable; }

/// The kinds whose extra bytes the picture stores.
bool KeepsShapeExtra(const TGraphObject& object) {
  const std::uint8_t kind = object.GetKind();
  return kind == kGraphLine || kind == kGraphPolyline || kind == kGraphArc;
}

void SkipRecord(TBaseStream& stream) {
  stream.ReadByte();
  const std::uint32_t length = ReadRecordLength(stream);
  if (stream.IsOK()) stream.Skip(length);
}

}  // namespace

/// Reads a picture stream into an empty picture.
class TPicture::TReader {
 public:
  TReader(TPicture& picture, TBaseStream& stream) : picture_(picture), stream_(stream) {}

  void Read() {
    ReadHeader();
    ReadMainStyles();
    const std::int64_t objectsAt = stream_.GetPos();
    SkipObjectsAndParts();
    ReadIndexedStyles();
    const std::int64_t afterIndexed = stream_.GetPos();
    stream_.SeekTo(objectsAt);
    ReadObjects();
    DropReadTables();
    ReadHyperlinks();
    ReadBitmaps();
    if (!error_) stream_.SeekTo(afterIndexed);
    ReadObjectIds();
    ReadShapeExtras();
    if (error_ || !stream_.IsOK()) RaiseFail(picture_);
    picture_.UpdateAll();
  }

 private:
  bool Has(std::uint8_t part) const { return (picture_.partFlags_ & part) != 0; }
  bool ReadsStyleParts() const { return !SkipOptionalParts() && !SkipStyleParts(); }
  bool CountsMatch() const { return picture_.ObjectCount() == objectCount_; }

  void ReadHeader() {
    picture_.partFlags_ = stream_.ReadByte();
    picture_.resolution_ = stream_.ReadSmallInt();
    styleCount_ = ReadCount(stream_, stream_.ReadSmallInt(), kMinRecordBytes);
    objectCount_ = ReadCount(stream_, stream_.ReadSmallInt(), kMinRecordBytes);
    if (!stream_.IsOK()) RaiseFail(picture_);
    picture_.reading_ = true;
  }

  /// Holds a style read from the stream; an unreadable one is a placeholder. Answers the held style.
  TGraphStyle* Hold(std::unique_ptr<TGraphStyle> style) {
    if (!style) style = std::make_unique<TEmptyStyle>();
    if (TGraphStyle* held = picture_.FindStyle(*style)) return held;
    TGraphStyle* raw = style.get();
    picture_.styles_.Insert(std::move(style));
    return raw;
  }

  void ReadMainStyles() {
    const bool byMainOrder = Has(kPictureMainStyleRefs) && ReadsStyleParts();
    for (std::int32_t i = 0; i < styleCount_ && stream_.IsOK(); ++i) {
      TGraphStyle* style = Hold(ReadGraphStyle(stream_));
      picture_.readStyleTable_.push_back(style);
      picture_.readMainStyles_.push_back(style);
      if (byMainOrder && style->Kind != kStyleEmpty) picture_.storeStyles_.Insert(style);
    }
    if (!stream_.IsOK()) RaiseFail(picture_);
  }

  void SkipObjectsAndParts() {
    for (std::int32_t i = 0; i < objectCount_ && stream_.IsOK(); ++i) SkipRecord(stream_);
    if (Has(kPictureHyperlinks)) {
      const std::int32_t count = ReadCount(stream_, stream_.ReadSmallInt(), 1);
      for (std::int32_t i = 0; i < count && stream_.IsOK(); ++i) stream_.Skip(ReadRecordLength(stream_));
    }
    if (Has(kPictureBitmaps)) {
      const std::int32_t count = ReadCount(stream_, stream_.ReadWord(), sizeof(std::uint32_t));
      for (std::int32_t i = 0; i < count && stream_.IsOK(); ++i) SkipMarkedBlock(stream_);
    }
  }

  void ReadIndexedStyles() {
    if (!Has(kPictureIndexedStyles) || !stream_.IsOK()) return;
    const std::int32_t count = ReadCount(stream_, stream_.ReadSmallInt(), 2 + kMinRecordBytes);
    for (std::int32_t i = 0; i < count && stream_.IsOK(); ++i) {
      const std::int32_t index = stream_.ReadSmallInt();
      std::unique_ptr<TGraphStyle> style = ReadGraphStyle(stream_);
      if (!ReadsStyleParts()) continue;
      TGraphStyle* held = Hold(std::move(style));
      auto& table = picture_.readStyleTable_;
      const auto at =
          static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(table.size())));
      table.insert(table.begin() + static_cast<std::ptrdiff_t>(at), held);
    }
  }

  void ReadObjects() {
    for (std::int32_t i = 0; i < objectCount_; ++i) {
      if (!stream_.IsOK()) {
        error_ = true;
        break;
      }
      picture_.Insert(ReadGraphObject(stream_, picture_));
    }
    if (!stream_.IsOK()) error_ = true;
  }

  /// The read tables and the placeholders go; no object holds a placeholder.
  void DropReadTables() {
    picture_.readStyleTable_.clear();
    picture_.readMainStyles_.clear();
    picture_.reading_ = false;
    std::vector<TGraphStyle*> released = std::exchange(picture_.releasedWhileReading_, {});
    // A style can lose its last reference more than once.
    std::sort(released.begin(), released.end());
    released.erase(std::unique(released.begin(), released.end()), released.end());
    for (TGraphStyle* style : released) {
      if (style->RefCount <= 0 && picture_.HoldsStyle(style)) {
        picture_.storeStyles_.Delete(style);
        picture_.styles_.Free(style);
      }
    }
    for (std::int32_t i = picture_.styles_.Count() - 1; i >= 0; --i) {
      if (picture_.styles_.At(i)->Kind == kStyleEmpty) picture_.styles_.AtFree(i);
    }
  }

  TGraphObject* ObjectAt(std::int64_t index) const {
    if (!CountsMatch() || index < 0 || index >= objectCount_) return nullptr;
    return picture_.GetObject(static_cast<std::int32_t>(index));
  }

  void ReadHyperlinks() {
    if (error_ || !Has(kPictureHyperlinks)) return;
    const std::int32_t count = ReadCount(stream_, stream_.ReadSmallInt(), 1);
    for (std::int32_t i = 0; i < count && stream_.IsOK(); ++i) {
      std::int32_t index = 0;
      std::unique_ptr<THTLink> link = ReadHTLinkEntry(stream_, index);
      if (!stream_.IsOK()) break;
      if (TGraphObject* object = ObjectAt(index); object && !SkipOptionalParts()) object->TakeHTLink(std::move(link));
    }
    if (!stream_.IsOK()) error_ = true;
  }

  void ReadBitmaps() {
    if (error_ || !Has(kPictureBitmaps)) return;
    if (ReadsStyleParts()) {
      picture_.LoadBitmaps(stream_);
    } else {
      const std::int32_t count = ReadCount(stream_, stream_.ReadWord(), sizeof(std::uint32_t));
      for (std::int32_t i = 0; i < count && stream_.IsOK(); ++i) SkipMarkedBlock(stream_);
    }
    if (!stream_.IsOK()) error_ = true;
  }

  void ReadObjectIds() {
    if (error_ || !Has(kPictureObjectIds)) return;
    const std::int32_t count = ReadCount(stream_, stream_.ReadSmallInt(), 2 + 4);
    for (std::int32_t i = 0; i < count && stream_.IsOK(); ++i) {
      const std::int32_t index = stream_.ReadSmallInt();
      const std::int32_t id = stream_.ReadLong();
      if (TGraphObject* object = ObjectAt(index); object && stream_.IsOK()) object->Id = id;
    }
    if (!stream_.IsOK()) error_ = true;
  }

  void ReadShapeExtras() {
    if (error_ || !Has(kPictureShapeExtras)) return;
    const std::int32_t count = ReadCount(stream_, stream_.ReadDWord(), 4 + sizeof(TShapeExtra));
    for (std::int32_t i = 0; i < count && stream_.IsOK(); ++i) {
      const std::int32_t index = stream_.ReadLong();
      TShapeExtra extra{};
      stream_.Read(extra.data(), extra.size());
      TGraphObject* object = ObjectAt(index);
      // Only the kinds that have the field take the bytes; any other entry is read and ignored.
      if (!object || !stream_.IsOK() || !KeepsShapeExtra(*object)) continue;
      if (TShapeExtra* field = object->ShapeExtra()) *field = extra;
    }
  }

  TPicture& picture_;
  TBaseStream& stream_;
  std::int32_t styleCount_ = 0;
  std::int32_t objectCount_ = 0;
  bool error_ = false;
};

std::unique_ptr<TPicture> TPicture::Load(TGraphDocument* owner, TBaseStream& stream) {
  auto picture = std::make_unique<TPicture>(owner, 0);
  try {
    TReader(*picture, stream).Read();
  } catch (...) {
    picture->readStyleTable_.clear();
    picture->readMainStyles_.clear();
    picture->reading_ = false;
    throw;
  }
  return picture;
}

/// Writes the picture stream.
class TPicture::TWriter {
 public:
  TWriter(TPicture& picture, TBaseStream& stream) : picture_(picture), stream_(stream) {}

  void Write() {
    picture_.partFlags_ = kPictureAllParts;
    stream_.WriteByte(picture_.partFlags_);
    CollectStyles();
    CollectObjects();
    stream_.WriteSmallInt(static_cast<std::int16_t>(picture_.resolution_));
    if (!WriteSmallCount(stream_, picture_.storeStyles_.Count()) || !WriteSmallCount(stream_, stored_.size())) return;
    for (const TGraphStyle* style : picture_.storeStyles_) WriteGraphStyle(stream_, style);
    for (const TGraphObject* object : stored_) {
      if (!stream_.IsOK()) return;
      WriteGraphObject(stream_, object);
    }
    WriteHyperlinks();
    WriteBitmaps();
    WriteIndexedStyles();
    WriteObjectIds();
    WriteShapeExtras();
  }

 private:
  void CollectStyles() {
    picture_.storeStyles_.DeleteAll();
    for (std::int32_t i = 0; i < picture_.styles_.Count(); ++i) {
      TGraphStyle* style = picture_.styles_.At(i);
      if (IsIndexedStyle(*style)) {
        indexed_.push_back({i, style});
      } else {
        picture_.storeStyles_.Push(style);
      }
    }
  }

  /// Only objects that can be written are counted, so that the count and the indexes of the optional parts
  /// name the records that stand in the stream.
  void CollectObjects() {
    for (const TGraphObject* object : picture_.objects_) {
      if (CanWriteGraphObject(*object)) stored_.push_back(object);
    }
  }

  void WriteHyperlinks() {
    std::vector<std::int32_t> linked;
    for (std::size_t i = 0; i < stored_.size(); ++i) {
      if (stored_[i]->HTLink()) linked.push_back(static_cast<std::int32_t>(i));
    }
    if (!WriteSmallCount(stream_, linked.size())) return;
    TMemStream buffer;
    for (const std::int32_t index : linked) {
      WriteHTLinkEntry(stream_, buffer, index, *stored_[static_cast<std::size_t>(index)]->HTLink());
    }
  }

  /// A picture of a document that keeps bitmaps for itself (undo, template, temporary) stores the bitmaps its
  /// objects show with it; otherwise the picture's own list is stored as it is.
  void WriteBitmaps() {
    std::map<std::int32_t, const TBMPHandler*> handlers;
    for (const TBMPHandler* handler : *picture_.bitmaps_) handlers.emplace(handler->Id(), handler);
    const TGraphDocument* owner = picture_.owner_;
    if (owner && owner->DocType() != TDocType::Untitled && owner->DocType() != TDocType::Named) {
      for (const TGraphObject* object : stored_) {
        const TBMPHandler* shared = object->GetKind() == kGraphBitmap ? object->SharedBitmap() : nullptr;
        if (shared) handlers.emplace(shared->Id(), shared);
      }
    }
    std::vector<const TBMPHandler*> ordered;
    for (const auto& [id, handler] : handlers) ordered.push_back(handler);
    TBMPList::StoreHandlers(stream_, ordered);
  }

  void WriteIndexedStyles() {
    if (!WriteSmallCount(stream_, indexed_.size())) return;
    for (const auto& [index, style] : indexed_) {
      stream_.WriteSmallInt(static_cast<std::int16_t>(index));
      WriteGraphStyle(stream_, style);
    }
  }

  void WriteObjectIds() {
    std::vector<std::int32_t> withId;
    for (std::size_t i = 0; i < stored_.size(); ++i) {
      if (stored_[i]->Id != 0) withId.push_back(static_cast<std::int32_t>(i));
    }
    if (!WriteSmallCount(stream_, withId.size())) return;
    for (const std::int32_t index : withId) {
      stream_.WriteSmallInt(static_cast<std::int16_t>(index));
      stream_.WriteLong(stored_[static_cast<std::size_t>(index)]->Id);
    }
  }

  void WriteShapeExtras() {
    std::vector<std::int32_t> withExtra;
    for (std::size_t i = 0; i < stored_.size(); ++i) {
      if (KeepsShapeExtra(*stored_[i]) && stored_[i]->ShapeExtra()) withExtra.push_back(static_cast<std::int32_t>(i));
    }
    stream_.WriteDWord(static_cast<std::uint32_t>(withExtra.size()));
    for (const std::int32_t index : withExtra) {
      stream_.WriteLong(index);
      const TShapeExtra& extra = *stored_[static_cast<std::size_t>(index)]->ShapeExtra();
      stream_.Write(extra.data(), extra.size());
    }
  }

  struct TIndexedStyle {
    std::int32_t index;
    const TGraphStyle* style;
  };

  TPicture& picture_;
  TBaseStream& stream_;
  std::vector<TIndexedStyle> indexed_;
  std::vector<const TGraphObject*> stored_;
};

void TPicture::Store(TBaseStream& stream) { TWriter(*this, stream).Write(); }

void TPicture::WriteStyleRef(TBaseStream& stream, const TGraphStyle* style) const {
  std::int32_t index = kNoStyle;
  if (style) index = IsIndexedStyle(*style) ? styles_.IndexOf(style) : storeStyles_.IndexOf(style);
  stream.WriteSmallInt(static_cast<std::int16_t>(index));
}

TGraphStyle* TPicture::ReadStyleRef(TBaseStream& stream, TStyleRefOptions options) {
  const std::int16_t index = stream.ReadSmallInt();
  if (index < 0 || !reading_ || !stream.IsOK()) return nullptr;
  const bool mainOnly = (partFlags_ & kPictureMainStyleRefs) != 0 && !options.byStoredOrder;
  const std::vector<TGraphStyle*>& table = mainOnly ? readMainStyles_ : readStyleTable_;
  if (static_cast<std::size_t>(index) >= table.size()) return nullptr;
  TGraphStyle* style = table[static_cast<std::size_t>(index)];
  if (style->Kind == kStyleEmpty || (options.kind != 0 && style->Kind != options.kind)) return nullptr;
  AddStyleRef(style);
  return style;
}

}  // namespace ventrolo
